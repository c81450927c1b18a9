/*
 * Holds the checks and conversions the edit windows share, apart from their controls. The bar code
 * check goes from cheap to costly: empty text, then the GTIN test, and only then a query on the
 * shared record set Auxiliar, which is closed before and after use.
 */
#include "masterdata/RegrasCadastros.h"

#include "core/BDados.h"

VerificacaoCodigoBarra VerificaCodigoBarra(const QString& texto, bool inclusao, const QString& codigoProprio)
{
    VerificacaoCodigoBarra r;
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty())
        return r; // a product may have no bar code, and any number of products may have none
    if (!TDados::ValidaGTIN(aparado)) {
        r.situacao = VerificacaoCodigoBarra::Situacao::Invalido;
        return r;
    }
    RecordSet& rs = Dados->Auxiliar;
    rs.close();
    if (inclusao) {
        rs.setCommandText(QStringLiteral("Select DESCRICAO from PRODUTOS where CODBARRA = ?"), {texto});
    } else {
        bool numero = false;
        const int proprio = codigoProprio.trimmed().toInt(&numero);
        // An own code that is no number becomes -1 instead of null, because a comparison with null
        // would match no row and hide a duplicate.
        rs.setCommandText(QStringLiteral("Select DESCRICAO from PRODUTOS where CODIGO <> ? and CODBARRA = ?"),
                          {numero ? QVariant(proprio) : QVariant(-1), texto});
    }
    rs.open();
    if (rs.isEmpty()) {
        r.situacao = VerificacaoCodigoBarra::Situacao::Livre;
    } else {
        r.situacao = VerificacaoCodigoBarra::Situacao::EmUso;
        r.produto = rs.asString(QStringLiteral("DESCRICAO"));
    }
    rs.close();
    return r;
}

QString MensagemCodigoBarraEmUso(const QString& produto)
{
    return QStringLiteral("Codigo de Barra já utilizado no produto -> ") + produto;
}

QString MensagemDataInvalida(const QString& texto)
{
    return QStringLiteral("'%1' não é uma data válida").arg(texto);
}

// An amount of 12,50 goes out as the number 12.5, while 0,00 gives a null QVariant.
QVariant ValorOuNulo(Currency valor)
{
    return valor.isZero() ? QVariant() : QVariant(valor.toDouble());
}
