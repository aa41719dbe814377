// The element writers and the traversal: option bits, value forms, uuids, ORM attributes,
// dispatch by type, relation elements under the enclosing module or the clipboard root, load and
// sort orders, regions and owning sides.
#include "Logic/xmlSerialization/projectSaver/tests/saverTestSupport.h"

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociationEntity.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace SaverTest;
using namespace XmlSerialization;

// The project that the WriterTest cases load. Its odd values feed checks below: size="0" has to
// come back although b_id has no size at all, description="(NULL)" has to vanish, and the storage
// path goes in with a backslash and comes out as mods/m.xml. The raw string needs its X delimiter,
// because (NULL)" holds the two characters that would end a plain one.
const char kProject[] = R"X(<maroka version="1.1.3.1584" name="P" description="the project" uuid="u-p">
  <orm-attributes><attribute name="note" value="p"/></orm-attributes>
  <module name="M" namespace="\M" storage-path="mods\m.xml" uuid="u-m" export-format="Directory" export-path="out" description="mod" position-x="5" position-y="6" bg-color="#eeeeee">
    <entity name="A" uuid="u-a" description="" position-x="1">
      <orm-attributes><attribute name="table" value="as"/></orm-attributes>
      <field name="id" type="integer" size="0" primary="true" uuid="u-a-id"/>
      <field name="b_id" type="integer" required="false" description="(NULL)"/>
    </entity>
    <entity name="B" uuid="u-b"><field name="id" type="integer" primary="true" auto-increment="true"/></entity>
    <association from="A" to="B" owner-alias="b" many-owner="false" uuid="u-ab">
      <association-field from="b_id" to="id" uuid="u-ab-pair"/>
    </association>
    <embedded from="A" to="B" owner-alias="e" uuid="u-emb"/>
    <collection name="Bs" uuid="u-bs" position-x="3" description="all b"><collection-entity name="B" discriminator-value=""/></collection>
    <migrations version="1.0"><revision uuid="r1" date="2026-12-01 10:00:00"><element type="entity" action="add" uuid="u-a"/></revision></migrations>
  </module>
</maroka>)X";

// GoogleTest builds a new fixture for each test, so a test loads the project anew and may change
// the model. The store is declared before the project: it exists when the constructor body loads,
// and it is destroyed after the project handle.
class WriterTest : public ::testing::Test
{
protected:
    WriterTest() : s("saverWriters") { project = LoadText(s, kProject); }
    OrmModel::XModule Module() { return SaverDetail::ItemOf<OrmModel::XModule>(project->GetModules(false), 0); }
    // Looks an entity up by its local name. Without a match the handle is empty, and the tests use
    // the result unchecked, so the name has to be one that kProject declares.
    OrmModel::XEntity Entity(const std::string& name)
    {
        OrmModel::XEntityArray entities = Module()->GetEntities(false);
        for (size_t i = 0; i < entities->GetCount(); ++i)
            if (S(entities->GetAt(i)->GetLocalName()) == name)
                return SaverDetail::ItemOf<OrmModel::XEntity>(entities, i);
        return OrmModel::XEntity();
    }
    CLoaderStore s;
    OrmModel::XProject project;
};

TEST_F(WriterTest, EachOptionBitDoesWhatItsTableSays)
{
    // One row: option bits, an XPath expression and its result. Numbers and booleans are compared
    // as text, so a count reads "0" and a comparison reads "true".
    struct Case
    {
        int options;
        std::string expression;
        std::string expected;
    };
    // Where an option moves something, both places are checked: with SaveOptionVisualInline
    // position-x is found on the entity and visual-data is gone. The uuid row skips the
    // visual-data and migrations subtrees, where a uuid tells which object an entry belongs to, so
    // it counts the uuids of the objects alone.
    const std::vector<Case> cases = {
        // The default form: visual attributes in visual-data, uuids, the stored log copied last.
        {0, "count(/maroka/module/entity[@position-x])", "0"},
        {0, "string(/maroka/visual-data/entity[@uuid='u-a']/@position-x)", "1"},
        {0, "count(//@uuid) > 5", "true"},
        {0, "name(/maroka/module/*[last()])", "migrations"},
        {0, "string(/maroka/module/migrations/revision/@uuid)", "r1"},
        {0, "count(//@root-export-path)", "0"},
        {SaveOptionNoVisualData, "count(//visual-data) + count(//@position-x)", "0"},
        {SaveOptionVisualInline, "string(//entity[@local-name='A']/@position-x)", "1"},
        {SaveOptionVisualInline, "count(//visual-data)", "0"},
        {SaveOptionExport, "count(/maroka/@root-export-path)", "1"},
        // The export form: the verbose export of the module's changes instead of the stored log.
        {SaveOptionExport, "count(//migrations)", "1"},
        {SaveOptionExport, "count(/maroka/module/migrations/revision[@short-uuid='r1']/element[@uuid='u-a'])", "1"},
        {SaveOptionNoUuid, "count(//*[not(ancestor-or-self::visual-data) and not(ancestor-or-self::migrations)]/@uuid)",
         "0"},
        {SaveOptionNoMigrations, "count(//migrations)", "0"},
        {SaveOptionNoMigrations | SaveOptionExport, "count(//migrations)", "0"},
        // The in-memory save writes every module inline, with its storage path.
        {0, "string(/maroka/module/@storage-path)", "mods/m.xml"},
        {0, "count(//external-module)", "0"},
    };
    // Every row saves the project again, so no row reads a document made with other options.
    for (const Case& c : cases)
        EXPECT_EQ(CSaved(s, project, c.options).Value(c.expression), c.expected) << c.options << " " << c.expression;
}

TEST_F(WriterTest, ValueFormsFollowTheFormat)
{
    OrmModel::XAssociation association =
        SaverDetail::ItemOf<OrmModel::XAssociation>(Entity("A")->GetFromAssociations(false), 0);
    // Two states of a flag that may be unset: false on many-owner has to be written as false, null
    // on many-inverse has to leave the attribute out.
    association->SetManyOwners(Velkor::CBool(false));
    association->SetManyInverse(Velkor::CBool::Null());
    // Empty, not null. XPath gives an empty string for a missing attribute too, so the table asks
    // twice: the count of 1 shows that the attribute is there, the string that it is empty.
    Entity("A")->SetDescription(XString(""));
    CSaved saved(s, project, SaveOptionVisualInline);
    struct Case
    {
        std::string expression;
        std::string expected;
    };
    // A false flag is left out as a rule: required="false" of b_id has to vanish, and the search
    // over all attributes allows the text false on many-owner and many alone.
    const std::vector<Case> cases = {
        {"string(//field[@name='id']/@size)", "0"},
        {"count(//field[@name='b_id']/@size)", "0"},
        {"count(//field[@name='b_id']/@required)", "0"},
        {"count(//field[@name='b_id']/@description)", "0"},
        {"count(//entity[@local-name='A']/@description)", "1"},
        {"string(//entity[@local-name='A']/@description)", ""},
        {"count(//@*[.='false'][name()!='many-owner' and name()!='many'])", "0"},
        {"string(//association/@many-owner)", "false"},
        {"count(//association/@many-inverse)", "0"},
        {"string(//embedded/@many)", "false"},
        {"count(//collection-entity/@uuid) + count(//collection-entity/@discriminator-value)", "0"},
        {"string(//association/association-field/@uuid)", "u-ab-pair"},
        {"string(//field[@name='id']/@primary)", "true"},
        {"string(/maroka/@mvc)", "Symfony"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saved.Value(c.expression), c.expected) << c.expression;
    // The lists are compared as vectors, so the order counts as much as the names. An entity ends
    // with its uuid, after position-x.
    EXPECT_EQ(saved.AttributeNames("//entity[@local-name='A']"),
              (std::vector<std::string>{"name", "local-name", "namespace", "description", "position-x", "uuid"}));
    // The collection carries its uuid before its visual attributes.
    EXPECT_EQ(saved.AttributeNames("//collection"),
              (std::vector<std::string>{"name", "local-name", "namespace", "description", "uuid", "position-x"}));
    EXPECT_EQ(
        saved.AttributeNames("/maroka/module"),
        (std::vector<std::string>{"name", "local-name", "namespace", "local-namespace", "storage-path", "export-format",
                                  "export-path", "description", "position-x", "position-y", "bg-color", "uuid"}));
    // Relations follow their entity under the module; the module's ORM attributes, then its log, last.
    EXPECT_EQ(saved.ChildNames("/maroka/module"),
              (std::vector<std::string>{"entity", "association", "embedded", "entity", "collection", "migrations"}));
    // The input has orm-attributes before the fields of A; the writer puts it after them.
    EXPECT_EQ(saved.ChildNames("//entity[@local-name='A']"),
              (std::vector<std::string>{"field", "field", "orm-attributes"}));
}

TEST_F(WriterTest, TriStateAndManyValuesSetInTheModel)
{
    OrmModel::XAssociation association =
        SaverDetail::ItemOf<OrmModel::XAssociation>(Entity("A")->GetFromAssociations(false), 0);
    association->SetManyInverse(Velkor::CBool(true));
    // Unlike many-owner, a false parent-required is not written, so the last check expects a count
    // of 0.
    association->SetParentRequired(Velkor::CBool(false));
    OrmModel::XEmbedded embedded = SaverDetail::ItemOf<OrmModel::XEmbedded>(Entity("A")->GetFromEmbeddeds(false), 0);
    // The model holds a number here and the file a flag: 2 has to come out as true, while the
    // untouched embedded comes out as false in ValueFormsFollowTheFormat.
    embedded->SetMany(2);
    Velkor::CXmlManipulator document;
    // A relation goes under the enclosing module or the clipboard root, so a document without
    // modules needs a root of this name. SaveObjectByTypeWritesWhereItIsTold shows the exception
    // that another root leads to.
    document.NewDocument("maroka-clipboard", Velkor::XmlNamespace());
    CProjectSaver saver(s.manager, 0x26);
    saver.SaveObjectByType(Base(embedded), document.GetRootElement());
    saver.SaveObjectByType(Base(association), document.GetRootElement());
    EXPECT_EQ(S(document.GetXPathAsValue("string(//embedded/@many)", {})), "true");
    EXPECT_EQ(S(document.GetXPathAsValue("string(//association/@many-inverse)", {})), "true");
    EXPECT_EQ(S(document.GetXPathAsValue("count(//association/@parent-required)", {})), "0");
}

TEST_F(WriterTest, UuidsNullEmptyAndLeftOut)
{
    OrmModel::XField a = SaverDetail::ItemOf<OrmModel::XField>(Entity("A")->GetFields(false), 0);
    OrmModel::XField b = SaverDetail::ItemOf<OrmModel::XField>(Entity("B")->GetFields(false), 0);
    // A null uuid leaves the attribute out, an empty one is written as an empty attribute. The
    // count of 1 for entity B tells the two apart, since the string of a missing attribute would
    // be empty as well.
    a->SetUuid(String::NullString());
    b->SetUuid(XString(""));
    CSaved saved(s, project, SaveOptionNoVisualData);
    EXPECT_EQ(saved.Value("count(//entity[@local-name='A']/field[@name='" + S(a->GetName()) + "']/@uuid)"), "0");
    EXPECT_EQ(saved.Value("count(//entity[@local-name='B']/field/@uuid)"), "1");
    EXPECT_EQ(saved.Value("string(//entity[@local-name='B']/field/@uuid)"), "");
}

TEST_F(WriterTest, OrmAttributesOnlyWithARootAndOnlyOnObjectsThatHaveThem)
{
    CSaved saved(s, project, 0);
    EXPECT_EQ(saved.Value("count(/maroka/orm-attributes)"), "1");
    EXPECT_EQ(saved.Value("count(//entity[@local-name='B']/orm-attributes)"), "0");
    // An association field has a uuid but no ORM attributes, and its element is written along with
    // its association, not through the dispatch by type. Both calls below have to raise, with the
    // type named in the message.
    OrmModel::XAssociationField pair = SaverDetail::ItemOf<OrmModel::XAssociationField>(
        SaverDetail::ItemOf<OrmModel::XAssociation>(Entity("A")->GetFromAssociations(false), 0)
            ->GetAssociationFields(false),
        0);
    CProjectSaver saver(s.manager, 0);
    EXPECT_EQ(Raised([&] { saver.SaveOrmAttributes(saved.First("/maroka"), pair.GetPtr()); }),
              "Trying to save ORM Attribute for object [AssociationField] which doesn't support ORM Attributes");
    EXPECT_EQ(Raised([&] { saver.SaveObjectByType(Base(pair), saved.First("/maroka")); }),
              "Unknown object type [AssociationField]");
}

TEST_F(WriterTest, SaveObjectByTypeWritesWhereItIsTold)
{
    CDocument target("<target/>");
    CProjectSaver saver(s.manager, SaveOptionNoVisualData);
    // A project is written onto the given element itself: the root stays a target element and
    // receives name, uuid and orm-attributes. The modules are not followed, hence the count of 0.
    saver.SaveObjectByType(Base(project), target.Root());
    EXPECT_EQ(S(target.Root()->GetAttribute("name")), "P");
    EXPECT_EQ(S(target.Root()->GetAttribute("uuid")), "u-p");
    EXPECT_EQ(S(target.m_document.GetXPathAsValue("count(//module)", {})), "0");
    EXPECT_EQ(S(target.m_document.GetXPathAsValue("count(/target/orm-attributes)", {})), "1");

    // A module becomes a child of the target. This saver lacks SaveOptionModulesInline, so no
    // storage path is written. The next saver appends to the same target, which is why its check
    // reads module[2].
    saver.SaveObjectByType(Base(Module()), target.Root());
    EXPECT_EQ(S(target.m_document.GetXPathAsValue("count(//module/@storage-path)", {})), "0");
    CProjectSaver inlineSaver(s.manager, SaveOptionNoVisualData | SaveOptionModulesInline);
    inlineSaver.SaveObjectByType(Base(Module()), target.Root());
    EXPECT_EQ(S(target.m_document.GetXPathAsValue("string(//module[2]/@storage-path)", {})), "mods/m.xml");

    CDocument clipboard("<maroka-clipboard/>");
    CProjectSaver copy(s.manager, 0x26);
    // Copying an entity takes along the association and the embedded that start from it, placed
    // directly under the clipboard root. With these option bits no uuid is written.
    copy.SaveObjectByType(Base(Entity("A")), clipboard.Root());
    EXPECT_EQ(S(clipboard.m_document.GetXPathAsValue("count(/maroka-clipboard/association)", {})), "1");
    EXPECT_EQ(S(clipboard.m_document.GetXPathAsValue("count(/maroka-clipboard/embedded)", {})), "1");
    EXPECT_EQ(S(clipboard.m_document.GetXPathAsValue("count(//@uuid)", {})), "0");

    CDocument outside("<outside/>");
    // The relations of A need a module or the clipboard root above them; neither is found from
    // here, so the call raises.
    EXPECT_EQ(Raised([&] { copy.SaveObjectByType(Base(Entity("A")), outside.Root()); }),
              "Can't find parent element [module] in element [entity]");
    EXPECT_NE(Raised([&] { copy.SaveObjectByType(Velkor::Orm::XOrmObjectBase(), outside.Root()); }), "");
}

// ---------------------------------------------------------------------------------------------
// Traversal

class TraversalTest : public ::testing::Test
{
protected:
    TraversalTest() : s("saverTraversal") {}
    CLoaderStore s;
};

TEST_F(TraversalTest, EntitiesByLoadOrderFieldsBySortOrder)
{
    OrmModel::XProject project = LoadText(s, R"X(<maroka version="1.1.3.1584" name="P"><module name="M">
      <entity name="E1"><field name="a"/><field name="b"/><field name="c"/></entity>
      <entity name="E2"/><entity name="E3"/><entity name="E4"/></module></maroka>)X");
    OrmModel::XEntityArray entities =
        SaverDetail::ItemOf<OrmModel::XModule>(project->GetModules(false), 0)->GetEntities(false);
    // The orders 2, 5, 7, 7 give E2, E1, E3, E4, where file order would begin with E1. E3 and E4
    // tie at 7 and have to stay as they stand in the file. Reading with at() makes a name missing
    // from the map throw instead of counting as order 0.
    const std::map<std::string, int> orders = {{"E1", 5}, {"E2", 2}, {"E3", 7}, {"E4", 7}};
    for (size_t i = 0; i < entities->GetCount(); ++i)
    {
        entities->GetAt(i)->SetInnerLoadOrder(orders.at(S(entities->GetAt(i)->GetLocalName())));
        OrmModel::XFieldArray fields = entities->GetAt(i)->GetFields(false);
        for (size_t f = 0; f < fields->GetCount(); ++f)
        {
            // The orders run against the file: a gets 10, b 9 and c 8, so a save by sort order
            // gives cba. The index stays below 3, so the unsigned subtraction cannot wrap.
            fields->GetAt(f)->SetSortOrder(int(10 - f));
            s.manager.Persist(fields->GetAt(f));
        }
        s.manager.Persist(entities->GetAt(i));
    }
    s.manager.Flush();
    CSaved saved(s, project, SaveOptionNoVisualData);
    // The position in //entity[1] counts within the parent. The four entities share one module, so
    // each expression finds one element; fields exist in E1 alone.
    EXPECT_EQ(saved.Value("concat(//entity[1]/@local-name, //entity[2]/@local-name, //entity[3]/@local-name, "
                          "//entity[4]/@local-name)"),
              "E2E1E3E4")
        << ::testing::PrintToString(s.Rows("SELECT name, innerLoadOrder, id FROM Entity"));
    EXPECT_EQ(saved.Value("concat(//field[1]/@name, //field[2]/@name, //field[3]/@name)"), "cba");
}

TEST_F(TraversalTest, RegionsHoldTheirObjectsAndRelationsFollowUnderTheModule)
{
    OrmModel::XProject project = LoadText(s, R"X(<maroka version="1.1.3.1584" name="P"><module name="M" namespace="\M">
      <entity name="Out"><field name="id"/></entity>
      <region caption="R" uuid="u-r">
        <entity name="In"><field name="out_id"/></entity>
        <comment caption="c"/>
        <region caption="Inner" uuid="u-inner"><entity name="Deep"/></region>
      </region>
      <association from="In" to="Out" owner-alias="out"><association-field from="out_id" to="id"/></association>
    </module></maroka>)X");
    CSaved saved(s, project, SaveOptionNoVisualData);
    // The association starts at In, which lies inside the region, and still has to stand directly
    // under the module, after the region. The count of 1 shows that the region holds no second
    // copy.
    EXPECT_EQ(saved.ChildNames("/maroka/module"), (std::vector<std::string>{"entity", "region", "association"}));
    EXPECT_EQ(saved.ChildNames("/maroka/module/region"), (std::vector<std::string>{"entity", "comment", "region"}));
    EXPECT_EQ(saved.Value("count(//association)"), "1");
    EXPECT_EQ(saved.Value("count(/maroka/module/region[@uuid='u-inner'])"), "0");
    EXPECT_EQ(saved.Value("string(/maroka/module/region/region/entity/@local-name)"), "Deep");
    // Out, In and Deep: three elements mean that no entity is written both in its region and under
    // the module.
    EXPECT_EQ(saved.Value("count(//entity)"), "3");
}

TEST_F(TraversalTest, AManyToManyRelationWithoutOwningSideGetsItsFirstSide)
{
    OrmModel::XProject project = LoadText(s, R"X(<maroka version="1.1.3.1584" name="P"><module name="M">
      <entity name="A"><field name="id" primary="true"/></entity>
      <entity name="B"><field name="id" primary="true"/></entity>
      <entity name="AB"/>
      <many-to-many mn-entity="AB">
        <many-to-many-entity name="A" owning-side="true"/><many-to-many-entity name="B"/>
      </many-to-many>
    </module></maroka>)X");
    OrmModel::XEntityArray entities =
        SaverDetail::ItemOf<OrmModel::XModule>(project->GetModules(false), 0)->GetEntities(false);
    OrmModel::XManyToManyAssociation relation;
    // The test does not assume which entity hands out the relation: it takes it from an entity
    // that has exactly one, and the last such entity wins.
    for (size_t i = 0; i < entities->GetCount(); ++i)
        if (entities->GetAt(i)->GetManyToManyAssociations(false)->GetCount() == 1)
            relation = SaverDetail::ItemOf<OrmModel::XManyToManyAssociation>(
                entities->GetAt(i)->GetManyToManyAssociations(false), 0);
    ASSERT_FALSE(relation.IsEmpty());
    OrmModel::XManyToManyAssociationEntityArray sides = relation->GetManyToManyEntities(false);
    ASSERT_EQ(sides->GetCount(), 2u);
    // One owning side is kept as it is.
    EXPECT_EQ(CSaved(s, project, SaveOptionNoVisualData)
                  .Value("concat(//many-to-many-entity[1]/@owning-side, //many-to-many-entity[2]/@owning-side)"),
              "truefalse");
    // With both sides cleared the save has to choose, and the first side becomes the owner. The
    // second side is written as false, not left out.
    sides->GetAt(0)->SetIsOwningSide(0);
    sides->GetAt(1)->SetIsOwningSide(0);
    EXPECT_EQ(CSaved(s, project, SaveOptionNoVisualData)
                  .Value("concat(//many-to-many-entity[1]/@owning-side, //many-to-many-entity[2]/@owning-side)"),
              "truefalse");
    // The choice reaches the model, not just the document: after the save the first side reads 1.
    EXPECT_EQ(sides->GetAt(0)->GetIsOwningSide(), 1);
    EXPECT_EQ(sides->GetAt(1)->GetIsOwningSide(), 0);
}
} // namespace
