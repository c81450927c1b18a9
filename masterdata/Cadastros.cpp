#include "masterdata/Cadastros.h"

#include "masterdata/TfrmClientes.h"

#include <memory>

const QVector<TipoCadastro>& TiposCadastro()
{
    // One line per edit window of the pattern.
    static const QVector<TipoCadastro> tipos = {
        {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTES"), [](QWidget* p) { return new TfrmClientes(p); }},
    };
    return tipos;
}

TCadastroPadrao* CriaCadastroDoTipo(const QString& tipo, QWidget* pai)
{
    for (const TipoCadastro& t : TiposCadastro())
        if (t.tipo == tipo)
            return t.cria(pai);
    return nullptr;
}

TCadastroPadrao* CriaCadastroDaTabela(const QString& tabela, QWidget* pai)
{
    for (const TipoCadastro& t : TiposCadastro())
        if (t.tabela == tabela)
            return t.cria(pai);
    return nullptr;
}

bool ExecutaCadastro(TCadastroPadrao* janela, const QString& operacao, const QString& codigo)
{
    std::unique_ptr<TCadastroPadrao> j(janela);
    if (!j || !j->ConfiguraOperacao(operacao, codigo))
        return false;
    j->exec();
    return true;
}
