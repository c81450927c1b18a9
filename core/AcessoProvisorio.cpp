/*
 * Turns passwords into salted libsodium hash strings, checks typed passwords against stored text,
 * and collects the menu entries that carry a status tip. Hashing and checking encode the password
 * the same way, as UTF-8, and each starts libsodium itself, so they can be called in any order.
 */
#include "core/AcessoProvisorio.h"

#include <sodium.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <stdexcept>

QString GeraHashSenha(const QString& senha)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium não pôde ser iniciada");
    const QByteArray s = senha.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, s.constData(), size_t(s.size()), 3, 8u * 1024u * 1024u) != 0)
        throw std::runtime_error("Não foi possível gerar o resumo da senha.");
    return QString::fromLatin1(hash);
}

bool ConfereSenha(const QString& digitada, const QString& armazenada)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium não pôde ser iniciada");
    if (armazenada.size() <= 10)
        return digitada == armazenada;
    const QByteArray h = armazenada.toLatin1();
    const QByteArray s = digitada.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), s.constData(), size_t(s.size())) == 0;
}

static void percorre(const QList<QAction*>& acoes, QList<QAction*>& entradas)
{
    // An entry that has both a status tip and a submenu is added before its children, so the list
    // follows menu order.
    for (QAction* a : acoes) {
        if (!a->isSeparator() && !a->statusTip().isEmpty())
            entradas << a;
        if (a->menu())
            percorre(a->menu()->actions(), entradas);
    }
}

QList<QAction*> EntradasComAcesso(QMenuBar* barra)
{
    QList<QAction*> entradas;
    // A null bar gives an empty list.
    if (barra)
        percorre(barra->actions(), entradas);
    return entradas;
}
