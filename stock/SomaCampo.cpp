/*
 * Adds up one column by row index, leaving the record set's current row where it was.
 */
#include "stock/SomaCampo.h"

#include "platform/data/RecordSet.h"

Currency SomaCampo(const RecordSet& rs, const QString& campo)
{
    const int coluna = rs.fieldIndex(campo);
    Currency soma;
    for (int i = 0; i < rs.recordCount(); ++i)
        soma += ValorDoBanco(rs.value(i, coluna));
    return soma;
}
