#pragma once

#include "platform/data/BlocoSql.h"
#include "platform/data/ColunaCompacta.h"
#include "platform/data/Conexao.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSqlQuery>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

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

    void open(); // runs the select and fetches every row (the first ones, when reading in parts); throws ErroBanco
    void close();
    bool active() const { return m_ativo; }

    // Reading in parts, for long lists a user searches: open() reads the first rows at once and the rest a slice
    // at a time while the program waits for the user (each slice a few milliseconds), into this same set and in a
    // read-only snapshot of its own, so that the rows are those of one moment however long the reading takes.
    // Filters and locates work on the rows as they come: a filter keeps the new rows it matches, and a locate
    // that found nothing yet moves the cursor when a row read later matches (unless the cursor was moved since).
    // A sort, a change, an apply and last() first read the rest. Inside a user action's transaction the set is
    // read whole.
    void setLeituraEmPartes(bool sim) { m_emPartes = sim; }
    bool lendo() const { return m_leitura != nullptr; }
    // Reads every row still to come now. A failure closes the set and is told by leituraFalhou, as in the slices.
    void leRestante();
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
    int fieldType(int coluna) const
    {
        return coluna >= 0 && coluna < m_colunas.size() ? m_colunas.at(coluna).tipo() : int(QMetaType::UnknownType);
    }
    int fieldIndex(const QString& nome) const;
    bool hasField(const QString& nome) const { return fieldIndex(nome) >= 0; }
    QVariant field(const QString& nome) const;
    QVariant field(int coluna) const;
    QString asString(const QString& nome) const;
    int asInt(const QString& nome) const;
    double asDouble(const QString& nome) const;                // an empty value counts as 0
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
    void append(); // same as insert: a new row at the end
    void insert() { append(); }
    void edit();
    bool post(); // false when the post handler refused the row (its change cancelled)
    void cancel();
    void remove(); // deletes the current row (kept as a pending delete)
    bool hasChanges() const;
    int changeCount() const;
    void cancelUpdates();
    // Writes the pending changes. maxErros 0: all or nothing; -1: as many as possible. Returns the
    // number of rows refused; each refused row goes to the reconcile handler once.
    int applyUpdates(int maxErros = 0);

    // In-memory filter (contains, letters as stored; an empty text keeps the rows whose field has a value, a NULL
    // never matches) and locate (prefix, case-insensitive).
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
    // Rows come at visible positions primeira to ultima, or one goes at a visible position; the other rows keep
    // their order.
    void antesDeIncluirLinhas(int primeira, int ultima);
    void linhasIncluidas();
    void antesDeRemoverLinha(int linha);
    void linhaRemovida();
    // The reading in parts ended: every row is in. A reading that failed leaves the set closed and tells why.
    void leituraTerminou();
    void leituraFalhou(const QString& texto);

private:
    // A row as read keeps its values in the columns; a row that was inserted or edited keeps them here.
    struct Valores
    {
        QVector<QVariant> atuais;
        QVector<QVariant> originais;
    };
    struct Linha
    {
        int lida = -1;    // row of the columns, for a row as read
        int valores = -1; // index into m_valores, for a row inserted or edited
        Alteracao alteracao = Alteracao::Nenhuma;
        bool excluida = false; // removed: kept in place until the next apply or cancelUpdates
    };
    // What the generated statements need to know of the update table, resolved once per opening of the set.
    struct Metadados
    {
        const Conexao* conexao = nullptr;
        quint64 geracao = 0;
        QString tabela;
        TabelaInfo info;                    // a copy: the connection's cache may move its entries
        QVector<const ColunaInfo*> doCampo; // by field index; null for a field that is no column
        QVector<int> colunas;               // fields that are columns of the table, in field order
        QVector<int> obrigatorios;          // fields a post requires
        QVector<int> chaves;                // key fields an insert reads back
        QHash<QByteArray, QString> sql;     // generated statement of each shape of row
    };
    struct Localizacao
    {
        bool valida = false;
        int coluna = -1;
        QString prefixo; // folded
        int posicao = -1;
        QString digitado; // the prefix as given
        bool pendente = false; // nothing matched yet: the cursor goes to the first row read later that matches
    };

    QVariant valor(const Linha& l, int coluna) const;
    QVariant original(const Linha& l, int coluna) const;
    Valores& largos(Linha& l); // the row's values, copied out of the columns on its first change
    void defineCampos(const QSqlRecord& rec);
    void carregaLinhas(QSqlQuery& q);
    // Reading in parts: the rows read since the last call join the list; one slice of reading.
    void incluiLidas();
    void leParte();
    bool abreEspacoDasLinhas(); // true when it made room, which is a slice's work
    bool leLinha(QSqlQuery& q); // one more row into the columns; false past the last
    void terminaLeitura();
    void falhouLeitura(const ErroBanco& e);
    void seguePendente(int de);
    void limpa();
    void alterouDados();
    void recalculaVisiveis();
    QVector<int> linhasVivas() const;
    const QVector<int>& ordemCompleta();
    QVector<int> ordena(const QVector<int>& linhas, const QVector<int>& cols) const;
    QVector<int> filtra(const QVector<int>& linhas) const;
    int primeiraQueComeca(int coluna, const BuscaTexto::Padrao& prefixo, int de) const;
    // Tests the text of row indice in a column, or looks it up in marcas (a bit per row of the columns).
    template <typename Teste>
    bool testaTexto(int indice, int coluna, const QList<quint64>* marcas, Teste&& teste) const;
    void desfazAlteracao(Linha& l);
    void tiraDosVisiveis(int posicao);
    void reconstroi(const QVector<int>& devolvidas);
    void moveCursor(int linha);
    Linha* linhaAtual();
    const Linha* linhaAtual() const;
    const Metadados* infoTabela();
    QByteArray formaDaLinha(const Linha& l, int& termos) const;
    QString sqlDaForma(const QByteArray& forma) const;
    const QString& sqlDe(const QByteArray& forma);
    // The values a row's statement binds, in the order of its markers, each with its field.
    QVector<QPair<int, QVariant>> valoresDaForma(const Linha& l, const QByteArray& forma) const;
    bool aplicaLinha(const Linha& l, Erro& erro, QVector<QVariant>& chaves);
    // Rows written together in blocks (BlocoSql): returns the first row left to be written row by row (all of
    // them written: their number), having taken a savepoint when several blocks must stand or fall together.
    bool precisaDePonto(bool propria, int maxErros) const;
    int escreveEmBlocos(const QVector<int>& pendentes, int maxErros, bool propria, bool& comPonto,
                        QVector<QVector<QVariant>>& chaves, QVector<Erro>& erros, QVector<int>& recusados);
    QByteArray formaNoBloco(const Linha& l, int& termos) const;
    BlocoSql::Instrucao instrucaoNoBloco(const Linha& l, const QByteArray& forma);
    QString tipoDaColuna(int campo) const;
    // False, with the message in erro, when a text to be written holds a character its column cannot.
    bool caracteresCabem(const Linha& l, Erro& erro) const;
    bool validaObrigatorios(const Linha& l, Erro& erro);

    Conexao* m_conexao = nullptr;
    QString m_sql;
    QVariantList m_parametros;
    QString m_tabela;
    ModoAtualizacao m_modo = ModoAtualizacao::TodosOsCampos;
    TratadorPost m_tratadorPost;
    TratadorReconcile m_tratadorReconcile;
    bool m_ativo = false;
    QStringList m_campos;
    QHash<QString, int> m_indiceCampo;
    QVector<ColunaCompacta> m_colunas;
    QVector<Valores> m_valores;
    QVector<Linha> m_linhas;
    bool m_soLidas = false;   // m_linhas holds the rows read, in that order, none changed or removed
    QVector<int> m_exclusoes; // removed rows waiting for the apply, in the order they were removed
    QVector<int> m_visiveis;  // indices into m_linhas, in display order
    bool m_emPartes = false;
    std::unique_ptr<QSqlQuery> m_leitura; // the reading in parts still under way
    QTimer m_fatia;
    QElapsedTimer m_desdeInclusao; // since the rows read last joined the list
    int m_lidas = 0; // rows held in the columns
    int m_cursor = -1;
    bool m_eof = true;
    bool m_bof = true;
    Estado m_estado = Estado::Navegando;
    Linha m_backup; // the row as it was when the edit began
    Valores m_backupValores;
    int m_indiceInserido = -1;
    QString m_filtroCampo;
    QString m_filtroTexto;
    bool m_filtroExato = false; // m_visiveis holds exactly the rows the filter keeps
    QStringList m_ordemCampos;
    QVector<bool> m_ordemDesc;
    QVector<int> m_ordemCompleta; // every row in the sort order, while the rows stay as they are
    bool m_ordemValida = false;
    Localizacao m_localizacao;
    Metadados m_meta;
    QHash<QByteArray, QSqlQuery> m_preparados; // statements prepared during one apply
};
