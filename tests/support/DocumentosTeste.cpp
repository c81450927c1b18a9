/*
 * Fills a test database with a small fixed set of customers, vehicles, orders and items, so that
 * query tests can compare results with known figures. semeia() inserts the master rows first, then
 * builds each order through documento() and its lines through item(). The order header's total is
 * not computed from the items, so the two must not be expected to agree.
 */
#include "support/DocumentosTeste.h"

#include "support/TestDatabase.h"

namespace DocumentosTeste {

void documento(TestDatabase& t, int numos, const char* fechado, int cliente, const char* placa, int veiculo,
               const QDateTime& emissao, const QVariant& finalizado)
{
    // TOTAL is 100 times the number: order 1 gets 100 although its items add up to 165.5. The
    // discount is 5 and the odometer 1000 in each document.
    t.exec("INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, CLIENTE, VEICULO, ID_VEICULO, ODOMETRO, RESPONSAVEL, "
           "PAGAMENTO, TOTAL, DESCONTO, FECHADO, FINALIZADO) VALUES (?, ?, ?, ?, ?, 1000, 'CARLOS', 1, ?, 5, ?, ?)",
           {numos, emissao, cliente, placa, veiculo, 100.0 * numos, fechado, finalizado});
}

void item(TestDatabase& t, int numos, int ordem, const char* tipo, int produto, const char* descricao, double quant,
          double valor, const QVariant& funcionario, const QVariant& fornecedor)
{
    // The line total is derived here: 2 PASTILHA at 30 give 60. An omitted employee or supplier is
    // stored as NULL.
    t.exec("INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, DESCPRODUTO, QUANT, VALOR, TOTAL, FUNCIONARIO, "
           "FORNECEDOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {numos, ordem, tipo, produto, descricao, quant, valor, quant * valor, funcionario, fornecedor});
}

void semeia(TestDatabase& t)
{
    t.exec("INSERT INTO CLIENTES (CODIGO, NOME, RAZAO, TELEFONE1, CELULAR) VALUES (1, 'ANA', 'ANA ME', "
           "'3333-0001', '99999-0001')");
    t.exec("INSERT INTO CLIENTES (CODIGO, NOME, TELEFONE1) VALUES (2, 'BRUNO', '3333-0002')");
    t.exec("INSERT INTO VEICULOS (CHAVE, PLACA, MODELO, COR, CLIENTE) VALUES (10, 'ABC1234', 'GOL', 'PRATA', 1)");
    t.exec("INSERT INTO VEICULOS (CHAVE, PLACA, MODELO, CLIENTE) VALUES (11, 'DEF5678', 'UNO', 1)");
    t.exec("INSERT INTO VEICULOS (CHAVE, PLACA, MODELO, CLIENTE) VALUES (20, 'GHI9012', 'FIAT', 2)");
    t.exec("INSERT INTO FUNCIONA (CODIGO, NOME) VALUES (5, 'JOAO')");
    t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (7, 'AUTOPECAS')");
    t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO) VALUES (1, 'DINHEIRO')");

    // Gives 9:00 on a day of March 2025, so dia(5) is 5 March. Dates rise with the order numbers,
    // which makes both sort the same way.
    const auto dia = [](int d) { return QDateTime(QDate(2025, 3, d), QTime(9, 0)); };
    documento(t, 1, "S", 1, "ABC1234", 10, dia(1));
    item(t, 1, 1, "S", 1, "ALINHAMENTO", 1, 80, 5);
    // The "A" line has product 0 and a supplier but no employee, the reverse of the "S" line above
    // it.
    item(t, 1, 2, "A", 0, "PASTILHA", 2, 30, QVariant(), 7);
    item(t, 1, 3, "P", 30, "FILTRO DE OLEO", 1, 25.5);
    documento(t, 2, "S", 1, "DEF5678", 11, dia(5));
    item(t, 2, 1, "S", 1, "BALANCEAMENTO", 1, 40, 5);
    // Without items, this order disappears from an inner join with ITENSERV, though its header
    // still shows a total of 300.
    documento(t, 3, "S", 2, "GHI9012", 20, dia(10));
    // FECHADO "N" is what sets the estimate apart from the service orders.
    documento(t, 4, "N", 1, "ABC1234", 10, dia(12));
    item(t, 4, 1, "S", 1, "MOTOR", 1, 900, 5);
    documento(t, 5, "S", 2, "XXX0001", 20, dia(13));
    item(t, 5, 1, "S", 1, "REVISAO", 1, 150, 5);
}

} // namespace DocumentosTeste
