#include "platform/widgets/SaidaCampo.h"

#include <QFocusEvent>
#include <QWidget>

namespace {

// One user interface thread: one leave at a time.
bool tratandoSaida = false;

} // namespace

SaidaCampo::SaidaCampo(QWidget* campo) : QObject(campo)
{
    setObjectName(QStringLiteral("SaidaCampo"));
    m_classe = campo->metaObject();
    campo->installEventFilter(this);
}

SaidaCampo* SaidaCampo::de(QWidget* campo)
{
    if (auto* s = campo->findChild<SaidaCampo*>(QStringLiteral("SaidaCampo"), Qt::FindDirectChildrenOnly))
        return s;
    return new SaidaCampo(campo);
}

bool SaidaCampo::ehSaida(const QEvent* evento)
{
    if (evento->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(evento)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

bool SaidaCampo::eventFilter(QObject* objeto, QEvent* evento)
{
    // A field being destroyed loses the focus on its way out, and by then its class is no longer its own (a
    // destructor's virtual calls answer for the class being destroyed): that is no leave, and the window's
    // handlers would run on what is left of the window.
    if (!tratandoSaida && ehSaida(evento) && objeto->metaObject() == m_classe) {
        tratandoSaida = true;
        // The flag must drop also when a handler throws, or no leave would ever count again.
        struct Fim
        {
            ~Fim() { tratandoSaida = false; }
        } fim;
        emit saiu();
    }
    return QObject::eventFilter(objeto, evento);
}
