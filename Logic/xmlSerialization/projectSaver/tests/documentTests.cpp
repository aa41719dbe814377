// Documents, module files and backups: the list of documents, module files written first into
// created folders, ".bak" copies while the save runs and only this save's removed, failed writes
// that leave the old files, module paths kept inside the project's folder, the in-memory save,
// the attribute cache, and the round trip of the bundled and the loader's shop projects, the
// loader's checked against the documents written down as its saved form.
#include "Logic/xmlSerialization/projectSaver/tests/saverTestSupport.h"

#include "Logic/xmlSerialization/projectSaver/projectSaverInternals.h"

#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <regex>
#include <set>

namespace
{
using namespace SaverTest;
using namespace XmlSerialization;

// Sales has no storage-path and stays in the project's document, while Catalog names a file of its
// own. The association runs from Product in Catalog to \Customer in Sales, so it crosses that
// border. The positions differ from one another (5, 6, 1, 11, 12, 2, 9), so a number found in a
// saved document shows which element it came from.
const char kTwoModules[] = R"X(<maroka version="1.1.3.1584" name="Shop" uuid="u-shop">
  <module name="Sales" uuid="u-sales" position-x="5" position-y="6" bg-color="#eeeeee">
    <entity name="Customer" uuid="u-customer" position-x="1"><field name="id" primary="true"/></entity>
  </module>
  <module name="Catalog" uuid="u-catalog" storage-path="modules/catalog.xml" position-x="11" position-y="12" bg-color="#ffffff">
    <entity name="Product" uuid="u-product" position-x="2"><field name="id" primary="true"/><field name="customer_id"/></entity>
    <association from="Product" to="\Customer" owner-alias="buyer" uuid="u-buyer" center-position-x="9">
      <association-field from="customer_id" to="id"/>
    </association>
  </module>
</maroka>)X";

bool Exists(const std::string& path)
{
    return QFileInfo::exists(QString::fromStdString(path));
}

// Each test gets a new store and a project folder "p" below the store's own folder. The
// constructor does not create "p", so a test that needs old files there makes the folder first.
// The order of the members matters: folder is built from s, and project is destroyed before the
// store it was loaded into.
class DocumentTest : public ::testing::Test
{
protected:
    DocumentTest() : s("saverDocuments"), folder(s.folder.path().toStdString() + "/p") {}
    // The index starts at zero and follows the order of GetModules; the tests on kTwoModules rely
    // on Module(1) being Catalog, the one with a storage path.
    OrmModel::XModule Module(size_t index)
    {
        return SaverDetail::ItemOf<OrmModel::XModule>(project->GetModules(false), index);
    }
    // Picks the saver's write messages out of the status texts, in the order they were reported.
    // The prefix "Saving XML file " is 16 characters long, hence substr(16) leaves the bare path;
    // a changed message text needs both places changed.
    std::vector<std::string> SavedFiles(const CProgressLog& progress)
    {
        std::vector<std::string> files;
        for (const std::string& text : progress.Texts("status"))
            if (text.rfind("Saving XML file ", 0) == 0)
                files.push_back(text.substr(16));
        return files;
    }
    CLoaderStore s;
    std::string folder;
    OrmModel::XProject project;
};

TEST_F(DocumentTest, AProjectWithoutModuleFilesIsOneDocument)
{
    project = LoadText(s, kTwoModules);
    // Clearing the path turns Catalog into an inline module, which leaves the project's own
    // document as the only one.
    Module(1)->SetRelativeStoragePath(XString(""));
    CProjectSaver saver(s.manager, 0);
    CProjectSaver::TlstStoredFiles files;
    saver.SaveToListOfFiles(project, files);
    ASSERT_EQ(files.size(), 1u);
    // SaveToListOfFiles is given no target file, so the project's document is listed under an
    // empty path.
    EXPECT_TRUE(files.front().first.IsEmpty());
}

TEST_F(DocumentTest, ModuleFilesAreWrittenFirstIntoTheirCreatedFolders)
{
    project = LoadText(s, kTwoModules);
    // The log has to exist before the save starts, since the order of the writes is read from it
    // afterwards.
    CProgressLog progress;
    CProjectSaver(s.manager, 0).SaveToFolder(project, Velkor::CFilePath((folder + "/shop.xml").c_str()));
    // Neither "p" nor "p/modules" exists at this point, so the save must create both. The module
    // file comes first: a project file on disk then never refers to a module file that is still to
    // be written.
    EXPECT_EQ(SavedFiles(progress), (std::vector<std::string>{folder + "/modules/catalog.xml", folder + "/shop.xml"}));
    const std::string module = folder + "/modules/catalog.xml";
    const std::string main = folder + "/shop.xml";
    // An exact count, so that a project attribute slipping into the module file's root would fail
    // here.
    EXPECT_EQ(XmlLint(module, "count(/maroka/@*)"), "3");
    EXPECT_EQ(XmlLint(module, "string(/maroka/@version)"), "1.1.3.1584");
    EXPECT_EQ(XmlLint(main, "string(/maroka/@version)"), "1.1.3.1584");
    // The two children are the module and its visual-data; a second module or an external-module
    // would raise the count.
    EXPECT_EQ(XmlLint(module, "count(/maroka/*)"), "2");
    EXPECT_EQ(XmlLint(module, "name(/maroka/*[1])"), "module");
    // The path belongs to the project file's external-module element, checked below, and is not
    // repeated inside the file it points to.
    EXPECT_EQ(XmlLint(module, "count(/maroka/module/@storage-path)"), "0");
    // The module's own position and its associations' visual values go to the project file.
    EXPECT_EQ(XmlLint(module, "string(/maroka/visual-data/entity/@position-x)"), "2");
    EXPECT_EQ(XmlLint(module, "count(/maroka/visual-data/module/@position-x)"), "0");
    EXPECT_EQ(XmlLint(module, "string(/maroka/visual-data/module/@bg-color)"), "#ffffff");
    // Catalog's visual values are split: position 11 is in the project file, while the colour
    // #ffffff was found in the module file above. The predicate on the uuid is needed because
    // Sales has visual data in the same document.
    EXPECT_EQ(XmlLint(main, "string(/maroka/visual-data/module[@uuid='u-catalog']/@position-x)"), "11");
    EXPECT_EQ(XmlLint(main, "string(/maroka/visual-data/association/@center-position-x)"), "9");
    EXPECT_EQ(XmlLint(main, "string(/maroka/external-module/@storage-path)"), "modules/catalog.xml");
    EXPECT_EQ(XmlLint(main, "name(/maroka/*[last()])"), "visual-data");
    // With --noout xmllint only parses, and its exit status is 0 only if both documents are
    // well-formed.
    int status = 0;
    RunProgram("xmllint", {"--noout", QString::fromStdString(main), QString::fromStdString(module)}, &status);
    EXPECT_EQ(status, 0);
}

TEST_F(DocumentTest, BackupsLastWhileTheSaveRunsAndOnlyThisSavesAreRemoved)
{
    project = LoadText(s, kTwoModules);
    // Both targets must exist before the save, otherwise there is nothing to back up. Making
    // "modules" makes "p" as well.
    QDir().mkpath(QString::fromStdString(folder + "/modules"));
    WriteFile(folder + "/shop.xml", "old project");
    WriteFile(folder + "/modules/catalog.xml", "old module");
    CProjectSaver saver(s.manager, 0);
    std::vector<std::string> during;
    // The callback runs after the files are written but before the backups are removed, the one
    // moment when new files and ".bak" copies stand side by side. It fills during by reference, so
    // that vector has to outlive the save.
    saver.m_onFilesWritten = [&](const CProjectSaver::TlstStoredFiles& files) {
        for (const auto& file : files)
            during.push_back(ReadFile(S(file.first.GetAsString()) + ".bak"));
    };
    saver.SaveToFolder(project, Velkor::CFilePath((folder + "/shop.xml").c_str()));
    // The copies hold the old contents, and their order is that of the stored files: module first,
    // project last.
    EXPECT_EQ(during, (std::vector<std::string>{"old module", "old project"}));
    EXPECT_FALSE(Exists(folder + "/shop.xml.bak"));
    EXPECT_FALSE(Exists(folder + "/modules/catalog.xml.bak"));
    EXPECT_EQ(XmlLint(folder + "/shop.xml", "string(/maroka/@name)"), "Shop");

    // A ".bak" of the user's own, beside a file that did not exist, is left alone.
    const std::string other = s.folder.path().toStdString() + "/q";
    QDir().mkpath(QString::fromStdString(other));
    WriteFile(other + "/shop.xml.bak", "mine");
    // No shop.xml exists in "q", so this save makes no backup of it and has none to remove. A
    // clean-up that deleted by name alone would take the user's file with it.
    CProjectSaver(s.manager, 0).SaveToFolder(project, Velkor::CFilePath((other + "/shop.xml").c_str()));
    EXPECT_EQ(ReadFile(other + "/shop.xml.bak"), "mine");
    EXPECT_TRUE(Exists(other + "/modules/catalog.xml"));
}

TEST_F(DocumentTest, AFailedWriteRaisesAndLeavesTheOldFilesAndTheirCopies)
{
    project = LoadText(s, kTwoModules);
    QDir().mkpath(QString::fromStdString(folder));
    WriteFile(folder + "/shop.xml", "old project");
    // A plain file where the module folder must go.
    WriteFile(folder + "/modules", "in the way");
    // "modules" is a file, so the folder for catalog.xml cannot be created and the first write
    // fails. The project file comes after the module files and is therefore never reached.
    const std::string message = Raised(
        [&] { CProjectSaver(s.manager, 0).SaveToFolder(project, Velkor::CFilePath((folder + "/shop.xml").c_str())); });
    // The error has to name the file that could not be written, not just the project that was
    // being saved.
    EXPECT_NE(message.find(folder + "/modules/catalog.xml"), std::string::npos) << message;
    EXPECT_EQ(ReadFile(folder + "/shop.xml"), "old project");
    // The copy was made before the first write, and a failed save keeps it, unlike the successful
    // save in the test above.
    EXPECT_EQ(ReadFile(folder + "/shop.xml.bak"), "old project");
    EXPECT_EQ(ReadFile(folder + "/modules"), "in the way");
    // The three are shop.xml, shop.xml.bak and the file named modules; a half-written leftover
    // would make a fourth.
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files).size(), 3);
}

TEST_F(DocumentTest, AModulePathLeavingTheProjectFolderIsRefusedBeforeAnythingIsWritten)
{
    project = LoadText(s, kTwoModules);
    const std::string projectFile = folder + "/shop.xml";
    // All three paths below lead to this one file. With the project in "<temp>/p", "../evil.xml"
    // gives "<temp>/evil.xml", and "modules/../../evil.xml" goes down one folder and up two to the
    // same place. One existence check thus serves each round.
    const std::string outside = s.folder.path().toStdString() + "/evil.xml";
    // The second path starts inside the project's folder and leaves it only once its dots are
    // resolved, so a test for a leading ".." would let it pass. The third is absolute.
    for (const std::string& path : {std::string("../evil.xml"), std::string("modules/../../evil.xml"), outside})
    {
        Module(1)->SetRelativeStoragePath(XString(path.c_str()));
        const std::string message =
            Raised([&] { CProjectSaver(s.manager, 0).SaveToFolder(project, Velkor::CFilePath(projectFile.c_str())); });
        // The message quotes the path as the module holds it, not the resolved one, so the user
        // can find it in the project.
        EXPECT_EQ(message,
                  "Module file [" + path + "] of project file [" + projectFile + "] lies outside the project's folder");
        EXPECT_FALSE(Exists(outside));
        // The project file is missing too, which shows that the paths are checked before the first
        // write.
        EXPECT_FALSE(Exists(projectFile));
    }
    // An absolute path inside the folder is used unchanged.
    Module(1)->SetRelativeStoragePath(XString((folder + "/abs/catalog.xml").c_str()));
    CProjectSaver(s.manager, 0).SaveToFolder(project, Velkor::CFilePath(projectFile.c_str()));
    EXPECT_TRUE(Exists(folder + "/abs/catalog.xml"));
}

TEST_F(DocumentTest, TheInMemorySaveKeepsTheOptionsAndWritesEveryModuleInline)
{
    project = LoadText(s, kTwoModules);
    // SaveOptionModulesInline is not passed, yet the document must hold both modules. The saver
    // has to bring that about without changing the options it reports afterwards.
    CProjectSaver saver(s.manager, SaveOptionNoVisualData);
    Velkor::CXmlManipulator document;
    saver.SaveToXmlManipulator(project, document);
    EXPECT_EQ(saver.GetSaveOptions(), SaveOptionNoVisualData);
    EXPECT_EQ(S(document.GetXPathAsValue("count(/maroka/module)", {})), "2");
    // Counts cannot be negative, so a sum of 0 means that neither element occurs.
    EXPECT_EQ(S(document.GetXPathAsValue("count(//external-module) + count(//visual-data)", {})), "0");
    // The inline module keeps its storage path, so a later save to files can still split it off.
    // XPath counts from 1, which makes module[2] the Catalog that Module(1) returns.
    EXPECT_EQ(S(document.GetXPathAsValue("string(/maroka/module[2]/@storage-path)", {})), "modules/catalog.xml");

    // Without visual data no document of a save to files gets a visual-data element either.
    CProjectSaver::TlstStoredFiles files;
    CProjectSaver(s.manager, SaveOptionNoVisualData).SaveToListOfFiles(project, files);
    // With the same options but saved to files, the modules are split again: one document for
    // Catalog and one for the project.
    ASSERT_EQ(files.size(), 2u);
    for (const auto& file : files)
        EXPECT_EQ(S(file.second).find("visual-data"), std::string::npos) << S(file.second);
}

TEST_F(DocumentTest, AllOrmAttributesAreReadByOneQueryBeforeTheWriters)
{
    // The attributes are spread over each level: one on the project, one on the module, two on
    // entity A, one on its field and one on entity B, six in all. Reading them owner by owner
    // would take several queries.
    project = LoadText(s, R"X(<maroka version="1.1.3.1584" name="P">
      <orm-attributes><attribute name="note" value="p"/></orm-attributes>
      <module name="M"><orm-attributes><attribute name="note" value="m"/></orm-attributes>
        <entity name="A"><orm-attributes><attribute name="table" value="as"/><attribute name="note" value="a"/></orm-attributes>
          <field name="id"><orm-attributes><attribute name="column" value="c"/></orm-attributes></field></entity>
        <entity name="B"><orm-attributes><attribute name="table" value="bs"/></orm-attributes></entity>
      </module></maroka>)X");
    // The rows must be in the database before the manager is cleared. The id is taken while the
    // project is still held, then the handle is dropped and the project fetched anew, so the save
    // cannot draw on objects left over from loading.
    s.manager.Flush();
    const int id = project->GetId();
    project = OrmModel::XProject();
    s.manager.Clear();
    OrmModel::CProjectRepository& projects =
        s.manager.GetRepositoriesMap().GetRepository<OrmModel::CProjectRepository>();
    projects.SetEntityManager(&s.manager);
    project = projects.GetById(id);
    ASSERT_FALSE(project.IsEmpty());
    // Opened only after the project has been fetched, so the queries counted are those of the save
    // and not of the load.
    OrmTest::CChannelCapture trace{Velkor::MessageCenter::g_channelLog};
    CSaved saved(s, project, SaveOptionNoVisualData);
    // Without this check a save that read no attributes, or only some, could still satisfy the
    // limit on queries.
    EXPECT_EQ(saved.Value("count(//orm-attributes/attribute)"), "6");
    std::vector<std::string> attributeQueries;
    std::string all;
    for (const std::string& text : trace.Texts("vkDatabase"))
    {
        all += text + "\n";
        // Matches by text, so a SELECT on any table or column with "Attribute" in its name counts
        // as well, joins included.
        if (text.find(": SELECT") != std::string::npos && text.find("Attribute") != std::string::npos)
            attributeQueries.push_back(text);
    }
    EXPECT_EQ(attributeQueries.size(), 1u) << all;
}

// ---------------------------------------------------------------------------------------------
// Round trip

// Every file below the folder by relative path.
std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    QDirIterator it(QString::fromStdString(folder), QDir::Files, QDirIterator::Subdirectories);
    // QDirIterator promises no order, hence the sort below. The paths are relative so that the
    // lists of two different folders can be compared directly.
    while (it.hasNext())
        files.push_back(QDir(QString::fromStdString(folder)).relativeFilePath(it.next()).toStdString());
    std::sort(files.begin(), files.end());
    return files;
}

// The store's content without ids: names, columns and uuids, related rows named by uuid.
const std::vector<std::string>& StoreQueries()
{
    // Ids differ from store to store, so related rows are named by uuid and each list has a fixed
    // order. The LEFT JOINs keep rows without a partner, such as an entity outside any region. In
    // SQLite joining text with NULL gives NULL, which group_concat skips, so ifnull keeps an index
    // field without an order visible as "id:" instead of losing it.
    static const std::vector<std::string> queries = {
        "SELECT name, localName, namespace, localNamespace, description, relativeStoragePath, "
        "relativeImportExportPath, uuid, changelogs, visPositionX, visPositionY, visBgColor FROM Module ORDER BY uuid",
        "SELECT e.name, e.localName, e.namespace, e.localNamespace, e.description, e.uuid, m.uuid, r.uuid, "
        "e.visPositionX, e.visBgColor FROM Entity e JOIN Module m ON m.id = e.module_id "
        "LEFT JOIN Region r ON r.id = e.region_id ORDER BY e.uuid",
        "SELECT f.name, f.type, f.containerType, f.size, f.scale, f.required, f.\"unique\", f.primaryKey, "
        "f.\"autoIncrement\", f.\"unsigned\", f.defaultValue, f.enumValues, f.description, f.uuid, e.uuid "
        "FROM Field f JOIN Entity e ON e.id = f.entity_id ORDER BY e.uuid, f.sortOrder, f.name",
        "SELECT i.name, i.\"unique\", i.description, e.uuid, (SELECT group_concat(f.name || ':' || "
        "ifnull(x.\"order\", ''), ',') FROM IndexField x JOIN Field f ON f.id = x.field_id WHERE x.index_id = i.id) "
        "FROM \"Index\" i JOIN Entity e ON e.id = i.entity_id ORDER BY e.uuid, i.name",
        "SELECT r.caption, r.namespace, r.localNamespace, r.description, r.relativeImportExportPath, r.uuid, "
        "o.uuid, r.visSizeX FROM Region r LEFT JOIN Region o ON o.id = r.region_id ORDER BY r.uuid",
        "SELECT caption, description, uuid, visPositionX FROM Comment ORDER BY uuid",
        "SELECT name, class, type, description, uuid FROM UniversalObject ORDER BY uuid",
        "SELECT c.name, c.discriminatorField, c.description, c.uuid, (SELECT group_concat(e.name || '=' || "
        "ifnull(x.discriminatorValue, ''), ',') FROM CollectionEntity x JOIN Entity e ON e.id = x.entity_id "
        "WHERE x.collection_id = c.id) FROM Collection c ORDER BY c.uuid",
        "SELECT a.caption, a.ownerAlias, a.inverseAlias, a.description, a.manyOwners, a.manyInverse, "
        "a.parentRequired, a.uuid, f.uuid, t.uuid, (SELECT group_concat(ff.name || '>' || ifnull(tf.name, ''), ',') "
        "FROM AssociationField x JOIN Field ff ON ff.id = x.fromField_id LEFT JOIN Field tf ON tf.id = x.toField_id "
        "WHERE x.association_id = a.id) FROM Association a JOIN Entity f ON f.id = a.fromEntity_id "
        "JOIN Entity t ON t.id = a.toEntity_id ORDER BY a.uuid, a.ownerAlias",
        "SELECT a.ownerAlias, a.manyInverse, a.uuid, f.uuid, c.uuid FROM AssociationCollection a "
        "JOIN Entity f ON f.id = a.fromEntity_id JOIN Collection c ON c.id = a.toCollection_id ORDER BY a.uuid",
        "SELECT a.ownerAlias, a.many, a.description, a.uuid, f.uuid FROM Embedded a "
        "JOIN Entity f ON f.id = a.fromEntity_id ORDER BY a.uuid, a.ownerAlias",
        "SELECT a.ownerAlias, a.description, a.uuid, f.uuid FROM EmbeddedCollection a "
        "JOIN Entity f ON f.id = a.fromEntity_id ORDER BY a.uuid",
        "SELECT m.description, m.uuid, e.uuid, s.alias, s.isOwningSide, d.uuid, (SELECT count(*) FROM "
        "ManyToManyAssociationField x WHERE x.manyToManyAssociationEntity_id = s.id) FROM ManyToManyAssociation m "
        "JOIN Entity e ON e.id = m.manyToManyEntity_id JOIN ManyToManyAssociationEntity s "
        "ON s.manyToManyAssociation_id = m.id JOIN Entity d ON d.id = s.destinationEntity_id ORDER BY m.uuid, d.uuid",
        "SELECT p.discriminatorValueBase, p.description, p.uuid, b.uuid, c.discriminatorValue, c.caption, c.uuid "
        "FROM InheritanceParent p JOIN Entity b ON b.id = p.baseEntity_id LEFT JOIN InheritanceChild c "
        "ON c.inheritanceParent_id = p.id ORDER BY p.uuid, c.uuid",
        "SELECT t.name, a.key, a.value FROM Attribute a JOIN AttributeType t ON t.id = a.attributeType_id "
        "ORDER BY t.name, a.key, a.value",
        "SELECT name, description, uuid FROM Project",
    };
    return queries;
}

std::vector<std::string> StoreContent(CLoaderStore& s)
{
    // The queries go to the database directly and would miss changes that the manager still holds.
    s.manager.Flush();
    std::vector<std::string> rows;
    for (const std::string& query : StoreQueries())
    {
        // The heading marks where each query's rows begin, so an empty result still leaves a trace
        // and a difference can be placed. The first 40 characters are enough to recognise the
        // query.
        rows.push_back("-- " + query.substr(0, 40));
        for (const std::string& row : s.Rows(query))
            rows.push_back(row);
    }
    return rows;
}

// The store written to a file and read by the sqlite3 tool with the same queries, into a file.
std::string DumpStoreContent(CLoaderStore& s, const std::string& base)
{
    s.manager.Flush();
    // An empty string means that the copy was written. This has to be an EXPECT, because
    // googletest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(OrmWriteTest::WriteStoreCopy(s.store.keeper, base + ".db"), "");
    std::string rows;
    // The tool opens the copied file by itself, which makes this a second reading that does not
    // depend on the program's own database layer.
    for (const std::string& query : StoreQueries())
        rows += "-- " + query.substr(0, 40) + "\n" +
                RunProgram("sqlite3", {"-batch", QString::fromStdString(base + ".db"), QString::fromStdString(query)});
    WriteFile(base + ".rows", rows);
    return base + ".rows";
}

// A document without the blanks between its elements, its XML declaration left out.
std::string WithoutBlanks(const std::string& file)
{
    const std::string text = RunProgram("xmllint", {"--noblanks", QString::fromStdString(file)});
    // The declaration is the first line, so the text begins after the first line break. Without
    // any line break find returns npos, npos + 1 wraps to 0, and the whole text is kept.
    return text.substr(text.find('\n') + 1);
}

// Compares the first save's files with the hand-written documents that one save of the source
// must write. The uuids that the loader generated for elements without one read "@uuid@" there;
// each is a version 4 uuid and none repeats. Canonical forms are compared, and the texts too,
// since canonical XML sorts the attributes.
void ExpectSavedForm(const std::string& saved, const std::string& expected, const std::string& scratch)
{
    const std::vector<std::string> files = FilesBelow(saved);
    // Stops here if a file is missing or extra, since the loop below opens each name in both
    // folders.
    ASSERT_EQ(files, FilesBelow(expected));
    // The third group must start with 4 and the fourth with 8, 9, a or b, in lower case.
    // Hand-written uuids of another shape do not match, stay in the text and are compared
    // literally.
    const std::regex generated("uuid=\"([0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12})\"");
    std::set<std::string> uuids;
    size_t count = 0;
    for (const std::string& file : files)
    {
        std::string text = WithoutBlanks(saved + "/" + file);
        // The count covers each match and the set only distinct values, both across all files. The
        // iterators point into text, so the loop must end before the next statement replaces it.
        for (std::sregex_iterator it(text.begin(), text.end(), generated), end; it != end; ++it, ++count)
            uuids.insert((*it)[1].str());
        text = std::regex_replace(text, generated, "uuid=\"@uuid@\"");
        const std::string wanted = WithoutBlanks(expected + "/" + file);
        WriteFile(scratch + "/saved.xml", text);
        WriteFile(scratch + "/expected.xml", wanted);
        // A plain comparison inside EXPECT_TRUE keeps two whole documents out of the failure
        // output; the diff below shows the difference instead.
        EXPECT_TRUE(Canonical(scratch + "/saved.xml") == Canonical(scratch + "/expected.xml")) << file;
        if (text != wanted)
        {
            // One element a line, for a readable difference.
            const std::regex tags("><");
            WriteFile(scratch + "/saved.lines", std::regex_replace(text, tags, ">\n<"));
            WriteFile(scratch + "/expected.lines", std::regex_replace(wanted, tags, ">\n<"));
            ADD_FAILURE() << file << " differs from the expected saved form:\n"
                          << RunProgram("diff", {QString::fromStdString(scratch + "/expected.lines"),
                                                 QString::fromStdString(scratch + "/saved.lines")});
        }
    }
    // A uuid used twice, even in two different files, enters the set once and makes it smaller
    // than the count.
    EXPECT_EQ(uuids.size(), count);
    // Guards the line above, which would also hold as 0 == 0 if the pattern matched nothing.
    EXPECT_GT(count, 50u);
}

struct RoundTripCase
{
    // Becomes part of the test's name, so it must be unique among the cases and consist of letters
    // and digits.
    const char* name;
    std::string source;
    std::string projectFile;
    // The loader names the placeholders of a hand-written document without the root backslash
    // that a reload adds, so for such a document the first reload is the fixed point.
    bool firstStoreEqualsReloaded;
    // The documents that the first save must write, when written down.
    std::string savedForm;
};

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(RoundTripTest, SavedDocumentsReloadToTheSameStoreAndSaveAgainAlike)
{
    const RoundTripCase& c = GetParam();
    // Each load gets a store of its own, so a reloaded project can take nothing from the one
    // before it. The chain is: source into first, saved as A; A into second, saved as B; B into
    // third, saved as C. The folders lie inside the first store's folder, which must therefore
    // last to the end.
    CLoaderStore first("saverRoundTripFirst");
    CLoaderStore second("saverRoundTripSecond");
    const std::string base = first.folder.path().toStdString();
    // Works on a copy, so anything written beside the project while loading stays out of the
    // source tree.
    const std::string source = CopyFolder(c.source, base + "/source");
    OrmModel::XProject original = LoadFile(first, source + "/" + c.projectFile, true);
    CProgressLog writes;
    CProjectSaver(first.manager, 0).SaveToFolder(original, Velkor::CFilePath((base + "/A/shop.xml").c_str()));
    if (!c.savedForm.empty())
        ExpectSavedForm(base + "/A", c.savedForm, base);

    // Covers both the preloader's check and the reload of A; its texts are taken before B is
    // saved.
    CProgressLog reopening;
    XmlSerialization::CProjectPreloader check(true, XmlSerialization::enmNsForModuleRegionEntity);
    check.PreloadZurnProject(Velkor::CFilePath((base + "/A/shop.xml").c_str()));
    OrmModel::XProject reloaded = LoadSavedFile(second, base + "/A/shop.xml", true);
    const std::vector<std::string> status = reopening.Texts("status");
    // The saved files already carry the current version, so opening them must not start an
    // upgrade.
    EXPECT_EQ(
        std::count_if(status.begin(), status.end(),
                      [](const std::string& t) { return t.find("Updating Maroka project") != std::string::npos; }),
        0);
    // Shows that the log did collect status texts; with an empty log the zero above would prove
    // nothing.
    EXPECT_GT(std::count_if(status.begin(), status.end(),
                            [](const std::string& t) { return t.find("Updating project file") != std::string::npos; }),
              0);
    CProjectSaver(second.manager, 0).SaveToFolder(reloaded, Velkor::CFilePath((base + "/B/shop.xml").c_str()));
    CLoaderStore third("saverRoundTripThird");
    OrmModel::XProject again = LoadSavedFile(third, base + "/B/shop.xml", true);
    CProjectSaver(third.manager, 0).SaveToFolder(again, Velkor::CFilePath((base + "/C/shop.xml").c_str()));
    // A hand-written document reaches its fixed point with the second save (see the case's flag).
    const std::string left = base + (c.firstStoreEqualsReloaded ? "/A/" : "/B/");
    // The bundled shop compares A with B, the loader's shop B with C.
    const std::string right = base + (c.firstStoreEqualsReloaded ? "/B/" : "/C/");

    // For the loader's shop the first store still holds placeholder names without the root
    // backslash, so its content may differ from the second's. Second and third must agree for both
    // shops.
    if (c.firstStoreEqualsReloaded)
    {
        EXPECT_EQ(StoreContent(first), StoreContent(second));
    }
    EXPECT_EQ(StoreContent(second), StoreContent(third));
    // The same through the sqlite3 tool over dumps of the stores.
    int differ = 0;
    // The pair of stores follows the same choice as left and right. diff exits with 0 only for
    // equal files, so a dump that is missing fails as well as one that differs.
    const std::string diff = RunProgram(
        "diff",
        {QString::fromStdString(DumpStoreContent(c.firstStoreEqualsReloaded ? first : second, base + "/left")),
         QString::fromStdString(DumpStoreContent(c.firstStoreEqualsReloaded ? second : third, base + "/right"))},
        &differ);
    EXPECT_EQ(differ, 0) << diff;
    // Two empty dumps would be equal too, so a minimum size shows that the queries returned rows.
    EXPECT_GT(ReadFile(base + "/left.rows").size(), 2000u);
    const std::vector<std::string> files = FilesBelow(base + "/A");
    EXPECT_EQ(files, FilesBelow(base + "/B"));
    EXPECT_EQ(files, FilesBelow(base + "/C"));
    // More than one file proves that the shop has module files; otherwise the split and the order
    // of writing would go untested.
    EXPECT_GT(files.size(), 1u);
    for (const std::string& file : files)
    {
        EXPECT_EQ(file.find(".bak"), std::string::npos) << file;
        // Canonical form evens out differences that carry no meaning, such as attribute order, so
        // only real changes between the two saves count.
        const std::string a = Canonical(left + file);
        const std::string b = Canonical(right + file);
        WriteFile(base + "/a.c14n", a);
        WriteFile(base + "/b.c14n", b);
        EXPECT_EQ(a, b) << file << "\n"
                        << RunProgram("diff", {QString::fromStdString(base + "/a.c14n"),
                                               QString::fromStdString(base + "/b.c14n")});
        EXPECT_EQ(XmlLint(base + "/A/" + file, "string(/maroka/@version)"), "1.1.3.1584") << file;
        int status = 0;
        RunProgram("xmllint", {"--noout", QString::fromStdString(base + "/A/" + file)}, &status);
        EXPECT_EQ(status, 0) << file;
    }
    // Module files before the project file.
    std::vector<std::string> written;
    // The log is still alive while B and C are saved, so the prefix includes the folder of A.
    // Cutting 16 characters removes only the message and leaves the full path.
    for (const std::string& text : writes.Texts("status"))
        if (text.rfind("Saving XML file " + base + "/A/", 0) == 0)
            written.push_back(text.substr(16));
    // One message is expected for each file. The ASSERT also protects back() below from an empty
    // list.
    ASSERT_EQ(written.size(), files.size());
    EXPECT_EQ(written.back(), base + "/A/shop.xml");
}

// The bundled shop has no written-down form, and its empty last value skips ExpectSavedForm. The
// loader's shop is compared with its documents, and its false flag moves the comparison on by one
// save.
INSTANTIATE_TEST_SUITE_P(
    Shops, RoundTripTest,
    ::testing::Values(RoundTripCase{"bundled", std::string(VK_SOURCE_DIR) + "/samples/shop", "shop.maroka", true, ""},
                      RoundTripCase{
                          "loaderFixture",
                          std::string(VK_SOURCE_DIR) + "/Logic/xmlSerialization/projectLoader/tests/data/shop",
                          "shop.xml", false,
                          std::string(VK_SOURCE_DIR) + "/Logic/xmlSerialization/projectSaver/tests/data/shop-saved"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });
} // namespace

namespace
{
// Each form the saver writes loads again without a warning: the shops of the round trip saved with
// each option the application saves with (the export form of the loader's shop is left out: its
// hand-written log names an action no log holds, which the export refuses).
TEST(SavedForms, EachSaveOptionWritesDocumentsThatReloadWithoutAWord)
{
    const struct
    {
        const char* name;
        // Also names the folder that the form is saved into, so two entries with the same options
        // would write over each other.
        int options;
        // Ends in an underscore because export is a C++ keyword.
        bool export_;
    } forms[] = {{"ordinary", 0, false},
                 {"no visual data", SaveOptionNoVisualData, false},
                 {"visual inline", SaveOptionVisualInline, false},
                 {"modules inline", SaveOptionModulesInline, false},
                 {"no migrations", SaveOptionNoMigrations, false},
                 {"copy and paste", SaveOptionVisualInline | SaveOptionModulesInline | SaveOptionNoUuid, false},
                 {"export", SaveOptionExport, true},
                 {"export, modules inline", SaveOptionExport | SaveOptionModulesInline, true}};
    const struct
    {
        std::string folder;
        const char* file;
        // False leaves out the two export forms, so the bundled shop runs through all eight forms
        // and the loader's through six.
        bool exports;
    } shops[] = {
        {std::string(VK_SOURCE_DIR) + "/samples/shop", "shop.maroka", true},
        {std::string(VK_SOURCE_DIR) + "/Logic/xmlSerialization/projectLoader/tests/data/shop", "shop.xml", false}};
    for (const auto& shop : shops)
    {
        CLoaderStore first("savedFormsFirst");
        const std::string base = first.folder.path().toStdString();
        const std::string source = CopyFolder(shop.folder, base + "/source");
        // Loaded once and saved by each form in turn, so a save that altered the project in memory
        // would show up in the forms after it.
        OrmModel::XProject original = LoadFile(first, source + "/" + shop.file, true);
        for (const auto& form : forms)
        {
            if (form.export_ && !shop.exports)
                continue;
            // Adds the shop and the form to any failure inside this round, including one reported
            // from within the helpers.
            SCOPED_TRACE(std::string(shop.file) + ", " + form.name);
            const std::string saved = base + "/" + std::to_string(form.options) + "/shop.xml";
            CProjectSaver(first.manager, form.options).SaveToFolder(original, Velkor::CFilePath(saved.c_str()));
            // A new store for each form keeps the rows of one reload from meeting those of the
            // next, which mostly carry the same uuids.
            CLoaderStore second("savedFormsSecond");
            // The result is not needed. The test states no expectation of its own, so a form that
            // does not reload properly shows only through what this helper reports or raises.
            LoadSavedFile(second, saved, true);
        }
    }
}
} // namespace
