#pragma once

#include "core/PesquisaBase.h"

// The lookup dialog: the opener describes the query and the columns, the user searches, sorts and chooses;
// CodigoSelecionado and DescricaoSelecionada then hold the chosen row's first two columns (empty when nothing
// was chosen). Administrators also get buttons that add, change or delete a row of a few tables.
class TfrmPesquisaRapidaPadrao : public TPesquisaBase
{
    Q_OBJECT
public:
    explicit TfrmPesquisaRapidaPadrao(QWidget* pai = nullptr);

    // A customer code: when set (before Configura) the maintenance buttons act on that customer's vehicles.
    QString ClienteVeiculo;
    QString CodigoSelecionado;
    QString DescricaoSelecionada;

    // The fragments are program constants; a value the condition needs goes in parametros, one per "?" of
    // the WHERE text. Alignments: Esquerda, Direita or Centro for each of the seven columns.
    void Configura(const QString& palavra, FragmentoSql from, FragmentoSql orderBy, FragmentoSql where,
                   FragmentoSql select, const QString& campos, const QString& titulos, int colunas,
                   const std::array<int, MaxColunas>& alinhamentos, const QVariantList& parametros = {});

    QPushButton* btnSelecionar;
    QPushButton* btnFechar;
    QPushButton* btnIncluir;
    QPushButton* btnAlterar;
    QPushButton* btnExcluir;

    void Escolhe();

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void tituloClicado(int coluna, bool comCtrl) override;
    bool teclaNaGrade(int tecla, const QString& texto, Qt::KeyboardModifiers mods) override;
    bool teclaNaJanela(int tecla) override;
    void gradeDuploClique() override;

private:
    bool manutencaoDeVeiculos() const { return !ClienteVeiculo.isEmpty(); }
    void incluirClick();
    void alterarClick();
    void excluirClick();

    QStringList m_titulosLembrados;
    QStringList m_camposOrdem;
    int m_colunasOrdem = 0;
};
