#pragma once

#include "platform/data/RecordSet.h"
#include "platform/paradox/TabelaParadox.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class TDados;

// The one-time import of the older workshop system's master data from its Paradox tables: customers, vehicles,
// the company, payment methods, suppliers, employees and products, keeping the older codes, and then the code
// generators moved past them so that the codes the database gives continue after the imported ones.
//
// Each table is a step of its own: a step that fails writes its error line and the next step runs. Each row is
// stored on its own; a row the database refuses gets the data module's message and the step goes on.
class ImportacaoSistemaAntigo
{
public:
    using Registra = std::function<void(const QString& linha)>;

    // `registra` receives each line of the log; `aguarda` runs after each line and while a table is being read,
    // so that the window stays drawn.
    ImportacaoSistemaAntigo(TDados& dados, Registra registra, std::function<void()> aguarda = {});

    // Imports the tables found in the folder (their names compared without regard to case).
    void executa(const QString& pasta);

private:
    struct Passo;
    static const Passo Passos[];

    void executaPasso(const Passo& passo);
    void linha(const QString& texto);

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
    QString m_pasta;
    TabelaParadox m_origem;
    RecordSet m_consulta;                    // the checks that keep a second run from storing rows twice
    std::optional<QSet<QString>> m_veiculos; // plate and customer of the vehicles there, during the vehicles' step
};
