#pragma once

#include "platform/report/ReportLayout.h"

#include <QByteArray>
#include <QString>

// Layout files: our own XML holding a report's page and bands.
//
//   <report version="1">
//     <page paper="A4" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
//     <band kind="detail" height="5" data="frxDBServico">
//       <text x="0" y="0" width="100" height="5" format="#,0.00" size="10" bold="1" align="right">[TOTAL_ITEM]</text>
//       <picture x="0" y="0" width="40" height="20" file="[frxDBServico.IMPRESSO]"/>
//       <line x1="0" y1="5" x2="190" y2="5" width="0.2"/>
//       <rect x="0" y="0" width="190" height="5" lineWidth="0.2"/>
//     </band>
//   </report>
//
// Numbers are in millimetres (font sizes in points), written in the C locale. Elements and attributes
// this version does not know are skipped, so a newer file still opens.
struct LayoutLoadResult
{
    enum Status
    {
        Loaded,
        Missing,   // no such file: the caller shows an empty report
        Unreadable // not a layout (or not readable): the caller shows `error`
    };
    Status status = Missing;
    ReportLayout layout;
    QString error;
};

class LayoutFile
{
public:
    static constexpr int version = 1;

    static LayoutLoadResult load(const QString& path);
    // Writes the whole file or nothing; false with the reason in error.
    static bool save(const ReportLayout& layout, const QString& path, QString* error = nullptr);

    static QByteArray toXml(const ReportLayout& layout);
    static bool fromXml(const QByteArray& xml, ReportLayout* layout, QString* error = nullptr);
};
