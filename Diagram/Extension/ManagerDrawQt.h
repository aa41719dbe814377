#pragma once

#include "Diagram/Core/ManagerDraw.h"
#include "Diagram/Extension/TextLayoutCache.h"

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace Diagram
{
namespace Extension
{
// The renderer on a QPainter: diagram units reach the device through the world transform
// (the diagram's left and top extents, then the zoom); the origin stays in the renderer.
class CManagerDrawQt : public CManagerDraw
{
public:
    CManagerDrawQt();
    ~CManagerDrawQt() override;

    void SetupPainter(QPainter* painter);
    void ReleasePainter();
    QPainter* GetPainter() const { return m_painter; }

    static QRect ConvertRectangle(CRectangle const& r);
    static void SetFontStyle(QFont& font, unsigned int style);
    // The text as a one-line drawing shows it: a line feed, a carriage return or a tab is a space.
    static QString AsDrawnOnOneLine(QString const& text);
    static bool IsFitByWidth(QSize const& a, QSize const& b);
    static QSize FitSizeBySize(QSize const& container, QSize const& shape, bool* fittedByWidth);

    // The pen style, brush, pens and font a pass starts from.
    struct stPainterState
    {
        int penStyle = 1;
        QBrush brush;
        QPen linePen;
        QPen textPen;
        QFont font;
    };
    stPainterState GetPainterState() const { return {m_penStyle, m_brush, m_linePen, m_textPen, m_font}; }
    void SetPainterState(stPainterState const& state)
    {
        m_penStyle = state.penStyle;
        m_brush = state.brush;
        m_linePen = state.linePen;
        m_textPen = state.textPen;
        m_font = state.font;
    }

    // The outcome of the last pass of a file renderer, with the reason of a failure.
    bool IsSucceeded() const { return m_succeeded; }
    QString const& GetErrorText() const { return m_errorText; }

protected:
    bool OnBeginDraw() override;
    bool OnFinishDraw() override;
    bool OnBeginDrawObject(IObjectDraw* object) override;
    bool OnFinishDrawObject(IObjectDraw* object) override;
    void OnSetColor(TenmDrawColor role, CColor color) override;
    void OnSetFont(QString const& family, double size) override;
    void OnSetFontStyle(unsigned int style) override;
    void OnSetLineStyle(long style, double width) override;
    double OnGetTextWidth(QString const& text) override;
    void OnDrawText(QString const& text, CRectangle const& r, unsigned int flags) override;
    CRectangle OnDrawRectangle(CRectangle const& r) override;
    void OnDrawRoundedRectangle(CRectangle const& r, double radiusX, double radiusY) override;
    void OnDrawEllipse(CRectangle const& r) override;
    void OnDrawLine(CPosition const& a, CPosition const& b) override;
    void OnDrawPath(std::vector<CPosition> const& points) override;
    void OnDrawPolygon(std::vector<CPosition> const& points) override;
    void OnDrawImage(QPixmap& pixmap, CRectangle const& r) override;
    void OnDrawImage(QImage& image, CRectangle const& r) override;

    void SetFailure(QString const& reason)
    {
        m_succeeded = false;
        m_errorText = reason;
    }
    void SetSuccess()
    {
        m_succeeded = true;
        m_errorText.clear();
    }

    QPainter* m_painter = nullptr;
    // When not null, the part of the device drawn into (a band of an image): texts that cannot
    // paint a pixel in it are passed over.
    QRectF m_textsInside;
    int m_penStyle = 1;
    QBrush m_brush;
    QPen m_linePen;
    QPen m_textPen;
    QFont m_font;
    // The texts laid out stay for the next painter (bands of one image, on devices alike).
    bool m_keepLaidOutTexts = false;
    // The device is still white under the next shape: a rectangle filled opaque white leaves its
    // fill out and draws its outline only (the same pixels, without writing every one again).
    bool m_whiteBeneath = false;
    void SetMostLaidOutTexts(size_t most) { m_laidOutTexts.SetMostTexts(most); }
    // The texts laid out go once nothing more is drawn with them (unless kept).
    void ForgetLaidOutTexts()
    {
        if (!m_keepLaidOutTexts)
            m_laidOutTexts.Clear();
    }
    // The pass's start on the painter (OnBeginDraw without the diagram): its state saved, the
    // pen, brush and font set; then the world transform for a diagram that extends this far left
    // and above its origin, at the zoom.
    void BeginPainterState();
    void SetPainterOrigin(double left, double top);
    // The painter's part of OnBeginDrawObject and OnFinishDrawObject: an object's drawing changes
    // the painter's pen, brush and font only, and these are set back after it. A painter's own
    // save and restore would hand the device the whole state again (a PDF page gets it written
    // out for every object).
    void SaveObjectState();
    void RestoreObjectState();

private:
    CRectangle ImageRectangle(CRectangle const& r, double width, double height) const;
    // Whether a shape within r (diagram units), stroked with the painter's pen, may paint a pixel
    // of the part drawn into: shapes of a band's objects that lie wholly above or below the band
    // are passed over (their pen and brush are still set, as they would have been).
    bool MayPaint(QRectF const& r) const;
    // The painter holds the text pen from a text until the next shape that strokes: texts in a
    // row share one pen change, and images draw with whichever pen is set.
    void UseLinePen();
    void UseTextPen();
    // The painter takes the fill brush only for a shape that fills (and no brush for a path):
    // lines, texts and images draw with whichever brush it holds, so a brush set between two
    // fills reaches the device once, or not at all when no fill follows.
    void UseFillBrush();
    void UseNoBrush();
    void RestoreTextPenSet();

    bool m_textPenSet = false;
    // The brush a fill is drawn with: the fill colour's, or what an object started from.
    QBrush m_fill;
    CTextLayoutCache m_laidOutTexts;
    // For each saved painter state: whether it held the text pen, and the fill brush.
    struct stPassState
    {
        bool textPenSet;
        QBrush fill;
    };
    std::vector<stPassState> m_savedTextPenSet;
    // What each object's drawing started from; the font only once the object sets one.
    struct stObjectState
    {
        QPen pen;
        QBrush fill;
        std::optional<QFont> font;
        bool textPenSet;
    };
    void KeepObjectFont();
    // No brush, in data of this renderer's own: the shared instance that every other no brush
    // refers to would have its count changed from every thread that paints.
    QBrush m_noBrush;
    std::vector<stObjectState> m_savedObjectStates;

    bool m_succeeded = false;
    QString m_errorText = QStringLiteral("nothing was drawn");
};
} // namespace Extension
} // namespace Diagram
