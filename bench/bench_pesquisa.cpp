// The lookup dialog over 100,000 customers: opening it against fetching the same rows with a plain query, and
// the time each typed character takes in the search box (prefix locate and contains-filter).
// Run by hand: build/bench/bench_pesquisa (BENCH_DETALHE=1 prints every character's handling and painting)
#include "core/SessaoUsuario.h"
#include "core/TfrmPesquisaRapidaPadrao.h"
#include "support/MensagensTeste.h"
#include "support/BuscaPlana.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <algorithm>
#include <cstdio>

namespace {

const char* const Lista = "CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR";

void povoa(TestDatabase& t, int n)
{
    Transacao tr(t.conexao());
    QSqlQuery q(t.database());
    q.prepare("INSERT INTO CLIENTES (CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR) VALUES (?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= n; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, QStringLiteral("CLIENTE NUMERO %1").arg(i));
        q.bindValue(2, QStringLiteral("OFICINA %1 LTDA").arg(n - i));
        q.bindValue(3, QStringLiteral("(11) 3333-4444"));
        q.bindValue(4, QStringLiteral("(11) 5555-6666"));
        q.bindValue(5, QStringLiteral("(11)98888-7777"));
        if (!q.exec())
            std::printf("insert: %s\n", qPrintable(q.lastError().text()));
    }
    tr.commit();
}

double plano(TestDatabase& t)
{
    return MsBuscaPlana(t.database(), QStringLiteral("Select %1 from CLIENTES ORDER BY NOME ").arg(Lista));
}

void configura(TfrmPesquisaRapidaPadrao& d)
{
    d.Configura("Clientes", "CLIENTES", " ORDER BY NOME ", "", "CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR",
                "CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR",
                "Código,Nome,Razão Social,Telefone 1,Telefone 2,Celular", 6, {0, 0, 0, 0, 0, 0, 0});
}

double abreDialogo(TestDatabase&)
{
    QElapsedTimer r;
    r.start();
    TfrmPesquisaRapidaPadrao d;
    configura(d);
    d.show();
    QCoreApplication::processEvents();
    const double ms = r.nsecsElapsed() / 1e6;
    d.hide();
    return ms;
}

// Types the text one character at a time; returns the slowest character in ms (painting included).
double digita(TfrmPesquisaRapidaPadrao& d, const QString& texto, double* media)
{
    auto* caixa = d.findChild<QLineEdit*>("edtPesquisa");
    caixa->clear();
    QCoreApplication::processEvents();
    double pior = 0, soma = 0;
    for (const QChar c : texto) {
        QElapsedTimer r;
        r.start();
        QTest::sendKeyEvent(QTest::Click, caixa, Qt::Key_unknown, QString(c), Qt::NoModifier);
        const double tecla = r.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
        if (qEnvironmentVariableIsSet("BENCH_DETALHE"))
            std::printf("  '%c': handling %.2f ms, then painting %.2f ms\n", c.toLatin1(), tecla,
                        r.nsecsElapsed() / 1e6 - tecla);
        const double ms = r.nsecsElapsed() / 1e6;
        pior = std::max(pior, ms);
        soma += ms;
    }
    if (media)
        *media = soma / texto.size();
    return pior;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDatabase t;
    MensagensTeste msgs;
    DefineArquivoConfig(t.pasta() + "/Config.ini");
    povoa(t, 100000);
    std::printf("customers: %d\n", t.valor("select count(*) from CLIENTES").toInt());
    plano(t); // warm the cache
    double p = 1e9, d = 1e9;
    for (int i = 0; i < 5; ++i) {
        p = std::min(p, plano(t));
        d = std::min(d, abreDialogo(t));
    }
    std::printf("open lookup on 100000 CLIENTES: plain query %.1f ms, dialog %.1f ms, ratio %.2f (target <= 1.30)\n", p,
                d, d / p);

    TfrmPesquisaRapidaPadrao dialogo;
    configura(dialogo);
    dialogo.show();
    QCoreApplication::processEvents();
    double media = 0;
    double pior = digita(dialogo, "CLIENTE NUMERO 99999", &media);
    std::printf("locate, per character (\"CLIENTE NUMERO 99999\"): worst %.2f ms, mean %.2f ms (target < 16)\n", pior,
                media);
    pior = digita(dialogo, "XYZ", &media);
    std::printf("locate, no row matches (\"XYZ\"):               worst %.2f ms, mean %.2f ms (target < 16)\n", pior,
                media);
    dialogo.findChild<QCheckBox*>("chkParte")->setChecked(true);
    pior = digita(dialogo, "NUMERO 9999", &media);
    std::printf("filter, per character (\"NUMERO 9999\"):        worst %.2f ms, mean %.2f ms (target < 16)\n", pior,
                media);
    {
        RecordSet& rs = dialogo.SQLDados;
        rs.limpaFiltro();
        QElapsedTimer r;
        r.start();
        rs.locate("NOME", "XYZ");
        const double loc = r.nsecsElapsed() / 1e6;
        r.restart();
        rs.setFiltro("NOME", "NUMERO 9999");
        const double fil = r.nsecsElapsed() / 1e6;
        r.restart();
        rs.limpaFiltro();
        const double tudo = r.nsecsElapsed() / 1e6;
        std::printf("record set alone: locate without match %.2f ms, filter %.2f ms, clearing the filter %.2f ms\n",
                    loc, fil, tudo);
    }
    return 0;
}
