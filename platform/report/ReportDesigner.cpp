/*
 * Lets the user edit a report layout file in a modal dialog: bands and their objects are drawn on
 * a canvas, changed with the mouse, the keys or a property panel, and saved back to the same path.
 * The dialog owns the layout, and the canvas holds a reference to it, so both work on the same
 * bands and objects. Canvas input comes back through four callbacks, and selection goes through
 * select(), which clamps it, passes it to the canvas and refills the panel. Edits end in
 * changed(), which marks the layout modified and resizes and repaints the canvas. That flag
 * decides whether closing asks about saving.
 */
#include "platform/report/ReportDesigner.h"

#include "platform/report/LayoutFile.h"
#include "platform/report/ReportPainter.h"
#include "platform/widgets/Maximiza.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr double kStep = 0.5; // mm: the arrow keys' step and the mouse's snap

double snap(double mm)
{
    return std::round(mm / kStep) * kStep;
}

// Order of the entries in the "Nova banda" menu. A band kind left out of this array cannot be
// added from the designer.
const BandKind allKinds[] = {BandKind::ReportTitle, BandKind::PageHeader,  BandKind::ColumnHeader,
                             BandKind::DetailHeader, BandKind::GroupHeader, BandKind::Detail,
                             BandKind::GroupFooter,  BandKind::DetailFooter, BandKind::Summary,
                             BandKind::PageFooter};

} // namespace

// The page as the designer draws it: the bands one under another, each under a caption strip.
class DesignCanvas : public QWidget
{
public:
    static constexpr double kScale = 4; // pixels per mm
    // Height in pixels of the strip above each band. It does not scale with the band, so every
    // conversion between canvas and band positions has to add it separately.
    static constexpr int kCaption = 16;
    // Empty margin in pixels around the drawn bands. Object x positions in the layout count from
    // this margin, not from the widget's edge.
    static constexpr int kPad = 10;

    // The callbacks are called without a check for being empty, so all four must be set before the
    // canvas receives input. An object of -1 means the band itself was picked.
    std::function<void(int band, int object)> onSelect;
    // Fired once when a drag ends, not at each mouse move. The layout already holds the new
    // geometry by then.
    std::function<void()> onGeometry;
    // Distances are in millimetres. With resize true they change the object's size instead of its
    // position.
    std::function<void(double dx, double dy, bool resize)> onNudge;
    std::function<void()> onDelete;

    explicit DesignCanvas(const ReportLayout& layout, QWidget* parent) : QWidget(parent), m_layout(layout)
    {
        setObjectName(QStringLiteral("designCanvas"));
        setFocusPolicy(Qt::StrongFocus);
        // Without tracking, move events arrive only while a button is down, and the cursor could
        // not change when it passes over a band's edge.
        setMouseTracking(true);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0xe8, 0xe8, 0xe8));
        setPalette(p);
    }

    // Stores the indices as given. The designer's select() checks them against the layout before
    // calling this, and mouse moves during a drag index the layout with them.
    void setSelection(int band, int object)
    {
        m_band = band;
        m_object = object;
        update();
    }

    // Must run after a change that can alter band heights or the number of bands. The scroll area
    // does not resize its widget by itself here, so the canvas takes its new size from sizeHint().
    void relayout()
    {
        updateGeometry();
        resize(sizeHint());
        update();
    }

    // Printable width in millimetres: the page less its left and right margins. Bands are drawn
    // this wide.
    double contentWidth() const
    {
        const ReportPageSetup& p = m_layout.page;
        return p.sizeMm().width() - p.marginLeft - p.marginRight;
    }

    int bandTop(int band) const // top of the band's area, under its caption
    {
        // With bands of 10 mm and 5 mm, band 0 starts at 10 + 16 = 26 and band 1 at 10 + (16 + 40)
        // + 16 = 82. Each height is rounded to pixels before adding, as in painting and in
        // sizeHint(), so the three agree.
        int y = kPad;
        for (int i = 0; i < band; ++i)
            y += kCaption + px(m_layout.bands[i].height);
        return y + kCaption;
    }

    // The object's clickable rectangle in canvas pixels, also used for the selection frame. Both
    // indices must be valid.
    QRect objectArea(int band, int object) const
    {
        const ReportObject& o = m_layout.bands[band].objects[object];
        QRectF r(kPad + o.rect.x() * kScale, bandTop(band) + o.rect.y() * kScale, o.rect.width() * kScale,
                 o.rect.height() * kScale);
        // A line may run left or up and so have a negative width or height. Normalizing makes
        // contains() work for it. The 3 pixel border then gives a horizontal or vertical line an
        // area to click: a 50 by 0 mm line becomes 206 by 6 pixels.
        r = r.normalized();
        if (o.kind == ObjectKind::Line)
            r.adjust(-3, -3, 3, 3);
        return r.toAlignedRect();
    }

    // Adds up the same captions and rounded heights as bandTop(), with the margin on both sides.
    // The two must change together or the last band would be cut off.
    QSize sizeHint() const override
    {
        int h = kPad * 2;
        for (const ReportBand& b : m_layout.bands)
            h += kCaption + px(b.height);
        return QSize(kPad * 2 + px(contentWidth()), h);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int width = px(contentWidth());
        for (int b = 0; b < m_layout.bands.size(); ++b) {
            const ReportBand& band = m_layout.bands[b];
            const int top = bandTop(b);
            const QRect caption(kPad, top - kCaption, width, kCaption);
            p.fillRect(caption, b == m_band ? QColor(0x9c, 0xc3, 0xe6) : QColor(0xc8, 0xc8, 0xc8));
            p.setPen(Qt::black);
            p.setFont(QFont(QStringLiteral("Arial"), 8));
            QString title = bandKindCaption(band.kind);
            if (!band.dataName.isEmpty())
                title += QStringLiteral(": ") + band.dataName;
            if (!band.groupField.isEmpty())
                title += QStringLiteral(" (") + band.groupField + QLatin1Char(')');
            p.drawText(caption.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
            const QRect area(kPad, top, width, px(band.height));
            p.fillRect(area, Qt::white);
            // The clip keeps an object that reaches past its band from painting over the
            // neighbours. Restoring the painter lifts it again before the next caption is drawn.
            p.save();
            p.setClipRect(area);
            // Later objects are painted over earlier ones. The hit test in mousePressEvent() walks
            // the list backwards to match.
            for (int o = 0; o < band.objects.size(); ++o)
                drawObject(p, band.objects[o], b, o);
            p.restore();
        }
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        // Takes the keyboard focus so that the arrow and Delete keys act on what is clicked next.
        setFocus();
        m_drag = None;
        const QPoint pos = e->position().toPoint();
        // Band edges are tested before the objects of any band, so a band can still be resized
        // where an object covers its lower edge. Two pixels of tolerance on either side make the
        // edge easier to grab.
        for (int b = 0; b < m_layout.bands.size(); ++b) {
            const int bottom = bandTop(b) + px(m_layout.bands[b].height);
            if (std::abs(pos.y() - bottom) <= 2 && pos.x() >= kPad) {
                startDrag(BandHeight, b, -1, pos);
                return;
            }
        }
        for (int b = 0; b < m_layout.bands.size(); ++b) {
            const ReportBand& band = m_layout.bands[b];
            // Backwards, so that of overlapping objects the one drawn on top is picked.
            for (int o = band.objects.size() - 1; o >= 0; --o) {
                const QRect r = objectArea(b, o);
                // The grip at the lower right corner works only on the object already selected,
                // the one that shows it. It is tested before the object's body because the two
                // overlap, and otherwise a press there would start a move.
                if (QRect(r.bottomRight() - QPoint(5, 5), QSize(8, 8)).contains(pos) && b == m_band && o == m_object) {
                    startDrag(Resize, b, o, pos);
                    return;
                }
                if (r.contains(pos)) {
                    startDrag(Move, b, o, pos);
                    return;
                }
            }
            const int top = bandTop(b);
            // Reached when no object was hit: a press on the caption or on empty band area selects
            // the band and starts no drag.
            if (pos.y() >= top - kCaption && pos.y() < top + px(band.height)) {
                onSelect(b, -1);
                return;
            }
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QPoint pos = e->position().toPoint();
        if (m_drag == None) {
            setCursor(overBandEdge(pos) ? Qt::SizeVerCursor : Qt::ArrowCursor);
            return;
        }
        // Distances are measured from where the button went down and applied to the geometry saved
        // at that moment. Small moves therefore add up instead of being rounded away one by one.
        // At 4 pixels per mm, 10 pixels are 2.5 mm.
        const double dx = (pos.x() - m_start.x()) / kScale;
        const double dy = (pos.y() - m_start.y()) / kScale;
        // The canvas sees the layout as const, yet a drag edits it in place for a live view. The
        // cast is valid because the object behind the reference is the designer's own non-const
        // member.
        ReportLayout& layout = const_cast<ReportLayout&>(m_layout);
        if (m_drag == BandHeight) {
            // A band never gets lower than one step by dragging. Its height moves all the bands
            // below it, hence the full relayout() here and a plain repaint for objects.
            layout.bands[m_band].height = qMax(kStep, snap(m_startHeight + dy));
            relayout();
        } else {
            ReportObject& o = layout.bands[m_band].objects[m_object];
            // The resulting corner is snapped, not the distance, so an object off the grid lands
            // on it. From x = 3.2 a move of 2.5 gives 5.7, which snaps to 5.5.
            if (m_drag == Move)
                o.rect.moveTopLeft(QPointF(snap(m_startRect.x() + dx), snap(m_startRect.y() + dy)));
            else
                o.rect.setBottomRight(QPointF(snap(m_startRect.right() + dx), snap(m_startRect.bottom() + dy)));
            // Other objects keep at least one step of width and height, so a corner dragged past
            // the opposite one cannot turn them inside out. A line is exempt, as zero or negative
            // extents give its direction.
            if (o.kind != ObjectKind::Line) {
                o.rect.setWidth(qMax(kStep, o.rect.width()));
                o.rect.setHeight(qMax(kStep, o.rect.height()));
            }
            update();
        }
        m_moved = true;
    }

    void mouseReleaseEvent(QMouseEvent*) override
    {
        // A plain click selects without moving, and must not mark the layout as modified.
        if (m_drag != None && m_moved)
            onGeometry();
        m_drag = None;
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        // Shift turns the arrow keys from moving into resizing.
        const bool resize = e->modifiers() & Qt::ShiftModifier;
        switch (e->key()) {
        case Qt::Key_Left:
            onNudge(-kStep, 0, resize);
            break;
        case Qt::Key_Right:
            onNudge(kStep, 0, resize);
            break;
        case Qt::Key_Up:
            onNudge(0, -kStep, resize);
            break;
        case Qt::Key_Down:
            onNudge(0, kStep, resize);
            break;
        case Qt::Key_Delete:
            onDelete();
            break;
        default:
            // Unhandled keys go on to the parent widgets, which is how Escape reaches the dialog
            // while the canvas has the focus.
            QWidget::keyPressEvent(e);
        }
    }

private:
    // What the mouse is doing between press and release. None means that moves only update the
    // cursor.
    enum Drag
    {
        None,
        Move,
        Resize,
        BandHeight
    };

    // Rounds to whole pixels. Painting, hit testing and the size hint share it so that band edges
    // fall on the same pixel in all of them.
    static int px(double mm) { return int(std::lround(mm * kScale)); }

    bool overBandEdge(const QPoint& pos) const
    {
        for (int b = 0; b < m_layout.bands.size(); ++b)
            if (std::abs(pos.y() - (bandTop(b) + px(m_layout.bands[b].height))) <= 2)
                return true;
        return false;
    }

    // Selects first, because mouseMoveEvent() finds its target through m_band and m_object, and
    // those are set when the designer answers onSelect with setSelection(). The geometry saved
    // afterwards is the base for the whole drag. An object of -1 is a band height drag and has no
    // rectangle to save.
    void startDrag(Drag drag, int band, int object, const QPoint& pos)
    {
        onSelect(band, object);
        m_drag = drag;
        m_start = pos;
        m_moved = false;
        m_startHeight = m_layout.bands[band].height;
        if (object >= 0)
            m_startRect = m_layout.bands[band].objects[object].rect;
    }

    void drawObject(QPainter& p, const ReportObject& o, int b, int index)
    {
        const QRectF r(kPad + o.rect.x() * kScale, bandTop(b) + o.rect.y() * kScale, o.rect.width() * kScale,
                       o.rect.height() * kScale);
        // The pen follows the line width at canvas scale but stays at least 1 pixel wide, so thin
        // lines remain visible.
        p.setPen(QPen(Qt::black, qMax(1.0, o.lineWidth * kScale)));
        switch (o.kind) {
        case ObjectKind::Line:
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ObjectKind::Rect:
            p.drawRect(r);
            break;
        case ObjectKind::Picture:
            p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
            p.drawRect(r);
            p.drawText(r, Qt::AlignCenter, QStringLiteral("Figura"));
            break;
        case ObjectKind::Text: {
            // Text without a frame gets a pale dotted outline as an editing aid. It is not part of
            // the object's frame. With a frame, each side has its own flag and is drawn
            // separately.
            if (o.frame == FrameNone) {
                p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1, Qt::DotLine));
                p.drawRect(r);
            } else {
                if (o.frame & FrameLeft)
                    p.drawLine(r.topLeft(), r.bottomLeft());
                if (o.frame & FrameTop)
                    p.drawLine(r.topLeft(), r.topRight());
                if (o.frame & FrameRight)
                    p.drawLine(r.topRight(), r.bottomRight());
                if (o.frame & FrameBottom)
                    p.drawLine(r.bottomLeft(), r.bottomRight());
            }
            QFont f = reportQFont(o.font);
            // The size is set in pixels so that text scales with the millimetre geometry whatever
            // the screen's resolution. 10 points are 10 * 25.4 / 72 = 3.53 mm, or 14 pixels at
            // this scale.
            f.setPixelSize(qMax(4, int(o.font.pointSize * 25.4 / 72 * kScale)));
            p.setFont(f);
            // Text with a bracket is shown in blue to tell expressions from fixed text. The
            // expression itself is drawn, not a value.
            p.setPen(o.text.contains(QLatin1Char('[')) ? QColor(0x00, 0x33, 0x99) : Qt::black);
            p.drawText(r.adjusted(2, 0, -2, 0), int(o.alignment) | (o.wordWrap ? Qt::TextWordWrap : 0), o.text);
            break;
        }
        }
        // Drawn after the object's content so that the frame and the grip lie on top of it.
        if (b == m_band && index == m_object) {
            const QRectF sel = QRectF(objectArea(b, index));
            p.setPen(QPen(QColor(0x00, 0x66, 0xcc), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(sel);
            p.fillRect(QRectF(sel.bottomRight() - QPointF(4, 4), QSizeF(6, 6)), QColor(0x00, 0x66, 0xcc));
        }
    }

    // A reference, not a copy: edits by the designer show at the next repaint. The layout must
    // outlive the canvas's use of it.
    const ReportLayout& m_layout;
    int m_band = -1;
    int m_object = -1;
    Drag m_drag = None;
    // Canvas pixels, while the rectangle and height saved with it are in millimetres.
    QPoint m_start;
    QRectF m_startRect;
    double m_startHeight = 0;
    bool m_moved = false;
};

// The layout is loaded before the widgets are built, since the canvas is sized from it, and the
// first band is selected last, since that fills the property panel. An unreadable file is reported
// if there is a warn callback, and the editor still opens with the layout that the load result
// carries.
ReportDesigner::ReportDesigner(const QString& path, const DataFields& fields, const ReportDesignerCallbacks& callbacks,
                               QWidget* parent, const QStringList& variables)
    : QDialog(parent), m_path(path), m_callbacks(callbacks)
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Editor de relatório - ") + QFileInfo(path).fileName());
    const LayoutLoadResult loaded = LayoutFile::load(path);
    if (loaded.status == LayoutLoadResult::Unreadable && m_callbacks.warn)
        m_callbacks.warn(loaded.error);
    m_layout = loaded.layout;
    buildUi();
    fillFields(fields, variables);
    select(m_layout.bands.isEmpty() ? -1 : 0);
}

ReportDesigner::~ReportDesigner() = default;

namespace {

// One handler shared by all designers, created at the first call.
ReportDesigner::Handler& designerHandler()
{
    static ReportDesigner::Handler handler;
    return handler;
}

} // namespace

// Returns the previous handler so that the caller can put it back later.
ReportDesigner::Handler ReportDesigner::setHandler(Handler handler)
{
    Handler old = std::move(designerHandler());
    designerHandler() = std::move(handler);
    return old;
}

void ReportDesigner::edit(const QString& path, const DataFields& fields, const ReportDesignerCallbacks& callbacks,
                          QWidget* parent, const QStringList& variables)
{
    ReportDesigner designer(path, fields, callbacks, parent, variables);
    // An installed handler receives the built designer in place of the modal loop. The designer is
    // a local object and is gone when edit() returns, so the handler must not keep the reference.
    if (designerHandler()) {
        designerHandler()(designer);
        return;
    }
    Maximiza(&designer);
    designer.exec();
}

QWidget* ReportDesigner::canvas() const
{
    return m_canvas;
}

// In canvas coordinates, not those of the dialog. Both indices must be valid.
QRect ReportDesigner::objectArea(int band, int object) const
{
    return m_canvas->objectArea(band, object);
}

// Builds the toolbar, canvas, field tree and buttons, and connects them to the edit methods. The
// canvas callbacks are set right after it is created, before it can receive input.
void ReportDesigner::buildUi()
{
    auto* bar = new QToolBar(this);
    auto action = [&](const QString& text, const QString& name, std::function<void()> f) {
        QAction* a = bar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, std::move(f));
    };
    auto* addBandButton = new QToolButton(bar);
    addBandButton->setText(QStringLiteral("Nova banda"));
    addBandButton->setObjectName(QStringLiteral("novaBandaButton"));
    addBandButton->setPopupMode(QToolButton::InstantPopup);
    auto* kinds = new QMenu(addBandButton);
    for (BandKind k : allKinds) {
        QAction* a = kinds->addAction(bandKindCaption(k));
        a->setObjectName(QStringLiteral("novaBanda_") + bandKindName(k));
        connect(a, &QAction::triggered, this, [this, k] { addBand(k); });
    }
    addBandButton->setMenu(kinds);
    bar->addWidget(addBandButton);
    action(QStringLiteral("Remover banda"), QStringLiteral("removerBandaAction"), [this] { removeBand(); });
    bar->addSeparator();
    action(QStringLiteral("Texto"), QStringLiteral("textoAction"), [this] { addObject(ObjectKind::Text, QStringLiteral("Texto")); });
    action(QStringLiteral("Campo"), QStringLiteral("campoAction"), [this] {
        if (fieldChosen())
            addObject(ObjectKind::Text, QLatin1Char('[') + selectedField() + QLatin1Char(']'));
    });
    // Wraps the chosen field in a sum, such as [SUM(ITENS.TOTAL)]. The format passed along also
    // makes addObject() align the text to the right.
    action(QStringLiteral("Soma"), QStringLiteral("somaAction"), [this] {
        if (fieldChosen())
            addObject(ObjectKind::Text, QStringLiteral("[SUM(%1)]").arg(selectedField()), QStringLiteral("#,0.00"));
    });
    action(QStringLiteral("Figura"), QStringLiteral("figuraAction"), [this] { addObject(ObjectKind::Picture, QString()); });
    action(QStringLiteral("Linha"), QStringLiteral("linhaAction"), [this] { addObject(ObjectKind::Line, QString()); });
    action(QStringLiteral("Retângulo"), QStringLiteral("retanguloAction"), [this] { addObject(ObjectKind::Rect, QString()); });
    action(QStringLiteral("Excluir"), QStringLiteral("excluirAction"), [this] { deleteObject(); });

    m_canvas = new DesignCanvas(m_layout, this);
    m_canvas->onSelect = [this](int b, int o) { select(b, o); };
    // The drag has already written to the layout, so what remains is to mark it modified and bring
    // the panel's numbers up to date.
    m_canvas->onGeometry = [this] {
        changed();
        refreshProperties();
    };
    m_canvas->onNudge = [this](double dx, double dy, bool resize) { nudge(dx, dy, resize); };
    m_canvas->onDelete = [this] { deleteObject(); };
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_canvas);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_fields = new QTreeWidget(this);
    m_fields->setObjectName(QStringLiteral("camposTree"));
    m_fields->setHeaderLabel(QStringLiteral("Campos"));
    // Double-clicking a top-level entry has no field to insert and is ignored without the warning
    // that the "Campo" button gives.
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!selectedField().isEmpty())
            addObject(ObjectKind::Text, QLatin1Char('[') + selectedField() + QLatin1Char(']'));
    });

    auto* split = new QSplitter(this);
    split->addWidget(m_fields);
    split->addWidget(scroll);
    split->addWidget(buildProperties());
    // Extra width goes to the canvas, the middle pane.
    split->setStretchFactor(1, 1);
    split->setSizes({180, 900, 280});

    auto* buttons = new QDialogButtonBox(this);
    // The action role keeps the dialog open after saving, as the button box does not treat it as
    // accepting.
    QPushButton* saveButton = buttons->addButton(QStringLiteral("Salvar"), QDialogButtonBox::ActionRole);
    saveButton->setObjectName(QStringLiteral("salvarButton"));
    // Push buttons in a dialog are auto-default, so Enter in one of the panel's fields could
    // otherwise press this one.
    saveButton->setAutoDefault(false);
    QPushButton* close = buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("fecharButton"));
    close->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(close, &QPushButton::clicked, this, &ReportDesigner::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);
    resize(1280, 800);
    m_canvas->relayout();
}

// Creates the panel for the selected band and object. The controls are filled by
// refreshProperties() and read back by applyProperties().
QWidget* ReportDesigner::buildProperties()
{
    auto* panel = new QWidget(this);
    auto* v = new QVBoxLayout(panel);

    auto* bandBox = new QGroupBox(QStringLiteral("Banda"), panel);
    auto* bf = new QFormLayout(bandBox);
    m_bandCaption = new QLabel(bandBox);
    m_bandHeight = new QDoubleSpinBox(bandBox);
    m_bandHeight->setObjectName(QStringLiteral("alturaBandaEdit"));
    m_bandHeight->setRange(kStep, 280);
    m_bandHeight->setSingleStep(kStep);
    m_bandHeight->setSuffix(QStringLiteral(" mm"));
    m_bandData = new QComboBox(bandBox);
    m_bandData->setObjectName(QStringLiteral("dadosBandaCombo"));
    // Editable, so a band can name a data source that is not in the list.
    m_bandData->setEditable(true);
    m_bandGroup = new QLineEdit(bandBox);
    m_bandGroup->setObjectName(QStringLiteral("grupoBandaEdit"));
    bf->addRow(QStringLiteral("Tipo"), m_bandCaption);
    bf->addRow(QStringLiteral("Altura"), m_bandHeight);
    bf->addRow(QStringLiteral("Dados"), m_bandData);
    bf->addRow(QStringLiteral("Grupo por"), m_bandGroup);
    v->addWidget(bandBox);

    auto* objBox = new QGroupBox(QStringLiteral("Objeto"), panel);
    m_objectBox = objBox;
    auto* of = new QFormLayout(objBox);
    m_text = new QPlainTextEdit(objBox);
    m_text->setObjectName(QStringLiteral("textoEdit"));
    m_text->setMaximumHeight(70);
    m_format = new QComboBox(objBox);
    m_format->setObjectName(QStringLiteral("formatoCombo"));
    m_format->setEditable(true);
    // The empty first entry stands for no format, and other formats can be typed in.
    m_format->addItems({QString(), QStringLiteral("#,0.00"), QStringLiteral("R$ #,0.00"), QStringLiteral("#,0.000"),
                        QStringLiteral("00000000"), QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd/MM/yyyy HH:mm"),
                        QStringLiteral("HH:mm")});
    m_font = new QFontComboBox(objBox);
    m_font->setObjectName(QStringLiteral("fonteCombo"));
    m_size = new QDoubleSpinBox(objBox);
    m_size->setObjectName(QStringLiteral("tamanhoEdit"));
    m_size->setRange(4, 72);
    m_size->setSingleStep(1);
    auto* styles = new QWidget(objBox);
    auto* sh = new QHBoxLayout(styles);
    sh->setContentsMargins(0, 0, 0, 0);
    m_bold = new QCheckBox(QStringLiteral("Negrito"), styles);
    m_bold->setObjectName(QStringLiteral("negritoCheck"));
    m_italic = new QCheckBox(QStringLiteral("Itálico"), styles);
    m_italic->setObjectName(QStringLiteral("italicoCheck"));
    m_underline = new QCheckBox(QStringLiteral("Sublinhado"), styles);
    m_underline->setObjectName(QStringLiteral("sublinhadoCheck"));
    sh->addWidget(m_bold);
    sh->addWidget(m_italic);
    sh->addWidget(m_underline);
    m_align = new QComboBox(objBox);
    m_align->setObjectName(QStringLiteral("alinhamentoCombo"));
    m_align->addItems({QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita")});
    auto* wrapRow = new QWidget(objBox);
    auto* wh = new QHBoxLayout(wrapRow);
    wh->setContentsMargins(0, 0, 0, 0);
    m_wrap = new QCheckBox(QStringLiteral("Quebra linhas"), wrapRow);
    m_wrap->setObjectName(QStringLiteral("quebraCheck"));
    m_stretch = new QCheckBox(QStringLiteral("Estica"), wrapRow);
    m_stretch->setObjectName(QStringLiteral("esticaCheck"));
    wh->addWidget(m_wrap);
    wh->addWidget(m_stretch);
    auto* frameRow = new QWidget(objBox);
    auto* fh = new QHBoxLayout(frameRow);
    fh->setContentsMargins(0, 0, 0, 0);
    const char* frameNames[] = {"Esq.", "Topo", "Dir.", "Base"};
    // Left, top, right, bottom: the same order as the sides arrays in refreshProperties() and
    // applyProperties(), which match boxes to flags by index.
    for (int i = 0; i < 4; ++i) {
        m_frame[i] = new QCheckBox(QString::fromUtf8(frameNames[i]), frameRow);
        m_frame[i]->setObjectName(QStringLiteral("moldura%1Check").arg(i));
        fh->addWidget(m_frame[i]);
    }
    const char* geometryNames[] = {"X", "Y", "Largura", "Altura"};
    of->addRow(QStringLiteral("Texto"), m_text);
    of->addRow(QStringLiteral("Formato"), m_format);
    of->addRow(QStringLiteral("Fonte"), m_font);
    of->addRow(QStringLiteral("Tamanho"), m_size);
    of->addRow(QString(), styles);
    of->addRow(QStringLiteral("Alinhamento"), m_align);
    of->addRow(QString(), wrapRow);
    of->addRow(QStringLiteral("Moldura"), frameRow);
    // X, Y, width and height, matched by index when filling and reading back. The range admits
    // negative values, which a line going left or up needs.
    for (int i = 0; i < 4; ++i) {
        m_geometry[i] = new QDoubleSpinBox(objBox);
        m_geometry[i]->setObjectName(QStringLiteral("geometria%1Edit").arg(i));
        m_geometry[i]->setRange(-300, 300);
        m_geometry[i]->setSingleStep(kStep);
        m_geometry[i]->setSuffix(QStringLiteral(" mm"));
        of->addRow(QString::fromUtf8(geometryNames[i]), m_geometry[i]);
    }
    v->addWidget(objBox);
    v->addStretch(1);

    // Connected after all the controls are set up, so that setting ranges and adding items above
    // does not trigger an edit. Each change reads back the whole panel, not just the control that
    // changed.
    auto apply = [this] { applyProperties(); };
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, apply);
    connect(m_bandData, &QComboBox::currentTextChanged, this, apply);
    connect(m_bandGroup, &QLineEdit::textEdited, this, apply);
    connect(m_text, &QPlainTextEdit::textChanged, this, apply);
    connect(m_format, &QComboBox::currentTextChanged, this, apply);
    connect(m_font, &QFontComboBox::currentFontChanged, this, apply);
    connect(m_size, &QDoubleSpinBox::valueChanged, this, apply);
    for (QCheckBox* c : {m_bold, m_italic, m_underline, m_wrap, m_stretch, m_frame[0], m_frame[1], m_frame[2], m_frame[3]})
        connect(c, &QCheckBox::toggled, this, apply);
    connect(m_align, &QComboBox::currentIndexChanged, this, apply);
    for (QDoubleSpinBox* s : m_geometry)
        connect(s, &QDoubleSpinBox::valueChanged, this, apply);
    return panel;
}

// Shows each data source with its fields below it and offers the source names in the band's data
// box. The first name added there becomes the default for new detail bands.
void ReportDesigner::fillFields(const DataFields& fields, const QStringList& variables)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        auto* fonte = new QTreeWidgetItem(m_fields, {it.key()});
        for (const QString& f : it.value())
            new QTreeWidgetItem(fonte, {f});
        fonte->setExpanded(true);
        m_bandData->addItem(it.key());
    }
    m_fields->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Variáveis")}));
    QTreeWidgetItem* vars = m_fields->topLevelItem(m_fields->topLevelItemCount() - 1);
    for (const char* v : {"PAGE", "TOTALPAGES", "DATE", "TIME", "LINE"})
        new QTreeWidgetItem(vars, {QString::fromLatin1(v)});
    for (const QString& v : variables)
        new QTreeWidgetItem(vars, {v});
}

// Empty when nothing is current or a top-level entry is. A field TOTAL below the source ITENS
// gives ITENS.TOTAL, ready to be put between brackets.
QString ReportDesigner::selectedField() const
{
    const QTreeWidgetItem* item = m_fields->currentItem();
    if (!item || !item->parent())
        return {};
    if (item->parent()->text(0) == QLatin1String("Variáveis"))
        return item->text(0);
    return item->parent()->text(0) + QLatin1Char('.') + item->text(0);
}

bool ReportDesigner::fieldChosen() const
{
    if (!selectedField().isEmpty())
        return true;
    if (m_callbacks.warn)
        m_callbacks.warn(QStringLiteral("Selecione um campo na lista de campos."));
    return false;
}

// Turns indices out of range into -1, so callers may pass a position that no longer exists.
// Without a valid band there is no object either. Call it after the layout has been changed, as it
// checks against the current lists.
void ReportDesigner::select(int band, int object)
{
    m_band = band >= 0 && band < m_layout.bands.size() ? band : -1;
    m_object = m_band >= 0 && object >= 0 && object < m_layout.bands[m_band].objects.size() ? object : -1;
    m_canvas->setSelection(m_band, m_object);
    refreshProperties();
}

void ReportDesigner::refreshProperties()
{
    // Setting the controls emits the same signals as a user's edit. Without this flag the first
    // one would make applyProperties() write a half-filled panel, still showing the former
    // selection, into the new one.
    m_filling = true;
    const bool hasBand = m_band >= 0;
    m_bandHeight->setEnabled(hasBand);
    m_bandData->setEnabled(hasBand);
    // The grouping expression can be edited for group headers alone, and applyProperties() writes
    // it back for that kind only.
    m_bandGroup->setEnabled(hasBand && m_layout.bands[m_band].kind == BandKind::GroupHeader);
    if (hasBand) {
        const ReportBand& b = m_layout.bands[m_band];
        m_bandCaption->setText(bandKindCaption(b.kind));
        m_bandHeight->setValue(b.height);
        m_bandData->setCurrentText(b.dataName);
        m_bandGroup->setText(b.groupField);
    } else {
        m_bandCaption->clear();
    }
    m_objectBox->setEnabled(m_object >= 0);
    if (m_object >= 0) {
        const ReportObject& o = m_layout.bands[m_band].objects[m_object];
        // A picture keeps its file in the text field, so the label of the shared edit box changes
        // with the kind.
        if (auto* form = qobject_cast<QFormLayout*>(m_objectBox->layout()))
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(m_text)))
                label->setText(o.kind == ObjectKind::Picture ? QStringLiteral("Arquivo") : QStringLiteral("Texto"));
        // Setting the text resets the cursor and the undo history, so it is skipped when nothing
        // differs.
        if (m_text->toPlainText() != o.text)
            m_text->setPlainText(o.text);
        m_format->setCurrentText(o.format);
        m_font->setCurrentFont(QFont(o.font.family));
        m_size->setValue(o.font.pointSize);
        m_bold->setChecked(o.font.bold);
        m_italic->setChecked(o.font.italic);
        m_underline->setChecked(o.font.underline);
        // Left is also the choice when neither the centre nor the right flag is set.
        m_align->setCurrentIndex(o.alignment & Qt::AlignHCenter ? 1 : o.alignment & Qt::AlignRight ? 2 : 0);
        m_wrap->setChecked(o.wordWrap);
        m_stretch->setChecked(o.stretch);
        const int sides[] = {FrameLeft, FrameTop, FrameRight, FrameBottom};
        for (int i = 0; i < 4; ++i)
            m_frame[i]->setChecked(o.frame & sides[i]);
        const double g[] = {o.rect.x(), o.rect.y(), o.rect.width(), o.rect.height()};
        for (int i = 0; i < 4; ++i)
            m_geometry[i]->setValue(g[i]);
    }
    m_filling = false;
}

// Writes the whole panel into the selected band and object. The panel must therefore already show
// the current selection's values, or an edit to one control would overwrite the others with stale
// ones.
void ReportDesigner::applyProperties()
{
    if (m_filling || m_band < 0)
        return;
    ReportBand& b = m_layout.bands[m_band];
    b.height = m_bandHeight->value();
    b.dataName = m_bandData->currentText().trimmed();
    if (b.kind == BandKind::GroupHeader)
        b.groupField = m_bandGroup->text().trimmed();
    if (m_object >= 0) {
        ReportObject& o = b.objects[m_object];
        o.text = m_text->toPlainText();
        o.format = m_format->currentText().trimmed();
        // Keep the family as written when the font box only shows a substitute for it.
        if (m_font->currentFont().family() != QFont(o.font.family).family())
            o.font.family = m_font->currentFont().family();
        o.font.pointSize = m_size->value();
        o.font.bold = m_bold->isChecked();
        o.font.italic = m_italic->isChecked();
        o.font.underline = m_underline->isChecked();
        const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        // Replaces the horizontal part and keeps the vertical one, which the panel does not show.
        // Choosing "Centro" for a right-aligned, vertically centred text gives AlignHCenter |
        // AlignVCenter. An index of -1 counts as left.
        o.alignment = h[qMax(0, m_align->currentIndex())] | (o.alignment & Qt::AlignVertical_Mask);
        o.wordWrap = m_wrap->isChecked();
        o.stretch = m_stretch->isChecked();
        const int sides[] = {FrameLeft, FrameTop, FrameRight, FrameBottom};
        // Starts from no frame and adds the checked sides, so that an unchecked side is removed.
        o.frame = FrameNone;
        for (int i = 0; i < 4; ++i)
            if (m_frame[i]->isChecked())
                o.frame |= sides[i];
        o.rect = QRectF(m_geometry[0]->value(), m_geometry[1]->value(), m_geometry[2]->value(), m_geometry[3]->value());
    }
    changed();
}

// To be called after each edit of the layout. It does not refill the panel, so code that changes
// geometry outside the panel must also call refreshProperties() or select().
void ReportDesigner::changed()
{
    m_modified = true;
    m_canvas->relayout();
}

void ReportDesigner::addBand(BandKind kind)
{
    ReportBand band;
    band.kind = kind;
    band.height = 10;
    // A new detail band starts with the first name in the data box, if there is one.
    if (kind == BandKind::Detail && m_bandData->count() > 0)
        band.dataName = m_bandData->itemText(0);
    // Goes right below the selected band, or at the end when none is selected.
    const int at = m_band >= 0 ? m_band + 1 : m_layout.bands.size();
    m_layout.bands.insert(at, band);
    changed();
    select(at);
}

void ReportDesigner::removeBand()
{
    if (m_band < 0)
        return;
    m_layout.bands.removeAt(m_band);
    changed();
    // The band that moved up into the gap becomes selected, or the new last one when the last was
    // removed: with three bands, removing index 2 selects min(2, 1) = 1. An empty layout gives -1,
    // no selection.
    select(qMin(m_band, int(m_layout.bands.size()) - 1));
}

// Puts a new object at the band's top left corner with a starting size for its kind, then selects
// it. Needs a selected band and warns otherwise.
void ReportDesigner::addObject(ObjectKind kind, const QString& text, const QString& format)
{
    if (m_band < 0) {
        if (m_callbacks.warn)
            m_callbacks.warn(QStringLiteral("Selecione uma banda."));
        return;
    }
    ReportObject o;
    o.kind = kind;
    o.text = text;
    o.format = format;
    switch (kind) {
    case ObjectKind::Text:
        o.rect = QRectF(0, 0, 40, 5);
        // A format given at creation marks a numeric text such as a sum, which is lined up on the
        // right.
        if (!format.isEmpty())
            o.alignment = Qt::AlignRight | Qt::AlignVCenter;
        break;
    case ObjectKind::Picture:
        o.rect = QRectF(0, 0, 30, 20);
        break;
    case ObjectKind::Line:
        o.rect = QRectF(QPointF(0, 0), QPointF(50, 0));
        break;
    case ObjectKind::Rect:
        o.rect = QRectF(0, 0, 40, 10);
        break;
    }
    // Added at the end of the list, so it is drawn on top and is the first to be hit in its band.
    m_layout.bands[m_band].objects.append(o);
    changed();
    select(m_band, m_layout.bands[m_band].objects.size() - 1);
    // Gives the canvas the focus so that the arrow keys can move the new object at once.
    m_canvas->setFocus();
}

void ReportDesigner::deleteObject()
{
    if (m_object < 0)
        return;
    m_layout.bands[m_band].objects.removeAt(m_object);
    changed();
    // The band stays selected, and the refilled panel no longer shows the deleted object as
    // editable.
    select(m_band);
}

// Moves or resizes the selected object by the given millimetres without snapping, so an object at
// 5.3 goes to 5.8 and keeps its offset from the grid.
void ReportDesigner::nudge(double dx, double dy, bool resize)
{
    if (m_object < 0)
        return;
    ReportObject& o = m_layout.bands[m_band].objects[m_object];
    if (resize) {
        // Shrinking stops at one step: 0.5 - 0.5 gives 0, which is raised to 0.5. A line may go
        // through zero to negative values, which reverses its direction.
        o.rect.setWidth(o.kind == ObjectKind::Line ? o.rect.width() + dx : qMax(kStep, o.rect.width() + dx));
        o.rect.setHeight(o.kind == ObjectKind::Line ? o.rect.height() + dy : qMax(kStep, o.rect.height() + dy));
    } else {
        o.rect.translate(dx, dy);
    }
    changed();
    refreshProperties();
}

// The modified flag is cleared only on success. After a failed write the user is still asked about
// saving when closing.
bool ReportDesigner::save()
{
    QString error;
    if (!LayoutFile::save(m_layout, m_path, &error)) {
        if (m_callbacks.warn)
            m_callbacks.warn(error);
        return false;
    }
    m_modified = false;
    return true;
}

// True when the dialog may close. If the user wants to save and the write fails, it returns false
// so that the edits are not lost with the window.
bool ReportDesigner::confirmLeave()
{
    if (!m_modified)
        return true;
    // Without an ask callback nothing is asked, and the dialog closes without saving the changes.
    const bool wantsSave = m_callbacks.ask && m_callbacks.ask(QStringLiteral("O layout foi alterado. Deseja salvar as alterações?"));
    return !wantsSave || save();
}

// Escape, "Fechar" and the window's close button all come here.
void ReportDesigner::reject()
{
    // Not calling the base method is what keeps the dialog open.
    if (confirmLeave())
        QDialog::reject();
}
