#include "core/Mensagem.h"
#include "support/MensagensTeste.h"

#include <QtTest>

#include <stdexcept>

// Notices held while a user action's transaction is open reach the user afterwards, in order.
class tst_mensagem : public QObject
{
    Q_OBJECT

private slots:
    void avisosRetidosAteOFimDaAcao()
    {
        MensagensTeste msgs;
        {
            MensagensRetidas fora;
            MostraMensagem(QStringLiteral("primeiro"));
            {
                MensagensRetidas dentro;
                MensagemCorvane(QStringLiteral("segundo"), TipoMensagem::Erro);
            }
            QCOMPARE(msgs.quantas(), 0); // the inner end is not the action's end
            // A question needs its answer now.
            QVERIFY(!PerguntaSimNao(QStringLiteral("pergunta?")));
            QCOMPARE(msgs.textos(), QStringList{"pergunta?"});
        }
        QCOMPARE(msgs.textos(), (QStringList{"pergunta?", "primeiro", "segundo"}));
        QCOMPARE(msgs.mostradas()[2].tipo, TipoMensagem::Erro);
        QCOMPARE(msgs.mostradas()[2].titulo, QString("Corvane"));
        MostraMensagem(QStringLiteral("depois"));
        QCOMPARE(msgs.ultima(), QString("depois"));
    }

    // A handler's error reaches the user as its text; one without any text as "Erro inesperado".
    void erroDoTratadorNuncaEmBranco_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("com texto") << "Tabela CAIXA não existe no banco de dados."
                                   << "Tabela CAIXA não existe no banco de dados.";
        QTest::newRow("vazio") << "" << "Erro inesperado";
        QTest::newRow("só espaços") << "  " << "Erro inesperado";
    }
    void erroDoTratadorNuncaEmBranco()
    {
        QFETCH(QString, texto);
        QFETCH(QString, mostrado);
        MensagensTeste msgs;
        QVERIFY(!ExecutaProtegido([&] { throw std::runtime_error(texto.toStdString()); }));
        QCOMPARE(msgs.textos(), QStringList{mostrado});
        QCOMPARE(msgs.mostradas()[0].tipo, TipoMensagem::Erro);
    }
};

QTEST_MAIN(tst_mensagem)
#include "tst_mensagem.moc"
