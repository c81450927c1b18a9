#include "core/AplicacaoCorvane.h"
#include "platform/data/Conexao.h"
#include "support/MensagensTeste.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <new>
#include <stdexcept>

namespace {

enum class Falha { Moeda, Banco, Memoria, SemTexto };

[[noreturn]] void lanca(Falha f)
{
    switch (f) {
    case Falha::Moeda:
        throw std::overflow_error("Valor monetário fora do limite");
    case Falha::Banco:
        throw ErroBanco(QStringLiteral("lock time-out on wait transaction"));
    case Falha::Memoria:
        throw std::bad_alloc();
    case Falha::SemTexto:
        break;
    }
    throw 42;
}

// A modal window as the program's are: a box holding what the clerk typed, a button whose handler lets an
// exception through, and OK.
struct Janela : QDialog
{
    QLineEdit* placa = new QLineEdit(this);
    QPushButton* falha = new QPushButton(QStringLiteral("Falha"), this);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), this);
    Janela()
    {
        auto* v = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{placa, falha, ok})
            v->addWidget(w);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
};

} // namespace

Q_DECLARE_METATYPE(Falha)

// The program's application object keeps an exception that reached the event loop from ending the program.
// This test runs under that object itself (its own main below), as the program does.
class tst_aplicacao : public QObject
{
    Q_OBJECT

private slots:
    void excecaoNoLacoDeEventos_data()
    {
        QTest::addColumn<Falha>("falha");
        QTest::addColumn<bool>("doTemporizador");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("clique, valor fora do limite")
            << Falha::Moeda << false << QString::fromUtf8("Erro inesperado\n\nValor monetário fora do limite");
        QTest::newRow("clique, erro do banco")
            << Falha::Banco << false << QString("Erro inesperado\n\nlock time-out on wait transaction");
        QTest::newRow("clique, memória esgotada") << Falha::Memoria << false << QString("Erro inesperado\n\nstd::bad_alloc");
        QTest::newRow("clique, exceção sem texto") << Falha::SemTexto << false << QString("Erro inesperado");
        QTest::newRow("temporizador, erro do banco")
            << Falha::Banco << true << QString("Erro inesperado\n\nlock time-out on wait transaction");
    }

    // The fault is told once per event in the data module's words for the unexpected; the modal window it came
    // from stays open with what was typed, its own loop goes on (OK still ends it), and so does the program.
    void excecaoNoLacoDeEventos()
    {
        QFETCH(Falha, falha);
        QFETCH(bool, doTemporizador);
        QFETCH(QString, mensagem);
        MensagensTeste msgs;
        Janela j;
        connect(j.falha, &QPushButton::clicked, &j, [falha] { lanca(falha); });

        QStringList vistas;
        bool abertaDepois = false;
        QString placaDepois;
        QTimer::singleShot(0, &j, [&] {
            QTest::keyClicks(j.placa, "ABC1234");
            for (int vez = 0; vez < 2; ++vez) {
                if (doTemporizador)
                    QTimer::singleShot(0, &j, [falha] { lanca(falha); });
                else
                    QTest::mouseClick(j.falha, Qt::LeftButton);
                if (!QTest::qWaitFor([&] { return msgs.quantas() > vez; }, 10000))
                    break;
            }
            vistas = msgs.textos();
            abertaDepois = j.isVisible();
            placaDepois = j.placa->text();
            QTest::mouseClick(j.ok, Qt::LeftButton);
        });
        QCOMPARE(j.exec(), int(QDialog::Accepted));

        QCOMPARE(vistas, (QStringList{mensagem, mensagem}));
        QCOMPARE(msgs.mostradas().first().tipo, TipoMensagem::Erro);
        QCOMPARE(msgs.mostradas().first().titulo, QString("Corvane"));
        QVERIFY(abertaDepois);
        QCOMPARE(placaDepois, QString("ABC1234"));

        // And after the window: the next event is delivered as ever.
        bool entregue = false;
        QTimer::singleShot(0, this, [&] { entregue = true; });
        QTRY_VERIFY(entregue);
    }
};

int main(int argc, char* argv[])
{
    AplicacaoCorvane app(argc, argv);
    tst_aplicacao teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_aplicacao.moc"
