#pragma once

#include "platform/data/Conexao.h"

#include <QHash>
#include <QObject>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

// A client record set: every row of a query held in memory with its original values. Inserts, edits and
// deletes stay in memory until applyUpdates() writes them with generated, parameterised statements for the
// update table, each row found by all its original non-blob values (or by its key, when so set).
class RecordSet : public QObject
{
    Q_OBJECT
public:
    enum class Estado { Navegando, Inserindo, Editando };
    enum class Alteracao { Nenhuma, Inclusao, Modificacao, Exclusao };
    enum class ModoAtualizacao { TodosOsCampos, PorChave };

    // An error met while posting a row, or while applying one changed row.
    struct Erro
    {
        QString texto;
        int codigo = 0;
        Alteracao alteracao = Alteracao::Nenhuma;
    };
    using TratadorPost = std::function<void(RecordSet&, const Erro&)>;
    using TratadorReconcile = std::function<void(RecordSet&, const Erro&)>;

    // The text given for a row that the update or delete no longer finds.
    static const QString& textoRegistroNaoEncontrado();

    explicit RecordSet(Conexao* conexao = nullptr, QObject* parent = nullptr);

    void setConexao(Conexao* c) { m_conexao = c; }
    Conexao* conexao() const { return m_conexao; }

    // The statement is a program constant; typed values go only in the parameter list.
    void setCommandText(const QString& sql, const QVariantList& parametros = {});
    const QString& commandText() const { return m_sql; }
    void setParametros(const QVariantList& parametros) { m_parametros = parametros; }

    void open();                 // runs the select and fetches every row; throws ErroBanco
    void close();
    bool active() const { return m_ativo; }
    void execute();              // runs the statement as it stands (UPDATE, DELETE, ALTER); throws ErroBanco

    // Table the generated statements write (by default the first table after FROM).
    void setTabelaAtualizacao(const QString& tabela) { m_tabela = tabela.toUpper(); }
    QString tabelaAtualizacao() const { return m_tabela; }
    void setModoAtualizacao(ModoAtualizacao m) { m_modo = m; }
    void setTratadores(TratadorPost post, TratadorReconcile reconcile);

    // Fields
    int fieldCount() const { return int(m_campos.size()); }
    const QStringList& fieldNames() const { return m_campos; }
    // The type the driver gives the column's values (a QMetaType id), known also when the set has no row.
    int fieldType(int coluna) const { return m_tiposCampos.value(coluna, QMetaType::UnknownType); }
    int fieldIndex(const QString& nome) const;
    bool hasField(const QString& nome) const { return fieldIndex(nome) >= 0; }
    QVariant field(const QString& nome) const;
    QVariant field(int coluna) const;
    QString asString(const QString& nome) const;
    int asInt(const QString& nome) const;
    double asDouble(const QString& nome) const; // an empty value counts as 0
    void setField(const QString& nome, const QVariant& valor); // text cut to the column's width
    QVariant value(int linha, int coluna) const;

    // Navigation over the visible rows (filter and sort applied).
    int recordCount() const { return int(m_visiveis.size()); }
    bool isEmpty() const { return m_visiveis.isEmpty(); }
    int recNo() const { return m_cursor; } // 0-based; -1 when empty
    void setRecNo(int linha);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    // Editing
    Estado state() const { return m_estado; }
    void append();  // same as insert: a new row at the end
    void insert() { append(); }
    void edit();
    bool post();    // false when the post handler refused the row (its change cancelled)
    void cancel();
    void remove();  // deletes the current row (kept as a pending delete)
    bool hasChanges() const;
    int changeCount() const;
    void cancelUpdates();
    // Writes the pending changes. maxErros 0: all or nothing; -1: as many as possible. Returns the
    // number of rows refused; each refused row goes to the reconcile handler once.
    int applyUpdates(int maxErros = 0);

    // In-memory filter (contains, case-insensitive) and locate (prefix, case-insensitive).
    void setFiltro(const QString& campo, const QString& contem);
    void limpaFiltro() { setFiltro(QString(), QString()); }
    bool locate(const QString& campo, const QString& prefixo);
    bool locateExact(const QString& campo, const QVariant& valor);
    // Sort by several fields; a field written with a leading '-' (or listed in descendentes) sorts down.
    void setOrdenacao(const QStringList& campos, const QVector<bool>& descendentes = {});

signals:
    void dadosMudaram(); // rows appeared, vanished or were reordered
    void linhaMudou(int linha);
    void registroMudou(int linha); // a value of the row changed

private:
    struct Linha
    {
        QVector<QVariant> valores;
        QVector<QVariant> originais;
        Alteracao alteracao = Alteracao::Nenhuma;
        bool excluida = false;
    };

    void recalculaVisiveis();
    void moveCursor(int linha);
    Linha* linhaAtual();
    const Linha* linhaAtual() const;
    const TabelaInfo* infoTabela();
    bool aplicaLinha(Linha& l, Erro& erro);
    bool validaObrigatorios(const Linha& l, Erro& erro);
    void descartaLinha(int indiceReal);

    Conexao* m_conexao = nullptr;
    QString m_sql;
    QVariantList m_parametros;
    QString m_tabela;
    ModoAtualizacao m_modo = ModoAtualizacao::TodosOsCampos;
    TratadorPost m_tratadorPost;
    TratadorReconcile m_tratadorReconcile;
    bool m_ativo = false;
    QStringList m_campos;
    QVector<int> m_tiposCampos;
    QVector<Linha> m_linhas;
    QVector<Linha> m_excluidas; // deleted rows waiting for the apply
    QVector<int> m_visiveis;    // indices into m_linhas, in display order
    int m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    Estado m_estado = Estado::Navegando;
    Linha m_backup;             // the row as it was when the edit began
    int m_indiceInserido = -1;
    QString m_filtroCampo;
    QString m_filtroTexto;
    QStringList m_ordemCampos;
    QVector<bool> m_ordemDesc;
    QHash<QString, QSqlQuery> m_preparados;
};
