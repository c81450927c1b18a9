#pragma once

#include "CausaFalha.h"
#include "NomesBackup.h"
#include "ServicoFirebird.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;

// The one window of the backup tool: backup, restore and settings, each on a page of its own.
class TFrmBackup : public QWidget
{
    Q_OBJECT
public:
    // `pastaInstalacao` is the installation's folder (Instalacao::pasta): Config.ini lives there and the
    // engine writes the day's backup there. A restore replaces the database the settings name (the tool's
    // own, else DATA.INI's), or creates one in that folder when neither names any.
    explicit TFrmBackup(const QString& pastaInstalacao, QWidget* parent = nullptr);

    // Seams for the tests: the clock, the creation time of files and the restore's file dialog
    // (nothing when the user cancels).
    using EscolheArquivo = std::function<std::optional<QString>(QWidget*)>;
    void defineRelogio(Relogio relogio) { m_relogio = std::move(relogio); }
    void defineDataCriacao(FonteDataCriacao fonte) { m_dataCriacao = std::move(fonte); }
    void defineEscolhaBackup(EscolheArquivo escolhe) { m_escolheBackup = std::move(escolhe); }

    QString arquivoConfig() const;
    bool processado() const { return FProcessado; }

public slots:
    void btnBackupClick();
    void btnFecharClick();
    void btnRestaurarClick();
    void Timer2Timer();
    void IniciarProgresso(int Min, int Max);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void FormShow();
    void FormClose();
    void FormKeyPress(int tecla);
    void tsBackupShow();
    void tsRestaurarShow();
    void TabSheet1Show();
    void paginaMudou(int indice);

    bool executaBackup(); // false when an error was raised and shown
    bool backupDoBanco();
    void ApagarBackupsAntigos();
    QDateTime DataCriacaoArquivo(const QString& FileName) const;
    static void GravarIni(const QString& File, const QString& Section, const QString& Key, const QString& Value);
    static QString LerIni(const QString& File, const QString& Section, const QString& Key);
    void CopiarXMLSaida();
    void CopiarXMLEntrada();
    void CopiarArquivosComuns();
    void copiaUmaPasta(const QString& origem, const QString& destino, const QString& nome);
    void limpa(QPlainTextEdit* log);
    void avisa(QPlainTextEdit* log, const QString& linha);
    void acrescenta(QPlainTextEdit* log, const QStringList& linhas);
    void linhasDoServico(QPlainTextEdit* log, const QStringList& linhas); // added and drawn
    static void paraSeOSistemaPediu(); // throws ErroFirebird once a signal asked for the end
    QString arquivoDataIni() const;
    Credenciais credenciais() const;
    LocalBanco bancoDaRestauracao(const QString& arquivoBackup) const;
    static QString oQueFicouDoBanco(const QString& banco, bool haviaBanco);
    void erroDoBanco(QPlainTextEdit* log, const ErroFirebird& erro, const Credenciais& usadas, Operacao operacao,
                     const QString& pasta, const QString& oQueFicou);

    void montaJanela();
    QWidget* montaPaginaBackup();
    QWidget* montaPaginaRestaurar();
    QWidget* montaPaginaConfiguracoes();
    QLineEdit* caixaPasta(const QString& nome, QWidget* dono);
    QLineEdit* caixaArquivoBanco(QWidget* dono);
    QWidget* comBotao(QLineEdit* caixa, const std::function<void()>& procura, QWidget* dono);

    QString m_pastaInstalacao;
    Relogio m_relogio = relogioDoSistema();
    FonteDataCriacao m_dataCriacao = dataCriacaoDoSistema();
    EscolheArquivo m_escolheBackup;
    bool FProcessado = false;
    bool m_ocupado = false;

    QTabWidget* pgcPaginas = nullptr;
    QPlainTextEdit* mmAvisos = nullptr;
    QPlainTextEdit* mmAvisoRestaura = nullptr;
    QProgressBar* BarraProgresso = nullptr;
    QProgressBar* BarraProgresso2 = nullptr;
    QPushButton* btnBackup = nullptr;
    QPushButton* btnFechar = nullptr;
    QPushButton* btnRestaurar = nullptr;
    QPushButton* btnFechar1 = nullptr;
    QLineEdit* txtCaminhoBanco = nullptr;
    QLineEdit* txtCaminhoBackup = nullptr;
    QCheckBox* chckbxApagar = nullptr;
    QSpinBox* spnedtDia = nullptr;
    QCheckBox* chckbxAutomatico = nullptr;
    QLineEdit* txtCaminhoXMLSaida = nullptr;
    QLineEdit* txtSalvarXMLSaida = nullptr;
    QLineEdit* txtCaminhoXMLEntrada = nullptr;
    QLineEdit* txtSalvarXMLEntrada = nullptr;
    QLineEdit* txtLocal[4] = {};
    QLineEdit* txtSalvaArquivoComum = nullptr;
    QTimer* Timer2 = nullptr;
};
