/*
 * Runs the bank account lookup and reads the picked account again from the database before filling
 * the caller's two boxes.
 */
#include "finance/CamposContas.h"

#include "core/BDados.h"
#include "core/PesquisaRapida.h"
#include "finance/ContaCorrente.h"

#include <QLineEdit>

std::optional<ContaBancaria> EscolheContaBancaria(QWidget* pai, QLineEdit* conta, QLineEdit* nome)
{
    const EscolhaPesquisa e = PesquisaRapida(pai, PesquisaContaBancaria());
    conta->setText(e.codigo);
    if (e.codigo.trimmed().isEmpty())
        return std::nullopt;
    // Cleared before the search, so that a code without an account leaves no earlier name.
    nome->clear();
    const std::optional<ContaBancaria> c = ProcuraContaBancaria(Dados->Conexao, e.codigo);
    if (!c) {
        conta->clear();
        return std::nullopt;
    }
    conta->setText(QString::number(c->codigo));
    nome->setText(c->nomeBanco);
    return c;
}
