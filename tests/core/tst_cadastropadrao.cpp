/*
 * Drives the edit-window base through a minimal window on the table SERVICO and makes its confirm
 * button fail at two points: while the fields are copied into the record, and when the record is
 * posted without its description. In both cases the window must stay open with its message, and a
 * second click on the same button must then store the data and close it. The database is built
 * before the window in each test, so the window is destroyed first.
 */
#include "core/Formulario.h"
#include "core/TCadastroPadrao.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <stdexcept>

namespace {

// The smallest window of the pattern, as a window of the program writes one: its fields and their columns.
class JanelaServico : public TCadastroPadrao
{
public:
    JanelaServico() : TCadastroPadrao(nullptr, QStringLiteral("Cadastro de Serviços"), QStringLiteral("SERVICO"))
    {
        edtCodigo = CriaCampo<QLineEdit>(this, QStringLiteral("edtCodigo"));
        edtCodigo->setReadOnly(true);
        edtDescricao = CriaCampo<QLineEdit>(this, QStringLiteral("edtDescricao"));
        corpo()->addWidget(edtCodigo);
        corpo()->addWidget(edtDescricao);
    }

    void CarregaDados() override
    {
        edtCodigo->setText(registro().asString(QStringLiteral("CODIGO")));
        edtDescricao->setText(registro().asString(QStringLiteral("DESCRICAO")));
    }

    QLineEdit* edtCodigo;
    QLineEdit* edtDescricao;
    bool falhaAoGravar = false;
    bool semDescricao = false;

protected:
    // The description is set before the throw, so a failure here leaves a record already partly
    // filled. With semDescricao the record gets a null QVariant, whatever text the box shows.
    void GravaCampos(RecordSet& rs) override
    {
        rs.setField(QStringLiteral("DESCRICAO"), semDescricao ? QVariant() : QVariant(edtDescricao->text()));
        if (falhaAoGravar)
            throw std::runtime_error("Data inválida");
    }
    QLineEdit* campoPrincipal() const override { return edtDescricao; }
    QLineEdit* campoCodigo() const override { return edtCodigo; }
};

} // namespace

// The edit-window base itself, on a window that holds only its fields.
class tst_cadastropadrao : public QObject
{
    Q_OBJECT

private slots:
    void falhaAoCopiarOsCamposNaoDeixaLinhaPendente()
    {
        TestDatabase t;
        MensagensTeste msgs;
        JanelaServico w;
        QVERIFY(w.ConfiguraOperacao("Incluir", "0"));
        w.show();
        w.edtDescricao->setText("ALINHAMENTO");
        w.falhaAoGravar = true;
        w.btbtnIncluir->click();
        QCOMPARE(msgs.textos(), QStringList{"Data inválida"});
        QVERIFY(w.isVisible());
        // A half-filled insert left pending here could be stored together with the corrected one,
        // and the count below would then be 2.
        QVERIFY(!t.dados().Principal.hasChanges());
        QCOMPARE(w.btbtnIncluir->text(), QString("Incluir"));
        // The corrected confirmation stores exactly one row.
        w.falhaAoGravar = false;
        w.btbtnIncluir->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(t.valor("select count(*) from SERVICO").toInt(), 1);
        // The closed window is only hidden, so its code box can still be compared with the key of
        // the stored row.
        QCOMPARE(w.edtCodigo->text(), t.valor("select CODIGO from SERVICO").toString());
    }

    void postRecusadoNaoFechaAJanela()
    {
        TestDatabase t;
        MensagensTeste msgs;
        t.exec("INSERT INTO SERVICO (DESCRICAO) VALUES ('TROCA DE OLEO')");
        // The insert names no CODIGO, so the key is read back instead of assumed.
        const QString codigo = t.valor("select CODIGO from SERVICO").toString();
        JanelaServico w;
        QVERIFY(w.ConfiguraOperacao("Alterar", codigo));
        QCOMPARE(w.windowTitle(), QString("Cadastro de Serviços [Alterar]"));
        QCOMPARE(w.edtDescricao->text(), QString("TROCA DE OLEO"));
        w.show();
        // A refused post is no refused apply: a flag left set by an earlier refusal does not close the window.
        t.dados().FechaAposErro = true;
        // The box still reads TROCA DE OLEO; just the value handed to the record becomes null.
        w.semDescricao = true;
        w.btbtnIncluir->click();
        QCOMPARE(msgs.textos(), QStringList{"Campos obrigatórios não foram preenchidos"});
        QVERIFY(w.isVisible());
        w.semDescricao = false;
        w.edtDescricao->setText("TROCA DE FILTRO");
        w.btbtnIncluir->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(t.valor("select DESCRICAO from SERVICO").toString(), QString("TROCA DE FILTRO"));
    }
};

QTEST_MAIN(tst_cadastropadrao)
#include "tst_cadastropadrao.moc"
