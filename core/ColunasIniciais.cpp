/*
 * Upgrades an older database at start-up and reads the export flag that the upgrade may have
 * added. Both jobs go through the shared record set dados.Auxiliar, closing it before use and
 * after.
 */
#include "core/ColunasIniciais.h"

#include "core/BDados.h"

#include <QStringList>

namespace {

void executaGrupo(TDados& dados, const QStringList& comandos)
{
    RecordSet& rs = dados.Auxiliar;
    try {
        for (const QString& sql : comandos) {
            rs.close();
            rs.setCommandText(sql);
            rs.execute();
            // The next statement may use the column just added, so the table descriptions kept by
            // the connection must not outlive the ALTER.
            dados.Conexao.esqueceMetadados();
        }
    } catch (const std::exception&) {
        // An older database that has the column already stops here, as it should.
    }
    rs.close();
}

} // namespace

void AdicionaColunasIniciais(TDados& dados)
{
    executaGrupo(dados, {QStringLiteral("ALTER TABLE ITENSERV ADD DESC_ITEM DOUBLE PRECISION;"),
                         QStringLiteral("UPDATE ITENSERV SET DESC_ITEM = 0"),
                         QStringLiteral("ALTER TABLE PRODUTOS ADD CODBARRA VARCHAR(14);")});
    // A group of its own, so that it still runs when the first one stopped early. The UPDATE
    // follows only a successful ALTER, so a later start does not overwrite the flag.
    executaGrupo(dados, {QStringLiteral("ALTER TABLE EMPRESA ADD EXPORTA CHAR(1);"),
                         QStringLiteral("UPDATE EMPRESA SET EXPORTA = 'S'")});
}

bool ExportacaoClientesPedida(TDados& dados)
{
    RecordSet& rs = dados.Auxiliar;
    rs.close();
    rs.setCommandText(QStringLiteral("Select EXPORTA from EMPRESA"));
    rs.open();
    // A CHAR(1) comes back blank-padded from the driver.
    const bool pedida = !rs.isEmpty() && rs.asString(QStringLiteral("EXPORTA")).trimmed() == QLatin1String("S");
    rs.close();
    return pedida;
}
