#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class MaskEdit;

// The company's data: the one row of EMPRESA, held in the data module's Principal chain while the window is
// open. "Fechar" stores it; the close box stores nothing.
class TCadastroEmpresa : public QDialog
{
    Q_OBJECT
public:
    explicit TCadastroEmpresa(QWidget* parent = nullptr);
    ~TCadastroEmpresa() override;

    // The three picture slots, in the order of their buttons.
    enum Figura { Orcamento, OS, Recibo };
    QString caminho(Figura f) const { return m_caminhos[f]; }

    // Chooses a picture file (the dialog by default); an empty answer means cancelled. Tests replace it.
    using EscolheArquivo = std::function<QString(QWidget* dono)>;
    static void defineEscolhaDeArquivo(EscolheArquivo escolha);

public slots:
    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void criaJanela();
    QWidget* criaSlot(Figura f, const QString& legenda, const char* botao, const char* previa);
    void escolheFigura(Figura f);
    void carregaFigura(Figura f);
    void descarta();

    QLineEdit* m_nome;
    QLineEdit* m_endereco;
    QLineEdit* m_bairro;
    QLineEdit* m_cep;
    QLineEdit* m_cidade;
    QComboBox* m_estado;
    MaskEdit* m_tel1;
    MaskEdit* m_fax;
    QPushButton* m_botoes[3];
    QLabel* m_previas[3];
    QString m_caminhos[3];
    QPlainTextEdit* m_rodapeOS;
    QPlainTextEdit* m_rodapeOrcamento;
    QPushButton* m_fechar;
    QCheckBox* m_exporta;
};

extern TCadastroEmpresa* CadastroEmpresa;

// The picture dialog: bitmap files only, with a preview of the file under the cursor. Empty when cancelled.
QString EscolheFiguraBitmap(QWidget* dono);

// Opens the company data over `pai`, modal, and destroys it when it closes.
void AbreCadastroEmpresa(QWidget* pai);
