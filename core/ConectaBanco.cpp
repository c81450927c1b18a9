#include "core/ConectaBanco.h"

#include "core/BDados.h"
#include "core/Biblioteca.h"
#include "core/DataIni.h"
#include "core/Mensagem.h"
#include "core/SessaoUsuario.h"
#include "platform/SinalEncerramento.h"

#include <QFileInfo>

namespace {

// Any refusal of this attempt (no Database= line, a sealed password that cannot be opened, the server's own
// error) leads to the same prompt.
void tentaConectar(TDados& dados, const DataIni& d)
{
    if (!d.senhaAberta)
        throw ErroBanco(d.erroSenha);
    if (d.banco.isEmpty())
        throw ErroBanco(QStringLiteral("DATA.INI não informa o banco de dados (linha Database=)."));
    dados.Conecta(d.parametros());
}

} // namespace

bool ConectaBanco(TDados& dados, int& tentativas)
{
    while (true) {
        if (!QFileInfo::exists(ArquivoDataIni()))
            return false;
        DataIni d;
        try {
            d = LeDataIni();
        } catch (const std::exception& e) {
            MensagemCorvane(QString::fromUtf8(e.what()), TipoMensagem::Erro);
            return false;
        }
        // The file holds the database password, sealed or not: only its owner may read it, whether this attempt
        // connects or not.
        try {
            DeixaSoParaODono(ArquivoDataIni());
        } catch (const std::exception& e) {
            MensagemCorvane(QString::fromUtf8(e.what()), TipoMensagem::Aviso);
        }
        bool conectou = false;
        try {
            tentaConectar(dados, d);
            conectou = true;
        } catch (const std::exception&) {
        }
        if (conectou) {
            // A password found in plain is not left so: the file is written back with it sealed.
            try {
                const QStringList selada = LinhasComSenhaSelada(d);
                if (!selada.isEmpty())
                    GravaDataIni(selada);
            } catch (const std::exception& e) {
                MensagemCorvane(QString::fromUtf8(e.what()), TipoMensagem::Aviso);
            }
            return true;
        }

        // A server folder cannot mend a password that cannot be opened: the user is told which it is first.
        if (!d.senhaAberta)
            MensagemCorvane(d.erroSenha, TipoMensagem::Erro);

        QString caminho;
        bool respondeu = true;
        try {
            InputCombo(QStringLiteral("Falha na conexão com o banco de dados"),
                       QStringLiteral("Informe o caminho do SERVIDOR ") + QString::number(tentativas) +
                           QStringLiteral(".ª Tentativa"),
                       caminho);
        } catch (const std::exception& e) {
            // caminho.txt could not be read: said so, and DATA.INI is left as it was.
            respondeu = false;
            MensagemCorvane(QString::fromUtf8(e.what()), TipoMensagem::Erro);
        }
        // The prompt was closed by the program's end, not answered: DATA.INI stays as it is.
        if (SinalEncerramento::recebido())
            return false;
        if (respondeu) {
            try {
                GravaDataIni(LinhasDataIni(caminho, d));
            } catch (const std::exception& e) {
                MensagemCorvane(QString::fromUtf8(e.what()), TipoMensagem::Erro);
            }
        }
        ++tentativas;
        if (tentativas >= 4)
            return false;
    }
}

void MostraErroConexao()
{
    QString texto = QStringLiteral(
        "Ocorreu um erro na abertura do banco de dados, entre em contato com a VarnelSoftware.");
    const QString telefone =
        LerIni(ArquivoConfig(), QStringLiteral("CONFIGURACAO"), QStringLiteral("telefone_suporte")).trimmed();
    if (!telefone.isEmpty())
        texto += QLatin1Char(' ') + telefone;
    Mensagem(texto, TipoMensagem::Erro, btOK);
}
