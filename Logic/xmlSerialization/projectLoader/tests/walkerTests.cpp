// Module phases and child-list walkers: progress per module name, module columns left alone by
// the later phases, the export-format check, inheritance owners found by uid, indexes on the
// entity their element was loaded into, failures that name their element's file and line.
#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"

#include <gtest/gtest.h>

namespace
{
using namespace LoaderTest;
using XmlSerialization::CProjectLoader;

// Gives each test its own store, a loader in project mode and an empty project. The tests feed XML
// text or a fixture folder to the loader, flush the manager, and then mostly read the result back
// with SQL, so a query sees what was stored rather than what objects hold in memory.
class WalkerTest : public ::testing::Test
{
protected:
    WalkerTest() : s("walkers"), loader(s.manager, Serialization::enmLoaderModeProject), project(s.NewProject()) {}
    // Must stay the first member: the loader and the project are built from it, and members are
    // destroyed in reverse order, so it outlives both.
    CLoaderStore s;
    CProjectLoader loader;
    OrmModel::XProject project;
};

TEST_F(WalkerTest, ConsecutiveModulesOfOneNameSendOneText)
{
    // Four elements give three texts. The second A follows an A and stays silent, while the last A
    // is reported again because B came between. Only the previous name counts, not all the names
    // seen so far.
    CDocument document("<maroka><module name='A'/><module name='A'/><module name='B'/><module name='A'/></maroka>");
    CProgressLog progress;
    loader.LoadModules(document.Root(), project);
    EXPECT_EQ(progress.Texts("status"),
              (std::vector<std::string>{"Loading {{module}} [A]", "Loading {{module}} [B]", "Loading {{module}} [A]"}));
    s.manager.Flush();
    // A repeated name finds the module already loaded, so four elements end as two rows.
    EXPECT_EQ(s.Count("Module"), 2);
}

TEST_F(WalkerTest, LaterPhasesLeaveTheModulesColumnsAlone)
{
    CDocument document("<module name='M' description='first' export-path='out'><entity name='E'/></module>");
    OrmModel::XModule module = loader.LoadModule(document.Root(), project, CProjectLoader::enmLoadModulePhaseObjects);
    // Flushing here stores the first load and leaves the modified flags clear. Without it the flag
    // checks below would see the changes of the objects phase itself.
    s.manager.Flush();
    // The element now disagrees with the stored row in three attributes, so a later phase that
    // read any of them again would show up in a flag or in the row.
    document.Root()->SetAttribute("description", "second");
    document.Root()->SetAttribute("export-path", "elsewhere");
    document.Root()->SetAttribute("namespace", "\\Moved");
    for (CProjectLoader::TenmLoadModulePhase phase :
         {CProjectLoader::enmLoadModulePhaseCollections, CProjectLoader::enmLoadModulePhaseInheritances,
          CProjectLoader::enmLoadModulePhaseRelations})
        EXPECT_EQ(loader.LoadModule(document.Root(), project, phase).GetPtr(), module.GetPtr());
    // Checked before the next flush, while a write by a later phase would still show in the flags.
    // The query after that flush confirms the stored values, with the root namespace kept for a
    // module that was loaded without one.
    EXPECT_FALSE(module->IsDescriptionModified());
    EXPECT_FALSE(module->IsNamespaceModified());
    EXPECT_FALSE(module->IsRelativeImportExportPathModified());
    s.manager.Flush();
    EXPECT_EQ(s.Rows("SELECT description, relativeImportExportPath, namespace FROM Module"),
              std::vector<std::string>{"first|out|\\"});
    // The later phases walk the same entity element again, yet must not add a second row for it.
    EXPECT_EQ(s.Count("Entity"), 1);
}

TEST_F(WalkerTest, AnExportFormatOfAnotherConfigurationIsRefused)
{
    CDocument document("<module name='M' export-format='Foreign'/>");
    EXPECT_EQ(Raised([&] { loader.LoadModule(document.Root(), project, CProjectLoader::enmLoadModulePhaseAll); }),
              "Unknow import format [Foreign]");
    // Empty attributes are not treated alike: an empty format passes the check that refused
    // 'Foreign', empty paths become null, and an empty description stays an empty string.
    CDocument empty("<module name='N' export-format='' export-path='' storage-path='' description=''/>");
    OrmModel::XModule module = loader.LoadModule(empty.Root(), project, CProjectLoader::enmLoadModulePhaseAll);
    EXPECT_TRUE(module->GetImportExportFormat(false).IsEmpty());
    EXPECT_TRUE(module->GetRelativeImportExportPath().IsNull());
    EXPECT_TRUE(module->GetRelativeStoragePath().IsNull());
    // An empty description is a value: a save writes it back as it was.
    EXPECT_FALSE(module->GetDescription().IsNull());
    EXPECT_EQ(S(module->GetDescription()), "");
}

TEST_F(WalkerTest, InheritanceOwnersAreFoundByTheirUid)
{
    CDocument document(R"(<module name="M">
        <entity name="Base"><field name="type"/><inheritance-parent discriminator-field="type"/></entity>
        <entity name="Child"><inheritance-child derived-from="Base"/><inheritance-parent type="SINGLE_TABLE"/></entity>
        <entity name="Other"><inheritance-child derived-from="Child"/></entity>
      </module>)");
    // The objects phase has to run first and on this same document. It creates the entities, and
    // afterwards their elements can be resolved although the text gives them no uid; the last
    // document of this test skips that phase and fails.
    OrmModel::XModule module = loader.LoadModule(document.Root(), project, CProjectLoader::enmLoadModulePhaseObjects);
    loader.LoadEntitiesInheritances(document.Root(), module);
    // The second inheritance element does not select its entity twice: one parent record each.
    s.manager.Flush();
    // Each row reads base|derived. Child stands on both sides, as derived from Base and as the
    // base of Other, so a chain of two levels is covered.
    EXPECT_EQ(s.Rows("SELECT b.localName, d.localName FROM InheritanceChild c JOIN InheritanceParent p ON "
                     "c.inheritanceParent_id = p.id JOIN Entity b ON p.baseEntity_id = b.id JOIN Entity d ON "
                     "c.childEntity_id = d.id ORDER BY c.id"),
              (std::vector<std::string>{"Base|Child", "Child|Other"}));
    // The two records belong to Base and Child; Other only derives and gets none.
    EXPECT_EQ(s.Count("InheritanceParent"), 2);
    // Only Base names a discriminator field. The inner join drops the record of Child, which has
    // none, so one row is left.
    EXPECT_EQ(s.Rows("SELECT f.name FROM InheritanceParent p JOIN Field f ON p.discriminatorField_id = f.id"),
              std::vector<std::string>{"type"});

    // An entity that derives already keeps its base, whatever derived-from says.
    CDocument again("<module name='M'><entity name='Other'><inheritance-child derived-from='Base' caption='again'/>"
                    "</entity></module>");
    loader.LoadModule(again.Root(), project, CProjectLoader::enmLoadModulePhaseObjects);
    loader.LoadEntitiesInheritances(again.Root(), module);
    // Fetches the existing entity to get its id for the query. Were a new one created instead, no
    // inheritance row would match.
    OrmModel::XEntity other = s.Repository<OrmModel::CEntityRepository>().GetOrCreate(module, "\\Other");
    s.manager.Flush();
    // The base stays Child, but the caption from the second document is still taken over, so the
    // existing record is updated rather than skipped.
    EXPECT_EQ(s.Rows("SELECT b.localName, c.caption FROM InheritanceChild c JOIN InheritanceParent p ON "
                     "c.inheritanceParent_id = p.id JOIN Entity b ON p.baseEntity_id = b.id WHERE c.childEntity_id = " +
                     std::to_string(other->GetId())),
              std::vector<std::string>{"Child|again"});

    // This document never goes through LoadModule. X has no uid attribute and is reported with
    // 2147483646, while Y is reported with the uid written in its element.
    CDocument unknown("<module><entity name='X'><inheritance-child derived-from='Base'/></entity>"
                      "<entity name='Y' uid='987654'><inheritance-parent/></entity></module>");
    EXPECT_EQ(Raised([&] { loader.LoadEntitiesInheritances(unknown.Root(), module); }),
              "Integrity error, can't find entity with Uid[2147483646] which should be already loaded");
    // X stops the walk before Y is reached, so it has to go before the second message can be seen.
    unknown.Root()->GetFirstChildElement()->RemoveElement();
    EXPECT_EQ(Raised([&] { loader.LoadEntitiesInheritances(unknown.Root(), module); }),
              "Integrity error, can't find entity with Uid[987654] which should be already loaded");
}

TEST_F(WalkerTest, IndexesGoToTheEntityTheirElementWasLoadedInto)
{
    // Two entities of one local name in regions of different namespaces, an entity name the
    // namespace search does not resolve, and an element without uid found by its name.
    CDocument document(R"(<module name="M" namespace="\M">
        <region caption="A" namespace="\M\A"><entity name="User"><field name="a"/><index name="ia"><index-field name="a"/></index></entity></region>
        <region caption="B" namespace="\M\B"><entity name="User"><field name="b"/><index name="ib"><index-field name="b"/></index></entity></region>
        <entity local-name="Post" name="Article"><field name="p"/><index name="ip"><index-field name="p"/></index></entity>
      </module>)");
    loader.LoadModule(document.Root(), project, CProjectLoader::enmLoadModulePhaseAll);
    // An assertion that ends the test: the queries below mean nothing if the flush failed, and
    // comparing the text shows the reason.
    ASSERT_EQ(Raised([&] { s.manager.Flush(); }), "");
    // Rows read index|entity|fields. Matching by local name alone would put ia and ib on the same
    // User. The third entity is stored under its local-name, as \M\Post, and its index must follow
    // it there despite the name Article.
    EXPECT_EQ(s.Rows("SELECT i.name, e.name, (SELECT group_concat(f.name) FROM IndexField x JOIN Field f ON "
                     "x.field_id = f.id WHERE x.index_id = i.id) FROM \"Index\" i JOIN Entity e ON i.entity_id = e.id "
                     "ORDER BY i.id"),
              (std::vector<std::string>{"ia|\\M\\A\\User|a", "ib|\\M\\B\\User|b", "ip|\\M\\Post|p"}));
    EXPECT_EQ(s.Count("Module", "name = 'tmp'"), 0);
    // One row per field element: an index-field refers to an existing field and adds none.
    EXPECT_EQ(s.Count("Field"), 3);

    CDocument byName("<module name='M'><entity name='\\M\\A\\User'><index name='late'/></entity>"
                     "<entity><index name='nameless'/></entity></module>");
    OrmModel::XModule module = loader.LoadModule(document.Root(), project, CProjectLoader::enmLoadModulePhaseObjects);
    // The second entity has neither uid nor name and would raise, as the last check shows, so it
    // is removed to let the lookup by name run alone.
    byName.Root()->GetXPathOneAsElement("entity[2]", {})->RemoveElement();
    loader.LoadIndexes(byName.Root(), module);
    s.manager.Flush();
    EXPECT_EQ(s.Rows("SELECT e.name FROM \"Index\" i JOIN Entity e ON i.entity_id = e.id WHERE i.name = 'late'"),
              std::vector<std::string>{"\\M\\A\\User"});
    CDocument nameless("<module name='M'><entity><index name='nameless'/></entity></module>");
    EXPECT_EQ(Raised([&] { loader.LoadIndexes(nameless.Root(), module); }).find("with NULL name") != std::string::npos,
              true);
}

// A kind's elements are the children of its name outside any namespace, in document order: not a
// grandchild, another letter case or a name it begins, nor one in a namespace (prefixed or default).
TEST_F(WalkerTest, ChildListsTakeTheirOwnChildrenOfTheNameInOrder)
{
    // Names starting with X or x mark what must not be loaded. B stands before A and b2 before b1,
    // so sorting by name would give a different result from document order. C is loaded because it
    // is a direct child of a region, which is walked as well.
    CDocument document(R"(<module name="M" xmlns:p="urn:p">
        <entity name="B"><field name="b2"/><other><field name="x1"/></other><field name="b1"/></entity>
        <other><entity name="X2"/></other>
        <Entity name="X3"/><entity-like name="X4"/><p:entity name="X5"/><entity xmlns="urn:d" name="X6"/>
        <entity name="A"><p:field name="x7"/><field xmlns="urn:d" name="x8"/><field name="a1"/></entity>
        <region caption="R"><entity name="C"/></region>
    </module>)");
    loader.LoadModule(document.Root(), project, CProjectLoader::enmLoadModulePhaseAll);
    s.manager.Flush();
    EXPECT_EQ(s.Rows("SELECT localName FROM Entity ORDER BY innerLoadOrder"),
              (std::vector<std::string>{"B", "A", "C"}));
    // C has no fields and so gives no row; x1, x7 and x8 must be absent.
    EXPECT_EQ(
        s.Rows("SELECT Entity.localName || '.' || Field.name FROM Field JOIN Entity ON Entity.id = Field.entity_id "
               "ORDER BY Field.id"),
        (std::vector<std::string>{"B.b2", "B.b1", "A.a1"}));
}

TEST_F(WalkerTest, FieldValuesFollowTheirTexts)
{
    struct Case
    {
        const char* attributes;
        const char* expected; // size|scale|required|unique|primary|unsigned|auto-increment
    };
    // A size is read from its leading digits: '12abc' gives 12, 'abc' gives 0, and an empty text
    // leaves the preset 7. In '10,2' the part after the comma becomes the scale, but a scale
    // attribute overrides it even when empty, which gives 0. For flags, 'Y', '1', 'yes', 't', 'ok'
    // and '2' count as true; an empty text, '0', 'no', 'false' and 'F' count as false.
    const std::vector<Case> cases = {
        {"size='255' scale='' required='Y'", "255|0|1|0|0|0|0"},
        {"size='10,2' scale='2' required='1' unique='true'", "10|2|1|1|0|0|0"},
        // Precision and scale in the size alone keep the scale; a scale given wins.
        {"size='10,2' required='1'", "10|2|1|0|0|0|0"},
        {"size='8, 3'", "8|3|1|0|0|0|0"},
        {"size='10,2' scale='4'", "10|4|1|0|0|0|0"},
        {"size='10,2' scale=''", "10|0|1|0|0|0|0"},
        {"size='10,'", "10|-|1|0|0|0|0"},
        {"size='' required='yes' primary='t'", "7|-|1|0|1|0|0"},
        {"size='12abc' required='true' unsigned='ok'", "12|-|1|0|0|1|0"},
        {"size='abc' required='no' auto-increment='2'", "0|-|0|0|0|0|1"},
        {"required='false' unique='0' primary='F'", "7|-|0|0|0|0|0"},
        {"required='0'", "7|-|0|0|0|0|0"},
        {"required=''", "7|-|0|0|0|0|0"},
        {"size='-5'", "-5|-|1|0|0|0|0"},
    };
    OrmModel::XModule module = s.Repository<OrmModel::CModuleRepository>().GetOrCreate(project, "M");
    OrmModel::XEntity entity = s.Repository<OrmModel::CEntityRepository>().GetOrCreate(module, "E");
    int n = 0;
    for (const Case& c : cases)
    {
        // A fresh name per case keeps the rows apart, so no case inherits values from the one
        // before.
        const std::string name = "f" + std::to_string(n++);
        OrmModel::XField field = s.Repository<OrmModel::CFieldRepository>().GetOrCreate(entity, name.c_str());
        // Preset values tell an attribute that is absent from one that is empty: without required
        // the result stays 1, with required='' it becomes 0.
        field->SetSize(7);
        field->SetRequired(true);
        CDocument document("<field name='" + name + "' " + c.attributes + "/>");
        loader.LoadField(document.Root(), entity);
        s.manager.Flush();
        // A null column prints as '-', which separates a scale that was never set from a scale of
        // 0.
        EXPECT_EQ(s.Rows("SELECT ifnull(size, '-'), ifnull(scale, '-'), ifnull(required, '-'), ifnull([unique], "
                         "'-'), ifnull(primaryKey, '-'), ifnull([unsigned], '-'), ifnull([autoIncrement], '-') FROM "
                         "Field WHERE name = '" +
                         name + "'")
                      .at(0),
                  c.expected)
            << c.attributes;
    }
}

TEST_F(WalkerTest, AFailureInsideAModuleFileNamesThatFileAndTheElementsLine)
{
    const std::string folder = s.CopyFixture("broken");
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = s.Preload(folder + "/broken.xml");
    // Receives the exception itself, since the location is checked apart from the message text.
    Velkor::CException raised;
    EXPECT_NE(Raised([&] { loader.LoadProject(*preloader, s.cfg, true); }, &raised).find("with NULL name"),
              std::string::npos);
    // The load starts from broken.xml, but the location must name the module file that holds the
    // faulty element, and the line below belongs to that file.
    EXPECT_EQ(S(raised.GetLocationFile()), folder + "/modules/bad.module.xml");
    EXPECT_EQ(raised.GetLocationLine(), 6);
}
} // namespace
