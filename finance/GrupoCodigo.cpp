/*
 * Builds a titled box with a code field and the name found for it, wiring in the query, message
 * and lookup the caller passes. CriaGrupoFornecedor calls CriaGrupoCodigo with the supplier
 * wording filled in.
 */
#include "finance/GrupoCodigo.h"

#include "core/Formulario.h"
#include "platform/widgets/CodeEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

GrupoCodigo CriaGrupoCodigo(QWidget* pai, const QString& titulo, const QString& nomeCodigo, const QString& nomeNome,
                            FragmentoSql busca, const QString& mensagem, const ConfigPesquisa& pesquisa,
                            const QString& rotuloNome)
{
    GrupoCodigo g;
    g.grupo = new QGroupBox(titulo, pai);
    g.campo = CampoCodigoNome::cria(g.grupo, nomeCodigo, nomeNome);
    g.campo->codigo()->setLimiteDigitacao(3);
    g.campo->codigo()->setMaximumWidth(90);
    // The name is read from the NOME column, so busca has to select one.
    g.campo->defineBusca(busca, QStringLiteral("NOME"));
    g.campo->defineMensagem(mensagem);
    g.campo->definePesquisa(pesquisa);
    // Built on the box, the grid becomes its layout, and the caller gets it back to add more
    // fields.
    g.grade = new QGridLayout(g.grupo);
    GradeFormulario form(g.grupo, g.grade);
    form.campo(QStringLiteral("Código"), g.campo->codigo(), 0, 0);
    form.campo(rotuloNome, g.campo->nome(), 0, 1);
    // Spare width goes to the name, leaving the code narrow.
    g.grade->setColumnStretch(1, 1);
    return g;
}

GrupoCodigo CriaGrupoFornecedor(QWidget* pai, const QString& nomeCodigo, const QString& nomeNome, FragmentoSql busca,
                                const ConfigPesquisa& pesquisa)
{
    return CriaGrupoCodigo(pai, QStringLiteral("Selecione o Fornecedor desejado"), nomeCodigo, nomeNome, busca,
                           QStringLiteral("Fornecedor não encontrado! Informe corretamente."), pesquisa,
                           QStringLiteral("Nome do Fornecedor"));
}
