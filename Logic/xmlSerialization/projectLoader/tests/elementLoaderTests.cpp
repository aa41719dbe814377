// The loader on single documents: the project element, names and namespaces in both loader
// modes, the element loaders' argument and tag checks, the child-list walkers, field values,
// index fields, memberships and inheritance.
#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"

#include "Logic/xmlSerialization/projectLoader/projectLoaderInternals.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/CIndex.h"
#include "EditorOrm/OrmModel/projectModel/CIndexField.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
using namespace LoaderTest;
using XmlSerialization::CProjectLoader;

class ElementLoaderTest : public ::testing::Test
{
protected:
    explicit ElementLoaderTest(const char* name = "elementLoader")
        : s(name), loader(s.manager, Serialization::enmLoaderModeProject), project(s.NewProject())
    {
    }
    // Loads the module elements of the document in project mode.
    void LoadModules(CDocument& document) { loader.LoadModules(document.Root(), project); }
    CLoaderStore s;
    CProjectLoader loader;
    OrmModel::XProject project;
};

TEST_F(ElementLoaderTest, TheProjectElement)
{
    struct Case
    {
        const char* document;
        const char* initialName;
        const char* expectedName;
        const char* expectedDescription;
        const char* progress;
    };
    const std::vector<Case> cases = {
        {"<project name='P' description=''/>", "", "P", "", "Loading project [P]"},
        {"<maroka/>", "", "Unnamed project", "<null>", "Loading project [Unnamed project]"},
        {"<maroka name=''/>", "Kept", "Kept", "<null>", "Loading project [Kept]"},
        {"<maroka/>", "Kept", "Kept", "<null>", "Loading project [Kept]"},
        {"<maroka name='' description='d'/>", "", "", "d", "Loading project []"},
    };
    for (const Case& c : cases)
    {
        CDocument document(c.document);
        OrmModel::XProject target = s.NewProject();
        target->SetName(c.initialName);
        CProgressLog progress;
        loader.LoadProject(document.Root(), target);
        EXPECT_EQ(S(target->GetName()), c.expectedName) << c.document;
        EXPECT_EQ(target->GetDescription().IsNull() ? "<null>" : S(target->GetDescription()), c.expectedDescription)
            << c.document;
        EXPECT_EQ(progress.Texts("status").at(0), c.progress) << c.document;
    }

    CDocument wrong("<?xml version='1.0'?>\n\n<other name='x'/>");
    XmlSerialization::CProjectPreloader preloader(false, XmlSerialization::enmNsForModuleRegionEntity);
    preloader.PreloadZurnProject(wrong.m_document);
    preloader.m_projectFilePath = Velkor::CFilePath("/tmp/shop/shop.xml");
    Velkor::CException raised;
    EXPECT_EQ(Raised([&] { loader.LoadProject(preloader, s.NewProject(), true); }, &raised),
              "Invalid element [other] for project load");
    EXPECT_EQ(S(raised.GetLocationFile()), "/tmp/shop/shop.xml");
    EXPECT_EQ(raised.GetLocationLine(), 3);
    EXPECT_EQ(s.Count("Project"), 0);
}

TEST_F(ElementLoaderTest, TheFileNameOverrideWinsAndEmptyPathsLeaveTheName)
{
    CDocument document("<maroka name='P'/>");
    for (const char* override : {"/tmp/other/override.xml", ""})
    {
        XmlSerialization::CProjectPreloader preloader(false, XmlSerialization::enmNsForModuleRegionEntity);
        preloader.PreloadZurnProject(document.m_document);
        preloader.m_projectFilePath = Velkor::CFilePath("/tmp/p/project.xml");
        preloader.m_projectFileNameOverride = Velkor::CFilePath(override);
        OrmModel::XProject target = loader.LoadProject(preloader, s.cfg, false);
        EXPECT_EQ(S(target->GetFullFileName()), *override ? override : "/tmp/p/project.xml");
    }
    XmlSerialization::CProjectPreloader neither(false, XmlSerialization::enmNsForModuleRegionEntity);
    neither.PreloadZurnProject(document.m_document);
    OrmModel::XProject kept = s.NewProject("/kept/file.xml");
    loader.LoadProject(neither, kept, false);
    EXPECT_EQ(S(kept->GetFullFileName()), "/kept/file.xml");
}

// A relation that names an entity or collection no element defines keeps its placeholder in
// "tmp" and names it once, at the first element that names it; one defined further down the
// document is no placeholder.
TEST_F(ElementLoaderTest, PlaceholdersThatRelationsMakeAreNamedOnce)
{
    CDocument document(R"(<maroka><module name="M">
      <entity name="A"><field name="id" primary="true"/>
        <inheritance-child derived-from="Gone"/></entity>
      <association from="A" to="Missing"><association-field from="id" to="code"/></association>
      <association from="A" to="Missing" owner-alias="again"/>
      <association from="A" to="B"/>
      <association-collection from="A" to="NoList"/>
      <embedded from="A" to="Nowhere"/>
      <many-to-many mn-entity="AX"><many-to-many-entity name="A"/><many-to-many-entity name="X"/></many-to-many>
      <collection name="C"><collection-entity name="Absent"/><collection-entity name="B"/></collection>
      <entity name="B"/>
    </module></maroka>)");
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    LoadModules(document);
    s.manager.Flush();
    EXPECT_EQ(s.Rows("SELECT e.name FROM Entity e JOIN Module m ON e.module_id = m.id WHERE m.name = 'tmp' "
                     "ORDER BY e.name"),
              (std::vector<std::string>{"Absent", "Gone", "Missing", "Nowhere", "X"}));
    EXPECT_EQ(s.Rows("SELECT c.name FROM Collection c JOIN Module m ON c.module_id = m.id WHERE m.name = 'tmp'"),
              std::vector<std::string>{"NoList"});
    // A placeholder holds the fields that relations to it name.
    EXPECT_EQ(s.Rows("SELECT e.name || '.' || f.name FROM Field f JOIN Entity e ON f.entity_id = e.id JOIN Module m "
                     "ON e.module_id = m.id WHERE m.name = 'tmp' ORDER BY 1"),
              (std::vector<std::string>{"Missing.code"}));
    const auto warning = [](const char* element, const char* kind, const char* name, int line) {
        const std::string drawn = std::string(kind) == "entity" ? "a placeholder with only the fields its relations add"
                                                                : "an empty placeholder";
        return std::string("Warning: The ") + element + " names the " + kind + " [" + name +
               "], which the project does not define; it is drawn in the module [tmp] as " + drawn +
               " (:" + std::to_string(line) + ")\n";
    };
    EXPECT_EQ(errors.Texts(), (std::vector<std::string>{warning("collection-entity", "entity", "Absent", 10),
                                                        warning("inheritance-child", "entity", "Gone", 3),
                                                        warning("association", "entity", "Missing", 4),
                                                        warning("association-collection", "collection", "NoList", 7),
                                                        warning("many-to-many", "entity", "X", 9),
                                                        warning("embedded", "entity", "Nowhere", 8)}));
}

// A field pair that names a field its defined entity does not hold (a name mistyped by hand) is
// told at the pair, the field being added as before; a field of a base entity is held, and a
// placeholder's fields are told with the placeholder, whichever element made it.
TEST_F(ElementLoaderTest, FieldsThatAssociationsAddToDefinedEntitiesAreNamed)
{
    CDocument document(R"(<maroka><module name="M">
      <entity name="Base"><field name="id" primary="true"/><field name="code"/>
        <inheritance-parent discriminator-field="kind" type="SINGLE_TABLE"/></entity>
      <entity name="A"><field name="id" primary="true"/><field name="bId"/></entity>
      <entity name="B"><field name="id" primary="true"/></entity>
      <entity name="D"><inheritance-child derived-from="Base"/></entity>
      <association from="A" to="B"><association-field from="bId" to="nope"/></association>
      <association from="A" to="B" owner-alias="x"><association-field from="typo" to="id"/></association>
      <association from="A" to="D" owner-alias="y"><association-field from="bId" to="code"/></association>
      <association from="A" to="Gone" owner-alias="z"><association-field from="bId" to="key"/></association>
      <association from="B" to="Gone" owner-alias="w"><association-field from="id" to="other"/></association>
      <entity name="C"><field name="id" primary="true"/><inheritance-child derived-from="Far"/></entity>
      <association from="C" to="Far" owner-alias="v"><association-field from="id" to="code"/></association>
    </module></maroka>)");
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    LoadModules(document);
    s.manager.Flush();
    EXPECT_EQ(s.Rows("SELECT ltrim(e.name, '\\') || '.' || f.name FROM Field f JOIN Entity e ON f.entity_id = "
                     "e.id WHERE ltrim(e.name, '\\') IN ('A', 'B', 'D', 'Gone') ORDER BY 1"),
              (std::vector<std::string>{"A.bId", "A.id", "A.typo", "B.id", "B.nope", "Gone.key", "Gone.other"}));
    const std::string tail = "], which the entity does not define; the relation adds it to the entity as ";
    EXPECT_EQ(
        errors.Texts(),
        (std::vector<std::string>{
            "Warning: The inheritance-child names the entity [Far], which the project does not define; it is drawn "
            "in the module [tmp] as a placeholder with only the fields its relations add (:12)\n",
            "Warning: The association-field names the field [nope] of the entity [\\B" + tail + "a key field (:7)\n",
            "Warning: The association-field names the field [typo] of the entity [\\A" + tail + "a field (:8)\n",
            "Warning: The association names the entity [Gone], which the project does not define; it is drawn in "
            "the module [tmp] as a placeholder with only the fields its relations add (:10)\n"}));
}

TEST_F(ElementLoaderTest, TheTemporaryModuleGoesWhenItHoldsNoEntity)
{
    CDocument document("<maroka name='P'><module name='M'><entity name='E'/>"
                       "<collection name='C'><collection-entity name='Ghost'/></collection></module></maroka>");
    OrmModel::XProject withPlaceholder = s.NewProject();
    loader.LoadProject(document.Root(), withPlaceholder);
    OrmModel::XProject empty = s.NewProject();
    OrmModel::XModule tmp = s.Repository<OrmModel::CModuleRepository>().GetTemporaryModule(empty, true);
    CDocument plain("<maroka name='Q'><module name='M'><entity name='E'/></module></maroka>");
    loader.LoadProject(plain.Root(), empty);
    ASSERT_EQ(Raised([&] { s.manager.Flush(); }), "");
    EXPECT_EQ(s.Rows("SELECT p.name, (SELECT count(*) FROM Entity e WHERE e.module_id = m.id) FROM Module m JOIN "
                     "Project p ON m.ownerProject_id = p.id WHERE m.name = 'tmp'"),
              std::vector<std::string>{"P|1"});
}

TEST_F(ElementLoaderTest, NamesAndNamespacesOfLoadedObjects)
{
    CDocument document(R"(<maroka>
      <module name="\App" local-name="App" namespace="\App">
        <entity name="User"/>
        <entity name="\App\Model\Post"/>
        <entity local-name="Tag" local-namespace="Model"/>
        <region caption="R" namespace="\App\Admin">
          <entity name="Role"/>
          <region caption="Inner" local-namespace="Deep"><entity name="Grant"/></region>
        </region>
        <universal-object name="Job" namespace="Jobs"/>
        <entity name="\Other\Stray"/>
      </module>
      <module local-name="Core" namespace="\Other" local-namespace="Other"/>
    </maroka>)");
    LoadModules(document);
    s.manager.Flush();
    EXPECT_EQ(s.Rows("SELECT name, localName, namespace, ifnull(localNamespace, '<null>') FROM Module ORDER BY id"),
              (std::vector<std::string>{"\\App|App|\\App|App", "\\Core|Core|\\Other|Other"}));
    EXPECT_EQ(
        s.Rows("SELECT name, localName, namespace, ifnull(localNamespace, '<null>') FROM Entity ORDER BY id"),
        (std::vector<std::string>{"\\App\\User|User|\\App|<null>", "\\App\\Model\\Post|Post|\\App\\Model|Model",
                                  "\\App\\Model\\Tag|Tag|\\App\\Model|Model", "\\Other\\Stray|Stray|\\Other|\\Other",
                                  "\\App\\Admin\\Role|Role|\\App\\Admin|<null>",
                                  "\\App\\Admin\\Deep\\Grant|Grant|\\App\\Admin\\Deep|<null>"}));
    EXPECT_EQ(s.Rows("SELECT name, localName, namespace, localNamespace FROM UniversalObject"),
              std::vector<std::string>{"\\App\\Jobs\\Job|Job|\\App\\Jobs|Jobs"});
}

TEST_F(ElementLoaderTest, AReusedEntityKeepsItsRegionACollectionLosesIt)
{
    OrmModel::XModule module = s.Repository<OrmModel::CModuleRepository>().GetOrCreate(project, "M");
    CDocument regionElement("<region caption='R'/>");
    OrmModel::XRegion region =
        loader.LoadRegion(regionElement.Root(), module, OrmModel::XRegion(), CProjectLoader::enmLoadModulePhaseAll);
    CDocument entity("<entity name='E' description=''/>");
    CDocument collection("<collection name='C'/>");
    OrmModel::XEntity e = loader.LoadEntity(entity.Root(), module, region);
    OrmModel::XCollection c = loader.LoadCollectionObject(collection.Root(), module, region);
    EXPECT_EQ(e->GetRegion(false).GetPtr(), region.GetPtr());
    EXPECT_EQ(c->GetRegion(false).GetPtr(), region.GetPtr());
    const int order = e->GetInnerLoadOrder();

    CDocument again("<entity name='E'/>");
    EXPECT_EQ(loader.LoadEntity(again.Root(), module, OrmModel::XRegion()).GetPtr(), e.GetPtr());
    EXPECT_EQ(loader.LoadCollectionObject(collection.Root(), module, OrmModel::XRegion()).GetPtr(), c.GetPtr());
    s.manager.Flush();
    EXPECT_EQ(s.Rows("SELECT ifnull(region_id, '-'), innerLoadOrder, ifnull(description, '<null>') FROM Entity"),
              std::vector<std::string>{std::to_string(region->GetId()) + "|" + std::to_string(order + 1) + "|"});
    EXPECT_EQ(s.Rows("SELECT ifnull(region_id, '-') FROM Collection"), std::vector<std::string>{"-"});
    EXPECT_EQ(S(again.Root()->GetAttribute("uid")), std::to_string(e->GetUid()));
}

// A field made by its first element is registered once; one written again (its name in other
// letter case) is found through the map under its entity and name, and takes the later values.
TEST_F(ElementLoaderTest, AFieldWrittenTwiceIsFoundAndStoredOnce)
{
    CDocument document(R"(<maroka><module name="M">
      <entity name="E">
        <field name="id" type="integer" primary="true" auto-increment="true"/>
        <field name="Title" type="string"/>
        <field name="title" type="text" size="5"/>
      </entity>
      <entity name="F"><field name="title" type="integer"/></entity>
    </module></maroka>)");
    LoadModules(document);
    OrmModel::XModule module = s.Repository<OrmModel::CModuleRepository>().GetOrCreate(project, "M");
    OrmModel::XEntity e = s.Repository<OrmModel::CEntityRepository>().GetOrCreate(module, "\\E");
    OrmModel::CFieldRepository& fields = s.Repository<OrmModel::CFieldRepository>();
    OrmModel::XField title = fields.GetOrCreate(e, "TITLE");
    EXPECT_EQ(S(title->GetName()), "Title");
    s.manager.Flush();
    EXPECT_EQ(fields.GetOrCreate(e, "title").GetPtr(), title.GetPtr());
    EXPECT_EQ(s.Rows("SELECT e.name, f.name, f.type, ifnull(f.size, '-') FROM Field f JOIN Entity e ON "
                     "e.id = f.entity_id ORDER BY f.id"),
              (std::vector<std::string>{"\\E|id|integer|-", "\\E|Title|text|5", "\\F|title|integer|-"}));
}

// An element's attributes read in one walk are what reading each name gives: a plain value, an
// empty one, a namespaced attribute of the name ahead of a plain one, a name missing, and, in a
// document with declarations, an entity reference and a declared default.
TEST(LoaderAttributes, OneWalkReadsWhatEachNameReads)
{
    static const char* const names[] = {"uid", "type", "description", "size", "default", "enum-values"};
    const char* documents[] = {
        R"(<maroka><field uid="7" type="integer" description="" size="10,2" default="0"/></maroka>)",
        R"(<maroka xmlns:x="urn:x"><field x:type="namespaced" type="plain" enum-values="a,b" uid=""/></maroka>)",
        R"(<maroka><field/></maroka>)",
        R"(<!DOCTYPE maroka [<!ENTITY co "Company"><!ATTLIST field type CDATA "declared">]>
           <maroka><field description="&co; key" size="&#53;" default="&amp;"/></maroka>)",
    };
    for (const char* text : documents)
    {
        CDocument document(text);
        const Velkor::XmlElement field = document.First("//field");
        ASSERT_TRUE(field) << text;
        const auto texts = XmlSerialization::LoaderDetail::AttrTexts(field, names);
        for (size_t i = 0; i < texts.size(); ++i)
        {
            const XString expected = field->GetAttribute(names[i], nullptr);
            EXPECT_EQ(texts[i].IsNull(), expected.IsNull()) << text << " " << names[i];
            EXPECT_EQ(S(texts[i]), S(expected)) << text << " " << names[i];
        }
    }
}

// A size or scale that holds no number, or one out of range, is read as before and named in one
// warning with its element's line, and so is a size or scale below -1; a number, the
// "precision,scale" form and -1 (no size, no scale) are read without one. A field without a name is refused with its
// line, as an entity without one is.
TEST_F(ElementLoaderTest, FieldNumbersThatAreNoNumbersAndNamelessFieldsAreNamed)
{
    CDocument document(R"(<maroka><module name="M">
      <entity name="E">
        <field name="a" size="255"/>
        <field name="b" size="10,2"/>
        <field name="c" size="-1" scale="0"/>
        <field name="d" size="abc"/>
        <field name="e" size="99999999999"/>
        <field name="f" size="2147483648"/>
        <field name="g" size="0002147483647"/>
        <field name="h" size="-" scale="x"/>
        <field name="i" size="-2147483648"/>
        <field name="j" size="-5"/>
        <field name="k" size="-12,2"/>
        <field name="l" size="-0" scale="-3"/>
        <field name="m" scale="-1"/>
      </entity>
    </module></maroka>)");
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    LoadModules(document);
    s.manager.Flush();
    EXPECT_EQ(s.Rows("SELECT f.name, ifnull(f.size, '-'), ifnull(f.scale, '-') FROM Field f ORDER BY f.id"),
              (std::vector<std::string>{"a|255|-", "b|10|2", "c|-1|0", "d|0|-", "e|2147483647|-", "f|2147483647|-",
                                        "g|2147483647|-", "h|0|0", "i|-2147483647|-", "j|-5|-", "k|-12|2", "l|0|-3",
                                        "m|-|-1"}));
    // Loaded without a project file, the warnings name the line alone.
    const std::string at = " (:";
    EXPECT_EQ(
        errors.Texts(),
        (std::vector<std::string>{
            "Warning: The size [abc] of field [d] of entity [E] is not a number; it is read as 0" + at + "6)\n",
            "Warning: The size [99999999999] of field [e] of entity [E] is out of range; it is read as 2147483647" +
                at + "7)\n",
            "Warning: The size [2147483648] of field [f] of entity [E] is out of range; it is read as 2147483647" + at +
                "8)\n",
            "Warning: The size [-] of field [h] of entity [E] is not a number; it is read as 0" + at + "10)\n",
            "Warning: The scale [x] of field [h] of entity [E] is not a number; it is read as 0" + at + "10)\n",
            "Warning: The size [-2147483648] of field [i] of entity [E] is out of range; it is read as -2147483647" +
                at + "11)\n",
            "Warning: The size [-5] of field [j] of entity [E] is negative; it is read as -5" + at + "12)\n",
            "Warning: The size [-12,2] of field [k] of entity [E] is negative; it is read as -12" + at + "13)\n",
            "Warning: The scale [-3] of field [l] of entity [E] is negative; it is read as -3" + at + "14)\n"}));

    for (const char* field : {"<field type='string'/>", "<field name='' type='string'/>"})
    {
        CDocument nameless(std::string("<maroka><module name='N'><entity name='E'>\n") + field +
                           "</entity></module></maroka>");
        Velkor::CException raised;
        EXPECT_EQ(Raised([&] { loader.LoadModules(nameless.Root(), project); }, &raised),
                  "The [field] element has no name")
            << field;
        EXPECT_EQ(raised.GetLocationLine(), 2) << field;
    }
}

// An entity derives from one base: an inheritance-child naming a second base keeps the first, its
// values read onto that inheritance, and says so at its line; one naming the same base again is
// read onto it silently.
TEST_F(ElementLoaderTest, AnElementNamingASecondBaseOfAnEntityIsTold)
{
    CDocument document(R"(<maroka><module name="M">
      <entity name="P"><field name="id"/><inheritance-parent discriminator-field="kind"/></entity>
      <entity name="Q"><field name="id"/><inheritance-parent discriminator-field="kind"/></entity>
      <entity name="C"><field name="id"/>
        <inheritance-child derived-from="P" discriminator-value="p"/>
        <inheritance-child derived-from="Q" discriminator-value="q"/>
        <inheritance-child derived-from="P" caption="again"/>
      </entity>
    </module></maroka>)");
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    LoadModules(document);
    s.manager.Flush();
    EXPECT_EQ(s.Rows("SELECT b.localName, d.localName, c.discriminatorValue, ifnull(c.caption, '-') FROM "
                     "InheritanceChild c JOIN InheritanceParent p ON c.inheritanceParent_id = p.id JOIN Entity b ON "
                     "p.baseEntity_id = b.id JOIN Entity d ON c.childEntity_id = d.id"),
              std::vector<std::string>{"P|C|q|again"});
    EXPECT_EQ(errors.Texts(),
              std::vector<std::string>{"Warning: The entity [\\C] derives from [\\P] already, and an entity derives "
                                       "from one base only; this inheritance-child, naming [\\Q], is read onto its "
                                       "inheritance from [\\P] (:6)\n"});
}

// A many-to-many joins two entities: a side beyond the owning and the inverse one it loads is left
// out and told at its line, whether it reads as owning or not; a relation of two sides is silent.
TEST_F(ElementLoaderTest, AManyToManySideBeyondTheTwoItJoinsIsTold)
{
    CDocument document(R"(<maroka><module name="M">
      <entity name="A"><field name="id"/></entity>
      <entity name="B"><field name="id"/></entity>
      <entity name="C"><field name="id"/></entity>
      <many-to-many mn-entity="AB"><many-to-many-entity name="A" owning-side="true" alias="bs"/>
        <many-to-many-entity name="B" owning-side="false" alias="as"/>
        <many-to-many-entity name="C" owning-side="true" alias="cs"/>
        <many-to-many-entity name="A" alias="more"/></many-to-many>
      <many-to-many mn-entity="BC"><many-to-many-entity name="B" owning-side="true"/>
        <many-to-many-entity name="C"/></many-to-many>
    </module></maroka>)");
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    LoadModules(document);
    s.manager.Flush();
    EXPECT_EQ(s.Rows("SELECT j.localName, d.localName, s.isOwningSide, ifnull(s.alias, '-') FROM "
                     "ManyToManyAssociationEntity s JOIN ManyToManyAssociation r ON s.manyToManyAssociation_id = r.id "
                     "JOIN Entity j ON r.manyToManyEntity_id = j.id JOIN Entity d ON s.destinationEntity_id = d.id "
                     "ORDER BY 1, 2"),
              (std::vector<std::string>{"AB|A|1|bs", "AB|B|0|as", "BC|B|1|-", "BC|C|0|-"}));
    const std::string told = "Warning: The many-to-many joins [A] as its owning side and [B] as its inverse side; "
                             "this many-to-many-entity, naming ";
    EXPECT_EQ(errors.Texts(), (std::vector<std::string>{told + "[C], is a side beyond them and is left out (:7)\n",
                                                        told + "[A], is a side beyond them and is left out (:8)\n"}));
}

// Fields of one type or container keep one copy of its text for the load; a change to one
// field's, or to a copy of it, leaves the others' as loaded.
TEST_F(ElementLoaderTest, FieldsSharingATypeKeepTheirOwnWhenOneChanges)
{
    CDocument document(R"(<maroka><module name="M">
      <entity name="E">
        <field name="a" type="integer" container="array"/>
        <field name="b" type="integer" container="array"/>
        <field name="c" type="integer"/>
      </entity>
      <entity name="F"><field name="a" type="integer" container="list"/></entity>
    </module></maroka>)");
    LoadModules(document);
    OrmModel::XModule module = s.Repository<OrmModel::CModuleRepository>().GetOrCreate(project, "M");
    OrmModel::CFieldRepository& fields = s.Repository<OrmModel::CFieldRepository>();
    OrmModel::XEntity e = s.Repository<OrmModel::CEntityRepository>().GetOrCreate(module, "\\E");
    OrmModel::XEntity f = s.Repository<OrmModel::CEntityRepository>().GetOrCreate(module, "\\F");
    OrmModel::XField a = fields.GetOrCreate(e, "a");
    OrmModel::XField b = fields.GetOrCreate(e, "b");
    s.manager.Flush();
    a->SetType("bigint");
    s.manager.Persist(a.GetPtr());
    XString copy = b->GetContainerType();
    copy += "s";
    EXPECT_EQ(S(copy), "arrays");
    EXPECT_EQ(S(b->GetType()), "integer");
    EXPECT_EQ(S(b->GetContainerType()), "array");
    EXPECT_EQ(S(fields.GetOrCreate(f, "a")->GetType()), "integer");
    s.manager.Flush();
    EXPECT_EQ(s.Rows("SELECT e.name, f.name, f.type, ifnull(f.containerType, '-') FROM Field f JOIN Entity e ON "
                     "e.id = f.entity_id ORDER BY f.id"),
              (std::vector<std::string>{"\\E|a|bigint|array", "\\E|b|integer|array", "\\E|c|integer|-",
                                        "\\F|a|integer|list"}));
}

// The map keeps a field under its name and entity as loaded and as current: after a flush both
// read the stored ones; a field moved to another entity, or whose entity's key changed, since
// the flush is found by the new ones as current; as loaded, a link reads its entity's key as loaded.
TEST_F(ElementLoaderTest, TheMapKeepsAFieldsLinkKeysAsLoadedAndAsCurrent)
{
    CDocument document(R"(<maroka><module name="M">
      <entity name="E"><field name="x" type="integer"/></entity>
      <entity name="F"/>
    </module></maroka>)");
    LoadModules(document);
    s.manager.Flush();
    OrmModel::XModule module = s.Repository<OrmModel::CModuleRepository>().GetOrCreate(project, "M");
    OrmModel::XEntity e = s.Repository<OrmModel::CEntityRepository>().GetOrCreate(module, "\\E");
    OrmModel::XEntity f = s.Repository<OrmModel::CEntityRepository>().GetOrCreate(module, "\\F");
    OrmModel::XField x = s.Repository<OrmModel::CFieldRepository>().GetOrCreate(e, "x");
    Velkor::Orm::IOrmIdentityMap& map = s.manager.GetIdentityMap();
    const auto found = [&](const std::string& key, Velkor::Orm::TIdentityMapType type) {
        return map.GetSingleObjectByIndex(
                   OrmModel::ProjectModel::Field::Get().GetStaticObjectType(),
                   OrmModel::ProjectModel::Field::Indexes::NameAndEntity::Get().GetStaticObjectType(), key.c_str(),
                   type, false) == x.GetPtr();
    };
    const std::string atE = "x#" + std::to_string(e->GetId());
    const std::string atF = "x#" + std::to_string(f->GetId());
    EXPECT_TRUE(found(atE, Velkor::Orm::IdentityMapLoaded));
    EXPECT_TRUE(found(atE, Velkor::Orm::IdentityMapCurrent));

    x->SetEntity(f);
    map.UpdateObject(x.GetPtr(), Velkor::Orm::IdentityMapBoth);
    EXPECT_TRUE(found(atF, Velkor::Orm::IdentityMapCurrent));
    EXPECT_FALSE(found(atE, Velkor::Orm::IdentityMapCurrent));
    s.manager.Flush();
    EXPECT_TRUE(found(atF, Velkor::Orm::IdentityMapLoaded));
    EXPECT_FALSE(found(atE, Velkor::Orm::IdentityMapLoaded));

    // The entity's key renamed: the field, unchanged itself, reads the new key through its link
    // as current and the entity's key as loaded as loaded.
    f->SetId(f->GetId() + 100);
    map.UpdateObject(x.GetPtr(), Velkor::Orm::IdentityMapBoth);
    const std::string renamed = "x#" + std::to_string(f->GetId());
    EXPECT_TRUE(found(renamed, Velkor::Orm::IdentityMapCurrent));
    EXPECT_FALSE(found(atF, Velkor::Orm::IdentityMapCurrent));
    EXPECT_TRUE(found(atF, Velkor::Orm::IdentityMapLoaded));
    EXPECT_FALSE(found(renamed, Velkor::Orm::IdentityMapLoaded));
}

// Positions and sizes no page holds are dropped from every element that has them, the root and
// nested ones alike, each named in document order; a namespaced attribute of the name is no
// visual value and chooses no element.
TEST(LoaderPreload, VisualValuesBeyondAPageAreDroppedInDocumentOrder)
{
    CLoaderStore s("loaderVisualValues");
    const std::string file = s.WriteFile("visual.xml", R"(<maroka position-x="2000000" xmlns:v="urn:v">
  <module name="M" size-x="-1">
    <entity name="A" v:position-x="9999999"/>
    <region caption="R" position-x="7"><entity name="B" position-x="-1000001" size-y="1000001"/></region>
    <comment size-x="x1" position-y="1000000"/>
  </module>
</maroka>
)");
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = s.Preload(file);
    std::vector<std::string> warnings;
    for (const std::string& text : errors.Texts())
        if (text.find("lies outside") != std::string::npos)
            warnings.push_back(text);
    const std::string at = " it is left out (" + file + ":";
    EXPECT_EQ(
        warnings,
        (std::vector<std::string>{
            "Warning: The position-x [2000000] of the [maroka] element lies outside -1000000 to 1000000;" + at + "1)\n",
            "Warning: The size-x [-1] of the [module] element lies outside 0 to 1000000;" + at + "2)\n",
            "Warning: The position-x [-1000001] of the [entity] element lies outside -1000000 to 1000000;" + at +
                "4)\n",
            "Warning: The size-y [1000001] of the [entity] element lies outside 0 to 1000000;" + at + "4)\n"}));
    Velkor::CXmlManipulator& document = preloader->m_document;
    EXPECT_FALSE(document.GetRootElement()->HasAttribute("position-x"));
    EXPECT_EQ(S(document.GetXPathOneAsElement("//region", {})->GetAttribute("position-x")), "7");
    EXPECT_EQ(S(document.GetXPathOneAsElement("//comment", {})->GetAttribute("size-x")), "x1");
    EXPECT_EQ(S(document.GetXPathOneAsElement("//comment", {})->GetAttribute("position-y")), "1000000");
    EXPECT_TRUE(document.GetXPathOneAsElement("//entity[@name='A']", {})->HasAttribute("position-x"));
    EXPECT_FALSE(document.GetXPathOneAsElement("//entity[@name='B']", {})->HasAttribute("size-y"));
}

// An integer visual value that the store reads otherwise than it is written is kept and named with
// its file, line and the value it reads as, inline or in visual-data alike; what reads as written,
// and an empty value (not read), is silent.
TEST(LoaderPreload, VisualValuesThatAreNoIntegerAreToldWithWhatTheyReadAs)
{
    CLoaderStore s("loaderVisualIntegers");
    const std::string file = s.WriteFile("visual.xml", R"(<maroka>
  <module name="M">
    <entity name="A" position-x="abc" position-y="12.5" size-x="+5" size-y=""><field name="id"/></entity>
    <entity name="B" uuid="u-b" size-x2="1e400" size-y2="-2147483648" size-x="0007"><field name="a_id"/></entity>
    <association from="B" to="A" caption1-position-y="99999999999" center-position-x="-2147483649" caption2-position-x="-0"/>
  </module>
  <visual-data>
    <entity uuid="u-b" position-x="nan" position-y="7"/>
  </visual-data>
</maroka>
)");
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = s.Preload(file);
    const std::string at = " (" + file + ":";
    EXPECT_EQ(
        errors.Texts(),
        (std::vector<std::string>{
            "Warning: The position-x [abc] of the [entity] element is not an integer; it is read as 0" + at + "3)\n",
            "Warning: The position-y [12.5] of the [entity] element is not an integer; it is read as 12" + at + "3)\n",
            "Warning: The size-x [+5] of the [entity] element is not an integer; it is read as 0" + at + "3)\n",
            "Warning: The size-x2 [1e400] of the [entity] element is not an integer; it is read as 1" + at + "4)\n",
            "Warning: The caption1-position-y [99999999999] of the [association] element is out of range; it "
            "is read as 2147483647" +
                at + "5)\n",
            "Warning: The center-position-x [-2147483649] of the [association] element is out of range; it is "
            "read as -2147483648" +
                at + "5)\n",
            "Warning: The position-x [nan] of the [entity] element is not an integer; it is read as 0" + at + "8)\n"}));
    // The values are kept for the loader, which reads them as told.
    XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    loader.LoadProject(*preloader, s.cfg, true);
    EXPECT_EQ(s.Rows("SELECT localName, ifnull(visPositionX, '-'), ifnull(visPositionY, '-'), ifnull(visSizeX, '-'), "
                     "ifnull(visSizeY, '-'), ifnull(visSizeX2, '-'), ifnull(visSizeY2, '-') FROM Entity WHERE "
                     "localName IN ('A', 'B') ORDER BY localName"),
              (std::vector<std::string>{"A|0|12|0|-|-|-", "B|0|7|7|-|1|-2147483648"}));
    EXPECT_EQ(s.Rows("SELECT visCaption1PositionY, visCenterPositionX, visCaption2PositionX FROM Association"),
              std::vector<std::string>{"2147483647|-2147483648|0"});
}

// A uuid that a second element of the load gives again is not taken: the two objects would take one
// stored layout (the later drawn over the earlier) and a save would keep it for one. The later
// keeps a uuid of its own, and the warning names both places; an object that an element finds again
// takes its own uuid silently.
TEST(LoaderPreload, AUuidGivenTwiceIsKeptByTheFirstObjectAndTold)
{
    CLoaderStore s("loaderUuidTwice");
    const std::string file = s.WriteFile("twice.xml", R"(<maroka>
  <module name="M" uuid="u-m">
    <entity name="A" uuid="u-a"><field name="id"/></entity>
    <entity name="B" uuid="u-a"><field name="id"/><field name="a_id"/></entity>
    <region caption="R" uuid="u-m"/>
    <association from="B" to="A" uuid="u-r"><association-field from="a_id" to="id"/></association>
    <association from="B" to="A" uuid="u-r"><association-field from="a_id" to="id"/></association>
  </module>
  <visual-data>
    <entity uuid="u-a" position-x="40" position-y="50"/>
    <module uuid="u-m" size-x="600" size-y="300"/>
  </visual-data>
</maroka>
)");
    const std::vector<std::string> warnings = s.LoadWarnings(file);
    const std::string at = " (" + file + ":";
    const std::string keeps =
        "; it keeps a uuid of its own, and the layout stored under that uuid goes to that element";
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "Warning: The uuid [u-a] of the [entity] element is already that of the [entity] element at " + file +
                      ":3" + keeps + at + "4)\n",
                  "Warning: The uuid [u-m] of the [region] element is already that of the [module] element at " + file +
                      ":2" + keeps + at + "5)\n",
                  // The association written twice is said as such, not for its uuid.
                  "Warning: The association from [B] to [A] is the one written at line 6, with the same entities and "
                  "field pairs; the two are loaded as one, this element's texts and flags read onto it" +
                      at + "7)\n"}));
    EXPECT_EQ(s.Rows("SELECT localName, uuid = 'u-a', ifnull(visPositionX, '-'), ifnull(visPositionY, '-') FROM "
                     "Entity ORDER BY localName"),
              (std::vector<std::string>{"A|1|40|50", "B|0|-|-"}));
    EXPECT_EQ(s.Rows("SELECT uuid = 'u-m', ifnull(visSizeX, '-') FROM Region"), std::vector<std::string>{"0|-"});
    EXPECT_EQ(s.Rows("SELECT uuid, visSizeX FROM Module WHERE localName = 'M'"), std::vector<std::string>{"u-m|600"});
    EXPECT_EQ(s.Rows("SELECT uuid FROM Association"), std::vector<std::string>{"u-r"});
}

// A module written twice under two namespaces loads as one, of the later namespace: entities of
// one local name (in any letter case) then take one stored name, which fails the load naming both
// entities, the stored name and the document, where the store's constraint error named none of
// them; entities of other names still load, and the failure leaves nothing in the store.
TEST(LoaderStoreNames, EntitiesThatTakeOneStoredNameFailTheLoadNamingThem)
{
    const struct
    {
        const char* file;
        const char* second; // the later module's entity
        const char* error;  // empty: the load succeeds
    } cases[] = {
        {"same.xml", "A",
         "The entity [\\X\\A] of module [M] and the entity [\\Y\\A] of module [M] are both stored as [\\Y\\A], where a "
         "project holds one entity of a name (without regard to letter case); the project can't be loaded"},
        {"case.xml", "a", "are both stored as [\\Y\\a]"},
        {"other.xml", "B", ""},
    };
    for (const auto& c : cases)
    {
        CLoaderStore s((std::string("loaderStoredNames_") + c.second).c_str());
        const std::string text = std::string("<maroka>\n"
                                             "  <module name=\"M\" namespace=\"\\X\">\n"
                                             "    <entity name=\"\\X\\A\" local-name=\"A\" namespace=\"\\X\"/>\n"
                                             "  </module>\n"
                                             "  <module name=\"M\" namespace=\"\\Y\">\n"
                                             "    <entity name=\"\\Y\\") +
                                 c.second + "\" local-name=\"" + c.second +
                                 "\" namespace=\"\\Y\"/>\n"
                                 "  </module>\n"
                                 "</maroka>\n";
        const std::string file = s.WriteFile(c.file, text.c_str());
        std::string error;
        try
        {
            s.LoadWarnings(file);
        }
        catch (const Velkor::CException& e)
        {
            error = S(e.GetDiagnosticInformation());
        }
        if (std::string(c.error).empty())
        {
            EXPECT_EQ("", error) << c.file;
            EXPECT_EQ(2, s.Count("Entity")) << c.file;
            continue;
        }
        EXPECT_NE(std::string::npos, error.find(c.error)) << c.file << ": " << error;
        EXPECT_NE(std::string::npos, error.find(file)) << c.file << ": " << error;
        EXPECT_EQ(0, s.Count("Entity")) << c.file;
    }
}

// A visual-data entry that no loaded object takes (its uuid names none, or it has none) places
// nothing: each is told with the file and line it was written at, the project file's or a module
// file's, in the order read; the entries that objects take, in either file, are silent.
TEST(LoaderPreload, VisualDataEntriesThatNameNoObjectAreToldWithTheirFileAndLine)
{
    CLoaderStore s("loaderVisualUnapplied");
    const std::string folder = s.folder.path().toStdString();
    s.WriteFile("project.xml", R"(<maroka>
  <module name="M" uuid="u-m">
    <entity name="A" uuid="u-a"><field name="id"/></entity>
  </module>
  <external-module storage-path="m.xml"/>
  <visual-data>
    <entity uuid="u-a" position-x="40"/>
    <entity uuid="u-gone" position-x="10"/>
    <module uuid="u-m" size-x="600"/>
    <entity uuid="u-gone" position-y="20"/>
  </visual-data>
</maroka>
)");
    s.WriteFile("m.xml", R"(<maroka>
  <module name="N" uuid="u-n">
    <entity name="B" uuid="u-b"><field name="id"/></entity>
  </module>
  <visual-data>
    <entity uuid="u-b" position-x="70"/>
    <region position-x="5"/>
    <entity uuid="u-a2" position-y="9"/>
    <region position-y="6"/>
    <entity uuid="u-a" position-y="3"/>
  </visual-data>
</maroka>
)");
    const std::vector<std::string> warnings = s.LoadWarnings(folder + "/project.xml");
    const std::string none = ", which no object of the project has; its layout is applied to none (";
    EXPECT_EQ(
        warnings,
        (std::vector<std::string>{
            "Warning: The [entity] entry of the visual-data names the uuid [u-gone]" + none + folder +
                "/project.xml:8)\n",
            "Warning: The [entity] entry of the visual-data names the uuid [u-gone]" + none + folder +
                "/project.xml:10)\n",
            "Warning: The [region] entry of the visual-data has no uuid; its layout is applied to no object (" +
                folder + "/m.xml:7)\n",
            "Warning: The [entity] entry of the visual-data names the uuid [u-a2]" + none + folder + "/m.xml:8)\n",
            "Warning: The [region] entry of the visual-data has no uuid; its layout is applied to no object (" +
                folder + "/m.xml:9)\n"}));
    EXPECT_EQ(s.Rows("SELECT localName, visPositionX FROM Entity ORDER BY localName"),
              (std::vector<std::string>{"A|40", "B|70"}));
}

// An object named by two entries of one file's visual-data takes the values of both, the later's
// over the earlier's: the later entry is told with its line and the first's. Entries of one object
// in the project file and a module file are silent, as the layout may be split between them.
TEST(LoaderPreload, VisualDataEntriesRepeatingAnObjectInOneFileAreToldWithBothLines)
{
    CLoaderStore s("loaderVisualRepeated");
    const std::string folder = s.folder.path().toStdString();
    s.WriteFile("project.xml", R"(<maroka>
  <module name="M" uuid="u-m">
    <entity name="A" uuid="u-a"><field name="id"/></entity>
  </module>
  <external-module storage-path="m.xml"/>
  <visual-data>
    <entity uuid="u-a" position-x="40" position-y="50"/>
    <module uuid="u-m" size-x="600"/>
    <region uuid="u-a" position-x="900"/>
  </visual-data>
</maroka>
)");
    s.WriteFile("m.xml", R"(<maroka>
  <module name="N" uuid="u-n">
    <entity name="B" uuid="u-b"><field name="id"/></entity>
  </module>
  <visual-data>
    <entity uuid="u-b" position-x="70"/>
    <entity uuid="u-a" size-x="300"/>
    <entity uuid="u-b" position-x="80" position-y="90"/>
  </visual-data>
</maroka>
)");
    const std::vector<std::string> warnings = s.LoadWarnings(folder + "/project.xml");
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Warning: The [region] entry of the visual-data names the uuid [u-a], which the entry at "
                            "line 7 names too; its values are applied over that entry's (" +
                                folder + "/project.xml:9)\n",
                            "Warning: The [entity] entry of the visual-data names the uuid [u-b], which the entry at "
                            "line 6 names too; its values are applied over that entry's (" +
                                folder + "/m.xml:8)\n"}));
    EXPECT_EQ(s.Rows("SELECT localName, visPositionX, visPositionY, ifnull(visSizeX, '-') FROM Entity ORDER BY "
                     "localName"),
              (std::vector<std::string>{"A|900|50|300", "B|80|90|-"}));
}

// An element that the load would pass over, a module inside a module or an element of a name its
// parent does not hold (at the root, in a module, a region or an entity, or in a namespace), is
// told at its file and line and left out with what it holds: no entity inside is drawn, nor a
// placeholder for the index or association inside. The blocks taken anywhere are silent.
TEST(LoaderPreload, ElementsTheLoadDoesNotReadAreToldAndLeftOutWithWhatTheyHold)
{
    CLoaderStore s("loaderUnreadElements");
    const std::string folder = s.folder.path().toStdString();
    s.WriteFile("project.xml", R"(<maroka name="P" xmlns:x="urn:x">
  <module name="M">
    <entity name="A" uuid="u-a"><field name="id" primary="true"/><note/>
      <maroka-extensions ref-uuid="u-a"><ext/></maroka-extensions></entity>
    <module name="Inner">
      <entity name="B"><field name="id"/><index name="ix"><index-field name="id"/></index></entity>
      <entity name="B2"/>
    </module>
    <group><entity name="C"><field name="id"/></entity><association from="C" to="A"/></group>
    <x:entity name="D"/>
    <region caption="R"><entity name="E"><field name="id"/></entity><table name="T"/></region>
  </module>
  <external-module storage-path="m.xml"/>
  <entities/>
  <maroka-control-command name="c">x</maroka-control-command>
</maroka>
)");
    s.WriteFile("m.xml", R"(<maroka>
  <module name="N">
    <entity name="F"/>
    <module name="Deep"><entity name="G"/></module>
  </module>
</maroka>
)");
    const std::vector<std::string> warnings = s.LoadWarnings(folder + "/project.xml");
    const std::string project = " (" + folder + "/project.xml:";
    const std::string nested = " is not read, as modules are read at the project's root only; it is left out with "
                               "what it holds (";
    EXPECT_EQ(
        warnings,
        (std::vector<std::string>{
            "Warning: The element [note] inside the entity [A] is not read; it is left out" + project + "3)\n",
            "Warning: The module [Inner] inside the module [M]" + nested + "2 entities)" + project + "5)\n",
            "Warning: The element [group] inside the module [M] is not read; it is left out with what it "
            "holds (1 entity)" +
                project + "9)\n",
            "Warning: The element [x:entity] inside the module [M] is not read; it is left out" + project + "10)\n",
            "Warning: The element [table] inside the region [R] is not read; it is left out" + project + "11)\n",
            "Warning: The module [Deep] inside the module [N]" + nested + "1 entity) (" + folder + "/m.xml:4)\n",
            "Warning: The element [entities] inside the project [P] is not read; it is left out" + project + "14)\n"}));
    EXPECT_EQ(
        s.Rows("SELECT m.localName || '.' || e.localName FROM Entity e JOIN Module m ON e.module_id = m.id ORDER BY 1"),
        (std::vector<std::string>{"M.A", "M.E", "N.F"}));
    EXPECT_EQ(s.Rows("SELECT localName FROM Module ORDER BY localName"), (std::vector<std::string>{"M", "N"}));
}

// An element in the default namespace is no more read than one of a prefix: a module and the
// parts of an entity so written are told and left out as the others, a control command too.
TEST(LoaderPreload, ElementsInTheDefaultNamespaceAreToldAsUnread)
{
    CLoaderStore s("loaderDefaultNamespace");
    const std::string folder = s.folder.path().toStdString();
    s.WriteFile("project.xml", R"(<maroka name="P">
  <module name="M" xmlns="urn:x"><entity name="A"/></module>
  <module name="N">
    <entity name="B"><field name="id"/><field xmlns="urn:d" name="f"/></entity>
    <maroka-control-command xmlns="urn:d" name="c">x</maroka-control-command>
  </module>
</maroka>
)");
    const std::vector<std::string> warnings = s.LoadWarnings(folder + "/project.xml");
    const std::string project = " (" + folder + "/project.xml:";
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "Warning: The element [module] of the namespace [urn:x] inside the project [P] is not read; it is "
                  "left out with what it holds" +
                      project + "2)\n",
                  "Warning: The element [field] of the namespace [urn:d] inside the entity [B] is not read; it is left "
                  "out" +
                      project + "4)\n",
                  "Warning: The element [maroka-control-command] of the namespace [urn:d] inside the module [N] is not "
                  "read; it is left out" +
                      project + "5)\n"}));
    EXPECT_EQ(s.Rows("SELECT m.localName || '.' || e.localName FROM Entity e JOIN Module m ON e.module_id = m.id"),
              (std::vector<std::string>{"N.B"}));
    EXPECT_EQ(s.Rows("SELECT name FROM Field"), (std::vector<std::string>{"id"}));
    // A whole file in a namespace is no project document: refused at its root, naming the namespace.
    s.WriteFile("whole.xml", R"(<maroka name="Q" xmlns="urn:x">
  <module name="W"><entity name="C"/></module>
  <junk/>
</maroka>
)");
    XmlSerialization::CProjectPreloader updated(true, XmlSerialization::enmNsForModuleRegionEntity);
    Velkor::CException raised;
    EXPECT_EQ(Raised([&] { updated.PreloadZurnProject(Velkor::CFilePath((folder + "/whole.xml").c_str())); }, &raised),
              "Invalid element [maroka] of the namespace [urn:x] as the document root, expected [maroka] or "
              "[zurnova] of none");
    EXPECT_EQ(1, raised.GetLocationLine());
}

// A module file named inside an element that is not read is never loaded: the warning names it.
TEST(LoaderPreload, AModuleFileInsideAnUnreadElementIsNamedInItsWarning)
{
    CLoaderStore s("loaderUnreadModuleFile");
    const std::string folder = s.folder.path().toStdString();
    s.WriteFile("project.xml", R"(<maroka name="P">
  <module name="M"><entity name="A"/><external-module storage-path="inner.xml"/></module>
  <group><external-module storage-path="m.xml"/><x><external-module storage-path="n.xml"/></x></group>
</maroka>
)");
    for (const char* file : {"inner.xml", "m.xml", "n.xml"})
        s.WriteFile(file, R"(<maroka><module name="F"><entity name="B"/></module></maroka>)");
    const std::string project = " (" + folder + "/project.xml:";
    EXPECT_EQ(s.LoadWarnings(folder + "/project.xml"),
              (std::vector<std::string>{
                  "Warning: The element [external-module] inside the module [M] is not read; it is left out; the "
                  "module file [inner.xml] it names is not read" +
                      project + "2)\n",
                  "Warning: The element [group] inside the project [P] is not read; it is left out with what it "
                  "holds; the module files [m.xml], [n.xml] it names are not read" +
                      project + "3)\n"}));
    EXPECT_EQ(s.Rows("SELECT localName FROM Module"), (std::vector<std::string>{"M"}));
}

// ORM attributes are read under the parts that load them, not under a relation's field pairs or
// polymorph parts; nothing inside a visual-data entry is read (told at the entry's own file), nor a
// module's second change log, and a stored change log's parts its reader does not take are told and
// stay in the log's text. The export form of a log (without a version) is a report: not walked.
TEST(LoaderPreload, PartsInsideReadWholeElementsAreToldWhereTheLoadDoesNotReadThem)
{
    CLoaderStore s("loaderUnreadInsideParts");
    const std::string folder = s.folder.path().toStdString();
    s.WriteFile("project.xml", R"(<maroka name="P">
  <module name="M" uuid="u-m">
    <entity name="A" uuid="u-a"><field name="id" primary="true"><orm-attributes/></field><field name="b_id"/></entity>
    <entity name="B" uuid="u-b"><field name="id" primary="true"/></entity>
    <association from="A" to="B"><association-field from="b_id" to="id"><orm-attributes/></association-field></association>
    <migrations version="1.0">
      <revision uuid="r1"><element action="add" uuid="u-a" type="entity"><property name="name" value="A"/><note/></element>
        <before-query>SELECT 1</before-query><comment/></revision>
    </migrations>
    <migrations version="1.0"/>
  </module>
  <module name="X"><migrations><revision uuid="r"><entity uuid="u-x"/></revision></migrations></module>
  <external-module storage-path="m.xml"><module name="Y"/></external-module>
  <visual-data><entity uuid="u-a" position-x="5"><position/></entity></visual-data>
</maroka>
)");
    s.WriteFile("m.xml", R"(<maroka version="1.1.3.1584">
  <module name="N"><entity name="C" uuid="u-c"/></module>
  <visual-data>
    <entity uuid="u-c" position-x="7"><size x="1"/></entity>
  </visual-data>
</maroka>
)");
    const std::string project = " (" + folder + "/project.xml:";
    EXPECT_EQ(
        s.LoadWarnings(folder + "/project.xml"),
        (std::vector<std::string>{
            "Warning: The element [orm-attributes] inside the [association-field] element is not read; it is left "
            "out" +
                project + "5)\n",
            "Warning: The element [note] inside the [element] element is not read; it stays in the module's change "
            "log as written" +
                project + "7)\n",
            "Warning: The element [comment] inside the [revision] element is not read; it stays in the module's "
            "change log as written" +
                project + "8)\n",
            "Warning: The element [migrations] inside the module [M] is not read; it is left out" + project + "10)\n",
            "Warning: The module [Y] inside the [external-module] element is not read, as modules are read at the "
            "project's root only; it is left out" +
                project + "13)\n",
            "Warning: The element [position] inside the [entity] element is not read; it is left out" + project +
                "14)\n",
            "Warning: The element [size] inside the [entity] element is not read; it is left out (" + folder +
                "/m.xml:4)\n"}));
    // The first log is stored with its unread parts; the entries' values are applied.
    EXPECT_EQ(s.Rows("SELECT localName, instr(changelogs, '<note/>') > 0, instr(changelogs, '<comment/>') > 0 FROM "
                     "Module WHERE changelogs IS NOT NULL ORDER BY localName"),
              (std::vector<std::string>{"M|1|1", "X|0|0"}));
    EXPECT_EQ(s.Rows("SELECT localName, ifnull(visPositionX, '-') FROM Entity ORDER BY localName"),
              (std::vector<std::string>{"A|5", "B|-", "C|7"}));
}

// Only the first visual-data element of a project file is read: a second one (two files joined by
// hand) is told at its line with the number of entries it holds, and its layout applies to none.
TEST(LoaderPreload, ASecondVisualDataElementIsToldAtItsLine)
{
    CLoaderStore s("loaderVisualSecond");
    const std::string file = s.WriteFile("second.xml", R"(<maroka>
  <module name="M">
    <entity name="A" uuid="u-a"><field name="id"/></entity>
    <entity name="B" uuid="u-b"><field name="id"/></entity>
  </module>
  <visual-data>
    <entity uuid="u-a" position-x="40"/>
  </visual-data>
  <visual-data>
    <entity uuid="u-b" position-x="70"/>
    <entity uuid="u-a" position-y="9"/>
  </visual-data>
</maroka>
)");
    const std::vector<std::string> warnings = s.LoadWarnings(file);
    EXPECT_EQ(warnings, std::vector<std::string>{"Warning: A second visual-data element of the project file is "
                                                 "not read; the layout of its 2 entries is applied to no object "
                                                 "(the first is at line 6) (" +
                                                 file + ":9)\n"});
    EXPECT_EQ(s.Rows("SELECT localName, ifnull(visPositionX, '-'), ifnull(visPositionY, '-') FROM Entity ORDER BY "
                     "localName"),
              (std::vector<std::string>{"A|40|-", "B|-|-"}));
}

// A colour the drawing reads otherwise than it is written is kept and named with its file, line and
// the colour it is drawn in; the forms the drawing reads as written, and an empty value, are silent.
TEST(LoaderPreload, ColoursThatAreNotWrittenAsColoursAreToldWithWhatTheyReadAs)
{
    CLoaderStore s("loaderVisualColours");
    const std::string file = s.WriteFile("colours.xml", R"(<maroka>
  <module name="M" bg-color="#FEEFE3">
    <entity name="A" bg-color="#12345" hdr-color="blue-ish"><field name="id"/></entity>
    <entity name="B" uuid="u-b" bg-color="#1A2B3C80" hdr-color="16711680"><field name="a_id"/></entity>
    <comment caption="c" bg-color="" txt-color="blue"/>
    <association from="B" to="A" color="4294967296" line-color="#GGGGGG"/>
    <region caption="R" bg-color="#1234567"/>
  </module>
  <visual-data>
    <entity uuid="u-b" bg-color="-1"/>
  </visual-data>
</maroka>
)");
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = s.Preload(file);
    const std::string at = " (" + file + ":";
    const std::string form = " is not written #RRGGBB, #RRGGBBAA or as a decimal number; it is read as ";
    EXPECT_EQ(errors.Texts(),
              (std::vector<std::string>{
                  "Warning: The bg-color [#12345] of the [entity] element" + form + "#012345" + at + "3)\n",
                  "Warning: The hdr-color [blue-ish] of the [entity] element" + form + "#000000" + at + "3)\n",
                  "Warning: The txt-color [blue] of the [comment] element" + form + "#000000" + at + "5)\n",
                  "Warning: The color [4294967296] of the [association] element" + form + "#000000" + at + "6)\n",
                  "Warning: The line-color [#GGGGGG] of the [association] element" + form + "#000000" + at + "6)\n",
                  "Warning: The bg-color [#1234567] of the [region] element" + form + "#123456" + at + "7)\n",
                  "Warning: The bg-color [-1] of the [entity] element" + form + "#000000" + at + "10)\n"}));
    // The values are kept for the loader, which stores them as written.
    XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    loader.LoadProject(*preloader, s.cfg, true);
    EXPECT_EQ(s.Rows("SELECT localName, ifnull(visBgColor, '-'), ifnull(visHdrColor, '-') FROM Entity WHERE localName "
                     "IN ('A', 'B') ORDER BY localName"),
              (std::vector<std::string>{"A|#12345|blue-ish", "B|-1|16711680"}));
}

TEST_F(ElementLoaderTest, StrictChecksStopOnlyWhenSwitchedOn)
{
    struct Case
    {
        const char* element;
        const char* strictMessage;
    };
    const std::vector<Case> cases = {
        {"<entity name='\\A\\User' namespace='\\A'/>", ""},
        {"<entity name='User' namespace='\\'/>", ""},
        {"<entity name='\\Other\\User' namespace='\\Other'/>",
         "Integrity error in element [entity] namespace attributes @local-namespace='(NULL)' but "
         "@namespace='\\Other'"},
        {"<entity name='\\A\\X\\User' local-namespace='X' namespace='\\A\\Y'/>",
         "Calculated full namespace [\\A\\X] is different from stored full namespace [\\A\\Y] in element [entity] "},
        {"<entity local-name='User' name='\\A\\Other'/>",
         "Integrity error. Calculated full name [\\A\\User] is different from stored one [\\A\\Other]"},
        {"<entity/>", "Integrity error. Calculated full name [] is different from stored one [(NULL)]"},
    };
    OrmModel::XModule module = s.Repository<OrmModel::CModuleRepository>().GetOrCreate(project, "\\A");
    module->SetNamespace("\\A");
    for (const Case& c : cases)
    {
        CDocument document(c.element);
        loader.m_strictChecks = false;
        EXPECT_EQ(Raised([&] { loader.CalculateAndValidateFullName(document.Root(), module, OrmModel::XRegion()); }),
                  "")
            << c.element;
        loader.m_strictChecks = true;
        EXPECT_EQ(Raised([&] { loader.CalculateAndValidateFullName(document.Root(), module, OrmModel::XRegion()); }),
                  c.strictMessage)
            << c.element;
    }
}

TEST_F(ElementLoaderTest, InsertModeRenamesAndRedirectsReferences)
{
    CDocument first("<maroka><module name='\\App' namespace='\\App'><entity name='User'><field name='id'/>"
                    "</entity></module></maroka>");
    LoadModules(first);
    const int uid = s.Repository<OrmModel::CEntityRepository>()
                        .GetOrCreate(project, OrmModel::XModule(), "\\App\\User", OrmModel::SearchFullName, false)
                        ->GetUid();

    CProjectLoader insert(s.manager, Serialization::enmLoaderModeInsert);
    CDocument pasted("<module name='\\App' namespace='\\App'><entity name='User'><field name='id'/>"
                     "<index name='ix'><index-field name='id'/></index></entity></module>");
    OrmModel::XModule module = insert.LoadModule(pasted.Root(), project, CProjectLoader::enmLoadModulePhaseAll);
    EXPECT_EQ(S(module->GetName()), "\\App2");
    const auto& renamed = insert.m_uniqueNameHelper.GetRenamedNames();
    const char* entityKind = OrmModel::ProjectModel::Entity::Get().GetStaticObjectType();
    EXPECT_EQ(S(renamed.at(entityKind).at("\\App\\User")), "\\App\\User2");
    for (const char* reference : {"User", "\\App\\User"})
        EXPECT_EQ(S(insert.m_uniqueNameHelper.UpdateRerefencedNameByRenammedMap(reference, entityKind)),
                  "\\App\\User2");
    s.manager.Flush();
    EXPECT_EQ(s.Rows("SELECT e.name, e.localName, m.name FROM Entity e JOIN Module m ON e.module_id = m.id ORDER BY "
                     "e.id"),
              (std::vector<std::string>{"\\App\\User|User|\\App", "\\App\\User2|User2|\\App2"}));
    // The index went to the renamed entity, whose element carries its uid.
    EXPECT_EQ(s.Rows("SELECT e.name FROM \"Index\" i JOIN Entity e ON i.entity_id = e.id"),
              std::vector<std::string>{"\\App\\User2"});

    // A uid of an existing object returns it in both modes.
    for (CProjectLoader* l : {&loader, &insert})
    {
        CDocument again("<entity name='Whatever' uid='" + std::to_string(uid) + "'/>");
        OrmModel::XEntity entity = l->LoadEntity(again.Root(), module, OrmModel::XRegion());
        EXPECT_EQ(entity->GetUid(), uid);
        EXPECT_EQ(S(entity->GetName()), "\\App\\User");
    }
}

TEST_F(ElementLoaderTest, LoadersCheckTheirParentThenTheirTag)
{
    OrmModel::XModule module = s.Repository<OrmModel::CModuleRepository>().GetOrCreate(project, "M");
    OrmModel::XEntity entity = s.Repository<OrmModel::CEntityRepository>().GetOrCreate(module, "E");
    OrmModel::XModule noModule;
    OrmModel::XEntity noEntity;
    CDocument wrong("<wrong/>");
    const Velkor::XmlElement e = wrong.Root();
    const OrmModel::XRegion noRegion;
    struct Case
    {
        const char* expected;
        std::function<void()> call;
    };
    const std::string usage = "Invalid CProjectLoader usage. ";
    const std::vector<Case> cases = {
        {"Invalid CProjectLoader usage. objOwnerProject isn't initialized.",
         [&] { loader.LoadModules(e, OrmModel::XProject()); }},
        {"Invalid CProjectLoader usage. objOwnerProject isn't initialized.",
         [&] { loader.LoadModule(e, OrmModel::XProject(), CProjectLoader::enmLoadModulePhaseAll); }},
        {"Invalid CProjectLoader usage. objModule isn't initialized.",
         [&] { loader.LoadRegion(e, noModule, noRegion, CProjectLoader::enmLoadModulePhaseAll); }},
        {"Invalid CProjectLoader usage. objModule isn't initialized.",
         [&] { loader.LoadEntity(e, noModule, noRegion); }},
        {"Invalid CProjectLoader usage. objModule isn't initialized.", [&] { loader.LoadIndexes(e, noModule); }},
        {"Invalid CProjectLoader usage. objCollection isn't initialized.",
         [&] { loader.LoadCollectionEntity(e, OrmModel::XCollection()); }},
        {"Invalid CProjectLoader usage. objEntity isn't initialized.", [&] { loader.LoadField(e, noEntity); }},
        {"Invalid CProjectLoader usage. objEntity isn't initialized.", [&] { loader.LoadInheritances(e, noEntity); }},
        {"Invalid CProjectLoader usage. objIndex isn't initialized.",
         [&] { loader.LoadIndexField(e, OrmModel::XIndex()); }},
        {"Invalid CProjectLoader usage. objManyToMany isn't initialized.",
         [&] { loader.LoadManyToManyEntity(e, OrmModel::XManyToManyAssociation()); }},
        {"Invalid element [wrong] for module load",
         [&] { loader.LoadModule(e, project, CProjectLoader::enmLoadModulePhaseAll); }},
        {"Invalid element [wrong] for region load",
         [&] { loader.LoadRegion(e, module, noRegion, CProjectLoader::enmLoadModulePhaseAll); }},
        {"Invalid element [wrong] for comment load", [&] { loader.LoadComment(e, module, noRegion); }},
        {"Invalid element [wrong] for UniversalObject load", [&] { loader.LoadUniversalObject(e, module, noRegion); }},
        {"Invalid element [wrong] for Embeddeds load", [&] { loader.LoadEmbedded(e, module); }},
        {"Invalid element [wrong] for Embeddeds load", [&] { loader.LoadEmbeddedCollection(e, module); }},
        {"Invalid element [wrong] for entity load", [&] { loader.LoadEntity(e, module, noRegion); }},
        {"Invalid element [wrong] for Collection load", [&] { loader.LoadCollectionObject(e, module, noRegion); }},
        {"Invalid element [wrong] for field load", [&] { loader.LoadField(e, entity); }},
        {"Invalid element [wrong] for index load", [&] { loader.LoadIndex(e, entity); }},
        {"Invalid element [wrong] for associations load", [&] { loader.LoadAssociation(e, module); }},
        {"Invalid element [wrong] for associations load", [&] { loader.LoadAssociationCollection(e, module); }},
        {"Invalid element [wrong] for many-to-many load", [&] { loader.LoadManyToMany(e, module); }},
        {"Invalid element [wrong] for inheritance_parent load", [&] { loader.LoadInheritanceParent(e, entity); }},
        {"Invalid element [wrong] for inheritace_child load", [&] { loader.LoadInheritanceChild(e, entity); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Raised(c.call), c.expected);
    OrmModel::XCollection collection = s.Repository<OrmModel::CCollectionRepository>().GetOrCreate(module, "C");
    EXPECT_NE(Raised([&] { loader.LoadCollectionEntity(e, collection); }).find("[wrong]"), std::string::npos);
    // The parent check comes first, also when the tag is wrong as well; nothing was created.
    s.manager.Flush();
    EXPECT_EQ(s.Count("Field") + s.Count("Region") + s.Count("Comment"), 0);
}
} // namespace

namespace
{
// Names that differ only in ASCII letter case are one name per module (entities, regions' ones
// too) and per entity (its field children only): each later one is told at its line with the
// first one's, in document order, entities of a module before their fields; lists past a few
// names, bytes that the C library does not fold (UTF-8), other tags, nameless fields, other
// modules and lines past 65535 included.
TEST(LoaderPreload, NamesRepeatedWithoutRegardToCaseAreToldAtTheLaterElement)
{
    CLoaderStore s("loaderRepeatedNames");
    std::string text = "<maroka>\n<module name=\"M\">\n<entity name=\"Big\">\n"; // lines 1-3
    for (int i = 0; i < 20; ++i)                                                 // lines 4-23
        text += "<field name=\"f" + std::to_string(i) + "\"/>\n";
    text += "<Field name=\"F0\"/>\n<field name=\"F3\"/>\n<!-- x --><field/>\n<field name=\"f3\"/>\n</entity>\n";
    for (int i = 0; i < 20; ++i) // lines 29-48
        text += "<entity name=\"E" + std::to_string(i) + "\">" +
                (i == 2   ? "<field name=\"\xC3\x89T\xC3\x89\"/><field name=\"\xC3\xA9t\xC3\xA9\"/>"
                 : i == 4 ? "<field name=\"Id\"/><orm-attributes/><field name=\"iD\"/>"
                          : "<field name=\"id\"/>") +
                "</entity>\n";
    text += "<region caption=\"R\">\n<entity name=\"e7\"/>\n</region>\n<entity name=\"BIG\"/>\n</module>\n"; // 49-53
    text += "<module name=\"N\">\n<entity name=\"Big\"><field name=\"F3\"/></entity>\n</module>\n";          // 54-56
    text += "<module name=\"Far\">" + std::string(66000, '\n');                                              // 57
    text += "<entity name=\"Deep\"><field name=\"k\"/>\n<field name=\"K\"/></entity>\n<entity name=\"DEEP\"/>\n";
    text += "</module>\n</maroka>\n";
    const std::string file = s.WriteFile("repeated.xml", text.c_str());
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    s.Preload(file);
    const auto told = [&](const char* kind, const std::string& name, const char* within, const char* owner, int first,
                          int line) {
        return std::string("Warning: The ") + kind + " [" + name + "] of " + within + " [" + owner +
               "] is written a second time (first at line " + std::to_string(first) + "); the two are loaded as one (" +
               file + ":" + std::to_string(line) + ")\n";
    };
    const int deep = 57 + 66000;
    EXPECT_EQ(errors.Texts(), (std::vector<std::string>{
                                  told("entity", "e7", "module", "M", 36, 50),
                                  told("entity", "BIG", "module", "M", 3, 52),
                                  told("field", "F3", "entity", "Big", 7, 25),
                                  told("field", "f3", "entity", "Big", 7, 27),
                                  told("field", "iD", "entity", "E4", 33, 33),
                                  told("entity", "DEEP", "module", "Far", deep, deep + 2),
                                  told("field", "K", "entity", "Deep", deep, deep + 1),
                              }));
}
} // namespace

namespace
{
// Modules written twice of one name and namespace in any letter case are loaded as one: an entity of
// one name in both is told as a repeated entity is, where it was loaded into the first untold; the
// name under another namespace is not (the load fails naming both entities).
TEST(LoaderPreload, EntitiesOfModulesLoadedAsOneAreToldAsRepeated)
{
    CLoaderStore s("loaderRepeatedAcrossModules");
    const std::string file =
        s.WriteFile("modules.xml", "<maroka>\n"
                                   "<module name=\"Shop\" namespace=\"\\Shop\">\n<entity name=\"A\"/>\n</module>\n"
                                   "<module name=\"shop\" namespace=\"\\shop\">\n<entity name=\"B\"/>\n"
                                   "<entity name=\"a\"/>\n</module>\n"
                                   "<module name=\"M\" namespace=\"\\M\">\n<entity name=\"A\"/>\n</module>\n"
                                   "<module name=\"M\" namespace=\"\\N\">\n<entity name=\"A\"/>\n</module>\n"
                                   "</maroka>\n");
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    s.Preload(file);
    EXPECT_EQ(errors.Texts(),
              (std::vector<std::string>{
                  "Warning: The entity [a] of module [shop] is written a second time (first at line 3); the two are "
                  "loaded as one (" +
                      file + ":7)\n",
                  "Warning: The module [shop] is written a second time (first at line 2); the two are loaded as one (" +
                      file + ":5)\n",
                  "Warning: The module [M] is written a second time (first at line 9); the two are loaded as one (" +
                      file + ":12)\n",
              }));
}

// The same when the two modules come from the project file and a module file: the entity is told at
// the module file's line with the project file's place, and one file's own entity is not told again.
TEST(LoaderPreload, EntitiesOfModulesOfTwoFilesLoadedAsOneAreToldWithBothFiles)
{
    CLoaderStore s("loaderRepeatedAcrossFiles");
    const std::string folder = s.folder.path().toStdString();
    s.WriteFile("project.xml", "<maroka>\n"
                               "<module name=\"Shop\" namespace=\"\\Shop\">\n<entity name=\"A\"/>\n</module>\n"
                               "<external-module storage-path=\"m.xml\"/>\n"
                               "</maroka>\n");
    s.WriteFile("m.xml", "<maroka version=\"1.1.3.1584\">\n"
                         "<module name=\"shop\" namespace=\"\\shop\">\n<entity name=\"B\"/>\n"
                         "<entity name=\"a\"/>\n<entity name=\"b\"/>\n</module>\n"
                         "</maroka>\n");
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    s.Preload(folder + "/project.xml");
    EXPECT_EQ(errors.Texts(),
              (std::vector<std::string>{
                  "Warning: The entity [b] of module [shop] is written a second time (first at line 3); the two are "
                  "loaded as one (" +
                      folder + "/m.xml:5)\n",
                  "Warning: The module [shop] is written a second time (first at " + folder +
                      "/project.xml:2); the two are loaded as one (" + folder + "/m.xml:2)\n",
                  "Warning: The entity [a] of module [shop] is written a second time (first at " + folder +
                      "/project.xml:3); the two are loaded as one (" + folder + "/m.xml:4)\n",
              }));
}

// A module file is read once, whatever path names it (by device and inode: a link, dots, the project
// file itself), and each path that names it again is told at its element.
TEST(LoaderPreload, AFileNamedAgainByAnyPathIsNotReadAgain)
{
    CLoaderStore s("loaderFileNamedAgain");
    const std::string folder = s.folder.path().toStdString();
    s.WriteFile("m.xml", "<maroka version=\"1.1.3.1584\">\n<module name=\"N\"/>\n</maroka>\n");
    const std::string project = s.WriteFile("p.xml", "<maroka>\n<module name=\"M\"/>\n"
                                                     "<external-module storage-path=\"m.xml\"/>\n"
                                                     "<external-module storage-path=\"./m.xml\"/>\n"
                                                     "<external-module storage-path=\"sub/../m.xml\"/>\n"
                                                     "<external-module storage-path=\"m-link.xml\"/>\n"
                                                     "<external-module storage-path=\"p.xml\"/>\n"
                                                     "<external-module storage-path=\"p-link.xml\"/>\n"
                                                     "</maroka>\n");
    ASSERT_TRUE(QDir(QString::fromStdString(folder)).mkdir("sub"));
    ASSERT_TRUE(QFile::link(QString::fromStdString(folder + "/m.xml"), QString::fromStdString(folder + "/m-link.xml")));
    ASSERT_TRUE(QFile::link(QString::fromStdString(project), QString::fromStdString(folder + "/p-link.xml")));
    OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = s.Preload(project);
    const auto told = [&](const char* path, const char* what, int line) {
        return std::string("Warning: External module [") + path + "] " + what + "; it is not read again (" + project +
               ":" + std::to_string(line) + ")\n";
    };
    EXPECT_EQ(errors.Texts(), (std::vector<std::string>{
                                  told("./m.xml", "is named a second time", 4),
                                  told("sub/../m.xml", "is named a second time", 5),
                                  told("m-link.xml", "is named a second time", 6),
                                  told("p.xml", "is the project file itself", 7),
                                  told("p-link.xml", "is the project file itself", 8),
                              }));
    EXPECT_EQ(1u, preloader->m_document.GetXPathAsElements("/maroka/module[@name='N']", {})->size());
}

// Across files only a module's own entities meet (its regions' too, not a module's inside it), and
// an entity repeated within its own file is told there alone, not again with the other file's.
TEST(LoaderPreload, RepeatsAcrossFilesAreTheModulesOwnEntitiesNotToldTwice)
{
    const struct
    {
        const char* project;
        const char* module;
        std::vector<std::string> expected; // "LINE FIRST" of each entity warning, FIRST a line or a file's
    } cases[] = {
        // Sub's A is not Shop's; B in Shop's region is.
        {"<module name=\"Shop\">\n<module name=\"Sub\">\n<entity name=\"A\"/>\n</module>\n<region>\n<entity "
         "name=\"B\"/>\n</region>\n</module>\n",
         "<module name=\"Shop\">\n<entity name=\"A\"/>\n<entity name=\"B\"/>\n</module>\n",
         {"4 project.xml:7"}},
        // The second a of m.xml is told within m.xml only.
        {"<module name=\"Shop\">\n<entity name=\"A\"/>\n</module>\n",
         "<module name=\"Shop\">\n<entity name=\"a\"/>\n<entity name=\"a\"/>\n</module>\n",
         {"4 line 3", "3 project.xml:3"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.project);
        CLoaderStore s("loaderRepeatedOwnEntities");
        const std::string folder = s.folder.path().toStdString();
        s.WriteFile(
            "project.xml",
            (std::string("<maroka>\n") + c.project + "<external-module storage-path=\"m.xml\"/>\n</maroka>\n").c_str());
        s.WriteFile("m.xml", (std::string("<maroka>\n") + c.module + "</maroka>\n").c_str());
        OrmTest::CChannelCapture errors{Velkor::MessageCenter::g_channelError};
        s.Preload(folder + "/project.xml");
        std::vector<std::string> told;
        const std::regex entity("Warning: The entity \\[.*\\] of module \\[.*\\] is written a second time \\(first at "
                                "(.*)\\); the two are loaded as one \\(.*/m\\.xml:([0-9]+)\\)\n");
        for (const std::string& text : errors.Texts())
        {
            std::smatch match;
            if (std::regex_match(text, match, entity))
            {
                std::string first = match[1];
                if (first.rfind(folder + "/", 0) == 0)
                    first = first.substr(folder.size() + 1);
                told.push_back(match[2].str() + " " + first);
            }
        }
        EXPECT_EQ(c.expected, told) << ::testing::PrintToString(errors.Texts());
    }
}
} // namespace
