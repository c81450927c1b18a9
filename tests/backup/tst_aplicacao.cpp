#include "AplicacaoBackup.h"
#include "MensagemBackup.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <stdexcept>

// The tool's application object keeps an exception that reached the event loop from ending the tool. This
// test runs under that object itself (its own main below), as the tool does.
class tst_aplicacao : public QObject
{
    Q_OBJECT

private slots:
    void excecaoNoLacoDeEventos_data()
    {
        QTest::addColumn<bool>("comTexto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("com texto") << true << QString("Erro inesperado\n\nfalha ao ler o serviço");
        QTest::newRow("sem texto") << false << QString("Erro inesperado");
    }

    // Told once as an error; the window stays open with what was typed, and its loop and the tool go on.
    void excecaoNoLacoDeEventos()
    {
        QFETCH(bool, comTexto);
        QFETCH(QString, mensagem);
        QList<QPair<QString, TipoMensagem>> vistas;
        InstalaRespondedorMensagem([&](const QString& texto, TipoMensagem tipo) { vistas.append({texto, tipo}); });

        QDialog janela;
        auto* pasta = new QLineEdit(&janela);
        auto* falha = new QPushButton(QStringLiteral("Falha"), &janela);
        auto* ok = new QPushButton(QStringLiteral("OK"), &janela);
        auto* v = new QVBoxLayout(&janela);
        for (QWidget* w : std::initializer_list<QWidget*>{pasta, falha, ok})
            v->addWidget(w);
        connect(ok, &QPushButton::clicked, &janela, &QDialog::accept);
        connect(falha, &QPushButton::clicked, &janela, [comTexto] {
            if (comTexto)
                throw std::runtime_error("falha ao ler o serviço");
            throw 7;
        });

        bool abertaDepois = false;
        QString pastaDepois;
        QTimer::singleShot(0, &janela, [&] {
            QTest::keyClicks(pasta, "/backups");
            QTest::mouseClick(falha, Qt::LeftButton);
            abertaDepois = janela.isVisible();
            pastaDepois = pasta->text();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QCOMPARE(janela.exec(), int(QDialog::Accepted));
        InstalaRespondedorMensagem({});

        QCOMPARE(vistas.size(), 1);
        QCOMPARE(vistas.first().first, mensagem);
        QCOMPARE(vistas.first().second, TipoMensagem::Erro);
        QVERIFY(abertaDepois);
        QCOMPARE(pastaDepois, QString("/backups"));
    }
};

int main(int argc, char* argv[])
{
    AplicacaoBackup app(argc, argv);
    tst_aplicacao teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_aplicacao.moc"
