/*
 * Ties a code box to its name box through one flag, m_pendente: typing raises it, a row found
 * lowers it, and leaving the box looks the code up only while it is raised. Leaving and changing
 * both end in aoMudar(), which calls confere() for the lookup and desconhecido() for a non-blank
 * code that found nothing. Codes the class writes itself go through mostraProprio(), whose
 * m_proprio flag keeps textChanged from taking them for typing.
 */
#include "core/CampoCodigoNome.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "core/Formulario.h"
#include "core/Mensagem.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/SaidaCampo.h"

std::optional<QSqlRecord> LinhaPorCodigo(FragmentoSql sql, const QString& codigo)
{
    const std::optional<int> n = CodigoInteiro(codigo);
    if (!n)
        return std::nullopt;
    return Dados->Conexao.linha(sql.texto(), {*n});
}

// Without pai the code box becomes the parent, so this object goes when the box does.
CampoCodigoNome::CampoCodigoNome(CodeEdit* codigo, QLineEdit* nome, QObject* pai)
    : QObject(pai ? pai : codigo), m_codigo(codigo), m_nome(nome)
{
    if (m_nome) {
        SomenteLeitura(m_nome);
        m_nome->setFocusPolicy(Qt::NoFocus);
    }
    liga();
}

CampoCodigoNome* CampoCodigoNome::cria(QWidget* pai, const QString& nomeCodigo, const QString& nomeNome)
{
    return new CampoCodigoNome(CriaCampo<CodeEdit>(pai, nomeCodigo), CriaCampo<QLineEdit>(pai, nomeNome), pai);
}

void CampoCodigoNome::liga()
{
    connect(m_codigo, &QLineEdit::textChanged, this, [this] {
        if (m_proprio)
            return;
        m_pendente = true;
        if (m_momento == Momento::AoMudar)
            ExecutaProtegido([this] { aoMudar(); });
    });
    // The moment is tested when the signal arrives, not when it is connected, so defineMomento()
    // may be called after construction.
    connect(SaidaCampo::de(m_codigo), &SaidaCampo::saiu, this, [this] {
        if (m_momento == Momento::AoSair)
            ExecutaProtegido([this] { aoSair(); });
    });
    connect(m_codigo, &CodeEdit::botaoClicado, this, [this] { ExecutaProtegido([this] { pesquisa(); }); });
}

void CampoCodigoNome::defineBusca(FragmentoSql sql, const QString& colunaNome)
{
    defineBusca([sql](const QString& codigo) { return LinhaPorCodigo(sql, codigo); }, colunaNome);
}

void CampoCodigoNome::defineBusca(Busca busca, const QString& colunaNome, const QString& colunaCodigo)
{
    m_busca = std::move(busca);
    m_colunaNome = colunaNome;
    m_colunaCodigo = colunaCodigo;
}

void CampoCodigoNome::defineMensagem(const QString& texto, SeDesconhecido seDesconhecido)
{
    m_mensagem = texto;
    m_seDesconhecido = seDesconhecido;
}

void CampoCodigoNome::permiteNomeDigitado()
{
    m_nomeDigitado = true;
    m_nome->setReadOnly(false);
    m_nome->setFocusPolicy(Qt::StrongFocus);
}

void CampoCodigoNome::defineMomento(Momento momento)
{
    m_momento = momento;
}

void CampoCodigoNome::definePesquisa(const ConfigPesquisa& configuracao)
{
    definePesquisa([configuracao] { return configuracao; });
}

void CampoCodigoNome::definePesquisa(std::function<ConfigPesquisa()> configuracao)
{
    // Kept as a function and called at each pesquisa(), so the configuration follows what the
    // other boxes hold at that time.
    m_pesquisa = std::move(configuracao);
}

QString CampoCodigoNome::texto() const
{
    return m_codigo->text();
}

// Leaves m_pendente alone, so the caller decides: mostra() lowers it, pesquisa() raises it.
void CampoCodigoNome::mostraProprio(const QString& codigo, const QString& nome)
{
    m_proprio = true;
    m_codigo->setText(codigo);
    if (m_nome)
        m_nome->setText(nome);
    m_proprio = false;
}

void CampoCodigoNome::mostra(const QString& codigo, const QString& nome)
{
    mostraProprio(codigo, nome);
    m_pendente = false;
}

void CampoCodigoNome::limpa()
{
    mostra(QString(), QString());
}

bool CampoCodigoNome::confere()
{
    // Cleared before the search, so a code that finds nothing is not left beside the previous
    // name.
    if (m_nome && !m_nomeDigitado)
        m_nome->clear();
    const QString codigo = m_codigo->text();
    if (codigo.trimmed().isEmpty()) {
        m_pendente = false;
        return false;
    }
    const std::optional<QSqlRecord> linha = m_busca ? m_busca(codigo) : std::nullopt;
    if (!linha) {
        m_pendente = true; // leaving again with the same code asks again
        return false;
    }
    // With m_colunaCodigo set, a bar code typed in the box is replaced by the found row's own
    // code.
    const QString achado = m_colunaCodigo.isEmpty() ? codigo : linha->value(m_colunaCodigo).toString();
    mostra(achado, linha->value(m_colunaNome).toString());
    // Emitted last, so a slot already sees both boxes filled and nothing pending.
    emit encontrado(*linha);
    return true;
}

void CampoCodigoNome::aoSair()
{
    if (m_pendente)
        aoMudar();
}

void CampoCodigoNome::aoMudar()
{
    // confere() also gives false for a blank box, which must not bring up the message.
    if (!confere() && !m_codigo->text().trimmed().isEmpty())
        desconhecido();
}

void CampoCodigoNome::desconhecido()
{
    // Without a message neither the clearing nor the return of focus happens, even under
    // LimpaCodigo; only the signal goes out.
    if (!m_mensagem.isEmpty()) {
        MostraMensagem(m_mensagem);
        if (m_seDesconhecido == SeDesconhecido::LimpaCodigo)
            mostraProprio(QString(), QString());
        m_codigo->setFocus();
    }
    emit naoEncontrado();
}

void CampoCodigoNome::pesquisa()
{
    if (!m_pesquisa)
        return;
    const EscolhaPesquisa e = PesquisaRapida(m_codigo->window(), m_pesquisa());
    mostraProprio(e.codigo, e.descricao);
    // The row of the chosen code reaches the window as a typed code's does.
    m_pendente = true;
    if (m_momento == Momento::AoMudar)
        aoMudar();
    m_codigo->setFocus();
}
