// The lookup dialog over n customers: opening it against fetching the same rows with a plain query, and the time
// each typed character takes in the search box (prefix locate and contains-filter), painting included.
// Run by hand: build/bench/bench_pesquisa [rows, 100000 by default]
// (BENCH_DETALHE=1 prints every character's handling and painting)
#include "core/SessaoUsuario.h"
#include "core/TfrmPesquisaRapidaPadrao.h"
#include "support/BuscaPlana.h"
#include "support/Medicao.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>
#include <algorithm>
#include <cstdio>

namespace {

// The plain query and the dialog have to fetch the same columns for the ratio to mean anything, so
// a change here must be repeated in configura().
const char* const Lista = "CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR";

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

// The clock covers construction, setup, show() and one round of events, which delivers the pending
// painting. Hiding and destroying the dialog come after the time is taken.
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
    // Found by object name: if the box is renamed, this gives null and the next line fails.
    auto* caixa = d.findChild<QLineEdit*>("edtPesquisa");
    // Clearing also triggers a search, so its events are used up here and not charged to the first
    // character.
    caixa->clear();
    QCoreApplication::processEvents();
    double pior = 0, soma = 0;
    for (const QChar c : texto) {
        QElapsedTimer r;
        r.start();
        // The key code is unknown on purpose of the text argument, which carries the character.
        // The event is handled before the call returns, so this first reading holds the search and
        // the next one adds the painting.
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
    // The text must not be empty, or the mean would be 0 divided by 0. A null media just skips it.
    if (media)
        *media = soma / texto.size();
    return pior;
}

// The slowest character of each typing of the text, as the median of three typings.
double piorDe(TfrmPesquisaRapidaPadrao& d, const QString& texto, double* media)
{
    // The median drops a single disturbed typing: worst times of 9, 30 and 10 ms give 10. Here
    // media must not be null.
    std::vector<double> piores, medias;
    for (int i = 0; i < 3; ++i) {
        double m = 0;
        piores.push_back(digita(d, texto, &m));
        medias.push_back(m);
    }
    *media = Mediana(medias);
    return Mediana(piores);
}

} // namespace

int main(int argc, char* argv[])
{
    // A platform chosen in the environment is kept, so the dialog can also be watched on a real
    // screen. This must happen before the application object exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int linhas = LinhasDoArgumento(argc, argv, 100000);
    std::printf("load before: %s\n", qPrintable(CargaDaMaquina()));
    TestDatabase t;
    MensagensTeste msgs;
    // Set before any dialog is created, so the configuration file used is the one in the test's
    // own folder.
    DefineArquivoConfig(t.pasta() + "/Config.ini");
    PovoaClientes(t, linhas);
    plano(t); // warm the cache
    std::vector<double> p, d;
    for (int i = 0; i < 5; ++i) {
        p.push_back(plano(t));
        d.push_back(abreDialogo(t));
    }
    std::printf("open lookup on %d customers: plain query %.1f ms, dialog %.1f ms, ratio %.2f (target <= 1.10)\n",
                linhas, Mediana(p), Mediana(d), Mediana(d) / Mediana(p));

    TfrmPesquisaRapidaPadrao dialogo;
    configura(dialogo);
    dialogo.show();
    QCoreApplication::processEvents();
    double media = 0;
    // With 100,000 rows this types the 20 characters of CLIENTE NUMERO 99999, each one making the
    // prefix longer.
    const QString ultimo = QStringLiteral("CLIENTE NUMERO %1").arg(linhas - 1);
    double pior = piorDe(dialogo, ultimo, &media);
    std::printf("locate, per character (\"%s\"): worst %.2f ms, mean %.2f ms (target < 16)\n", qPrintable(ultimo), pior,
                media);
    pior = piorDe(dialogo, "XYZ", &media);
    std::printf("locate, no row matches (\"XYZ\"): worst %.2f ms, mean %.2f ms (target < 16)\n", pior, media);
    // From here on the same dialog filters by contained text instead of locating a prefix. The box
    // stays checked for both searches below.
    dialogo.findChild<QCheckBox*>("chkParte")->setChecked(true);
    pior = piorDe(dialogo, "NUMERO 9999", &media);
    std::printf("filter, per character (\"NUMERO 9999\"): worst %.2f ms, mean %.2f ms (target < 16)\n", pior, media);
    pior = piorDe(dialogo, "XYZ", &media);
    std::printf("filter, no row matches (\"XYZ\"): worst %.2f ms, mean %.2f ms (target < 16)\n", pior, media);
    {
        // The last typing left the dialog filtered by XYZ. The filter is removed before the clock
        // starts, so that locate faces all the rows.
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
    std::printf("load after: %s\n", qPrintable(CargaDaMaquina()));
    return 0;
}
