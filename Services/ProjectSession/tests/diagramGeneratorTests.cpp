#include "Services/ProjectSession/serviceDiagramGenerator.h"

#include "Diagram/ERD/Image.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableChild.h"
#include "Diagram/Extension/ManagerEditorZurn.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkSettings/settingsStorage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Velkor;
using namespace ::Services;

namespace
{
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

QRgb Pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// A model of the given size with one table, bound to a head-less editor as the export binds it.
class GeneratedModel
{
public:
    // One table at each of the heights (one at 20 when none is given).
    GeneratedModel(double width, double height, std::vector<double> tops = {20}) : m_editor(true)
    {
        m_model = new Diagram::ERD::CModel();
        m_model->SetSize(width, height);
        long uid = 1;
        for (const double top : tops)
        {
            auto* table = new Diagram::ERD::CTable(uid++);
            table->m_name = QStringLiteral("Order");
            table->SetPosition(20, top);
            m_model->AddChild(table);
            auto* row = new Diagram::ERD::CTableChildColumn(uid++);
            row->m_name = QStringLiteral("id");
            table->AddChild(row);
        }
        Logic::CDiagramInitter().InitDiagram(*m_model);
        m_editor.SetNewDiagram(m_model, true);
    }
    Diagram::ERD::CModel& Model() { return *m_model; }
    // Deletes the model as the export lets it go.
    void LetGo() { m_editor.SetNewDiagram(nullptr, false); }

private:
    Diagram::Extension::CManagerEditorZurn m_editor;
    Diagram::ERD::CModel* m_model;
};

// Runs the body in a fresh temporary working folder and goes back afterwards.
class InTemporaryFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    }
    void TearDown() override { QDir::setCurrent(m_previous); }
    QString Path(const QString& name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
    QString m_previous;
};

using SelfTest = InTemporaryFolder;

TEST_F(SelfTest, WritesBothImagesOverOldFilesWithAndWithoutTheFrame)
{
    WriteAll(Path("diagram-with-borders.png"), "old");
    CDiagramGeneratorController::GenerateDemoDiagram();

    const QImage withBorders(Path("diagram-with-borders.png"), "PNG");
    const QImage withoutBorders(Path("diagram-without-borders.png"), "PNG");
    ASSERT_FALSE(withBorders.isNull());
    ASSERT_FALSE(withoutBorders.isNull());
    for (const QImage* image : {&withBorders, &withoutBorders})
        EXPECT_EQ(QSize(1001, 1001), image->size());
    for (const QPoint& corner : {QPoint(0, 0), QPoint(500, 0), QPoint(0, 500), QPoint(1000, 1000)})
    {
        EXPECT_EQ(0x969696u, Pixel(withBorders, corner.x(), corner.y())) << corner.x() << "," << corner.y();
        EXPECT_EQ(0xFFFFFFu, Pixel(withoutBorders, corner.x(), corner.y())) << corner.x() << "," << corner.y();
    }
    // The two tables are drawn the same in both; the area between them and the frame is empty.
    int differing = 0;
    int painted = 0;
    for (int y = 5; y < 995; ++y)
        for (int x = 5; x < 995; ++x)
        {
            differing += Pixel(withBorders, x, y) != Pixel(withoutBorders, x, y);
            painted += Pixel(withBorders, x, y) != 0xFFFFFFu;
        }
    EXPECT_EQ(0, differing);
    EXPECT_GT(painted, 1000);
    EXPECT_EQ(0xFFFFFFu, Pixel(withBorders, 50, 50));
    int header = 0;
    for (int y = 100; y < 116; ++y)
        for (int x = 100; x < 140; ++x)
            header += Pixel(withBorders, x, y) == 0xD2D2D2u;
    EXPECT_GT(header, 100) << "the Person box's header strip";
}

TEST(DiagramBanner, AlternatesWithTheRunCountStoredInTheSettings)
{
    CSettings& settings = CSettingsSingleton::Instance();
    CSettingsStorageMemory storage;
    settings.AddStorage(storage, false, ISettingsObject::enmPriorityHigh);
    settings.SetValueString(XString("/cfg/runCount"), XString("41"));

    std::vector<std::string> banners;
    for (int run = 0; run < 3; ++run)
        banners.push_back(DiagramGenerator::GetBannerResource(DiagramGenerator::NextRunCount()));
    EXPECT_EQ((std::vector<std::string>{":/Banner/modelBannerMaroka", ":/Banner/modelBannerVantor",
                                        ":/Banner/modelBannerMaroka"}),
              banners);
    EXPECT_EQ("44", std::string(settings.GetValue(XString("/cfg/runCount"), XString("")).GetString()));

    settings.RemoveValue(XString("/cfg/runCount"));
    EXPECT_EQ(0, DiagramGenerator::NextRunCount()) << "a missing count reads as 0";
    EXPECT_EQ(1, DiagramGenerator::NextRunCount());
    settings.RemoveStorage(&storage);
}

using DiagramExport = InTemporaryFolder;

// The banner image itself, as the export must show it.
QImage BannerImage(long runCount)
{
    Logic::CDiagramInitter initter;
    Diagram::ERD::CModel model;
    initter.InitDiagram(model);
    return QImage(QString::fromLatin1(DiagramGenerator::GetBannerResource(runCount)))
        .convertToFormat(QImage::Format_RGB32);
}

TEST_F(DiagramExport, BannerSitsInsideTheLowerRightCornerOrAtTheLeftOfANarrowModel)
{
    struct
    {
        double width;
        long runCount;
        int expectedLeft; // of the banner in the image
        int bottomMargin; // between the banner and the model's lower edge
        bool fits;        // the model keeps its width
    } const cases[] = {
        {1000, 0, 1000 - 200 - 10, 10, true},
        {1000, 1, 1000 - 200 - 10, 10, true},
        {211, 0, 1, 10, true},
        {210, 1, 0, 0, true},
        {150, 0, 0, 0, false},
    };
    for (const auto& entry : cases)
    {
        GeneratedModel generated(entry.width, 400);
        Diagram::ERD::CImage* banner = DiagramGenerator::AddBanner(generated.Model(), entry.runCount);
        ASSERT_EQ(&generated.Model(), banner->GetParent());
        const QString path = Path(QString("banner-%1.png").arg(entry.width));
        DiagramGenerator::WriteDiagram(generated.Model(), path);

        const QImage image(path, "PNG");
        const QImage expected = BannerImage(entry.runCount);
        ASSERT_EQ(QSize(200, 50), expected.size());
        auto mismatchesAt = [&](int left, int top) {
            int mismatches = 0;
            for (int y = 1; y < 49; ++y)
                for (int x = 1; x < 199; ++x)
                    mismatches += Pixel(image, left + x, top + y) != Pixel(expected, x, y);
            return mismatches;
        };
        if (!entry.fits)
        {
            // A banner wider than the model widens it; the banner is drawn whole.
            ASSERT_GE(image.width(), 201);
            bool found = false;
            for (int top = 0; top + 50 <= image.height() && !found; ++top)
                for (int left = 0; left + 200 <= image.width() && !found; ++left)
                    found = Pixel(image, left + 1, top + 1) == Pixel(expected, 1, 1) && mismatchesAt(left, top) == 0;
            EXPECT_TRUE(found) << "width " << entry.width;
            continue;
        }
        // The model grew by the banner's height only.
        ASSERT_EQ(QSize(static_cast<int>(entry.width) + 1, 451), image.size()) << entry.width;
        const int mismatches = mismatchesAt(entry.expectedLeft, 400 - entry.bottomMargin);
        EXPECT_EQ(0, mismatches) << "width " << entry.width << ", run " << entry.runCount;
    }
}

TEST_F(DiagramExport, ExtensionChoosesTheFormatAndAFailedWriteRaisesAndKeepsTheOldFile)
{
    QDir().mkpath(Path("sub"));
    struct
    {
        const char* name;
        QByteArray head; // empty: the export fails
    } const cases[] = {
        {"d.PDF", "%PDF-"},
        {"d.pdf", "%PDF-"},
        {"d.png", "\x89PNG"},
        {"d.JPG", "\xFF\xD8\xFF"},
        {"sub/d.jpeg", "\xFF\xD8\xFF"},
        {"d", ""},
        {"d.unknown", ""},
        {"missing/d.png", ""},
        {"missing/d.pdf", ""},
    };
    for (const auto& entry : cases)
    {
        GeneratedModel generated(300, 200);
        const QString path = Path(entry.name);
        if (entry.head.isEmpty())
        {
            if (QDir(QFileInfo(path).path()).exists())
                WriteAll(path, "kept");
            EXPECT_THROW(DiagramGenerator::WriteDiagram(generated.Model(), path), CException) << entry.name;
            if (QDir(QFileInfo(path).path()).exists())
                EXPECT_EQ("kept", ReadAll(path)) << entry.name;
            else
                EXPECT_FALSE(QFileInfo::exists(path)) << entry.name;
            continue;
        }
        DiagramGenerator::WriteDiagram(generated.Model(), path);
        EXPECT_TRUE(ReadAll(path).startsWith(entry.head)) << entry.name;
    }
}

TEST_F(DiagramExport, BandsArePaintedAfterTheModelIsLetGoWithTheSameBytes)
{
    // 5,000 pixels wide: bands of 419 rows, so the tables lie in four bands and across their edges.
    const std::vector<double> tops = {20, 400, 830, 1250};
    struct
    {
        const char* name;
        int letGoCalls; // a PDF is drawn whole while the model is there
    } const cases[] = {{"d.png", 1}, {"d.jpg", 1}, {"d.pdf", 0}};
    for (const auto& entry : cases)
    {
        const QString kept = Path(QString("kept-") + entry.name);
        const QString letGo = Path(entry.name);
        GeneratedModel whole(5000, 1500, tops);
        DiagramGenerator::WriteDiagram(whole.Model(), kept);
        GeneratedModel generated(5000, 1500, tops);
        int calls = 0;
        DiagramGenerator::WriteDiagram(generated.Model(), letGo, [&] {
            ++calls;
            generated.LetGo();
        });
        EXPECT_EQ(entry.letGoCalls, calls) << entry.name;
        const QByteArray bytes = ReadAll(letGo);
        EXPECT_GT(bytes.size(), 100) << entry.name;
        // A PDF's creation time may differ.
        if (entry.letGoCalls != 0)
        {
            EXPECT_TRUE(bytes == ReadAll(kept)) << entry.name;
        }
    }
    // A band writer that cannot open its file fails after the model is gone, as it did before.
    GeneratedModel generated(5000, 1500, tops);
    int calls = 0;
    EXPECT_THROW(DiagramGenerator::WriteDiagram(generated.Model(), Path("missing/d.png"),
                                                [&] {
                                                    ++calls;
                                                    generated.LetGo();
                                                }),
                 CException);
    EXPECT_EQ(1, calls);
    EXPECT_FALSE(QFileInfo::exists(Path("missing/d.png")));
}

TEST_F(DiagramExport, FailureNamesTheOutputFile)
{
    GeneratedModel generated(300, 200);
    try
    {
        DiagramGenerator::WriteDiagram(generated.Model(), Path("missing/out.png"));
        FAIL() << "no exception";
    }
    catch (CException& exception)
    {
        const std::string message = exception.GetMessage().GetString();
        EXPECT_NE(std::string::npos, message.find("missing/out.png")) << message;
    }
}
} // namespace
