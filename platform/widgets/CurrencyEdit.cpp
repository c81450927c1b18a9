#include "platform/widgets/CurrencyEdit.h"

#include "platform/Formatos.h"
#include "platform/widgets/TextoLatin1.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

// Digits, thousands dots, one decimal comma, a leading minus: the rest is refused as it is typed or pasted, after
// the text boxes' own rule (a typographic minus becomes "-"; a euro sign is refused with the boxes' message).
class ValidadorNumero : public QRegularExpressionValidator
{
public:
    explicit ValidadorNumero(QLineEdit* caixa)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]*(,[0-9]*)?")), caixa),
          m_caixa(caixa)
    {
        connect(caixa, &QLineEdit::textChanged, this, [this](const QString& t) { m_aceito = t; });
    }
    State validate(QString& entrada, int& posicao) const override
    {
        if (entrada != m_aceito)
            AjustaEntrada(m_caixa, entrada, posicao);
        return QRegularExpressionValidator::validate(entrada, posicao);
    }

private:
    QLineEdit* m_caixa;
    QString m_aceito; // the box's text as last accepted: seen again, it is no new input
};

} // namespace

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new ValidadorNumero(this));
    connect(this, &QLineEdit::returnPressed, this, &CurrencyEdit::confirma);
    mostra();
}

Currency CurrencyEdit::value() const
{
    if (m_editando && isModified()) {
        if (auto v = digitado())
            return *v;
    }
    return m_valor;
}

void CurrencyEdit::setValue(Currency valor)
{
    m_valor = valor;
    mostra();
}

void CurrencyEdit::setCasasDecimais(int casas)
{
    m_casas = qBound(0, casas, Currency::Casas);
    mostra();
}

void CurrencyEdit::setFormatoExibicao(const QString& formato)
{
    m_formato = formato;
    mostra();
}

QString CurrencyEdit::formatoExibicao() const
{
    if (!m_formato.isEmpty())
        return m_formato;
    return m_casas > 0 ? QStringLiteral("#,0.") + QString(m_casas, QLatin1Char('0')) : QStringLiteral("#,0");
}

void CurrencyEdit::setMostraSimbolo(bool sim)
{
    m_simbolo = sim;
    mostra();
}

void CurrencyEdit::focusInEvent(QFocusEvent* evento)
{
    if (!isReadOnly()) {
        m_editando = true;
        QLineEdit::setText(textoDeEdicao());
    }
    QLineEdit::focusInEvent(evento);
    // Whatever brought the focus here (Tab, a click, the program), typing replaces the amount, as the
    // workshop's amount boxes always did; a click would otherwise leave "0,00" and turn "5" into "0,005".
    if (!isReadOnly())
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
}

void CurrencyEdit::focusOutEvent(QFocusEvent* evento)
{
    confirma();
    m_editando = false;
    mostra();
    QLineEdit::focusOutEvent(evento);
}

void CurrencyEdit::keyPressEvent(QKeyEvent* evento)
{
    // The keypad's decimal key gives a dot on many keyboards; here it means the decimal comma.
    if (evento->key() == Qt::Key_Period && (evento->modifiers() & Qt::KeypadModifier) && !isReadOnly()) {
        QKeyEvent virgula(evento->type(), Qt::Key_Comma, evento->modifiers(), QStringLiteral(","));
        QLineEdit::keyPressEvent(&virgula);
        evento->setAccepted(virgula.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

std::optional<Currency> CurrencyEdit::digitado() const
{
    auto v = Currency::fromText(QLineEdit::text());
    if (v)
        *v = v->arredondado(m_casas);
    return v;
}

void CurrencyEdit::confirma()
{
    if (!m_editando || !isModified())
        return;
    setModified(false);
    const auto v = digitado();
    const bool mudou = v && *v != m_valor;
    if (v)
        m_valor = *v;
    QLineEdit::setText(textoDeEdicao());
    if (mudou)
        emit valorAlterado(m_valor);
}

void CurrencyEdit::mostra()
{
    if (m_editando)
        QLineEdit::setText(textoDeEdicao());
    else
        QLineEdit::setText(m_simbolo ? FormataMoeda(m_valor) : FormataNumero(m_valor, formatoExibicao()));
}

QString CurrencyEdit::textoDeEdicao() const
{
    // Enough decimals to show the value whole when the program set more than the box types.
    int casas = m_casas;
    while (casas < Currency::Casas && m_valor.arredondado(casas) != m_valor)
        ++casas;
    return FormataNumero(m_valor,
                         casas > 0 ? QStringLiteral("0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("0"));
}
