// The start-up's customer export over 100,000 customers (or the count given): how long the main window waited for
// it when it ran on the user-interface thread, and now that it runs on a connection and a thread of its own: how
// long the start-up's call takes, the longest the user-interface thread then goes without answering while the
// workbook is written (target: at once, under 16 ms), and how long the export itself takes in the background.
// Run by hand: build/bench/bench_exportacao [customers]
#include "core/TfrmExportaCliente.h"
#include "support/Medicao.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int clientes = LinhasDoArgumento(argc, argv, 100000);
    std::printf("load before: %s\n", qPrintable(CargaDaMaquina()));
    TestDatabase t;
    MensagensTeste msgs;
    PovoaClientes(t, clientes);
    QTemporaryDir pasta;

    // As the start-up ran it before: the main window waits for the whole export.
    TfrmExportaCliente antes;
    antes.definePasta(pasta.path());
    const double naLinhaDaTela = MelhorDe(3, [&] { antes.ExportaClientes(); });

    // Now: the start-up's call, then the user-interface thread's event loop until the export is told done, a timer
    // measuring how long the loop goes between two turns.
    QMainWindow janela;
    janela.show();
    std::vector<double> chamadas, esperas, totais;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer total;
        total.start();
        ExportacaoClientes* exportacao = nullptr;
        chamadas.push_back(Ms([&] { exportacao = ExportaClientesEmSegundoPlano(&janela, pasta.path()); }));
        QSignalSpy terminou(exportacao, &ExportacaoClientes::terminou);
        QElapsedTimer volta;
        volta.start();
        double maior = 0;
        QTimer pulso;
        pulso.setInterval(0);
        QObject::connect(&pulso, &QTimer::timeout, [&] {
            maior = std::max(maior, volta.nsecsElapsed() / 1e6);
            volta.restart();
        });
        pulso.start();
        terminou.wait(120000);
        pulso.stop();
        totais.push_back(total.nsecsElapsed() / 1e6);
        esperas.push_back(maior);
    }
    std::printf("export of %d customers on the user-interface thread, as before: the main window waited %.1f ms\n",
                clientes, naLinhaDaTela);
    std::printf("export in the background: the start-up's call %.2f ms, longest the window went without answering "
                "%.2f ms (target < 16), export done after %.1f ms; ratio of the wait to before %.4f\n",
                Mediana(chamadas), Mediana(esperas), Mediana(totais),
                (Mediana(chamadas) + Mediana(esperas)) / naLinhaDaTela);
    if (msgs.quantas())
        std::printf("messages shown: %s\n", qPrintable(msgs.textos().join(" | ")));
    std::printf("load after: %s\n", qPrintable(CargaDaMaquina()));
    return msgs.quantas() == 0 ? 0 : 1;
}
