/*
 * Builds a small report with known figures, both its layout and its data. orderListing defines the
 * bands from page header to page footer, then binds the data set ITENS to the rows made by
 * orderItems. The band expressions refer to the keys of those row maps, so a key renamed in one
 * function must be renamed in the other.
 */
#pragma once

// The example report of the report tests: a listing of order items grouped by order, with the order's
// total, a grand total and a balance.

#include "platform/report/Report.h"

#include <QVariantMap>
#include <QVector>

// Items of an order listing: `rows` items, a new order every `perOrder` items, a value of 1,50 each.
inline QVector<QVariantMap> orderItems(int rows, int perOrder)
{
    QVector<QVariantMap> out;
    for (int i = 0; i < rows; ++i) {
        QVariantMap row;
        // Integer division keeps the items of an order adjacent and numbers the orders from 100:
        // with perOrder 3, items 0 to 2 get 100 and item 3 gets 101. perOrder must not be zero.
        row.insert(QStringLiteral("NUMOS"), 100 + i / perOrder);
        row.insert(QStringLiteral("DESCRICAO"), QStringLiteral("Item %1").arg(i + 1));
        row.insert(QStringLiteral("QUANT"), 2.0);
        row.insert(QStringLiteral("VALOR"), 0.75);
        row.insert(QStringLiteral("TOTAL"), 1.5);
        row.insert(QStringLiteral("CREDITO"), i % 2 ? 10.0 : 0.0);
        row.insert(QStringLiteral("DEBITO"), i % 2 ? 0.0 : 3.25);
        out.append(row);
    }
    return out;
}

inline Report orderListing(int rows, int perOrder)
{
    Report r;
    r.band(BandKind::PageHeader, 12)
        .text(0, 0, 190, 6, "LISTAGEM DE ITENS").bold().size(12).align(Qt::AlignHCenter)
        .text(150, 6, 40, 5, "Pagina : [PAGE]").align(Qt::AlignRight);
    r.band(BandKind::ColumnHeader, 6)
        .text(0, 0, 100, 5, "Descrição").bold()
        .text(150, 0, 40, 5, "Total").bold().align(Qt::AlignRight)
        .line(0, 5.5, 190, 5.5);
    r.groupHeader("[ITENS.NUMOS]", 6).text(0, 0, 60, 6, "Nº O.S. [ITENS.NUMOS]").format("00000000").bold();
    r.band(BandKind::Detail, 5, "ITENS")
        .text(0, 0, 100, 5, "[ITENS.DESCRICAO]")
        .text(110, 0, 30, 5, "[ITENS.QUANT * ITENS.VALOR]").format("#,0.00").align(Qt::AlignRight)
        .text(150, 0, 40, 5, "[ITENS.TOTAL]").format("#,0.00").align(Qt::AlignRight);
    r.band(BandKind::GroupFooter, 6)
        .text(100, 0, 50, 5, "Total da O.S.").align(Qt::AlignRight)
        .text(150, 0, 40, 5, "[SUM(ITENS.TOTAL)]").format("#,0.00").align(Qt::AlignRight);
    // With four items the grand total is 4 x 1.50 = 6.00 and the balance is 20.00 - 6.50 = 13.50,
    // since credits and debits alternate.
    r.band(BandKind::Summary, 12)
        .text(100, 0, 50, 5, "Total Geral :").align(Qt::AlignRight)
        .text(150, 0, 40, 5, "[SUM(ITENS.TOTAL)]").format("R$ #,0.00").align(Qt::AlignRight)
        .text(100, 6, 50, 5, "Saldo :").align(Qt::AlignRight)
        .text(150, 6, 40, 5, "[SUM(ITENS.CREDITO) - SUM(DEBITO)]").format("#,0.00").align(Qt::AlignRight);
    r.band(BandKind::PageFooter, 8).text(0, 2, 190, 5, "[PAGE] de [TOTALPAGES]").align(Qt::AlignRight);
    r.setData(QStringLiteral("ITENS"), orderItems(rows, perOrder));
    // A fixed date and time, so that nothing printed from them depends on the day of the run.
    r.setNow(QDateTime(QDate(2026, 3, 7), QTime(14, 5)));
    return r;
}
