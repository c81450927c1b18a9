#include "stock/SomaCampo.h"

#include "platform/data/RecordSet.h"

Currency SomaCampo(const RecordSet& rs, const QString& campo)
{
    const int coluna = rs.fieldIndex(campo);
    Currency soma;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVariant v = rs.value(i, coluna);
        if (!v.isNull())
            soma += Currency::fromDouble(v.toDouble());
    }
    return soma;
}
