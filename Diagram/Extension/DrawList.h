#pragma once

#include "Diagram/Extension/ManagerDrawQt.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace Diagram
{
namespace Extension
{
// The raster engine draws thin aliased lines pixel by pixel; only under a clip rectangle of its
// own does it write the pixels straight into the image instead of through a span each, some
// forty times slower. A clip of the whole image leaves every pixel as it is.
void ClipToDevice(QPainter& painter, QImage const& image);

// What a pass gave the renderer, object by object, each object with the rectangle it is culled
// by: recorded once on the diagram's thread (CDrawListRecorder), then painted into any part of the
// picture (CDrawListPainter), on any thread, without the diagram. A path that a pass draws only
// near the visible part is kept whole and cut for each part as that pass would cut it.
class CDrawList
{
public:
    // v: the operation's numbers, ValueCount(kind) of them, kept apart in the order of the
    // operations (most operations set a state and take one number or none).
    enum TenmKind : uint8_t
    {
        SetColor,         // value: role, v[0]: colour
        SetFont,          // at: family, v[0]: size
        SetFontStyle,     // value: style
        SetLineStyle,     // v[0]: width, v[1]: style
        Text,             // value: flags, at: text, v: rectangle
        Rectangle,        // v: rectangle
        RoundedRectangle, // v: rectangle, at: the radii as a point
        Ellipse,          // v: rectangle
        Line,             // v: the two ends
        Path,             // at, value: points (moved by the origin)
        PathNearVisible,  // at, value: points (not moved), at + value: the origin, v[0]: margin, v[1]: its place
                          // among the cut paths
        Polygon,          // at, value: points
        Image,            // value: image, at: the origin as a point, v: rectangle
    };
    static uint32_t ValueCount(TenmKind kind);
    struct stOperation
    {
        uint32_t value;
        uint32_t at;
        TenmKind kind;
    };
    struct stObject
    {
        uint32_t first;
        uint32_t end;
        // The place of the first operation's numbers.
        uint64_t values;
        CRectangle cull;
    };

    std::vector<stObject> const& GetObjects() const { return m_objects; }
    std::deque<stOperation> const& GetOperations() const { return m_operations; }
    void Clear();

private:
    friend class CDrawListRecorder;
    friend class CDrawListPainter;
    friend class CDrawListBandCuts;

    std::vector<stObject> m_objects;
    // In blocks: no copy of the whole, nor room for as many again, while they grow.
    std::deque<stOperation> m_operations;
    std::deque<double> m_values;
    std::vector<CPosition> m_points;
    std::vector<QString> m_texts;
    std::vector<QImage> m_images;
    // The paths cut near the visible part: their operations, in order, and the places of their numbers.
    std::vector<std::pair<uint32_t, uint64_t>> m_cutPaths;
};

// Records a pass into a draw list instead of painting it: the objects' own code runs as it would
// for a painter (texts are measured with a painter of its own, on an image like the ones painted
// later), their operations are kept. The pass starts from the state set with SetPainterState.
class CDrawListRecorder : public CManagerDrawQt
{
public:
    explicit CDrawListRecorder(CDrawList& list);
    ~CDrawListRecorder() override;

    // Records the object's drawing, culled later by the rectangle (CRectangle::None: never).
    void Record(IObjectDraw* object, CRectangle const& cull);

protected:
    void OnSetColor(TenmDrawColor role, CColor color) override;
    void OnSetFont(QString const& family, double size) override;
    void OnSetFontStyle(unsigned int style) override;
    void OnSetLineStyle(long style, double width) override;
    void OnDrawText(QString const& text, CRectangle const& r, unsigned int flags) override;
    CRectangle OnDrawRectangle(CRectangle const& r) override;
    void OnDrawRoundedRectangle(CRectangle const& r, double radiusX, double radiusY) override;
    void OnDrawEllipse(CRectangle const& r) override;
    void OnDrawLine(CPosition const& a, CPosition const& b) override;
    void OnDrawPath(std::vector<CPosition> const& points) override;
    void OnDrawPathNearVisible(std::vector<CPosition> const& points, bool solid) override;
    void OnDrawPolygon(std::vector<CPosition> const& points) override;
    void OnDrawImage(QPixmap& pixmap, CRectangle const& r) override;
    void OnDrawImage(QImage& image, CRectangle const& r) override;

private:
    // The operation and its numbers (as many as its kind takes, the rest zero).
    void Add(CDrawList::TenmKind kind, uint32_t value = 0, uint32_t at = 0, double v0 = 0, double v1 = 0, double v2 = 0,
             double v3 = 0);
    void AddRectangle(CDrawList::TenmKind kind, CRectangle const& r, uint32_t value = 0, uint32_t at = 0);
    uint32_t AddPoints(std::vector<CPosition> const& points);
    // The place of a text in the list's texts: each text is kept once, however often it is drawn.
    uint32_t AddText(QString const& text);

    CDrawList& m_list;
    QImage m_measure;
    QHash<QString, uint32_t> m_textAt;
};

// For each path of a draw list that is cut near the visible part, the run of its pieces that
// each band of an image draws (as CManagerDraw::PiecesNear gives it for the band's visible
// rectangle), found by one walk over its pieces instead of one in every band it is painted in.
class CDrawListBandCuts
{
public:
    // The bands' visible rectangles, top to bottom. Finds nothing (every look-up fails) unless
    // their tops and bottoms ascend and none is all or none.
    CDrawListBandCuts(CDrawList const& list, std::vector<CRectangle> const& visible);

    // The first and last point of the run that the cut path (its place among them) draws in the
    // band: true when known, first > last when no piece comes near it.
    bool Find(uint32_t path, int64_t band, uint32_t& first, uint32_t& last) const;

private:
    struct stPath
    {
        bool known;
        // Bands from firstBand on, their runs from at on in m_runs; the other bands have none.
        int64_t firstBand;
        uint32_t bands;
        size_t at;
    };
    // By the paths' places.
    std::vector<stPath> m_paths;
    // first, last; first > last where no piece comes near.
    std::vector<std::pair<uint32_t, uint32_t>> m_runs;
};

// Paints the objects of a draw list into a part of the picture as the recorded pass would have
// painted them there. Keeps its laid-out texts from one part to the next: use one for parts
// painted on one thread.
class CDrawListPainter : public CManagerDrawQt
{
public:
    // The pass: its start state, zoom and type, and how far the diagram extends left and above
    // its origin.
    struct stPass
    {
        stPainterState state;
        double zoom = 1.0;
        TenmDrawType type = DrawTypeImage;
        double left = 0.0;
        double top = 0.0;
    };

    explicit CDrawListPainter(stPass const& pass);
    ~CDrawListPainter() override;

    // The images painted into are white: until the first shape of a band is painted, white fills
    // of rectangles are left out (a diagram's background, which would write every pixel again).
    void SetImagesWhite(bool white) { m_imagesWhite = white; }

    // Paints those of the objects (indexes into the list, ascending) whose cull rectangle meets
    // the visible rectangle (in diagram units) into the first rows of the image, whose first row
    // is the picture's row top: objects, texts and paths as a pass of that visible rectangle would.
    // With cuts, the paths cut near the visible rectangle take their runs of the band from them.
    void Paint(CDrawList const& list, std::vector<uint32_t> const& objects, CRectangle const& visible, QImage& image,
               int top, int rows, CDrawListBandCuts const* cuts = nullptr, int64_t band = 0);

private:
    // Plays the operation whose numbers start at v.
    void Play(CDrawList const& list, CDrawList::stOperation const& operation, double const* v);
    std::vector<CPosition> Points(CDrawList const& list, uint32_t at, uint32_t count, CPosition const& origin) const;

    stPass m_pass;
    CDrawListBandCuts const* m_cuts = nullptr;
    int64_t m_band = 0;
    bool m_imagesWhite = false;
};
} // namespace Extension
} // namespace Diagram
