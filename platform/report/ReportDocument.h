#pragma once

#include "platform/report/ReportLayout.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

// The laid-out report: what each page holds, in millimetres from the paper's top-left corner.
// Tests read it; the painter draws it.

struct PageItem
{
    enum Kind
    {
        Text,
        Picture,
        Line,
        Rect
    };
    Kind kind = Text;
    QRectF rect;   // text, picture and rectangle; for a line, from topLeft to bottomRight
    QString text;  // the text as printed
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    int frame = FrameNone;
    double lineWidth = 0.2;
    QImage image;        // pictures
    QString source;      // pictures: the file it came from
    bool keepAspect = true;
    BandKind band = BandKind::Detail; // the band it was printed by

    QLineF line() const { return QLineF(rect.topLeft(), rect.bottomRight()); }
};

struct ReportPage
{
    QVector<PageItem> items;

    QStringList texts() const;
    // The first text that equals (or, with contains, holds) the given text; nullptr when none.
    const PageItem* findText(const QString& text, bool contains = false) const;
    QVector<const PageItem*> itemsOf(PageItem::Kind kind) const;
};

struct ReportDocument
{
    QSizeF pageSize{210, 297};
    QVector<ReportPage> pages;

    int pageCount() const { return pages.size(); }
    bool isEmpty() const { return pages.isEmpty(); }
};
