#pragma once

#include "platform/data/RecordSet.h"

#include <QDialog>
#include <QSet>

class CampoCodigoNome;
class CodeEdit;
class GradeRegistros;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

// "Historico de Clientes": the service orders or estimates of a customer, of a plate or of everyone, newest
// first, with the items of the current document and a flag when it still has receivables open; a document that
// is not finalised can be deleted, the current one reprinted.
class THistClientes : public QDialog
{
    Q_OBJECT
public:
    explicit THistClientes(QWidget* pai = nullptr);

    // The listed documents (the first at once, the rest while the user looks), and the items of the current one,
    // read when the cursor reaches it.
    RecordSet Documentos;
    RecordSet Itens;

    CodeEdit* edtCodigoCliente;
    QLineEdit* edtNomeCliente;
    CodeEdit* edtPlaca;
    QLineEdit* edtModelo;
    QRadioButton* rbOS;
    QRadioButton* rbOrcamento;
    QPushButton* btnVisualizar;
    QLabel* lblDebito; // "Cliente em débito"
    GradeRegistros* dbgrdServicos;
    QTableView* dbgrdItens;
    QPushButton* btnImprimir;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;

private:
    void criaFiltro(QVBoxLayout* tudo);
    void criaGrades(QVBoxLayout* tudo);
    void ligaPlaca();
    void escondeValores();
    void btnVisualizarClick();
    void btnImprimirClick();
    void btnExcluirClick();
    // The current document changed: its items and its debt.
    void documentoMudou();
    void VerificaDebito();

    CampoCodigoNome* m_cliente;
    CampoCodigoNome* m_placa;
    int m_numeroDosItens = -1; // the document whose items Itens holds
    QSet<int> m_emDebito;      // the listed documents that have receivables open
};

// The main window's toolbar button "Histórico": every filter empty.
void AbreHistoricoClientes(QWidget* pai);
