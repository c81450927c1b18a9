#pragma once

#include "platform/report/ReportLayout.h"

#include <QDialog>
#include <QMap>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QWidget;
class DesignCanvas;

// What the designer asks of its caller: the program's own message routine shows its texts.
struct ReportDesignerCallbacks
{
    std::function<void(const QString& text)> warn;         // a layout that cannot be read or written
    std::function<bool(const QString& question)> ask;      // true for "Sim"
};

// The layout designer: a modal dialog that edits one layout file. Bands (add, remove, height), objects
// (text, field, picture, line, rectangle, sum: moved with the mouse or the arrow keys, resized by the
// corner or with Shift and the arrows, deleted), their properties, and the fields of the data names given.
// "Salvar" writes the file; leaving with unsaved changes asks first.
class ReportDesigner : public QDialog
{
public:
    using DataFields = QMap<QString, QStringList>; // data name -> its field names

    ReportDesigner(const QString& path, const DataFields& fields, const ReportDesignerCallbacks& callbacks,
                   QWidget* parent = nullptr);
    ~ReportDesigner() override;

    // Opens the designer modally on the file; returns when it is closed.
    static void edit(const QString& path, const DataFields& fields, const ReportDesignerCallbacks& callbacks,
                     QWidget* parent = nullptr);
    // Tests replace the modal run with a handler that gets the designer edit() built (and may drive it);
    // an empty handler brings the modal designer back. Returns the handler it replaces.
    using Handler = std::function<void(ReportDesigner& designer)>;
    static Handler setHandler(Handler handler);

    const ReportLayout& layout() const { return m_layout; }
    bool isModified() const { return m_modified; }
    int selectedBand() const { return m_band; }
    int selectedObject() const { return m_object; }
    void select(int band, int object = -1);
    bool save(); // false (and the caller told) when the file cannot be written
    // Where an object of the layout appears on the canvas, in the canvas's pixels.
    QRect objectArea(int band, int object) const;
    QWidget* canvas() const;

    void reject() override; // asks about unsaved changes first

private:
    void buildUi();
    QWidget* buildProperties();
    void fillFields(const DataFields& fields);
    void refreshProperties();
    void applyProperties();
    void changed();
    bool confirmLeave();
    void addBand(BandKind kind);
    void removeBand();
    void addObject(ObjectKind kind, const QString& text, const QString& format = {});
    QString selectedField() const;
    bool fieldChosen() const; // tells the user to pick one when none is

    void deleteObject();
    void nudge(double dx, double dy, bool resize);

    QString m_path;
    ReportDesignerCallbacks m_callbacks;
    ReportLayout m_layout;
    int m_band = -1;
    int m_object = -1;
    bool m_modified = false;
    bool m_filling = false;

    DesignCanvas* m_canvas = nullptr;
    QTreeWidget* m_fields = nullptr;
    QLabel* m_bandCaption = nullptr;
    QDoubleSpinBox* m_bandHeight = nullptr;
    QComboBox* m_bandData = nullptr;
    QLineEdit* m_bandGroup = nullptr;
    QWidget* m_objectBox = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QComboBox* m_format = nullptr;
    QFontComboBox* m_font = nullptr;
    QDoubleSpinBox* m_size = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QComboBox* m_align = nullptr;
    QCheckBox* m_wrap = nullptr;
    QCheckBox* m_stretch = nullptr;
    QCheckBox* m_frame[4] = {};
    QDoubleSpinBox* m_geometry[4] = {};
};
