/*
 * Turns a pass's drawing calls into QPainter calls, sending pens and brushes only when the next
 * shape or text needs a different one. SetupPainter comes first, then OnBeginDraw, which saves the
 * painter and maps diagram units to the device; OnFinishDraw undoes that save. Between them each
 * object is bracketed by a light save and restore of pen, fill and font. The flag m_textPenSet and
 * the brush m_fill mirror what the painter should hold, so code that touches the painter's pen
 * must keep the flag in step.
 */
#include "Diagram/Extension/ManagerDrawQt.h"

#include "Diagram/Core/Diagram.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTransform>

#include <cmath>

namespace Diagram
{
namespace Extension
{
namespace
{
// A no brush whose data is this renderer's, not Qt's shared null brush (painters on other threads
// would count references on that one).
QBrush NoBrushOfItsOwn()
{
    // Starting from a solid brush makes Qt allocate separate data; constructing with NoBrush would
    // take the shared instance.
    QBrush brush(Qt::black, Qt::SolidPattern);
    brush.setStyle(Qt::NoBrush);
    return brush;
}
} // namespace

// The text pen's width draws nothing (glyphs are filled), but a zero width would make it cosmetic:
// the PDF engine then sets its transformation and state again for every text and every switch
// back to a line pen.
CManagerDrawQt::CManagerDrawQt()
    : m_brush(QColor(255, 255, 255), Qt::SolidPattern), m_linePen(QBrush(QColor(0, 0, 0)), 0, Qt::SolidLine),
      m_textPen(QBrush(QColor(0, 0, 0)), 1, Qt::SolidLine), m_noBrush(NoBrushOfItsOwn())
{
    SetupDraw(CRectangle::None, CPosition::None, 0.0, DrawTypeScreen);
}

CManagerDrawQt::~CManagerDrawQt() = default;

// ReleasePainter deletes the painter given here, so one that is released that way must come from
// new. A null painter only resets the tracking, which described the previous painter.
void CManagerDrawQt::SetupPainter(QPainter* painter)
{
    m_painter = painter;
    if (!m_keepLaidOutTexts)
        m_laidOutTexts.Clear();
    // False makes UseLinePen do nothing, so BeginPainterState has to set the line pen before the
    // first shape.
    m_textPenSet = false;
    m_savedTextPenSet.clear();
    m_savedObjectStates.clear();
    if (!painter)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::HighQualityAntialiasing);
    painter->setRenderHint(QPainter::Qt4CompatiblePainting);
}

void CManagerDrawQt::ReleasePainter()
{
    // Deleting the painter ends painting on its device: the device must still exist here, and its
    // pixels can be read afterwards.
    delete m_painter;
    m_painter = nullptr;
    if (!m_keepLaidOutTexts)
        m_laidOutTexts.Clear();
}

QRect CManagerDrawQt::ConvertRectangle(CRectangle const& r)
{
    // Position and size are truncated separately, toward zero: left 10.6 with width 20.7 gives 10
    // and 20, so the right edge lands at 30 and not at 31.
    return QRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.GetWidth()),
                 static_cast<int>(r.GetHeight()));
}

void CManagerDrawQt::SetFontStyle(QFont& font, unsigned int style)
{
    font.setStyleStrategy(QFont::PreferAntialias);
    // Each attribute is written whether its bit is set or not, so a style replaces the one before
    // it instead of adding to it.
    font.setWeight((style & FontStyleBold) ? QFont::Bold : QFont::Normal);
    font.setItalic((style & FontStyleItalic) != 0);
    font.setUnderline((style & FontStyleUnderline) != 0);
    font.setStrikeOut((style & FontStyleStrikeOut) != 0);
}

bool CManagerDrawQt::IsFitByWidth(QSize const& a, QSize const& b)
{
    return CSize::IsFitByWidth(CSize(a.width(), a.height()), CSize(b.width(), b.height()));
}

QSize CManagerDrawQt::FitSizeBySize(QSize const& container, QSize const& shape, bool* fittedByWidth)
{
    CSize const fitted = CSize::FitSizeBySize(CSize(container.width(), container.height()),
                                              CSize(shape.width(), shape.height()), fittedByWidth);
    return QSize(static_cast<int>(fitted.GetSizeX()), static_cast<int>(fitted.GetSizeY()));
}

// Tells whether a shape can reach the rows of m_textsInside, which is in device coordinates. Only
// the vertical extent is tested, and a null rectangle there lets everything through. The margin
// uses the painter's current pen, so callers switch to the line pen first.
bool CManagerDrawQt::MayPaint(QRectF const& r) const
{
    if (m_textsInside.isNull())
        return true;
    QRectF const device = m_painter->combinedTransform().mapRect(r.normalized());
    // The pen's width on either side and the smoothing of its edges, with room to spare.
    qreal const pen = std::max<qreal>(1.0, m_painter->pen().widthF());
    // A pen of width 2 at zoom 3 gives a margin of 10 device pixels.
    qreal const margin = pen * std::max(1.0, std::abs(m_zoom)) + 4;
    // The edges are compared directly because QRectF::intersects is false for a rectangle without
    // height, which is what a horizontal line has.
    return device.bottom() + margin >= m_textsInside.top() && device.top() - margin <= m_textsInside.bottom();
}

// The early return relies on every change of m_linePen being sent to the painter at once, as
// OnSetColor and OnSetLineStyle do.
void CManagerDrawQt::UseLinePen()
{
    if (!m_textPenSet)
        return;
    m_painter->setPen(m_linePen);
    m_textPenSet = false;
}

void CManagerDrawQt::UseTextPen()
{
    if (m_textPenSet)
        return;
    m_painter->setPen(m_textPen);
    m_textPenSet = true;
}

// m_brush is the fill colour last set, m_fill the brush that shapes are due to use. Comparing
// first avoids marking the painter's state as changed for nothing.
void CManagerDrawQt::UseFillBrush()
{
    if (!(m_painter->brush() == m_fill))
        m_painter->setBrush(m_fill);
}

void CManagerDrawQt::UseNoBrush()
{
    if (m_painter->brush().style() != Qt::NoBrush)
        m_painter->setBrush(m_noBrush);
}

bool CManagerDrawQt::OnBeginDraw()
{
    BeginPainterState();
    if (!m_diagram)
        return false;
    CSizeQuarto const* size = m_diagram->GetPtrRetrieveSize();
    SetPainterOrigin(size ? size->GetSizeLeft() : 0.0, size ? size->GetSizeTop() : 0.0);
    return true;
}

void CManagerDrawQt::BeginPainterState()
{
    m_painter->save();
    // QPainter::save knows nothing of these two members, so they go on a stack of their own that
    // is popped together with the painter's restore.
    m_savedTextPenSet.push_back({m_textPenSet, m_fill});
    m_fill = m_brush;
    m_painter->setBrush(m_brush);
    m_painter->setPen(m_linePen);
    m_textPenSet = false;
    m_painter->setFont(m_font);
}

void CManagerDrawQt::SetPainterOrigin(double left, double top)
{
    // Qt applies the scaling to a point before the translation: with left 10 and zoom 2, x = 5
    // lands at 5 * 2 + 20 = 30.
    QTransform transform;
    transform.translate(left * m_zoom, top * m_zoom);
    transform.scale(m_zoom, m_zoom);
    // False replaces the world transform, so repeated calls do not add up.
    m_painter->setWorldTransform(transform, false);
}

bool CManagerDrawQt::OnFinishDraw()
{
    m_painter->restore();
    RestoreTextPenSet();
    return true;
}

bool CManagerDrawQt::OnBeginDrawObject(IObjectDraw* object)
{
    CManagerDraw::OnBeginDrawObject(object);
    SaveObjectState();
    return true;
}

bool CManagerDrawQt::OnFinishDrawObject(IObjectDraw* object)
{
    CManagerDraw::OnFinishDrawObject(object);
    RestoreObjectState();
    return true;
}

// Keeps the few values an object may change instead of calling QPainter::save for each object. The
// font stays empty until KeepObjectFont fills it at the first font change.
void CManagerDrawQt::SaveObjectState()
{
    // A saved state always holds the line pen, as a restore would otherwise bring back the text
    // pen where the line pen of that time is expected.
    UseLinePen();
    m_savedObjectStates.push_back({m_painter->pen(), m_fill, std::nullopt, m_textPenSet});
}

// The painter's font before the object's first font change.
void CManagerDrawQt::KeepObjectFont()
{
    // Has to run before setFont. A second font change in the same object finds the font already
    // kept and leaves it alone.
    if (!m_savedObjectStates.empty() && !m_savedObjectStates.back().font)
        m_savedObjectStates.back().font = m_painter->font();
}

// Puts back the painter's pen and font and the pending fill. The members m_linePen, m_brush and
// m_font keep the values last set, and a call without a saved state does nothing.
void CManagerDrawQt::RestoreObjectState()
{
    if (m_savedObjectStates.empty())
        return;
    stObjectState const& saved = m_savedObjectStates.back();
    // Each is set only where the object changed it: an unchanged one stays clean for the device.
    m_painter->setPen(saved.pen);
    // The painter's own brush is left as it is; UseFillBrush corrects it at the next filled shape.
    m_fill = saved.fill;
    if (saved.font && !(m_painter->font() == *saved.font))
        m_painter->setFont(*saved.font);
    m_textPenSet = saved.textPenSet;
    // Popped last, since saved refers to this element.
    m_savedObjectStates.pop_back();
}

void CManagerDrawQt::RestoreTextPenSet()
{
    if (m_savedTextPenSet.empty())
        return;
    m_textPenSet = m_savedTextPenSet.back().textPenSet;
    m_fill = m_savedTextPenSet.back().fill;
    m_savedTextPenSet.pop_back();
}

void CManagerDrawQt::OnSetColor(TenmDrawColor role, CColor color)
{
    bool const none = color == ColorNone;
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF8000 becomes 255, 128, 0.
    // Higher bits are ignored.
    QColor const qcolor(static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                        static_cast<int>(color & 0xFF));
    switch (role)
    {
    case DrawColorFill:
        // Nothing is sent to the painter here; the next shape that fills picks the brush up
        // through UseFillBrush.
        m_brush = none ? m_noBrush : QBrush(qcolor, Qt::SolidPattern);
        m_fill = m_brush;
        break;
    case DrawColorLine:
        if (none)
            m_linePen.setStyle(Qt::NoPen);
        else
        {
            // A cosmetic pen keeps its width on the device whatever the zoom.
            if (m_drawType & 2)
                m_linePen.setCosmetic(true);
            // Colour none overwrote the pen's style with NoPen, so a real colour brings back the
            // style kept by OnSetLineStyle, such as dashes.
            m_linePen.setStyle(static_cast<Qt::PenStyle>(m_penStyle));
            m_linePen.setColor(qcolor);
        }
        m_painter->setPen(m_linePen);
        m_textPenSet = false;
        break;
    case DrawColorText:
        if (none)
            m_textPen.setStyle(Qt::NoPen);
        else
        {
            m_textPen.setStyle(Qt::SolidLine);
            m_textPen.setColor(qcolor);
        }
        // While the line pen is in use the change waits for UseTextPen; sending it now would make
        // the next line use the text pen.
        if (m_textPenSet)
            m_painter->setPen(m_textPen);
        break;
    default: break;
    }
}

void CManagerDrawQt::OnSetFont(QString const& family, double size)
{
    m_font.setStyleStrategy(QFont::PreferAntialias);
    m_font.setFamily(family);
    // The size is truncated, 12.9 to 12. Below 1 it becomes 0, which Qt does not accept as a pixel
    // size, so the previous size stays.
    int const pixels = static_cast<int>(size);
    if (pixels > 0)
        m_font.setPixelSize(pixels);
    KeepObjectFont();
    m_painter->setFont(m_font);
}

void CManagerDrawQt::OnSetFontStyle(unsigned int style)
{
    SetFontStyle(m_font, style);
    KeepObjectFont();
    m_painter->setFont(m_font);
}

void CManagerDrawQt::OnSetLineStyle(long style, double width)
{
    // The first matching bit wins, so solid together with dashed gives solid, and a style with
    // none of these bits is solid too.
    Qt::PenStyle qstyle = Qt::SolidLine;
    if (style & LineStyleNone)
        qstyle = Qt::NoPen;
    else if (style & LineStyleSolid)
        qstyle = Qt::SolidLine;
    else if (style & LineStyleDashed)
        qstyle = Qt::DashLine;
    else if (style & LineStyleDotted)
        qstyle = Qt::DotLine;
    m_linePen.setStyle(qstyle);
    // A width below 1 truncates to 0, which Qt draws as a cosmetic line one pixel wide.
    m_linePen.setWidth(static_cast<int>(width));
    m_painter->setPen(m_linePen);
    m_textPenSet = false;
    m_penStyle = qstyle;
}

// Mirrors what Qt::TextSingleLine does to white space when drawing, so that measured widths match.
// Characters are replaced one for one: a carriage return and line feed become two spaces.
QString CManagerDrawQt::AsDrawnOnOneLine(QString const& text)
{
    QString shown = text;
    for (QChar& c : shown)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return shown;
}

double CManagerDrawQt::OnGetTextWidth(QString const& text)
{
    // Measures with the font the painter holds, which after an object's restore can differ from
    // m_font.
    return QFontMetrics(m_painter->font()).horizontalAdvance(AsDrawnOnOneLine(text));
}

void CManagerDrawQt::OnDrawText(QString const& text, CRectangle const& r, unsigned int flags)
{
    int qflags = 0;
    if (flags & TextAlignLeft)
        qflags |= Qt::AlignLeft;
    if (flags & TextAlignCenter)
        qflags |= Qt::AlignCenter;
    if (flags & TextAlignRight)
        qflags |= Qt::AlignRight;
    if (flags & TextAlignTop)
        qflags |= Qt::AlignTop;
    if (flags & TextAlignVCenter)
        qflags |= Qt::AlignVCenter;
    if (flags & TextAlignBottom)
        qflags |= Qt::AlignBottom;
    qflags |= (flags & TextWordWrap) ? Qt::TextWordWrap : Qt::TextSingleLine;
    QRect const rect = ConvertRectangle(r);
    if (!m_textsInside.isNull())
    {
        // A text paints within its rectangle (drawn whole only when it fits, else clipped to it)
        // but for the ink of its glyphs beyond their boxes, less than a line: its height.
        QRectF const device = m_painter->combinedTransform().mapRect(QRectF(rect)).normalized();
        qreal const margin = device.height() + 4;
        // Tested before the text pen is chosen, so a skipped text costs no pen switch.
        if (!device.adjusted(-margin, -margin, margin, margin).intersects(m_textsInside))
            return;
    }
    UseTextPen();
    // Draw returns false when it has not drawn the text, and the painter then lays it out itself.
    if (!m_laidOutTexts.Draw(*m_painter, rect, qflags, text))
        m_painter->drawText(rect, qflags, text);
}

CRectangle CManagerDrawQt::OnDrawRectangle(CRectangle const& r)
{
    UseLinePen();
    // An opaque white fill over white changes no pixel, so only the outline is drawn. m_fill is
    // left alone, and the next filled shape gets its brush back.
    if (m_whiteBeneath && m_fill.style() == Qt::SolidPattern && m_fill.color().rgba() == 0xFFFFFFFFu)
        UseNoBrush();
    else
        UseFillBrush();
    QRect const rect = ConvertRectangle(r);
    if (MayPaint(QRectF(rect)))
        m_painter->drawRect(rect);
    return r;
}

void CManagerDrawQt::OnDrawRoundedRectangle(CRectangle const& r, double radiusX, double radiusY)
{
    QRectF const rect(ConvertRectangle(r));
    UseLinePen();
    UseFillBrush();
    if (!MayPaint(rect))
        return;
    // The hint shifts outlines slightly, and it is turned off for even pen widths only, 0
    // included. It must be on again afterwards, as SetupPainter set it for the other shapes.
    bool const even = m_painter->pen().width() % 2 == 0;
    if (even)
        m_painter->setRenderHint(QPainter::Qt4CompatiblePainting, false);
    m_painter->drawRoundedRect(rect, radiusX, radiusY, Qt::AbsoluteSize);
    if (even)
        m_painter->setRenderHint(QPainter::Qt4CompatiblePainting, true);
}

void CManagerDrawQt::OnDrawEllipse(CRectangle const& r)
{
    UseLinePen();
    UseFillBrush();
    QRect const rect = ConvertRectangle(r);
    if (MayPaint(QRectF(rect)))
        m_painter->drawEllipse(rect);
}

void CManagerDrawQt::OnDrawLine(CPosition const& a, CPosition const& b)
{
    UseLinePen();
    // Endpoints may come in any order, giving a rectangle of negative size that MayPaint
    // normalizes. Unlike rectangles, lines keep their fractions.
    if (MayPaint(QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y))))
        m_painter->drawLine(QLineF(a.x, a.y, b.x, b.y));
}

void CManagerDrawQt::OnDrawPath(std::vector<CPosition> const& points)
{
    QPainterPath path;
    path.reserve(static_cast<int>(points.size()));
    bool first = true;
    for (CPosition const& p : points)
    {
        if (first)
            path.moveTo(p.x, p.y);
        else
            path.lineTo(p.x, p.y);
        first = false;
    }
    UseLinePen();
    // drawPath would otherwise fill the area between an open path's ends.
    UseNoBrush();
    m_painter->drawPath(path);
    // The fill brush after a path is the fill colour's again.
    m_fill = m_brush;
}

void CManagerDrawQt::OnDrawPolygon(std::vector<CPosition> const& points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (CPosition const& p : points)
        polygon << QPointF(p.x, p.y);
    UseLinePen();
    UseFillBrush();
    // The polygon is closed by Qt, and areas its outline covers twice stay unfilled.
    m_painter->drawPolygon(polygon, Qt::OddEvenFill);
}

CRectangle CManagerDrawQt::ImageRectangle(CRectangle const& r, double width, double height) const
{
    CRectangle moved = r;
    moved.Move(m_origin.x, m_origin.y);
    // An image 40 wide in a rectangle from 0 to 100 gets dx = 30 and spans 30 to 70; one 140 wide
    // gets dx = -20 and spans -20 to 120.
    double const dx = (moved.GetWidth() - width) / 2;
    double const dy = (moved.GetHeight() - height) / 2;
    // Deflating by a negative amount lets a larger image overflow on both sides.
    return CRectangle(moved.left + dx, moved.top + dy, moved.right - dx, moved.bottom - dy);
}

void CManagerDrawQt::OnDrawImage(QPixmap& pixmap, CRectangle const& r)
{
    CRectangle const at = ImageRectangle(r, pixmap.width(), pixmap.height());
    // Only the corner is used: the rectangle centres the image but does not scale it. Truncating
    // puts the corner on whole diagram units.
    m_painter->drawPixmap(QPointF(std::trunc(at.left), std::trunc(at.top)), pixmap);
}

void CManagerDrawQt::OnDrawImage(QImage& image, CRectangle const& r)
{
    CRectangle const at = ImageRectangle(r, image.width(), image.height());
    m_painter->drawImage(QPointF(std::trunc(at.left), std::trunc(at.top)), image);
}
} // namespace Extension
} // namespace Diagram
