/*
 * Exports the diagram of a stored project to PNG and PDF files and checks the results from
 * outside, by reading pixels and by running the Poppler command line tools on the document. The
 * fixture fills a store with a sample shop and adds an in-memory settings storage, through which
 * the tests read the run counter that exports with a banner increase. A store serves one export,
 * so a test that exports twice builds a second store with the same content.
 */
#include "Services/ProjectSession/serviceDiagramGenerator.h"

#include "Logic/diagramLogic/tests/diagramStore.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkSettings/settingsStorage.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Velkor;
using namespace ::Services;
using DiagramLogicTest::CDiagramStore;
using DiagramLogicTest::CShop;

namespace
{
// Returns the program's standard output. A failure to finish comes back as text too, so the
// caller's expectation fails and prints it.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QStringLiteral("timed out");
    return QString::fromUtf8(process.readAllStandardOutput());
}

class ProjectDiagram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The settings singleton outlives the test, so the storage has to be removed in `TearDown`
        // before the member is destroyed.
        CSettingsSingleton::Instance().AddStorage(m_settings, false, ISettingsObject::enmPriorityHigh);
    }
    void TearDown() override { CSettingsSingleton::Instance().RemoveStorage(&m_settings); }
    QString Path(const QString& name) const { return m_folder.filePath(name); }
    long ProjectId() { return static_cast<long>(m_store.project->GetId()); }

    QTemporaryDir m_folder;
    CSettingsStorageMemory m_settings;
    CDiagramStore m_store{"projectDiagram"};
    // Fills `m_store`, so it must be declared after it.
    CShop m_shop{m_store};
};

TEST_F(ProjectDiagram, TheStoredProjectIsDrawnWithItsBannerIntoImageAndDocument)
{
    // A load reads the rows not drawn yet: the document comes from a second store of the same project.
    stGenerateDiagramSettings settings;
    DiagramGenerator::GenerateProjectDiagram(m_store.em, ProjectId(), Path("shop.png"), settings);
    CDiagramStore second("projectDiagramPdf");
    CShop secondShop(second);
    // The upper-case extension checks that the format is chosen without regard to case.
    DiagramGenerator::GenerateProjectDiagram(second.em, static_cast<long>(second.project->GetId()), Path("shop.PDF"),
                                             settings);
    EXPECT_EQ("2",
              std::string(CSettingsSingleton::Instance().GetValue(XString("/cfg/runCount"), XString()).GetString()));

    const QImage image(Path("shop.png"), "PNG");
    ASSERT_FALSE(image.isNull());
    // The mask removes the alpha byte. The corner pixel belongs to the grey frame; with the border
    // turned off it is white, as the next test expects.
    EXPECT_EQ(0x969696u, image.pixel(0, 0) & 0xFFFFFF);
    int headerPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            headerPixels += (image.pixel(x, y) & 0xFFFFFF) == 0xD2D2D2u;
    // A lower bound only: five strips with at least a hundred pixels each give more than 500.
    EXPECT_GT(headerPixels, 5 * 100) << "five entity header strips";

    // One page of the image's size less the pixel, with the border, three units a millimetre.
    const QString info = RunTool("pdfinfo", {Path("shop.PDF")});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    // Points per diagram unit: 72 points an inch, 25.4 millimetres an inch and 3 units a
    // millimetre give about 0.945. An image 801 pixels wide should give a page of (800 + 40) *
    // 0.945, about 794 points.
    const double perUnit = 72.0 / 25.4 / 3.0;
    EXPECT_NEAR((image.width() - 1 + 40) * perUnit, size.captured(1).toDouble(), 1.0);
    EXPECT_NEAR((image.height() - 1 + 40) * perUnit, size.captured(2).toDouble(), 1.0);
    // The "-" sends the text to standard output. Finding the captions shows that they are stored
    // as text and not just as shapes.
    const QString text = RunTool("pdftotext", {Path("shop.PDF"), "-"});
    for (const char* caption : {"Customer", "Order", "Invoice", "Post", "Note", "email", "title", "Blog"})
        EXPECT_TRUE(text.contains(caption)) << caption << "\n" << text.toStdString();
    // The dot does not match a line end, so the "yes" must stand in the same row as the font.
    EXPECT_TRUE(RunTool("pdffonts", {Path("shop.PDF")}).contains(QRegularExpression("LiberationSans\\S*\\s.*yes")));
}

TEST_F(ProjectDiagram, SettingsLeaveOutTheFrameAndTheBanner)
{
    stGenerateDiagramSettings withBanner;
    withBanner.m_border = false;
    DiagramGenerator::GenerateProjectDiagram(m_store.em, ProjectId(), Path("banner.png"), withBanner);
    CDiagramStore second("projectDiagramPlain");
    CShop secondShop(second);
    stGenerateDiagramSettings plain;
    plain.m_border = false;
    plain.m_banner = false;
    DiagramGenerator::GenerateProjectDiagram(second.em, static_cast<long>(second.project->GetId()), Path("plain.png"),
                                             plain);
    // Two exports ran, but the plain one leaves the counter alone.
    EXPECT_EQ("1",
              std::string(CSettingsSingleton::Instance().GetValue(XString("/cfg/runCount"), XString()).GetString()))
        << "only the export with the banner counts";

    const QImage banner(Path("banner.png"), "PNG");
    const QImage without(Path("plain.png"), "PNG");
    EXPECT_EQ(0xFFFFFFu, banner.pixel(0, 0) & 0xFFFFFF);
    EXPECT_EQ(without.width(), banner.width());
    // Both images show the same shop, so only the height differs: a plain image 600 pixels high
    // becomes 650 with the banner.
    EXPECT_EQ(without.height() + 50, banner.height()) << "the banner adds its height below the diagram";
}

TEST_F(ProjectDiagram, AFailedWriteRaisesAfterTheDiagramWasBuilt)
{
    stGenerateDiagramSettings settings;
    // The folder "missing" does not exist, so the image can't be written; the failure must raise
    // and leave no file behind.
    EXPECT_THROW(DiagramGenerator::GenerateProjectDiagram(m_store.em, ProjectId(), Path("missing/x.png"), settings),
                 CException);
    EXPECT_FALSE(QFile::exists(Path("missing/x.png")));
}
} // namespace
