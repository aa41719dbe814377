/*
 * Draws small diagrams to image and PDF files and into memory, then judges the results from
 * outside with an image identifier, pdfinfo, pdftoppm and Qt's own readers. The diagram tests
 * share one fixture: Build makes the diagram in a temporary folder's setting, Export draws it
 * through a renderer and keeps the error text, and TearDown deletes whatever diagram is left. The
 * later tests go below the renderers, to the rewriting of the PDF creation date and to the device
 * that writes the PDF file. Those change the process-wide variable SOURCE_DATE_EPOCH, so they save
 * it first and restore it at the end.
 */
#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/Core/ObjectRectangle.h"
#include "Diagram/Core/Relation.h"
#include "Diagram/Extension/ManagerDrawImage.h"
#include "Diagram/Extension/ManagerDrawQtPdf.h"
#include "Diagram/Extension/tests/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Diagram;
using namespace Diagram::Extension;

namespace
{
using ExtensionTest::Identify;
using ExtensionTest::RunTool;
using ExtensionTest::ToolRun;

// A file that can't be opened yields an empty array, the same as an empty file. Callers therefore
// compare with known, non-empty content, so a missing file fails the comparison.
QByteArray ReadAll(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The root with two boxes and one relation between them, bound to a window-less editor.
class ExportFixture : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with paths in a
    // folder that was not created.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the diagram goes while the editor it was
        // initialised with still exists. A test that deletes the diagram itself must build a new
        // one or set the pointer to null, or it is deleted twice.
        if (diagram)
            diagram->Delete();
    }

    // Overwrites the diagram pointer without deleting an earlier diagram, so a test that builds
    // again must call Delete first. Without content the box and relation pointers are left as they
    // were and must not be used.
    void Build(double width, double height, bool withContent = true)
    {
        diagram = new CDiagram();
        if (withContent)
        {
            first = AddBox(50, 50, 150, 130);
            second = AddBox(400, 150, 520, 250);
            relation = new CObjectRelationSingle(first, second);
            diagram->AddChild(relation);
        }
        // Content and size are in place before Init, the step without which Draw produces nothing,
        // as NothingDrawnIsNoSuccess checks.
        diagram->SetSize(width, height);
        diagram->Init(&editor);
    }
    // Needs the diagram to exist already. The box is handed to it as a child, and the pointer
    // returned is for reference, not for deleting.
    CObjectRectangle* AddBox(double left, double top, double right, double bottom)
    {
        auto* box = new CObjectRectangle();
        box->SetRectangle(left, top, right, bottom);
        diagram->AddChild(box);
        return box;
    }
    // Joins names only and creates nothing, so a name such as missing/x.png can point into a
    // folder that does not exist.
    QString Path(QString const& name) const { return folder.filePath(name); }
    // Draws through a renderer and returns whether it reported success.
    bool Export(CManagerDrawQt& renderer)
    {
        // Success is asked of the renderer after drawing. The error text is stored on failure and
        // not cleared on success, so after a good export it may still hold the text of an earlier
        // failure.
        diagram->Draw(&renderer);
        if (!renderer.IsSucceeded())
            lastError = renderer.GetErrorText();
        return renderer.IsSucceeded();
    }

    QTemporaryDir folder;
    // Init is given the address of this editor, so it has to outlive the diagram.
    CManagerEditor editor;
    // Null means that there is nothing for TearDown to delete.
    CDiagram* diagram = nullptr;
    CObjectRectangle* first = nullptr;
    CObjectRectangle* second = nullptr;
    CObjectRelationSingle* relation = nullptr;
    QString lastError;
};
} // namespace

// Outlines are drawn at both ends of the range, at 0 and at 600, which takes 601 columns, and
// likewise 301 rows for a height of 300. The name y.JPG checks that the format is chosen
// regardless of the suffix's case.
TEST_F(ExportFixture, RasterFilesHaveTheDiagramSizePlusOne)
{
    Build(600, 300);
    struct Case
    {
        char const* name;
        char const* expected;
    };
    for (Case const& c : {Case{"x.png", "PNG 601 301"}, Case{"x.jpg", "JPEG 601 301"}, Case{"y.JPG", "JPEG 601 301"}})
    {
        CManagerDrawImage renderer(Path(c.name), 1.0, DrawTypeImage);
        EXPECT_TRUE(Export(renderer)) << c.name << ": " << lastError.toStdString();
        EXPECT_EQ(Identify(QStringLiteral("%m %w %h"), Path(c.name)).toStdString(), c.expected);
    }
}

TEST_F(ExportFixture, RasterPixelsShowBoxesAndRelation)
{
    Build(600, 300);
    CManagerDrawImage renderer(Path("x.png"), 1.0, DrawTypeImage);
    ASSERT_TRUE(Export(renderer)) << lastError.toStdString();

    // The relation's route: axis-parallel segments from box to box.
    std::vector<std::pair<CPosition, CPosition>> segments;
    for (auto const& segment : relation->GetSegments())
        segments.emplace_back(CPosition(segment.first.x, segment.first.y),
                              CPosition(segment.second.x, segment.second.y));
    // With an empty route the loop below would add no samples, and the test would pass without
    // having looked at the relation.
    ASSERT_FALSE(segments.empty());

    struct Sample
    {
        int x, y;
        char const* hex;
    };
    // The corner 600,300 is the last pixel of the 601 x 301 image. 100,50 is the middle of the
    // first box's top edge, which runs from 50 to 150, and 100,90 is the centre of that box.
    std::vector<Sample> samples = {
        {0, 0, "000000"},     {600, 300, "000000"}, {300, 0, "000000"},  // root outline
        {50, 50, "000000"},   {150, 130, "000000"}, {100, 50, "000000"}, // first box outline
        {400, 150, "000000"}, {520, 250, "000000"},                      // second box outline
        {100, 90, "FFFFFF"},  {460, 200, "FFFFFF"}, {10, 280, "FFFFFF"}, // insides and the empty root
    };
    for (auto const& s : segments)
    {
        EXPECT_TRUE(s.first.x == s.second.x || s.first.y == s.second.y);
        // The midpoint stays clear of the segment's ends, where a box outline could supply the
        // black pixel instead. Halves are cut off: a segment from 150 to 275 is sampled at 212.
        samples.push_back(
            {static_cast<int>((s.first.x + s.second.x) / 2), static_cast<int>((s.first.y + s.second.y) / 2), "000000"});
    }
    QString format;
    // Builds one format for all samples, so the file is queried once. The first sample gives
    // "%[hex:p{0,0}] ", and the trailing space separates the values in the output.
    for (Sample const& s : samples)
        format += QStringLiteral("%[hex:p{%1,%2}] ").arg(s.x).arg(s.y);
    QStringList const values = Identify(format, Path("x.png")).split(' ', Qt::SkipEmptyParts);
    // Must be fatal, since the loop below indexes both lists with the same counter.
    ASSERT_EQ(values.size(), static_cast<int>(samples.size()));
    // The first six digits are red, green and blue. Cutting there ignores digits that follow, such
    // as an alpha value.
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(values[static_cast<int>(i)].left(6).toUpper().toStdString(), samples[i].hex)
            << "pixel " << samples[i].x << "," << samples[i].y;
}

TEST_F(ExportFixture, RasterSizesFollowScaleAndTarget)
{
    {
        // A fractional width is rounded up before the extra pixel is added: 600.5 becomes 601,
        // plus 1 is 602 columns.
        Build(600.5, 300, false);
        CManagerDrawImage renderer(Path("half.png"), 1.0, DrawTypeImage);
        ASSERT_TRUE(Export(renderer)) << lastError.toStdString();
        QImage const image(Path("half.png"));
        ASSERT_EQ(image.size(), QSize(602, 301));
        // Column 601 is the last one and lies beyond the diagram's edge at 600.5, so it must be
        // opaque white in every row rather than left unpainted or touched by the outline.
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(image.pixel(601, y), 0xFFFFFFFFu) << y;
        // Build below replaces the pointer at once, so it needs no reset to null here.
        diagram->Delete();
    }
    {
        Build(100, 50, false);
        CManagerDrawImage renderer(Path("double.png"), 2.0, DrawTypeImage);
        ASSERT_TRUE(Export(renderer)) << lastError.toStdString();
        QImage const image(Path("double.png"));
        // The extra pixel is added after scaling: 100 * 2 + 1 = 201 and 50 * 2 + 1 = 101.
        EXPECT_EQ(image.size(), QSize(201, 101));
        // Every unit is two pixels: the right outline lands on column 200.
        EXPECT_EQ(image.pixel(200, 50), 0xFF000000u);
        // The outline stays one pixel wide at scale 2, so the column just inside it is blank.
        EXPECT_EQ(image.pixel(199, 50), 0xFFFFFFFFu);
    }
    {
        QImage target;
        // Draws the 100 x 50 diagram of the block above a second time, now into memory. The scale
        // is the smaller of 200 / 100 = 2 and 200 / 50 = 4, so the picture keeps its proportions
        // and fills 200 x 100 of the space offered.
        CManagerDrawImage renderer(&target, CSize(200, 200), DrawTypeImage);
        ASSERT_TRUE(Export(renderer)) << lastError.toStdString();
        EXPECT_EQ(renderer.GetScale(), 2.0);
        EXPECT_EQ(renderer.GetTargetSize(), CSize(200, 100));
        EXPECT_EQ(target.size(), QSize(201, 101));
    }
}

// Images of several megabytes take another buffer: the picture in memory outlives its
// renderer, and the file holds the same pixels.
TEST_F(ExportFixture, LargeRasterImagesOutliveTheirRenderer)
{
    Build(600, 300);
    QImage target;
    {
        // The scale that fits is the smaller of 2400 / 600 = 4 and 2400 / 300 = 8. The file below
        // is drawn with that same scale given directly, which makes the two pictures comparable.
        CManagerDrawImage renderer(&target, CSize(2400, 2400), DrawTypeImage);
        ASSERT_TRUE(Export(renderer)) << lastError.toStdString();
        EXPECT_EQ(renderer.GetScale(), 4.0);
    }
    {
        CManagerDrawImage renderer(Path("large.png"), 4.0, DrawTypeImage);
        ASSERT_TRUE(Export(renderer)) << lastError.toStdString();
    }
    // From here on both renderers are gone, so each look at the target reads pixels that must not
    // depend on them.
    ASSERT_EQ(target.size(), QSize(2401, 1201));
    // The first box's left outline at x = 50 units; blank ground above the boxes.
    EXPECT_NE(target.pixel(200, 360), 0xFFFFFFFFu);
    // At scale 4 this pixel is the point 300,10 in units, above both boxes, whose tops are at 50
    // and 150.
    EXPECT_EQ(target.pixel(1200, 40), 0xFFFFFFFFu);
    // QImage compares formats as well as pixels, and a PNG may load in another format than the
    // picture in memory, so both sides are converted first.
    QImage const written = QImage(Path("large.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(written.size(), target.size());
    EXPECT_TRUE(written == target.convertToFormat(QImage::Format_RGB32));
    // Painting on the caller's picture leaves it usable on its own.
    target.fill(Qt::black);
    // The same pixel was white before the fill, so black here proves that the caller can write to
    // the picture.
    EXPECT_EQ(target.pixel(1200, 40), 0xFF000000u);
}

TEST_F(ExportFixture, PdfIsOnePageSizedToTheDiagram)
{
    Build(600, 300);
    // The factory chooses the renderer by suffix, here in capitals, and the caller owns the
    // result. The cast below also yields null for a null renderer, so one assertion covers both
    // cases.
    std::unique_ptr<CManagerDrawQt> renderer(CreateFileRenderer(Path("x.PDF")));
    ASSERT_NE(dynamic_cast<CManagerDrawQtPdf*>(renderer.get()), nullptr);
    ASSERT_TRUE(Export(*renderer)) << lastError.toStdString();
    EXPECT_EQ(ReadAll(Path("x.PDF")).left(5), QByteArray("%PDF-"));

    ToolRun const info = RunTool(QStringLiteral("pdfinfo"), {Path("x.PDF")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // The tool can report damage it worked around on the error stream and still exit with 0, so
    // the stream must be empty too.
    EXPECT_TRUE(info.err.isEmpty()) << info.err.toStdString();
    // The line end belongs to the pattern: without it, a count such as 12 would match as well.
    EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.out.toStdString();
    QRegularExpressionMatch const size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info.out);
    ASSERT_TRUE(size.hasMatch()) << info.out.toStdString();
    // (W + 40) / 3 mm and (H + 40) / 3 mm in points.
    EXPECT_NEAR(size.captured(1).toDouble(), 605, 1.0);
    EXPECT_NEAR(size.captured(2).toDouble(), 321, 1.0);

    // At 72 dots per inch one pixel is one point, so columns in the picture can be read as points.
    // With -singlefile the output is named page.png, without a page number.
    ToolRun const page =
        RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), Path("x.PDF"), Path("page")});
    ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
    EXPECT_TRUE(page.err.isEmpty()) << page.err.toStdString();
    QImage const image(Path("page.png"));
    ASSERT_FALSE(image.isNull());
    // The root's outline sits 20/3 mm (18.9 pt) inside the page edge.
    auto firstDark = [&image](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
        // A row without a dark pixel gives -1, which the check below rejects.
        return -1;
    };
    // Halfway down, the row misses the root's top and bottom outlines, so the first dark pixel
    // from the left belongs to its left side.
    int const x = firstDark(image.height() / 2);
    EXPECT_TRUE(x == 18 || x == 19) << x;
}

// An icon holds at most 256 pixels a side: a larger diagram is refused, naming its size, rather than
// written scaled down; one that fits, and other formats up to the size of an image held whole, are
// written at their size. Beyond that the refusal names the size in whole pixels, the limit and a format
// that holds it.
TEST_F(ExportFixture, ImagesHeldWholeAreWrittenAtTheirSizeOrRefused)
{
    struct Case
    {
        // Sizes are doubles because some cases use 3e9, which does not fit into a 32-bit int.
        double width;
        double height;
        char const* name;
        QSize written; // empty where refused
        char const* refusal;
    };
    // The cases sit on both sides of the limits. A width of 255 gives 256 pixels and fits an ICO,
    // while 256 gives 257 and is refused. 100000 gives 100001 for BMP, and 100000.5 is rounded up
    // to 100002. For many.ppm both sides are within 100000, but 30001 * 20001 is about 600 million
    // pixels, over the 500 million allowed in all. With 3e9 the message must still show
    // 3000000001, so the size must not pass through a 32-bit int.
    for (Case const& c :
         {Case{255, 100, "fits.ico", QSize(256, 101), ""}, Case{100, 255, "fits.cur", QSize(101, 256), ""},
          Case{600, 300, "wide.ico", QSize(),
               "the image of 601 x 301 pixels is too large for ICO, which holds at most 256 pixels a side: export it "
               "as PNG (or PDF) instead"},
          Case{100, 256, "tall.cur", QSize(),
               "the image of 101 x 257 pixels is too large for CUR, which holds at most 256 pixels a side: export it "
               "as PNG (or PDF) instead"},
          Case{600, 300, "wide.bmp", QSize(601, 301), ""},
          Case{150000, 300, "huge.ico", QSize(),
               "the image of 150001 x 301 pixels is too large for ICO, which holds at most 256 pixels a side: export "
               "it as PNG (or PDF) instead"},
          Case{3e9, 300, "far.ico", QSize(),
               "the image of 3000000001 x 301 pixels is too large for ICO, which holds at most 256 pixels a side: "
               "export it as PNG (or PDF) instead"},
          Case{3e9, 300, "far.jpg", QSize(),
               "the image of 3000000001 x 301 pixels is too large for JPEG, which holds at most 65500 pixels a "
               "side: export it as PDF (or PNG) instead"},
          Case{3e9, 300, "far.png", QSize(),
               "the image of 3000000001 x 301 pixels is too wide for the image writer (at most 16777216 pixels): "
               "export it as PDF instead"},
          Case{300, 3e9, "tall.png", QSize(),
               "the image of 301 x 3000000001 pixels is too large for PNG, which this tool writes up to 2147483000 "
               "pixels a side: export it as PDF instead"},
          Case{100000, 300, "edge.bmp", QSize(),
               "the image of 100001 x 301 pixels is too large for BMP, which this tool writes up to 100000 pixels a "
               "side and 500000000 in all: export it as PNG (or PDF) instead"},
          Case{100000.5, 300, "wide.Bmp", QSize(),
               "the image of 100002 x 301 pixels is too large for BMP, which this tool writes up to 100000 pixels a "
               "side and 500000000 in all: export it as PNG (or PDF) instead"},
          Case{30000, 20000, "many.ppm", QSize(),
               "the image of 30001 x 20001 pixels is too large for PPM, which this tool writes up to 100000 pixels a "
               "side and 500000000 in all: export it as PNG (or PDF) instead"}})
    {
        // The boxes reach to 520,250, past the edge of the smaller diagrams. The expected 256 x
        // 101 therefore also shows that the image follows the diagram's size and not its content.
        Build(c.width, c.height);
        CManagerDrawImage renderer(Path(c.name), 1.0, DrawTypeImage);
        // A default QSize is -1 x -1 and counts as invalid, which is how the table marks a
        // refusal.
        EXPECT_EQ(Export(renderer), c.written.isValid()) << c.name;
        // The stored error text may stem from an earlier case, so it is read only when this export
        // failed.
        EXPECT_EQ(renderer.IsSucceeded() ? std::string() : lastError.toStdString(), c.refusal) << c.name;
        // For a missing file the reader reports the invalid size -1 x -1, the value expected after
        // a refusal.
        EXPECT_EQ(QImageReader(Path(c.name)).size(), c.written.isValid() ? c.written : QSize(-1, -1)) << c.name;
        EXPECT_EQ(QFile::exists(Path(c.name)), c.written.isValid()) << c.name;
        diagram->Delete();
        // After the last case TearDown would otherwise delete the same diagram again.
        diagram = nullptr;
    }
}

TEST_F(ExportFixture, FailedExportsLeaveNoFileAndKeepTheOldOne)
{
    Build(600, 300);
    QString const regular = Path("regular.txt");
    QByteArray const old("old content\n");
    {
        QFile file(regular);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // Both copies hold plain text despite their suffixes: keep.xyz has to survive a failing
    // export, and keep.png has to be replaced by a successful one.
    QFile::copy(regular, Path("keep.xyz"));
    QFile::copy(regular, Path("keep.png"));

    struct Case
    {
        QString path;
        bool pdf;
    };
    // The failures are a folder that does not exist, a plain file used as a folder, and a suffix
    // with no known format, the last both without and with a file already at the target.
    for (Case const& c :
         {Case{Path("missing/x.png"), false}, Case{Path("missing/x.pdf"), true}, Case{regular + "/x.png", false},
          Case{regular + "/x.pdf", true}, Case{Path("x.xyz"), false}, Case{Path("keep.xyz"), false}})
    {
        std::unique_ptr<CManagerDrawQt> renderer(CreateFileRenderer(c.path));
        EXPECT_EQ(dynamic_cast<CManagerDrawQtPdf*>(renderer.get()) != nullptr, c.pdf);
        EXPECT_FALSE(Export(*renderer)) << c.path.toStdString();
        EXPECT_FALSE(renderer->GetErrorText().isEmpty());
        // The message must name the path, so that a user exporting several files can tell which
        // one failed.
        EXPECT_TRUE(renderer->GetErrorText().contains(c.path)) << renderer->GetErrorText().toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path("x.xyz")));
    // An export does not create the folder it was pointed to.
    EXPECT_FALSE(QDir(Path("missing")).exists());
    EXPECT_EQ(ReadAll(regular), old);
    EXPECT_EQ(ReadAll(Path("keep.xyz")), old);
    // Only the temporary files of nobody are left: the folder holds what the test put there.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // A successful export replaces an existing file as a whole.
    CManagerDrawImage renderer(Path("keep.png"), 1.0, DrawTypeImage);
    EXPECT_TRUE(Export(renderer)) << lastError.toStdString();
    // The old text was no image, so a recognised PNG of the expected size shows that nothing of it
    // was kept.
    EXPECT_EQ(Identify(QStringLiteral("%m %w %h"), Path("keep.png")), QStringLiteral("PNG 601 301"));
}

TEST_F(ExportFixture, NothingDrawnIsNoSuccess)
{
    // A diagram that is not initialised draws nothing, and the renderer says so.
    diagram = new CDiagram();
    // The size is set, so compared with Build without content only the call of Init is left out.
    diagram->SetSize(100, 100);
    CManagerDrawImage renderer(Path("never.png"), 1.0, DrawTypeImage);
    diagram->Draw(&renderer);
    EXPECT_FALSE(renderer.IsSucceeded());
    EXPECT_FALSE(renderer.GetErrorText().isEmpty());
    EXPECT_FALSE(QFile::exists(Path("never.png")));
}

TEST(SourceDateEpoch, RewritesTheCreationDateInItsOwnFormAndLength)
{
    // A date keeps the zone it was written in: 22:13:20 UTC becomes 23:13:20 at +01'00' and
    // 17:13:20 at -05'00'. Epochs that are not plain digits, such as 17e8, -5 or an empty text,
    // leave the document as it was, and so does a document without a creation date.
    struct stCase
    {
        const char* epoch;
        const char* written;
        const char* expected;
    };
    // 1700000000 is 2023-11-14 22:13:20 UTC.
    const stCase cases[] = {
        {"1700000000", "/CreationDate (D:20261228221727Z)", "/CreationDate (D:20231114221320Z)"},
        {"1700000000", "/CreationDate (D:20261228231727+01'00')", "/CreationDate (D:20231114231320+01'00')"},
        {"1700000000", "/CreationDate (D:20261228171727-05'00')", "/CreationDate (D:20231114171320-05'00')"},
        {"0", "/CreationDate (D:20261228221727Z)", "/CreationDate (D:19700101000000Z)"},
        {"17e8", "/CreationDate (D:20261228221727Z)", "/CreationDate (D:20261228221727Z)"},
        {"-5", "/CreationDate (D:20261228221727Z)", "/CreationDate (D:20261228221727Z)"},
        {"", "/CreationDate (D:20261228221727Z)", "/CreationDate (D:20261228221727Z)"},
        {"1700000000", "/Producer (Qt)", "/Producer (Qt)"},
    };
    const QByteArray saved = qgetenv("SOURCE_DATE_EPOCH");
    // Whether the variable was set is kept separately, because qgetenv returns an empty array both
    // for an unset and for an empty variable.
    const bool had = qEnvironmentVariableIsSet("SOURCE_DATE_EPOCH");
    for (const stCase& c : cases)
    {
        qputenv("SOURCE_DATE_EPOCH", c.epoch);
        QByteArray document = QByteArray("%PDF-1.4\n1 0 obj\n<<\n") + c.written + "\n>>\nendobj\n";
        const int size = document.size();
        ApplySourceDateEpoch(document);
        EXPECT_TRUE(document.contains(c.expected)) << c.epoch << " " << c.written << " -> " << document.constData();
        // A PDF's cross-reference table holds byte offsets, so a date of another length would
        // shift the objects behind it and make the table wrong.
        EXPECT_EQ(size, document.size());
    }
    qunsetenv("SOURCE_DATE_EPOCH");
    QByteArray document("/CreationDate (D:20261228221727Z)");
    // Without the variable the function reports that it changed nothing. The variable is unset at
    // this point, so it needs restoring only if it was set before.
    EXPECT_FALSE(ApplySourceDateEpoch(document));
    if (had)
        qputenv("SOURCE_DATE_EPOCH", saved);
}

namespace
{
// The bytes of a document: a head with a creation date, then size bytes of a pattern.
QByteArray DocumentOf(int size)
{
    // This text is 64 bytes long and comes on top of size. The digits of the date are bytes 37 to
    // 50.
    QByteArray document("%PDF-1.4\n1 0 obj\n<<\n/CreationDate (D:20261228221727Z)\n>>\nendobj\n");
    // Steps of 7 run through all 26 letters before repeating: a, h, o, v, c and so on.
    // Neighbouring bytes differ, so lost or swapped pieces show up when documents are compared.
    for (int i = 0; i < size; ++i)
        document.append(static_cast<char>('a' + (i * 7) % 26));
    return document;
}

// Writes document through device in pieces of the given sizes, the rest as one piece.
bool WriteInPieces(CPdfFileDevice& device, QByteArray const& document, std::vector<int> const& pieces)
{
    int at = 0;
    for (int piece : pieces)
    {
        // Pieces may add up to more than the document: the one that passes the end is shortened,
        // and later ones become writes of 0 bytes, which count as successful.
        piece = std::min(piece, document.size() - at);
        if (device.write(document.constData() + at, piece) != piece)
            return false;
        at += piece;
    }
    return at == document.size() || device.write(document.constData() + at, document.size() - at) >= 0;
}
} // namespace

TEST(PdfFileDevice, WritesTheWholeDocumentAndRewritesTheDateInItsHead)
{
    QTemporaryDir folder;
    QByteArray const saved = qgetenv("SOURCE_DATE_EPOCH");
    bool const had = qEnvironmentVariableIsSet("SOURCE_DATE_EPOCH");
    int const head = CPdfFileDevice::kHead;
    int const block = static_cast<int>(CPdfFileDevice::kBlock);
    struct stCase
    {
        const char* name;
        int size;
        std::vector<int> pieces;
    };
    // In the first case 5 + 1 + 40 = 46 bytes end among the digits of the date, so it can't be
    // rewritten piece by piece. In the third, 60 + (head - 70) + 9 + 1 is exactly head, so the
    // rest starts right on the boundary. In the last, the pieces exceed the document, so the piece
    // of two blocks is shortened and the final one is empty.
    stCase const cases[] = {
        {"smaller than the head", 300, {5, 1, 40}},
        {"head filled by one piece", head * 2, {head + 10}},
        {"head filled piece by piece", head + 4000, {60, head - 70, 9, 1}},
        {"block filled and larger pieces", 3 * block + 77, {100, head, 1000, block, 3, block * 2, 1}},
    };
    // The second round, with an empty epoch, must leave the date alone. Each case after the first
    // also writes over the doc.pdf of the one before.
    for (const char* epoch : {"1700000000", ""})
    {
        qputenv("SOURCE_DATE_EPOCH", epoch);
        for (stCase const& c : cases)
        {
            QString const path = folder.filePath(QStringLiteral("doc.pdf"));
            QByteArray const document = DocumentOf(c.size);
            QByteArray expected = document;
            // The device must give the same bytes, written in pieces, as this function gives on
            // the whole document.
            ApplySourceDateEpoch(expected);
            CPdfFileDevice device(path);
            QString reason;
            ASSERT_TRUE(device.Start(reason)) << reason.toStdString();
            ASSERT_TRUE(WriteInPieces(device, document, c.pieces)) << c.name;
            ASSERT_TRUE(device.Finish(reason)) << c.name << ": " << reason.toStdString();
            // The device still exists here, so the file must be complete once Finish returns and
            // not only after the destructor.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray const written = file.readAll();
            EXPECT_EQ(written.size(), expected.size()) << c.name;
            EXPECT_TRUE(written == expected) << c.name << " epoch [" << epoch << "]";
            EXPECT_EQ(written.contains("(D:20231114221320Z)"), *epoch != '\0') << c.name;
            // Nothing but the document is left in the folder.
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << c.name;
        }
    }
    if (had)
        qputenv("SOURCE_DATE_EPOCH", saved);
    else
        qunsetenv("SOURCE_DATE_EPOCH");
}

TEST(PdfFileDevice, FailedOrUnfinishedDocumentsAreNoSuccessAndKeepTheTarget)
{
    QTemporaryDir folder;
    QString const full = folder.filePath(QStringLiteral("full.pdf"));
    // On Linux each write to /dev/full fails for lack of space, which stands in for a full disk
    // behind an ordinary file name.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), full));
    int const block = static_cast<int>(CPdfFileDevice::kBlock);
    // A full disk, at the end or while the document is written.
    for (int size : {300, 3 * block})
    {
        CPdfFileDevice device(full);
        QString reason;
        ASSERT_TRUE(device.Start(reason)) << reason.toStdString();
        QByteArray const document = DocumentOf(size);
        // The result is ignored on purpose: a large document may fail during writing, a small one
        // perhaps not before the end. Finish has to report the failure in both cases.
        WriteInPieces(device, document, {100, CPdfFileDevice::kHead, block, block});
        EXPECT_FALSE(device.Finish(reason)) << size;
        EXPECT_TRUE(reason.contains(QStringLiteral("space"))) << reason.toStdString();
    }
    {
        CPdfFileDevice device(folder.filePath(QStringLiteral("missing/x.pdf")));
        QString reason;
        EXPECT_FALSE(device.Start(reason));
        EXPECT_FALSE(reason.isEmpty());
    }
    // Nothing written, or dropped before it was finished: the old file stays, no other is left.
    QString const kept = folder.filePath(QStringLiteral("kept.pdf"));
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    {
        CPdfFileDevice device(kept);
        QString reason;
        ASSERT_TRUE(device.Start(reason));
        // Starting and finishing without a write is an error, so an empty document never replaces
        // the old file.
        EXPECT_FALSE(device.Finish(reason));
        EXPECT_TRUE(reason.contains(QStringLiteral("empty"))) << reason.toStdString();
    }
    {
        CPdfFileDevice device(kept);
        QString reason;
        ASSERT_TRUE(device.Start(reason));
        QByteArray const document = DocumentOf(3 * block);
        // With no pieces listed the whole document goes in one write. The device is then destroyed
        // without Finish, and the checks come after that, so they also cover what its destructor
        // leaves behind.
        ASSERT_TRUE(WriteInPieces(device, document, {}));
    }
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
    // full.pdf leads to a device, which QDir lists only with the System filter. Together with
    // kept.pdf that makes two, so a temporary file left behind would raise the count.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}
