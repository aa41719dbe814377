#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/TextRuns.h"
#include "Diagram/Extension/ManagerDrawQt.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>
#include <memory>

using namespace Diagram;
using namespace Diagram::Extension;

namespace
{
constexpr QRgb kBackground = 0xFF808080;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

// A renderer painting on a grey 200 x 200 image, one pass open between construction and Finish.
class Canvas
{
public:
    explicit Canvas(double zoom = 1.0, TenmDrawType type = DrawTypeImage, bool clipped = false)
        : image(200, 200, QImage::Format_RGB32)
    {
        image.fill(kBackground);
        painter = new QPainter(&image);
        if (clipped)
            painter->setClipRect(image.rect());
        renderer.SetManagerDiagram(diagram);
        renderer.SetupPainter(painter);
        renderer.SetupDraw(CRectangle::All, CPosition(0, 0), zoom, type);
        EXPECT_TRUE(renderer.BeginDraw());
    }
    ~Canvas() { diagram->Delete(); }
    QImage const& Finish()
    {
        renderer.FinishDraw();
        renderer.ReleasePainter();
        return image;
    }
    // Pixels of the colour in column x.
    int CountInColumn(int x, QRgb color) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            n += image.pixel(x, y) == color;
        return n;
    }

    CDiagram* diagram = new CDiagram();
    QImage image;
    QPainter* painter;
    CManagerDrawQt renderer;
};
} // namespace

TEST(QtPainter, RectanglesLandOnTruncatedIntegerRectangles)
{
    Canvas canvas;
    canvas.renderer.SetColor(DrawColorFill, 0xFF0000);
    canvas.renderer.SetColor(DrawColorLine, 0x0000FF);
    canvas.renderer.DrawRectangle(CRectangle(10.7, 5.2, 30.9, 25.0));
    QImage const& image = canvas.Finish();
    // The integer rectangle at (10, 5), 20 x 19: outline on columns 10 and 30, rows 5 and 24.
    struct Case
    {
        int x, y;
        QRgb color;
    };
    for (Case const& c :
         {Case{10, 5, kBlue}, Case{30, 24, kBlue}, Case{30, 5, kBlue}, Case{10, 24, kBlue}, Case{20, 15, kRed},
          Case{9, 5, kBackground}, Case{31, 24, kBackground}, Case{30, 25, kBackground}, Case{10, 4, kBackground}})
        EXPECT_EQ(image.pixel(c.x, c.y), c.color) << c.x << "," << c.y;
}

TEST(QtPainter, LineWidthsAreTruncated)
{
    struct Case
    {
        double width;
        int pixels;
    };
    for (Case const& c : {Case{0.0, 1}, Case{1.9, 1}, Case{2.5, 2}, Case{4.2, 4}})
    {
        Canvas canvas;
        canvas.renderer.SetLineStyle(LineStyleSolid, c.width);
        canvas.renderer.SetColor(DrawColorLine, 0x0000FF);
        canvas.renderer.DrawLine(CPosition(0, 100), CPosition(200, 100));
        canvas.Finish();
        EXPECT_EQ(canvas.CountInColumn(50, kBlue), c.pixels) << c.width;
    }
}

TEST(QtPainter, ImagesKeepTheirSizeCentredInTheRectangle)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(kRed);
    Canvas canvas;
    canvas.renderer.MoveOrigin(50, 50);
    // The image operations add the origin in the back end: the rectangle is (100, 100)-(120, 130).
    canvas.renderer.DrawImage(picture, CRectangle(50, 50, 70, 80));
    QImage const& image = canvas.Finish();
    EXPECT_EQ(image.pixel(102, 107), kRed);
    EXPECT_EQ(image.pixel(117, 122), kRed);
    EXPECT_EQ(image.pixel(101, 107), kBackground);
    EXPECT_EQ(image.pixel(102, 106), kBackground);
    EXPECT_EQ(image.pixel(118, 122), kBackground);
    EXPECT_EQ(image.pixel(117, 123), kBackground);
}

TEST(QtPainter, PathsStayOpenAndUnfilledPolygonsAreFilled)
{
    std::vector<CPosition> const points = {CPosition(10, 10), CPosition(150, 10), CPosition(150, 150)};
    {
        Canvas canvas;
        canvas.renderer.SetColor(DrawColorFill, 0xFF0000);
        canvas.renderer.SetColor(DrawColorLine, 0x0000FF);
        canvas.renderer.DrawPath(points);
        // The brush comes back after the path.
        canvas.renderer.DrawRectangle(CRectangle(160, 160, 190, 190));
        QImage const& image = canvas.Finish();
        EXPECT_EQ(image.pixel(80, 10), kBlue);
        EXPECT_EQ(image.pixel(150, 80), kBlue);
        EXPECT_EQ(image.pixel(120, 40), kBackground); // inside the triangle: not filled
        EXPECT_EQ(image.pixel(80, 80), kBackground);  // on the closing edge: not drawn
        EXPECT_EQ(image.pixel(175, 175), kRed);
    }
    {
        Canvas canvas;
        canvas.renderer.SetColor(DrawColorFill, 0xFF0000);
        canvas.renderer.SetColor(DrawColorLine, 0x0000FF);
        canvas.renderer.DrawPolygon(points);
        QImage const& image = canvas.Finish();
        EXPECT_EQ(image.pixel(120, 40), kRed);
        EXPECT_EQ(image.pixel(80, 80), kBlue);
    }
}

// Every shape that fills takes the fill colour in force, whatever was drawn since it was set (a
// path, which fills nothing, lines, texts, images, an object with a fill of its own); a path
// drawn after a fill stays unfilled.
TEST(QtPainter, EachFillingShapeFillsWithTheFillInForce)
{
    using Draw = void (*)(CManagerDrawQt&, double left);
    struct Case
    {
        const char* shape;
        Draw draw;
    };
    for (Case const &c :
         {Case{"rectangle", [](CManagerDrawQt&r, double left) { r.DrawRectangle(CRectangle(left, 0, left + 30, 30)); }},
          Case{"rounded rectangle",
               [](CManagerDrawQt&r, double left) { r.DrawRoundedRectangle(CRectangle(left, 0, left + 30, 30), 4, 4); }},
          Case{"ellipse", [](CManagerDrawQt&r, double left) { r.DrawEllipse(CRectangle(left, 0, left + 30, 30)); }},
          Case{"polygon", [](CManagerDrawQt&r, double left) {
                   r.DrawPolygon(
                       {CPosition(left, 0), CPosition(left + 30, 0), CPosition(left + 30, 30), CPosition(left, 30)});
               }}})
    {
        Canvas canvas;
        CManagerDrawQt& r = canvas.renderer;
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(kBlue);
        r.SetColor(DrawColorLine, 0x0000FF);
        r.SetColor(DrawColorText, 0x000000);
        r.SetFont("DejaVu Sans", 8, 0);
        r.SetColor(DrawColorFill, 0xFF0000);
        r.DrawPath({CPosition(0, 190), CPosition(10, 190)});
        c.draw(r, 0);
        r.DrawLine(CPosition(0, 180), CPosition(10, 180));
        r.DrawTextX("W", CRectangle(0, 150, 20, 170), TextAlignLeft | TextAlignTop);
        r.DrawImage(picture, CRectangle(30, 150, 40, 160));
        c.draw(r, 40);
        r.BeginDrawObject(nullptr);
        r.SetColor(DrawColorFill, 0x00FF00);
        c.draw(r, 80);
        r.DrawPath({CPosition(0, 195), CPosition(10, 195)});
        r.FinishDrawObject(nullptr);
        c.draw(r, 120);
        r.SetColor(DrawColorFill, 0x00FF00);
        c.draw(r, 160);
        r.DrawPath({CPosition(0, 60), CPosition(30, 60), CPosition(30, 90), CPosition(0, 90), CPosition(0, 60)});
        QImage const& image = canvas.Finish();

        struct Fill
        {
            double left;
            QRgb color;
            const char* what;
        };
        for (Fill const& f : {Fill{0, kRed, "after a path"}, Fill{40, kRed, "after a line, a text and an image"},
                              Fill{80, 0xFF00FF00, "with the object's fill"}, Fill{120, kRed, "after the object"},
                              Fill{160, 0xFF00FF00, "with a fill set after shapes"}})
            EXPECT_EQ(image.pixel(static_cast<int>(f.left) + 15, 15), f.color) << c.shape << " " << f.what;
        EXPECT_EQ(image.pixel(15, 75), kBackground) << c.shape << ": a closed path after fills stays unfilled";
        EXPECT_EQ(image.pixel(15, 60), kBlue) << c.shape << ": the path itself";
    }
}

TEST(QtPainter, OverviewLinesStayOneDevicePixelWide)
{
    struct Case
    {
        TenmDrawType type;
        double zoom;
        int pixels;
    };
    for (Case const& c : {Case{DrawTypeOverview, 0.25, 1}, Case{DrawTypeOverview, 4.0, 1}, Case{DrawTypeImage, 4.0, 4}})
    {
        Canvas canvas(c.zoom, c.type);
        canvas.renderer.SetLineStyle(LineStyleSolid, 1.0);
        canvas.renderer.SetColor(DrawColorLine, 0x0000FF);
        // Diagram y 20 (zoom 4) or 400 (zoom 0.25) is device row 80 or 100.
        double const y = c.zoom > 1 ? 20 : 400;
        canvas.renderer.DrawLine(CPosition(0, y), CPosition(1000, y));
        canvas.Finish();
        EXPECT_EQ(canvas.CountInColumn(10, kBlue), c.pixels) << c.type << " at " << c.zoom;
    }
}

TEST(QtPainter, NoColourSwitchesARoleOffUntilTheNextColourOrLineStyle)
{
    Canvas canvas;
    canvas.renderer.SetColor(DrawColorLine, 0x0000FF);
    canvas.renderer.SetColor(DrawColorFill, 0xFF0000);
    canvas.renderer.SetColor(DrawColorLine, ColorNone);
    canvas.renderer.DrawLine(CPosition(0, 10), CPosition(200, 10));
    canvas.renderer.SetColor(DrawColorFill, ColorNone);
    canvas.renderer.DrawRectangle(CRectangle(20, 20, 60, 60));
    // A line-style call brings the line pen back in its former colour.
    canvas.renderer.SetLineStyle(LineStyleSolid, 1.0);
    canvas.renderer.DrawLine(CPosition(0, 100), CPosition(200, 100));
    canvas.renderer.DrawRectangle(CRectangle(120, 120, 160, 160));
    // A colour call brings the fill back.
    canvas.renderer.SetColor(DrawColorFill, 0xFF0000);
    canvas.renderer.DrawRectangle(CRectangle(20, 120, 60, 160));
    QImage const& image = canvas.Finish();
    EXPECT_EQ(canvas.CountInColumn(100, kBlue), 1); // only the second line
    EXPECT_EQ(image.pixel(100, 100), kBlue);
    EXPECT_EQ(image.pixel(40, 40), kBackground); // no fill, no outline
    EXPECT_EQ(image.pixel(20, 40), kBackground);
    EXPECT_EQ(image.pixel(120, 140), kBlue);       // outline back
    EXPECT_EQ(image.pixel(140, 140), kBackground); // fill still off
    EXPECT_EQ(image.pixel(40, 140), kRed);
}

TEST(QtPainter, TextFlagsPlaceTheText)
{
    // Without a word-wrap flag a long text stays on one line; with it the text wraps.
    auto inkRows = [](QImage const& image) {
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 64)
                {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
        return std::make_pair(first, last);
    };
    QString const text = QStringLiteral("many words that need more than one line here");
    unsigned int const flags[3] = {TextAlignCenter, TextAlignCenter | TextWordWrap, 0};
    std::pair<int, int> rows[3];
    for (int i = 0; i < 3; ++i)
    {
        Canvas canvas;
        canvas.renderer.SetFont(QStringLiteral("Arial"), 12, 0);
        canvas.renderer.SetColor(DrawColorText, 0x000000);
        canvas.renderer.DrawTextX(text, CRectangle(10, 10, 110, 190), flags[i]);
        rows[i] = inkRows(canvas.Finish());
        ASSERT_GE(rows[i].first, 0) << i;
    }
    // Flags 0: one line at the top.
    EXPECT_LT(rows[2].first, 16);
    EXPECT_LT(rows[2].second - rows[2].first, 16);
    // Centred vertically in (10, 190): one line around row 100; wrapped lines span further.
    EXPECT_LT(rows[0].second - rows[0].first, 16);
    EXPECT_GT(rows[0].first, 85);
    EXPECT_GT(rows[1].second - rows[1].first, 30);
}

TEST(QtPainter, WithoutADiagramThePassDoesNotBegin)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    CManagerDrawQt renderer;
    renderer.SetupPainter(&painter);
    EXPECT_FALSE(renderer.BeginDraw());
    painter.restore();
    // A fresh renderer culls everything: its clip is None.
    EXPECT_EQ(renderer.GetVisibleRectangle(), CRectangle::None);
}

TEST(QtPainter, FitHelpers)
{
    EXPECT_TRUE(CManagerDrawQt::IsFitByWidth(QSize(100, 100), QSize(200, 100)));
    EXPECT_FALSE(CManagerDrawQt::IsFitByWidth(QSize(100, 100), QSize(100, 200)));
    bool byWidth = false;
    EXPECT_EQ(CManagerDrawQt::FitSizeBySize(QSize(200, 200), QSize(100, 50), &byWidth), QSize(200, 100));
    EXPECT_TRUE(byWidth);
    EXPECT_EQ(CManagerDrawQt::ConvertRectangle(CRectangle(-1.5, 2.9, 3.2, 7.99)), QRect(-1, 2, 4, 5));
}

namespace
{
// The pixels in the rectangle whose strongest channel is the given one (0 red, 1 green, 2 blue).
int Dominant(QImage const& image, QRect const& r, int channel)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
        {
            QColor const c = image.pixelColor(x, y);
            int const v[3] = {c.red(), c.green(), c.blue()};
            n += v[channel] > 100 && v[channel] > v[(channel + 1) % 3] + 60 && v[channel] > v[(channel + 2) % 3] + 60;
        }
    return n;
}
} // namespace

TEST(QtPainter, EachShapeDrawsWithItsPenAcrossTextsAndSavedStates)
{
    Canvas canvas;
    CManagerDrawQt& r = canvas.renderer;
    r.SetColor(DrawColorFill, ColorNone);
    r.SetColor(DrawColorLine, 0x0000FF);
    r.SetColor(DrawColorText, 0xFF0000);
    r.SetFont("DejaVu Sans", 14, FontStyleBold);
    unsigned int const flags = TextAlignLeft | TextAlignTop;
    r.DrawTextX("WWW", CRectangle(0, 0, 60, 20), flags);
    r.DrawRectangle(CRectangle(70, 0, 100, 20));
    r.DrawTextX("WWW", CRectangle(110, 0, 170, 20), flags);
    r.DrawTextX("WWW", CRectangle(0, 25, 60, 45), flags);
    r.DrawLine(CPosition(0, 50), CPosition(200, 50));
    // A text colour set right after a text reaches the next text.
    r.DrawTextX("WWW", CRectangle(0, 55, 60, 75), flags);
    r.SetColor(DrawColorText, 0x00FF00);
    r.DrawTextX("WWW", CRectangle(70, 55, 130, 75), flags);
    // An object entered right after a text strokes with the line pen; the line colour it sets
    // is gone after it for shapes, until a text has been drawn.
    r.BeginDrawObject(nullptr);
    r.DrawRectangle(CRectangle(0, 80, 30, 100));
    r.SetColor(DrawColorLine, 0xFF0000);
    r.DrawRectangle(CRectangle(40, 80, 70, 100));
    r.DrawTextX("WWW", CRectangle(80, 80, 140, 100), flags);
    r.FinishDrawObject(nullptr);
    r.DrawRectangle(CRectangle(0, 110, 30, 130));
    r.DrawTextX("WWW", CRectangle(40, 110, 100, 130), flags);
    r.DrawRectangle(CRectangle(110, 110, 140, 130));
    QImage const& image = canvas.Finish();

    struct Case
    {
        QRect area;
        int channel;
        const char* what;
    };
    for (Case const& c :
         {Case{QRect(0, 0, 60, 20), 0, "first text"}, Case{QRect(70, 0, 31, 21), 2, "rectangle"},
          Case{QRect(110, 0, 60, 20), 0, "text after a shape"}, Case{QRect(0, 25, 60, 20), 0, "text after a text"},
          Case{QRect(0, 50, 200, 1), 2, "line"}, Case{QRect(70, 55, 60, 20), 1, "recoloured text"},
          Case{QRect(0, 80, 31, 21), 2, "rectangle in the object"},
          Case{QRect(40, 80, 31, 21), 0, "recoloured rectangle"}, Case{QRect(80, 80, 60, 20), 1, "text in the object"},
          Case{QRect(0, 110, 31, 21), 2, "rectangle after the object"},
          Case{QRect(40, 110, 60, 20), 1, "text after the object"},
          Case{QRect(110, 110, 31, 21), 0, "rectangle after a text"}})
    {
        EXPECT_GT(Dominant(image, c.area, c.channel), 0) << c.what;
        for (int other = 0; other < 3; ++other)
            if (other != c.channel)
            {
                EXPECT_EQ(Dominant(image, c.area, other), 0) << c.what << ", channel " << other;
            }
    }
}

// What an object's drawing sets (fill, line colour and width, font) ends with the object: the
// shapes and texts after it draw as before it, also after objects inside objects.
TEST(QtPainter, AnObjectsFillLineAndFontEndWithIt)
{
    Canvas canvas;
    CManagerDrawQt& r = canvas.renderer;
    r.SetColor(DrawColorFill, 0xFF0000);
    r.SetColor(DrawColorLine, 0x0000FF);
    r.SetColor(DrawColorText, 0x000000);
    r.SetFont("DejaVu Sans", 8, 0);
    unsigned int const flags = TextAlignLeft | TextAlignTop;
    r.BeginDrawObject(nullptr);
    r.SetColor(DrawColorFill, 0x00FF00);
    r.SetLineStyle(LineStyleSolid, 5);
    r.SetFont("DejaVu Sans", 40, FontStyleBold);
    r.DrawRectangle(CRectangle(0, 0, 40, 40));
    r.BeginDrawObject(nullptr);
    r.SetColor(DrawColorFill, 0xFFFFFF);
    r.FinishDrawObject(nullptr);
    r.DrawRectangle(CRectangle(50, 0, 90, 40));
    r.FinishDrawObject(nullptr);
    r.DrawRectangle(CRectangle(100, 0, 140, 40));
    r.DrawTextX("WWW", CRectangle(0, 100, 200, 200), flags);
    QImage const& image = canvas.Finish();

    EXPECT_EQ(image.pixel(20, 20), 0xFF00FF00u) << "the object's own fill";
    EXPECT_EQ(image.pixel(70, 20), 0xFF00FF00u) << "its fill after an inner object";
    EXPECT_EQ(image.pixel(120, 20), kRed) << "the fill after the object";
    EXPECT_EQ(canvas.CountInColumn(120, kBlue), 2) << "a one-pixel outline after the object";
    int inkRows = 0;
    for (int y = 100; y < 200; ++y)
    {
        bool ink = false;
        for (int x = 0; x < 200 && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 100;
        inkRows += ink;
    }
    EXPECT_GT(inkRows, 0) << "the text after the object";
    EXPECT_LT(inkRows, 15) << "in the font of before the object";
}

// The image renderers clip their painter to the whole image, which makes the raster engine write
// thin lines straight into the pixels: every shape they draw must come out as without the clip,
// also where it leaves the image.
TEST(QtPainter, AClipOfTheWholeImageLeavesEveryPixelAlone)
{
    auto draw = [](bool clipped) {
        Canvas canvas(1.0, DrawTypeImage, clipped);
        CManagerDrawQt& r = canvas.renderer;
        r.SetColor(DrawColorFill, 0xFFE0C0);
        r.SetColor(DrawColorLine, 0x2E63AF);
        r.SetColor(DrawColorText, 0x000000);
        r.DrawRectangle(CRectangle(-20.5, 10.25, 90.75, 60.5));
        for (long style : {LineStyleSolid, LineStyleDashed, LineStyleDotted})
            for (double width : {0.0, 1.0, 2.0})
            {
                r.SetLineStyle(style, width);
                double const d = 13.0 * style + 7.0 * width;
                r.DrawPath({CPosition(-40 + d, 5.5 + d), CPosition(120.25 + d, 5.5 + d), CPosition(120.25 + d, 260),
                            CPosition(230, 260)});
                r.DrawPath({CPosition(3.3, 190.7 - d), CPosition(197.6 - d, 3.1), CPosition(210, 150.5)});
                r.DrawLine(CPosition(-5, 100.5 + d), CPosition(205, 100.5 + d));
            }
        r.SetLineStyle(LineStyleSolid, 0.0);
        r.DrawPolygon({CPosition(150, -10), CPosition(215, 40), CPosition(160, 70.5)});
        r.DrawTextX("Clipped text", CRectangle(140, 185, 260, 205), TextAlignLeft);
        QImage const image = canvas.Finish();
        return image;
    };
    QImage const plain = draw(false);
    QImage const clipped = draw(true);
    int differing = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            differing += plain.pixel(x, y) != clipped.pixel(x, y);
    EXPECT_EQ(0, differing);
    int drawn = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            drawn += plain.pixel(x, y) != kBackground;
    EXPECT_GT(drawn, 4000) << "too little drawn to tell";
}

TEST(QtPainter, TextsWrittenRightToLeftKeepTheirOwnOrder)
{
    // How far the ink of each column of one image is from another's: a text drawn a pixel higher or
    // smoothed by a shade is near, its words in the other order far.
    auto apart = [](QImage const& one, QImage const& other) {
        long long sum = 0;
        for (int x = 0; x < one.width(); ++x)
        {
            long long ink = 0;
            for (int y = 0; y < one.height(); ++y)
                ink += qGray(other.pixel(x, y)) - qGray(one.pixel(x, y));
            sum += qAbs(ink);
        }
        return sum;
    };
    QString const name = QString::fromUtf8("\xd7\xa9\xd7\x9d\xd7\x95\xd7\xaa");
    QString const sentence = QString::fromUtf8("2024 \xd7\x94\xd7\xa1\xd7\x9b\xd7\x95\xd7\x9e\xd7\x99\xd7\x9d!!!");
    struct Case
    {
        QString drawn;   // what the renderer is given
        QString laidOut; // the text Qt lays out in the direction that is right for it
        Qt::LayoutDirection right;
    };
    // A row whose name is isolated reads name, then type, as the plain row laid out left to right;
    // a sentence written right to left keeps its number at its start and its marks at its end.
    for (Case const& c : {Case{Diagram::IsolatedWhereRightToLeft(name) + QStringLiteral(" : text"),
                               name + QStringLiteral(" : text"), Qt::LeftToRight},
                          Case{sentence, sentence, Qt::RightToLeft}})
    {
        Canvas canvas;
        canvas.renderer.SetFont(QStringLiteral("Arial"), 12, 0);
        canvas.renderer.SetColor(DrawColorText, 0x000000);
        canvas.renderer.DrawTextX(c.drawn, CRectangle(10, 10, 190, 40), TextAlignLeft | TextAlignVCenter);
        QFont const font = canvas.painter->font();
        QImage const drawn = canvas.Finish();
        auto byQt = [&](Qt::LayoutDirection direction) {
            QImage image(200, 200, QImage::Format_RGB32);
            image.fill(kBackground);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(font);
            painter.setPen(QPen(QBrush(QColor(0, 0, 0)), 1));
            // Laid out in that direction, and placed at the left as the renderer places it.
            painter.drawText(QRect(10, 10, 180, 30),
                             Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine |
                                 (direction == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight),
                             c.laidOut);
            return image;
        };
        Qt::LayoutDirection const wrong = c.right == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight;
        EXPECT_LT(apart(drawn, byQt(c.right)) * 4, apart(drawn, byQt(wrong))) << c.drawn.toStdString();
    }
}
