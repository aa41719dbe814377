// The loaded project checked with outside tools: the serializers' SQL run by sqlite3 on a dump of
// the store, and the laid-out diagram drawn to PDF and PNG through the head-less editor.

#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/Extension/ManagerDrawImage.h"
#include "Diagram/Extension/ManagerDrawQtPdf.h"
#include "Diagram/Extension/ManagerEditorZurn.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerLoad.h"
#include "diagramStore.h"

#include "testing/vkQtTestApplication.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace DiagramLogicTest;

// Initialised at namespace scope, so the application is registered before main starts the tests;
// the text and image drawing below needs a living QGuiApplication.
const ::testing::Environment* const g_gui = VkTest::AddQtApplication<QGuiApplication>("diagramLogic_tests", true);

// The shop loaded into a model bound to the head-less editor, which owns the model.
struct CLoadedShop
{
    // Members are built in the order they are declared, so the store s exists before the shop
    // fills it. They are destroyed in reverse: the editor goes, with the model it owns, before the
    // store does.
    CLoadedShop() : shop(s)
    {
        editor.SetNewDiagram(model, false);
        Logic::CDiagramInitter().InitDiagram(*model);
        // Forgets the statements traced up to here, so that em.Statements() holds just what the
        // load below runs.
        s.em.ResetTrace();
        LoadProject(s, *model);
    }
    CDiagramStore s{"diagramChecks"};
    CShop shop;
    Diagram::Extension::CManagerEditorZurn editor{true};
    Diagram::ERD::CModel* model = new Diagram::ERD::CModel();
};

// Maps an entity's uid to its title as drawn. Customer's title is App\Model\Customer, with single
// backslashes and no space, so it can be looked up as one word of the PDF's text.
const std::map<long, std::string> kEntityTitles = {
    {100, "App\\Model\\Customer"}, {101, "Order"}, {102, "Invoice"}, {110, "Post"}, {111, "Note"}};

// The module box that holds an object.
Diagram::ERD::CRegion* ModuleOf(Diagram::CObject* object)
{
    // The walk starts at the parent and climbs past boxes of other types, such as a region between
    // an entity and its module. With no box of type 2 on the way the result is null.
    for (Diagram::CObject* p = object->GetParent(); p; p = p->GetParent())
        if (p->GetDiagramType() == 2)
            return dynamic_cast<Diagram::ERD::CRegion*>(p);
    return nullptr;
}
} // namespace

// Replays one traced query for each table on a file copy of the store, so the SQL is judged by
// sqlite3's own reading and not by the entity manager that issued it.
TEST(DiagramRealChecks, TheSerializersSqlReadsTheirRowsFromADumpOfTheStore)
{
    CLoadedShop loaded;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The copy is made after the load, so it holds the places and extents the load stored back;
    // the counts at the end depend on that.
    const std::string dump = loaded.s.CopyInto(folder, "store.db");

    // Each kind's rows, by the uids its serializer's query reads.
    const std::map<std::string, std::set<std::string>> expected = {{"Project", {std::to_string(kProjectUid)}},
                                                                   {"Module", {"10", "20"}},
                                                                   {"Region", {"30", "31", "32"}},
                                                                   {"Entity", {"100", "101", "102", "110", "111"}},
                                                                   {"Field", {"1001", "1002", "1003", "1101"}}};
    std::set<std::string> checked;
    for (const std::string& statement : loaded.s.em.Statements())
    {
        if (statement.compare(0, 6, "SELECT") != 0 || statement.find(" AS uid") == std::string::npos)
            continue;
        const std::string table = MainTableOf(statement);
        // A table met again is skipped, so the first query traced for it is the one compared.
        if (checked.count(table))
            continue;
        checked.insert(table);
        // The kinds the shop has no rows of read none.
        auto found = expected.find(table);
        const std::set<std::string> uidsRead = found == expected.end() ? std::set<std::string>() : found->second;
        // The header row is asked for because the uid column is found by its name, not by its
        // place in the query.
        const stToolRun run = RunTool("sqlite3", {"-batch", "-header", "-separator", "|", QString::fromStdString(dump)},
                                      QByteArray::fromStdString(statement + ";\n"));
        ASSERT_EQ(0, run.exitCode) << statement << "\n" << run.err.toStdString();
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        // sqlite3 prints no header for a result without rows, so here an empty result means no
        // output lines.
        if (uidsRead.empty())
        {
            EXPECT_TRUE(lines.isEmpty()) << statement;
            continue;
        }
        ASSERT_FALSE(lines.isEmpty()) << statement;
        const int uidColumn = lines[0].split('|').indexOf("uid");
        ASSERT_GE(uidColumn, 0) << lines[0].toStdString();
        std::set<std::string> uids;
        for (int i = 1; i < lines.size(); ++i)
            uids.insert(lines[i].split('|')[uidColumn].toStdString());
        EXPECT_EQ(uidsRead, uids) << statement;
    }
    // The tables of the seventeen serializers (the inherited fields and the inheritances share
    // one) and the deleted objects.
    EXPECT_EQ(17u, checked.size());

    // Every box without a stored place has its six columns now, the project its four extents; the
    // box with a stored position keeps it without extents.
    const stToolRun places = RunTool(
        "sqlite3", {"-batch", QString::fromStdString(dump)},
        "SELECT count(*) FROM Module WHERE coalesce(visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, "
        "visSizeY2) IS NULL OR visPositionX IS NULL OR visPositionY IS NULL OR visSizeX IS NULL OR visSizeY IS NULL "
        "OR visSizeX2 IS NULL OR visSizeY2 IS NULL;\n"
        "SELECT count(*) FROM Region WHERE visPositionX IS NULL OR visPositionY IS NULL OR visSizeX IS NULL OR "
        "visSizeY IS NULL OR visSizeX2 IS NULL OR visSizeY2 IS NULL;\n"
        "SELECT count(*) FROM Entity WHERE (visPositionX IS NULL OR visPositionY IS NULL OR visSizeX IS NULL OR "
        "visSizeY IS NULL OR visSizeX2 IS NULL OR visSizeY2 IS NULL) AND uid <> 101;\n"
        "SELECT count(*) FROM Project WHERE visSizeX IS NULL OR visSizeY IS NULL OR visSizeX2 IS NULL OR visSizeY2 "
        "IS NULL;\n");
    // Each count prints one line, so four zeros mean that no row of the four tables meets its
    // condition for a missing value.
    EXPECT_EQ("0\n0\n0\n0\n", places.out.toStdString()) << places.err.toStdString();
}

TEST(DiagramRealChecks, TheLaidOutShopDrawsToPdfWithEveryTitleInItsModule)
{
    CLoadedShop loaded;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("shop.pdf");
    std::unique_ptr<Diagram::Extension::CManagerDrawQt> renderer(Diagram::Extension::CreateFileRenderer(path));
    loaded.model->Draw(renderer.get());
    ASSERT_TRUE(renderer->IsSucceeded()) << renderer->GetErrorText().toStdString();

    // The closing "-" sends the word boxes to standard output, from where WordBoxes takes them.
    const stToolRun boxes = RunTool("pdftotext", {"-bbox", path, "-"});
    ASSERT_EQ(0, boxes.exitCode) << boxes.err.toStdString();
    const TWordBoxes words = WordBoxes(boxes.out);
    // The boxes are grouped by word, so this asks whether the field's name was drawn, not how
    // often.
    for (const char* field : {"id", "name", "email", "title"})
        EXPECT_EQ(1u, words.count(field)) << field;

    // Diagram units to points: three units per millimetre, 20 units of border.
    auto pt = [](double units) { return (units + 20) / 3 * 72 / 25.4; };
    std::vector<Diagram::CRectangle> titles;
    for (const auto& entity : kEntityTitles)
    {
        auto it = words.find(entity.second);
        ASSERT_NE(words.end(), it) << entity.second << "\n" << boxes.out.toStdString();
        // The title must occur once in the whole drawing; otherwise front() could be some other
        // text with the same word.
        ASSERT_EQ(1u, it->second.size()) << entity.second;
        const Diagram::CRectangle title = it->second.front();
        auto* box = Find<Diagram::ERD::CTable>(*loaded.model, entity.first);
        Diagram::ERD::CRegion* module = ModuleOf(box);
        ASSERT_NE(module, nullptr);
        const Diagram::CRectangle area = module->GetRectangleAbsolute();
        // Module edges are converted to points before comparing: an edge at 100 units lies at (100
        // + 20) / 3 = 40 mm, which is about 113.4 points. The four checks together keep the whole
        // word inside the module, not just its corner.
        EXPECT_GE(title.left, pt(area.left)) << entity.second;
        EXPECT_GE(title.top, pt(area.top)) << entity.second;
        EXPECT_LE(title.right, pt(area.right)) << entity.second;
        EXPECT_LE(title.bottom, pt(area.bottom)) << entity.second;
        // Compared with the titles before it, so each pair is tested once. The comparisons are
        // strict, so titles that merely touch, one ending at 50 and the next starting at 50, do
        // not overlap.
        for (const Diagram::CRectangle& other : titles)
            EXPECT_FALSE(title.left < other.right && other.left < title.right && title.top < other.bottom &&
                         other.top < title.bottom)
                << entity.second;
        titles.push_back(title);
    }
    // The pattern is not anchored, so a subset prefix before the font's name does no harm. It
    // wants a "yes" in one of the flag columns after the name.
    const stToolRun fonts = RunTool("pdffonts", {path});
    EXPECT_TRUE(fonts.out.contains(QRegularExpression("LiberationSans\\S*\\s.*\\syes\\s"))) << fonts.out.toStdString();
}

TEST(DiagramRealChecks, TheLaidOutShopDrawsToPngWithItsStoredColours)
{
    CLoadedShop loaded;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("shop.png");
    {
        // At scale 1.0 the checks below use diagram units as pixel coordinates directly, without
        // the conversion the PDF needs. The inner scope ends the image manager before identify
        // opens the file.
        Diagram::Extension::CManagerDrawImage image(path, 1.0, Diagram::DrawTypeImage);
        loaded.model->Draw(&image);
        ASSERT_TRUE(image.IsSucceeded()) << image.GetErrorText().toStdString();
    }
    auto pixel = [&](double x, double y) {
        const stToolRun run =
            RunTool("identify", {"-format", QString("%[hex:p{%1,%2}]").arg(int(x)).arg(int(y)), path});
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand
        // in a lambda that returns a string.
        EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
        // Reduces the output to six upper-case digits: "d2d2d2ff" with a line end becomes
        // "D2D2D2", without the alpha.
        return run.out.trimmed().toUpper().left(6).toStdString();
    };
    for (const auto& entity : kEntityTitles)
    {
        const Diagram::CRectangle box = Find<Diagram::ERD::CTable>(*loaded.model, entity.first)->GetRectangleAbsolute();
        // The header strip's right end, clear of the title.
        EXPECT_EQ("D2D2D2", pixel(box.right - 3, box.top + 4)) << entity.second;
    }
    for (long uid : {10L, 20L})
    {
        const Diagram::CRectangle box = Find<Diagram::ERD::CRegion>(*loaded.model, uid)->GetRectangleAbsolute();
        const std::vector<std::string> stored =
            loaded.s.Rows(("SELECT visBgColor FROM Module WHERE uid = " + std::to_string(uid)).c_str());
        ASSERT_EQ(1u, stored.size());
        // The stored colour loses its leading "#" to match the sampled digits. The sample lies 4
        // units inside the module's lower left corner.
        EXPECT_EQ(stored[0].substr(1), pixel(box.left + 4, box.bottom - 4)) << uid;
    }
}

TEST(DiagramRealChecks, TheStoredProjectOpenedAgainIsDrawnAtTheSamePlacesWithoutALayout)
{
    CLoadedShop loaded;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string copy = loaded.s.CopyInto(folder, "copy.db");

    // Opened again, every row is new to the diagram.
    CDiagramStoreBase reopened("diagramReopened", copy);
    CTracedEntityManager em(reopened);
    for (const char* table : {"Project", "Module", "Region", "Entity", "Field"})
        reopened.keeper.Exec((std::string("UPDATE ") + table + " SET tmpDirtyFlag = 1").c_str());
    Diagram::Extension::CManagerEditorZurn editor(true);
    auto* model = new Diagram::ERD::CModel();
    editor.SetNewDiagram(model, false);
    Logic::stLoaderSettings settings;
    Logic::CDiagramSerializerLoad load(*model, em, settings);
    load.LoadFromProjectById(1);
    // No entry in the area manager means that the load asked for no layout: the stored places were
    // enough.
    EXPECT_EQ(0, load.GetAreaManager().GetCount());
    // Looks for an assignment to the position column; a query that merely lists the column does
    // not contain this text.
    for (const std::string& statement : em.Statements())
        EXPECT_EQ(std::string::npos, statement.find("[visPositionX] =")) << statement;
    for (long uid : {10L, 20L, 30L, 31L, 32L, 100L, 101L, 102L, 110L, 111L})
    {
        auto* first = dynamic_cast<Diagram::CObjectRectangle*>(loaded.model->GetObjectByUID(uid));
        auto* again = dynamic_cast<Diagram::CObjectRectangle*>(model->GetObjectByUID(uid));
        ASSERT_NE(first, nullptr) << uid;
        ASSERT_NE(again, nullptr) << uid;
        // The two models hold different objects, so places are compared by value, and parents by
        // uid below.
        EXPECT_EQ(first->GetPtrRetrievePosition()->x, again->GetPtrRetrievePosition()->x) << uid;
        EXPECT_EQ(first->GetPtrRetrievePosition()->y, again->GetPtrRetrievePosition()->y) << uid;
        EXPECT_EQ(first->GetParent()->GetUID(), again->GetParent()->GetUID()) << uid;
    }
}

TEST(DiagramRealChecks, TheStoreIsCopiedIntoAFileWhoseNameHoldsAQuote)
{
    CDiagramStore s("diagramQuotedCopy");
    s.AddModule("Shop", "\\", 10);
    s.AddModule("O'Brien's", "App\\Irish", 20);
    // Writes the pending rows to the database first, so that the copy contains them.
    s.Flush();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string copy = s.CopyInto(folder, "it's a copy.db");
    EXPECT_EQ(folder.filePath("it's a copy.db").toStdString(), copy);

    CDiagramStoreBase reopened("diagramQuotedReopened", copy);
    const char* const modules = "SELECT uid, localName FROM Module ORDER BY uid";
    // The copy is checked against literal rows first, then against the source, so a row lost from
    // both would still be noticed.
    EXPECT_EQ(std::vector<std::string>({"10|Shop", "20|O'Brien's"}), reopened.keeper.Rows(modules));
    EXPECT_EQ(s.Rows(modules), reopened.keeper.Rows(modules));
}
