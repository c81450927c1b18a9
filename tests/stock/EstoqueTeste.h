#pragma once

#include "support/CadastroTeste.h"
#include "support/DialogosTeste.h"
#include "support/DinheiroTeste.h"
#include "support/JanelasCoreTeste.h"
#include "support/TestDatabase.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// What the tests of the stock windows share: their master data, a window driven by the names of its
// controls.
namespace EstoqueTeste {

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

// A window shown and active, its controls found by name (a missing one stops the test).
template <typename Janela> struct JanelaTeste
{
    Janela w;
    JanelaTeste() { CadastroTeste::mostra(w); }
    template <typename T> T* campo(const char* nome) { return JanelasCoreTeste::filho<T>(w, nome); }
    QPushButton* botao(const char* nome) { return campo<QPushButton>(nome); }
    // "Localizar" answered with the document of that number (none: the lookup closed without a choice).
    void localiza(DialogosTeste& dialogos, const QString& numero)
    {
        dialogos.responde(DialogosTeste::escolhe(numero));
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

} // namespace EstoqueTeste
