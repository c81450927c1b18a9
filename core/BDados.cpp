/*
 * Turns the database's refusals into messages for the user and keeps the connection alive. Prepara
 * hangs two handlers on a record set: a refused post goes through MensagemPost, a refused apply
 * through Reconcilia, and both end in Avisa, which shows the box. Only the apply path writes
 * FechaAposErro. Conecta and Desconecta also start and stop the timer, whose tick probes the
 * connection and reopens it when the probe fails.
 */
#include "core/BDados.h"

#include "core/Mensagem.h"
#include "platform/Caracteres.h"

#include <QRegularExpression>

#include <memory>
#include <optional>

// The constructor does not set this pointer; whoever creates the module must publish it here. The
// destructor clears it.
TDados* Dados = nullptr;

TDados::TDados(QObject* parent) : QObject(parent)
{
    cadeias[0] = &Principal;
    cadeias[1] = &Secundario;
    cadeias[2] = &Terciario;
    cadeias[3] = &Quaternario;
    cadeias[4] = &Auxiliar;
    cadeias[5] = &Apoio;
    for (RecordSet* rs : cadeias)
        Prepara(*rs);
    // Only the interval is set here. Conecta starts the timer, so no tick probes a connection that
    // was never opened.
    Timer1.setInterval(5000);
    connect(&Timer1, &QTimer::timeout, this, &TDados::Timer1Timer);
}

TDados::~TDados()
{
    // Destroying another instance must not clear the pointer to the published one.
    if (Dados == this)
        Dados = nullptr;
}

void TDados::Prepara(RecordSet& rs)
{
    if (!rs.conexao())
        rs.setConexao(&Conexao);
    // The lambdas hold a bare this, so a record set prepared here must not report an error after
    // this object is destroyed.
    rs.setTratadores([this](RecordSet& r, const RecordSet::Erro& e) { ClientePrincipalPostError(r, e); },
                     [this](RecordSet& r, const RecordSet::Erro& e) { ClientePrincipalReconcileError(r, e); });
}

void TDados::Conecta(const ::Conexao::Parametros& p)
{
    // If abre throws, the timer stays stopped and no tick runs against a connection that failed to
    // open.
    Timer1.stop();
    Conexao.abre(p);
    Timer1.start();
}

void TDados::Desconecta()
{
    // The timer stops before the connection closes; a tick after the close would fail its probe
    // and open the connection again.
    Timer1.stop();
    Conexao.fecha();
}

void TDados::Avisa(RecordSet& rs, const QString& texto)
{
    // Inside a user action the rows it wrote stay locked until its transaction ends, and another workstation's
    // statement on them waits while the box is up: the box waits for the rollback instead.
    if (::Conexao* c = rs.conexao(); c && c->emTransacao()) {
        // The retention starts here, before the message is requested, and lasts until the callback
        // resets the optional. The shared pointer keeps it alive after this method returns.
        auto retidas = std::make_shared<std::optional<MensagensRetidas>>(std::in_place);
        c->aoTerminarTransacao([retidas] { retidas->reset(); });
    }
    MensagemCorvane(texto, TipoMensagem::Erro);
}

QString TDados::MensagemPost(const QString& e)
{
    if (e.contains(QLatin1String("must have a value")) || e.contains(QLatin1String("Field value required")))
        return QStringLiteral("Campos obrigatórios não foram preenchidos");
    return QStringLiteral("Erro inesperado\n\n") + e;
}

void TDados::ClientePrincipalPostError(RecordSet& rs, const RecordSet::Erro& erro)
{
    Avisa(rs, MensagemPost(erro.texto));
}

namespace {

// The first quoted identifier after a marker in Firebird's text ("... unique index "CLIENTES__CPF" ...").
QString identificadorApos(const QString& e, const QString& marcador)
{
    // The marker is found in any letter case, but the name must be in double quotes after it;
    // otherwise the result is empty.
    const int i = e.indexOf(marcador, 0, Qt::CaseInsensitive);
    if (i < 0)
        return QString();
    static const QRegularExpression aspas(QStringLiteral("\"([^\"]*)\""));
    const auto m = aspas.match(e, i + marcador.size());
    return m.hasMatch() ? m.captured(1) : QString();
}

QString parteCampo(const QString& e)
{
    // Relies on unique indexes being named table, two underscores, field: CLIENTES__CPF gives
    // "CPF". Without a quoted index name the whole server text is searched instead.
    QString indice = identificadorApos(e, QStringLiteral("unique index"));
    if (indice.isEmpty())
        indice = e;
    const int i = indice.indexOf(QLatin1String("__"));
    QString campo = i >= 0 ? indice.mid(i + 2) : indice;
    return campo.replace('_', ' ');
}

QString parteTabela(const QString& e)
{
    return identificadorApos(e, QStringLiteral("table ")).replace('_', ' ');
}

} // namespace

// Tests run from the general to the particular: refused character, vanished or changed row, then
// the kind of change. The flag is false where the user can correct the typed data in the open
// window.
TDados::Reconciliacao TDados::Reconcilia(RecordSet::Alteracao alteracao, const QString& e)
{
    const QString naoEncontrado = RecordSet::textoRegistroNaoEncontrado();
    const QString inesperado = QStringLiteral("Erro inesperado \n\n") + e;
    // A character the database cannot hold is corrected in the window, where what was typed is still there.
    if (EhCaractereRecusado(e))
        return {e, false};
    if (e.contains(naoEncontrado) || e.contains(TextoRegistroAlterado()))
        return {TextoRegistroAlterado(), true};
    switch (alteracao) {
    case RecordSet::Alteracao::Inclusao:
        if (e.contains(QLatin1String("duplicate value")))
            return {QStringLiteral("Este registro possui duplicidade no campo ") + parteCampo(e), false};
        if (e.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY")))
            return {QStringLiteral("Já existe um registro com esta identificação cadastrado"), false};
        if (e.contains(QLatin1String("FOREIGN KEY")))
            return {QStringLiteral("Este registro não pode ser incluído pois violaria a integridade de ") +
                        parteTabela(e),
                    true};
        return {inesperado, true};
    case RecordSet::Alteracao::Modificacao:
        if (e.contains(QLatin1String("duplicate value")))
            return {QStringLiteral("Este registro possui duplicidade no campo ") + parteCampo(e), false};
        return {inesperado, true};
    case RecordSet::Alteracao::Exclusao:
        if (e.contains(QLatin1String("FOREIGN KEY")))
            return {QStringLiteral("Este registro não pode ser excluído pois violaria a integridade de ") +
                        parteTabela(e),
                    true};
        return {inesperado, true};
    case RecordSet::Alteracao::Nenhuma:
        break;
    }
    return {inesperado, true};
}

void TDados::ClientePrincipalReconcileError(RecordSet& rs, const RecordSet::Erro& erro)
{
    const Reconciliacao r = Reconcilia(erro.alteracao, erro.texto);
    // Stored before the message is requested, so the flag is already current while the box is up.
    FechaAposErro = r.fechaAposErro;
    Avisa(rs, r.mensagem);
}

bool TDados::ValidaGTIN(const QString& codigo)
{
    QString d = codigo;
    d.remove('.').remove('/').remove('-');
    d = d.trimmed();
    if (!(d.size() == 8 || d.size() == 12 || d.size() == 13 || d.size() == 14))
        return false;
    // isDigit also accepts digits of other scripts, which lie above '9'; refusing them keeps the
    // subtraction of '0' below valid.
    for (QChar c : d)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    // Weights 3 and 1 alternate from the digit left of the check digit.
    int soma = 0;
    for (int i = int(d.size()) - 2, peso = 3; i >= 0; --i, peso = 4 - peso)
        soma += (d.at(i).unicode() - '0') * peso;
    // For 12345670 the weighted sum of the first seven digits is 60, so 10 - 0 gives 10 and the
    // outer remainder turns it into check digit 0.
    const int dv = (10 - soma % 10) % 10;
    return dv == d.back().unicode() - '0';
}

void TDados::Timer1Timer()
{
    // A user action holding a transaction is not disturbed; the next tick checks again.
    if (Conexao.emTransacao())
        return;
    // The row itself is not read: what matters is that the statement reaches the server. An
    // ErroBanco here is taken as a lost connection.
    try {
        QSqlQuery q = Conexao.executa(QStringLiteral("Select ESTADO from EMPRESA"));
        q.finish();
    } catch (const ErroBanco&) {
        Conexao.reabre();
    }
}
