/*
 * Tests the two dialogs that list issued documents, one for service orders and one for quotes,
 * from the typed filter to the printed pages. A test fills in the period and customer code,
 * presses Return to look the customer up and prints; the result is read from the documents that
 * PreviewTeste collects or from the messages that MensagensTeste collects. Both collectors are
 * renewed for each data row, along with a seeded database, so counts start from zero.
 */
#include "core/CampoCodigoNome.h"
#include "orders/TConsultaEmitidos.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/DateEdit.h"
#include "support/CadastroTeste.h"
#include "support/DocumentosTeste.h"
#include "support/MensagensTeste.h"
#include "support/PreviewTeste.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Returns either dialog through the common base, so one test body can serve both kinds and reach
// the fields by object name.
std::unique_ptr<TConsultaEmitidos> dialogo(bool orcamentos)
{
    if (orcamentos)
        return std::make_unique<TConsultaorcamentos>();
    return std::make_unique<TConsultaOSEmitida>();
}

} // namespace

// The two dialogs of issued documents: the period, the customer box and what they print.
class tst_consultaemitidos : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    std::unique_ptr<MensagensTeste> msgs;
    std::unique_ptr<PreviewTeste> previas;

private slots:
    void init()
    {
        t = std::make_unique<TestDatabase>();
        msgs = std::make_unique<MensagensTeste>();
        DocumentosTeste::semeia(*t);
        previas = std::make_unique<PreviewTeste>();
    }
    void cleanup()
    {
        previas.reset();
        msgs.reset();
        t.reset();
    }

    // Each dialog prints its kind of document, for the customer typed or for all.
    void imprimeOTipoDoDialogo_data()
    {
        QTest::addColumn<bool>("orcamentos");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("documentos");
        // An empty customer means all of them. The count leaves out a service order that has no
        // items, as the report prints none for it.
        QTest::newRow("O.S. de todos") << false << ""
                                       << "Consulta de Ordem de Serviço emitida"
                                       << "RELATORIO DE O. S. EMITIDAS" << 3;
        QTest::newRow("O.S. de um cliente") << false << "2"
                                            << "Consulta de Ordem de Serviço emitida"
                                            << "RELATORIO DE O. S. EMITIDAS" << 1;
        QTest::newRow("orçamentos") << true << "1"
                                    << "Consulta de orçamentos emitidos"
                                    << "RELATORIO DE ORÇAMENTOS EMITIDOS" << 1;
    }
    void imprimeOTipoDoDialogo()
    {
        QFETCH(bool, orcamentos);
        QFETCH(QString, cliente);
        QFETCH(QString, caption);
        QFETCH(QString, titulo);
        QFETCH(int, documentos);
        auto w = dialogo(orcamentos);
        QCOMPARE(w->windowTitle(), caption);
        CadastroTeste::mostra(*w);
        auto* inicio = w->findChild<DateEdit*>("dataini");
        auto* fim = w->findChild<DateEdit*>("datafim");
        // Both dates open on the test's day. They are then moved to March 2025, the month of the
        // seeded documents.
        QCOMPARE(inicio->date(), DiaDoTeste());
        QCOMPARE(fim->date(), DiaDoTeste());
        inicio->setDate(QDate(2025, 3, 1));
        fim->setDate(QDate(2025, 3, 31));
        auto* codigo = w->findChild<CodeEdit*>("cmbedtCodigoCliente");
        codigo->setFocus();
        QTest::keyClicks(codigo, cliente);
        // Return starts the lookup that fills in the customer's name. With an empty code there is
        // no name to expect, hence the condition below.
        QTest::keyClick(codigo, Qt::Key_Return);
        if (!cliente.isEmpty())
            QVERIFY(!w->findChild<QLineEdit*>("edtNomeCliente")->text().isEmpty());
        w->findChild<QPushButton*>("btnImprimir")->click();
        QCOMPARE(msgs->textos(), QStringList());
        QCOMPARE(previas->documentos.size(), 1);
        const QStringList textos = previas->documentos.first().pages.first().texts();
        QVERIFY(textos.contains(titulo));
        // Each printed document has one text with this label in its heading, so counting those on
        // the first page counts the documents.
        QCOMPARE(textos.filter("Nº O.S. : ").size(), documentos);
    }

    void clienteDesconhecido_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("código que não existe") << "99";
        QTest::newRow("código que não é número") << "X";
    }
    // A code that is not a number gets the same treatment as one that does not exist: a message,
    // and the focus stays in the field for correction.
    void clienteDesconhecido()
    {
        QFETCH(QString, codigo);
        TConsultaOSEmitida w;
        CadastroTeste::mostra(w);
        auto* campo = w.findChild<CodeEdit*>("cmbedtCodigoCliente");
        campo->setFocus();
        QTest::keyClicks(campo, codigo);
        QTest::keyClick(campo, Qt::Key_Return);
        QCOMPARE(msgs->textos(), QStringList{"Cliente não encontrado! Informe corretamente."});
        QCOMPARE(QApplication::focusWidget(), campo);
        // Printed anyway, the unknown code finds nothing.
        msgs->limpa();
        // The message does not block printing. The bad code still acts as a filter that matches
        // nothing; it must not be dropped, which would print the documents of all customers.
        w.ImprimirClick();
        QCOMPARE(msgs->textos(), QStringList{"Nada encontrado para ser impresso! Tecle <ENTER>."});
        QVERIFY(previas->documentos.isEmpty());
    }

    void codigoDeTresDigitos()
    {
        TConsultaorcamentos w;
        CadastroTeste::mostra(w);
        auto* campo = w.findChild<CodeEdit*>("cmbedtCodigoCliente");
        campo->setFocus();
        // The field takes three characters, so the 4 and the 5 are refused. Return is not pressed,
        // so no lookup takes place.
        QTest::keyClicks(campo, "12345");
        QCOMPARE(campo->text(), QString("123"));
    }
};

QTEST_MAIN(tst_consultaemitidos)
#include "tst_consultaemitidos.moc"
