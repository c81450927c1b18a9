#pragma once

#include <QDialog>
#include <functional>

class ImportacaoSistemaAntigo;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// "Importar Sistema Antigo": brings the older system's master data over once, step by step, with a log of the
// steps. While a run is in progress another cannot start, the step and its progress are shown, "Cancelar" stops
// it after the row being stored, and closing waits for the run to end.
class TfrmImportarSistemaAntigo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmImportarSistemaAntigo(QWidget* parent = nullptr);
    ~TfrmImportarSistemaAntigo() override;

    // Chooses the folder of the older system's tables (a folder dialog by default); empty means cancelled.
    using EscolhePasta = std::function<QString(QWidget* dono)>;
    static void defineEscolhaDePasta(EscolhePasta escolha);

    bool executando() const { return m_executando; }

public slots:
    void BitBtn1Click();
    void cancelarClick();
    void fecharClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void criaJanela();
    void registra(const QString& linha);
    void mostraExecucao(bool executando);

    QPushButton* m_executar;
    QPlainTextEdit* m_memo;
    QLabel* m_passo;
    QProgressBar* m_progresso;
    QPushButton* m_cancelar;
    QPushButton* m_fechar;
    ImportacaoSistemaAntigo* m_importacao = nullptr;
    bool m_executando = false;
    bool m_fechaAoTerminar = false;
};

extern TfrmImportarSistemaAntigo* frmImportarSistemaAntigo;
