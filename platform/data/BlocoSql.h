#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Conexao;

// Statements that go to the database together, as one EXECUTE BLOCK: a single round trip for all of them, in the
// transaction open on the connection (or one of the block's own). Every value is a parameter of the block, typed
// as the column it is written to or compared with, so that it converts as it would bound to the statement alone.
//
// The block stands or falls whole: when a statement fails, what the block did before it is undone and the block
// tells which statement it was, with the server's codes (its words are not to be had inside a block: running that
// statement alone gives them). An update or a delete can be told to find its row, and fails when it finds none.
class BlocoSql
{
public:
    struct Valor
    {
        QString tipo; // the parameter's SQL type: "TYPE OF COLUMN ITENSERV.NUMOS", "INTEGER"
        QVariant valor;
    };
    struct Instrucao
    {
        QString sql; // a '?' for each value, in order
        QVector<Valor> valores;
        QStringList retornos; // the types of what its RETURNING gives, in order
        bool exigeLinha = false;
    };

    // The text a block may hold: the server takes statements of up to 64 KiB.
    static constexpr int TamanhoMaximo = 64000;

    // Statements of one shape, differing only in their values, with room for vagas of them (vagas >= their
    // number): the ones left over are skipped when the block runs, so that one text, prepared once, serves any
    // number of them up to vagas.
    void acrescenta(const QVector<Instrucao>& iguais, int vagas);
    void acrescenta(const Instrucao& i) { acrescenta(QVector<Instrucao>{i}, 1); }
    bool vazio() const { return m_instrucoes == 0; }
    int quantas() const { return m_instrucoes; }
    // The text that vagas statements like i add to a block.
    static int tamanho(const Instrucao& i, int vagas = 1);
    int tamanho() const;

    struct Resultado
    {
        int falhou = -1; // the statement that failed, in the order they were added; -1: none did
        int sqlcode = 0;
        int gdscode = 0;
        QVector<QVector<QVariant>> retornos; // what each statement's RETURNING gave
        bool conflito() const;               // a row another transaction changed or keeps locked
    };
    // Throws ErroBanco when the block itself is refused (then nothing of it was done).
    Resultado executa(Conexao& c) const;

    // The type of a parameter for a value bound as it is (not to a known column).
    static QString tipoDe(const QVariant& v);

private:
    struct Grupo
    {
        QVector<Instrucao> instrucoes;
        int vagas = 0;
    };
    QVector<Grupo> m_grupos;
    int m_instrucoes = 0;
};

// Statements without a result that an action sends together: one round trip for all of them (a BlocoSql), in the
// order given, in the transaction open on the connection. When one of them fails, nothing of the lot stays and
// they run again one by one, so that the failure is told in the server's own words, as each alone would tell it;
// a row that another workstation holds is told at once, without waiting for it a second time.
class LoteDeInstrucoes
{
public:
    explicit LoteDeInstrucoes(Conexao& c) : m_c(c) {}
    Conexao& conexao() const { return m_c; }
    // The statement is a program constant; the values go only as parameters.
    void acrescenta(const QString& sql, const QVariantList& valores = {});
    // Throws ErroBanco as Conexao::executa does.
    void envia();

private:
    Conexao& m_c;
    QVector<QPair<QString, QVariantList>> m_instrucoes;
};
