// Generated projects (the export benchmark's generators in tools/) loaded from their files by the
// project loader and laid out: the positions read back from the store, the boxes of every level
// checked for overlaps, and the geometry that the export benchmark measures.
#include "Logic/diagramLogic/tests/projectFileLoad.h"
#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"

#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/Extension/ManagerDrawImage.h"
#include "Diagram/Extension/ManagerEditorZurn.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerLoad.h"
#include "diagramStore.h"
#include "testing/vkQtTestApplication.h"
#include "testing/vkTestExceptions.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace GeneratedLayoutTest
{
const ::testing::Environment* const g_generatedGui =
    VkTest::AddQtApplication<QGuiApplication>("diagramLogic_tests", true);

// Runs a generator of tools/exportBenchmark into the store's folder; the project file's path.
std::string Generate(LoaderTest::CLoaderStore& s, const QString& script, const QStringList& arguments,
                     const QString& file)
{
    const DiagramLogicTest::stToolRun run = DiagramLogicTest::RunTool(
        "python3",
        QStringList{QString(VK_SOURCE_DIR) + "/tools/exportBenchmark/" + script, s.folder.path()} + arguments);
    EXPECT_EQ(0, run.exitCode) << run.out.toStdString() << run.err.toStdString();
    return (s.folder.path() + "/" + file).toStdString();
}

// Loads the project file into the store and the store's project into the model, laid out.
long LoadAndLayOut(LoaderTest::CLoaderStore& s, const std::string& file, Diagram::ERD::CModel& model)
{
    OrmModel::XProject project = DiagramLogicTest::LoadProjectFile(s, file);
    if (project.IsEmpty())
        return 0;
    Logic::CDiagramInitter().InitDiagram(model);
    Logic::stLoaderSettings settings;
    EXPECT_EQ("<no exception>", VkTest::MessageOf([&] {
                  Logic::CDiagramSerializerLoad load(model, s.manager, settings);
                  load.LoadFromProjectById(static_cast<long>(project->GetId()));
              }));
    return static_cast<long>(project->GetId());
}

// The boxes of every kind below an object, tables among them, with their absolute rectangles.
void CollectTables(Diagram::CObject* parent, std::vector<Diagram::CRectangle>& tables)
{
    for (Diagram::CObjectRectangle* box : DiagramLogicTest::BoxesUnder(parent))
    {
        if (!box)
            continue;
        if (dynamic_cast<Diagram::ERD::CTable*>(box))
            tables.push_back(box->GetRectangleAbsolute());
        CollectTables(box, tables);
    }
}

double LineLength(Diagram::CObjectRelationSingle& line)
{
    double length = 0;
    for (const auto& segment : line.GetSegments())
        length += std::abs(segment.second.x - segment.first.x) + std::abs(segment.second.y - segment.first.y);
    return length;
}
} // namespace GeneratedLayoutTest
using namespace GeneratedLayoutTest;

// The export benchmark's tenth holds only like-sized children in each area (entities of eight
// fields directly in four modules): its places are the grid's cells, each entity in the free cell
// nearest to the entities it is associated with, read back from the store.
TEST(DiagramGeneratedLayout, LikeSizedChildrenKeepTheirGridPlaces)
{
    LoaderTest::CLoaderStore s("diagramGeneratedTenth");
    const std::string file = Generate(s, "generateProject.py", {"--tenth", "--name", "tenth"}, "tenth.maroka");
    DiagramLogicTest::CBoundModel model;
    ASSERT_NE(0, LoadAndLayOut(s, file, *model));

    std::vector<std::string> rows;
    for (const char* table : {"Module", "Entity"})
        for (const std::string& row : s.Rows(std::string("SELECT '") + table +
                                             "', coalesce(name, ''), visPositionX, visPositionY, visSizeX, visSizeY, "
                                             "visSizeX2, visSizeY2 FROM " +
                                             table + " ORDER BY name"))
            rows.push_back(row);
    ASSERT_EQ(104u, rows.size());
    std::ifstream pinned(std::string(VK_TEST_DATA_DIR) + "/generated-tenth-places.txt");
    ASSERT_TRUE(pinned.good());
    std::vector<std::string> expected;
    for (std::string line; std::getline(pinned, line);)
        if (!line.empty() && line[0] != '#')
            expected.push_back(line);
    if (std::getenv("VK_WRITE_PINNED_PLACES"))
        for (const std::string& row : rows)
            std::cout << row << "\n";
    EXPECT_EQ(expected, rows);
}

// Every area of the generated project of 1,000 entities (ten modules, regions three deep) holds
// its boxes side by side: no two children of one box overlap, at any level.
TEST(DiagramGeneratedLayout, NoChildrenOfOneBoxOverlapInTheNestedThousand)
{
    LoaderTest::CLoaderStore s("diagramGeneratedNested");
    const std::string file =
        Generate(s, "generateNestedProject.py", {"--entities", "1000", "--name", "nested"}, "nested.maroka");
    DiagramLogicTest::CBoundModel model;
    ASSERT_NE(0, LoadAndLayOut(s, file, *model));
    int boxes = 0;
    DiagramLogicTest::ExpectPlacedWithoutOverlaps(model.model, boxes);
    // Modules, regions and entities.
    EXPECT_GT(boxes, 1000 + 10 + 90);
    // Tables beside regions are packed in cells of their own size: they cover a good share of
    // the model, where region-sized grid cells left them a fraction of a percent.
    std::vector<Diagram::CRectangle> tables;
    CollectTables(model.model, tables);
    ASSERT_EQ(1000u, tables.size());
    double covered = 0;
    for (const Diagram::CRectangle& table : tables)
        covered += table.GetWidth() * table.GetHeight();
    const Diagram::CSizeQuarto& size = *model->GetPtrRetrieveSize();
    EXPECT_GT(covered / (size.GetWidth() * size.GetHeight()), 0.08)
        << covered << " of " << size.GetWidth() << " x " << size.GetHeight();
}

// Not a test: the geometry the export benchmark measures, for the project file that
// VK_LAYOUT_FIGURES names ("PROJECT=OUTPUT"), laid out with the export's own text measuring and
// written to OUTPUT as JSON: the model's size, the tables' absolute rectangles and the lengths of
// the relation lines. Run with --gtest_also_run_disabled_tests --gtest_filter='*LayoutFigures*'.
TEST(DiagramGeneratedLayout, DISABLED_LayoutFigures)
{
    const char* request = std::getenv("VK_LAYOUT_FIGURES");
    ASSERT_NE(nullptr, request) << "VK_LAYOUT_FIGURES=PROJECT=OUTPUT";
    const std::string text(request);
    const size_t split = text.rfind('=');
    ASSERT_NE(std::string::npos, split);
    LoaderTest::CLoaderStore s("diagramLayoutFigures");
    Diagram::Extension::CManagerEditorZurn editor(true);
    auto* model = new Diagram::ERD::CModel();
    editor.SetNewDiagram(model, false);
    ASSERT_NE(0, LoadAndLayOut(s, text.substr(0, split), *model));

    // The lines find their routes when they are drawn: once, into a small picture.
    QImage picture;
    Diagram::Extension::CManagerDrawImage renderer(&picture, Diagram::CSize(256, 256), Diagram::DrawTypeImage);
    model->Draw(&renderer);
    ASSERT_TRUE(renderer.IsSucceeded()) << renderer.GetErrorText().toStdString();
    std::vector<Diagram::CRectangle> tables;
    CollectTables(model, tables);
    std::ostringstream json;
    const Diagram::CSizeQuarto& size = *model->GetPtrRetrieveSize();
    json << "{\"width\": " << size.GetWidth() << ", \"height\": " << size.GetHeight() << ", \"tables\": [";
    for (size_t i = 0; i < tables.size(); ++i)
        json << (i ? ", " : "") << "[" << tables[i].left << ", " << tables[i].top << ", " << tables[i].right << ", "
             << tables[i].bottom << "]";
    json << "], \"relations\": [";
    bool first = true;
    for (auto* relation : model->GetRelations().GetChildren())
        if (auto* line = dynamic_cast<Diagram::ERD::CForeignKeyRelation*>(relation))
        {
            json << (first ? "" : ", ") << LineLength(*line);
            first = false;
        }
    json << "]}\n";
    std::ofstream(text.substr(split + 1)) << json.str();
}
