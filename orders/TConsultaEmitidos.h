#pragma once

#include "core/TConsultaPeriodo.h"

class CampoCodigoNome;

// The twin dialogs of the documents issued in a period, of one customer or of all, printed document by
// document: the service orders ("S") or the estimates ("N").
class TConsultaEmitidos : public TConsultaPeriodo
{
    Q_OBJECT
public:
    CampoCodigoNome* cliente() const { return m_cliente; }

protected:
    TConsultaEmitidos(QWidget* pai, const QString& nomeObjeto, const QString& titulo, const QString& tipo);

    void Imprime(const Periodo& p) override;

private:
    QString m_tipo;
    CampoCodigoNome* m_cliente;
};

// "Consultas" > "O.S. Emitidas".
class TConsultaOSEmitida : public TConsultaEmitidos
{
    Q_OBJECT
public:
    explicit TConsultaOSEmitida(QWidget* pai = nullptr);
};

// "Consultas" > "Orçamentos".
class TConsultaorcamentos : public TConsultaEmitidos
{
    Q_OBJECT
public:
    explicit TConsultaorcamentos(QWidget* pai = nullptr);
};

void AbreConsultaOSEmitida(QWidget* pai);
void AbreConsultaOrcamentos(QWidget* pai);
