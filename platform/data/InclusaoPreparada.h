#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVector>

class Conexao;
class RecordSet;

// New rows of a record set written one after another, each in a transaction of its own, by statements prepared
// once for all of them: an import of thousands of rows, where an apply per row (a transaction begun for it, its
// statement looked up again) costs more than the row itself.
//
// A row is written here only as the set's apply would write it: its values as the set holds them (texts already
// cut to their columns), the columns it leaves empty left out of the statement (they get their defaults, a key
// its trigger), one statement for each set of columns given. A row that writes a blob, and a row the database
// refuses, are left to the set's apply, which writes them or tells why not in its own words. The statements run in
// transactions of their own (Qt's driver ties a prepared statement to the transaction it first runs in),
// committed as each ends: inside a transaction of the connection nothing is written here.
class InclusaoPreparada
{
public:
    // The set's fields that are columns of its update table; the set stays as it is opened until this goes.
    explicit InclusaoPreparada(RecordSet& rs);
    InclusaoPreparada(const InclusaoPreparada&) = delete;
    InclusaoPreparada& operator=(const InclusaoPreparada&) = delete;

    // Writes the set's current row as a new row, committed at once. False when nothing was written: the row stays
    // in the set as it was, for its apply. A commit the database refuses throws ErroBanco: the row is not stored,
    // and the transaction that the driver lost with it is ended (see Conexao::encerraTransacaoPerdida).
    bool grava();

private:
    struct Campo
    {
        int indice;
        QString coluna;
    };

    RecordSet& m_rs;
    Conexao& m_c;
    QString m_tabela;
    QVector<Campo> m_campos;
    QVector<int> m_blobs; // fields of blob columns, written by the apply
    // One statement per set of columns given (a character per field the statement may write: '1' given).
    QHash<QByteArray, QSqlQuery> m_preparadas;
};
