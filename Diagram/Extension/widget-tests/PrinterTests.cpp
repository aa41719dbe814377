// Printing through Qt's PDF output, read back with poppler's pdfinfo and pdftoppm.

#include "Diagram/Extension/ManagerDrawQtPrinter.h"
#include "Diagram/Extension/tests/ToolRun.h"
#include "Diagram/Extension/widget-tests/PrintFixture.h"
#include "testing/vkTestChannelCapture.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace Diagram;
using namespace Diagram::Extension;
using ExtensionTest::RunTool;
using ExtensionTest::ToolRun;
using WidgetTest::ErdModel;

namespace
{
// A PDF printer whose printable area is 500 x 700 device pixels: a custom page of 500 x 700
// points at 72 dots per inch, full page, no margins.
std::unique_ptr<QPrinter> PdfPrinter(QString const& path)
{
    // The page size is in points and the resolution 72 dots per inch, so one device pixel is one
    // point and the tests can use model units as pixel columns at scale 1.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setResolution(72);
    printer->setFullPage(true);
    // ExactMatch keeps Qt from replacing the custom size with a standard page of nearly the same
    // size.
    printer->setPageSize(QPageSize(QSizeF(500, 700), QPageSize::Point, QString(), QPageSize::ExactMatch));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    return printer;
}

// Each test gets its own temporary folder, removed with the fixture. The result of a run stays in
// succeeded and error until the next Print overwrites it.
class Printing : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString Path(QString const& name) const { return folder.filePath(name); }

    // pdfinfo's value of a field ("Pages", "Page size"), empty when the file is no PDF.
    QString PdfInfo(QString const& path, QString const& field)
    {
        ToolRun const run = RunTool(QStringLiteral("pdfinfo"), {path});
        // EXPECT is used because ASSERT can only return from a void function; a failed run goes on
        // and gives an empty or partial value.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The multiline option lets the anchors match at each line of the output, so "Pages" picks
        // the count out of its own line. The field name is escaped to be matched literally.
        QRegularExpression const line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                      QRegularExpression::MultilineOption);
        return line.match(run.out).captured(1).trimmed();
    }
    // The pages of the PDF at 72 dots per inch.
    std::vector<QImage> Pages(QString const& path)
    {
        QString const prefix = Path(QStringLiteral("page"));
        ToolRun const run = RunTool(QStringLiteral("pdftoppm"), {"-r", "72", "-png", path, prefix});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        std::vector<QImage> pages;
        // pdftoppm pads its page numbers with zeros to equal length, so order by name is page
        // order.
        QStringList const names = QDir(folder.path()).entryList({"page-*.png"}, QDir::Files, QDir::Name);
        for (QString const& name : names)
            pages.emplace_back(folder.filePath(name));
        // The images are already loaded. Removing the files keeps a later call in the same test
        // from picking up pages of an earlier document.
        for (QString const& name : names)
            QFile::remove(folder.filePath(name));
        return pages;
    }
    // A drawn outline lies at the column, give or take one pixel.
    static bool DarkNear(QImage const& page, int x, int y)
    {
        // Column 100 is looked for at 99, 100 and 101, so x must lie at least one pixel inside the
        // page. The threshold of 200 also accepts a line softened by antialiasing.
        for (int dx = -1; dx <= 1; ++dx)
            if (qRed(page.pixel(x + dx, y)) < 200)
                return true;
        return false;
    }
    static bool White(QImage const& page, int x, int y) { return page.pixel(x, y) == qRgb(255, 255, 255); }

    // Drawing the model on the renderer does the printing. The outcome is copied out because the
    // renderer lives only for this call, and the return value is the number of pages printed.
    int64_t Print(ErdModel& fixture, QPrinter& printer, double scale)
    {
        CManagerDrawQtPrinter renderer(printer, scale, DrawTypeImage);
        fixture.model->Draw(&renderer);
        succeeded = renderer.IsSucceeded();
        error = renderer.GetErrorText();
        return renderer.GetPageCount();
    }

    QTemporaryDir folder;
    bool succeeded = false;
    QString error;
};
} // namespace

TEST_F(Printing, TheDiagramIsCutIntoPagesLeftToRight)
{
    ErdModel fixture;
    CSizeQuarto const* size = fixture.model->GetPtrRetrieveSize();
    ASSERT_EQ(size->GetSizeLeft(), 0);
    ASSERT_EQ(size->GetSizeTop(), 0);
    // The edges checked later rest on these rectangles: left, top, right and bottom, from a
    // position of 100, 100 and a size of 100 x 50.
    ASSERT_EQ(fixture.first->GetRectangle(), CRectangle(100, 100, 200, 150));
    ASSERT_EQ(fixture.second->GetRectangle(), CRectangle(700, 100, 800, 150));
    auto printer = PdfPrinter(Path("out.pdf"));
    ASSERT_EQ(printer->pageRect(QPrinter::DevicePixel), QRectF(0, 0, 500, 700));

    // At scale 1 the 1000 x 400 model fills two columns of 500 and one row of 700.
    EXPECT_EQ(Print(fixture, *printer, 1.0), 2);
    EXPECT_TRUE(succeeded) << error.toStdString();
    EXPECT_EQ(PdfInfo(Path("out.pdf"), "Pages").toStdString(), "2");
    EXPECT_EQ(PdfInfo(Path("out.pdf"), "Page size").toStdString(), "500 x 700 pts");
    std::vector<QImage> const pages = Pages(Path("out.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    for (QImage const& page : pages)
        ASSERT_EQ(page.size(), QSize(500, 700));
    // Height 130 lies between the top 100 and the bottom 150 of both boxes, so the line crosses
    // only their side edges.
    int const y = 130;
    EXPECT_TRUE(DarkNear(pages[0], 100, y));
    EXPECT_TRUE(DarkNear(pages[0], 200, y));
    EXPECT_TRUE(White(pages[0], 150, y));
    EXPECT_TRUE(White(pages[0], 250, y));
    EXPECT_TRUE(White(pages[0], 300, y));
    // The second page starts at model column 500, so the box from 700 to 800 appears at 200 to
    // 300. White at 100 shows that the first box is not repeated here.
    EXPECT_TRUE(DarkNear(pages[1], 200, y));
    EXPECT_TRUE(DarkNear(pages[1], 300, y));
    EXPECT_TRUE(White(pages[1], 100, y));
    EXPECT_TRUE(White(pages[1], 150, y));
    EXPECT_TRUE(White(pages[1], 250, y));
}

TEST_F(Printing, APageRangePrintsOnlyItsPages)
{
    ErdModel fixture;
    auto printer = PdfPrinter(Path("right.pdf"));
    printer->setPrintRange(QPrinter::PageRange);
    printer->setFromTo(2, 2);
    // The count is of pages printed, not of the two the model is cut into.
    EXPECT_EQ(Print(fixture, *printer, 1.0), 1);
    EXPECT_TRUE(succeeded) << error.toStdString();
    EXPECT_EQ(PdfInfo(Path("right.pdf"), "Pages").toStdString(), "1");
    std::vector<QImage> const pages = Pages(Path("right.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    // The only page holds the second box at its place on page 2, so the range picks the right page
    // and not just the right number of them.
    EXPECT_TRUE(DarkNear(pages[0], 200, 130));
    EXPECT_TRUE(DarkNear(pages[0], 300, 130));
    EXPECT_TRUE(White(pages[0], 100, 130));
}

TEST_F(Printing, PagesFollowTheSizeAndTheScale)
{
    struct Case
    {
        double width;
        bool boxes;
        double scale;
        int64_t pages;
    };
    // Width 500 fits one page exactly and 501 needs a second column. At scale 2 the model is 2000
    // x 800, four columns by two rows, hence 8 pages; at 0.5 it is 500 x 200 and fits on one.
    for (Case const& c :
         {Case{500, false, 1.0, 1}, Case{501, false, 1.0, 2}, Case{1000, true, 2.0, 8}, Case{1000, true, 0.5, 1}})
    {
        // The narrow models go without boxes, as the second box would stand at 700, beyond their
        // width.
        ErdModel fixture(c.width, 400, c.boxes);
        QString const path = Path(QStringLiteral("scaled-%1-%2.pdf").arg(c.width).arg(c.scale));
        auto printer = PdfPrinter(path);
        EXPECT_EQ(Print(fixture, *printer, c.scale), c.pages) << c.width << " at " << c.scale;
        EXPECT_TRUE(succeeded) << error.toStdString();
        EXPECT_EQ(PdfInfo(path, "Pages").toStdString(), std::to_string(c.pages)) << c.width << " at " << c.scale;
    }
    int64_t rows, columns;
    EXPECT_TRUE(CManagerDrawQtPrinter::CountPages(1000, 400, 2.0, 500, 700, rows, columns));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 4);
    // A scale of zero or a page without width gives no count, and the call returns false.
    EXPECT_FALSE(CManagerDrawQtPrinter::CountPages(1000, 400, 0.0, 500, 700, rows, columns));
    EXPECT_FALSE(CManagerDrawQtPrinter::CountPages(1000, 400, 1.0, 0, 700, rows, columns));
}

TEST_F(Printing, TheHelperReportsThePagesPrinted)
{
    ErdModel fixture;
    auto printer = PdfPrinter(Path("helper.pdf"));
    // From 0 to 0 means that no range is set, so the helper has to fill in the pages it printed, 1
    // to 2.
    printer->setFromTo(0, 0);
    CManagerDrawQtPrinterHelper helper(fixture.model, 1.0);
    helper.onPrint(printer.get());
    EXPECT_EQ(printer->fromPage(), 1);
    EXPECT_EQ(printer->toPage(), 2);
    EXPECT_EQ(PdfInfo(Path("helper.pdf"), "Pages").toStdString(), "2");

    // A chosen range is the user's and stays.
    auto ranged = PdfPrinter(Path("ranged.pdf"));
    ranged->setPrintRange(QPrinter::PageRange);
    ranged->setFromTo(2, 2);
    helper.onPrint(ranged.get());
    EXPECT_EQ(ranged->fromPage(), 2);
    EXPECT_EQ(ranged->toPage(), 2);
}

TEST_F(Printing, APrinterThatCannotStartPrintsNothingAndSaysWhy)
{
    ErdModel fixture;
    // The folder "missing" is never made, so the output file cannot be opened.
    QString const path = Path("missing/out.pdf");
    auto printer = PdfPrinter(path);
    EXPECT_EQ(Print(fixture, *printer, 1.0), 0);
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));

    // Listening starts after the direct print above, so the single text expected comes from the
    // helper's run.
    VkTest::CChannelTexts errors(Velkor::MessageCenter::g_channelError);
    printer->setFromTo(0, 0);
    CManagerDrawQtPrinterHelper helper(fixture.model, 1.0);
    helper.onPrint(printer.get());
    std::vector<std::string> const texts = errors.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(path.toStdString()), std::string::npos) << texts[0];
    // A failed run leaves the range unset instead of reporting pages.
    EXPECT_EQ(printer->toPage(), 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(Printing, AModelWithoutAreaPrintsNoPage)
{
    // The fixture puts the size back to 0 x 0 after binding the editor, which had raised it to the
    // minimum; the assertion below checks that.
    ErdModel fixture(0, 0, false);
    ASSERT_EQ(fixture.model->GetPtrRetrieveSize()->GetWidth(), 0);
    QString const path = Path("empty.pdf");
    auto printer = PdfPrinter(path);
    EXPECT_EQ(Print(fixture, *printer, 1.0), 0);
    EXPECT_FALSE(succeeded);
    // Nothing to print means no file at all, not a PDF without pages.
    EXPECT_FALSE(QFile::exists(path));
    printer->setFromTo(0, 0);
    CManagerDrawQtPrinterHelper helper(fixture.model, 1.0);
    helper.onPrint(printer.get());
    EXPECT_EQ(printer->fromPage(), 0);
    EXPECT_EQ(printer->toPage(), 0);
}

namespace
{
// The two counts start at different values, so a preview that was never read cannot pass as equal.
struct PreviewSeen
{
    bool shown = false;
    int pages = -1;
    int expected = -2;
    QString documentName;
};

// Closes the preview dialog from the event loop after reading what it shows.
void ClosePreviewSoon(PreviewSeen& seen, ErdModel const* fixture, double scale)
{
    // The dialog blocks its caller, so this must be called before it is shown. What is seen is
    // captured by reference and has to outlive the dialog.
    QTimer::singleShot(0, [&seen, fixture, scale] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.shown = true;
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        if (preview)
            seen.pages = preview->pageCount();
        QPrinter* printer = dialog->printer();
        seen.documentName = printer->docName();
        // Without a fixture the expected count is left alone, for a caller that checks the pages
        // against a fixed number.
        if (fixture)
        {
            QRectF const page = printer->pageRect(QPrinter::DevicePixel);
            CSizeQuarto const* size = fixture->model->GetPtrRetrieveSize();
            int64_t rows, columns;
            // The count is worked out from the page of the dialog's own printer, whose size the
            // test does not choose.
            CManagerDrawQtPrinter::CountPages(size->GetWidth(), size->GetHeight(), scale, page.width(), page.height(),
                                              rows, columns);
            seen.expected = static_cast<int>(rows * columns);
        }
        // Rejecting ends the dialog's event loop and lets the blocked call return.
        dialog->reject();
    });
}
} // namespace

TEST_F(Printing, ThePreviewShowsEveryPage)
{
    // Scale 3 makes the model 3000 x 1200, so that the preview is also checked at a larger size.
    for (double scale : {1.0, 3.0})
    {
        ErdModel fixture;
        PreviewSeen seen;
        ClosePreviewSoon(seen, &fixture, scale);
        CManagerDrawQtPrinterHelper::ShowPrintPreviewDialog(fixture.model, nullptr, scale);
        EXPECT_TRUE(seen.shown);
        EXPECT_GE(seen.pages, 1) << scale;
        EXPECT_EQ(seen.pages, seen.expected) << scale;
        EXPECT_EQ(seen.documentName.toStdString(), "Printed model");
    }
}

TEST_F(Printing, APreviewOfAModelWithoutEditorPrintsNothing)
{
    // The last argument leaves the model unbound, and the fixture then deletes it itself.
    ErdModel fixture(1000, 400, true, false);
    PreviewSeen seen;
    ClosePreviewSoon(seen, nullptr, 1.0);
    CManagerDrawQtPrinterHelper::ShowPrintPreviewDialog(fixture.model, nullptr, 1.0);
    EXPECT_TRUE(seen.shown);
    // The dialog still opens. A count of 0 rather than the initial -1 shows that the preview
    // widget was found and holds no page.
    EXPECT_EQ(seen.pages, 0);
}
