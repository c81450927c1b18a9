/*
 * Keeps process-wide registries of openers and runs the one asked for: windows by name, edit
 * windows by kind or table, and a single opener for vehicles. Registration has to come before
 * opening. An unknown key returns false, while the vehicles call silently does nothing.
 */
#include "core/Janelas.h"

#include <QHash>
#include <QVector>

#include <algorithm>

namespace {

// Built on the first call, so a registration made during static initialization elsewhere already
// finds the table ready.
QHash<QString, AbridorJanela>& registro()
{
    static QHash<QString, AbridorJanela> r;
    return r;
}

struct Cadastro
{
    QString tipo;
    QString tabela;
    AbridorCadastro abridor;
};

QVector<Cadastro>& cadastros()
{
    static QVector<Cadastro> c;
    return c;
}

AbridorVeiculos& veiculos()
{
    static AbridorVeiculos v;
    return v;
}

// The member pointer chooses the field to compare, so the lookups by kind and by table share this
// loop. The first match in list order wins, which matters when two kinds name the same table.
bool abreCadastro(QString Cadastro::*chave, const QString& valor, QWidget* dono, const QString& operacao,
                  const QString& codigo)
{
    for (const Cadastro& c : cadastros())
        if (c.*chave == valor) {
            const AbridorCadastro abridor = c.abridor; // a copy: the window may register others meanwhile
            return abridor(dono, operacao, codigo);
        }
    return false;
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

void RegistraCadastro(const QString& tipo, const QString& tabela, AbridorCadastro abridor)
{
    QVector<Cadastro>& c = cadastros();
    // The kind alone is the key, and a renewed entry goes to the end: registering A, B, then A
    // again over one table leaves B answering for that table.
    c.erase(std::remove_if(c.begin(), c.end(), [&](const Cadastro& k) { return k.tipo == tipo; }), c.end());
    if (abridor)
        c.append({tipo, tabela, std::move(abridor)});
}

bool AbreCadastroDoTipo(const QString& tipo, QWidget* dono, const QString& operacao, const QString& codigo)
{
    return abreCadastro(&Cadastro::tipo, tipo, dono, operacao, codigo);
}

bool AbreCadastroDaTabela(const QString& tabela, QWidget* dono, const QString& operacao, const QString& codigo)
{
    return abreCadastro(&Cadastro::tabela, tabela, dono, operacao, codigo);
}

void RegistraCadastroVeiculos(AbridorVeiculos abridor)
{
    veiculos() = std::move(abridor);
}

void AbreCadastroVeiculos(QWidget* dono, const QString& cliente)
{
    // The copy keeps the opener alive if its window replaces the registration while running.
    const AbridorVeiculos abridor = veiculos();
    if (abridor)
        abridor(dono, cliente);
}
