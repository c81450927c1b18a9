/*
 * Looks up the items of a laid-out page by scanning them from first to last, so results follow the
 * order of the items list.
 */
#include "platform/report/ReportDocument.h"

QStringList ReportPage::texts() const
{
    QStringList out;
    for (const PageItem& item : items)
        if (item.kind == PageItem::Text)
            out.append(item.text);
    return out;
}

const PageItem* ReportPage::findText(const QString& text, bool contains) const
{
    for (const PageItem& item : items)
        if (item.kind == PageItem::Text && (contains ? item.text.contains(text) : item.text == text))
            return &item;
    return nullptr;
}

// The pointers lead into this page's own items, so changing or destroying the page leaves them
// dangling.
QVector<const PageItem*> ReportPage::itemsOf(PageItem::Kind kind) const
{
    QVector<const PageItem*> out;
    for (const PageItem& item : items)
        if (item.kind == kind)
            out.append(&item);
    return out;
}
