/*
 * Builds the supplier box: a code field, the name beside it, and a lookup over FORNEC whose
 * columns the caller chooses. The returned struct holds plain pointers; Qt deletes the widgets
 * with the parent given as pai.
 */
#include "finance/GrupoFornecedor.h"

#include "core/Formulario.h"
#include "platform/widgets/CodeEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

GrupoFornecedor CriaGrupoFornecedor(QWidget* pai, const QString& nomeCodigo, const QString& nomeNome,
                                    FragmentoSql busca, FragmentoSql colunasPesquisa, const QString& titulosPesquisa,
                                    int colunas)
{
    GrupoFornecedor g;
    g.grupo = new QGroupBox(QStringLiteral("Selecione o Fornecedor desejado"), pai);
    g.campo = CampoCodigoNome::cria(g.grupo, nomeCodigo, nomeNome);
    g.campo->codigo()->setLimiteDigitacao(3);
    g.campo->codigo()->setMaximumWidth(90);
    // busca has to return a NOME column, as the name beside the code is taken from it.
    g.campo->defineBusca(busca, QStringLiteral("NOME"));
    g.campo->defineMensagem(QStringLiteral("Fornecedor não encontrado! Informe corretamente."));
    g.campo->definePesquisa(ConfigPesquisa::daTabela(QStringLiteral("Fornecedores"), "FORNEC", " ORDER BY NOME ",
                                                     colunasPesquisa, titulosPesquisa, colunas));
    g.grade = new QGridLayout(g.grupo);
    GradeFormulario form(g.grupo, g.grade);
    form.campo(QStringLiteral("Código"), g.campo->codigo(), 0, 0);
    form.campo(QStringLiteral("Nome do Fornecedor"), g.campo->nome(), 0, 1);
    // Column 1 holds the name and takes the spare width.
    g.grade->setColumnStretch(1, 1);
    return g;
}
