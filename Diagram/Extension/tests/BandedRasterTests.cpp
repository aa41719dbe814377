// PNG and JPEG exports drawn in bands of rows and written as they go: the same pixels as one
// picture of the whole diagram, memory that does not grow with the height, sizes the old whole
// picture refused, and refusals and write failures that leave the target alone.

#include "Diagram/Core/ManagerEditorDraw.h"
#include "Diagram/Core/ObjectInterfaces.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/Extension/DrawList.h"
#include "Diagram/Extension/ManagerDrawImage.h"
#include "Diagram/Extension/ManagerDrawQtPdf.h"
#include "Diagram/Extension/ManagerEditorZurn.h"
#include "Diagram/Extension/RasterRowWriter.h"
#include "testing/vkProcessMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <png.h>
#include <zlib.h>

using namespace Diagram;
using namespace Diagram::Extension;

namespace BandedRasterTest
{
// A tall model of tables with coloured bodies, packed so that every band boundary cuts through
// some of them, and lines from the top rows to the bottom ones, bound to a head-less editor.
struct TallModel
{
    // Rows of three tables every tableStep units from 20 on, numbered from firstNumber; lines
    // from the first tables to the last ones when withLines. A model with units above its origin
    // (above > 0) starts its tables there.
    TallModel(double width, double height, double tableStep, int firstNumber = 0, bool withLines = true,
              double above = 0, bool routed = false)
    {
        model = new ERD::CModel();
        model->SetSize(0, above, width, height - above);
        static CColor const colours[] = {0xFF4040, 0x40C040, 0x4040FF, 0xFFD020};
        std::vector<ERD::CTable*> tables;
        int n = firstNumber;
        for (double y = 20 - above; y + 120 < height - above; y += tableStep)
            for (double x = 20; x + 200 < width; x += 260, ++n)
            {
                auto* table = new ERD::CTable(0);
                table->m_name = QStringLiteral("Table%1").arg(n);
                table->m_colorBackground = colours[n % 4];
                table->SetPosition(x, y);
                model->AddChild(table);
                for (const char* column : {"id", "name", "createdAt", "total", "state", "note"})
                {
                    auto* row = new ERD::CTableChildColumn(0);
                    row->m_name = QString::fromLatin1(column);
                    table->AddChild(row);
                }
                tables.push_back(table);
            }
        for (size_t i = 0; withLines && i + 1 < tables.size() && i < 6; ++i)
        {
            auto* line = new ERD::CForeignKeyRelation(0, tables[i], tables[tables.size() - 1 - i]);
            line->m_captionText = QStringLiteral("refers to %1").arg(i);
            line->m_captionChanged = true;
            line->SetAutoRouted(routed);
            model->AddChild(line);
        }
        editor.SetNewDiagram(model, true);
    }
    CManagerEditorZurn editor{true};
    ERD::CModel* model;
};

class BandedRaster : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString Path(QString const& name) const { return folder.filePath(name); }
    void ExpectBandsAsOnePicture(double above, double scale);
    // Draws through a renderer; the error text, empty on success.
    static std::string Export(ERD::CModel* model, CManagerDrawQt& renderer)
    {
        model->Draw(&renderer);
        return renderer.IsSucceeded() ? std::string() : "failed: " + renderer.GetErrorText().toStdString();
    }
    QTemporaryDir folder;
};

// The rows of a PNG file read one at a time by libpng as RGB; empty when it does not read.
struct PngRows
{
    explicit PngRows(QString const& path) : file(std::fopen(path.toLocal8Bit().constData(), "rb"))
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        info = png_create_info_struct(png);
        if (!file || !Start())
            failed = true;
    }
    ~PngRows()
    {
        png_destroy_read_struct(&png, &info, nullptr);
        if (file)
            std::fclose(file);
    }
    bool Start()
    {
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
        png_init_io(png, file);
        png_read_info(png, info);
        width = static_cast<int>(png_get_image_width(png, info));
        height = static_cast<int>(png_get_image_height(png, info));
        row.resize(png_get_rowbytes(png, info));
        return png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8;
    }
    // Reads the next row; false on a broken file.
    bool Next()
    {
        if (failed || setjmp(png_jmpbuf(png)))
            return false;
        png_read_row(png, row.data(), nullptr);
        return true;
    }
    bool Finish()
    {
        if (failed || setjmp(png_jmpbuf(png)))
            return false;
        png_read_end(png, nullptr);
        return true;
    }
    QRgb Pixel(int x) const { return qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]); }

    std::FILE* file;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> row;
    bool failed = false;
};

// The PNG file at path, read by libpng, holds the source's pixels and ends as a PNG does.
void ExpectPngPixels(QString const& path, QImage const& source)
{
    int const width = source.width(), height = source.height();
    PngRows rows(path);
    ASSERT_FALSE(rows.failed);
    ASSERT_EQ(width, rows.width);
    ASSERT_EQ(height, rows.height);
    int differing = 0;
    for (int y = 0; y < height; ++y)
    {
        ASSERT_TRUE(rows.Next()) << "row " << y;
        for (int x = 0; x < width; ++x)
            differing += rows.Pixel(x) != (source.pixel(x, y) | 0xFF000000u);
    }
    EXPECT_TRUE(rows.Finish());
    EXPECT_EQ(0, differing);
}

// Writes the source to a PNG at path through the band writer, bandRows rows a band.
void WritePngInBands(QString const& path, QImage const& source, int bandRows)
{
    int const width = source.width(), height = source.height();
    CRasterRowWriter writer(path, "png");
    ASSERT_TRUE(writer.Begin(width, height, bandRows)) << writer.GetErrorText().toStdString();
    for (int top = 0; top < height; top += bandRows)
    {
        QImage* band = writer.Band();
        ASSERT_TRUE(band) << writer.GetErrorText().toStdString();
        int const rows = std::min(bandRows, height - top);
        for (int y = 0; y < rows; ++y)
            std::memcpy(band->scanLine(y), source.constScanLine(top + y), size_t(width) * 4);
        ASSERT_TRUE(writer.Submit(rows)) << writer.GetErrorText().toStdString();
    }
    ASSERT_TRUE(writer.Finish()) << writer.GetErrorText().toStdString();
}

// Draws a band of the picture as a pass of its own over the recorder's objects: the objects whose
// cull rectangle meets it, texts only where they reach it, paths cut near it.
class BandPass : public CManagerDrawQt
{
public:
    QImage Band(CDiagram* diagram, CManagerDrawRecorder* recorder, int width, int top, int rows, int bandRows,
                double scale)
    {
        QImage band(width, bandRows, QImage::Format_RGB32);
        band.fill(Qt::white);
        SetManagerDiagram(diagram);
        SetupDraw(CRectangle(0, top, width - 1, top + rows), CPosition(0, 0), scale, DrawTypeImage);
        SetupPainter(new QPainter(&band));
        m_painter->setClipRect(band.rect());
        OnBeginDraw();
        m_painter->setWorldTransform(m_painter->worldTransform() * QTransform::fromTranslate(0, -top));
        m_textsInside = QRectF(0, 0, width, rows);
        for (auto const& level : recorder->GetLevels())
            for (auto const& entry : level.second)
            {
                CRectangle const r = entry.object->OnGetDrawRectangle();
                if (!(r == CRectangle::None || r.IsInterSecting(GetVisibleRectangle())))
                    continue;
                BeginDrawObject(entry.object);
                entry.object->Draw(this);
                FinishDrawObject(entry.object);
            }
        OnFinishDraw();
        ReleasePainter();
        m_textsInside = QRectF();
        return band;
    }
};

// Draws solid paths cut near the visible part, in the line width given.
class PathsObject : public CObject, public IObjectDraw
{
public:
    PathsObject(std::vector<std::vector<CPosition>> paths, double lineWidth)
        : IObjectDraw(this), m_paths(std::move(paths)), m_lineWidth(lineWidth)
    {
        Init();
    }
    CRectangle OnDraw(CManagerDraw* renderer) override
    {
        renderer->SetLineStyle(LineStyleSolid, m_lineWidth);
        for (auto const& path : m_paths)
            renderer->DrawPathNearVisible(path, true);
        return CRectangle::None;
    }

private:
    std::vector<std::vector<CPosition>> m_paths;
    double m_lineWidth;
};

// Draws shapes in turn: rectangles of a fill and an outline colour (ColorNone: none), and lines.
class ShapesObject : public CObject, public IObjectDraw
{
public:
    struct stShape
    {
        bool line;
        CColor fill, outline;
        CRectangle r;
    };
    explicit ShapesObject(std::vector<stShape> shapes) : IObjectDraw(this), m_shapes(std::move(shapes)) { Init(); }
    CRectangle OnDraw(CManagerDraw* renderer) override
    {
        renderer->SetLineStyle(LineStyleSolid, 3.0);
        for (stShape const& shape : m_shapes)
        {
            renderer->SetColor(DrawColorLine, shape.outline);
            renderer->SetColor(DrawColorFill, shape.fill);
            if (shape.line)
                renderer->DrawLine(CPosition(shape.r.left, shape.r.top), CPosition(shape.r.right, shape.r.bottom));
            else
                renderer->DrawRectangle(shape.r);
        }
        return CRectangle::None;
    }

private:
    std::vector<stShape> m_shapes;
};

// Draws a filled rectangle, a line across it and a text in whatever pen, brush and font it finds.
class StatelessObject : public CObject, public IObjectDraw
{
public:
    StatelessObject() : IObjectDraw(this) { Init(); }
    CRectangle OnDraw(CManagerDraw* renderer) override
    {
        renderer->DrawRectangle(CRectangle(10, 10, 70, 50));
        renderer->DrawLine(CPosition(5, 55), CPosition(115, 5));
        renderer->DrawTextX(QStringLiteral("Ag"), CRectangle(74, 8, 118, 52), TextAlignLeft | TextAlignTop);
        return CRectangle::None;
    }
};

// Draws a text at a place, in a font of its own first when given a size.
class TextObject : public CObject, public IObjectDraw
{
public:
    TextObject(CRectangle r, double size) : IObjectDraw(this), m_r(r), m_size(size) { Init(); }
    CRectangle OnDraw(CManagerDraw* renderer) override
    {
        if (m_size > 0)
        {
            renderer->SetFont(QStringLiteral("DejaVu Serif"), m_size, 0);
            renderer->SetFontStyle(FontStyleBold | FontStyleItalic);
        }
        renderer->DrawTextX(QStringLiteral("Ag"), m_r, TextAlignLeft | TextAlignTop);
        return CRectangle::None;
    }

private:
    CRectangle m_r;
    double m_size;
};

// Draws objects into a picture as a pass of its own from the state given.
class StatePass : public CManagerDrawQt
{
public:
    QImage Picture(std::vector<IObjectDraw*> const& objects, stPainterState const& state, int width, int rows)
    {
        QImage picture(width, rows, QImage::Format_RGB32);
        picture.fill(Qt::white);
        SetPainterState(state);
        SetupDraw(CRectangle(0, 0, width - 1, rows - 1), CPosition(0, 0), 1.0, DrawTypeImage);
        SetupPainter(new QPainter(&picture));
        m_painter->setClipRect(picture.rect());
        BeginPainterState();
        SetPainterOrigin(0, 0);
        for (IObjectDraw* object : objects)
        {
            BeginDrawObject(object);
            object->Draw(this);
            FinishDrawObject(object);
        }
        OnFinishDraw();
        ReleasePainter();
        return picture;
    }
};

// A list painter that keeps the points of every path it is given instead of painting them.
class PathsKept : public CDrawListPainter
{
public:
    using CDrawListPainter::CDrawListPainter;
    std::vector<std::vector<CPosition>> paths;

protected:
    void OnDrawPath(std::vector<CPosition> const& points) override { paths.push_back(points); }
};
} // namespace BandedRasterTest
using namespace BandedRasterTest;

// The runs of the cut paths found once for all bands are those each band's own look at the pieces
// gives: random paths whose points often lie on band edges or a margin away from them, pieces
// along an edge, across many bands, outside the picture's sides, paths of one piece and of none;
// bands of one row and of many, at two zooms and line widths.
TEST(DrawListBandCuts, EveryBandGetsThePiecesItsOwnLookGives)
{
    struct stCase
    {
        double zoom, lineWidth;
        int bandRows;
    };
    for (stCase const& c : {stCase{1, 1, 7}, stCase{1, 0, 1}, stCase{2, 3, 50}, stCase{0.5, 1, 13}})
    {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", line " << c.lineWidth << ", " << c.bandRows
                                        << " rows a band");
        int const rows = 800;
        double const margin = (2 + c.lineWidth) / c.zoom;
        double const unit = c.bandRows / c.zoom;
        std::srand(7);
        auto pick = [&]() -> double {
            double const edge = (std::rand() % (rows / c.bandRows + 2)) * unit;
            switch (std::rand() % 5)
            {
            case 0: return edge;
            case 1: return edge - margin;
            case 2: return edge + margin;
            case 3: return edge + unit / 2;
            default: return std::rand() % (rows + 200) / c.zoom - 100;
            }
        };
        std::vector<std::vector<CPosition>> paths;
        for (int i = 0; i < 300; ++i)
        {
            std::vector<CPosition> path;
            int const count = 3 + std::rand() % 12;
            for (int k = 0; k < count; ++k)
            {
                double const x = std::rand() % 4 == 0 ? -500.0 + std::rand() % 3000 : std::rand() % 400;
                // Some pieces stay on one level: along a band edge, or within a band.
                path.emplace_back(x, k > 0 && std::rand() % 3 == 0 ? path.back().y : pick());
            }
            paths.push_back(path);
        }
        paths.push_back({CPosition(10, 5), CPosition(10, 5), CPosition(10, 5)});
        PathsObject object(paths, c.lineWidth);

        int const width = 401;
        CDrawListPainter::stPass pass;
        pass.zoom = c.zoom;
        CDrawList list;
        {
            CDrawListRecorder record(list);
            record.SetPainterState(pass.state);
            record.SetupDraw(CRectangle(0, 0, width - 1, rows - 1), CPosition(0, 0), c.zoom, DrawTypeImage);
            record.BeginDraw();
            record.Record(&object, CRectangle::None);
            record.FinishDraw();
        }
        std::vector<CRectangle> visible;
        for (int top = 0; top < rows; top += c.bandRows)
        {
            CManagerDrawQt band;
            band.SetupDraw(CRectangle(0, top, width - 1, top + std::min(c.bandRows, rows - top)), CPosition(0, 0),
                           c.zoom, DrawTypeImage);
            visible.push_back(band.GetVisibleRectangle());
        }
        CDrawListBandCuts const cuts(list, visible);
        std::vector<uint32_t> const all{0};
        PathsKept own(pass), found(pass);
        size_t drawn = 0, differing = 0;
        for (size_t b = 0; b < visible.size(); ++b)
        {
            QImage image(width, c.bandRows, QImage::Format_RGB32);
            int const top = static_cast<int>(b) * c.bandRows;
            own.paths.clear();
            found.paths.clear();
            own.Paint(list, all, visible[b], image, top, c.bandRows);
            found.Paint(list, all, visible[b], image, top, c.bandRows, &cuts, static_cast<int64_t>(b));
            drawn += own.paths.size();
            differing += own.paths != found.paths;
        }
        EXPECT_EQ(0u, differing) << "bands of " << visible.size();
        EXPECT_GT(drawn, 3 * visible.size()) << "paths drawn in the bands";
    }
}

// The pass recorded once paints every band as a pass of its own over that band draws it, pixel
// for pixel: tables and routed lines across the band edges (a line is cut to the pieces near a
// band), captions, a model whose units start above its origin, a larger scale, bands of a few
// rows and of many; the bands painted in reverse order by one painter, which keeps its laid-out
// texts from band to band.
TEST_F(BandedRaster, ARecordedPassPaintsEachBandAsAPassOverIt)
{
    struct stCase
    {
        double above, scale;
        int bandRows;
    };
    for (stCase const& c : {stCase{0, 1, 97}, stCase{0, 1, 1000}, stCase{4500, 1, 333}, stCase{0, 2, 250}})
    {
        SCOPED_TRACE(testing::Message() << "above " << c.above << ", scale " << c.scale << ", " << c.bandRows
                                        << " rows a band");
        const double height = 3000;
        TallModel tall(1000, height, 100, 0, true, c.above, true);
        // The routes are made by the first draw.
        CManagerDrawImage png(Path("routed.png"), c.scale, DrawTypeImage);
        ASSERT_EQ("", Export(tall.model, png));
        CManagerDrawRecorder* recorder = tall.editor.GetAs<IManagerEditorDraw>()->GetDrawRecorder();
        ASSERT_TRUE(recorder);
        size_t routed = 0;
        for (auto const& level : recorder->GetLevels())
            for (auto const& entry : level.second)
                if (auto* line = dynamic_cast<ERD::CForeignKeyRelation*>(entry.object->GetOwner()))
                    routed += line->HasRoutedPath() && line->GetRoutedPath().size() >= 3;
        ASSERT_GE(routed, 3u) << "routed lines of several pieces";

        int const width = static_cast<int>(1000 * c.scale) + 1;
        int const rows = static_cast<int>(height * c.scale) + 1;
        CSizeQuarto const* size = tall.model->GetPtrRetrieveSize();
        CDrawListPainter::stPass pass;
        pass.state = BandPass().GetPainterState();
        pass.zoom = c.scale;
        pass.left = size->GetSizeLeft();
        pass.top = size->GetSizeTop();
        CDrawList list;
        {
            CDrawListRecorder record(list);
            record.SetManagerDiagram(tall.model);
            record.SetPainterState(pass.state);
            record.SetupDraw(CRectangle(0, 0, width - 1, rows - 1), CPosition(0, 0), c.scale, DrawTypeImage);
            record.BeginDraw();
            for (auto const& level : recorder->GetLevels())
                for (auto const& entry : level.second)
                    record.Record(entry.object, entry.object->OnGetDrawRectangle());
            record.FinishDraw();
        }
        std::vector<uint32_t> all(list.GetObjects().size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<uint32_t>(i);
        std::vector<CRectangle> visible;
        for (int top = 0; top < rows; top += c.bandRows)
        {
            CManagerDrawQt band;
            band.SetManagerDiagram(tall.model);
            band.SetupDraw(CRectangle(0, top, width - 1, top + std::min(c.bandRows, rows - top)), CPosition(0, 0),
                           c.scale, DrawTypeImage);
            visible.push_back(band.GetVisibleRectangle());
        }
        CDrawListBandCuts const cuts(list, visible);
        // Painted with the paths cut in each band, and with the runs found for all bands at once.
        CDrawListPainter painter(pass), cutOnce(pass);
        int differing = 0, differingCutOnce = 0, bands = 0;
        for (int top = (rows - 1) / c.bandRows * c.bandRows; top >= 0; top -= c.bandRows, ++bands)
        {
            int const count = std::min(c.bandRows, rows - top);
            QImage const expected = BandPass().Band(tall.model, recorder, width, top, count, c.bandRows, c.scale);
            QImage painted(width, c.bandRows, QImage::Format_RGB32);
            painted.fill(Qt::white);
            QImage paintedCutOnce = painted;
            size_t const b = static_cast<size_t>(top / c.bandRows);
            painter.Paint(list, all, visible[b], painted, top, count);
            cutOnce.Paint(list, all, visible[b], paintedCutOnce, top, count, &cuts, static_cast<int64_t>(b));
            differing += !(painted == expected);
            differingCutOnce += !(paintedCutOnce == expected);
        }
        EXPECT_EQ(0, differing) << "bands that differ of " << bands;
        EXPECT_EQ(0, differingCutOnce) << "bands that differ of " << bands << ", the runs found at once";
    }
}

// A painter told that its images are white leaves out a white fill only while nothing is painted
// in the band: a white rectangle over a coloured one, over a line, or in a later object still
// paints white, in every band and in bands painted one after the other by the same painter.
TEST_F(BandedRaster, WhiteFillsAreLeftOutOnlyOnAnUntouchedBand)
{
    using stShape = ShapesObject::stShape;
    CRectangle const all(0, 0, 200, 150);
    CRectangle const inner(40, 30, 160, 120);
    stShape const whiteOnAll{false, 0xFFFFFF, 0x969696, all}, whiteOnInner{false, 0xFFFFFF, ColorNone, inner},
        redOnAll{false, 0xFF4040, ColorNone, all}, blueLine{true, ColorNone, 0x4040FF, CRectangle(0, 0, 200, 150)},
        nothing{false, ColorNone, ColorNone, inner};
    struct stCase
    {
        char const* name;
        std::vector<std::vector<stShape>> objects;
    };
    std::vector<stCase> const cases{
        {"a white background with an outline, then a white box", {{whiteOnAll}, {whiteOnInner}}},
        {"a white box over a red one, in one object", {{redOnAll, whiteOnInner}}},
        {"a white box over a red one, in the next object", {{redOnAll}, {whiteOnInner}}},
        {"a white box over a line", {{blueLine, whiteOnInner}}},
        {"a shape of no colour, then a white box over a red one", {{nothing}, {redOnAll, whiteOnInner}}},
    };
    for (stCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<ShapesObject>> objects;
        CDrawListPainter::stPass pass;
        CDrawList list;
        {
            CDrawListRecorder record(list);
            record.SetPainterState(pass.state);
            record.SetupDraw(all, CPosition(0, 0), 1.0, DrawTypeImage);
            record.BeginDraw();
            for (auto const& shapes : c.objects)
            {
                objects.push_back(std::make_unique<ShapesObject>(shapes));
                record.Record(objects.back().get(), CRectangle::None);
            }
            record.FinishDraw();
        }
        std::vector<uint32_t> indexes(list.GetObjects().size());
        for (size_t i = 0; i < indexes.size(); ++i)
            indexes[i] = static_cast<uint32_t>(i);
        CDrawListPainter plain(pass), leaving(pass);
        leaving.SetImagesWhite(true);
        int const width = 201, rows = 151, bandRows = 40;
        int differing = 0, bands = 0;
        for (int top = 0; top < rows; top += bandRows, ++bands)
        {
            CManagerDrawQt band;
            band.SetupDraw(CRectangle(0, top, width - 1, top + std::min(bandRows, rows - top)), CPosition(0, 0), 1.0,
                           DrawTypeImage);
            QImage expected(width, bandRows, QImage::Format_RGB32);
            expected.fill(Qt::white);
            QImage painted = expected.copy();
            plain.Paint(list, indexes, band.GetVisibleRectangle(), expected, top, std::min(bandRows, rows - top));
            leaving.Paint(list, indexes, band.GetVisibleRectangle(), painted, top, std::min(bandRows, rows - top));
            differing += !(painted == expected);
            // The box in the middle is white in every case.
            if (top <= 75 && 75 < top + bandRows)
            {
                EXPECT_EQ(qRgb(255, 255, 255), painted.pixel(100, 75 - top));
            }
        }
        EXPECT_EQ(0, differing) << "bands that differ of " << bands;
    }
}

// Painters on several threads at once paint from the pass's pen, brush and font as a pass of its
// own from that state does (a dashed red pen 3 pixels wide, a blue brush, a green text pen, a
// bold font of 17 pixels), and leave the pass's state as it was.
TEST_F(BandedRaster, PaintersOnThreadsPaintFromThePassState)
{
    CDrawListPainter::stPass pass;
    pass.state.penStyle = Qt::DashLine;
    pass.state.brush = QBrush(QColor(0, 0, 200), Qt::SolidPattern);
    pass.state.linePen = QPen(QBrush(QColor(200, 0, 0)), 3, Qt::DashLine);
    pass.state.textPen = QPen(QBrush(QColor(0, 150, 0)), 1, Qt::SolidLine);
    pass.state.font = QFont(QStringLiteral("DejaVu Sans"));
    pass.state.font.setPixelSize(17);
    pass.state.font.setBold(true);
    CDrawListPainter::stPass const before = pass;
    int const width = 120, rows = 60;
    StatelessObject object;
    QImage const expected = StatePass().Picture({&object}, pass.state, width, rows);
    EXPECT_EQ(qRgb(0, 0, 200), expected.pixel(20, 20)) << "the rectangle in the pass's brush";
    int red = 0, green = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x)
        {
            QRgb const pixel = expected.pixel(x, y);
            red += qRed(pixel) > 150 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
            green += x >= 74 && qGreen(pixel) > 100 && qRed(pixel) < 60 && qBlue(pixel) < 60;
        }
    EXPECT_GT(red, 100) << "the line pen's pixels";
    EXPECT_GT(green, 20) << "the text's pixels";

    CDrawList list;
    {
        CDrawListRecorder record(list);
        record.SetPainterState(pass.state);
        record.SetupDraw(CRectangle(0, 0, width - 1, rows - 1), CPosition(0, 0), 1.0, DrawTypeImage);
        record.BeginDraw();
        record.Record(&object, CRectangle::None);
        record.FinishDraw();
    }
    std::vector<uint32_t> const all{0};
    CManagerDrawQt band;
    band.SetupDraw(CRectangle(0, 0, width - 1, rows - 1), CPosition(0, 0), 1.0, DrawTypeImage);
    CRectangle const visible = band.GetVisibleRectangle();
    constexpr int kThreads = 4, kPictures = 25;
    std::vector<int> differing(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            CDrawListPainter painter(pass);
            painter.SetImagesWhite(true);
            for (int i = 0; i < kPictures; ++i)
            {
                QImage painted(width, rows, QImage::Format_RGB32);
                painted.fill(Qt::white);
                painter.Paint(list, all, visible, painted, 0, rows);
                differing[static_cast<size_t>(t)] += !(painted == expected);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(0, differing[static_cast<size_t>(t)]) << "pictures that differ on thread " << t;
    EXPECT_EQ(before.state.brush, pass.state.brush);
    EXPECT_EQ(before.state.linePen, pass.state.linePen);
    EXPECT_EQ(before.state.textPen, pass.state.textPen);
    EXPECT_EQ(before.state.font, pass.state.font);
}

// An object that sets a font of its own leaves the next object the font it found, in a pass and in a
// painted band: the text after it looks as it does alone.
TEST_F(BandedRaster, AnObjectsFontIsNotLeftToTheNext)
{
    CDrawListPainter::stPass pass;
    pass.state.font = QFont(QStringLiteral("DejaVu Sans"));
    pass.state.font.setPixelSize(12);
    int const width = 160, rows = 50;
    TextObject own(CRectangle(2, 2, 78, 48), 30), plain(CRectangle(82, 2, 158, 48), 0);
    QImage const alone = StatePass().Picture({&plain}, pass.state, width, rows);
    QImage const after = StatePass().Picture({&own, &plain}, pass.state, width, rows);
    QImage const ownAlone = StatePass().Picture({&own}, pass.state, width, rows);
    EXPECT_FALSE(ownAlone == alone.copy()) << "the own font draws";
    CDrawList list;
    {
        CDrawListRecorder record(list);
        record.SetPainterState(pass.state);
        record.SetupDraw(CRectangle(0, 0, width - 1, rows - 1), CPosition(0, 0), 1.0, DrawTypeImage);
        record.BeginDraw();
        record.Record(&own, CRectangle::None);
        record.Record(&plain, CRectangle::None);
        record.FinishDraw();
    }
    CManagerDrawQt band;
    band.SetupDraw(CRectangle(0, 0, width - 1, rows - 1), CPosition(0, 0), 1.0, DrawTypeImage);
    QImage painted(width, rows, QImage::Format_RGB32);
    painted.fill(Qt::white);
    CDrawListPainter(pass).Paint(list, {0, 1}, band.GetVisibleRectangle(), painted, 0, rows);
    EXPECT_TRUE(painted == after) << "a band paints as the pass";
    int differing = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 80; x < width; ++x)
            differing += after.pixel(x, y) != alone.pixel(x, y);
    EXPECT_EQ(0, differing) << "pixels of the second text that differ from its own";
}

// Bands of about 2,000 rows: tables and lines cross every boundary, also in a model whose units
// start above its origin and at twice the scale (a band draws only the pieces of a line that come
// near it); the PNG holds exactly the pixels of one picture of the whole, and the JPEG the same
// colours within its loss.
TEST_F(BandedRaster, BandsDrawTheSamePixelsAsOnePicture)
{
    struct stCase
    {
        double above, scale;
    };
    for (stCase const& c : {stCase{0, 1}, stCase{4500, 1}, stCase{0, 2}})
    {
        SCOPED_TRACE(testing::Message() << "above " << c.above << ", scale " << c.scale);
        ExpectBandsAsOnePicture(c.above, c.scale);
    }
}

void BandedRaster::ExpectBandsAsOnePicture(double above, double scale)
{
    const double height = 7000;
    TallModel tall(1000, height, 100, 0, true, above);
    QImage whole;
    {
        CManagerDrawImage renderer(&whole, CSize(1000 * scale, height * scale), DrawTypeImage);
        ASSERT_EQ("", Export(tall.model, renderer));
        ASSERT_EQ(scale, renderer.GetScale());
    }
    ASSERT_EQ(QSize(static_cast<int>(1000 * scale) + 1, static_cast<int>(height * scale) + 1), whole.size());
    whole = whole.convertToFormat(QImage::Format_RGB32);

    CManagerDrawImage png(Path("tall.png"), scale, DrawTypeImage);
    ASSERT_EQ("", Export(tall.model, png));
    QImage const written = QImage(Path("tall.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(whole.size(), written.size());
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y)
        if (std::memcmp(whole.constScanLine(y), written.constScanLine(y), size_t(whole.width()) * 4) != 0)
            ++differing;
    EXPECT_EQ(0, differing) << "rows that differ";

    CManagerDrawImage jpeg(Path("tall.jpg"), scale, DrawTypeImage);
    ASSERT_EQ("", Export(tall.model, jpeg));
    QImage const lossy = QImage(Path("tall.jpg")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(whole.size(), lossy.size());
    // Each channel's sum over the picture: red and blue bodies would trade places if the channels
    // were swapped.
    double sums[2][3] = {};
    for (int y = 0; y < whole.height(); y += 3)
        for (int x = 0; x < whole.width(); x += 3)
        {
            QRgb const a = whole.pixel(x, y), b = lossy.pixel(x, y);
            sums[0][0] += qRed(a), sums[0][1] += qGreen(a), sums[0][2] += qBlue(a);
            sums[1][0] += qRed(b), sums[1][1] += qGreen(b), sums[1][2] += qBlue(b);
        }
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(sums[0][c], sums[1][c], sums[0][c] * 0.01) << "channel " << c;
    EXPECT_GT(std::abs(sums[0][0] - sums[0][2]), sums[0][0] * 0.02) << "the picture is too grey to tell";
}

// 110,000 rows (the whole picture would be 440 MB, beyond the side the whole picture allows):
// the file is written with memory that does not grow with the height, and its rows near the end
// hold the same pixels as a picture of the same tables drawn at the top of a small model.
TEST_F(BandedRaster, ATallImageIsWrittenInBoundedMemory)
{
    TallModel tall(1000, 110000, 20000, 0, false);
    VkTest::ResetPeakMemory();
    long const before = VkTest::MemoryKb("VmHWM");
    CManagerDrawImage renderer(Path("tall.png"), 1.0, DrawTypeImage);
    ASSERT_EQ("", Export(tall.model, renderer));
    long const grown = VkTest::MemoryKb("VmHWM") - before;
    EXPECT_LT(grown, 120 * 1024) << "kB more at the peak";

    // The last row of tables, numbers 15 to 17, starts at 100,020.
    TallModel top(1000, 200, 20000, 15, false);
    QImage expected;
    {
        CManagerDrawImage small(&expected, CSize(1000, 200), DrawTypeImage);
        ASSERT_EQ("", Export(top.model, small));
    }
    PngRows rows(Path("tall.png"));
    ASSERT_FALSE(rows.failed);
    ASSERT_EQ(1001, rows.width);
    ASSERT_EQ(110001, rows.height);
    int differing = 0, coloured = 0;
    for (int y = 0; y < rows.height; ++y)
    {
        ASSERT_TRUE(rows.Next()) << "row " << y;
        if (y <= 100000 || y >= 100200)
            continue;
        for (int x = 0; x < rows.width; ++x)
        {
            QRgb const pixel = rows.Pixel(x);
            differing += pixel != (expected.pixel(x, y - 100000) | 0xFF000000u);
            coloured += qRed(pixel) != qBlue(pixel);
        }
    }
    EXPECT_TRUE(rows.Finish());
    EXPECT_EQ(0, differing);
    EXPECT_GT(coloured, 1000);
}

// JPEG cannot hold a side beyond 65,500 pixels: a clear refusal naming the size and PDF, no
// file; PNG writes the same size. Targets that cannot be written fail, naming the path and the
// reason, and leave no file.
TEST_F(BandedRaster, RefusalsAndWriteFailuresLeaveNoFile)
{
    TallModel wide(70000, 150, 1000, 0, false);
    {
        CManagerDrawImage jpeg(Path("wide.jpg"), 1.0, DrawTypeImage);
        EXPECT_NE("", Export(wide.model, jpeg));
        EXPECT_EQ("the image of 70001 x 151 pixels is too large for JPEG, which holds at most 65500 pixels a side: "
                  "export it as PDF (or PNG) instead",
                  jpeg.GetErrorText().toStdString());
        EXPECT_FALSE(QFile::exists(Path("wide.jpg")));
        CManagerDrawImage png(Path("wide.png"), 1.0, DrawTypeImage);
        EXPECT_EQ("", Export(wide.model, png));
        EXPECT_EQ(QSize(70001, 151), QImageReader(Path("wide.png")).size());
    }

    TallModel small(400, 300, 1000, 0, false);
    struct stCase
    {
        QString path;
        char const* reason;
    };
    for (stCase const& c :
         {stCase{"/dev/full", "No space left on device"}, stCase{"/sys/vantor-export.png", "Permission denied"},
          stCase{"/sys/vantor-export.jpg", "Permission denied"}, stCase{"/sys/vantor-export.pdf", "Permission denied"}})
    {
        for (char const* suffix : {".png", ".jpg", ".pdf"})
        {
            // /dev/full is written into whatever the format: named by a link with the extension.
            QString path = c.path;
            if (path == "/dev/full")
            {
                path = Path(QStringLiteral("full%1").arg(suffix));
                QFile::remove(path);
                ASSERT_TRUE(QFile::link("/dev/full", path));
            }
            else if (!path.endsWith(suffix))
                continue;
            std::unique_ptr<CManagerDrawQt> renderer(CreateFileRenderer(path));
            std::string const error = Export(small.model, *renderer);
            EXPECT_NE(std::string::npos, error.find(path.toStdString())) << error;
            EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
        }
    }
    EXPECT_FALSE(QFile::exists("/sys/vantor-export.png"));
    // The folder holds the two images and the links, nothing half-written.
    EXPECT_EQ(QStringList({"full.jpg", "full.pdf", "full.png", "wide.png"}),
              QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name));
}

// The writer fed the same rows in bands of different heights, whole rows of block units or not,
// some shorter than a unit: a JPEG decodes to the pixels of one band of the whole image (its
// bands encoded apart, the rows that do not end a unit row carried over, joined by restart
// markers whose numbers wrap), a PNG holds the same pixels.
TEST_F(BandedRaster, BandHeightsDoNotChangeTheImage)
{
    QImage source(517, 1003, QImage::Format_RGB32);
    std::srand(7);
    for (int y = 0; y < source.height(); ++y)
    {
        auto* row = reinterpret_cast<QRgb*>(source.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            row[x] = qRgb((x * 7 + y) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF) ^ (std::rand() & 0x030303);
    }
    // Drawn by the caller, or painted by the workers (the first bands slowest, so that later ones
    // are done first).
    auto write = [&source](QString const& path, int bandRows, bool painted = false) {
        CRasterRowWriter writer(path, QFileInfo(path).suffix().toLatin1());
        if (!writer.Begin(source.width(), source.height(), bandRows))
            return writer.GetErrorText().toStdString();
        for (int top = 0; top < source.height(); top += bandRows)
        {
            if (painted)
            {
                int const rows = std::min(bandRows, source.height() - top);
                bool const slow = top < 3 * bandRows;
                auto paint = [&source, top, rows, slow](QImage& band) {
                    if (slow)
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    for (int y = 0; y < rows; ++y)
                        std::memcpy(band.scanLine(y), source.constScanLine(top + y), size_t(source.width()) * 4);
                    return true;
                };
                if (!writer.SubmitPainted(rows, paint))
                    return writer.GetErrorText().toStdString();
                continue;
            }
            QImage* band = writer.Band();
            if (!band)
                return writer.GetErrorText().toStdString();
            int const rows = std::min(bandRows, source.height() - top);
            for (int y = 0; y < rows; ++y)
                std::memcpy(band->scanLine(y), source.constScanLine(top + y), size_t(source.width()) * 4);
            if (!writer.Submit(rows))
                return writer.GetErrorText().toStdString();
        }
        return writer.Finish() ? std::string() : writer.GetErrorText().toStdString();
    };
    auto bytes = [](QString const& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (char const* suffix : {"jpg", "png"})
    {
        SCOPED_TRACE(suffix);
        QString const whole = Path(QStringLiteral("whole.%1").arg(suffix));
        ASSERT_EQ("", write(whole, source.height()));
        for (int bandRows : {1, 7, 16, 44, 64, 137, 1002})
            for (bool painted : {false, true})
            {
                SCOPED_TRACE(testing::Message()
                             << bandRows << " rows a band" << (painted ? ", painted by workers" : ""));
                QString const banded = Path(QStringLiteral("banded.%1").arg(suffix));
                ASSERT_EQ("", write(banded, bandRows, painted));
                if (QByteArray(suffix) == "jpg")
                {
                    EXPECT_FALSE(bytes(whole).contains("\xFF\xDD")) << "a restart interval in one band";
                    EXPECT_TRUE(bytes(banded).contains("\xFF\xDD")) << "no restart interval";
                    EXPECT_TRUE(QImage(banded).convertToFormat(QImage::Format_RGB32) ==
                                QImage(whole).convertToFormat(QImage::Format_RGB32));
                }
                else
                    EXPECT_TRUE(QImage(banded).convertToFormat(QImage::Format_RGB32) == source);
            }
    }
}

// A band whose painting fails (it says so, or throws) fails the image, naming the format and the
// band; what was written goes and the target stays as it was.
TEST_F(BandedRaster, ABandThatCannotBePaintedFailsTheImage)
{
    struct stCase
    {
        char const* suffix;
        int failing; // the band that fails
        bool throws;
        char const* error;
    };
    for (stCase const& c : {stCase{"png", 0, false, "PNG: a band could not be drawn"},
                            stCase{"png", 5, true, "PNG: a band could not be drawn"},
                            stCase{"jpg", 3, false, "JPEG: a band could not be drawn"},
                            stCase{"jpg", 11, true, "JPEG: a band could not be drawn"}})
    {
        SCOPED_TRACE(testing::Message() << c.suffix << ", band " << c.failing << (c.throws ? " throws" : ""));
        QString const path = Path(QStringLiteral("kept.%1").arg(c.suffix));
        {
            QFile kept(path);
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            kept.write("before");
        }
        CRasterRowWriter writer(path, c.suffix);
        ASSERT_TRUE(writer.Begin(300, 12 * 40, 40));
        bool refused = false;
        for (int band = 0; band < 12 && !refused; ++band)
        {
            int const failing = c.failing;
            bool const throws = c.throws;
            refused = !writer.SubmitPainted(40, [band, failing, throws](QImage& image) {
                if (band == failing && throws)
                    throw std::runtime_error("no painter");
                image.fill(band == failing ? Qt::red : Qt::blue);
                return band != failing;
            });
        }
        refused = refused || !writer.Finish();
        EXPECT_TRUE(refused);
        EXPECT_EQ(c.error, writer.GetErrorText().toStdString());
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(QByteArray("before"), kept.readAll());
        EXPECT_EQ(QStringList({QStringLiteral("kept.%1").arg(c.suffix)}),
                  QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name));
        QFile::remove(path);
    }
}

// The checksum that skips zero blocks equals zlib's byte by byte: empty, all zero (long enough
// for the sum of sums to wrap many times), zero runs that start and end inside a block or on its
// edges, and no zeros at all, continued from a checksum already under way.
TEST_F(BandedRaster, SparseChecksumEqualsZlibs)
{
    struct stCase
    {
        char const* name;
        std::vector<unsigned char> data;
    };
    auto pattern = [](size_t length, size_t zeroFrom, size_t zeroTo) {
        std::vector<unsigned char> data(length);
        for (size_t i = 0; i < length; ++i)
            data[i] = i >= zeroFrom && i < zeroTo ? 0 : static_cast<unsigned char>(251 - i % 251);
        return data;
    };
    std::vector<stCase> cases = {{"empty", {}},
                                 {"one zero", {0}},
                                 {"zeros", std::vector<unsigned char>(3000001, 0)},
                                 {"no zeros", pattern(1000, 0, 0)},
                                 {"zeros inside blocks", pattern(1000, 70, 900)},
                                 {"zeros on block edges", pattern(1024, 64, 960)},
                                 {"zeros at the end", pattern(200, 3, 200)},
                                 {"zeros at the start", pattern(200, 0, 197)}};
    std::vector<unsigned char> rows;
    for (int row = 0; row < 300; ++row)
    {
        rows.push_back(2);
        for (int i = 0; i < 999; ++i)
            rows.push_back(i % 97 == row % 97 ? static_cast<unsigned char>(row) : 0);
    }
    cases.push_back({"sparse rows", rows});
    for (stCase const& c : cases)
        for (uint32_t const start : {1u, 0x12345678u % 65521u << 16 | 4000u})
        {
            SCOPED_TRACE(c.name);
            // zlib starts afresh when given no buffer.
            uLong const expected =
                c.data.empty() ? start : adler32(start, c.data.data(), static_cast<uInt>(c.data.size()));
            EXPECT_EQ(expected, AdlerOfSparse(start, c.data.data(), c.data.size()));
        }
}

// Every form of the Up filter the processor has writes the same row and marks the same blocks as
// the one that takes a pixel at a time, whatever form the writer picks here.
TEST_F(BandedRaster, EveryFormOfTheUpFilterWritesTheSameRow)
{
    std::srand(7);
    for (int width : {1, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 31, 63, 64, 65, 131, 1000})
    {
        SCOPED_TRACE(testing::Message() << width << " pixels wide");
        std::vector<unsigned char> above(size_t(width) * 4), row(above.size());
        for (size_t i = 0; i < row.size(); ++i)
        {
            above[i] = static_cast<unsigned char>(std::rand());
            // Runs equal to the row above and runs that differ, in one byte or all.
            row[i] = (i / 20) % 3 == 0   ? above[i]
                     : (i / 20) % 3 == 1 ? static_cast<unsigned char>(std::rand())
                                         : static_cast<unsigned char>(above[i] + (i % 7 == 0));
        }
        std::vector<unsigned char> plain(1 + size_t(width) * 3), plainInk(size_t(width), 0);
        ASSERT_TRUE(FilterUpByForm(0, row.data(), above.data(), width, plain.data(), plainInk.data()));
        for (int form : {1, 2})
        {
            std::vector<unsigned char> out(plain.size(), 0xAA), ink(plainInk.size(), 0);
            if (!FilterUpByForm(form, row.data(), above.data(), width, out.data(), ink.data()))
                continue;
            EXPECT_EQ(plain, out) << "form " << form;
            EXPECT_EQ(plainInk, ink) << "form " << form;
        }
    }
}

// Widths on either side of the rows' four- and eight-pixel steps, every byte value against the row above,
// in bands drawn by the caller that come back to it many times: the PNG holds the pixels drawn,
// and a band handed out again is white where the caller drew nothing.
TEST_F(BandedRaster, EveryWidthKeepsItsPixelsAndBandsComeBackWhite)
{
    for (int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 17, 18, 19, 131})
    {
        SCOPED_TRACE(testing::Message() << width << " pixels wide");
        int const height = 97, bandRows = 3;
        // Random rows, and rows left white but for one pixel (drawn on a band that was used before).
        QImage source(width, height, QImage::Format_RGB32);
        source.fill(Qt::white);
        std::srand(static_cast<unsigned>(width));
        for (int y = 0; y < height; ++y)
        {
            auto* row = reinterpret_cast<QRgb*>(source.scanLine(y));
            if (y % 5 == 4)
                row[(y * 7) % width] = qRgb(y & 0xFF, 0, 255 - (y & 0xFF));
            else
                for (int x = 0; x < width; ++x)
                    row[x] = qRgb(std::rand() & 0xFF, std::rand() & 0xFF, std::rand() & 0xFF);
        }
        QString const path = Path(QStringLiteral("width.png"));
        CRasterRowWriter writer(path, "png");
        ASSERT_TRUE(writer.Begin(width, height, bandRows)) << writer.GetErrorText().toStdString();
        for (int top = 0; top < height; top += bandRows)
        {
            QImage* band = writer.Band();
            ASSERT_TRUE(band) << writer.GetErrorText().toStdString();
            int const rows = std::min(bandRows, height - top);
            for (int y = 0; y < band->height(); ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(0xFFFFFFFFu, reinterpret_cast<QRgb const*>(band->constScanLine(y))[x])
                        << "band at " << top << ", pixel " << x << "," << y << " is not white";
            for (int y = 0; y < rows; ++y)
                if ((top + y) % 5 == 4)
                    reinterpret_cast<QRgb*>(band->scanLine(y))[((top + y) * 7) % width] =
                        reinterpret_cast<QRgb const*>(source.constScanLine(top + y))[((top + y) * 7) % width];
                else
                    std::memcpy(band->scanLine(y), source.constScanLine(top + y), size_t(width) * 4);
            ASSERT_TRUE(writer.Submit(rows)) << writer.GetErrorText().toStdString();
        }
        ASSERT_TRUE(writer.Finish()) << writer.GetErrorText().toStdString();
        QImage const written = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(source.size(), written.size());
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(0, std::memcmp(source.constScanLine(y), written.constScanLine(y), size_t(width) * 4))
                << "row " << y;
    }
}

// Ink on either side of the compressor's full flushes (every 60,000 bytes of filtered rows, counted
// from each band's start) among white stretches: white bands before and after bands whose only ink
// is one pixel at the last or the first byte of each stretch, at every place a stretch starts in a
// row. The PNG holds every pixel drawn.
TEST_F(BandedRaster, InkAtTheEdgesOfBlankStretchesIsKept)
{
    constexpr size_t kStretch = 60000;
    int const width = 4999, bandRows = 50, bands = 6, height = bands * bandRows;
    size_t const rowBytes = 1 + 3 * static_cast<size_t>(width);
    QImage source(width, height, QImage::Format_RGB32);
    source.fill(Qt::white);
    // Inks the pixel that holds the band's filtered byte at, changing only that byte's colour.
    auto ink = [&](int band, size_t at, int shade) {
        size_t const column = at % rowBytes;
        if (column == 0)
            return; // a row's filter type
        int const y = band * bandRows + static_cast<int>(at / rowBytes);
        int const x = static_cast<int>((column - 1) / 3);
        int const channel = static_cast<int>((column - 1) % 3);
        QRgb& pixel = reinterpret_cast<QRgb*>(source.scanLine(y))[x];
        pixel = qRgb(channel == 0 ? shade : 255, channel == 1 ? shade : 255, channel == 2 ? shade : 255);
    };
    size_t const bandBytes = rowBytes * bandRows;
    for (size_t end = kStretch; end < bandBytes; end += kStretch)
    {
        ink(1, end - 1, 0x40); // the last byte of a stretch
        ink(3, end, 0x80);     // the first byte of the next one
        ink(4, end - 1, 0x20);
        ink(4, end + 1, 0x60);
    }
    QString const path = Path(QStringLiteral("blank.png"));
    CRasterRowWriter writer(path, "png");
    ASSERT_TRUE(writer.Begin(width, height, bandRows)) << writer.GetErrorText().toStdString();
    for (int top = 0; top < height; top += bandRows)
    {
        QImage* band = writer.Band();
        ASSERT_TRUE(band) << writer.GetErrorText().toStdString();
        for (int y = 0; y < bandRows; ++y)
            std::memcpy(band->scanLine(y), source.constScanLine(top + y), size_t(width) * 4);
        ASSERT_TRUE(writer.Submit(bandRows)) << writer.GetErrorText().toStdString();
    }
    ASSERT_TRUE(writer.Finish()) << writer.GetErrorText().toStdString();
    ExpectPngPixels(path, source);
}

// The bytes of a PNG's IDAT chunks, in their order (empty when the file does not read).
static std::vector<unsigned char> IdatStream(QString const& path)
{
    QFile file(path);
    std::vector<unsigned char> stream;
    if (!file.open(QIODevice::ReadOnly))
        return stream;
    QByteArray const bytes = file.readAll();
    for (int at = 8; at + 12 <= bytes.size();)
    {
        auto const* head = reinterpret_cast<unsigned char const*>(bytes.constData() + at);
        int const length = int(uint32_t(head[0]) << 24 | uint32_t(head[1]) << 16 | uint32_t(head[2]) << 8 | head[3]);
        if (std::memcmp(head + 4, "IDAT", 4) == 0)
            stream.insert(stream.end(), head + 8, head + 8 + length);
        at += 12 + length;
    }
    return stream;
}

// zlib reads the IDAT stream as one stream of that many bytes, its checksum right, nothing after
// its end.
static void ExpectOneZlibStream(std::vector<unsigned char> idat, size_t bytes)
{
    ASSERT_FALSE(idat.empty());
    std::vector<unsigned char> filtered(bytes + 1);
    z_stream stream{};
    ASSERT_EQ(Z_OK, inflateInit(&stream));
    stream.next_in = idat.data();
    stream.avail_in = static_cast<uInt>(idat.size());
    stream.next_out = filtered.data();
    stream.avail_out = static_cast<uInt>(filtered.size());
    int const result = inflate(&stream, Z_FINISH);
    uLong const total = stream.total_out;
    uInt const left = stream.avail_in;
    inflateEnd(&stream);
    EXPECT_EQ(Z_STREAM_END, result);
    EXPECT_EQ(0u, left);
    EXPECT_EQ(bytes, total);
}

// A blank block inflates to its rows' bytes: every length up to a few copies, from a row's start,
// just after its filter type and close to its end, and stretches over many rows, in rows of one
// pixel, of a hundred and of a 10,000-entity diagram's width; a copy of 258 costs two bits.
TEST_F(BandedRaster, BlankBlocksInflateToTheirRows)
{
    for (size_t const rowBytes : {size_t(4), size_t(301), size_t(141085)})
    {
        std::vector<std::pair<size_t, size_t>> stretches;
        for (size_t const start : {size_t(0), size_t(1), rowBytes - 1, 3 * rowBytes + 2})
            for (size_t length = 1; length <= 800; ++length)
                stretches.emplace_back(start, start + length);
        stretches.emplace_back(0, 40 * rowBytes);
        stretches.emplace_back(rowBytes / 2, 7 * rowBytes + 1);
        for (auto const& stretch : stretches)
        {
            SCOPED_TRACE(testing::Message()
                         << "rows of " << rowBytes << ", bytes " << stretch.first << " to " << stretch.second);
            std::vector<unsigned char> block = BlankDeflateBlock(rowBytes, stretch.first, stretch.second);
            size_t const length = stretch.second - stretch.first;
            size_t const rows = stretch.second / rowBytes - stretch.first / rowBytes + 1;
            ASSERT_LE(block.size(), 40 + length / 1000 + 2 * rows);
            block.insert(block.end(), {0x03, 0x00}); // the stream's last block, empty
            std::vector<unsigned char> out(length + 1, 0xAA);
            z_stream stream{};
            ASSERT_EQ(Z_OK, inflateInit2(&stream, -15));
            stream.next_in = block.data();
            stream.avail_in = static_cast<uInt>(block.size());
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            int const result = inflate(&stream, Z_FINISH);
            size_t const written = out.size() - stream.avail_out;
            uInt const left = stream.avail_in;
            inflateEnd(&stream);
            ASSERT_EQ(Z_STREAM_END, result);
            ASSERT_EQ(0u, left);
            ASSERT_EQ(length, written);
            for (size_t at = stretch.first; at < stretch.second; ++at)
                ASSERT_EQ(at % rowBytes == 0 ? 2 : 0, out[at - stretch.first]) << "byte " << at;
        }
    }
}

// Blank rows and stretches around sparse ink, at band and filter-batch edges, in bands of many
// heights with a last short one: libpng and zlib read the PNG whole, its pixels those drawn, and
// the blank rows cost little.
TEST_F(BandedRaster, BlankStretchesAtBandEdgesKeepThePixels)
{
    int const width = 6001, height = 203;
    QImage source(width, height, QImage::Format_RGB32);
    source.fill(Qt::white);
    std::srand(71);
    for (int y = 0; y < height; ++y)
    {
        auto* row = reinterpret_cast<QRgb*>(source.scanLine(y));
        QRgb const ink = qRgb(std::rand() & 0xFF, std::rand() & 0x7F, std::rand() & 0xFF);
        switch (y % 9)
        {
        case 0: // a line across
            for (int x = 0; x < width; ++x)
                row[x] = ink;
            break;
        case 2: // the first and the last pixel
            row[0] = row[width - 1] = ink;
            break;
        case 4: // a few pixels, far apart
            for (int i = 0; i < 3; ++i)
                row[std::rand() % width] = ink;
            break;
        case 5: // a short run in the middle
            for (int x = width / 2 - 20; x < width / 2 + 20; ++x)
                row[x] = ink;
            break;
        default: // white, but at the band edges of the heights below
            if (y % 16 == 15 || y % 44 == 0 || y % 50 == 49)
                row[(y * 37) % width] = ink;
            break;
        }
    }
    size_t const rowBytes = 1 + 3 * size_t(width);
    for (int bandRows : {1, 15, 16, 17, 44, 50, 203})
    {
        SCOPED_TRACE(testing::Message() << bandRows << " rows a band");
        QString const path = Path(QStringLiteral("sparse.png"));
        WritePngInBands(path, source, bandRows);
        if (HasFatalFailure())
            return;
        std::vector<unsigned char> const idat = IdatStream(path);
        ExpectOneZlibStream(idat, rowBytes * height);
        // The lines across and the short runs take most of the file.
        EXPECT_LT(idat.size(), size_t(24000));
        ExpectPngPixels(path, source);
    }
}

// Rows of noise, which do not compress (more bytes out of one band than the compressor's output
// buffer holds), between long white stretches that end and start bands, and a last band all white
// after a white stretch: zlib reads one stream, libpng the pixels drawn, and the noise takes little
// more than its size.
TEST_F(BandedRaster, NoiseBetweenWhiteStretchesKeepsThePixels)
{
    int const width = 3001, height = 431;
    QImage source(width, height, QImage::Format_RGB32);
    source.fill(Qt::white);
    std::srand(30);
    size_t noiseBytes = 0;
    for (int y = 0; y < 400; ++y)
    {
        int const place = y % 100;
        if (place >= 60 && place != 80)
            continue;
        auto* row = reinterpret_cast<QRgb*>(source.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(std::rand() & 0xFF, std::rand() & 0xFF, std::rand() & 0xFF);
        noiseBytes += 3 * size_t(width);
    }
    size_t const rowBytes = 1 + 3 * size_t(width);
    for (int bandRows : {100, 37, height})
    {
        SCOPED_TRACE(testing::Message() << bandRows << " rows a band");
        QString const path = Path(QStringLiteral("noise.png"));
        WritePngInBands(path, source, bandRows);
        if (HasFatalFailure())
            return;
        std::vector<unsigned char> const idat = IdatStream(path);
        ExpectOneZlibStream(idat, rowBytes * height);
        EXPECT_LT(idat.size(), noiseBytes + noiseBytes / 16);
        ExpectPngPixels(path, source);
    }
}
