// The lookup dialog over n customers (100,000 and 1,000,000 unless rows are given):
// - the first rows on screen against the engine's first row of the same select, in the same run (target <= 2x);
// - the whole list read in the background, against a plain query fetching every row;
// - keys typed while the rest is being read: each key's handling and painting, and the longest slice of reading a
//   key can land in (target: the two together < 16 ms); the row found or the rows kept, against typing the same
//   keys once every row is in;
// - after the reading, the time each typed character takes (prefix locate and contains-filter), painting included.
// Run by hand: build/bench/bench_pesquisa [rows ...]   (BENCH_DETALHE=1 prints every character's handling)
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
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The plain query and the dialog have to fetch the same columns for the ratio to mean anything, so
// a change here must be repeated in configura().
const char* const Lista = "CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR";

QString sqlClientes()
{
    return QStringLiteral("Select %1 from CLIENTES ORDER BY NOME ").arg(Lista);
}

// The engine's first row: the statement run and its first row fetched, nothing kept.
double primeiraLinhaDoMotor(TestDatabase& t)
{
    QElapsedTimer r;
    r.start();
    QSqlQuery q(t.database());
    q.setForwardOnly(true);
    q.exec(sqlClientes());
    q.next();
    return r.nsecsElapsed() / 1e6;
}

void configura(TfrmPesquisaRapidaPadrao& d)
{
    d.Configura("Clientes", "CLIENTES", " ORDER BY NOME ", "", "CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR",
                "CODIGO, NOME, RAZAO, TELEFONE1, TELEFONE2, CELULAR",
                "Código,Nome,Razão Social,Telefone 1,Telefone 2,Celular", 6, {0, 0, 0, 0, 0, 0, 0});
}

QTableView* grade(TfrmPesquisaRapidaPadrao& d)
{
    return d.findChild<QTableView*>("dbgrdDados");
}

QLineEdit* caixa(TfrmPesquisaRapidaPadrao& d)
{
    return d.findChild<QLineEdit*>("edtPesquisa");
}

// From the click to the first rows painted in the grid.
std::unique_ptr<TfrmPesquisaRapidaPadrao> abreDialogo(double* ms)
{
    QElapsedTimer r;
    r.start();
    auto d = std::make_unique<TfrmPesquisaRapidaPadrao>();
    configura(*d);
    d->show();
    QCoreApplication::sendPostedEvents();
    grade(*d)->viewport()->repaint();
    *ms = r.nsecsElapsed() / 1e6;
    return d;
}

// One pass of the event loop while the reading goes on (a slice and what it laid out and painted), kept in passos.
void passo(std::vector<double>* passos)
{
    const double ms = Ms([] { QCoreApplication::processEvents(); });
    if (passos)
        passos->push_back(ms);
}

// Lets the reading go on to its end.
void esperaLeitura(TfrmPesquisaRapidaPadrao& d, std::vector<double>* passos = nullptr)
{
    while (d.SQLDados.lendo())
        passo(passos);
}

// One character typed: its handling and the grid painted after it.
double tecla(TfrmPesquisaRapidaPadrao& d, QChar c)
{
    return Ms([&] {
        QTest::sendKeyEvent(QTest::Click, caixa(d), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCoreApplication::sendPostedEvents();
        grade(d)->viewport()->repaint();
    });
}

struct Digitacao
{
    double piorTecla = 0;
    std::vector<double> passos;
    bool todasDuranteALeitura = true;
    double piorPasso() const { return passos.empty() ? 0 : *std::max_element(passos.begin(), passos.end()); }
    // How many passes left a key waiting so long that, with the slowest key's own time, it took 16 ms or more.
    int passosLongos() const
    {
        return int(std::count_if(passos.begin(), passos.end(), [this](double p) { return p + piorTecla >= 16; }));
    }
};

// Types the text while the reading goes on: between two characters the loop runs a few slices.
Digitacao digitaDuranteALeitura(TfrmPesquisaRapidaPadrao& d, const QString& texto)
{
    Digitacao r;
    for (const QChar c : texto) {
        if (!d.SQLDados.lendo())
            r.todasDuranteALeitura = false;
        r.piorTecla = std::max(r.piorTecla, tecla(d, c));
        for (int k = 0; k < 3 && d.SQLDados.lendo(); ++k)
            passo(&r.passos);
    }
    esperaLeitura(d, &r.passos);
    return r;
}

// What the user sees: the current row's name and how many rows are listed.
QString resultado(TfrmPesquisaRapidaPadrao& d)
{
    RecordSet& rs = d.SQLDados;
    return QStringLiteral("%1 linha(s), atual %2").arg(rs.recordCount()).arg(rs.isEmpty() ? "-" : rs.asString("NOME"));
}

// Types the text one character at a time once every row is in; returns the slowest character in ms.
double digita(TfrmPesquisaRapidaPadrao& d, const QString& texto, double* media)
{
    caixa(d)->clear();
    QCoreApplication::processEvents();
    double pior = 0, soma = 0;
    for (const QChar c : texto) {
        QElapsedTimer r;
        r.start();
        QTest::sendKeyEvent(QTest::Click, caixa(d), Qt::Key_unknown, QString(c), Qt::NoModifier);
        const double t = r.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
        if (qEnvironmentVariableIsSet("BENCH_DETALHE"))
            std::printf("  '%c': handling %.2f ms, then painting %.2f ms\n", c.toLatin1(), t,
                        r.nsecsElapsed() / 1e6 - t);
        const double ms = r.nsecsElapsed() / 1e6;
        pior = std::max(pior, ms);
        soma += ms;
    }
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

// Typing during the reading against typing the same text once every row is in.
void comparaDigitacao(const char* oque, const QString& texto, bool parte, int linhas)
{
    auto d = std::make_unique<TfrmPesquisaRapidaPadrao>();
    configura(*d);
    d->show();
    d->findChild<QCheckBox*>("chkParte")->setChecked(parte);
    caixa(*d)->clear();
    QCoreApplication::processEvents(); // the window's first showing, laid out and painted whole: not a slice
    const Digitacao r = digitaDuranteALeitura(*d, texto);
    const QString durante = resultado(*d);
    caixa(*d)->clear();
    caixa(*d)->setText(texto);
    const QString depois = resultado(*d);
    std::printf("%d rows, %s typed during the reading (\"%s\"%s): worst key %.2f ms + longest pass of the reading "
                "%.2f ms = %.2f ms (target < 16), %d of %d passes reach 16 ms with the worst key; %s; %s\n",
                linhas, oque, qPrintable(texto), r.todasDuranteALeitura ? "" : ", the reading ended meanwhile",
                r.piorTecla, r.piorPasso(), r.piorTecla + r.piorPasso(), r.passosLongos(), int(r.passos.size()),
                qPrintable(durante),
                durante == depois ? "the same as typed after the reading" : qPrintable("AFTER THE READING: " + depois));
}

void mede(int linhas)
{
    TestDatabase t;
    MensagensTeste msgs;
    DefineArquivoConfig(t.pasta() + "/Config.ini");
    const double povoar = Ms([&] { PovoaClientes(t, linhas); });
    std::printf("\n%d customers made in %.0f ms\n", linhas, povoar);
    MsBuscaPlana(t.database(), sqlClientes()); // warm the cache
    std::vector<double> motor, tela, plana, tudo;
    for (int i = 0; i < 5; ++i) {
        motor.push_back(primeiraLinhaDoMotor(t));
        double ms = 0;
        auto d = abreDialogo(&ms);
        tela.push_back(ms);
        esperaLeitura(*d);
        d.reset();
        plana.push_back(MsBuscaPlana(t.database(), sqlClientes()));
    }
    // The whole reading, from the click to the last row in, with nothing typed.
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer r;
        r.start();
        double ms = 0;
        auto d = abreDialogo(&ms);
        esperaLeitura(*d);
        tudo.push_back(r.nsecsElapsed() / 1e6);
    }
    std::printf("%d rows, first rows on screen: engine's first row %.1f ms, dialog %.1f ms, ratio %.2f (target <= "
                "2.00)\n",
                linhas, Mediana(motor), Mediana(tela), Mediana(tela) / Mediana(motor));
    std::printf("%d rows, whole list read in the background: plain query %.1f ms, dialog %.1f ms, ratio %.2f\n",
                linhas, Mediana(plana), Mediana(tudo), Mediana(tudo) / Mediana(plana));

    const QString ultimo = QStringLiteral("CLIENTE NUMERO %1").arg(linhas - 1);
    comparaDigitacao("locate", ultimo, false, linhas);
    comparaDigitacao("locate, no row matches", "CLIENTE NUMERO X", false, linhas);
    comparaDigitacao("filter", "NUMERO 9999", true, linhas);

    TfrmPesquisaRapidaPadrao dialogo;
    configura(dialogo);
    dialogo.show();
    QCoreApplication::processEvents();
    esperaLeitura(dialogo);
    double media = 0;
    double pior = piorDe(dialogo, ultimo, &media);
    std::printf("%d rows, after the reading: locate per character: worst %.2f ms, mean %.2f ms (target < 16)\n", linhas,
                pior, media);
    dialogo.findChild<QCheckBox*>("chkParte")->setChecked(true);
    pior = piorDe(dialogo, "NUMERO 9999", &media);
    std::printf("%d rows, after the reading: filter per character: worst %.2f ms, mean %.2f ms (target < 16)\n",
                linhas, pior, media);
    const double ordena = Ms([&] { dialogo.SQLDados.setOrdenacao({"-CODIGO"}); });
    std::printf("%d rows, sort by code descending: %.1f ms\n", linhas, ordena);
    if (msgs.quantas())
        std::printf("messages shown: %s\n", qPrintable(msgs.textos().join(" | ")));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i)
        if (const int n = std::atoi(argv[i]); n > 0)
            tamanhos.push_back(n);
    if (tamanhos.empty())
        tamanhos = {100000, 1000000};
    std::printf("load before: %s\n", qPrintable(CargaDaMaquina()));
    for (const int n : tamanhos)
        mede(n);
    std::printf("\nload after: %s\n", qPrintable(CargaDaMaquina()));
    return 0;
}
