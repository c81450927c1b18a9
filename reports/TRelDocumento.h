#pragma once

#include "platform/data/RecordSet.h"
#include "platform/report/Report.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// What the order and estimate printouts share: the two item sets (services; products and loose parts),
// each row carrying the order's header, customer, vehicle, payment and company data, and the plan text.
// A printout is created by its caller, used for one print and destroyed; it is never shown itself.
class TRelDocumento : public QObject
{
public:
    explicit TRelDocumento(QObject* parent = nullptr);

    RecordSet ClienteRelatorioServico;
    RecordSet ClienteRelatorioProduto;
    // The instalment plan text the caller fills before printing (empty on a reprint).
    QString Memo1;
    // Where the layout files are: the executable's folder (tests point elsewhere).
    QString pastaLayouts;

protected:
    enum class Tipo
    {
        OrdemServico,
        Orcamento
    };
    // Steps shared by both print methods; false when the order has no item rows.
    bool abre(int numos, Tipo tipo);
    // The report over the two sets, with the header picture (or the company's lines) and the plan text.
    Report relatorio(const ReportLayout& layout) const;
    // Loads a layout file and previews it: a missing file gives an empty page, an unreadable one a message.
    void mostraArquivo(const QString& arquivo, const QString& titulo) const;
    QWidget* janela() const; // the owner, when it is a window: the preview's parent

private:
    // The company's header picture (a path), or, where there is none that can be read, the lines that stand in
    // its place.
    QString m_figura;
    QStringList m_empresa;
};
