/*
 * Turns the drawing calls of diagram objects into a flat list of operations and plays that list
 * back into parts of an image. The recorder appends an entry per operation to shared arrays of
 * numbers, points, texts and images, and each object remembers where its operations and numbers
 * begin. The painter walks the objects it is given, skips those outside its visible rectangle and
 * hands the stored operations to the Qt renderer it derives from. Long paths can be cut for a
 * whole set of bands beforehand. Recording must be finished before cuts are computed or painters
 * run, because both only read the arrays and hold places in them.
 */
#include "Diagram/Extension/DrawList.h"

#include "Diagram/Core/ObjectInterfaces.h"

#include <QPainter>
#include <QPixmap>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Diagram
{
namespace Extension
{
namespace
{
// The rectangle as it was given, whichever way round its sides are.
CRectangle RectangleOf(double const* v)
{
    CRectangle r;
    r.left = v[0];
    r.top = v[1];
    r.right = v[2];
    r.bottom = v[3];
    return r;
}
} // namespace

// Recorder and painter must agree on these counts: Add stores this many numbers and Paint steps on
// by as many. A wrong count for one kind would shift the numbers of the operations after it in the
// object. Path and Polygon take none, since their data is in the points.
uint32_t CDrawList::ValueCount(TenmKind kind)
{
    switch (kind)
    {
    case SetColor:
    case SetFont: return 1;
    case SetLineStyle:
    case PathNearVisible: return 2;
    case Text:
    case Rectangle:
    case RoundedRectangle:
    case Ellipse:
    case Line:
    case Image: return 4;
    case SetFontStyle:
    case Path:
    case Polygon: return 0;
    }
    return 0;
}

void ClipToDevice(QPainter& painter, QImage const& image)
{
    // Qt takes a clip rectangle in the painter's current coordinates, so this belongs before the
    // origin and the band's shift are set, as in Paint; later transforms leave the clip where it
    // is.
    painter.setClipRect(image.rect());
}

void CDrawList::Clear()
{
    // Swapping with empty containers gives the memory back, which clear() need not do. Places
    // handed out earlier mean nothing afterwards, including those a recorder remembers in
    // m_textAt.
    std::vector<stObject>().swap(m_objects);
    std::deque<stOperation>().swap(m_operations);
    std::deque<double>().swap(m_values);
    std::vector<CPosition>().swap(m_points);
    std::vector<QString>().swap(m_texts);
    std::vector<QImage>().swap(m_images);
    std::vector<std::pair<uint32_t, uint64_t>>().swap(m_cutPaths);
}

// ---- CDrawListRecorder

CDrawListRecorder::CDrawListRecorder(CDrawList& list) : m_list(list), m_measure(1, 1, QImage::Format_RGB32)
{
    SetupPainter(new QPainter(&m_measure));
}

CDrawListRecorder::~CDrawListRecorder()
{
    // The painter draws on m_measure, which is destroyed before the base class destructor runs, so
    // it has to be released here.
    ReleasePainter();
}

void CDrawListRecorder::Record(IObjectDraw* object, CRectangle const& cull)
{
    // Both places are read before the object draws. With 10 operations in the list and 3 added,
    // the object gets the range 10 to 13, end excluded. The place of its numbers is kept too,
    // because kinds take different counts and it can't be worked out from the operation's index.
    auto const first = static_cast<uint32_t>(m_list.m_operations.size());
    uint64_t const values = m_list.m_values.size();
    BeginDrawObject(object);
    object->Draw(this);
    FinishDrawObject(object);
    m_list.m_objects.push_back({first, static_cast<uint32_t>(m_list.m_operations.size()), values, cull});
}

void CDrawListRecorder::Add(CDrawList::TenmKind kind, uint32_t value, uint32_t at, double v0, double v1, double v2,
                            double v3)
{
    m_list.m_operations.push_back({value, at, kind});
    double const v[4] = {v0, v1, v2, v3};
    // Only the numbers the kind uses are stored: SetFont appends v0 alone, Ellipse all four,
    // Polygon none.
    m_list.m_values.insert(m_list.m_values.end(), v, v + CDrawList::ValueCount(kind));
}

void CDrawListRecorder::AddRectangle(CDrawList::TenmKind kind, CRectangle const& r, uint32_t value, uint32_t at)
{
    Add(kind, value, at, r.left, r.top, r.right, r.bottom);
}

uint32_t CDrawListRecorder::AddPoints(std::vector<CPosition> const& points)
{
    auto const at = static_cast<uint32_t>(m_list.m_points.size());
    m_list.m_points.insert(m_list.m_points.end(), points.begin(), points.end());
    return at;
}

// The state changes go to the measuring painter too: texts are measured in the font it holds.
void CDrawListRecorder::OnSetColor(TenmDrawColor role, CColor color)
{
    CManagerDrawQt::OnSetColor(role, color);
    double v = 0;
    static_assert(sizeof(color) == sizeof(v), "a colour is kept in a double's bytes");
    // The colour's bytes are copied, not converted; the double is only a container, and Play
    // copies the bytes back the same way.
    std::memcpy(&v, &color, sizeof(color));
    Add(CDrawList::SetColor, static_cast<uint32_t>(role), 0, v);
}

uint32_t CDrawListRecorder::AddText(QString const& text)
{
    // A null text equals an empty one: it is kept apart.
    auto const found = text.isNull() ? m_textAt.constEnd() : m_textAt.constFind(text);
    // A null text never enters the hash, so each one drawn gets an entry of its own and is played
    // back as null, not as an empty text.
    if (found != m_textAt.constEnd())
        return found.value();
    auto const at = static_cast<uint32_t>(m_list.m_texts.size());
    m_list.m_texts.push_back(text);
    if (!text.isNull())
        m_textAt.insert(text, at);
    return at;
}

void CDrawListRecorder::OnSetFont(QString const& family, double size)
{
    CManagerDrawQt::OnSetFont(family, size);
    Add(CDrawList::SetFont, 0, AddText(family), size);
}

void CDrawListRecorder::OnSetFontStyle(unsigned int style)
{
    CManagerDrawQt::OnSetFontStyle(style);
    Add(CDrawList::SetFontStyle, style);
}

void CDrawListRecorder::OnSetLineStyle(long style, double width)
{
    CManagerDrawQt::OnSetLineStyle(style, width);
    // The width goes first and the style second, the reverse of the parameters; Play reads them
    // back in that order.
    Add(CDrawList::SetLineStyle, 0, 0, width, static_cast<double>(style));
}

void CDrawListRecorder::OnDrawText(QString const& text, CRectangle const& r, unsigned int flags)
{
    AddRectangle(CDrawList::Text, r, flags, AddText(text));
}

CRectangle CDrawListRecorder::OnDrawRectangle(CRectangle const& r)
{
    AddRectangle(CDrawList::Rectangle, r);
    return r;
}

void CDrawListRecorder::OnDrawRoundedRectangle(CRectangle const& r, double radiusX, double radiusY)
{
    // The rectangle uses up the four numbers, so the two radii travel as one point.
    AddRectangle(CDrawList::RoundedRectangle, r, 0, AddPoints({CPosition(radiusX, radiusY)}));
}

void CDrawListRecorder::OnDrawEllipse(CRectangle const& r)
{
    AddRectangle(CDrawList::Ellipse, r);
}

void CDrawListRecorder::OnDrawLine(CPosition const& a, CPosition const& b)
{
    Add(CDrawList::Line, 0, 0, a.x, a.y, b.x, b.y);
}

void CDrawListRecorder::OnDrawPath(std::vector<CPosition> const& points)
{
    Add(CDrawList::Path, static_cast<uint32_t>(points.size()), AddPoints(points));
}

void CDrawListRecorder::OnDrawPathNearVisible(std::vector<CPosition> const& points, bool solid)
{
    // Only a solid path of several pieces is cut, and only at a zoom that has a margin.
    if (!solid || points.size() < 3 || !(GetZoom() > 0))
    {
        // With fewer than three points there is at most one piece, so nothing could be cut off.
        // The negated zoom test also catches NaN and keeps the division below from dividing by
        // zero.
        DrawPath(points);
        return;
    }
    // The origin must directly follow the points, as it is looked up at at + value: five points
    // from place 40 on put it at 45.
    uint32_t const at = AddPoints(points);
    AddPoints({GetOrigin()});
    auto const place = static_cast<double>(m_list.m_cutPaths.size());
    // Noted before Add, while the two sizes are still the places that the new operation and its
    // first number will take.
    m_list.m_cutPaths.emplace_back(static_cast<uint32_t>(m_list.m_operations.size()), m_list.m_values.size());
    // The margin is in diagram units: a line width of 1 at zoom 0.5 gives (2 + 1) / 0.5 = 6.
    Add(CDrawList::PathNearVisible, static_cast<uint32_t>(points.size()), at, (2 + GetLineWidth()) / GetZoom(), place);
}

void CDrawListRecorder::OnDrawPolygon(std::vector<CPosition> const& points)
{
    Add(CDrawList::Polygon, static_cast<uint32_t>(points.size()), AddPoints(points));
}

// A raster pixmap paints as the image it holds; an image is read, never written, by the painters.
void CDrawListRecorder::OnDrawImage(QPixmap& pixmap, CRectangle const& r)
{
    QImage image = pixmap.toImage();
    OnDrawImage(image, r);
}

void CDrawListRecorder::OnDrawImage(QImage& image, CRectangle const& r)
{
    // The image's index is the size before the push below, so the operation has to be added first.
    AddRectangle(CDrawList::Image, r, static_cast<uint32_t>(m_list.m_images.size()), AddPoints({GetOrigin()}));
    m_list.m_images.push_back(image);
}

// ---- CDrawListBandCuts

CDrawListBandCuts::CDrawListBandCuts(CDrawList const& list, std::vector<CRectangle> const& visible)
{
    // The searches below need tops and bottoms that ascend. Returning early leaves m_paths empty,
    // so Find fails for each path and the painter cuts it band by band itself.
    for (size_t b = 0; b < visible.size(); ++b)
    {
        CRectangle const& r = visible[b];
        if (r.IsAll() || r == CRectangle::None || !std::isfinite(r.top) || !std::isfinite(r.bottom) ||
            !(r.top <= r.bottom) || (b > 0 && !(visible[b - 1].top <= r.top && visible[b - 1].bottom <= r.bottom)))
            return;
    }
    auto const bandCount = static_cast<int64_t>(visible.size());
    std::vector<std::pair<int64_t, int64_t>> reach; // the bands [from, to) each piece may meet
    std::vector<CRectangle> near;
    double nearMargin = 0;
    for (auto const& cut : list.m_cutPaths)
    {
        CDrawList::stOperation const& operation = list.m_operations[cut.first];
        double const margin = list.m_values[cut.second];
        // A negative margin may turn a near rectangle over: such a path is cut in each band.
        if (!(margin >= 0) || !std::isfinite(margin))
        {
            // The entry is still needed: a path's index in m_paths must equal its place in
            // m_cutPaths.
            m_paths.push_back({false, 0, 0, 0});
            continue;
        }
        // The near rectangles of the margin (most paths share one); their tops and bottoms
        // ascend as the bands' do.
        if (near.empty() || !(nearMargin == margin))
        {
            near = visible;
            for (CRectangle& r : near)
                r.Inflate(margin, margin);
            nearMargin = margin;
        }
        // The first band from lo on where holds is false, holds being true for the bands before it.
        auto firstNot = [bandCount](int64_t lo, auto&& holds) {
            // Binary search, which gives bandCount if holds is never false. With 8 bands and holds
            // true for 0 to 2, it tests 4, 2 and 3 and returns 3.
            for (int64_t n = bandCount - lo; n > 0;)
            {
                int64_t const half = n / 2;
                if (holds(lo + half))
                    lo += half + 1, n -= half + 1;
                else
                    n = half;
            }
            return lo;
        };
        CPosition const* points = list.m_points.data() + operation.at;
        uint32_t const count = operation.value;
        reach.clear();
        int64_t from = bandCount, to = 0;
        for (uint32_t k = 1; k < count; ++k)
        {
            double t = points[k - 1].y, d = points[k].y;
            if (t > d)
                std::swap(t, d);
            // A piece reaches from the first band whose bottom isn't above it to the first whose
            // top is below it. With near bands 0 to 10, 8 to 20 and 18 to 30, a piece from 9 to 12
            // gets [0, 2). A NaN fails its comparison and so only widens the range.
            int64_t const lo = firstNot(0, [&](int64_t b) { return t > near[static_cast<size_t>(b)].bottom; });
            int64_t const hi = firstNot(lo, [&](int64_t b) { return !(near[static_cast<size_t>(b)].top > d); });
            reach.emplace_back(lo, hi);
            if (lo < hi)
            {
                from = std::min(from, lo);
                to = std::max(to, hi);
            }
        }
        // If no piece reaches a band, from is still bandCount and to is 0, which becomes a path
        // with no bands. Otherwise the path takes one slot in m_runs for each band from the first
        // to the last reached.
        stPath path{true, from < to ? from : 0, from < to ? static_cast<uint32_t>(to - from) : 0, m_runs.size()};
        // The start value is an empty run, first above last, which the min and max below can only
        // extend.
        m_runs.resize(m_runs.size() + path.bands, {UINT32_MAX, 0});
        for (uint32_t k = 1; k < count; ++k)
            for (int64_t b = reach[k - 1].first; b < reach[k - 1].second; ++b)
                if (CManagerDraw::PieceMeets(points[k - 1], points[k], near[static_cast<size_t>(b)]))
                {
                    // Piece k joins points k - 1 and k. A band met by pieces 3 and 5 gets the run
                    // 2 to 5, so piece 4 between them is drawn as well and the run stays one
                    // unbroken path.
                    auto& run = m_runs[path.at + static_cast<size_t>(b - path.firstBand)];
                    run.first = std::min(run.first, k - 1);
                    run.second = std::max(run.second, k);
                }
        m_paths.push_back(path);
    }
}

// False means the caller must cut the path itself. True with first 1 and last 0 means the path is
// known to have nothing in this band.
bool CDrawListBandCuts::Find(uint32_t path, int64_t band, uint32_t& first, uint32_t& last) const
{
    if (path >= m_paths.size() || !m_paths[path].known)
        return false;
    stPath const* const found = &m_paths[path];
    first = 1;
    last = 0;
    if (band >= found->firstBand && band - found->firstBand < static_cast<int64_t>(found->bands))
    {
        auto const& run = m_runs[found->at + static_cast<size_t>(band - found->firstBand)];
        first = run.first;
        last = run.second;
    }
    return true;
}

// ---- CDrawListPainter

namespace
{
// Copies of their own of a pass's brush, pens and font, equal to them: painters on other threads
// then count no references on shared data, whose cache lines each object's state changes and
// restores would pass from core to core.
QBrush OwnBrush(QBrush brush)
{
    QColor const color = brush.color();
    // Setting a colour equal to the present one might change nothing and leave the data shared, so
    // the brush first takes a different colour: black goes by way of white, others by way of
    // black.
    brush.setColor(color == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black));
    brush.setColor(color);
    return brush;
}

QPen OwnPen(QPen pen)
{
    pen.setBrush(OwnBrush(pen.brush()));
    return pen;
}

QImage ImageOfDpi(int dpi)
{
    QImage image(1, 1, QImage::Format_RGB32);
    // Qt wants dots per metre, and an inch is 0.0254 m: 96 dpi becomes 3780, which Qt rounds back
    // to 96.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

// A font is copied as a font for a device of another resolution, then for one of its own; the
// font itself where its resolution is none of the usual ones.
QFont OwnFont(QFont const& font)
{
    for (int dpi : {96, 72, 75, 100, 120, 144, 192})
    {
        QImage const same = ImageOfDpi(dpi);
        // QFont shares its data when the device has the font's own resolution, so a copy that is
        // still shared shows that dpi is the right one.
        if (same.logicalDpiY() != dpi || !QFont(font, &same).isCopyOf(font))
            continue;
        QImage const other = ImageOfDpi(dpi + 1);
        QFont const moved(font, &other);
        QFont own(moved, &same);
        // The detour is accepted only if the result shares data with neither font and still equals
        // the original; otherwise the shared font is used.
        if (!own.isCopyOf(font) && !own.isCopyOf(moved) && own == font)
            return own;
        break;
    }
    return font;
}
} // namespace

CDrawListPainter::CDrawListPainter(stPass const& pass) : m_pass(pass)
{
    // m_pass was copied with shared data; these replacements are what each later Paint starts
    // from.
    m_pass.state.brush = OwnBrush(pass.state.brush);
    m_pass.state.linePen = OwnPen(pass.state.linePen);
    m_pass.state.textPen = OwnPen(pass.state.textPen);
    m_pass.state.font = OwnFont(pass.state.font);
    m_keepLaidOutTexts = true;
    // One of a few painters that share the bands: each keeps fewer texts than a renderer alone.
    SetMostLaidOutTexts(1024);
}

CDrawListPainter::~CDrawListPainter()
{
    ReleasePainter();
}

std::vector<CPosition> CDrawListPainter::Points(CDrawList const& list, uint32_t at, uint32_t count,
                                                CPosition const& origin) const
{
    std::vector<CPosition> points;
    points.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        CPosition const& p = list.m_points[at + i];
        points.emplace_back(p.x + origin.x, p.y + origin.y);
    }
    return points;
}

void CDrawListPainter::Paint(CDrawList const& list, std::vector<uint32_t> const& objects, CRectangle const& visible,
                             QImage& image, int top, int rows, CDrawListBandCuts const* cuts, int64_t band)
{
    // The cuts must come from this same list, and band is the index of the visible rectangle among
    // those they were built with.
    m_cuts = cuts;
    m_band = band;
    SetPainterState(m_pass.state);
    m_zoom = m_pass.zoom;
    m_drawType = m_pass.type;
    m_visible = visible;
    m_origin = CPosition(0, 0);
    SetupPainter(new QPainter(&image));
    ClipToDevice(*m_painter, image);
    BeginPainterState();
    SetPainterOrigin(m_pass.left, m_pass.top);
    // Multiplied on the right, the shift applies after the zoom and origin, so it counts in image
    // rows: with top 512, picture row 520 lands on row 8.
    m_painter->setWorldTransform(m_painter->worldTransform() * QTransform::fromTranslate(0, -top));
    m_textsInside = QRectF(0, 0, image.width(), rows);
    auto const& recorded = list.m_objects;
    auto const& operations = list.m_operations;
    m_whiteBeneath = m_imagesWhite;
    for (uint32_t index : objects)
    {
        CDrawList::stObject const& object = recorded[index];
        if (!(object.cull == CRectangle::None || object.cull.IsInterSecting(m_visible)))
            continue;
        SaveObjectState();
        // Numbers are found from the object's own start, so a culled object can be skipped without
        // counting through its operations.
        uint64_t values = object.values;
        for (uint32_t i = object.first; i < object.end; ++i)
        {
            CDrawList::stOperation const& operation = operations[i];
            uint32_t const count = CDrawList::ValueCount(operation.kind);
            // A deque isn't contiguous, and one operation's numbers may lie in two blocks, so they
            // are copied out before Play gets a pointer to them.
            double v[4] = {0, 0, 0, 0};
            for (uint32_t k = 0; k < count; ++k)
                v[k] = list.m_values[values + k];
            values += count;
            Play(list, operation, v);
            // Anything but a state change may have painted.
            CDrawList::TenmKind const kind = operation.kind;
            // Cleared even if the operation drew nothing in this band; that costs at most a
            // needless white fill, while leaving one out over painted pixels would show. Culled
            // objects never get here.
            if (kind != CDrawList::SetColor && kind != CDrawList::SetFont && kind != CDrawList::SetFontStyle &&
                kind != CDrawList::SetLineStyle)
                m_whiteBeneath = false;
        }
        RestoreObjectState();
    }
    CManagerDrawQt::OnFinishDraw();
    ReleasePainter();
    m_whiteBeneath = false;
    m_textsInside = QRectF();
    // The cuts belong to the caller and may be gone after this call.
    m_cuts = nullptr;
}

void CDrawListPainter::Play(CDrawList const& list, CDrawList::stOperation const& operation, double const* v)
{
    switch (operation.kind)
    {
    case CDrawList::SetColor:
    {
        CColor color;
        std::memcpy(&color, &v[0], sizeof(color));
        OnSetColor(static_cast<TenmDrawColor>(operation.value), color);
        break;
    }
    case CDrawList::SetFont: OnSetFont(list.m_texts[operation.at], v[0]); break;
    case CDrawList::SetFontStyle: OnSetFontStyle(operation.value); break;
    case CDrawList::SetLineStyle: OnSetLineStyle(static_cast<long>(v[1]), v[0]); break;
    case CDrawList::Text: OnDrawText(list.m_texts[operation.at], RectangleOf(v), operation.value); break;
    case CDrawList::Rectangle: OnDrawRectangle(RectangleOf(v)); break;
    case CDrawList::RoundedRectangle:
    {
        CPosition const& radii = list.m_points[operation.at];
        OnDrawRoundedRectangle(RectangleOf(v), radii.x, radii.y);
        break;
    }
    case CDrawList::Ellipse: OnDrawEllipse(RectangleOf(v)); break;
    case CDrawList::Line: OnDrawLine(CPosition(v[0], v[1]), CPosition(v[2], v[3])); break;
    case CDrawList::Path: OnDrawPath(Points(list, operation.at, operation.value, CPosition(0, 0))); break;
    case CDrawList::PathNearVisible:
    {
        uint32_t first = 0, last = 0;
        if (m_cuts && m_cuts->Find(static_cast<uint32_t>(v[1]), m_band, first, last))
        {
            // An empty run draws nothing, yet the case still ends here, as there is no need to cut
            // the path again.
            if (first <= last)
                OnDrawPath(Points(list, operation.at + first, last - first + 1,
                                  list.m_points[operation.at + operation.value]));
            break;
        }
        std::vector<CPosition> cut;
        if (CutNearVisible(list.m_points.data() + operation.at, operation.value,
                           list.m_points[operation.at + operation.value], v[0], cut))
            OnDrawPath(cut);
        break;
    }
    case CDrawList::Polygon: OnDrawPolygon(Points(list, operation.at, operation.value, CPosition(0, 0))); break;
    case CDrawList::Image:
    {
        // An image is drawn with the origin it was recorded under, which is set back to zero
        // afterwards so that it doesn't move later operations.
        m_origin = list.m_points[operation.at];
        // The painter only reads the image: no copy, which would count a reference on the list's
        // image from every thread.
        OnDrawImage(const_cast<QImage&>(list.m_images[operation.value]), RectangleOf(v));
        m_origin = CPosition(0, 0);
        break;
    }
    }
}
} // namespace Extension
} // namespace Diagram
