#pragma once

#include "platform/Currency.h"
#include "platform/data/RegistrosLidos.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

class RecordSet;
class TDados;

// One line of an estimate or service order.
struct ItemOS
{
    int ordem = 0;
    QVariant chave;  // key of the stored row; null for a line added in this editing
    int produto = 0; // product code; 1 for a service; 0 for a loose part
    QString descricao;
    QString executante; // employee or supplier name, shown only
    Currency quant;
    Currency valor;
    Currency total; // quant x valor, kept current after every edit
    QString tipo;   // "P" product, "S" service, "A" loose part
    std::optional<Currency> custoUnitario;
    std::optional<int> funcionario;
    std::optional<int> fornecedor;
    QString servico;   // "S" for services, "N" otherwise
    Currency descItem; // this line's share of the services discount

    Currency nTotal() const { return quant * valor; }
};

// The states of the editor and what each leaves usable.
enum class EstadoEditor { Ocioso, Novo, OrcamentoCarregado, OSCarregada, OSBloqueada };

struct Habilitacao
{
    bool cabecalho, dados, pagamento, gerarOS, salvarOrcamento, excluir, cancelar, historico, fechar;
};
Habilitacao HabilitacaoDe(EstadoEditor e);

// Rounds as the workshop's routine always did: digits beyond the (casas+1)-th decimal are dropped first, then
// that one decimal decides, a tie going to the even neighbour (0.125 -> 0.12, 1.2349 -> 1.23).
Currency Arredonda(Currency v, int casas);

// The document open in the order editor, without any widget: header boxes, items, totals, the spread of the
// services discount, and the loads, saves and deletion, each one transaction.
class DocumentoOS
{
public:
    enum class Resultado { Gravado, Recusado, Falhou };

    explicit DocumentoOS(TDados& dados);

    // Header, as the boxes of the window hold it.
    int numero = 0; // 0: not stored yet
    QDate data;
    QString cliente; // customer-code box, as typed
    QString nomeCliente, telefone, celular;
    QString placa;
    QVariant idVeiculo;       // VEICULOS.CHAVE of the plate
    QString clienteDoVeiculo; // the customer the plate was found for
    QString modelo, marca, ano, cor;
    double odometro = 0;
    QString formaPagamento;
    Currency descontoPeca, descontoServico;
    QString observacao;
    QString status = QStringLiteral("ABERTO");
    QString planoParcelas;  // the instalment text for the printout
    Currency total;         // the total box
    Currency totalServicos; // TotalServicos

    // What the last successful save needs for the instalment editor and the printout.
    struct Parcelamento
    {
        bool abrir = false;
        int numParcelas = 0;
        Currency juros;
    };
    const Parcelamento& parcelamento() const { return m_parcelamento; }

    // Items, always in ORDEM order.
    const QVector<ItemOS>& itens() const { return m_itens; }
    int quantidadeItens() const { return int(m_itens.size()); }
    // Adds a line at position p (0: at the end) as the three "Incluir" buttons do; returns its index. A line
    // whose total, or the document's with it, does not fit throws std::overflow_error, nothing changed.
    int incluiItem(ItemOS item, int posicao);
    // The three groups; false when a required input is missing (nothing is added). They look up the
    // executor by name.
    bool incluiProduto(const QString& codigo, const QString& descricao, Currency valor, Currency quant, int ordem);
    bool incluiServico(const QString& descricao, const QString& funcionario, Currency valor, Currency quant, int ordem);
    bool incluiPecaAvulsa(const QString& descricao, const QString& fornecedor, Currency valor, Currency quant,
                          int ordem);
    // Index of the line the last of these three added: the grid's current line afterwards.
    int indiceIncluido() const { return m_incluido; }
    void excluiItem(int indice);
    int sobeItem(int indice); // returns the moved item's new index
    int desceItem(int indice);
    // Grid edits; false when the value is refused (the line keeps its value). A price or quantity whose line
    // total, or the document's total with it, does not fit throws std::overflow_error, the line and the totals
    // as they were.
    bool alteraDescricao(int indice, const QString& texto);
    bool alteraValor(int indice, Currency valor);
    bool alteraQuantidade(int indice, Currency quant);
    void alteraCusto(int indice, std::optional<Currency> custo);
    // The executor picker's choice for a service ("S": employee) or a loose part ("A": supplier).
    void defineExecutante(int indice, const QString& codigo);

    void calculaTotais();
    void rateiaDescontoServico();
    void renumeraItens();
    void renumeraItensAntigos();

    // Look-ups of the boxes; nothing when nothing matches (the caller shows the message). The customer's row
    // holds NOME, TELEFONE1 and CELULAR.
    std::optional<QSqlRecord> buscaCliente(const QString& codigo);
    bool buscaVeiculo(const QString& placa);
    struct Produto
    {
        QString codigo, descricao, endereco;
        double estoque = 0;
        Currency preco;
    };
    // A product by its code or, failing that, its bar code: CODIGO, DESCRICAO, ESTOQUE, ENDERECO, PRECO.
    std::optional<QSqlRecord> linhaProduto(const QString& codigoOuBarra) const;
    static Produto produtoDe(const QSqlRecord& linha);
    std::optional<Produto> buscaProduto(const QString& codigoOuBarra) const;

    // Empties the document (reset) or opens a new one dated today.
    void limpa();
    void novo(const QDate& hoje);

    // Loads a stored document; false when its row is not there.
    bool carrega(int numeroDocumento);
    // "Gerar O.S." and "Salvar Orçam.": Recusado after a check failed, when the stored row has vanished or when
    // another workstation saved the document since it was loaded (its message shown, nothing written),
    // Falhou when the database refused a row (the data module's message shown, nothing written). A failed
    // statement throws ErroBanco, likewise with nothing written.
    Resultado geraOS();
    Resultado salvaOrcamento();
    // "Excluir Orçam.": asks, refuses a finalised or unsaved document (also one finalised meanwhile at another
    // workstation), deletes it with its items and unpaid commissions; true when deleted.
    bool exclui();

private:
    Resultado salva(bool comoOS);
    // The steps of a save, in the save's own transaction.
    void abreVazio(RecordSet& rs, const QString& sql, const QVariantList& valores = {});
    void preparaTotais();
    Parcelamento leFormaPagamento(QVariant& codPagamento);
    QHash<int, Currency> leTaxasComissao();
    Resultado gravaCabecalho(RecordSet& cab, bool comoOS, const QVariant& codPagamento);
    QHash<QPair<int, QString>, int> leComissoesPagas(int num);
    bool gravaComissoes(int num, const QHash<int, Currency>& taxas, QHash<QPair<int, QString>, int> pagas);
    bool gravaItens(int num, RecordSet& it);
    void concluiGravacao(int num, const Parcelamento& parc, const RecordSet& cab, RecordSet& it);
    bool validaParaGravar();
    void ordena();
    int indiceDe(const ItemOS* item) const;
    QVariant executor(const QString& sql, const QVariant& valor, QString& nome) const;
    void substituiFator(ItemOS& i, Currency ItemOS::*fator, Currency novo);
    void acrescenta(ItemOS i, const QString& descricao, Currency valor, Currency quant, int ordem);

    TDados& m_dados;
    // The stored header and lines as this document last read or wrote them: a save finds them so, or another
    // workstation saved the document in between and this one is refused.
    RegistrosLidos m_lido;
    QVector<ItemOS> m_itens;
    Parcelamento m_parcelamento;
    int m_incluido = -1;
};
