#pragma once

#include <QList>
#include <QString>

class QAction;
class QMenuBar;

// Stand-ins for the login's password routine and menu walk until the main window's code is merged here;
// the declarations are the same, so the callers change only their include.
QString GeraHashSenha(const QString& senha);
bool ConfereSenha(const QString& digitada, const QString& armazenada);
QList<QAction*> EntradasComAcesso(QMenuBar* barra);
