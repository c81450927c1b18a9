#pragma once

#include "core/TfrmPesquisaRapidaPadrao.h"
#include "finance/TfrmControleParcelamento.h"
#include "platform/Currency.h"
#include "support/CadastroTeste.h"
#include "support/DialogosTeste.h"
#include "support/TestDatabase.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// What the tests of the stock windows share: their master data, a window driven by the names of its
// controls, and answers to the lookup dialog and to the instalment editor.
namespace EstoqueTeste {

inline Currency Valor(const char* texto)
{
    return *Currency::fromText(QString::fromLatin1(texto));
}

inline int Conta(TestDatabase& t, const char* sql)
{
    return t.valor(QString::fromLatin1(sql)).toInt();
}

// Suppliers 7 and 8; products 1 (margin 40), 2 (no margin) and 3 (margin 0); payment methods 1 DINHEIRO, paid
// at once, and 2 BOLETO 3X, in three instalments.
inline void CadastrosEntrada(TestDatabase& t)
{
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (7, 'AUTOPECAS LIMA')");
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (8, 'DISTRIBUIDORA SUL')");
    t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, MARGEMLUCRO) VALUES (1, 'FILTRO DE OLEO', 40)");
    t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES (2, 'PASTILHA DE FREIO')");
    t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, MARGEMLUCRO) VALUES (3, 'AMORTECEDOR', 0)");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA) VALUES (1, 'DINHEIRO', 0)");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA, JUROS) VALUES (2, 'BOLETO 3X', 3, 0)");
}

// Suppliers 4 and 5; loose parts 10 and 11, the next new one to be 12.
inline void CadastrosCompra(TestDatabase& t)
{
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (4, 'AUTOPECAS LIMA')");
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (5, 'DISTRIBUIDORA SUL')");
    t.exec("INSERT INTO PECAAVULSA (CODIGO, DESCRICAO) VALUES (10, 'JUNTA DO CABECOTE')");
    t.exec("INSERT INTO PECAAVULSA (CODIGO, DESCRICAO) VALUES (11, 'RETENTOR')");
    t.exec("SET GENERATOR GEN_PECAAVULSA_ID TO 11");
}

// Picks, in the lookup dialog, the row whose first column holds codigo (none: closes it without a choice),
// noting its caption and how many rows it offered.
inline DialogosTeste::Resposta escolhe(const QString& codigo, QString* titulo = nullptr, int* linhas = nullptr)
{
    return [=](QWidget* d) {
        auto* p = qobject_cast<TfrmPesquisaRapidaPadrao*>(d);
        QVERIFY(p);
        if (titulo)
            *titulo = p->windowTitle();
        if (linhas)
            *linhas = p->SQLDados.recordCount();
        if (codigo.isEmpty() || !p->SQLDados.locateExact(p->campoDaColuna(0), codigo))
            p->btnFechar->click();
        else
            p->Escolhe();
    };
}

// A window shown and active, its controls found by name (a missing one stops the test).
template <typename Janela> struct JanelaTeste
{
    Janela w;
    JanelaTeste() { CadastroTeste::mostra(w); }
    template <typename T> T* campo(const char* nome)
    {
        T* c = w.template findChild<T*>(QLatin1String(nome));
        if (!c)
            qFatal("%s", nome);
        return c;
    }
    QPushButton* botao(const char* nome) { return campo<QPushButton>(nome); }
    // "Localizar" answered with the document of that number (none: the lookup closed without a choice).
    void localiza(DialogosTeste& dialogos, const QString& numero)
    {
        dialogos.responde(escolhe(numero));
        botao("btbtnLocalizar")->click();
        CadastroTeste::mostra(w); // active again once the lookup has gone, so that typing reaches the boxes
    }
    // Delete on a row of the grid.
    void excluiLinha(const char* grade, int linha)
    {
        auto* g = campo<QAbstractItemView>(grade);
        g->setFocus();
        g->setCurrentIndex(g->model()->index(linha, 0));
        QTest::keyClick(g, Qt::Key_Delete);
    }
};

// Adds one instalment per value (empty: the one suggested) and saves the plan, or closes the editor unsaved.
inline DialogosTeste::Resposta parcelas(const QStringList& valores, bool salva)
{
    return [=](QWidget* d) {
        auto* frm = qobject_cast<TfrmControleParcelamento*>(d);
        QVERIFY(frm);
        for (const QString& v : valores) {
            if (!v.isEmpty())
                frm->findChild<QLineEdit*>("crrncedtValorParcela")->setText(v);
            frm->findChild<QPushButton*>("btbtnAdicionar")->click();
        }
        frm->findChild<QPushButton*>(salva ? "btbtnSalvar" : "btbtnFechar")->click();
    };
}

} // namespace EstoqueTeste
