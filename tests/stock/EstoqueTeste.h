#pragma once

#include "core/TfrmPesquisaRapidaPadrao.h"
#include "finance/TfrmControleParcelamento.h"
#include "platform/report/ReportPreview.h"
#include "support/DialogosTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// What the tests of the stock windows share: the previews kept instead of shown, and answers to the lookup
// dialog and to the instalment editor.
namespace EstoqueTeste {

class PreviewTeste
{
public:
    PreviewTeste()
    {
        m_anterior = setReportPreviewHandler([this](const ReportDocument& d, const QString&) { documentos.append(d); });
    }
    ~PreviewTeste() { setReportPreviewHandler(m_anterior); }
    PreviewTeste(const PreviewTeste&) = delete;
    PreviewTeste& operator=(const PreviewTeste&) = delete;
    QVector<ReportDocument> documentos;

private:
    ReportPreviewHandler m_anterior;
};

// Picks, in the lookup dialog, the row whose first column holds codigo (none: closes it without a choice),
// noting its caption and how many rows it offered.
inline DialogosTeste::Resposta escolhe(const QString& codigo, QString* titulo = nullptr, int* linhas = nullptr)
{
    return [=](QWidget* d) {
        auto* p = qobject_cast<TfrmPesquisaRapidaPadrao*>(d);
        QVERIFY(p);
        if (titulo)
            *titulo = p->windowTitle();
        if (linhas)
            *linhas = p->SQLDados.recordCount();
        if (codigo.isEmpty() || !p->SQLDados.locateExact(p->campoDaColuna(0), codigo))
            p->btnFechar->click();
        else
            p->Escolhe();
    };
}

// Adds one instalment per value (empty: the one suggested) and saves the plan, or closes the editor unsaved.
inline DialogosTeste::Resposta parcelas(const QStringList& valores, bool salva)
{
    return [=](QWidget* d) {
        auto* frm = qobject_cast<TfrmControleParcelamento*>(d);
        QVERIFY(frm);
        for (const QString& v : valores) {
            if (!v.isEmpty())
                frm->findChild<QLineEdit*>("crrncedtValorParcela")->setText(v);
            frm->findChild<QPushButton*>("btbtnAdicionar")->click();
        }
        frm->findChild<QPushButton*>(salva ? "btbtnSalvar" : "btbtnFechar")->click();
    };
}

} // namespace EstoqueTeste
