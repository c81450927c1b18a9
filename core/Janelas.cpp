#include "core/Janelas.h"

#include <QHash>

namespace {

QHash<QString, AbridorJanela>& registro()
{
    static QHash<QString, AbridorJanela> r;
    return r;
}

} // namespace

void RegistraJanela(const QString& nome, AbridorJanela abridor)
{
    if (abridor)
        registro().insert(nome, std::move(abridor));
    else
        registro().remove(nome);
}

bool JanelaRegistrada(const QString& nome)
{
    return registro().contains(nome);
}

bool AbreJanela(const QString& nome, QWidget* dono)
{
    const auto it = registro().constFind(nome);
    if (it == registro().constEnd())
        return false;
    const AbridorJanela abridor = it.value(); // a copy: the opener may register others meanwhile
    abridor(dono);
    return true;
}
