// Module change logs in saved documents and in the model: the stored log copied into an
// ordinary save, the verbose export of each module's changes in the export form (also for a
// module kept in a file of its own, and whatever text its uuid holds), the logs kept in the
// modules' `changelogs` columns, and module snapshots taken through the saver.
#include "Logic/xmlSerialization/projectSaver/tests/saverTestSupport.h"

#include "Logic/migrations/migrationMaroka.h"
#include "Logic/xmlSerialization/projectSaver/projectSaverInternals.h"

#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace SaverTest;
using namespace XmlSerialization;
using Logic::Migrations::CMarokaMigrations;

// Two logged modules sharing one revision time; the second's uuid would break, or widen, an
// XPath expression it were pasted into; the third has no log.
const char kLogged[] = R"X(<maroka version="1.1.3.1584" name="Shop" uuid="u-shop">
  <module name="Sales" uuid="u-sales">
    <entity name="Customer" uuid="u-customer"><field name="id" uuid="u-id"/></entity>
    <migrations version="1.0">
      <revision uuid="r1" date="2026-01-01 10:00:00" exportable="true">
        <element action="add" uuid="u-sales" type="module"><property name="name" value="Sales"/></element>
        <element action="add" uuid="u-customer" parent-uuid="u-sales" type="entity"><property name="name" value="Customer"/></element>
      </revision>
      <revision uuid="r2" date="2026-01-02 10:00:00" exportable="true">
        <element action="add" uuid="u-id" parent-uuid="u-customer" type="field"><property name="name" value="id"/><property name="default" value=""/></element>
        <before-query>SELECT 1</before-query>
      </revision>
    </migrations>
  </module>
  <module name="Catalog" uuid="u' or '1'='1" storage-path="modules/catalog.xml">
    <entity name="Product" uuid="u-product"/>
    <migrations version="1.0"><revision uuid="r2" date="2026-01-02 10:00:00" exportable="true">
      <element action="add" uuid="u' or '1'='1" type="module"/>
      <element action="add" uuid="u-product" parent-uuid="u' or '1'='1" type="entity"><property name="name" value="Product"/></element>
    </revision></migrations>
  </module>
  <module name="Empty" uuid="u-empty"/>
</maroka>)X";

// Googletest builds this fixture anew for each test, so a test may change columns or flush the
// store without affecting another. Tests reach the three modules by their place in kLogged: Sales,
// Catalog, Empty.
class MigrationSaveTest : public ::testing::Test
{
protected:
    // The store is built in the initializer list because LoadText, called in the body, already
    // needs its manager and configuration.
    MigrationSaveTest() : s("saverMigrations") { project = LoadText(s, kLogged); }
    // The index counts from zero while XPath positions count from one, so Module(0) is the element
    // that the tests address as module[1].
    OrmModel::XModule Module(size_t index)
    {
        return SaverDetail::ItemOf<OrmModel::XModule>(project->GetModules(false), index);
    }
    // Declared before the project so that it is destroyed after it: the project's handle is
    // released while the store still exists.
    CLoaderStore s;
    OrmModel::XProject project;
};

// Both sides of a comparison pass through this one serialization, so a test compares the nodes and
// not the two buffers that they were parsed from.
std::string NodeText(const Velkor::XmlElement& element)
{
    return S(element->SaveNodeToBuffer(true));
}

TEST_F(MigrationSaveTest, AnOrdinarySaveCopiesTheStoredLogUnchangedAsTheModulesLastChild)
{
    // Options 0 ask for the ordinary form, in which the log is copied and not rewritten in the
    // verbose form.
    CSaved saved(s, project, 0);
    Velkor::CXmlManipulator stored;
    // The column's text is parsed as a document of its own, whose root is the migrations element
    // to compare with. The assertion stops the test on a failed parse, before the root is read.
    ASSERT_TRUE(stored.LoadFromBuffer(Module(0)->GetChangelogs(), {}));
    EXPECT_EQ(saved.ChildNames("/maroka/module[1]").back(), "migrations");
    EXPECT_EQ(NodeText(saved.First("/maroka/module[1]/migrations")), NodeText(stored.GetRootElement()));
    EXPECT_EQ(saved.Value("string(/maroka/module[1]/migrations/revision[2]/before-query)"), "SELECT 1");
    // A module without a log gets no migrations element at all, not an empty one.
    EXPECT_EQ(saved.Count("/maroka/module[3]/migrations"), 0);
}

TEST_F(MigrationSaveTest, TheExportFormWritesEachModulesOwnChangesUnderItsElement)
{
    CSaved saved(s, project, SaveOptionExport);
    // Sales: both revisions, its own items only, in the verbose form.
    EXPECT_EQ(saved.Count("/maroka/module[1]/migrations"), 1);
    // Sales takes part in r1 and r2, so both revisions must appear under it although r2 is shared
    // with Catalog.
    EXPECT_EQ(saved.Count("/maroka/module[1]/migrations/revision"), 2);
    // The fixture has no short-uuid attribute, so finding one shows that the verbose form was
    // written and the stored text was not copied. For a uuid as short as r1 the two are equal.
    EXPECT_EQ(saved.Value("string(/maroka/module[1]/migrations/revision[1]/@short-uuid)"), "r1");
    // The three items are the module and Customer from r1 and the field id from r2. The action
    // condition limits the count to elements that carry that attribute.
    EXPECT_EQ(saved.Count("/maroka/module[1]/migrations//element[@action]"), 3);
    // Product is recorded in Catalog's part of r2. It would turn up here if the shared revision
    // were written whole under each module instead of being divided by owner.
    EXPECT_EQ(saved.Count("/maroka/module[1]/migrations//element[@uuid='u-product']"), 0);
    // The stored r2 of Sales does hold a before-query, and the ordinary save keeps it; the export
    // form leaves it out.
    EXPECT_EQ(saved.Count("/maroka/module[1]/migrations//before-query"), 0);
    // The joined revision r2 counts the items of both modules.
    EXPECT_EQ(saved.Value("string(/maroka/module[1]/migrations/revision[2]/element/@order)"), "3");
    // Catalog: r2 with its own items alone.
    EXPECT_EQ(saved.Count("/maroka/module[2]/migrations/revision"), 1);
    // Catalog's revision has to be found although the module's uuid contains quotes and an "or"
    // condition. A lookup that pasted the uuid into an expression would fail or select other
    // modules too.
    EXPECT_EQ(saved.Value("string(/maroka/module[2]/migrations/revision/@uuid)"), "r2");
    // The first element is the module's own entry, so Product comes second, in the order of the
    // stored log.
    EXPECT_EQ(saved.Value("string(/maroka/module[2]/migrations/revision/element[2]/@uuid)"), "u-product");
    // Two items are the module and Product; a count of three would mean that the field id of Sales
    // had leaked in through the shared r2.
    EXPECT_EQ(saved.Count("/maroka/module[2]/migrations/revision/element[@action]"), 2);
    EXPECT_EQ(saved.Count("/maroka/module[3]/migrations"), 0);

    // Neither form with the option that turns change logs off.
    for (int options : {int(SaveOptionNoMigrations), SaveOptionNoMigrations | SaveOptionExport})
        EXPECT_EQ(CSaved(s, project, options).Count("//migrations"), 0) << options;
}

TEST_F(MigrationSaveTest, AModuleInAFileOfItsOwnGetsItsChangesInItsOwnDocument)
{
    // Each entry pairs a file's path with its text, so the test can look at both documents without
    // writing to disk.
    CProjectSaver::TlstStoredFiles files;
    CProjectSaver(s.manager, SaveOptionExport).SaveToListOfFiles(project, files);
    // Only Catalog has a storage-path, so it gets one file, and Sales and Empty stay together in
    // the main one.
    ASSERT_EQ(files.size(), 2u);
    // The module's file comes first in the list and the main document last; the two documents
    // below are picked by that order.
    EXPECT_EQ(S(files.front().first.GetAsString()), "modules/catalog.xml");
    CDocument module(S(files.front().second));
    CDocument main(S(files.back().second));
    auto value = [](CDocument& d, const char* e) { return S(d.m_document.GetXPathAsValue(e, {})); };
    EXPECT_EQ(value(module, "count(/maroka/module/migrations/revision)"), "1");
    EXPECT_EQ(value(module, "count(/maroka/module/migrations/revision/element[@uuid='u-product'])"), "1");
    // The log stays the module's last child here too, as it does in a single document.
    EXPECT_EQ(value(module, "name(/maroka/module/*[last()])"), "migrations");
    // The one log left in the main document is that of Sales: Catalog's went with its module, and
    // Empty has none.
    EXPECT_EQ(value(main, "count(//migrations)"), "1");
    EXPECT_EQ(value(main, "count(/maroka/module[@uuid='u-sales']/migrations/revision)"), "2");
}

TEST_F(MigrationSaveTest, ModuleLogsAreReadFromAndWrittenToTheChangelogsColumns)
{
    Module(2)->SetChangelogs(XString(""));
    // Flushed before the logs are loaded, so that the column change is in the database and not
    // only pending in the manager.
    s.manager.Flush();
    CMarokaMigrations migrations;
    migrations.LoadModuleMigrationLogsFromProject(project);
    // The sizes count revisions: Sales has r1 and r2, Catalog only r2. The shared r2 is therefore
    // part of both logs.
    EXPECT_EQ(migrations.GetMigrationLog(Module(0)->GetUuid())->size(), 2u);
    EXPECT_EQ(migrations.GetMigrationLog(Module(1)->GetUuid())->size(), 1u);
    // For a module without a stored log the lookup gives an empty result, which tests as false,
    // and not a log with zero revisions.
    EXPECT_FALSE(migrations.GetMigrationLog(XString("u-empty")));

    migrations.SaveModuleMigrationLogToProject(project);
    // Rows reads the database with SQL, so the columns just set must be flushed before the queries
    // below.
    s.manager.Flush();
    // With no log to store, the column ends as NULL. SQLite gives 1 for a true IS NULL, hence the
    // expected text.
    EXPECT_EQ(s.Rows("SELECT changelogs IS NULL FROM Module WHERE uuid = 'u-empty'"), std::vector<std::string>{"1"});
    // The stored text is the log's own form, and keeps what the document said.
    CDocument text(s.Rows("SELECT changelogs FROM Module WHERE uuid = 'u-sales'").at(0));
    auto value = [&](const char* e) { return S(text.m_document.GetXPathAsValue(e, {})); };
    EXPECT_EQ(value("name(/*)"), "migrations");
    EXPECT_EQ(value("string(/migrations/revision[2]/before-query)"), "SELECT 1");
    // A property with an empty value has to survive the round trip: dropping it would make a
    // default that was recorded as empty look like one that was not recorded.
    EXPECT_EQ(value("count(/migrations/revision[2]/element/property[@name='default'][@value=''])"), "1");
}

// ---------------------------------------------------------------------------------------------
// Snapshots through the saver

// Every item of the snapshot as one line, in the snapshot's order.
std::vector<std::string> SnapshotLines(const Logic::Migrations::CMigrationSnapshot& snapshot)
{
    std::vector<std::string> lines;
    for (const auto& item : snapshot.m_items)
    {
        // Parent and sibling are part of the line, so an item that moved differs even when its
        // properties are the same. An item of type field with uuid u-id, parent u-customer, no
        // sibling and the name id gives "field u-id <u-customer ~ name=id".
        std::string line =
            S(item.m_type) + " " + S(item.m_uuid) + " <" + S(item.m_parentUuid) + " ~" + S(item.m_siblingUuid);
        for (const auto& property : item.m_properties)
            line += " " + S(property.first) + "=" + S(property.second);
        lines.push_back(line);
    }
    return lines;
}

// Loads the shop project from files, for tests that need several modules, module files and
// relations between modules.
class MigrationShopTest : public ::testing::Test
{
protected:
    MigrationShopTest() : s("saverMigrationShop")
    {
        // The shop is copied into the store's own folder, so the test data stays untouched and the
        // path marks in the files are replaced by the place where the copy lies.
        const std::string shop =
            CopyFolder(std::string(VK_SOURCE_DIR) + "/Logic/xmlSerialization/projectLoader/tests/data/shop",
                       s.folder.path().toStdString() + "/shop");
        project = LoadFile(s, shop + "/shop.xml");
    }
    CLoaderStore s;
    OrmModel::XProject project;
    // Handed to each CMarokaMigrations that takes snapshots. As a fixture member it outlives those
    // objects, which are local to the tests.
    CProjectSaverObjectWriter writer;
};

TEST_F(MigrationShopTest, AModuleSnapshotIsTheModuleAsTheInMemorySaveWritesIt)
{
    // Saved with the very options that snapshots use; with others the document could hold content
    // that a snapshot lacks, and the comparison below would fail for that reason alone.
    CSaved saved(s, project, CMarokaMigrations::kSnapshotSaveOptions);
    // Counts can't be negative, so a sum of zero proves that both are zero.
    EXPECT_EQ(saved.Count("//visual-data") + saved.Count("//migrations"), 0);
    OrmModel::XModuleArray modules = project->GetModules(false);
    // Guards the loop below, which would pass without checking anything on an empty list.
    ASSERT_GE(modules->GetCount(), 3u);
    for (size_t i = 0; i < modules->GetCount(); ++i)
    {
        OrmModel::XModule module = SaverDetail::ItemOf<OrmModel::XModule>(modules, i);
        // A new object for each module keeps the snapshots apart, so a module's result can't
        // depend on the ones taken before it.
        CMarokaMigrations migrations(writer);
        migrations.LoadModuleMigrationSnapshotFromModuleObject(module);
        const auto taken = SnapshotLines(*migrations.GetMigrationSnapshot(module->GetUuid()));
        // The same items are read from the saved XML. This relies on modules being saved in the
        // order of GetModules: index i is the element at position i + 1.
        const auto filled = SnapshotLines(*Logic::Migrations::CMigrationSnapshotFillerFromMarokaProject().FillFromXml(
            saved.First("/maroka/module[" + std::to_string(i + 1) + "]")));
        EXPECT_EQ(taken, filled) << S(module->GetName());
        // Two empty snapshots would be equal as well, so the size is checked too.
        EXPECT_GT(taken.size(), 2u);
    }
    // Built without a writer, the object can't save a module in memory. The error names the first
    // module, since the project's modules are taken in order and that one already fails.
    EXPECT_EQ(Raised([&] { CMarokaMigrations().LoadModuleMigrationSnapshotFromProjectObject(project); }),
              "Can't take the snapshot of module [" + S(SaverDetail::ItemOf<OrmModel::XModule>(modules, 0)->GetName()) +
                  "]: no project writer was given");
}

TEST_F(MigrationShopTest, RecordedChangesReopenUnchangedAndExportWithEveryElementKind)
{
    // Without the fixture's hand-written log: the first revision records the whole model.
    OrmModel::XModuleArray modules = project->GetModules(false);
    // The logs are cleared in all modules, so the first call of record finds no earlier revisions
    // to build on.
    for (size_t i = 0; i < modules->GetCount(); ++i)
        SaverDetail::ItemOf<OrmModel::XModule>(modules, i)->SetChangelogs(String::NullString());
    auto record = [&] {
        // A new object for each call: the second call knows only what the first one left in the
        // columns, as after reopening the project.
        CMarokaMigrations migrations(writer);
        migrations.LoadModuleMigrationLogsFromProject(project);
        migrations.LoadModuleMigrationSnapshotFromProjectObject(project);
        // Logs and snapshot must both be loaded by now, because a new revision holds the
        // difference between them.
        migrations.CreateNewRevisions(true);
        migrations.SaveModuleMigrationLogToProject(project);
        s.manager.Flush();
    };
    record();
    // Ordered by uuid so that the two readings can be compared row by row.
    const std::vector<std::string> first = s.Rows("SELECT uuid, changelogs FROM Module ORDER BY uuid");
    // The pattern asks for a revision element with attributes, so equal counts mean that each
    // module recorded at least one revision.
    EXPECT_EQ(s.Rows("SELECT count(*) FROM Module WHERE changelogs LIKE '%<revision %'"),
              s.Rows("SELECT count(*) FROM Module"));
    // Nothing changed since the first call, so this one must add no revision and leave each stored
    // text as it was, character for character.
    record();
    EXPECT_EQ(s.Rows("SELECT uuid, changelogs FROM Module ORDER BY uuid"), first);

    // The export form of the whole shop: every module's changes, relations into other modules
    // referring to their entities there.
    const std::string folder = s.folder.path().toStdString() + "/export";
    CProjectSaver(s.manager, SaveOptionExport).SaveToFolder(project, Velkor::CFilePath((folder + "/shop.xml").c_str()));
    const std::string main = folder + "/shop.xml";
    int status = 0;
    // Here xmllint only parses the file, and its exit status tells whether the document is well
    // formed.
    RunProgram("xmllint", {"--noout", QString::fromStdString(main)}, &status);
    EXPECT_EQ(status, 0);
    // One revision, although record ran twice: the second run had nothing to add.
    EXPECT_EQ(XmlLint(main, "count(/maroka/module[@uuid='u-sales']/migrations/revision)"), "1");
    for (const char* file : {"/modules/catalog.module.xml", "/stock/stock.xml"})
        EXPECT_EQ(XmlLint(folder + file, "count(/maroka/module/migrations/revision)"), "1") << file;
    // The entity at the far end of the relation is named by its uuid, which stays the same
    // whichever file its module is kept in.
    EXPECT_EQ(XmlLint(main, "string(//element[@type='association'][property[@name='owner-alias'][@value='item']]"
                            "/entity-to/@uuid)"),
              "u-product");
}
} // namespace
