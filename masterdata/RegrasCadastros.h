#pragma once

#include "platform/Currency.h"

#include <QString>
#include <QVariant>

// The rules of the master-data windows that need no widget, so that tests reach them directly.

// The bar code typed in a product, checked when its box is left.
struct VerificacaoCodigoBarra
{
    enum class Situacao { Vazio, Invalido, EmUso, Livre };
    Situacao situacao = Situacao::Vazio;
    QString produto; // the description of the product that already has the code (EmUso)
};

// An empty code is never checked; otherwise a valid GTIN that no other product holds. The code is compared as
// typed (punctuation included). A new product (inclusao) compares with every product; a loaded one leaves its
// own row (codigoProprio) out. Runs on the data module's chain Auxiliar.
VerificacaoCodigoBarra VerificaCodigoBarra(const QString& texto, bool inclusao, const QString& codigoProprio);

// The message for a bar code of another product.
QString MensagemCodigoBarraEmUso(const QString& produto);

// The text of the error raised for a date typed that is no date, as the platform words it.
QString MensagemDataInvalida(const QString& texto);

// An amount box of a bank account: zero is stored as no value (the statement reads that as 0).
QVariant ValorOuNulo(Currency valor);
