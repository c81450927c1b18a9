/*
 * Checks the seven register windows in two ways. The first test opens each search list through its
 * menu function, presses "Incluir" and compares the edit window's title, then builds the same
 * window from its table name and expects the same title. The second builds the window from a type
 * name and walks its tab order from the widget that has the focus on opening. A new database and
 * message catcher are made for every test row, and because the windows run modally, the first test
 * steers them with timers set in advance.
 */
#include "core/MenuCadastros.h"
#include "core/SessaoUsuario.h"
#include "core/TCadastroPadrao.h"
#include "masterdata/Cadastros.h"
#include "support/CadastroTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

using Abertura = void (*)(QWidget*);

} // namespace

// Lets the function pointer travel through QTest::addColumn and QFETCH, which store values as
// QVariant. The macro has to stand at global scope, so the unnamed namespace is closed before it.
Q_DECLARE_METATYPE(Abertura)

// Each register menu entry opens its search list, whose "Incluir" opens the edit window of its kind; the lookup
// dialog finds the same window by its table.
class tst_tiposcadastro : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;
    std::unique_ptr<MensagensTeste> msgs;

private slots:
    void init()
    {
        t = std::make_unique<TestDatabase>();
        msgs = std::make_unique<MensagensTeste>();
        DefineArquivoConfig(t->pasta() + "/Config.ini"); // the list remembers its search option there
    }

    void cleanup()
    {
        // Reverse order of init(), so the message catcher goes while the database still exists.
        msgs.reset();
        t.reset();
    }

    void menuAbreAJanelaDoTipo_data()
    {
        QTest::addColumn<Abertura>("abre");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("produtos") << &AbreCadastroProdutos << "PRODUTOS"
                                  << "Cadastro de Produtos [Incluir]";
        QTest::newRow("serviços") << &AbreCadastroServicos << "SERVICO"
                                  << "Cadastro de Serviços [Incluir]";
        QTest::newRow("peças avulsas") << &AbreCadastroPecasAvulsas << "PECAAVULSA"
                                       << "Cadastro de Peças avulsa [Incluir]";
        QTest::newRow("fornecedores") << &AbreCadastroFornecedores << "FORNEC"
                                      << "Cadastro de Fornecedores [Incluir]";
        QTest::newRow("funcionários") << &AbreCadastroFuncionarios << "FUNCIONA"
                                      << "Cadastro de Funcionários [Incluir]";
        QTest::newRow("formas de pagamento") << &AbreCadastroFormasPagamento << "FORMPAGA"
                                             << "Cadastro de Formas de Pagamento [Incluir]";
        QTest::newRow("contas bancárias") << &AbreCadastroContasBancarias << "CONCORRE"
                                          << "Cadastro de Bancos [Incluir]";
    }

    void menuAbreAJanelaDoTipo()
    {
        QFETCH(Abertura, abre);
        QFETCH(QString, tabela);
        QFETCH(QString, titulo);
        QString visto;
        // Has to be scheduled before abre(), which does not return until the list is closed. The
        // timer fires inside the list's own event loop, when the list is the active modal window.
        QTimer::singleShot(0, [&visto] {
            QWidget* lista = QApplication::activeModalWidget();
            QVERIFY(lista);
            // Scheduled before the click for the same reason: click() returns only after the edit
            // window closes, so this runs inside that window's loop, notes the title and rejects
            // it. Then the click returns, the list is rejected and abre() comes back.
            QTimer::singleShot(0, [&visto] {
                QWidget* janela = QApplication::activeModalWidget();
                QVERIFY(janela);
                visto = janela->windowTitle();
                static_cast<QDialog*>(janela)->reject();
            });
            lista->findChild<QPushButton*>("btnIncluir")->click();
            static_cast<QDialog*>(lista)->reject();
        });
        abre(nullptr);
        // visto is still empty if the edit window never appeared, so that case fails here too.
        QCOMPARE(visto, titulo);
        QCOMPARE(msgs->quantas(), 0);

        // Made without a parent, so the unique_ptr is its sole owner.
        std::unique_ptr<TCadastroPadrao> daTabela(CriaCadastroDaTabela(tabela, nullptr));
        QVERIFY(daTabela);
        // The title carries the operation, as in "Cadastro de Produtos [Incluir]", so it is read
        // after the operation has been set.
        QVERIFY(daTabela->ConfiguraOperacao("Incluir", "0"));
        QCOMPARE(daTabela->windowTitle(), titulo);
    }

    void ordemDeTabulacao_data()
    {
        QTest::addColumn<QString>("tipo");
        // Object names in the order Tab visits them. The last entry repeats the first, which
        // proves that the order closes into a ring: for serviços, description, Incluir, Fechar and
        // description again. Fornecedores and contas bancárias go from btbtnIncluir straight back
        // to the first field.
        QTest::addColumn<QStringList>("ordem");
        QTest::newRow("produtos") << "PRODUTO"
                                  << QStringList{"descricao",    "edtEndereco", "edtSerie",      "edtCodBarra",
                                                 "preco",        "MargemLucro", "estoqueminimo", "mmObservacao",
                                                 "btbtnIncluir", "btnFechar",   "descricao"};
        QTest::newRow("serviços") << "SERVICO"
                                  << QStringList{"edtDescricao", "btbtnIncluir", "btnFechar", "edtDescricao"};
        QTest::newRow("peças avulsas") << "PECAAVULSA"
                                       << QStringList{"edtDescricao", "btbtnIncluir", "btnFechar", "edtDescricao"};
        QTest::newRow("fornecedores")
            << "FORNECEDOR"
            << QStringList{"Nome", "Endereco", "Bairro",    "Cidade",  "Cep",   "Estado",           "Tel1",
                           "Fax",  "Cnpj",     "Inscricao", "contato", "email", "crrncedtComissao", "btbtnIncluir",
                           "Nome"};
        QTest::newRow("funcionários") << "FUNCIONARIO"
                                      << QStringList{"nome",     "endereco",     "bairro",    "telefone", "telefone1",
                                                     "celular",  "email",        "admissao",  "funcao",   "comserv",
                                                     "comissao", "btbtnIncluir", "btnFechar", "nome"};
        QTest::newRow("formas de pagamento")
            << "FORMA_PAGAMENTO" << QStringList{"edtDescricao", "crrncedtJuro", "crrncedtParcela",
                                                "btbtnIncluir", "btnFechar",    "edtDescricao"};
        QTest::newRow("contas bancárias")
            << "CONCORRE" << QStringList{"nome",   "agencia", "numero",   "data",         "Saldo",
                                         "Limite", "gerente", "telefone", "btbtnIncluir", "nome"};
    }

    void ordemDeTabulacao()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, ordem);
        // These names are kinds, not tables: "PRODUTO" here against "PRODUTOS" in the test above.
        std::unique_ptr<TCadastroPadrao> w(CriaCadastroDoTipo(tipo, nullptr));
        QVERIFY(w->ConfiguraOperacao("Incluir", "0"));
        CadastroTeste::mostra(*w);
        QStringList visto;
        // The focus is noted before each Tab. Nothing sets it beforehand, so the first entry also
        // checks where the window puts it on opening.
        for (int i = 0; i < ordem.size(); ++i) {
            QWidget* f = QApplication::focusWidget();
            // focusWidget() is null when no window of the application is active, which would
            // otherwise crash on the next line.
            QVERIFY(f);
            visto << f->objectName();
            QTest::keyClick(f, Qt::Key_Tab);
        }
        QCOMPARE(visto, ordem);
    }
};

QTEST_MAIN(tst_tiposcadastro)
#include "tst_tiposcadastro.moc"
