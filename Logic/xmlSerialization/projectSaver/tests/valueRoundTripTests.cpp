// Values and orders that a load, a save and a second load keep: tri-state flags set to false,
// empty descriptions, the module order of a project whose module files stand between its
// inline modules, and the columns of collections and their members, column by column.
#include "Logic/xmlSerialization/projectSaver/tests/saverTestSupport.h"

#include "Logic/xmlSerialization/projectSaver/projectSaverInternals.h"

#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"

#include <gtest/gtest.h>

namespace
{
using namespace SaverTest;

// Each kind of value appears both written out and left out: A has an empty description and B has
// none, u-ab sets both flags to false and u-ba omits many-inverse. The two external modules stand
// between inline ones, so loading or saving all inline modules first would change the order.
const char kValuesProject[] = R"X(<maroka version="1.1.3.1584" name="P" description="" mvc="Symfony" orm="Doctrine2">
  <module name="First" namespace="\First" uuid="u-first" description="">
    <entity name="A" uuid="u-a" description="">
      <field name="id" type="integer" primary="true" uuid="u-a-id"/>
      <field name="b_id" type="integer" description="" uuid="u-a-b"/>
    </entity>
    <entity name="B" uuid="u-b"><field name="id" type="integer" primary="true" uuid="u-b-id"/></entity>
    <association from="A" to="B" owner-alias="b" many-owner="false" many-inverse="false" description="" uuid="u-ab">
      <association-field from="b_id" to="id" uuid="u-ab-pair"/>
    </association>
    <association from="B" to="A" owner-alias="a" many-owner="true" uuid="u-ba">
      <association-field from="id" to="id" uuid="u-ba-pair"/>
    </association>
  </module>
  <external-module storage-path="second.module.xml"/>
  <module name="Third" namespace="\Third" uuid="u-third"/>
  <external-module storage-path="fourth.module.xml"/>
  <module name="Fifth" namespace="\Fifth" uuid="u-fifth"/>
</maroka>)X";

// Builds the text of a module file with an empty description. The raw strings keep the backslash
// as it is, so the name Second gives the namespace \Second.
std::string ValuesModuleFile(const char* name, const char* uuid)
{
    // The first piece is made a std::string because two character pointers can't be joined with a
    // plus sign.
    return std::string(R"(<maroka version="1.1.3.1584" mvc="Symfony" orm="Doctrine2"><module name=")") + name +
           R"(" namespace="\)" + name + R"(" uuid=")" + uuid + R"(" description=""/></maroka>)";
}

// What the store holds of the values and orders under test.
std::vector<std::string> HeldValues(CLoaderStore& s)
{
    // The queries read the database directly and would miss changes still pending in the manager.
    s.manager.Flush();
    std::vector<std::string> rows;
    // Each query starts with a fixed word, so a row tells which table it came from. SQLite's
    // quote() turns NULL into the text NULL and an empty string into two quote marks, which keeps
    // the two apart in the rows. Modules are listed by id, which shows the order they were stored
    // in; the other lists go by uuid, which doesn't depend on that order.
    for (const char* query :
         {"SELECT 'project', description IS NULL, quote(description) FROM Project",
          "SELECT 'modules', group_concat(name, ',') FROM (SELECT name FROM Module ORDER BY id)",
          "SELECT 'module', name, quote(description) FROM Module ORDER BY uuid",
          "SELECT 'entity', name, quote(description) FROM Entity ORDER BY uuid",
          "SELECT 'field', name, quote(description) FROM Field ORDER BY uuid",
          "SELECT 'association', uuid, quote(manyOwners), quote(manyInverse), quote(description) FROM Association "
          "ORDER BY uuid"})
        for (const std::string& row : s.Rows(query))
            rows.push_back(row);
    return rows;
}

// The values are compared with one expected list after the first load and again after a save and a
// reload, so a value that is lost at either step shows up at that step.
TEST(ValueRoundTrip, FalseFlagsEmptyDescriptionsAndTheModuleOrderStay)
{
    CLoaderStore first("valueRoundTripFirst");
    const std::string base = first.folder.path().toStdString();
    // WriteFile opens the file but doesn't create its folder, so the folder must exist first.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(base + "/source")));
    WriteFile(base + "/source/project.maroka", kValuesProject);
    // The file names must match the storage-path values in kValuesProject, since the loader finds
    // the modules through them.
    WriteFile(base + "/source/second.module.xml", ValuesModuleFile("Second", "u-second"));
    WriteFile(base + "/source/fourth.module.xml", ValuesModuleFile("Fourth", "u-fourth"));
    OrmModel::XProject loaded = LoadFile(first, base + "/source/project.maroka");
    // Rows are sorted by uuid and not by name: the fields come as u-a-b, u-a-id, u-b-id, which
    // gives b_id, id, id. The omitted many-inverse of u-ba is held as 0, while an omitted
    // description stays NULL.
    const std::vector<std::string> expected = {
        "project|0|''",
        "modules|\\First,\\Second,\\Third,\\Fourth,\\Fifth",
        "module|\\Fifth|NULL",
        "module|\\First|''",
        "module|\\Fourth|''",
        "module|\\Second|''",
        "module|\\Third|NULL",
        "entity|\\First\\A|''",
        "entity|\\First\\B|NULL",
        "field|b_id|''",
        "field|id|NULL",
        "field|id|NULL",
        "association|u-ab|0|0|''",
        "association|u-ba|1|0|NULL",
    };
    EXPECT_EQ(HeldValues(first), expected);

    CProjectSaver(first.manager, 0).SaveToFolder(loaded, Velkor::CFilePath((base + "/A/project.maroka").c_str()));
    // The flag has to be written out as false. Leaving it out would also read as "not true", but
    // the document would no longer say that it was set.
    EXPECT_EQ(XmlLint(base + "/A/project.maroka", "string(//association[@uuid='u-ab']/@many-owner)"), "false");
    // The attribute is counted and not read, because an XPath string value is empty both for an
    // empty attribute and for a missing one.
    EXPECT_EQ(XmlLint(base + "/A/project.maroka", "count(//entity[@uuid='u-a']/@description)"), "1");
    // A separate store, so the values checked next can only come from the saved files and not from
    // the first load.
    CLoaderStore second("valueRoundTripSecond");
    OrmModel::XProject reloaded = LoadSavedFile(second, base + "/A/project.maroka");
    // The same list as before the save: reloading must neither turn an empty text into NULL nor
    // move a module.
    EXPECT_EQ(HeldValues(second), expected);
    // The second save starts from the reloaded project and goes to a folder of its own, so both
    // results are there to compare.
    CProjectSaver(second.manager, 0).SaveToFolder(reloaded, Velkor::CFilePath((base + "/B/project.maroka").c_str()));
    // Saving a reloaded project must give the same root document again. Canonical form removes
    // differences that carry no meaning in XML, such as the order of attributes.
    EXPECT_EQ(Canonical(base + "/A/project.maroka"), Canonical(base + "/B/project.maroka"));
}

// The sizes and positions are all different, 10 to 15, so two columns swapped on the way are
// noticed. Member A has a discriminator value and an attribute and B has neither, which covers
// both cases in one collection.
const char kCollectionProject[] = R"X(<maroka version="1.1.3.1584" name="P" mvc="Symfony" orm="Doctrine2" uuid="u-p">
  <module name="M" namespace="\M" uuid="u-m">
    <entity name="A" uuid="u-a"><field name="id" type="integer" primary="true" uuid="u-a-id"/></entity>
    <entity name="B" uuid="u-b"><field name="id" type="integer" primary="true" uuid="u-b-id"/></entity>
    <region caption="R" uuid="u-r" local-namespace="Sub">
      <collection name="Papers" local-namespace="Sub" uuid="u-papers" description="all papers" discriminator-field="kind"
                  size-x="10" size-y="11" size-x2="12" size-y2="13" position-x="14" position-y="15" bg-color="#111111" line-color="#222222">
        <orm-attributes><attribute name="note" value="grouped"/></orm-attributes>
        <collection-entity name="A" discriminator-value="a"><orm-attributes><attribute name="note" value="member"/></orm-attributes></collection-entity>
        <collection-entity name="B"/>
      </collection>
    </region>
  </module>
</maroka>)X";

// One column of a collection or of its member A, as the store holds it.
struct CollectionColumn
{
    // Chooses the row that ColumnValue reads: the collection itself, or the membership of entity
    // A.
    const char* table;
    // The column, or an expression over the row's columns.
    std::string column;
    // Whether the project document keeps it; the others are columns that the document has no
    // place for, which a reopened project holds at their defaults.
    bool kept;
};

// Returns the value as SQL text, so that NULL, numbers and strings can all be compared as strings.
// The row is named x in both queries, and the column expressions depend on that name.
std::string ColumnValue(CLoaderStore& s, const CollectionColumn& c)
{
    s.manager.Flush();
    // Compared as std::string because comparing two character pointers would compare addresses and
    // not text.
    const std::string from = std::string(c.table) == std::string("Collection")
                                 ? " FROM Collection x WHERE x.uuid = 'u-papers'"
                                 : " FROM CollectionEntity x JOIN Entity e ON e.id = x.entity_id WHERE e.uuid = 'u-a'";
    const std::vector<std::string> rows = s.Rows("SELECT quote(" + c.column + ")" + from);
    // A wrong number of rows is returned as text, such as "rows: 0", so the failed comparison
    // shows the reason instead of the test stopping on a missing element.
    return rows.size() == 1 ? rows[0] : "rows: " + std::to_string(rows.size());
}

TEST(ValueRoundTrip, CollectionAndMemberColumnsStayWhereTheDocumentHoldsThem)
{
    // Takes the values of the attribute that the row points to and of those under it as their
    // root. With no such attribute group_concat has nothing to join and gives NULL, which is what
    // a reloaded member must show.
    const std::string attributes = "(SELECT group_concat(a.value, ',') FROM Attribute a WHERE a.rootAttribute_id = "
                                   "x.attribute_id OR a.id = x.attribute_id)";
    // The row that lists the members gives "u-a=a,u-b=-" here. The ifnull is needed because
    // joining text with NULL gives NULL in SQL, and group_concat skips NULL, so member B would
    // vanish from the list unnoticed.
    const std::vector<CollectionColumn> columns = {
        {"Collection", "x.name", true},
        {"Collection", "x.localName", true},
        {"Collection", "x.namespace", true},
        {"Collection", "x.localNamespace", true},
        {"Collection", "x.description", true},
        {"Collection", "x.discriminatorField", true},
        {"Collection", "x.visSizeX", true},
        {"Collection", "x.visSizeY", true},
        {"Collection", "x.visSizeX2", true},
        {"Collection", "x.visSizeY2", true},
        {"Collection", "x.visPositionX", true},
        {"Collection", "x.visPositionY", true},
        {"Collection", "x.visBgColor", true},
        {"Collection", "x.visLineColor", true},
        {"Collection", "x.uuid", true},
        {"Collection", "(SELECT uuid FROM Module WHERE id = x.module_id)", true},
        {"Collection", "(SELECT uuid FROM Region WHERE id = x.region_id)", true},
        {"Collection", attributes, true},
        {"Collection",
         "(SELECT group_concat(e.uuid || '=' || ifnull(m.discriminatorValue, '-'), ',') FROM "
         "(SELECT * FROM CollectionEntity ORDER BY entity_id) m JOIN Entity e ON e.id = m.entity_id "
         "WHERE m.collection_id = x.id)",
         true},
        {"CollectionEntity", "x.discriminatorValue", true},
        {"CollectionEntity", "(SELECT uuid FROM Collection WHERE id = x.collection_id)", true},
        // A member's drawing columns and ORM attributes: the member's element carries only the
        // entity's name and the discriminator value.
        {"CollectionEntity", "x.visSplit", false},
        {"CollectionEntity", "x.visCaption1PositionX", false},
        {"CollectionEntity", "x.visCaption1PositionY", false},
        {"CollectionEntity", "x.visCaption2PositionX", false},
        {"CollectionEntity", "x.visCaption2PositionY", false},
        {"CollectionEntity", "x.visCenterPositionX", false},
        {"CollectionEntity", "x.visCenterPositionY", false},
        {"CollectionEntity", attributes, false},
    };
    CLoaderStore first("collectionRoundTripFirst");
    const std::string base = first.folder.path().toStdString();
    OrmModel::XProject loaded = LoadText(first, kCollectionProject);
    // The loader reads no drawing columns of a member: they are set on the loaded one.
    OrmModel::XCollectionEntity member;
    OrmModel::XCollectionEntityArray members = loaded->GetCollectionEntities(false);
    // The member is found by its entity's uuid, so the test doesn't depend on the order in which
    // the collection's members are returned.
    for (size_t i = 0; i < members->GetCount(); ++i)
        if (S(members->GetAt(i)->GetEntity(false)->GetUuid()) == "u-a")
            member = SaverDetail::ItemOf<OrmModel::XCollectionEntity>(members, i);
    // The setters below go through this handle, so the test must stop here if no member matched.
    ASSERT_FALSE(member.IsEmpty());
    // All values set here differ from NULL and 0, so finding one of those after the reload proves
    // that the value was not carried over.
    member->SetVisSplit(true);
    member->SetVisCaption1PositionX(21);
    member->SetVisCaption1PositionY(22);
    member->SetVisCaption2PositionX(23);
    member->SetVisCaption2PositionY(24);
    member->SetVisCenterPositionX(25);
    member->SetVisCenterPositionY(26);
    // Hands the changed member to the manager; the flush in ColumnValue then brings the values
    // into the database before they are read.
    first.manager.Persist(member.GetPtr());
    std::vector<std::string> before;
    for (const CollectionColumn& c : columns)
    {
        // Filled in the order of columns, since the loop after the reload pairs the two lists by
        // index.
        before.push_back(ColumnValue(first, c));
        // A column that is NULL from the start would prove nothing: a kept one would match even if
        // the saver ignored it, and a dropped one would look dropped anyway.
        EXPECT_NE(before.back(), "NULL") << c.table << " " << c.column << ": the fixture sets every column";
    }

    // Both ways of saving drawing data are tried, since a member's values could slip into the
    // document through either of them.
    for (int options : {0, int(SaveOptionVisualInline)})
    {
        // The option's number names the folder, so the second save doesn't overwrite the first.
        const std::string file = base + "/" + std::to_string(options) + "/project.maroka";
        CProjectSaver(first.manager, options).SaveToFolder(loaded, Velkor::CFilePath(file.c_str()));
        // Confirms in the document itself that a member carries no further attributes; the default
        // values seen after a reload could also come from a loader that ignored them.
        EXPECT_EQ(XmlLint(file, "count(//collection-entity/@*[name() != 'name' and name() != 'discriminator-value'])"),
                  "0");
        // The same check for the other places where such data could be written: child elements of
        // the member, and member entries in the drawing data. A zero sum means that there are none
        // in either.
        EXPECT_EQ(XmlLint(file, "count(//collection-entity/*) + count(//visual-data/collection-entity)"), "0");
        // A new store for each option, so the uuid queries find the rows of this reload alone.
        CLoaderStore second("collectionRoundTripSecond");
        // Besides loading, this expects that no messages are reported for a file the saver wrote.
        // The returned project isn't needed, because the checks read the tables.
        LoadSavedFile(second, file);
        for (size_t i = 0; i < columns.size(); ++i)
        {
            const CollectionColumn& c = columns[i];
            const std::string after = ColumnValue(second, c);
            // Columns the document holds must come back with their earlier value. The others must
            // be back at a default, which is NULL for some columns and 0 for others, so both are
            // accepted.
            if (c.kept)
                EXPECT_EQ(after, before[i]) << options << " " << c.table << " " << c.column;
            else
                EXPECT_TRUE(after == "NULL" || after == "0")
                    << options << " " << c.table << " " << c.column << ": " << after;
        }
    }
}
} // namespace
