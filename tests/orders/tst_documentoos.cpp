/*
 * Checks the order editor's document from line arithmetic up to its transactions in Firebird. A
 * typical test opens a TestDatabase, seeds it with semeia, builds a DocumentoOS through cabecalho
 * and the inclui calls, saves it with salvaOrcamento or geraOS, and then reads the tables by SQL,
 * so that what was stored is checked and not only what the object reports. MensagensTeste stands
 * in for the dialogs: answers are queued before the call that asks, and the texts shown are
 * compared afterwards. Concurrency is played either by SQL run behind a loaded document or by a
 * second connection to a server.
 */
#include "core/SessaoUsuario.h"
#include "orders/DocumentoOS.h"
#include "support/DinheiroTeste.h"
#include "support/MensagensTeste.h"
#include "support/TestDatabase.h"
#include "support/TransacaoNasMensagens.h"

#include <QtTest>

// The document of the order editor: items, totals, the discount spread, and its saves against a real database.
class tst_documentoos : public QObject
{
    Q_OBJECT

    // Customer 1 with plate ABC1234, customer 2 with XYZ9876; employees JOAO (10%) and PEDRO (0%); supplier
    // AUTOPECAS; payment methods DINHEIRO (no instalments) and CARTAO (3).
    void semeia(TestDatabase& t)
    {
        // No order, item, commission or cash row is seeded, which is why the tests can count whole
        // tables: one stored order makes count(*) from ORDESERV exactly 1.
        t.exec("INSERT INTO CLIENTES (CODIGO, NOME, TELEFONE1, CELULAR) VALUES (1, 'MARIA SILVA', '3333-1111', "
               "'99999-1111')");
        t.exec("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (2, 'JOSE SOUZA')");
        t.exec("INSERT INTO VEICULOS (CHAVE, PLACA, MODELO, MARCA, ANOFAB, COR, CLIENTE) VALUES "
               "(10, 'ABC1234', 'GOL', 'VW', '2010', 'PRATA', 1)");
        t.exec("INSERT INTO VEICULOS (CHAVE, PLACA, MODELO, CLIENTE) VALUES (20, 'XYZ9876', 'UNO', 2)");
        // The two rates matter to the commission tests: a service of 100 by JOAO earns 10, while
        // one by PEDRO at 0% creates no COMISSAO row at all.
        t.exec("INSERT INTO FUNCIONA (CODIGO, NOME, COMISSAO) VALUES (5, 'JOAO', 10)");
        t.exec("INSERT INTO FUNCIONA (CODIGO, NOME, COMISSAO) VALUES (6, 'PEDRO', 0)");
        t.exec("INSERT INTO FORNEC (CODIGO, NOME) VALUES (7, 'AUTOPECAS')");
        t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA, JUROS) VALUES (1, 'DINHEIRO', 0, 0)");
        // These figures come back through parcelamento() as three instalments at 0,35, while
        // DINHEIRO with 0 leaves its abrir flag false.
        t.exec("INSERT INTO FORMPAGA (CODIGO, DESCRICAO, NUMPARCELA, JUROS) VALUES (2, 'CARTAO', 3, 0.35)");
        // The product can be found both by its code 30 and by its barcode, and buscaProduto is
        // checked with the two.
        t.exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ESTOQUE, ENDERECO, CODBARRA) VALUES "
               "(30, 'FILTRO DE OLEO', 25.5, 4, 'A1', '7891234567895')");
    }

    // A document for customer 1 and plate ABC1234, paid in cash.
    void cabecalho(DocumentoOS& d)
    {
        // The day passed here is the one expected later in DATACOMISSAO.
        d.novo(DiaDoTeste());
        // The customer goes first because the plate is then looked up among that customer's
        // vehicles. A QVERIFY that fails in a helper returns from the helper only: the calling
        // test carries on with a half-filled document, and its later failures follow from this
        // one.
        QVERIFY(d.buscaCliente("1"));
        QVERIFY(d.buscaVeiculo("ABC1234"));
        d.formaPagamento = "DINHEIRO";
    }

    // Collects the order numbers in list position, so one comparison checks both the numbering and
    // the sequence of the lines.
    QVector<int> ordens(const DocumentoOS& d)
    {
        QVector<int> r;
        for (const ItemOS& i : d.itens())
            r << i.ordem;
        return r;
    }

    // Companion of ordens: the numbers may be right while the wrong line sits under them, so tests
    // that move lines compare both.
    QStringList descricoes(const DocumentoOS& d)
    {
        QStringList r;
        for (const ItemOS& i : d.itens())
            r << i.descricao;
        return r;
    }

    // A null result also converts to 0. With count(*) that cannot mislead, since such a query
    // returns a row even for an empty table.
    int conta(TestDatabase& t, const QString& sql, const QVariantList& v = {}) { return t.valor(sql, v).toInt(); }

    // Stores a document with a service for JOAO and a product, as an estimate or an order; numero gets its number.
    void documentoGravado(TestDatabase& t, bool comoOS, int& numero)
    {
        // The document is local, so after the call only the stored rows and the number remain, and
        // the caller has to load the order as an editor would. The number leaves through a
        // reference because QVERIFY and QCOMPARE return without a value and need a void function.
        DocumentoOS d(t.dados());
        cabecalho(d);
        QVERIFY(d.incluiServico("MOTOR", "JOAO", Reais("100"), Reais("1"), 0));
        QVERIFY(d.incluiProduto("30", "FILTRO", Reais("25"), Reais("1"), 0));
        // The choice changes what is stored: an order brings one commission for JOAO's service, an
        // estimate none.
        QCOMPARE(comoOS ? d.geraOS() : d.salvaOrcamento(), DocumentoOS::Resultado::Gravado);
        numero = d.numero;
    }

private slots:
    // Qt Test runs this after each test function and data row, also after a failed one. The lock
    // wait is a static setting of Conexao, so the value shortened by
    // exclusaoDuranteOFechamentoEmOutraEstacao would otherwise carry over into the tests that
    // follow.
    void cleanup() { Conexao::defineEsperaPorBloqueio(Conexao::EsperaPadraoPorBloqueio); }
    // Qt Test pairs a function with its rows by the _data suffix, so the two must be renamed
    // together. The first two rows pin ties to the even digit: 0,125 lies halfway and goes down to
    // 0,12, and 0,375 goes up to 0,38. Rounding halves upwards would turn the first into 0,13.
    void arredonda_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("empate para o par abaixo") << "0,125"
                                                  << "0,12";
        QTest::newRow("empate para o par acima") << "0,375"
                                                 << "0,38";
        QTest::newRow("quarta casa descartada antes") << "1,2349"
                                                      << "1,23";
        QTest::newRow("negativo") << "-1,2345"
                                  << "-1,23";
        QTest::newRow("terco") << "3,3333"
                               << "3,33";
    }
    void arredonda()
    {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        // The texts use the decimal comma. The results of fromText are dereferenced without a
        // check, so a new row must hold numbers that it can parse.
        QCOMPARE(Arredonda(*Currency::fromText(valor), 2), *Currency::fromText(esperado));
    }

    // The requested order counts from 1, with 0 for none given, while indiceNovo is the resulting
    // list index counted from 0. Order 2 in a list of three therefore gives index 1, and the old
    // second and third lines become 3 and 4.
    void posicaoDoNovoItem_data()
    {
        QTest::addColumn<int>("existentes");
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<int>("indiceNovo");
        QTest::newRow("ordem vazia vai ao fim") << 3 << 0 << QStringList{"I1", "I2", "I3", "NOVO"} << 3;
        QTest::newRow("ordem 2 desloca 2 e 3") << 3 << 2 << QStringList{"I1", "NOVO", "I2", "I3"} << 1;
        QTest::newRow("ordem 1 com um item") << 1 << 1 << QStringList{"NOVO", "I1"} << 0;
        // An order past the end moves nothing and is kept as typed: the line lands at index 3 but
        // carries number 9, leaving a gap after 3.
        QTest::newRow("ordem alem do fim nao mexe") << 3 << 9 << QStringList{"I1", "I2", "I3", "NOVO"} << 3;
    }
    void posicaoDoNovoItem()
    {
        QFETCH(int, existentes);
        QFETCH(int, ordem);
        QFETCH(QStringList, lista);
        QFETCH(int, indiceNovo);
        TestDatabase t;
        DocumentoOS d(t.dados());
        // semeia is not called here: incluiProduto accepts the line by what it is given, without a
        // PRODUTOS row for code 30.
        for (int k = 1; k <= existentes; ++k)
            QVERIFY(d.incluiProduto("30", QString("I%1").arg(k), Reais("10"), Reais("1"), 0));
        // The new line is built by hand and goes in through incluiItem, which returns the index
        // where the line ended up.
        ItemOS novo;
        novo.descricao = "NOVO";
        novo.tipo = "P";
        novo.quant = Reais("1");
        novo.valor = Reais("1");
        QCOMPARE(d.incluiItem(novo, ordem), indiceNovo);
        QCOMPARE(descricoes(d), lista);
        QVector<int> esperado;
        // The numbers run without gaps from 1 to the new count, wherever the line went in. The row
        // with order 9 is the one exception, patched below.
        for (int k = 1; k <= existentes + 1; ++k)
            esperado << k;
        if (ordem == 9)
            esperado.last() = 9;
        QCOMPARE(ordens(d), esperado);
    }

    // Numbers belong to positions and not to lines. Three lines of 10 x 2 make 60; removing the
    // middle one leaves 40, and C, which was third, becomes number 2.
    void excluirEMoverMantemAOrdem()
    {
        TestDatabase t;
        DocumentoOS d(t.dados());
        for (const char* s : {"A", "B", "C"})
            QVERIFY(d.incluiProduto("30", s, Reais("10"), Reais("2"), 0));
        QCOMPARE(d.total, Reais("60"));
        d.excluiItem(1);
        QCOMPARE(descricoes(d), (QStringList{"A", "C"}));
        QCOMPARE(ordens(d), (QVector<int>{1, 2}));
        QCOMPARE(d.total, Reais("40"));
        QCOMPARE(d.sobeItem(0), 0);  // up on the first changes nothing
        QCOMPARE(d.desceItem(1), 1); // down on the last changes nothing
        // Both moves return the index where the line now sits, so an editor can keep it selected.
        // Moving A down gives 1, and moving index 1 up again restores the first sequence.
        QCOMPARE(d.desceItem(0), 1);
        QCOMPARE(descricoes(d), (QStringList{"C", "A"}));
        QCOMPARE(ordens(d), (QVector<int>{1, 2}));
        QCOMPARE(d.sobeItem(1), 0);
        QCOMPARE(descricoes(d), (QStringList{"A", "C"}));
    }

    // Quantity must be above zero for the services and products tried here, but price differs by
    // kind: a service may cost nothing, while a product or a loose part at zero is refused. The
    // group letter P, S or A picks the method under test.
    void entradasRecusadas_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("quant");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("produto preco zero") << "P"
                                            << "0"
                                            << "1" << false;
        QTest::newRow("produto quantidade negativa") << "P"
                                                     << "5"
                                                     << "-1" << false;
        QTest::newRow("servico preco zero aceito") << "S"
                                                   << "0"
                                                   << "1" << true;
        QTest::newRow("servico quantidade zero") << "S"
                                                 << "10"
                                                 << "0" << false;
        QTest::newRow("avulsa preco zero") << "A"
                                           << "0"
                                           << "1" << false;
        QTest::newRow("avulsa aceita") << "A"
                                       << "3"
                                       << "2" << true;
    }
    void entradasRecusadas()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, valor);
        QFETCH(QString, quant);
        QFETCH(bool, aceito);
        TestDatabase t;
        semeia(t);
        DocumentoOS d(t.dados());
        const Currency v = *Currency::fromText(valor), q = *Currency::fromText(quant);
        bool r = false;
        if (grupo == "P")
            r = d.incluiProduto("30", "FILTRO", v, q, 0);
        else if (grupo == "S")
            r = d.incluiServico("ALINHAMENTO", "JOAO", v, q, 0);
        else
            r = d.incluiPecaAvulsa("PARAFUSO", "AUTOPECAS", v, q, 0);
        QCOMPARE(r, aceito);
        // A refusal is more than the returned false: the list must stay empty too, or a line the
        // clerk was told was refused would still be saved.
        QCOMPARE(d.quantidadeItens(), aceito ? 1 : 0);
        // A loose part has no catalogue entry, so its product code is 0. The supplier's name is
        // resolved to code 7 from FORNEC, and the name itself is kept in executante, the field
        // that holds the employee on a service line.
        if (grupo == "A" && aceito) {
            QCOMPARE(d.itens().first().fornecedor.value_or(0), 7);
            QCOMPARE(d.itens().first().executante, QString("AUTOPECAS"));
            QCOMPARE(d.itens().first().produto, 0);
        }
    }

    // The line total follows both of its factors: 50 x 2 is 100, then 12,5 x 2 is 25, and the
    // document total moves along without a call to calculaTotais.
    void totalDoItemSegueAsEdicoes()
    {
        TestDatabase t;
        semeia(t);
        DocumentoOS d(t.dados());
        QVERIFY(d.incluiServico("TROCA", "JOAO", Reais("50"), Reais("1"), 0));
        QVERIFY(d.alteraQuantidade(0, Reais("2")));
        QCOMPARE(d.itens()[0].total, Reais("100"));
        QVERIFY(d.alteraValor(0, Reais("12,5")));
        QCOMPARE(d.itens()[0].total, Reais("25"));
        QCOMPARE(d.total, Reais("25"));
        // A refused edit leaves the old value in force, so quantity 2 and price 12,5 still give
        // 25.
        QVERIFY(!d.alteraQuantidade(0, Reais("0")));
        QVERIFY(!d.alteraValor(0, Reais("-1")));
        QCOMPARE(d.itens()[0].total, Reais("25"));
    }

    // The total is net of both discounts, 100 + 50 - 5 - 10 = 135, while totalServicos stays at
    // the gross 100.
    void totaisEDescontos()
    {
        TestDatabase t;
        semeia(t);
        DocumentoOS d(t.dados());
        QVERIFY(d.incluiServico("SERVICO", "JOAO", Reais("100"), Reais("1"), 0));
        QVERIFY(d.incluiProduto("30", "PECA", Reais("50"), Reais("1"), 0));
        d.descontoPeca = Reais("5");
        d.descontoServico = Reais("10");
        // The discounts were assigned directly to fields and not through a method, so the totals
        // are recalculated explicitly before they are read.
        d.calculaTotais();
        QCOMPARE(d.total, Reais("135"));
        QCOMPARE(d.totalServicos, Reais("100"));
    }

    // Every row spreads a service discount of 10 in proportion to the line totals. With 100 and
    // 300 the parts are 10 x 100 / 400 = 2,5 and 10 x 300 / 400 = 7,5.
    void rateioDoDescontoDeServico_data()
    {
        QTest::addColumn<QStringList>("totais");
        QTest::addColumn<QStringList>("comFuncionario");
        QTest::addColumn<QStringList>("partes");
        QTest::newRow("proporcional") << QStringList{"100", "300", "0"} << QStringList{"S", "S", "N"}
                                      << QStringList{"2,5", "7,5", "0"};
        // Each part is rounded on its own and the remainder is given to no line: three times 3,33
        // adds up to 9,99 and not 10.
        QTest::newRow("tres iguais") << QStringList{"50", "50", "50"} << QStringList{"S", "S", "S"}
                                     << QStringList{"3,33", "3,33", "3,33"};
        // 10 x 1 / 286 = 0.034965...: only its third decimal decides, so 0.03, though four places would read 0.0350.
        QTest::newRow("arredonda a parte exata")
            << QStringList{"1", "285"} << QStringList{"S", "S"} << QStringList{"0,03", "9,96"};
        // With a sum of zero there is no proportion to work out, and dividing by it must be
        // avoided. Both lines then get the full 10, so here the parts add up to more than the
        // discount.
        QTest::newRow("soma zero leva o desconto todo")
            << QStringList{"0", "0"} << QStringList{"S", "S"} << QStringList{"10", "10"};
    }
    void rateioDoDescontoDeServico()
    {
        QFETCH(QStringList, totais);
        QFETCH(QStringList, comFuncionario);
        QFETCH(QStringList, partes);
        TestDatabase t;
        semeia(t);
        DocumentoOS d(t.dados());
        // A row with total 0 gets past this check because services are accepted at price zero.
        // NINGUEM is not among the seeded employees, yet the line is accepted too.
        for (int k = 0; k < totais.size(); ++k)
            QVERIFY(d.incluiServico(QString("S%1").arg(k), comFuncionario[k] == "S" ? "JOAO" : "NINGUEM",
                                    *Currency::fromText(totais[k]), Reais("1"), 0));
        d.descontoServico = Reais("10");
        // Called directly to check the parts in memory. A save does the spread itself, as the
        // DESC_ITEM values in salvaOrcamentoNovo show.
        d.rateiaDescontoServico();
        for (int k = 0; k < partes.size(); ++k)
            QCOMPARE(d.itens()[k].descItem, *Currency::fromText(partes[k]));
    }

    // Follows one estimate from typed values to stored columns, including what is cut, what is
    // null and what an estimate must leave alone.
    void salvaOrcamentoNovo()
    {
        TestDatabase t;
        semeia(t);
        MensagensTeste msgs;
        // Sessao is shared by the whole program, so the user has to be set before the save that
        // writes the name to RESPONSAVEL.
        Sessao.Usuario = "ANA";
        // The next value of the generator is 120, the number that the queries below have written
        // in them.
        t.exec("SET GENERATOR GEN_ORDESERV_ID TO 119");
        DocumentoOS d(t.dados());
        cabecalho(d);
        QVERIFY(d.incluiServico("SERVICO A", "JOAO", Reais("100"), Reais("1"), 0));
        QVERIFY(d.incluiServico("SERVICO B", "JOAO", Reais("150"), Reais("2"), 0));
        QVERIFY(d.incluiProduto("30", QString(120, 'X'), Reais("25,5"), Reais("3"), 1));
        d.descontoServico = Reais("10");
        // The fraction is dropped and not rounded: 12345.8 is stored as 12345.
        d.odometro = 12345.8;
        d.observacao = "Cliente pediu urgência";
        // A cash row already carries the number that this document is about to get. The first save
        // of a new document must not clear it; removing money rows belongs to saving an existing
        // one again, as geraOSComissoesSemDuplicar checks.
        t.exec("INSERT INTO CAIXA (DESCRICAO, NUMSAIDA) VALUES ('ANTIGO', 120)");
        QCOMPARE(d.salvaOrcamento(), DocumentoOS::Resultado::Gravado);
        QCOMPARE(msgs.quantas(), 0);
        QCOMPARE(d.numero, 120);
        // FECHADO tells the two kinds of document apart: N for an estimate, S once geraOS has
        // stored it as an order.
        QCOMPARE(t.valor("select FECHADO from ORDESERV where NUMOS = 120").toString(), QString("N"));
        QCOMPARE(t.valor("select FINALIZADO from ORDESERV where NUMOS = 120").toString(), QString("N"));
        // The lines are 100 x 1, 150 x 2 and 25,5 x 3 = 76,5, together 476,5; less the service
        // discount of 10 that leaves 466,5. SERVICO keeps the gross 400.
        QCOMPARE(t.valor("select TOTAL from ORDESERV where NUMOS = 120").toDouble(), 466.5);
        QCOMPARE(t.valor("select SERVICO from ORDESERV where NUMOS = 120").toDouble(), 400.0);
        QCOMPARE(t.valor("select ODOMETRO from ORDESERV where NUMOS = 120").toDouble(), 12345.0);
        QCOMPARE(t.valor("select RESPONSAVEL from ORDESERV where NUMOS = 120").toString(), QString("ANA"));
        QCOMPARE(t.valor("select ID_VEICULO from ORDESERV where NUMOS = 120").toInt(), 10);
        QCOMPARE(t.valor("select PAGAMENTO from ORDESERV where NUMOS = 120").toInt(), 1);
        QCOMPARE(t.valor("select OBSERVACAO from ORDESERV where NUMOS = 120").toString(),
                 QString("Cliente pediu urgência"));
        // Reading the note through a second document checks the accent on the way in as well as on
        // the way out.
        DocumentoOS lido(t.dados());
        QVERIFY(lido.carrega(120));
        QCOMPARE(lido.observacao, QString("Cliente pediu urgência"));
        QCOMPARE(conta(t, "select count(*) from ITENSERV where NUMOS = 120"), 3);
        QCOMPARE(t.valor("select DESCPRODUTO from ITENSERV where ORDEM = 1").toString(), QString(100, 'X'));
        QCOMPARE(t.valor("select TOTAL from ITENSERV where ORDEM = 1").toDouble(), 76.5);
        QCOMPARE(t.valor("select DESC_ITEM from ITENSERV where ORDEM = 2").toDouble(), 2.5);
        QCOMPARE(t.valor("select DESC_ITEM from ITENSERV where ORDEM = 3").toDouble(), 7.5);
        QCOMPARE(t.valor("select FUNCIONARIO from ITENSERV where ORDEM = 1").isNull(), true);
        // JOAO earns 10%, but an estimate creates no commission; only geraOS does.
        QCOMPARE(conta(t, "select count(*) from COMISSAO"), 0);
        QCOMPARE(conta(t, "select count(*) from CAIXA where NUMSAIDA = 120"), 1);
        QVERIFY(!d.parcelamento().abrir);
    }

    // Saving the same document again must replace its lines and unpaid commissions instead of
    // adding to them. It starts as an estimate, becomes an order, and is then saved as an order
    // once more.
    void geraOSComissoesSemDuplicar()
    {
        TestDatabase t;
        semeia(t);
        MensagensTeste msgs;
        DocumentoOS d(t.dados());
        cabecalho(d);
        // Replaces the cash payment set by cabecalho, so that parcelamento has instalments to
        // offer after the save.
        d.formaPagamento = "CARTAO";
        QVERIFY(
            d.incluiServico(QString("REGULAGEM COMPLETA DO MOTOR E DA INJECAO"), "JOAO", Reais("200"), Reais("1"), 0));
        // At 0% this service yields no commission, but it still bears its share of the discount,
        // 24 x 40 / 240 = 4. That is why JOAO's line carries 20 and not the full 24.
        QVERIFY(d.incluiServico("LAVAGEM", "PEDRO", Reais("40"), Reais("1"), 0));
        QVERIFY(d.incluiProduto("30", "FILTRO", Reais("25,5"), Reais("1"), 0));
        d.descontoServico = Reais("24");
        QCOMPARE(d.salvaOrcamento(), DocumentoOS::Resultado::Gravado);
        const int num = d.numero;
        QVERIFY(d.parcelamento().abrir);
        QCOMPARE(d.parcelamento().numParcelas, 3);
        QCOMPARE(d.parcelamento().juros, Reais("0,35"));

        // Closed, then loaded again to be saved as an order once more.
        t.exec("INSERT INTO CAIXA (DESCRICAO, NUMSAIDA) VALUES ('FECHAMENTO', ?)", {num});
        t.exec("INSERT INTO CONTAS (DESCRICAO, NUMSAIDA) VALUES ('PARCELA', ?)", {num});
        // Set before the load below. Done after it, the change would count as another
        // workstation's and the save would be refused.
        t.exec("UPDATE ORDESERV SET FINALIZADO = 'S' where NUMOS = ?", {num});
        DocumentoOS o(t.dados());
        QVERIFY(o.carrega(num));
        // The first pass turns the estimate into an order, clears the money rows and sets
        // FINALIZADO back to N. The second finds an order already stored and must arrive at the
        // same counts.
        for (int vez = 0; vez < 2; ++vez) {
            QCOMPARE(o.geraOS(), DocumentoOS::Resultado::Gravado);
            QCOMPARE(o.numero, num);
            QCOMPARE(conta(t, "select count(*) from ORDESERV"), 1);
            QCOMPARE(t.valor("select FECHADO from ORDESERV").toString(), QString("S"));
            QCOMPARE(t.valor("select FINALIZADO from ORDESERV").toString(), QString("N"));
            QCOMPARE(conta(t, "select count(*) from ITENSERV where NUMOS = ?", {num}), 3);
            QCOMPARE(conta(t, "select count(*) from COMISSAO where CODOS = ?", {num}), 1);
            QCOMPARE(conta(t, "select count(*) from CAIXA"), 0);
            QCOMPARE(conta(t, "select count(*) from CONTAS"), 0);
        }
        // 200 carries 20 of the 24 (200 / 240), so the base is 180 and 10% of it 18.
        QCOMPARE(t.valor("select VALORSERVICO from COMISSAO").toDouble(), 180.0);
        QCOMPARE(t.valor("select VALCOMISSAO from COMISSAO").toDouble(), 18.0);
        // The description is cut at 30 characters, and the thirtieth is the space after the E, so
        // the expected text must keep it.
        QCOMPARE(t.valor("select DESCSERV from COMISSAO").toString(), QString("REGULAGEM COMPLETA DO MOTOR E "));
        QCOMPARE(t.valor("select CODMECANICO from COMISSAO").toInt(), 5);
        QCOMPARE(t.valor("select CODCLIENTE from COMISSAO").toInt(), 1);
        QCOMPARE(t.valor("select PLACAVEICULO from COMISSAO").toString(), QString("ABC1234"));
        QCOMPARE(t.valor("select ID_VEICULO from COMISSAO").toInt(), 10);
        QCOMPARE(t.valor("select PAGOU from COMISSAO").toString(), QString("N"));
        // A new commission starts with PAGOU at N and BAIXAR null; it is not an N in both.
        QCOMPARE(t.valor("select BAIXAR from COMISSAO").isNull(), true);
        // Stamped when the order was first stored; the reloaded document, and so its commission, carry that day.
        QCOMPARE(t.valor("select DATAEMISSAO from ORDESERV").toDateTime(), MomentoDoTeste());
        QCOMPARE(t.valor("select DATACOMISSAO from COMISSAO").toDate(), DiaDoTeste());
        QCOMPARE(msgs.quantas(), 0);
    }

    // A commission that was paid is a settled fact: saving again must neither recalculate nor
    // duplicate it, and deleting the order must leave it in place.
    void comissaoJaPagaNaoSeRefaz()
    {
        TestDatabase t;
        semeia(t);
        DocumentoOS d(t.dados());
        cabecalho(d);
        QVERIFY(d.incluiServico("MOTOR", "JOAO", Reais("100"), Reais("1"), 0));
        QVERIFY(d.incluiServico("FREIO", "JOAO", Reais("50"), Reais("1"), 0));
        QCOMPARE(d.geraOS(), DocumentoOS::Resultado::Gravado);
        QCOMPARE(conta(t, "select count(*) from COMISSAO"), 2);
        // Changes COMISSAO only. Header and lines stay as this document last wrote them, so its
        // next save is accepted.
        t.exec("UPDATE COMISSAO SET PAGOU = 'S', BAIXAR = 'S' where DESCSERV = 'MOTOR'");
        // The key identifies the row itself. If the save deleted the commission and inserted an
        // equal one, the counts would still agree but the key would differ.
        const int paga = t.valor("select CHAVE from COMISSAO where DESCSERV = 'MOTOR'").toInt();
        // At 300 a fresh commission would be 30. The paid row must stay at the 10 worked out from
        // the earlier price of 100.
        QVERIFY(d.alteraValor(0, Reais("300")));
        QCOMPARE(d.geraOS(), DocumentoOS::Resultado::Gravado);
        QCOMPARE(conta(t, "select count(*) from COMISSAO"), 2);
        QCOMPARE(conta(t, "select count(*) from COMISSAO where DESCSERV = 'MOTOR'"), 1);
        QCOMPARE(t.valor("select CHAVE from COMISSAO where DESCSERV = 'MOTOR'").toInt(), paga);
        QCOMPARE(t.valor("select VALCOMISSAO from COMISSAO where DESCSERV = 'MOTOR'").toDouble(), 10.0);
        QCOMPARE(t.valor("select PAGOU from COMISSAO where DESCSERV = 'FREIO'").toString(), QString("N"));

        // Deleting the order takes its unpaid commission with it and leaves the paid one.
        MensagensTeste msgs;
        // Queued before exclui, which asks for confirmation before it does anything else.
        msgs.responde(btSim);
        QVERIFY(d.exclui());
        QCOMPARE(conta(t, "select count(*) from ORDESERV"), 0);
        QCOMPARE(conta(t, "select count(*) from ITENSERV"), 0);
        QCOMPARE(conta(t, "select count(*) from COMISSAO"), 1);
        QCOMPARE(t.valor("select PAGOU from COMISSAO").toString(), QString("S"));
    }

    // An empty mensagem means that only the question appears. depoisDeCarregada decides whether
    // FINALIZADO is set before the document is loaded or behind its back.
    void exclusaoRecusada_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<bool>("finalizado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("depoisDeCarregada");
        // No answer is queued for this row, and exclui takes that as not confirmed.
        QTest::newRow("nao confirmada") << false << false << QString() << false;
        QTest::newRow("finalizada") << true << true << "O. S. não pode ser excluida! Tecle <ENTER>." << false;
        QTest::newRow("finalizada em outra estação depois de carregada")
            << true << true << "O. S. não pode ser excluida! Tecle <ENTER>." << true;
    }
    void exclusaoRecusada()
    {
        QFETCH(bool, confirma);
        QFETCH(bool, finalizado);
        QFETCH(QString, mensagem);
        QFETCH(bool, depoisDeCarregada);
        TestDatabase t;
        semeia(t);
        DocumentoOS d(t.dados());
        cabecalho(d);
        QVERIFY(d.incluiProduto("30", "FILTRO", Reais("25"), Reais("1"), 0));
        QCOMPARE(d.geraOS(), DocumentoOS::Resultado::Gravado);
        if (finalizado && !depoisDeCarregada)
            t.exec("UPDATE ORDESERV SET FINALIZADO = 'S'");
        QVERIFY(d.carrega(d.numero));
        // The loaded document still holds the old state here, so the refusal can only come from
        // looking at the database again at the time of deletion.
        if (depoisDeCarregada)
            t.exec("UPDATE ORDESERV SET FINALIZADO = 'S'");
        MensagensTeste msgs;
        if (confirma)
            msgs.responde(btSim);
        QVERIFY(!d.exclui());
        QCOMPARE(msgs.textos().first(), QString("Confirma a exclusão do orçamento?"));
        // The question comes first even for a finalised order, so a refusal makes two messages:
        // the question and then the reason.
        QCOMPARE(msgs.quantas(), mensagem.isEmpty() ? 1 : 2);
        if (!mensagem.isEmpty())
            QCOMPARE(msgs.ultima(), mensagem);
        QCOMPARE(conta(t, "select count(*) from ORDESERV"), 1);
        QCOMPARE(conta(t, "select count(*) from ITENSERV"), 1);
    }

    // Another workstation saved the document after this one loaded it: this save would undo that one without a
    // word. It is refused and writes nothing; loaded again, the document saves (twice in a row as well).
    void salvaRecusadaSeOutraEstacaoGravou_data()
    {
        // The rows hold the SQL that plays the other workstation, run between the load and the
        // save. They cover header fields, a removed line, and lines changed while the header stays
        // equal, so comparing the header alone would not be enough.
        QTest::addColumn<QStringList>("daOutra");
        QTest::newRow("desconto dado") << QStringList{"UPDATE ORDESERV SET DESCONTO = 5"};
        QTest::newRow("item removido") << QStringList{"DELETE FROM ITENSERV WHERE ORDEM = 2",
                                                      "UPDATE ORDESERV SET TOTAL = 100"};
        QTest::newRow("observação reescrita") << QStringList{"UPDATE ORDESERV SET OBSERVACAO = 'TROCAR PASTILHAS'"};
        QTest::newRow("finalizada") << QStringList{"UPDATE ORDESERV SET FINALIZADO = 'S'"};
        // The header as it was: the lines alone tell.
        QTest::newRow("descrição de um item, cabeçalho igual")
            << QStringList{"UPDATE ITENSERV SET DESCPRODUTO = 'MOTOR REVISADO' WHERE PRODUTO = 1"};
        QTest::newRow("item acrescentado, cabeçalho igual")
            << QStringList{"INSERT INTO ITENSERV (NUMOS, ORDEM, PRODUTO, DESCPRODUTO, QUANT, VALOR, TOTAL, TIPO) "
                           "SELECT NUMOS, 3, 0, 'PARAFUSO', 1, 0, 0, 'A' FROM ORDESERV"};
    }
    void salvaRecusadaSeOutraEstacaoGravou()
    {
        QFETCH(QStringList, daOutra);
        TestDatabase t;
        semeia(t);
        int num = 0;
        documentoGravado(t, false, num);

        // Loaded before the other station's statements run, so its picture of the order is already
        // out of date when it saves.
        DocumentoOS esta(t.dados());
        QVERIFY(esta.carrega(num));
        for (const QString& sql : daOutra)
            t.exec(sql);
        // The header is read as one text to compare before and after. In SQL, joining with a null
        // makes the whole result null, which would compare equal to another null and hide a
        // change; hence the coalesce around the note.
        const QVariant antes = t.valor("select DESCONTO || '/' || TOTAL || '/' || FINALIZADO || '/' || "
                                       "coalesce(OBSERVACAO, '') from ORDESERV");
        // CHAVE is part of the comparison, so lines deleted and written again with equal contents
        // would be noticed too. The fixed sorting keeps the two lists comparable.
        const QStringList itens = t.linhas("select CHAVE, DESCPRODUTO, QUANT from ITENSERV order by CHAVE");
        QVERIFY(esta.incluiProduto("30", "FILTRO", Reais("25"), Reais("2"), 0));
        MensagensTeste msgs;
        QCOMPARE(esta.salvaOrcamento(), DocumentoOS::Resultado::Recusado);
        QCOMPARE(msgs.textos(), QStringList{TextoRegistroAlterado()});
        QCOMPARE(t.valor("select DESCONTO || '/' || TOTAL || '/' || FINALIZADO || '/' || coalesce(OBSERVACAO, '') "
                         "from ORDESERV"),
                 antes);
        QCOMPARE(t.linhas("select CHAVE, DESCPRODUTO, QUANT from ITENSERV order by CHAVE"), itens);
        QCOMPARE(esta.quantidadeItens(), 3); // what was typed here is still there

        // Loading again takes the other station's version as the new starting point, and the same
        // edit is now accepted.
        QVERIFY(esta.carrega(num));
        QVERIFY(esta.incluiProduto("30", "FILTRO", Reais("25"), Reais("2"), 0));
        QCOMPARE(esta.salvaOrcamento(), DocumentoOS::Resultado::Gravado);
        // The save just made is itself a change in the database. The document has to take its own
        // write as the new starting point, or this second save would be refused.
        QVERIFY(esta.alteraQuantidade(0, Reais("3")));
        QCOMPARE(esta.salvaOrcamento(), DocumentoOS::Resultado::Gravado);
        // Still the single message from the refusal: the two accepted saves showed nothing.
        QCOMPARE(msgs.quantas(), 1);
    }

    // Two workstations with the same order open, each saving it as the editor does.
    void mesmaOrdemSalvaEmDuasEstacoes()
    {
        // Two live connections have to work on one database here, so the test runs in server mode.
        // Without a server it is reported as skipped and not as failed.
        if (!TestDatabase::servidorDisponivel())
            QSKIP("CORVANE_TEST_SERVER is not set: no Firebird server for this run");
        TestDatabase t(TestDatabase::Modo::Servidor);
        semeia(t);
        int num = 0;
        documentoGravado(t, true, num);

        // The second workstation has a TDados of its own, and with it a separate connection and
        // separate transactions. Its timer is stopped so that no timeout comes in between the
        // steps.
        TDados segundaEstacao;
        segundaEstacao.Conecta(t.parametros());
        segundaEstacao.Timer1.stop();
        DocumentoOS primeira(t.dados());
        DocumentoOS segunda(segundaEstacao);
        // Both load before either saves, so they start from the same version and only the first to
        // save can be right about it.
        QVERIFY(primeira.carrega(num));
        QVERIFY(segunda.carrega(num));

        // Index 0 is JOAO's service, so this save removes a line and also its commission, and adds
        // a discount: three things that a stale save could undo.
        segunda.excluiItem(0);
        segunda.descontoPeca = Reais("5");
        QCOMPARE(segunda.geraOS(), DocumentoOS::Resultado::Gravado);

        MensagensTeste msgs;
        QVERIFY(primeira.alteraQuantidade(1, Reais("2")));
        QCOMPARE(primeira.geraOS(), DocumentoOS::Resultado::Recusado);
        QCOMPARE(msgs.textos(), QStringList{TextoRegistroAlterado()});
        // Read through a further connection, which sees committed data only. The single line, the
        // discount of 5 and the absence of a commission show that the second station's save
        // survived whole.
        auto outra = t.outraConexao();
        QCOMPARE(outra->valor("select count(*) from ITENSERV where NUMOS = ?", {num}).toInt(), 1);
        QCOMPARE(outra->valor("select DESCONTO from ORDESERV where NUMOS = ?", {num}).toDouble(), 5.0);
        QCOMPARE(outra->valor("select count(*) from COMISSAO where CODOS = ?", {num}).toInt(), 0);
    }

    // "Excluir Orçam." while another workstation is closing the order: the wait ends after a few seconds with
    // the refusal in the workshop's words, and the order stays whole.
    void exclusaoDuranteOFechamentoEmOutraEstacao()
    {
        if (!TestDatabase::servidorDisponivel())
            QSKIP("CORVANE_TEST_SERVER is not set: no Firebird server for this run");
        // Shortens the wait for a locked row so the test does not sit through the default. cleanup
        // restores it even when a check below fails.
        Conexao::defineEsperaPorBloqueio(1);
        TestDatabase t(TestDatabase::Modo::Servidor);
        semeia(t);
        int num = 0;
        documentoGravado(t, true, num);
        DocumentoOS d(t.dados());
        QVERIFY(d.carrega(num));
        auto outra = t.outraConexao();
        {
            // No commit follows, and the block keeps the transaction open while exclui runs.
            Transacao fechamento(*outra);
            // The uncommitted update locks the order's row, and the deleting connection cannot see
            // the new S. The refusal below therefore comes from the wait running out and not from
            // reading FINALIZADO, yet the clerk gets the same text.
            outra->executa("UPDATE ORDESERV SET FINALIZADO = 'S' WHERE NUMOS = ?", {num});
            MensagensTeste msgs;
            msgs.responde(btSim);
            QVERIFY(!d.exclui());
            QCOMPARE(msgs.ultima(), QString::fromUtf8("O. S. não pode ser excluida! Tecle <ENTER>."));
        }
        // The refused deletion must not get halfway: the order, its two lines and JOAO's
        // commission are all there.
        QCOMPARE(conta(t, "select count(*) from ORDESERV"), 1);
        QCOMPARE(conta(t, "select count(*) from ITENSERV"), 2);
        QCOMPARE(conta(t, "select count(*) from COMISSAO"), 1);
    }

    // The clerk pasted a description with curly quotes that reached the document: the save names the character
    // and writes nothing; the flag stays clear, so the editor stays open with every line.
    void textoForaDoLatin1NaoPerdeOrdemGrande()
    {
        TestDatabase t;
        semeia(t);
        MensagensTeste msgs;
        // Watches the messages for one that appears while a transaction is open. A dialog waits
        // for the clerk, and an open transaction would keep its locks for as long as that takes,
        // so the list is expected to stay empty.
        TransacaoNasMensagens vigia(t.conexao(), t.parametros());
        DocumentoOS d(t.dados());
        cabecalho(d);
        // With 49 services and the part below the order has 50 lines, enough to make typing them
        // again a real loss.
        for (int i = 1; i <= 49; ++i)
            QVERIFY(d.incluiServico(QString("SERVICO %1").arg(i), "JOAO", Reais("10"), Reais("1"), 0));
        QVERIFY(d.incluiPecaAvulsa(QString::fromUtf8("PASTILHA “BOSCH”"), "AUTOPECAS", Reais("80"), Reais("1"), 25));
        // The part went in at order 25 and not at the end, so its index is taken from the document
        // for the correction further down.
        const int bosch = d.indiceIncluido();
        // Set to true beforehand so that finding it false after the save proves that the save
        // cleared it.
        t.dados().FechaAposErro = true;
        QCOMPARE(d.geraOS(), DocumentoOS::Resultado::Falhou);
        QCOMPARE(msgs.textos(),
                 QStringList{QString::fromUtf8("O caractere \"“\" (U+201C) do campo DESCPRODUTO não "
                                               "pode ser gravado. Troque-o por outro e grave de novo.")});
        QVERIFY(!t.dados().FechaAposErro);
        QCOMPARE(vigia.comTransacaoAberta(), QStringList());
        QCOMPARE(conta(t, "select count(*) from ORDESERV"), 0);
        QCOMPARE(conta(t, "select count(*) from ITENSERV"), 0);
        QCOMPARE(conta(t, "select count(*) from COMISSAO"), 0);
        QCOMPARE(d.quantidadeItens(), 50);
        // The failed save hands out no number, so the document still counts as new and the next
        // attempt inserts it.
        QCOMPARE(d.numero, 0);

        // Straight quotes exist in Latin-1. Correcting this one line is enough to save the same
        // document, with the other 49 as they were typed.
        QVERIFY(d.alteraDescricao(bosch, QString::fromUtf8("PASTILHA \"BOSCH\"")));
        QCOMPARE(d.geraOS(), DocumentoOS::Resultado::Gravado);
        QCOMPARE(conta(t, "select count(*) from ITENSERV"), 50);
    }

    // Stores an estimate and reads it into a second document, so the values compared have passed
    // through the database.
    void carregaDocumento()
    {
        TestDatabase t;
        semeia(t);
        DocumentoOS d(t.dados());
        cabecalho(d);
        d.formaPagamento = "CARTAO";
        QVERIFY(d.incluiServico("MOTOR", "JOAO", Reais("100"), Reais("1"), 0));
        // Order 1 puts the product ahead of the service. The cost set next at index 0 therefore
        // belongs to FILTRO, and the load must bring the lines back in this sequence.
        QVERIFY(d.incluiProduto("30", "FILTRO", Reais("20"), Reais("2"), 1));
        d.alteraCusto(0, Reais("7"));
        d.descontoPeca = Reais("5");
        QCOMPARE(d.salvaOrcamento(), DocumentoOS::Resultado::Gravado);
        DocumentoOS c(t.dados());
        QVERIFY(c.carrega(d.numero));
        QCOMPARE(descricoes(c), (QStringList{"FILTRO", "MOTOR"}));
        QCOMPARE(c.itens()[0].custoUnitario.value_or(Currency()), Reais("7"));
        QCOMPARE(c.itens()[1].executante, QString("JOAO"));
        QCOMPARE(c.nomeCliente, QString("MARIA SILVA"));
        QCOMPARE(c.modelo, QString("GOL"));
        QCOMPARE(c.formaPagamento, QString("CARTAO"));
        // Worked out from the stored lines and the discount: 100 + 20 x 2 - 5 = 135.
        QCOMPARE(c.total, Reais("135"));
        QCOMPARE(c.status, QString("ABERTO"));
        // A number that does not exist is an ordinary false, unlike a read that fails, which
        // throws.
        QVERIFY(!c.carrega(9999));
    }

    // Lines that fail to arrive are an error, never a shorter document that the next save would store.
    void itensQueNaoChegamNaoEncurtamODocumento()
    {
        TestDatabase t;
        semeia(t);
        t.exec("INSERT INTO ORDESERV (NUMOS, CLIENTE, ID_VEICULO, VEICULO, FECHADO, FINALIZADO) VALUES "
               "(50, 1, 10, 'ABC1234', 'N', 'N')");
        t.exec("INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, SERVICO, DESCPRODUTO, QUANT, VALOR, TOTAL, "
               "FUNCIONARIO) VALUES (50, 1, 'S', 1, 'S', 'MOTOR', 1, 100, 100, 5)");
        t.exec("INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, SERVICO, DESCPRODUTO, QUANT, VALOR, TOTAL, "
               "FUNCIONARIO) VALUES (50, 2, 'S', 1, 'S', 'FREIO', 1, 50, 50, 6)");
        // The second line's executor cannot be read: its name divides by zero.
        t.exec("CREATE TABLE FUNC_BASE (CODIGO INTEGER)");
        // Employee 5 divides by 5 - 6 = -1 and gives the name -10, while employee 6 divides by
        // zero. The first line can thus be read and the error arises on the second, after part of
        // the document has arrived.
        t.exec("INSERT INTO FUNC_BASE (CODIGO) VALUES (5)");
        t.exec("INSERT INTO FUNC_BASE (CODIGO) VALUES (6)");
        t.exec("DROP TABLE FUNCIONA");
        t.exec("CREATE VIEW FUNCIONA (CODIGO, NOME) AS SELECT CODIGO, CAST(10 / (CODIGO - 6) AS VARCHAR(20)) "
               "FROM FUNC_BASE");
        DocumentoOS d(t.dados());
        // False would mean that there is no such order. The exception keeps a caller from going on
        // with only the MOTOR line.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, d.carrega(50));
    }

    void documentoAntigoRenumerado_data()
    {
        // The two days are neighbours on either side of the limit. Before it, lines stored with
        // order 0 are numbered 1 and 2 on loading; from the limit day itself the stored zeros are
        // left as they are.
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QVector<int>>("ordens");
        QTest::newRow("antes da numeracao") << QDate(2013, 9, 23) << QVector<int>{1, 2};
        QTest::newRow("no dia da numeracao") << QDate(2013, 9, 24) << QVector<int>{0, 0};
    }
    void documentoAntigoRenumerado()
    {
        QFETCH(QDate, data);
        QFETCH(QVector<int>, ordens);
        TestDatabase t;
        semeia(t);
        t.exec("INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, CLIENTE, VEICULO, ID_VEICULO, FECHADO, FINALIZADO) "
               "VALUES (50, ?, 1, 'ABC1234', 10, 'S', 'N')",
               {QDateTime(data, QTime(10, 0))});
        t.exec("INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, DESCPRODUTO, QUANT, VALOR, TOTAL) VALUES "
               "(50, 0, 'P', 'A', 1, 1, 1)");
        t.exec("INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, DESCPRODUTO, QUANT, VALOR, TOTAL) VALUES "
               "(50, 0, 'P', 'B', 1, 1, 1)");
        DocumentoOS d(t.dados());
        QVERIFY(d.carrega(50));
        // The fetched column ordens hides the method of the same name, hence the this->.
        QCOMPARE(this->ordens(d), ordens);
    }

    // The key in caso selects which single thing the test spoils in a document that would
    // otherwise be saved.
    void recusasAntesDeGravar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem itens") << "itens"
                                   << "Informe os dados corretamente! Tecle <ENTER>.";
        QTest::newRow("sem pagamento") << "pagamento"
                                       << "Informe os dados corretamente! Tecle <ENTER>.";
        QTest::newRow("cliente nao inteiro") << "cliente"
                                             << "Cliente não encontrado! Tecle <ENTER>.";
        QTest::newRow("placa de outro cliente") << "placa"
                                                << "Veículo não encontrado! Tecle <ENTER>.";
        QTest::newRow("registro sumiu") << "sumiu"
                                        << "Registro foi excluído por outro usuário";
    }
    void recusasAntesDeGravar()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        TestDatabase t;
        semeia(t);
        DocumentoOS d(t.dados());
        cabecalho(d);
        if (caso != "itens")
            QVERIFY(d.incluiProduto("30", "FILTRO", Reais("25"), Reais("1"), 0));
        // Blanks alone count as no payment method.
        if (caso == "pagamento")
            d.formaPagamento = "  ";
        if (caso == "cliente")
            d.cliente = "1A";
        // The customer changes to 2 after the plate of customer 1 was found, so the save has to
        // check again that the two belong together.
        if (caso == "placa")
            QVERIFY(d.buscaCliente("2"));
        // The document keeps the number from its first save while its row is gone. Saving must
        // report that and not bring the order back, so the zero counts below hold for this case
        // too.
        if (caso == "sumiu") {
            QCOMPARE(d.salvaOrcamento(), DocumentoOS::Resultado::Gravado);
            t.exec("DELETE FROM ORDESERV");
            t.exec("DELETE FROM ITENSERV");
        }
        // A plan from an earlier save never survives into this one.
        d.planoParcelas = "Relação das Parcelas";
        MensagensTeste msgs;
        // Recusado is a save turned down by a check, as opposed to Falhou, where writing was tried
        // and did not succeed.
        QCOMPARE(d.geraOS(), DocumentoOS::Resultado::Recusado);
        QCOMPARE(msgs.textos(), QStringList{mensagem});
        QVERIFY(d.planoParcelas.isEmpty());
        QCOMPARE(conta(t, "select count(*) from ORDESERV"), 0);
        QCOMPARE(conta(t, "select count(*) from ITENSERV"), 0);
        QCOMPARE(conta(t, "select count(*) from COMISSAO"), 0);
    }

    // The plate XYZ9876 exists but belongs to customer 2, so it counts as not found for customer
    // 1. Customer 1A must not be read as 1, and the unknown 77 is refused as well.
    void veiculoDeOutroClienteNaoEncontrado()
    {
        TestDatabase t;
        semeia(t);
        DocumentoOS d(t.dados());
        QVERIFY(d.buscaCliente("1"));
        QVERIFY(!d.buscaVeiculo("XYZ9876"));
        QVERIFY(!d.buscaCliente("1A"));
        QVERIFY(!d.buscaCliente("77"));
        QCOMPARE(d.buscaProduto("7891234567895")->codigo, QString("30"));
        QCOMPARE(d.buscaProduto("30")->preco, Reais("25,5"));
        QVERIFY(!d.buscaProduto("31"));
    }

    // A row refused in the middle of the save leaves the database as it was: old header, items, commissions
    // and money rows.
    void falhaNoMeioNaoDeixaNadaPelaMetade_data()
    {
        // The rows name the table whose trigger raises the error, so the save breaks off at a
        // different stage in each.
        QTest::addColumn<QString>("tabela");
        QTest::newRow("itens") << "ITENSERV";
        QTest::newRow("comissoes") << "COMISSAO";
        QTest::newRow("caixa") << "CAIXA";
    }
    void falhaNoMeioNaoDeixaNadaPelaMetade()
    {
        QFETCH(QString, tabela);
        TestDatabase t;
        semeia(t);
        DocumentoOS d(t.dados());
        cabecalho(d);
        QVERIFY(d.incluiServico("MOTOR", "JOAO", Reais("100"), Reais("1"), 0));
        QCOMPARE(d.geraOS(), DocumentoOS::Resultado::Gravado);
        const int num = d.numero;
        // The money row gives the next save something to delete; without it a BEFORE DELETE
        // trigger on CAIXA would have no row to fire on.
        t.exec("INSERT INTO CAIXA (DESCRICAO, NUMSAIDA) VALUES ('FECHAMENTO', ?)", {num});
        t.exec("CREATE EXCEPTION FALHA_TESTE 'falha de teste'");
        // The save inserts lines and commissions but removes cash rows, so the trigger has to wait
        // for a different event on CAIXA.
        const QString evento = tabela == "CAIXA" ? "BEFORE DELETE" : "BEFORE INSERT";
        t.exec(QString("CREATE TRIGGER FALHA_%1 FOR %1 %2 AS BEGIN EXCEPTION FALHA_TESTE; END").arg(tabela, evento));
        t.conexao().esqueceMetadados();

        QVERIFY(d.incluiServico("FREIO", "JOAO", Reais("50"), Reais("1"), 0));
        d.descontoPeca = Reais("1");
        MensagensTeste msgs;
        TransacaoNasMensagens vigia(t.conexao(), t.parametros());
        // A failure reaches the caller in one of two ways: Falhou with a message for lines and
        // commissions, or an ErroBanco for the cash rows. Both paths need the same rollback, and
        // the comparison after the try fixes which table takes which.
        bool lancou = false;
        try {
            QCOMPARE(d.geraOS(), DocumentoOS::Resultado::Falhou);
            QVERIFY(msgs.ultima().contains("falha de teste"));
        } catch (const ErroBanco& e) {
            lancou = true;
            QVERIFY(e.texto().contains("falha de teste"));
        }
        QCOMPARE(lancou, tabela == "CAIXA");
        QCOMPARE(vigia.comTransacaoAberta(), QStringList());
        // These are the values of the first save: discount 0 and not 1, one line without FREIO,
        // one commission, and the cash row still there.
        QCOMPARE(t.valor("select DESCONTO from ORDESERV").toDouble(), 0.0);
        QCOMPARE(conta(t, "select count(*) from ITENSERV"), 1);
        QCOMPARE(conta(t, "select count(*) from COMISSAO"), 1);
        QCOMPARE(conta(t, "select count(*) from CAIXA"), 1);
        // Checked after the exception path as well: a transaction left open would draw the next
        // statements on this connection into the failed save.
        QVERIFY(!t.conexao().emTransacao());

        // A new document refused midway leaves no header behind and gets no number (a new order has no money
        // rows, so its deletions fire nothing).
        if (tabela == "CAIXA")
            return;
        DocumentoOS n(t.dados());
        cabecalho(n);
        QVERIFY(n.incluiServico("MOTOR", "JOAO", Reais("100"), Reais("1"), 0));
        // Whether this failure is returned or thrown makes no difference here; only the state left
        // behind is checked.
        try {
            n.geraOS();
        } catch (const ErroBanco&) {
        }
        // The number is taken over only by a save that succeeds. A document that kept one without
        // a row would be refused next time as deleted by another user.
        QCOMPARE(n.numero, 0);
        QCOMPARE(conta(t, "select count(*) from ORDESERV"), 1);
    }

    // HabilitacaoDe maps an editor state to the controls that are enabled, so it can be checked
    // without opening a window. When idle the header can be filled in and the editor closed, but
    // there is nothing to cancel.
    void estadosDoEditor()
    {
        const Habilitacao ocioso = HabilitacaoDe(EstadoEditor::Ocioso);
        QVERIFY(ocioso.cabecalho && !ocioso.dados && ocioso.historico && ocioso.fechar && !ocioso.cancelar);
        const Habilitacao os = HabilitacaoDe(EstadoEditor::OSCarregada);
        // A loaded order can be stored again as an order but not turned back into an estimate, and
        // the editor cannot be closed from this state.
        QVERIFY(os.gerarOS && !os.salvarOrcamento && os.excluir && !os.fechar);
        const Habilitacao bloqueada = HabilitacaoDe(EstadoEditor::OSBloqueada);
        // Blocking takes away editing, payment and saving, but deleting and cancelling stay
        // available.
        QVERIFY(!bloqueada.dados && !bloqueada.pagamento && !bloqueada.gerarOS && bloqueada.excluir &&
                bloqueada.cancelar);
    }
};

// Supplies main and runs the private slots as tests. The class with Q_OBJECT is declared in a
// .cpp, so the generated moc code has to be included after it, or linking fails.
QTEST_MAIN(tst_documentoos)
#include "tst_documentoos.moc"
