// The entity-relationship diagram drawn to real files through the window-less editor.

#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/Extension/ManagerDrawImage.h"
#include "Diagram/Extension/ManagerDrawQtPdf.h"
#include "Diagram/Extension/ManagerEditorZurn.h"
#include "Diagram/Extension/SelfTestDiagram.h"
#include "Diagram/Extension/tests/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>

using namespace Diagram;
using namespace Diagram::Extension;

namespace
{
using ExtensionTest::RunTool;
using ExtensionTest::ToolRun;

// The answer is put in upper case, so expected formats and hex colours have to be written that
// way, such as "PNG 1001 1001" or "D2D2D2".
std::string IdentifyFile(QString const& format, QString const& path)
{
    return ExtensionTest::Identify(format, path).toUpper().toStdString();
}

// Only %1 and %2 are replaced by arg, and the leading "%[" passes through untouched: for x = 102
// and y = 108 the format becomes "%[hex:p{102,108}]".
std::string Pixel(QString const& path, int x, int y)
{
    return IdentifyFile(QStringLiteral("%[hex:p{%1,%2}]").arg(x).arg(y), path);
}

// The inflated content of every compressed stream of a PDF file, one after the other.
QByteArray InflatedStreams(QString const& path)
{
    // A file that cannot be opened gives an empty array, which the callers notice because they
    // expect a minimum number of operators.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray const pdf = file.readAll();
    QByteArray out;
    for (int at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at))
    {
        // Skips the seven bytes of "stream" and its line feed, so that the data begins at this
        // offset.
        at += 7;
        int const end = pdf.indexOf("endstream", at);
        if (end < 0)
            break;
        z_stream z{};
        if (inflateInit(&z) != Z_OK)
            break;
        // The zlib field is not const, hence the cast; inflate only reads its input. The length
        // may include a line end before "endstream", which does no harm because inflate stops at
        // the end of the compressed data.
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.constData() + at));
        z.avail_in = static_cast<uInt>(end - at);
        char buffer[65536];
        int status = Z_OK;
        // Runs until inflate reports the end or an error. A stream of 100000 bytes is appended as
        // 65536 and then 34464. One that is not in zlib format fails on the first call, and the
        // search goes on with the next stream.
        while (status == Z_OK)
        {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof(buffer);
            status = inflate(&z, Z_NO_FLUSH);
            out.append(buffer, static_cast<int>(sizeof(buffer) - z.avail_out));
        }
        inflateEnd(&z);
        at = end + 9; // past "endstream", which would match again
    }
    return out;
}

// The sample diagram's two tables and line, bound to a head-less editor.
struct SampleModel
{
    // A third table with the given columns joins the two when there are any.
    explicit SampleModel(QStringList const& wideColumns = {})
    {
        // The tree is built completely before it is bound. SetNewDiagram then initialises it as a
        // whole, so the children need no Init calls of their own.
        model = new ERD::CModel();
        model->SetSize(1000, 1000);
        person = AddTable("Person", 100, 100, {"ID", "Name"});
        role = AddTable("Role", 300, 150, {"ID", "Person_ID", "Name"});
        if (!wideColumns.isEmpty())
            AddTable("Wide", 500, 100, wideColumns);
        // The relation takes both tables as its ends, so they have to exist before it does.
        line = new ERD::CForeignKeyRelation(0, person, role);
        line->m_captionText = "Person Has Role";
        line->m_captionChanged = true;
        model->AddChild(line);
        editor.SetNewDiagram(model, true);
    }
    ERD::CTable* AddTable(QString const& name, double x, double y, QStringList const& columns)
    {
        // Tables, columns and the line all get the uid 0, so tests have to reach them through the
        // stored pointers and not by uid.
        auto* table = new ERD::CTable(0);
        table->m_name = name;
        table->SetPosition(x, y);
        model->AddChild(table);
        for (QString const& column : columns)
        {
            auto* row = new ERD::CTableChildColumn(0);
            row->m_name = column;
            table->AddChild(row);
        }
        return table;
    }

    // Constructed before the constructor's body runs, so it is ready for SetNewDiagram there. It
    // deletes the model and everything in it, so the pointers below last as long as this struct.
    CManagerEditorZurn editor{true};
    ERD::CModel* model;
    ERD::CTable* person;
    ERD::CTable* role;
    ERD::CForeignKeyRelation* line;
};

// Each test writes into a temporary folder of its own, which QTemporaryDir removes together with
// its files when the test is over.
class ErdFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString Path(QString const& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};
} // namespace

TEST_F(ErdFiles, MeasuringUsesQtFontMetrics)
{
    CManagerEditorZurn editor(true);
    IManagerEditorDraw* draw = &editor;
    QFont font;
    font.setFamily("Arial");
    font.setPixelSize(9);
    font.setBold(true);
    QFontMetrics const metrics(font);
    // Style 1 has to match the bold font built above, and the height is that of the whole font,
    // not of the letters in the word.
    CSize const size = draw->GetTextSize("Person", "Arial", 9, 1);
    EXPECT_GT(size.width, 0);
    EXPECT_EQ(size, CSize(metrics.horizontalAdvance("Person"), metrics.height()));
    font.setPixelSize(12);
    font.setBold(false);
    // A fractional size is cut off and not rounded: 12.7 is measured like 12 pixels, not 13.
    EXPECT_EQ(draw->GetTextSize("Person", "Arial", 12.7, 0).width, QFontMetrics(font).horizontalAdvance("Person"));
    // Checks the machine rather than the editor: Arial has to resolve to Liberation Sans, the font
    // that the PDF test looks for in its file.
    ToolRun const match = RunTool("fc-match", {"Arial"});
    EXPECT_TRUE(match.out.contains("Liberation Sans")) << match.out.toStdString();
}

TEST_F(ErdFiles, RemeasuredTextsKeepTheirFontAndStyle)
{
    // Measured twice, interleaved: the second round is answered from the editor's cache and
    // must still tell fonts, sizes and styles apart.
    struct stCase
    {
        char const* text;
        char const* family;
        double size;
        unsigned int style;
    };
    // Neighbouring cases differ in little: the first two only in style, and the third, once 9.9 is
    // cut to 9, again only in style. The empty text has no width but still the height of its font.
    stCase const cases[] = {{"Person", "Arial", 9, 0},
                            {"Person", "Arial", 9, FontStyleBold},
                            {"Person", "Arial", 9.9, FontStyleItalic},
                            {"Person", "DejaVu Sans", 9, 0},
                            {"Person", "Arial", 14, 0},
                            {"id : integer", "Arial", 9, 0},
                            {"", "Arial", 9, 0}};
    CManagerEditorZurn editor(true);
    IManagerEditorDraw* draw = &editor;
    for (int round = 0; round < 2; ++round)
        for (stCase const& c : cases)
        {
            QFont font;
            font.setFamily(c.family);
            font.setPixelSize(static_cast<int>(c.size));
            CManagerDrawQt::SetFontStyle(font, c.style);
            QFontMetrics const metrics(font);
            EXPECT_EQ(draw->GetTextSize(c.text, c.family, c.size, c.style),
                      CSize(metrics.horizontalAdvance(c.text), metrics.height()))
                << c.text << " " << c.family << " " << c.size << " " << c.style << " round " << round;
        }
    // Proves that the style changes the width with this font. If both widths were equal, the cases
    // above could not show a cache that mixes up the styles.
    EXPECT_NE(draw->GetTextSize("Person", "Arial", 9, 0).width, draw->GetTextSize("Person", "Arial", 9, 1).width);
}

TEST_F(ErdFiles, TextsAreMeasuredAsTheyAreDrawnOnOneLine)
{
    // A one-line drawing shows a line feed, a carriage return and a tab as a space: a box sized to
    // less would cut the end of its name off.
    char const* const texts[] = {"Person", "note\nwith\nlines", "Tab\tName", "first\r\nsecond", "\t\t"};
    CManagerEditorZurn editor(true);
    IManagerEditorDraw* draw = &editor;
    for (unsigned int style : {0u, static_cast<unsigned int>(FontStyleBold)})
        for (char const* text : texts)
        {
            QFont font;
            font.setFamily("Arial");
            font.setPixelSize(9);
            CManagerDrawQt::SetFontStyle(font, style);
            // The rectangle is much wider than these texts, so the width found is that of the text
            // itself.
            QRect const drawn =
                QFontMetrics(font).boundingRect(QRect(0, 0, 10000, 100), Qt::AlignLeft | Qt::TextSingleLine, text);
            // The bounding rectangle is rounded up, the advance to the nearest.
            EXPECT_NEAR(draw->GetTextSize(text, "Arial", 9, style).width, drawn.width(), 1.0) << text << " " << style;
        }
}

TEST_F(ErdFiles, SampleRoutineWritesTwoImages)
{
    QString const previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // This is an EXPECT because a failing ASSERT would leave the test before the old working
    // directory is restored, and that directory applies to the whole process.
    EXPECT_EQ(QString(), DrawSelfTestImages(CreateSelfTestModel(), "diagram-1.png", "diagram-2.png"));
    QDir::setCurrent(previous);
    QString const first = Path("diagram-1.png");
    QString const second = Path("diagram-2.png");
    EXPECT_EQ(IdentifyFile("%m %w %h", first), "PNG 1001 1001");
    EXPECT_EQ(IdentifyFile("%m %w %h", second), "PNG 1001 1001");
    // The corner pixel belongs to the model's outline: grey in the first image, white in the
    // second, where the outline is not drawn.
    EXPECT_EQ(Pixel(first, 0, 0), "969696");
    EXPECT_EQ(Pixel(second, 0, 0), "FFFFFF");
    for (QString const& path : {first, second})
    {
        // The probe lies 2 units right of and 8 below the corner of the table at (100, 100), and
        // the one for Role has the same offset from (300, 150).
        EXPECT_EQ(Pixel(path, 102, 108), "D2D2D2") << "Person header";
        EXPECT_EQ(Pixel(path, 302, 158), "D2D2D2") << "Role header";
    }
    // Apart from the model's outline the images are equal.
    QImage const a(first);
    QImage const b(second);
    // The loop reads both images with the coordinates of the first, so unequal sizes have to end
    // the test here.
    ASSERT_EQ(a.size(), b.size());
    int outline = 0;
    int elsewhere = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++((x <= 1 || y <= 1 || x >= 999 || y >= 999) ? outline : elsewhere);
    // A closed frame one pixel wide has about 4000 pixels here, so more than 3000 differences mean
    // that most of the outline is present in only one image.
    EXPECT_GT(outline, 3000);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(ErdFiles, SelectionIsNotShownInRasterExports)
{
    SampleModel sample;
    static_cast<IObjectSelect*>(sample.person)->SetSelected(true);
    CManagerDrawImage jpeg(Path("x.jpg"), 1.0, DrawTypeImage);
    sample.model->Draw(&jpeg);
    ASSERT_TRUE(jpeg.IsSucceeded()) << jpeg.GetErrorText().toStdString();
    // A model of 1000 units gives 1001 pixels a side, because the edges at 0 and at 1000 both need
    // one.
    EXPECT_EQ(IdentifyFile("%m %w %h", Path("x.jpg")), "JPEG 1001 1001");
    // The colour is checked in a second, PNG export because JPEG compression is lossy and may
    // shift exact values.
    CManagerDrawImage png(Path("x.png"), 1.0, DrawTypeImage);
    sample.model->Draw(&png);
    ASSERT_TRUE(png.IsSucceeded()) << png.GetErrorText().toStdString();
    // The box's left edge at x = 100, below the header.
    EXPECT_EQ(Pixel(Path("x.png"), 100, 120), "969696");
}

TEST_F(ErdFiles, PdfShowsTablesFieldsAndCaption)
{
    SampleModel sample;
    std::unique_ptr<CManagerDrawQt> renderer(CreateFileRenderer(Path("x.pdf")));
    sample.model->Draw(renderer.get());
    // The renderer still exists while the tools below read the file, so Draw itself has to finish
    // writing it.
    ASSERT_TRUE(renderer->IsSucceeded()) << renderer->GetErrorText().toStdString();

    ToolRun const info = RunTool("pdfinfo", {Path("x.pdf")});
    EXPECT_TRUE(info.out.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.out.toStdString();

    // Diagram units to points: three units per millimetre, 20 units of border.
    auto pt = [](double units) { return (units + 20) / 3 * 72 / 25.4; };
    // At 72 dots per inch one pixel is one point, so results of pt serve as pixel coordinates:
    // (102, 108) becomes about (115.3, 120.9) and is read at (115, 120). The singlefile option
    // keeps a page number out of the name page.png.
    ToolRun const page = RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", Path("x.pdf"), Path("page")});
    ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
    for (auto const& [x, y] : {std::pair<double, double>{102, 108}, {302, 158}})
        EXPECT_EQ(Pixel(Path("page.png"), static_cast<int>(pt(x)), static_cast<int>(pt(y))), "D2D2D2") << x;

    ToolRun const text = RunTool("pdftotext", {Path("x.pdf"), "-"});
    for (char const* word : {"Person", "Role", "ID", "Name", "Person_ID", "Person Has Role"})
        EXPECT_TRUE(text.out.contains(word)) << word << " in " << text.out.toStdString();

    // Looks for a row of the font list that names LiberationSans and has a yes among its columns.
    ToolRun const fonts = RunTool("pdffonts", {Path("x.pdf")});
    EXPECT_TRUE(fonts.out.contains(QRegularExpression("LiberationSans\\S*\\s.*\\syes\\s"))) << fonts.out.toStdString();

    ToolRun const boxes = RunTool("pdftotext", {"-bbox", Path("x.pdf"), "-"});
    // The closing tag directly after the name rules out Person_ID, but the caption also begins
    // with Person. The first match is taken, so the check relies on the table's title coming
    // first.
    QRegularExpressionMatch const m =
        QRegularExpression(
            "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">Person</word>")
            .match(boxes.out);
    ASSERT_TRUE(m.hasMatch()) << boxes.out.toStdString();
    CRectangle const box = sample.person->GetRectangle();
    // No slack is allowed at the sides, but one point above and below: the box top at 100 is 113.4
    // points, so the word may start at 112.4.
    EXPECT_GE(m.captured(1).toDouble(), pt(box.left));
    EXPECT_GE(m.captured(2).toDouble(), pt(box.top) - 1);
    EXPECT_LE(m.captured(3).toDouble(), pt(box.right));
    EXPECT_LE(m.captured(4).toDouble(), pt(box.bottom) + 1);
}

// Text is drawn with a pen of the same kind as the lines, so that the PDF engine does not set the
// whole graphics state and the transformation again for every text it writes.
TEST_F(ErdFiles, PdfTextDoesNotRepeatTheTransformation)
{
    QStringList columns;
    for (int i = 0; i < 40; ++i)
        columns << QStringLiteral("Column%1").arg(i);
    SampleModel sample(columns);
    std::unique_ptr<CManagerDrawQt> renderer(CreateFileRenderer(Path("wide.pdf")));
    sample.model->Draw(renderer.get());
    ASSERT_TRUE(renderer->IsSucceeded()) << renderer->GetErrorText().toStdString();

    QByteArray const content = InflatedStreams(Path("wide.pdf"));
    // In PDF content BT begins a text object and cm changes the transformation matrix. Both can be
    // counted only after the streams are inflated.
    int const texts = content.count("BT\n");
    int const transformations = content.count(" cm\n");
    EXPECT_GE(texts, 40);
    // Fewer than one transformation for every four texts: with 40 texts at most 9 are allowed.
    EXPECT_LT(transformations, texts / 4) << texts << " texts, " << transformations << " transformations";
    // Makes sure that the low count does not come from texts that are missing or unreadable.
    ToolRun const text = RunTool("pdftotext", {Path("wide.pdf"), "-"});
    for (char const* word : {"Wide", "Column0", "Column39", "Person Has Role"})
        EXPECT_TRUE(text.out.contains(word)) << word;
}

// A fill colour reaches the page only for what fills: after one is set, the next thing painted
// is a filled shape, a text or an image, never a line that only strokes (the relation's line and
// symbols after the tables' fills).
TEST_F(ErdFiles, PdfSetsAFillColourOnlyForAFill)
{
    SampleModel sample;
    std::unique_ptr<CManagerDrawQt> renderer(CreateFileRenderer(Path("fills.pdf")));
    sample.model->Draw(renderer.get());
    ASSERT_TRUE(renderer->IsSucceeded()) << renderer->GetErrorText().toStdString();

    QByteArray const content = InflatedStreams(Path("fills.pdf"));
    // These operators fill, or in the case of BT begin a text. They are compared with the whole
    // line, while scn and Do follow operands and are recognised by the end of the line.
    QList<QByteArray> const fills = {"B", "B*", "b", "b*", "f", "f*", "BT"};
    int strokes = 0;
    int colours = 0;
    int lineNumber = 0;
    bool colourSet = false;
    for (QByteArray const& line : content.split('\n'))
    {
        ++lineNumber;
        // The lower-case scn sets the fill colour. The comparison is case-sensitive, so SCN, which
        // sets the stroke colour, does not count.
        if (line.endsWith(" scn"))
        {
            colourSet = true;
            ++colours;
        }
        else if (fills.contains(line) || line.endsWith(" Do"))
            colourSet = false;
        else if (line == "S" || line == "s")
        {
            ++strokes;
            EXPECT_FALSE(colourSet) << "a fill colour before a stroke, line " << lineNumber;
            // Cleared after a failure too, so that one colour is reported once and not again at
            // each following stroke.
            colourSet = false;
        }
    }
    // The lower bounds keep the test from passing on a page that has no strokes or colours to
    // compare.
    EXPECT_GT(strokes, 4);
    EXPECT_GT(colours, 4);
}

TEST_F(ErdFiles, EditorBindsAndOwnsItsModel)
{
    auto* editor = new CManagerEditorZurn(true);
    auto* model = new ERD::CModel();
    editor->SetNewDiagram(model, true);
    EXPECT_EQ(model->GetManagerEditor(), editor);
    EXPECT_EQ(editor->GetDiagram(), model);
    EXPECT_EQ(editor->GetManagerDraw()->GetDiagram(), model);
    EXPECT_TRUE(model->IsInitialized());
    EXPECT_EQ(editor->GetGridSimple().GetDiagram(), model);
    // Setting the model it already holds must not make the editor delete it as a replaced one.
    // Otherwise the checks would compare a dangling pointer and the delete below would free the
    // model twice.
    editor->SetNewDiagram(model, true);
    EXPECT_EQ(editor->GetModel(), model);
    EXPECT_EQ(editor->GetDiagram(), model);
    delete editor;
}

// A process that ends after its output leaves the model to the end: the editor goes, its boxes
// stay (this test leaves them, as that process does). Off again, an editor deletes its model.
TEST_F(ErdFiles, EditorLeavesItsModelToTheProcessEndOnlyWhenTold)
{
    // Counts its own destruction in the caller's variable, which shows whether the model's
    // children were really deleted.
    struct CCountedTable : ERD::CTable
    {
        explicit CCountedTable(int& deleted) : ERD::CTable(0), m_deleted(deleted) {}
        ~CCountedTable() override { ++m_deleted; }
        int& m_deleted;
    };
    int deleted = 0;
    // The order matters because the counter is not reset: it has to be 0 after the round that
    // leaves the model and 1 after the round that deletes it.
    for (bool leave : {true, false})
    {
        // The setting is static and shared by all editors in the process, so each round first
        // makes sure that it is off.
        ASSERT_FALSE(CManagerEditorZurn::IsLeavingModelsToProcessEnd());
        CManagerEditorZurn::SetLeaveModelsToProcessEnd(leave);
        auto* editor = new CManagerEditorZurn(true);
        auto* model = new ERD::CModel();
        editor->SetNewDiagram(model, true);
        model->AddChild(new CCountedTable(deleted));
        delete editor;
        // Switched off only after the editor is gone, so that it still applies during the delete,
        // and before the check, so that later tests get the normal behaviour.
        CManagerEditorZurn::SetLeaveModelsToProcessEnd(false);
        EXPECT_EQ(leave ? 0 : 1, deleted) << leave;
    }
}
