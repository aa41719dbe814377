// Diagrams a reader can follow, from project files through the load and one drawing: a table
// joined to twenty others meets them at distinct points and each line can be followed along its
// recorded segments around every other table; a project that stores its places and middle
// points draws as stored; the same project gives the same layout and routes every time.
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

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ReadableLayoutTest
{
const ::testing::Environment* const g_readableGui =
    VkTest::AddQtApplication<QGuiApplication>("diagramLogic_tests", true);

// A diagram loaded from a store with the export's editor, drawn once into a small picture.
struct stDrawn
{
    Diagram::Extension::CManagerEditorZurn editor{true};
    Diagram::ERD::CModel* model = new Diagram::ERD::CModel();

    stDrawn() { editor.SetNewDiagram(model, false); }

    bool Load(LoaderTest::CLoaderStore& s, long projectId)
    {
        Logic::CDiagramInitter().InitDiagram(*model);
        Logic::stLoaderSettings settings;
        const std::string raised = VkTest::MessageOf([&] {
            Logic::CDiagramSerializerLoad load(*model, s.manager, settings);
            load.LoadFromProjectById(projectId);
        });
        EXPECT_EQ("<no exception>", raised);
        QImage picture;
        Diagram::Extension::CManagerDrawImage renderer(&picture, Diagram::CSize(256, 256), Diagram::DrawTypeImage);
        model->Draw(&renderer);
        EXPECT_TRUE(renderer.IsSucceeded()) << renderer.GetErrorText().toStdString();
        return raised == "<no exception>";
    }

    std::vector<Diagram::ERD::CForeignKeyRelation*> Lines() const
    {
        std::vector<Diagram::ERD::CForeignKeyRelation*> lines;
        for (auto* relation : model->GetRelations().GetChildren())
            if (auto* line = dynamic_cast<Diagram::ERD::CForeignKeyRelation*>(relation))
                lines.push_back(line);
        return lines;
    }
};

// Writes the project file into the store's folder and loads it into the store: its id.
long LoadProjectFile(LoaderTest::CLoaderStore& s, const std::string& name, const std::string& text)
{
    const std::string file = (s.folder.path() + "/").toStdString() + name;
    {
        QFile out(QString::fromStdString(file));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.c_str());
    }
    OrmModel::XProject project = DiagramLogicTest::LoadProjectFile(s, file);
    return project.IsEmpty() ? 0 : static_cast<long>(project->GetId());
}

std::string Entity(const std::string& name, int fields)
{
    std::ostringstream text;
    text << "<entity name=\"" << name << "\"><field name=\"id\" type=\"integer\" primary=\"true\"/>";
    for (int f = 0; f < fields; ++f)
        text << "<field name=\"value" << f << "\" type=\"string\" size=\"64\"/>";
    text << "</entity>";
    return text.str();
}

// One module: a hub joined to twenty parts, each part with a caption of its own.
std::string HubProject()
{
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<maroka version=\"1.1.3.1584\" orm=\"Doctrine2\" "
            "name=\"Hub\"><module name=\"Hub\" namespace=\"\\Hub\">"
         << Entity("Center", 6);
    for (int k = 1; k <= 20; ++k)
    {
        const std::string part = "Part" + std::to_string(100 + k).substr(1);
        text << Entity(part, 1 + k % 4) << "<association from=\"" << part << "\" to=\"Center\" caption=\"part " << k
             << "\" owner-alias=\"parts" << k << "\" inverse-alias=\"center" << k
             << "\"><association-field from=\"value0\" to=\"id\"/></association>";
    }
    text << "</module></maroka>\n";
    return text.str();
}

// One module: a hub and twelve tables, each joined to the hub twice and to itself once, every
// association captioned with its key's name (a database's tables with two keys to one table).
std::string TwoKeysToAHubProject()
{
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<maroka version=\"1.1.3.1584\" orm=\"Doctrine2\" "
            "name=\"Keys\"><module name=\"vkh37h_schemas\"><entity name=\"hub\"><field name=\"id\" type=\"integer\" "
            "size=\"32\" primary=\"true\" required=\"true\"/><field name=\"name\" type=\"text\"/></entity>";
    for (int t = 0; t < 12; ++t)
        text << "<entity name=\"t" << t << "\"><field name=\"id\" type=\"integer\" size=\"32\" primary=\"true\" "
             << "required=\"true\"/><field name=\"hub_id\" type=\"integer\" size=\"32\"/><field name=\"other_id\" "
             << "type=\"integer\" size=\"32\"/><field name=\"self_id\" type=\"integer\" size=\"32\"/></entity>";
    for (int t = 0; t < 12; ++t)
        for (const char* key : {"hub_id", "other_id", "self_id"})
            text << "<association from=\"t" << t << "\" to=\"" << (key[0] == 's' ? "t" + std::to_string(t) : "hub")
                 << "\" caption=\"t" << t << "_" << key << "_fkey\" owner-alias=\"" << key << t
                 << "\" inverse-alias=\"back_" << key << t << "\"><association-field from=\"" << key
                 << "\" to=\"id\"/></association>";
    text << "</module></maroka>\n";
    return text.str();
}

std::vector<Diagram::CRectangle> Tables(Diagram::ERD::CModel& model)
{
    std::vector<Diagram::CRectangle> tables;
    std::vector<Diagram::CObject*> todo(model.GetAreas().GetChildren().begin(), model.GetAreas().GetChildren().end());
    while (!todo.empty())
    {
        Diagram::CObject* object = todo.back();
        todo.pop_back();
        if (auto* table = dynamic_cast<Diagram::ERD::CTable*>(object))
            tables.push_back(table->GetRectangleAbsolute());
        if (auto* region = dynamic_cast<Diagram::ERD::CRegion*>(object))
            todo.insert(todo.end(), region->GetChildren().begin(), region->GetChildren().end());
    }
    return tables;
}

bool OnBorder(const Diagram::CPosition& p, const Diagram::CRectangle& r)
{
    const bool inX = r.left <= p.x && p.x <= r.right, inY = r.top <= p.y && p.y <= r.bottom;
    return (inY && (p.x == r.left || p.x == r.right)) || (inX && (p.y == r.top || p.y == r.bottom));
}

// The piece runs inside the rectangle, its border excluded.
bool Enters(const Diagram::CPosition& a, const Diagram::CPosition& b, const Diagram::CRectangle& r)
{
    if (a.x == b.x)
        return r.left < a.x && a.x < r.right && std::min(a.y, b.y) < r.bottom && r.top < std::max(a.y, b.y);
    return r.top < a.y && a.y < r.bottom && std::min(a.x, b.x) < r.right && r.left < std::max(a.x, b.x);
}

// Follows a line along its recorded segments from one box to the other: each segment starts
// where the last ended, is axis-parallel and enters no table; the first point lies on the first
// box's border and the last on the second's. Failures name the line.
void ExpectFollowable(Diagram::ERD::CForeignKeyRelation& line, const std::vector<Diagram::CRectangle>& tables,
                      const std::string& what)
{
    const auto& segments = line.GetSegments();
    ASSERT_FALSE(segments.empty()) << what << " drew nothing";
    const Diagram::CRectangle first = line.m_firstObject->GetRectangleAbsolute();
    const Diagram::CRectangle second = line.m_secondObject->GetRectangleAbsolute();
    EXPECT_TRUE(OnBorder(segments.front().first, first)) << what << " does not start at its first box";
    EXPECT_TRUE(OnBorder(segments.back().second, second)) << what << " does not end at its second box";
    Diagram::CPosition at = segments.front().first;
    for (const auto& segment : segments)
    {
        EXPECT_EQ(at, segment.first) << what << ": the line breaks off";
        EXPECT_TRUE(segment.first.x == segment.second.x || segment.first.y == segment.second.y) << what;
        for (const Diagram::CRectangle& table : tables)
            EXPECT_FALSE(Enters(segment.first, segment.second, table))
                << what << ": a segment runs through a table at (" << table.left << ", " << table.top << ")";
        at = segment.second;
    }
}
} // namespace ReadableLayoutTest
using namespace ReadableLayoutTest;

TEST(DiagramReadableLayout, ATableJoinedToTwentyOthersMeetsEachAtAPointOfItsOwn)
{
    LoaderTest::CLoaderStore s("diagramReadableHub");
    const long project = LoadProjectFile(s, "hub.maroka", HubProject());
    ASSERT_NE(0, project);
    stDrawn drawn;
    ASSERT_TRUE(drawn.Load(s, project));
    const std::vector<Diagram::CRectangle> tables = Tables(*drawn.model);
    ASSERT_EQ(21u, tables.size());
    const std::vector<Diagram::ERD::CForeignKeyRelation*> lines = drawn.Lines();
    ASSERT_EQ(20u, lines.size());
    std::set<std::pair<double, double>> points;
    std::set<int32_t> sides;
    for (auto* line : lines)
    {
        const std::string what = line->m_captionText.toStdString();
        EXPECT_TRUE(line->IsAutoRouted()) << what;
        ExpectFollowable(*line, tables, what);
        // The hub is each association's target: the line's last point.
        ASSERT_FALSE(line->GetSegments().empty());
        const Diagram::CPosition end = line->GetSegments().back().second;
        points.insert(std::make_pair(end.x, end.y));
        sides.insert(line->GetRoutedSide(false));
    }
    EXPECT_EQ(20u, points.size()) << "the hub's ends are distinct";
    EXPECT_GE(sides.size(), 3u) << "the ends are spread over the hub's sides";
    // Every caption is drawn, beside its own line, over no table and no other caption.
    std::vector<Diagram::CRectangle> captions;
    for (auto* line : lines)
    {
        ASSERT_NE(nullptr, line->m_caption);
        EXPECT_FALSE(line->m_captionLeftOut) << line->m_captionText.toStdString();
        const Diagram::CRectangle r = line->m_caption->GetRectangleAbsolute();
        for (const Diagram::CRectangle& other : tables)
            EXPECT_FALSE(r.left < other.right && other.left < r.right && r.top < other.bottom && other.top < r.bottom)
                << line->m_captionText.toStdString() << " over a table";
        for (const Diagram::CRectangle& other : captions)
            EXPECT_FALSE(r.left < other.right && other.left < r.right && r.top < other.bottom && other.top < r.bottom)
                << line->m_captionText.toStdString() << " over a caption";
        captions.push_back(r);
    }
    EXPECT_EQ(0, drawn.model->GetCaptionsLeftOut());
}

TEST(DiagramReadableLayout, AProjectThatStoresItsPlacesAndMiddlePointsDrawsAsStored)
{
    // The shop laid out once, its places stored by that load; then every association stores a
    // middle point too, and a second load draws from the store alone.
    LoaderTest::CLoaderStore s("diagramReadableStored");
    const std::string folder = s.CopyFixture("shop");
    OrmModel::XProject loaded = DiagramLogicTest::LoadProjectFile(s, folder + "/shop.xml");
    ASSERT_FALSE(loaded.IsEmpty());
    const long project = static_cast<long>(loaded->GetId());
    {
        stDrawn first;
        ASSERT_TRUE(first.Load(s, project));
    }
    for (const char* table : {"Association", "AssociationCollection", "CollectionEntity", "Embedded",
                              "EmbeddedCollection", "InheritanceChild", "ManyToManyAssociationEntity"})
        ASSERT_TRUE(s.store.keeper.Exec(
            (std::string("UPDATE ") + table + " SET visCenterPositionX = 7, visCenterPositionY = -5").c_str()))
            << table;
    const std::vector<std::string> stored =
        s.Rows("SELECT name, visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2 FROM Entity "
               "ORDER BY name");
    stDrawn second;
    ASSERT_TRUE(second.Load(s, project));
    // The places read back from the store are the stored ones: nothing was arranged.
    EXPECT_EQ(stored, s.Rows("SELECT name, visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2 "
                             "FROM Entity ORDER BY name"));
    for (const std::string& row : stored)
    {
        std::vector<std::string> parts;
        std::stringstream cut(row);
        for (std::string part; std::getline(cut, part, '|');)
            parts.push_back(part);
        ASSERT_EQ(7u, parts.size());
        auto* table = dynamic_cast<Diagram::ERD::CTable*>(second.model->GetObjectByUID(
            std::stol(s.Rows("SELECT uid FROM Entity WHERE name = '" + parts[0] + "'").at(0))));
        ASSERT_NE(nullptr, table) << parts[0];
        EXPECT_EQ(std::stod(parts[1]), table->GetPositionRelative().x) << parts[0];
        EXPECT_EQ(std::stod(parts[2]), table->GetPositionRelative().y) << parts[0];
    }
    // Each line of every kind keeps the route through its stored middle point: three or four
    // points, the middle one's bend at the point's coordinate.
    size_t lines = 0;
    for (auto* relation : second.model->GetRelations().GetChildren())
    {
        auto* line = dynamic_cast<Diagram::CObjectRelationSingle*>(relation);
        if (!line || line->IsSplit())
            continue;
        ++lines;
        const std::string what = "line " + std::to_string(line->GetUID());
        EXPECT_FALSE(line->IsAutoRouted()) << what;
        EXPECT_FALSE(line->HasRoutedPath()) << what;
        const auto& segments = line->GetSegments();
        ASSERT_GE(segments.size(), 2u) << what;
        ASSERT_LE(segments.size(), 3u) << what;
        if (segments.size() == 3)
        {
            const Diagram::CPosition centre = line->GetPositionCenter();
            const auto& middle = *std::next(segments.begin());
            // A double line's recorded segments are its first line, one unit off the route.
            const double off = std::abs(line->GetDoubleLineDistance());
            EXPECT_TRUE(std::abs(middle.first.x - centre.x) <= off || std::abs(middle.first.y - centre.y) <= off)
                << what;
        }
    }
    EXPECT_GE(lines, 5u);
}

TEST(DiagramReadableLayout, TheSameProjectGivesTheSameLayoutAndRoutesEveryTime)
{
    // Two loads of one generated project into two stores.
    std::vector<std::string> drawings;
    for (int run = 0; run < 2; ++run)
    {
        LoaderTest::CLoaderStore s(run == 0 ? "diagramReadableSameA" : "diagramReadableSameB");
        const DiagramLogicTest::stToolRun generated = DiagramLogicTest::RunTool(
            "python3", QStringList{QString(VK_SOURCE_DIR) + "/tools/exportBenchmark/generateNestedProject.py",
                                   s.folder.path(), "--entities", "150", "--name", "same"});
        ASSERT_EQ(0, generated.exitCode) << generated.err.toStdString();
        QFile in(s.folder.path() + "/same.maroka");
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const long project = LoadProjectFile(s, "copy.maroka", in.readAll().toStdString());
        ASSERT_NE(0, project);
        stDrawn drawn;
        ASSERT_TRUE(drawn.Load(s, project));
        std::ostringstream text;
        for (const Diagram::CRectangle& table : Tables(*drawn.model))
            text << table.left << "," << table.top << "," << table.right << "," << table.bottom << ";";
        text << "\n";
        size_t routed = 0;
        for (auto* line : drawn.Lines())
        {
            routed += line->HasRoutedPath();
            for (const auto& segment : line->GetSegments())
                text << segment.first.x << "," << segment.first.y << ">" << segment.second.x << "," << segment.second.y
                     << " ";
            text << "|" << (line->m_caption ? line->m_caption->GetRectangleAbsolute().left : 0) << "\n";
        }
        EXPECT_EQ(drawn.Lines().size(), routed);
        drawings.push_back(text.str());
    }
    EXPECT_EQ(drawings[0], drawings[1]);
}

TEST(DiagramReadableLayout, ACaptionWithRoomBesideItsLineOnlyOverOtherLinesIsDrawnThere)
{
    // One caption here finds no place on or beside its line clear of the lines around the hub,
    // nor on a route by the top and bottom sides: it stands beside its line over other lines.
    LoaderTest::CLoaderStore s("diagramReadableTwoKeys");
    const long project = LoadProjectFile(s, "keys.maroka", TwoKeysToAHubProject());
    ASSERT_NE(0, project);
    stDrawn drawn;
    ASSERT_TRUE(drawn.Load(s, project));
    const std::vector<Diagram::CRectangle> tables = Tables(*drawn.model);
    ASSERT_EQ(13u, tables.size());
    const std::vector<Diagram::ERD::CForeignKeyRelation*> lines = drawn.Lines();
    ASSERT_EQ(36u, lines.size());
    EXPECT_EQ(0, drawn.model->GetCaptionsLeftOut());
    std::vector<Diagram::CRectangle> captions;
    for (auto* line : lines)
    {
        const std::string what = line->m_captionText.toStdString();
        ExpectFollowable(*line, tables, what);
        ASSERT_NE(nullptr, line->m_caption) << what;
        EXPECT_FALSE(line->m_captionLeftOut) << what;
        const Diagram::CRectangle r = line->m_caption->GetRectangleAbsolute();
        for (const Diagram::CRectangle& other : tables)
            EXPECT_FALSE(r.left < other.right && other.left < r.right && r.top < other.bottom && other.top < r.bottom)
                << what << " over a table";
        for (const Diagram::CRectangle& other : captions)
            EXPECT_FALSE(r.left < other.right && other.left < r.right && r.top < other.bottom && other.top < r.bottom)
                << what << " over a caption";
        captions.push_back(r);
        // The caption stands at its own line: a segment within reach of its leader (28 units).
        bool touches = false;
        for (const auto& segment : line->GetSegments())
        {
            const double l = std::min(segment.first.x, segment.second.x),
                         t = std::min(segment.first.y, segment.second.y);
            const double rr = std::max(segment.first.x, segment.second.x),
                         b = std::max(segment.first.y, segment.second.y);
            touches = touches || (l <= r.right + 30 && r.left - 30 <= rr && t <= r.bottom + 30 && r.top - 30 <= b);
        }
        EXPECT_TRUE(touches) << what << " stands away from its line";
    }
}
