#include "platform/data/Planilha.h"

#include "platform/data/RecordSet.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QVector>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <xlsxwriter.h>

namespace {

// The longest text a cell holds.
constexpr int MaiorTextoCelula = 32767;
// Dates the spreadsheet can show as dates; others go as their text.
constexpr int PrimeiroAnoPlanilha = 1900;
constexpr int UltimoAnoPlanilha = 9999;
constexpr QFile::Permissions SoDono = QFile::ReadOwner | QFile::WriteOwner;

[[noreturn]] void falha(const QString& texto)
{
    throw std::runtime_error(texto.toStdString());
}

// The columns that go to the sheet: all but those of raw bytes (a BLOB of text is text).
QVector<int> colunasExportadas(const RecordSet& rs)
{
    // Stays null when the table cannot be looked up; every byte column is then left out.
    const TabelaInfo* tabela = nullptr;
    try {
        if (rs.conexao() && !rs.tabelaAtualizacao().isEmpty())
            tabela = &rs.conexao()->tabela(rs.tabelaAtualizacao());
    } catch (const ErroBanco&) {
        // A select over no one table: its byte columns cannot be told apart and stay out.
    }
    QVector<int> colunas;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        // A byte column passes if the catalogue calls it a text blob: sub type 1 goes to the
        // sheet, sub type 0 does not. The result holds field numbers, so sheet column 2 may be
        // field 3 once a column was skipped.
        if (rs.fieldType(i) == QMetaType::QByteArray) {
            const ColunaInfo* c = tabela ? tabela->coluna(rs.fieldNames().at(i)) : nullptr;
            if (!c || !c->blobTexto)
                continue;
        }
        colunas << i;
    }
    return colunas;
}

struct Formatos
{
    lxw_format* data;
    lxw_format* momento;
};

bool cabeNaPlanilha(const QDate& d)
{
    return d.isValid() && d.year() >= PrimeiroAnoPlanilha && d.year() <= UltimoAnoPlanilha;
}

lxw_error escreveTexto(lxw_worksheet* folha, lxw_row_t linha, lxw_col_t coluna, const QString& texto)
{
    if (texto.isEmpty())
        return LXW_NO_ERROR;
    // The cut is made before the conversion because an accented letter takes two bytes in UTF-8,
    // and a cut by bytes could fall between them.
    const QByteArray utf8 = texto.left(MaiorTextoCelula).toUtf8();
    return worksheet_write_string(folha, linha, coluna, utf8.constData(), nullptr);
}

lxw_error escreve(lxw_worksheet* folha, lxw_row_t linha, lxw_col_t coluna, const QVariant& v, const Formatos& f)
{
    if (v.isNull())
        return LXW_NO_ERROR;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return worksheet_write_number(folha, linha, coluna, v.toDouble(), nullptr);
    case QMetaType::Bool:
        return worksheet_write_boolean(folha, linha, coluna, v.toBool(), nullptr);
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        // 31/12/1899 goes out as text. An invalid date gives an empty text, and so an empty cell.
        if (!cabeNaPlanilha(d))
            return escreveTexto(folha, linha, coluna, d.toString(QStringLiteral("dd/MM/yyyy")));
        lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0.0};
        return worksheet_write_datetime(folha, linha, coluna, &dt, f.data);
    }
    case QMetaType::QDateTime: {
        const QDateTime m = v.toDateTime();
        if (!cabeNaPlanilha(m.date()))
            return escreveTexto(folha, linha, coluna, m.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        const QTime t = m.time();
        // The library takes seconds with their fraction: 5 s and 250 ms become 5.25.
        lxw_datetime dt = {m.date().year(), m.date().month(), m.date().day(),
                           t.hour(),        t.minute(),       t.second() + t.msec() / 1000.0};
        return worksheet_write_datetime(folha, linha, coluna, &dt, f.momento);
    }
    case QMetaType::QTime:
        return escreveTexto(folha, linha, coluna, v.toTime().toString(QStringLiteral("HH:mm")));
    case QMetaType::QByteArray:
        return escreveTexto(folha, linha, coluna, QString::fromUtf8(v.toByteArray()));
    default:
        return escreveTexto(folha, linha, coluna, v.toString());
    }
}

lxw_error escreveFolha(lxw_worksheet* folha, const RecordSet& rs, const Formatos& f)
{
    const QVector<int> colunas = colunasExportadas(rs);
    lxw_error erro = LXW_NO_ERROR;
    for (int c = 0; c < colunas.size() && erro == LXW_NO_ERROR; ++c)
        erro = escreveTexto(folha, 0, lxw_col_t(c), rs.fieldNames().at(colunas.at(c)));
    // Record l goes to sheet row l + 1, below the names. Rows must be written from top to bottom:
    // in constant memory mode a row already flushed to disk cannot be written again.
    for (int l = 0; l < rs.recordCount() && erro == LXW_NO_ERROR; ++l)
        for (int c = 0; c < colunas.size() && erro == LXW_NO_ERROR; ++c)
            erro = escreve(folha, lxw_row_t(l + 1), lxw_col_t(c), rs.value(l, colunas.at(c)), f);
    return erro;
}

void escreveArquivo(const RecordSet& rs, const QString& arquivo)
{
    // Constant memory: rows go to disk as they are written, texts inline, so a long table takes no more memory.
    lxw_workbook_options opcoes = {};
    opcoes.constant_memory = LXW_TRUE;
    const QByteArray nome = QFile::encodeName(arquivo);
    lxw_workbook* livro = workbook_new_opt(nome.constData(), &opcoes);
    if (!livro)
        falha(QStringLiteral("Não foi possível criar a planilha %1.").arg(arquivo));
    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    Formatos f{workbook_add_format(livro), workbook_add_format(livro)};
    // Stands as the result if the sheet or a format could not be created; the workbook is still
    // closed below, and then the error is reported.
    lxw_error erro = LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (folha && f.data && f.momento) {
        format_set_num_format(f.data, "dd/mm/yyyy");
        format_set_num_format(f.momento, "dd/mm/yyyy hh:mm");
        erro = escreveFolha(folha, rs, f);
    }
    const lxw_error fechamento = workbook_close(livro); // also frees the workbook, whatever came before
    // The first error is the one reported; a failure to close counts when the cells went well.
    if (erro == LXW_NO_ERROR)
        erro = fechamento;
    if (erro != LXW_NO_ERROR)
        falha(QStringLiteral("Erro ao gravar a planilha %1: %2").arg(arquivo, QString::fromUtf8(lxw_strerror(erro))));
}

} // namespace

void GravaPlanilha(const RecordSet& rs, const QString& arquivo)
{
    // The customers' personal data: the file is the owner's alone from its first byte.
    const QString temporario = arquivo + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    {
        // Made anew with the owner's rights alone: one left behind by an earlier run could have wider ones.
        QFile::remove(temporario);
        QFile f(temporario);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, SoDono))
            falha(QStringLiteral("Não foi possível criar %1: %2").arg(temporario, f.errorString()));
    }
    try {
        escreveArquivo(rs, temporario);
        if (!QFile::setPermissions(temporario, SoDono))
            falha(QStringLiteral("Não foi possível proteger %1.").arg(temporario));
        // std::rename replaces the previous file in one step; QFile::rename would refuse to.
        if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(arquivo).constData()) != 0)
            falha(QStringLiteral("Não foi possível gravar %1: %2")
                      .arg(arquivo, QString::fromLocal8Bit(std::strerror(errno))));
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
}
