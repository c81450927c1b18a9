#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class Conexao;
class RecordSet;

// The rows a window read to edit them (a document's header and its lines), kept as they were read, so that its
// save can tell, inside its own transaction, whether another workstation changed or deleted them meanwhile. A
// save that deletes and rewrites what it read would otherwise silently undo the other workstation's work.
//
// The first statement kept (the header) is read again with a lock: of two saves of one document, the later one
// waits for the earlier to end and then finds the rows changed.
class RegistrosLidos
{
public:
    enum class Conferencia {
        Inalterados,
        Alterados, // another workstation changed, added or removed rows
        Excluidos  // the first statement's rows, read before, are no longer there
    };

    // Reads the rows of the statement now and keeps them, in the order the statement gives (give it an ORDER BY
    // on a key). The first statement kept reads one table alone (the lock needs it). Throws ErroBanco.
    void guarda(Conexao& c, const QString& sql, const QVariantList& valores = {});
    // Keeps for the statement the rows of a record set instead of reading them: what a save wrote (the rows as
    // applied, with the statement's columns in its order), which its own transaction stored as they are.
    void guarda(const QString& sql, const QVariantList& valores, const RecordSet& linhas);
    // Reads every statement kept again and keeps what it reads now (after the save's own writes).
    void releia(Conexao& c);
    void esquece() { m_partes.clear(); }
    bool vazio() const { return m_partes.isEmpty(); }

    // Reads every statement kept again and compares. Nothing kept: Inalterados.
    Conferencia confere(Conexao& c) const;
    // The same, with the first statement's rows as the caller has just read them, locked (a record set opened on
    // it WITH LOCK), so that they are not read twice.
    Conferencia confere(Conexao& c, const RecordSet& primeira) const;
    // As confere(), throwing ErroBanco with the workshop's words when the rows are not as read:
    // "Registro foi excluído por outro usuário" or "Este registro foi alterado ou excluído por outro usuário".
    void exigeInalterados(Conexao& c) const;

private:
    using Linhas = QVector<QVector<QVariant>>;
    struct Parte
    {
        QString sql;
        QVariantList valores;
        Linhas linhas;
    };
    static Linhas le(Conexao& c, const QString& sql, const QVariantList& valores);
    static Linhas linhasDe(const RecordSet& rs);
    Conferencia compara(Conexao& c, const Linhas* primeira) const;

    QVector<Parte> m_partes;
};
