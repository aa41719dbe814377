/*
 * Answers the diagram core's hooks with Qt: repaints and cursors go to a DiagramWidget, timers to
 * QTimer, menus to QMenu, messages to QMessageBox. Painting runs the other way: Draw hands a
 * QPainter to the renderer and lets the diagram draw itself through it. Both directions share one
 * coordinate rule: a pixel position is the diagram position plus the left or top margin, times the
 * zoom. The widget pointer may be null; the hooks that use it then do nothing or return a fixed
 * value, so an editor can exist without a window.
 */
#include "Diagram/Extension/ManagerEditorQt.h"

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/Diagram.h"
#include "Diagram/Extension/DiagramWidget.h"
#include "Diagram/Extension/ManagerDrawQt.h"

#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cmath>
#include <tuple>

namespace Diagram
{
namespace Extension
{
// The QTimer gets no parent, so this object owns it and the destructor deletes it. It is not
// running yet: OnSetTimer starts it.
CManagerEditorQtTimerHandler::CManagerEditorQtTimerHandler(int id, CManagerEditorQt* editor)
    : m_timer(new QTimer()), m_id(id), m_editor(editor)
{
    QObject::connect(m_timer, SIGNAL(timeout()), this, SLOT(OnTimer()));
}

CManagerEditorQtTimerHandler::~CManagerEditorQtTimerHandler()
{
    m_timer->stop();
    delete m_timer;
}

// Passes the stored id on, so that the editor can tell its timers apart.
void CManagerEditorQtTimerHandler::OnTimer()
{
    if (m_editor)
        m_editor->InvokeTimer(m_id);
}

// The text sizes of one editor: a font and its metrics per (family, pixel size, style), built at
// the first measurement with it, and per font the widths of the texts measured so far.
class CTextMeasureCache
{
public:
    // Finds the entry of the font, then the width of the text in it; only a text not held for that
    // font is measured. The height belongs to the font and does not depend on the text.
    CSize Measure(QString const& text, QString const& family, int pixelSize, unsigned int style)
    {
        stFont& font = FontFor(family, pixelSize, style);
        auto found = font.widths.constFind(text);
        if (found == font.widths.constEnd())
        {
            // At 262144 texts (1 << 18) the whole table of this font is dropped and fills again;
            // other fonts keep theirs.
            if (font.widths.size() >= kMaxTextsPerFont)
                font.widths.clear();
            // Measured as drawn: the texts measured here are drawn on one line.
            found = font.widths.insert(text, font.metrics.horizontalAdvance(CManagerDrawQt::AsDrawnOnOneLine(text)));
        }
        return CSize(found.value(), font.height);
    }

private:
    struct stFont
    {
        // metrics must stay declared before height: members are initialised in the order of
        // declaration, and height is read from metrics.
        explicit stFont(QFont const& font) : metrics(font), height(metrics.height()) {}
        QFontMetrics metrics;
        int height;
        QHash<QString, int> widths;
    };
    // A bound on memory for a long-lived editor; a diagram holds far fewer distinct texts.
    static constexpr int kMaxTextsPerFont = 1 << 18;

    // Finds or builds the entry of a font. The reference stays valid as long as the cache, because
    // entries live on the heap and are not removed from the map.
    stFont& FontFor(QString const& family, int pixelSize, unsigned int style)
    {
        // Texts come in runs of one font (the rows of a table): the last font answers first.
        if (m_last && pixelSize == m_lastPixelSize && style == m_lastStyle && family == m_lastFamily)
            return *m_last;
        auto key = std::make_tuple(family, pixelSize, style);
        auto found = m_fonts.find(key);
        if (found == m_fonts.end())
        {
            QFont font;
            font.setFamily(family);
            font.setPixelSize(pixelSize);
            CManagerDrawQt::SetFontStyle(font, style);
            found = m_fonts.emplace(std::move(key), std::make_unique<stFont>(font)).first;
        }
        // These four fields change together. If m_last pointed to one font while the others
        // described another, the shortcut above would answer with the wrong widths.
        m_last = found->second.get();
        m_lastFamily = family;
        m_lastPixelSize = pixelSize;
        m_lastStyle = style;
        return *m_last;
    }

    std::map<std::tuple<QString, int, unsigned int>, std::unique_ptr<stFont>> m_fonts;
    stFont* m_last = nullptr;
    QString m_lastFamily;
    int m_lastPixelSize = 0;
    unsigned int m_lastStyle = 0;
};

// Starts without a Qt parent, so the creator must delete the editor. Setting the draw type here
// also creates the first renderer.
CManagerEditorQt::CManagerEditorQt(bool modelReadOnly, DiagramWidget* widget)
    : QObject(nullptr), CManagerEditor(modelReadOnly), m_widget(widget), m_textSizes(new CTextMeasureCache())
{
    SetManagerDrawType(ManagerDrawQtPaint);
}

// Timers go first, because their handlers hold a plain pointer to this editor and could call into
// it after its end. The widget is then told that the editor is going.
CManagerEditorQt::~CManagerEditorQt()
{
    KillAllTimers();
    if (m_widget)
        m_widget->ForgetEditor();
}

CManagerEditorQt::IEditorWidget* CManagerEditorQt::GetEditorWidget() const
{
    return m_widget;
}

// Switches the renderer and repaints; returns false when the type is already set, so a repeated
// call does not replace the renderer.
bool CManagerEditorQt::SetManagerDrawType(TenmManagerDrawType type)
{
    if (type == m_managerDrawType)
        return false;
    m_managerDrawType = type;
    ResetOldFocusRectangle();
    if (type == ManagerDrawQtPaint)
        SetManagerDraw(new CManagerDrawQt());
    if (m_widget)
        m_widget->update();
    return true;
}

// The values 1, 2 and 3 have no name and give an empty string; any other value gives the one name
// there is.
QString CManagerEditorQt::GetManagerDrawTypeStringFromEnum(TenmManagerDrawType type)
{
    if (type == 1 || type == 2 || type == 3)
        return QString();
    return QStringLiteral("QtPaint");
}

// Null or empty text gives 1, which is not a named enumerator; any other text, whatever it says,
// gives ManagerDrawQtPaint.
CManagerEditorQt::TenmManagerDrawType CManagerEditorQt::GetManagerDrawTypeEnumFromString(char const* text)
{
    if (!text || !*text)
        return static_cast<TenmManagerDrawType>(1);
    return ManagerDrawQtPaint;
}

// Runs one screen pass. The renderer needs its painter first, then clip, origin and zoom, and only
// then can the diagram draw. Returns false, with nothing drawn, when renderer, widget, diagram or
// painter is absent.
bool CManagerEditorQt::Draw(QPainter* painter, QPoint origin)
{
    CManagerDraw* renderer = GetManagerDraw();
    CDiagram* diagram = GetDiagram();
    if (!renderer || !m_widget || !diagram || !painter)
        return false;
    // Rounded outward to whole pixels, so that pixels the clip covers only in part are redrawn
    // too.
    QRect const clip = painter->clipBoundingRect().toAlignedRect();
    if (m_managerDrawType == ManagerDrawQtPaint)
        if (auto* qt = dynamic_cast<CManagerDrawQt*>(renderer))
            qt->SetupPainter(painter);
    renderer->SetupDraw(CRectangle(clip.left(), clip.top(), clip.right(), clip.bottom()),
                        CPosition(origin.x(), origin.y()), ZoomFactor(), DrawTypeScreen);
    diagram->Draw(renderer);
    return true;
}

double CManagerEditorQt::ZoomFactor() const
{
    IManagerEditorDraw const* draw = this;
    return draw->GetZoom() * draw->GetBaseRatio();
}

// Reads the diagram's left and top margins. Without a diagram it returns false and leaves both
// values unset, so callers must return before using them.
bool CManagerEditorQt::Margins(double& left, double& top) const
{
    CDiagram* diagram = GetDiagram();
    if (!diagram)
        return false;
    CSizeQuarto const* size = diagram->GetPtrRetrieveSize();
    left = size->GetSizeLeft();
    top = size->GetSizeTop();
    return true;
}

namespace
{
// Widget pixels from a zoomed coordinate, kept within what a widget can address (the sentinel
// rectangles and lost values included).
int PixelOf(double value)
{
    // With each value held within 2^28, the sum of a position and a width in ZoomRect still fits
    // an int.
    constexpr double kLimit = 1 << 28;
    // Written as a negated comparison so that NaN lands here too and becomes 0; converting NaN or
    // a huge double to int is undefined.
    if (!(value > -kLimit))
        return value != value ? 0 : -static_cast<int>(kLimit);
    if (value > kLimit)
        return static_cast<int>(kLimit);
    return static_cast<int>(std::trunc(value));
}
} // namespace

// Scales position and size separately. With left margin 10 and zoom 0.5, a rectangle at x 30 with
// width 41 starts at pixel 20 and is 20 pixels wide (20.5 truncated). QRect corners are inclusive,
// hence the - 1: the right corner is 39.
QRect CManagerEditorQt::ZoomRect(CRectangle const& r) const
{
    double L, T;
    if (!Margins(L, T))
        return QRect();
    double const z = ZoomFactor();
    int const x1 = PixelOf((r.left + L) * z);
    int const y1 = PixelOf((r.top + T) * z);
    int const x2 = x1 + PixelOf(r.GetWidth() * z) - 1;
    int const y2 = y1 + PixelOf(r.GetHeight() * z) - 1;
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

// Divides by the zoom before taking off the margin: pixel 20 at zoom 0.5 with left margin 10 gives
// 30. The zoom must not be 0.
CRectangle CManagerEditorQt::UnZoomRect(QRect const& q) const
{
    double L, T;
    if (!Margins(L, T))
        return CRectangle::Zero;
    double const z = ZoomFactor();
    return CRectangle(q.left() / z - L, q.top() / z - T, q.right() / z - L, q.bottom() / z - T);
}

// Fractions are cut toward zero, so UnZoomPoint gives back the position only to within a pixel's
// worth of units.
QPoint CManagerEditorQt::ZoomPoint(CPosition const& p) const
{
    double L, T;
    if (!Margins(L, T))
        return QPoint(0, 0);
    double const z = ZoomFactor();
    return QPoint(static_cast<int>(std::trunc((p.x + L) * z)), static_cast<int>(std::trunc((p.y + T) * z)));
}

CPosition CManagerEditorQt::UnZoomPoint(QPoint const& q) const
{
    double L, T;
    if (!Margins(L, T))
        return CPosition::Zero;
    double const z = ZoomFactor();
    return CPosition(q.x() / z - L, q.y() / z - T);
}

// Sizes take no margin, so this works without a diagram as well.
QSize CManagerEditorQt::ZoomSize(CSize const& s) const
{
    double const z = ZoomFactor();
    return QSize(static_cast<int>(std::trunc(s.width * z)), static_cast<int>(std::trunc(s.height * z)));
}

CSize CManagerEditorQt::UnZoomSize(QSize const& q) const
{
    double const z = ZoomFactor();
    return CSize(q.width() / z, q.height() / z);
}

// Named keys map to their own constants. Other keys become the decimal text of their Qt code, so
// Qt::Key_A (0x41) turns into "65".
CKey CManagerEditorQt::ConvertKey(int qtKey)
{
    switch (qtKey)
    {
    case Qt::Key_Space: return CKey(CKey::KeySpace);
    case Qt::Key_Escape: return CKey(CKey::KeyEscape);
    case Qt::Key_Left: return CKey(CKey::KeyLeft);
    case Qt::Key_Up: return CKey(CKey::KeyUp);
    case Qt::Key_Right: return CKey(CKey::KeyRight);
    case Qt::Key_Down: return CKey(CKey::KeyDown);
    case Qt::Key_Shift: return CKey(CKey::KeyShift);
    case Qt::Key_Control: return CKey(CKey::KeyControl);
    case Qt::Key_Alt: return CKey(CKey::KeyAlt);
    default: break;
    }
    // Character keys carry the key code as text; each code's text lives as long as the program.
    static std::map<int, QByteArray> codes;
    // A std::map does not move its entries, and a text is filled in only once, so a pointer given
    // out earlier stays valid when more codes are added.
    QByteArray& text = codes[qtKey];
    if (text.isEmpty())
        text = QByteArray::number(qtKey);
    return CKey(text.constData());
}

bool CManagerEditorQt::DoKeyOperation(TenmKeyOperation operation, QKeyEvent* event)
{
    return event ? DoKeyOperation(operation, ConvertKey(event->key())) : false;
}

bool CManagerEditorQt::DoKeyOperation(TenmKeyOperation operation, CKey key)
{
    return IManagerEditorTools::DoKeyOperation(operation, key);
}

// Control is read from Qt's current keyboard state instead of the base class, so it is right even
// if its key event went to another window.
bool CManagerEditorQt::IsKeyPressed(CKey const& key)
{
    if (key.GetKind() == CKey::KindSpecial && key.GetSpecialKey() == CKey::KeyControl)
        return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    return CManagerEditor::IsKeyPressed(key);
}

void CManagerEditorQt::OnSetCursor(TenmCursor cursor, int id)
{
    if (!m_widget)
        return;
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (cursor)
    {
    case CursorSizeAll: shape = Qt::SizeAllCursor; break;
    case CursorSizeHorizontal: shape = Qt::SizeHorCursor; break;
    case CursorSizeVertical: shape = Qt::SizeVerCursor; break;
    // Opposite corners are dragged along the same diagonal, so they share a shape.
    case CursorSizeTopLeft:
    case CursorSizeBottomRight: shape = Qt::SizeFDiagCursor; break;
    case CursorSizeTopRight:
    case CursorSizeBottomLeft: shape = Qt::SizeBDiagCursor; break;
    case CursorHand: shape = Qt::PointingHandCursor; break;
    case CursorCustom:
    {
        auto it = m_customCursors.find(id);
        if (it != m_customCursors.end())
        {
            m_widget->setCursor(it->second);
            return;
        }
        // An id without a registered cursor falls back to the arrow.
        break;
    }
    default: break;
    }
    m_widget->setCursor(QCursor(shape));
}

// A hot spot of -1, -1 tells Qt to use the centre of the pixmap. Setting an id again replaces its
// cursor.
void CManagerEditorQt::SetCustomCursor(int id, QString const& path)
{
    m_customCursors[id] = QCursor(QPixmap(path), -1, -1);
}

void CManagerEditorQt::OnCopyTextToClipboard(QString text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    (void)clipboard->text(QClipboard::Clipboard);
    clipboard->setText(text, QClipboard::Clipboard);
}

void CManagerEditorQt::OnMoveViewport(CPosition const& delta)
{
    if (m_widget)
        m_widget->OnMoveViewport(delta);
}

// Gives None without a widget but Zero without a diagram, so a caller can tell the two cases
// apart.
CRectangle CManagerEditorQt::OnGetViewportRectangle()
{
    if (!m_widget)
        return CRectangle::None;
    QRect const q = m_widget->OnGetViewportRect();
    if (!GetDiagram())
        return CRectangle::Zero;
    return UnZoomRect(q);
}

// Builds the box from bits and waits for the answer. 0x10 (Ok and Cancel) wins over 0x08 (Ok), and
// 0x20 adds Yes and No to either. For the icon, 0x04 wins over 0x01, and 0x01 over 0x02. For
// example, 0x31 shows all four buttons with the question icon.
unsigned int CManagerEditorQt::OnShowMessage(QString caption, QString text, unsigned int flags)
{
    QMessageBox::StandardButtons base = QMessageBox::NoButton;
    if (flags & 0x10)
        base = QMessageBox::Ok | QMessageBox::Cancel;
    else if (flags & 0x08)
        base = QMessageBox::Ok;
    QMessageBox::StandardButtons buttons = base;
    // A box with no button bits still gets Ok.
    if (flags & 0x20)
        buttons = base | QMessageBox::Yes | QMessageBox::No;
    else if (base == QMessageBox::NoButton)
        buttons = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    if (flags & 0x04)
        icon = QMessageBox::Critical;
    else if (flags & 0x01)
        icon = QMessageBox::Question;
    else if (flags & 0x02)
        icon = QMessageBox::Information;
    QMessageBox box(icon, caption, text, buttons, nullptr);
    switch (box.exec())
    {
    case QMessageBox::Ok: return 1;
    case QMessageBox::Cancel: return 2;
    case QMessageBox::Yes: return 3;
    case QMessageBox::No: return 4;
    default: return 0;
    }
}

// Asks Qt for a later repaint; nothing is painted during the call.
void CManagerEditorQt::OnInvokeDraw(unsigned int flags, CRectangle r)
{
    if (!m_widget || !GetDiagram())
        return;
    if (r == CRectangle::All)
    {
        m_widget->update();
        return;
    }
    // No rectangle: nothing was drawn there (an object deleted before its first pass).
    if (r == CRectangle::None)
        return;
    // Three extra pixels on each side cover what truncation in ZoomRect cuts off at the edges.
    m_widget->update(ZoomRect(r).adjusted(-3, -3, 3, 3));
}

// Keeps the rectangle in the widget, in pixels; None removes it. The result is true on every path,
// even without a widget.
bool CManagerEditorQt::OnDrawFocusRectangle(CRectangle r)
{
    if (!m_widget)
        return true;
    if (r == CRectangle::None)
        m_widget->clearFocusRentangle();
    else
        m_widget->setFocusRectangle(ZoomRect(r));
    return true;
}

// The size is cut to whole pixels before the lookup, so 12.2 and 12.9 share the font of 12 pixels.
CSize CManagerEditorQt::OnGetTextSize(QString text, QString fontFamily, double size, unsigned int style)
{
    return m_textSizes->Measure(text, fontFamily, static_cast<int>(std::trunc(size)), style);
}

// Only the diagram's own size matters to the widget; changes of the objects on it are passed over.
void CManagerEditorQt::OnNotifyObjectChangeSize(CObject* object)
{
    if (m_widget && object && object == GetDiagram())
        m_widget->OnDiagramSizeChanged();
}

void CManagerEditorQt::OnNotifyZoomChanged(double)
{
    if (m_widget)
        m_widget->OnZoomChanged();
}

// The caller holds the menu as an opaque pointer and must give it back to OnContextMenuDestroy.
void* CManagerEditorQt::OnContextMenuCreate()
{
    return new QMenu();
}

bool CManagerEditorQt::OnContextMenuIsEmpty(void* menu)
{
    return menu ? static_cast<QMenu*>(menu)->isEmpty() : false;
}

void CManagerEditorQt::OnContextMenuAppendSeparator(void* menu)
{
    if (menu)
        static_cast<QMenu*>(menu)->addSeparator();
}

// The id travels in the action's data as 32 bits and is read back in OnContextMenuShow, so it must
// fit and must not be 0, which there means no choice.
void CManagerEditorQt::OnContextMenuAppendItem(void* menu, int64_t id, QString caption, int64_t, bool)
{
    if (!menu)
        return;
    QAction* action = static_cast<QMenu*>(menu)->addAction(caption);
    action->setData(QVariant(static_cast<uint32_t>(id)));
}

void CManagerEditorQt::OnContextMenuAppendItemCallback(void* menu, int64_t, QString name)
{
    if (!menu)
        return;
    // A menu does not take ownership of an action added this way, so the source's action survives
    // the menu. The placeholder below belongs to the menu and carries no id, so choosing it gives
    // 0.
    if (QAction* action = GetActionByCallbackName(name))
        static_cast<QMenu*>(menu)->addAction(action);
    else
        static_cast<QMenu*>(menu)->addAction(QStringLiteral("Missing callback [") + name + QStringLiteral("]"));
}

// The parent menu owns the submenu and deletes it with itself.
void* CManagerEditorQt::OnContextMenuCreateSubMenu(void* menu, QString caption, int64_t)
{
    return menu ? static_cast<QMenu*>(menu)->addMenu(caption) : nullptr;
}

// Blocks until the menu closes. It opens at the mouse pointer, not at the position passed in.
int64_t CManagerEditorQt::OnContextMenuShow(CPosition, void* menu)
{
    if (!menu)
        return 0;
    QAction* chosen = static_cast<QMenu*>(menu)->exec(QCursor::pos());
    return chosen ? static_cast<int64_t>(chosen->data().toUInt()) : 0;
}

// Must come before the parent is destroyed, since the parent takes its submenus with it. A submenu
// deleted first leaves its parent by itself.
void CManagerEditorQt::OnContextMenuDeleteSubMenu(void* menu)
{
    delete static_cast<QMenu*>(menu);
}

void CManagerEditorQt::OnContextMenuDestroy(void* menu)
{
    delete static_cast<QMenu*>(menu);
}

void CManagerEditorQt::OnContextMenuCallbackItemExecute(CContextMenuItem* item)
{
    if (!item)
        return;
    if (QAction* action = GetActionByCallbackName(item->m_callback))
        action->activate(QAction::Trigger);
}

QAction* CManagerEditorQt::GetActionByCallbackName(QString const& name) const
{
    return m_actionSource ? m_actionSource->GetActionByCallbackName(name) : nullptr;
}

// Each id has one handler, made on first use. Setting a running timer again starts its interval
// from zero. The timer repeats until OnKillTimer.
void CManagerEditorQt::OnSetTimer(int id, int milliseconds)
{
    CManagerEditorQtTimerHandler*& handler = m_timerHandlers[id];
    if (!handler)
        handler = new CManagerEditorQtTimerHandler(id, this);
    handler->m_timer->stop();
    handler->m_timer->start(milliseconds);
}

// Deleting the handler also stops its QTimer; an unknown id is ignored.
void CManagerEditorQt::OnKillTimer(int id)
{
    auto it = m_timerHandlers.find(id);
    if (it == m_timerHandlers.end())
        return;
    delete it->second;
    m_timerHandlers.erase(it);
}

void CManagerEditorQt::KillAllTimers()
{
    for (auto& entry : m_timerHandlers)
        delete entry.second;
    // The map is emptied so that a second call finds no deleted handlers.
    m_timerHandlers.clear();
}
} // namespace Extension
} // namespace Diagram
