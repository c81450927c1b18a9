#pragma once

#include <QString>

class RecordSet;

// Writes every row of the record set as a spreadsheet workbook (.xlsx, whatever the file's name): one sheet, row 1
// the column names in the set's order, then one row per record with typed cells: numbers as numbers, dates as
// dates shown dd/mm/yyyy, texts as texts, a blank value as an empty cell. Columns of raw bytes are left out.
//
// The workbook is written beside the file and put in its place only once it is whole, readable by its owner alone,
// so that a failed export leaves the previous file as it was. Throws std::runtime_error on any failure.
void GravaPlanilha(const RecordSet& rs, const QString& arquivo);
