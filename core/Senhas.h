#pragma once

#include <QString>
#include <QVector>

// Users' passwords as USUARIOS.SENHA stores them: an Argon2id hash text ("$argon2id$v=19$m=...") carrying its
// own parameters and salt. A stored value of at most 10 characters is a password still kept in plain by an
// older row; it is accepted by exact comparison until that user's next login replaces it.

// The stored form of a new password (throws std::runtime_error when the hash cannot be made).
QString GeraHashSenha(const QString& senha);

// Whether the typed password matches the stored value (hash or plain). Plain values are compared in constant
// time; a stored value that is neither form matches nothing.
bool ConfereSenha(const QString& digitada, const QString& armazenada);

// True for a stored value still in plain (the login replaces it).
bool SenhaEmClaro(const QString& armazenada);

// True when the stored value is to be replaced at the user's next login: kept in plain, or hashed with another
// function or a cost other than today's.
bool SenhaPedeNovoResumo(const QString& armazenada);

// The index of the first stored value (in their order) that the typed password matches; -1 when none. The
// values are checked on several threads at once (`linhas`; 0 takes one per processor, up to a limit), since
// the supervisor prompt may have to check every user's hash before it answers.
int PrimeiraSenhaQueConfere(const QString& digitada, const QVector<QString>& armazenadas, int linhas = 0);

// The hashing cost: Argon2id at 19 MiB and two passes, the usual minimum for stored passwords. Checked on four
// threads, the supervisor prompt answers within a second with 50 users (bench/bench_senhas prints the figures).
constexpr unsigned long long CustoSenhaOperacoes = 2;
constexpr size_t CustoSenhaMemoria = 19u * 1024u * 1024u;
