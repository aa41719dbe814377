// The inheritance lists, the removal with its confirmation and the core attributes of an
// inheritance, over the fixture's chain C -> B -> A with a second entity derived from B.
#include "Services/ModelObjects/serviceModelInheritance.h"
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"

namespace
{
using namespace ModelObjectsTest;
using Services::CInheritanceModelService;

// Checks what the inheritance service reports and writes against rows fetched from the fixture's
// store by plain SQL. A test names its records by fixture uuid, turns them into ids through Entity
// and Child, calls the service and then compares texts or record counts taken before and after.
// Rows joins the columns of a datapack row with '|' and shows a null as "<null>", the shape the
// SQL side is written to match. AddOrderUnderB gives B a second child where a test needs one.
// Googletest builds a new fixture object for each test, so a removal in one test is not seen by
// the next.
struct InheritanceLists : ::testing::Test
{
    long Entity(const char* uuid) { return s.IdOf("Entity", uuid); }
    long Child(const char* uuid) { return s.IdOf("InheritanceChild", uuid); }
    // Order derives from B beside C.
    long AddOrderUnderB()
    {
        // Takes the editor's route: a datapack is generated for base B and derived Order, and its
        // first row is committed unchanged. The result is the id of the InheritanceChild record,
        // which the removal test passes on to the service.
        Velkor::CDatapack datapack;
        service.GenerateInheritanceDatapack_New(s.em, datapack, Velkor::kNullInteger, s.project->GetId(), Entity("u-b"),
                                                Entity("u-order"));
        return service.CommitInheritanceDatapackRow(s.em, *datapack.GetRow(0));
    }
    std::vector<std::string> Rows(Velkor::CDatapack& datapack, const std::vector<const char*>& columns)
    {
        return SessionStoreTest::RowTexts(datapack, columns);
    }

    CFixtureSession s{"inheritance-lists"};
    CInheritanceModelService service;
};

TEST_F(InheritanceLists, BaseAndDerivedEntityLists)
{
    Velkor::CDatapack datapack;
    // The last argument asks for a leading row of nulls, the "no entity" choice of a list. Passing
    // false leaves that row out, as the last call of this test shows.
    service.GenerateInheritanceBaseEntities(s.em, datapack, s.project->GetId(), true);
    // The expected list is read without the service. The left joins keep entities that have no
    // parent record, and coalesce writes the same "<null>" that Rows gives for a null column, so
    // both sides compare as plain text. The order by name is part of the check.
    const std::vector<std::string> expected =
        s.Rows("SELECT e.id, e.name, coalesce(ip.id, '<null>'), coalesce(f.id, '<null>'), coalesce(f.name, '<null>'), "
               "coalesce(t.id, '<null>'), coalesce(t.name, '<null>'), coalesce(t.caption, '<null>') FROM Entity e "
               "LEFT JOIN InheritanceParent ip ON ip.baseEntity_id = e.id LEFT JOIN Field f ON f.id = "
               "ip.discriminatorField_id LEFT JOIN InheritanceType t ON t.id = ip.inheritanceType_id WHERE "
               "e.ownerProject_id = " +
               std::to_string(s.project->GetId()) + " ORDER BY e.name");
    std::vector<std::string> rows =
        Rows(datapack, {"id", "name", "inheritanceParentId", "discriminatorFieldId", "discriminatorField",
                        "inheritanceTypeId", "inheritanceTypeName", "inheritanceTypeCaption"});
    // A failed ASSERT ends the test here, because front() and begin() below need at least one row.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>");
    // The SQL list has no counterpart for the null row, so it is dropped before the two lists are
    // compared.
    rows.erase(rows.begin());
    EXPECT_EQ(rows, expected);
    EXPECT_GE(rows.size(), 6u);
    // The row of A is matched by its start (id, name, parent record id) and by its end
    // (discriminator field name, type id, type name, caption). The id of the discriminator field
    // lies between the two and is left to the full comparison above.
    const std::string a = std::to_string(Entity("u-a")) + "|\\Shop\\A|" +
                          s.Value("SELECT id FROM InheritanceParent WHERE uuid = 'u-a-parent'") + "|";
    const std::string aTail =
        "|kind|" + s.Value("SELECT id FROM InheritanceType WHERE name = 'SINGLE_TABLE'") + "|SINGLE_TABLE|Single table";
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [&](const std::string& row) {
                                // The size test comes before the subtraction on purpose: sizes are
                                // unsigned, so a row shorter than aTail would otherwise wrap round
                                // to a huge offset.
                                return row.compare(0, a.size(), a) == 0 && row.size() > aTail.size() &&
                                       row.compare(row.size() - aTail.size(), aTail.size(), aTail) == 0;
                            }),
              1)
        << "A with its parent record";

    Velkor::CDatapack derived;
    service.GenerateInheritanceDerivedEntities(s.em, derived, s.project->GetId(), false);
    // The derived list carries the same entities, so its expectation is cut from the base list.
    // The inner find stops at the first '|' and the outer one at the second: "7|\Shop\A|3|..."
    // becomes "7|\Shop\A".
    std::vector<std::string> names;
    for (const std::string& row : expected)
        names.push_back(row.substr(0, row.find('|', row.find('|') + 1)));
    EXPECT_EQ(Rows(derived, {"id", "name"}), names);
    // The datapack still holds the rows of the real project. An unknown project replaces them with
    // the null row alone, or with nothing when that row is not asked for, and raises no exception.
    service.GenerateInheritanceDerivedEntities(s.em, derived, 99999, true);
    EXPECT_EQ(Rows(derived, {"id", "name"}), std::vector<std::string>{"<null>|<null>"});
    service.GenerateInheritanceBaseEntities(s.em, derived, 99999, false);
    EXPECT_EQ(derived.GetRowsCount(), 0u);
}

TEST_F(InheritanceLists, AnEntitysInheritances)
{
    AddOrderUnderB();
    Velkor::CDatapack datapack;
    // B stands in the middle of the chain, so its list shows both directions: two rows where it is
    // the base and one where it is derived. The discriminator field is null in the first two
    // because it belongs to the parent record of B, while "kind" belongs to that of A.
    service.GenerateEntityInheritancesDatapack(s.em, datapack, Entity("u-b"));
    EXPECT_EQ(datapack.GetColumnStructuresCount(), 10u);
    EXPECT_EQ(Rows(datapack, {"inheritance", "type", "baseEntity", "childEntity", "discriminatorField",
                              "discriminatorValueBase", "discriminatorValue"}),
              (std::vector<std::string>{"Extended by \\Shop\\C|Single table|\\Shop\\B|\\Shop\\C|<null>|<null>|c",
                                        "Extended by \\Shop\\Order|Single table|\\Shop\\B|\\Shop\\Order|<null>|<null>|"
                                        "Order",
                                        "Inherits from \\Shop\\A|Single table|\\Shop\\A|\\Shop\\B|kind|<null>|b"}));
    EXPECT_EQ(S(datapack.GetColumnStructure(XString("discriminatorValue")).m_caption), "Discriminator Value");
    EXPECT_TRUE(datapack.GetColumnStructure(XString("discriminatorValue")).m_stretch);

    // A parent record without children: one row of null child values.
    service.GetOrCreateNewInheritanceParent(s.em, Entity("u-customer"));
    service.GenerateEntityInheritancesDatapack(s.em, datapack, Entity("u-customer"));
    EXPECT_EQ(Rows(datapack, {"id", "inheritance", "childEntity", "discriminatorValue", "baseEntity"}),
              std::vector<std::string>{"<null>|<null>|<null>|<null>|\\Shop\\Customer"});
    // Invoice is neither base nor derived, so the row left from Customer has to disappear.
    service.GenerateEntityInheritancesDatapack(s.em, datapack, Entity("u-invoice"));
    EXPECT_EQ(datapack.GetRowsCount(), 0u);
}

TEST_F(InheritanceLists, RemovalAndItsConfirmation)
{
    const long order = AddOrderUnderB();
    Velkor::Services::XDataCommandResult question = service.GetRemoveConfirmationParams(s.em, order);
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Inheritance Remove");
    EXPECT_EQ(S(question->GetValue(XString("message"))),
              "Do you want to remove inheritance [\\Shop\\B - \\Shop\\Order] from your model?");

    // Taken after Order was added, so these counts include both children of B. The failing calls
    // must leave them as they are, and the removals below are measured from them.
    const std::map<std::string, long> before = s.Counts();
    for (const auto& call :
         std::vector<std::function<void()>>{[&] { service.GetRemoveConfirmationParams(s.em, 99999); },
                                            [&] { service.RemoveInheritance(s.em, 99999); }})
        EXPECT_EQ(Raised(call), "Can't find InheritanceChild with ID = 99999");
    EXPECT_EQ(s.Counts(), before);

    // One of two children: the parent record stays.
    EXPECT_TRUE(service.RemoveInheritance(s.em, order));
    std::map<std::string, long> after = s.Counts();
    EXPECT_EQ(after["InheritanceChild"], before.at("InheritanceChild") - 1);
    EXPECT_EQ(after["InheritanceParent"], before.at("InheritanceParent"));
    // The only child: both records go, the discriminator field stays.
    const long fields = s.Count("Field");
    // B is the single child under A's parent record, so that record goes too. The total is then
    // two below the start, for Order and B, which means that the child record of C under B
    // survives.
    EXPECT_TRUE(service.RemoveInheritance(s.em, Child("u-b-child")));
    EXPECT_EQ(s.Count("InheritanceParent", "uuid = 'u-a-parent'"), 0);
    EXPECT_EQ(s.Count("InheritanceChild"), before.at("InheritanceChild") - 2);
    EXPECT_EQ(s.Count("Field"), fields);
    EXPECT_EQ(s.Count("Field f JOIN Entity e ON e.id = f.entity_id", "e.uuid = 'u-a' AND f.name = 'kind'"), 1);
}

TEST_F(InheritanceLists, CoreAttributes)
{
    Velkor::CDatapack attributes;
    // The rows come in a fixed order, and the check of the unknown id below relies on it when it
    // reads row 5 as the discriminator value.
    service.GenerateCoreAttributesDatapack(s.em, attributes, Child("u-c-child"));
    EXPECT_EQ(Rows(attributes, {"name", "caption", "type", "value"}),
              (std::vector<std::string>{"caption|caption|string|<null>", "description|description|string|<null>",
                                        "visSplit|split|bool-nn|false", "visHideDerived|hide-derived|bool-nn|false",
                                        "discriminatorValueBase|discriminator-value-base|string|<null>",
                                        "discriminatorValue|discriminator-value-child|string|c"}));
    // Generating for an unknown id still gives the six rows, with null values, whereas validating
    // or committing with such an id raises an exception.
    Velkor::CDatapack missing;
    service.GenerateCoreAttributesDatapack(s.em, missing, 99999);
    EXPECT_EQ(missing.GetRowsCount(), 6u);
    EXPECT_EQ(S(missing.GetRow(5)->GetValue(XString("value"))), "<null>");

    const std::string row = "SELECT * FROM InheritanceChild WHERE uuid = 'u-c-child'";
    const std::string before = s.Value(row);
    Velkor::CDatapack edited;
    // An edited attribute is a pair of a name and a value. Just the attribute named here may
    // change in the commit.
    edited.SetValueString(XString("name"), XString("discriminatorValue"));
    edited.SetValueString(XString("value"), XString("cc"));
    EXPECT_TRUE(service.ValidateCoreAttributesDatapack(s.em, edited, Child("u-c-child")).IsEmpty());
    const std::map<std::string, long> counts = s.Counts();
    EXPECT_TRUE(service.CommitCoreAttributesDatapack(s.em, edited, Child("u-c-child")));
    // The expected row is the old one with "|c|" turned into "|cc|". Comparing whole rows this way
    // also proves that no other column was touched by the commit.
    std::string expected = before;
    expected.replace(expected.find("|c|"), 3, "|cc|");
    EXPECT_EQ(s.Value(row), expected);
    EXPECT_EQ(s.Counts(), counts);

    for (const auto& call :
         std::vector<std::function<void()>>{[&] { service.ValidateCoreAttributesDatapack(s.em, edited, 99999); },
                                            [&] { service.CommitCoreAttributesDatapack(s.em, edited, 99999); }})
        EXPECT_EQ(Raised(call), "Entity datapack doesn't containd data");
    EXPECT_EQ(s.Counts(), counts);

    // The forms without an entity manager do nothing.
    Velkor::CDatapack nothing;
    service.GenerateCoreAttributesDatapack(nothing, Child("u-c-child"));
    EXPECT_EQ(nothing.GetRowsCount(), 0u);
    EXPECT_TRUE(service.ValidateCoreAttributesDatapack(edited, Child("u-c-child")).IsEmpty());
    // The result false tells the caller that nothing was committed, and the row read next confirms
    // it.
    EXPECT_FALSE(service.CommitCoreAttributesDatapack(edited, Child("u-c-child")));
    EXPECT_EQ(s.Value(row), expected);
}
} // namespace
