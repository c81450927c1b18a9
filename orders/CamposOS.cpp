/*
 * Describes the lookups of vehicles and of open service orders; both only fill a ConfigPesquisa
 * and run no query themselves.
 */
#include "orders/CamposOS.h"

#include "orders/ConsultasOS.h"

ConfigPesquisa PesquisaVeiculos(const QString& cliente)
{
    ConfigPesquisa c = ConfigPesquisa::daTabela(QStringLiteral("Veículos"), "VEICULOS", " ORDER BY PLACA ",
                                                "PLACA, MODELO, MARCA, ANOFAB, KM ",
                                                QStringLiteral("  Placa  , Modelo, Marca, Ano Fab., Km"), 5);
    if (!cliente.trimmed().isEmpty()) {
        c.where = " where CLIENTE = ? ";
        // Bound to the one placeholder above. "12" lists the vehicles of customer 12; "abc" binds
        // a null, which equals no CLIENTE, so the list is empty instead of showing every vehicle.
        c.parametros = {CodigoDoFiltro(cliente)};
    }
    return c;
}

ConfigPesquisa PesquisaOrdensAbertas(const QString& palavra, FragmentoSql campos)
{
    ConfigPesquisa c;
    c.palavra = palavra;
    // The left joins keep an order in the list even when its customer or vehicle row does not
    // exist.
    c.from = "ORDESERV O LEFT JOIN CLIENTES C ON (O.CLIENTE = C.CODIGO) "
             "LEFT JOIN VEICULOS V ON (O.ID_VEICULO = V.CHAVE)";
    c.where = " WHERE O.FINALIZADO = 'N' AND O.FECHADO = 'S' ";
    c.orderBy = " ORDER BY O.DATAEMISSAO DESC ";
    c.campos = campos;
    c.camposGrid = QStringLiteral("NUMOS, NOME, DATAEMISSAO, VEICULO, MODELO, COR");
    c.titulos = QStringLiteral("Nº OS, Nome do Cliente, Data Emissão, Veículo   , Modelo, Cor");
    c.colunas = 6;
    return c;
}
