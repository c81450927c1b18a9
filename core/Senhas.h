#pragma once

#include <QString>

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

// The hashing cost, chosen so that the supervisor prompt, which may check every user's hash, answers within
// a second with 50 users (bench/bench_senhas prints the figure).
constexpr unsigned long long CustoSenhaOperacoes = 3;
constexpr size_t CustoSenhaMemoria = 8u * 1024u * 1024u;
