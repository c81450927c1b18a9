#pragma once

#include "core/PesquisaBase.h"

// The search-and-maintain list of one master-data table: search, sort by alternating direction, and open the
// kind's edit window on the current row.
class TfrmPesquisaPadrao : public TPesquisaBase
{
    Q_OBJECT
public:
    explicit TfrmPesquisaPadrao(QWidget* pai = nullptr);

    QString TipoCadastro;

    void Configura(const QString& palavra, FragmentoSql from, FragmentoSql orderBy, FragmentoSql where,
                   FragmentoSql select, const QString& campos, const QString& titulos, int colunas, bool incluir,
                   bool alterar, bool excluir, bool placa, const QString& tipoCadastro,
                   const std::array<int, MaxColunas>& larguras, const QVariantList& parametros = {});

    // Opens the kind's edit window for "Incluir", "Alterar" or "Excluir" on the current row, then refreshes the
    // list and finds that row again. With no row listed, only "Incluir" does anything.
    void AbreCadastro(const QString& operacao);

    QPushButton* btnIncluir;
    QPushButton* btnAlterar;
    QPushButton* btnExcluir;
    QPushButton* btnSair;

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;
    void tituloClicado(int coluna, bool comCtrl) override;
    bool teclaNaGrade(int tecla, const QString& texto, Qt::KeyboardModifiers mods) override;
    bool teclaNaJanela(int tecla) override;
    void gradeDuploClique() override;

private:
    void alinhaNumerosADireita();

    QString m_chaveLembrada;
    bool m_proximaDescendente = true;
};
