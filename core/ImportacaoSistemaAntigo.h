#pragma once

#include "platform/data/InclusaoPreparada.h"
#include "platform/data/RecordSet.h"
#include "platform/paradox/TabelaParadox.h"

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class TDados;

// The one-time import of the older workshop system's master data from its Paradox tables: customers, vehicles,
// the company, payment methods, suppliers, employees and products, keeping the older codes, and then the code
// generators moved past them so that the codes the database gives continue after the imported ones.
//
// Each table is a step of its own: a step that fails writes its error line with the cause and the next step
// runs. Each row is stored on its own. A row the database refuses and a date that is no date are lines of the
// log, never a box per row (an older system holds thousands of customers), and each step ends with its counts.
class ImportacaoSistemaAntigo
{
public:
    using Registra = std::function<void(const QString& linha)>;

    // Where the run stands: the step, and how many of the records its table holds have been read (while the
    // reader works; the total is what the table's header announces) or gone through (while they are stored).
    struct Andamento
    {
        QString passo;
        bool gravando = false;
        int feitos = 0;
        int total = 0;
    };
    using Acompanha = std::function<void(const Andamento&)>;

    // `registra` receives each line of the log; `aguarda` runs after the lines and now and then during a step,
    // so that the window stays drawn and its buttons answer.
    ImportacaoSistemaAntigo(TDados& dados, Registra registra, std::function<void()> aguarda = {});

    void defineAcompanhamento(Acompanha acompanha) { m_acompanha = std::move(acompanha); }
    // How long a reader may send nothing before it is taken as stuck (TabelaParadox's limit by default).
    void defineLimiteSemResposta(int ms) { m_origem.defineLimiteSemResposta(ms); }

    // Imports the tables found in the folder (their names compared without regard to case).
    void executa(const QString& pasta);

    // Asked while the run goes on (from the window, between rows): a table being read is given up, a row being
    // stored is finished, the generator of the step follows what was stored, and no other step runs. A run is
    // cancelled so too when the system ends the program.
    void cancela() { m_cancelada = true; }
    bool cancelada() const;

    // The rows refused and the dates left empty over the run.
    int recusados() const { return m_totalRecusados; }
    int datasInvalidas() const { return m_totalDatasInvalidas; }
    // The one notice at the end of a run that left something out; empty when nothing was.
    QString resumo() const;

private:
    struct Passo;
    static const Passo Passos[];

    struct Contagem
    {
        int gravados = 0;
        int recusados = 0;
        int datasInvalidas = 0;
    };

    bool executaPasso(const Passo& passo);
    void leOrigem(const Passo& p);
    void linha(const QString& texto, bool sempreRedesenha = true);
    void andamento(const Passo& p, bool gravando, int feitos, int total, bool agora = false);
    QString contagem(const Passo& p) const;
    QString identificacao() const;
    void recusa(const QString& motivo);
    void recusadaPeloBanco(const RecordSet::Erro& e);
    void escreveDatasDaLinha();

    bool importaCliente(const Passo& p);
    bool importaVeiculo(const Passo& p);
    bool importaEmpresa(const Passo& p);
    bool importaComCodigo(const Passo& p);
    void completaFormaPagamento(RecordSet& rs);
    void completaFornecedor(RecordSet& rs);
    void completaFuncionario(RecordSet& rs);
    void completaProduto(RecordSet& rs);

    RecordSet& novaLinha(const QString& modelo);
    bool grava(RecordSet& rs);
    bool gravaNova(RecordSet& rs, const QVariant& cliente = QVariant());
    bool terminaLinha(bool gravada);
    bool codigoPresente(const Passo& p, const QVariant& codigo);
    void copia(RecordSet& rs, const QStringList& colunas);
    void copiaData(RecordSet& rs, const QString& coluna);
    void copiaQuantia(RecordSet& rs, const QString& coluna, bool vazioFicaVazio);
    QVariant valorPara(const QString& tabela, const QString& coluna);
    int largura(const QString& tabela, const QString& coluna);
    QString veiculoDaOrigem();
    bool veiculoJaImportado();
    void descricaoUnica(RecordSet& rs);
    void reiniciaGerador(const QString& tabela, const QString& gerador);

    TDados& m_dados;
    Registra m_registra;
    std::function<void()> m_aguarda;
    Acompanha m_acompanha;
    QString m_pasta;
    TabelaParadox m_origem;
    RecordSet m_destino;                     // the rows stored, refusals told to the log
    std::optional<InclusaoPreparada> m_inclusao; // the step's new rows, by statements prepared once
    RecordSet m_consulta;                    // the checks that keep a second run from storing rows twice
    std::optional<QSet<QString>> m_veiculos; // plate and customer of the vehicles there, during the vehicles' step
    std::optional<QSet<QString>> m_codigos;  // the codes in the step's table, during its step
    const Passo* m_passo = nullptr;
    Contagem m_contagem;
    QString m_motivoRecusa;    // what the database said of the row being stored
    QString m_notaSeGravada;   // a line for the log once the row is stored
    QStringList m_datasDaLinha; // the row's dates that are no dates, told once the row is stored or refused
    QElapsedTimer m_desdeRedesenho;
    bool m_cancelada = false;
    int m_totalRecusados = 0;
    int m_totalDatasInvalidas = 0;
};
