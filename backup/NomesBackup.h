#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// Today's date and time; the window takes it from here so that tests can pin the day.
using Relogio = std::function<QDateTime()>;
// When a file was created, in local time; nothing when it cannot be read.
using FonteDataCriacao = std::function<std::optional<QDateTime>(const QString&)>;

Relogio relogioDoSistema();
FonteDataCriacao dataCriacaoDoSistema();

QString UltimosCaracteres(int n, const QString& texto);

// Three capitals of the weekday of a date written dd/MM/yyyy ("DOM" .. "SAB"); empty when not a date.
QString DiaDaSemana(const QString& dataTexto);

QString textoData(const QDate& data); // dd/MM/yyyy, the program's short date format

// "BACKUP-ddmmyyyy-DDD.fbk" (".gbk" unless the database path ends in FDB, in any case).
QString nomeArquivoBackup(const QDate& hoje, const QString& caminhoBanco);

// The database file a restore creates: "BDDADOS.FDB" for a ".fbk" backup, "BDDADOS.GDB" otherwise.
QString nomeBancoRestaurado(const QString& arquivoBackup);

// The name the previous database file is kept under: its last three characters replaced by "old".
QString nomeAntigo(const QString& arquivo);
