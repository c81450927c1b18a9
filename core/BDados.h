#pragma once

#include "platform/data/Conexao.h"
#include "platform/data/RecordSet.h"

#include <QObject>
#include <QTimer>

// The data module: the program's one connection, the shared record-set chains, the central handlers that
// turn refused posts and applies into the workshop's messages, and the keep-alive.
class TDados : public QObject
{
    Q_OBJECT
public:
    explicit TDados(QObject* parent = nullptr);
    ~TDados() override;

    ::Conexao Conexao;
    RecordSet Principal;
    RecordSet Secundario;
    RecordSet Terciario;
    RecordSet Quaternario;
    RecordSet Auxiliar;
    RecordSet Apoio;
    QTimer Timer1;

    // Written only by the reconcile handler: after a refused apply the window closes when it is set.
    bool FechaAposErro = false;

    // Opens the connection and starts the keep-alive; throws ErroBanco.
    void Conecta(const ::Conexao::Parametros& p);
    // Stops the keep-alive, rolls back the transaction still open and detaches: nothing reaches the database
    // after it.
    void Desconecta();

    // Attaches the shared handlers to a window's own record set; one made without a connection gets this one,
    // one made for another connection (a second workstation, a caller's) keeps it.
    void Prepara(RecordSet& rs);

    // The handlers; public so that a caller can report a refusal it found itself in the same words.
    void ClientePrincipalPostError(RecordSet& rs, const RecordSet::Erro& erro);
    void ClientePrincipalReconcileError(RecordSet& rs, const RecordSet::Erro& erro);

    // The message and flag for a server error E met while applying a change of that kind.
    struct Reconciliacao
    {
        QString mensagem;
        bool fechaAposErro = true;
    };
    static Reconciliacao Reconcilia(RecordSet::Alteracao alteracao, const QString& e);
    // The message for a row that could not be posted.
    static QString MensagemPost(const QString& e);

    // Bar codes: GTIN-8, -12, -13 and -14 with their check digit; ".", "/" and "-" are ignored.
    static bool ValidaGTIN(const QString& codigo);

public slots:
    void Timer1Timer();

private:
    // The handlers' box, held while the record set's transaction is still open.
    void Avisa(RecordSet& rs, const QString& texto);

    RecordSet* cadeias[6];
};

extern TDados* Dados;
