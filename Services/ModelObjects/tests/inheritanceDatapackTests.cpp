// The inheritance editor datapack: its columns, the rows for a new inheritance (records made at
// once, a provisional one discarded by the next generation) and for an existing one, the
// validation and the commit of its columns.
#include "Services/ModelObjects/serviceModelInheritance.h"
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"

namespace
{
using namespace ModelObjectsTest;
using Services::CInheritanceModelService;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;

// The default columns of Rows, in the order in which their values appear between the bars. In
// "true|\Shop\B|\Shop\C|<null>|c|SINGLE_TABLE|" the fourth value is a null discriminatorField and
// the last an empty colorLine.
const std::vector<const char*> kRowColumns = {
    "inheritanceAlreadyExists", "entityBaseName",      "entityDerivedName", "discriminatorField",
    "discriminatorValue",       "inheritanceTypeName", "colorLine"};

// One datapack is shared by the helpers: New fills it, Rows turns it into text, and a test may
// edit its row before committing. Checks on the records themselves go by SQL to the store.
struct InheritanceDatapack : ::testing::Test
{
    long Entity(const char* uuid) { return s.IdOf("Entity", uuid); }
    // Finds the record in which the entity is the derived side, and gives -1 when there is none,
    // so a test can tell a discarded record from a kept one.
    long ChildOf(const char* entityUuid)
    {
        const std::string id = s.Value(std::string("SELECT ic.id FROM InheritanceChild ic JOIN Entity e ON e.id = "
                                                   "ic.childEntity_id WHERE e.uuid = '") +
                                       entityUuid + "'");
        return id == "<no row>" ? -1 : std::stol(id);
    }
    std::vector<std::string> Rows(const std::vector<const char*>& columns = kRowColumns)
    {
        return SessionStoreTest::RowTexts(datapack, columns);
    }
    // Nulls are read as empty text and the rows are sorted by name, so two calls can be compared
    // directly to show that no field was added or altered.
    std::vector<std::string> FieldsOf(const char* entityUuid)
    {
        return s.Rows(std::string("SELECT f.name, coalesce(f.type, ''), coalesce(f.size, ''), coalesce(f.description, "
                                  "'') FROM Field f JOIN Entity e ON e.id = f.entity_id WHERE e.uuid = '") +
                      entityUuid + "' ORDER BY f.name");
    }
    // A null name is passed on as a null id. The returned child id is what the next call takes as
    // previous, to have that provisional record discarded; on a fallback row it is null and
    // callers ignore it.
    std::string New(long previous, const char* base, const char* derived)
    {
        service.GenerateInheritanceDatapack_New(s.em, datapack, previous, s.project->GetId(),
                                                base ? Entity(base) : Velkor::kNullInteger,
                                                derived ? Entity(derived) : Velkor::kNullInteger);
        return S(datapack.GetRow(0)->GetValue(XString("inheritanceChildId")));
    }

    // Declared before the service and the datapack, so it is destroyed after them.
    CFixtureSession s{"inheritance-datapack"};
    CInheritanceModelService service;
    Velkor::CDatapack datapack;
};

TEST_F(InheritanceDatapack, NineteenColumnsInOrder)
{
    // The position in this array is also the expected column index, so the order of the entries is
    // part of the test.
    struct stColumn
    {
        const char* name;
        DatapackDataType type;
        DatapackColumnType kind;
    } columns[] = {
        {"inheritanceParentId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"inheritanceChildId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"inheritanceAlreadyExists", DatapackDataType::Boolean, DatapackColumnType::Hidden},
        {"caption", DatapackDataType::String, DatapackColumnType::Editable},
        {"description", DatapackDataType::String, DatapackColumnType::Editable},
        {"projectId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"visSplit", DatapackDataType::Boolean, DatapackColumnType::Editable},
        {"visHideDerived", DatapackDataType::Boolean, DatapackColumnType::Editable},
        {"discriminatorField", DatapackDataType::String, DatapackColumnType::Editable},
        {"discriminatorValue", DatapackDataType::String, DatapackColumnType::Editable},
        {"discriminatorValueBase", DatapackDataType::String, DatapackColumnType::Editable},
        {"entityBaseName", DatapackDataType::String, DatapackColumnType::Editable},
        {"entityBaseId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"entityDerivedName", DatapackDataType::String, DatapackColumnType::Editable},
        {"entityDerivedId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"inheritanceTypeCaption", DatapackDataType::String, DatapackColumnType::Editable},
        {"inheritanceTypeName", DatapackDataType::String, DatapackColumnType::Editable},
        {"inheritanceTypeId", DatapackDataType::Integer, DatapackColumnType::Hidden},
        {"colorLine", DatapackDataType::Integer, DatapackColumnType::Editable},
    };
    EXPECT_TRUE(service.InitializeInheritanceDatapack(datapack));
    // Stops the test on a wrong count, since the loop relies on there being 19 columns.
    ASSERT_EQ(datapack.GetColumnStructuresCount(), 19u);
    for (size_t i = 0; i < 19; ++i)
    {
        // Looked up by name and then compared by index, so a column that has moved is reported
        // under its own name.
        const auto& structure = datapack.GetColumnStructure(XString(columns[i].name));
        EXPECT_EQ(structure.m_columnIndex, i) << columns[i].name;
        EXPECT_EQ(structure.m_dataType, columns[i].type) << columns[i].name;
        EXPECT_EQ(structure.m_columnType, columns[i].kind) << columns[i].name;
    }
}

TEST_F(InheritanceDatapack, NewInheritancesAndTheirDiscard)
{
    // Baselines for the whole test: one provisional inheritance adds exactly one child and one
    // parent to them.
    const long children = s.Count("InheritanceChild");
    const long parents = s.Count("InheritanceParent");
    // The records exist as soon as the row is generated, before any commit, and the row carries
    // the id of the new child.
    const std::string order = New(Velkor::kNullInteger, "u-customer", "u-order");
    EXPECT_EQ(std::to_string(ChildOf("u-order")), order);
    EXPECT_EQ(s.Count("InheritanceChild"), children + 1);
    EXPECT_EQ(s.Count("InheritanceParent"), parents + 1);
    // Defaults of a new inheritance: the field dtype, the derived entity's name as its value, the
    // type JOINED and the default line colour.
    EXPECT_EQ(Rows(), std::vector<std::string>{"false|\\Shop\\Customer|\\Shop\\Order|dtype|Order|JOINED|" +
                                               S(Services::CColorsService().GetDefaultAssociationLineColor())});

    // The next generation discards the provisional child and its parent, then makes new ones.
    const std::string invoice = New(std::stol(order), "u-customer", "u-invoice");
    // The totals stay at baseline plus one because Order's records went as Invoice's came, so the
    // ids have to be checked as well.
    EXPECT_EQ(ChildOf("u-order"), -1);
    EXPECT_EQ(std::to_string(ChildOf("u-invoice")), invoice);
    EXPECT_EQ(s.Count("InheritanceChild"), children + 1);
    EXPECT_EQ(s.Count("InheritanceParent"), parents + 1);

    // A record the derived entity had before is shown with its own base and kept.
    const std::string c = New(std::stol(invoice), "u-customer", "u-c");
    // Customer was asked for, but C already derives from B and that record wins. The first column
    // tells the two situations apart: true here, false for the new inheritances above.
    EXPECT_EQ(Rows(), std::vector<std::string>{"true|\\Shop\\B|\\Shop\\C|<null>|c|SINGLE_TABLE|"});
    // The base entity's parent record is made again, without children.
    EXPECT_EQ(s.Count("InheritanceParent"), parents + 1);
    const std::map<std::string, long> before = s.Counts();
    // The previous id now belongs to the record C had from the start, so it has to survive, unlike
    // the provisional ones of Order and Invoice. With no base entity given, nothing is created for
    // Order either.
    New(std::stol(c), nullptr, "u-order");
    EXPECT_EQ(s.Counts(), before);
    EXPECT_NE(ChildOf("u-c"), -1);

    // Equal or missing ids: the fallback row, nothing else changes.
    for (const auto& ids : std::vector<std::pair<const char*, const char*>>{
             {"u-order", "u-order"}, {nullptr, "u-order"}, {"u-order", nullptr}})
    {
        New(Velkor::kNullInteger, ids.first, ids.second);
        EXPECT_EQ(s.Counts(), before);
        // The fallback row repeats the project and whichever entity ids were passed. It says true
        // in inheritanceAlreadyExists although both record ids are null, so that flag alone does
        // not prove that a record exists.
        EXPECT_EQ(Rows({"inheritanceParentId", "inheritanceChildId", "projectId", "entityBaseId", "entityDerivedId",
                        "inheritanceAlreadyExists"}),
                  std::vector<std::string>{
                      "<null>|<null>|" + std::to_string(s.project->GetId()) + "|" +
                      (ids.first ? std::to_string(Entity(ids.first)) : std::string("<null>")) + "|" +
                      (ids.second ? std::to_string(Entity(ids.second)) : std::string("<null>")) + "|true"});
    }

    // An unknown base entity raises after the provisional record is gone.
    Velkor::CDatapack fresh;
    // Leaves a provisional record for Order, whose id the failing call then receives as its
    // previous one.
    service.GenerateInheritanceDatapack_New(s.em, fresh, Velkor::kNullInteger, s.project->GetId(), Entity("u-customer"),
                                            Entity("u-order"));
    const long provisional = ChildOf("u-order");
    // Called directly because New turns uuids into ids and so cannot pass an id that no entity
    // has.
    EXPECT_EQ(Raised([&] {
                  service.GenerateInheritanceDatapack_New(s.em, fresh, provisional, s.project->GetId(), 99999,
                                                          Entity("u-order"));
              }),
              "Unknown entity with id [99999]");
    // The discard comes before the lookup of the base entity and is not undone when that lookup
    // raises.
    EXPECT_EQ(ChildOf("u-order"), -1);
    // An id naming no child record discards nothing.
    const std::map<std::string, long> now = s.Counts();
    New(99999, nullptr, nullptr);
    EXPECT_EQ(s.Counts(), now);
}

TEST_F(InheritanceDatapack, AnExistingParentGetsNoTemplateField)
{
    // A has its parent record (discriminator "kind") and a field of the template's name.
    service.GetOrCreateDiscriminatorField(s.em, Entity("u-a"), XString("dtype"));
    // The SQL below works on the store, so the new field has to be written there first.
    s.em.Flush();
    // Gives the field a distinct type and size, so that if a template were applied to it again,
    // the comparison of fields would show it.
    s.Sql("UPDATE Field SET type = 'integer', size = 4 WHERE name = 'dtype' AND entity_id = " +
          std::to_string(Entity("u-a")));
    const std::vector<std::string> fields = FieldsOf("u-a");
    New(Velkor::kNullInteger, "u-a", "u-customer");
    EXPECT_EQ(FieldsOf("u-a"), fields);
    // The parent record's own discriminator is used, although a field called dtype is there too.
    EXPECT_EQ(Rows({"entityBaseName", "discriminatorField"}), std::vector<std::string>{"\\Shop\\A|kind"});
}

TEST_F(InheritanceDatapack, ValidationOfTheEntityIds)
{
    service.InitializeInheritanceDatapack(datapack);
    // The row is empty, so both ids are null. Two nulls count as equal, which is why the
    // self-reference message joins the two about missing entities.
    Velkor::XDatapackRow row = datapack.AddRow();
    EXPECT_EQ(Items(service.ValidateInheritanceDatapackRow(s.em, *row)),
              (std::vector<std::string>{"entityBaseId: Please enter base entity",
                                        "entityDerivedId: Please enter derived entity",
                                        "entityDerivedId: Cannot create self-referring inheritance."}));
    // With 3 on both sides only the self-reference message is left; changing the derived id to 4
    // clears it.
    row->SetValue(XString("entityBaseId"), XString("3"));
    row->SetValue(XString("entityDerivedId"), XString("3"));
    EXPECT_EQ(Items(service.ValidateInheritanceDatapackRow(s.em, *row)),
              std::vector<std::string>{"entityDerivedId: Cannot create self-referring inheritance."});
    row->SetValue(XString("entityDerivedId"), XString("4"));
    EXPECT_TRUE(service.ValidateInheritanceDatapackRow(s.em, *row).IsEmpty());
}

TEST_F(InheritanceDatapack, CommitsOfTheColumns)
{
    // The left joins keep the parent record in the result when it has no field or no type; the
    // missing name then reads as "-".
    const std::string parentRow = "SELECT coalesce(ip.discriminatorValueBase, ''), coalesce(f.name, '-'), "
                                  "coalesce(t.name, '-') FROM InheritanceParent ip JOIN Entity e ON e.id = "
                                  "ip.baseEntity_id LEFT JOIN Field f ON f.id = ip.discriminatorField_id LEFT JOIN "
                                  "InheritanceType t ON t.id = ip.inheritanceType_id WHERE e.uuid = 'u-customer'";
    // Left open at the end: the child's id is appended where the query is used.
    const std::string childRow = "SELECT discriminatorValue, caption, description, visSplit, visHideDerived, "
                                 "coalesce(visColor, '') FROM InheritanceChild WHERE id = ";
    // The provisional inheritance is the one committed below, so the commits update its records
    // and return this same id.
    const std::string child = New(Velkor::kNullInteger, "u-customer", "u-order");
    Velkor::XDatapackRow row = datapack.GetRow(0);
    // Unchanged field and type: only the plain columns are written.
    row->SetValue(XString("discriminatorValue"), XString("ord"));
    row->SetValue(XString("discriminatorValueBase"), XString("cust"));
    row->SetValue(XString("caption"), XString("Orders"));
    row->SetValue(XString("description"), XString("d"));
    // The text "true" is stored as 1. The untouched visHideDerived reads 0 in the same result.
    row->SetValue(XString("visSplit"), XString("true"));
    row->SetValue(XString("colorLine"), XString("#102030"));
    EXPECT_EQ(std::to_string(service.CommitInheritanceDatapackRow(s.em, *row)), child);
    EXPECT_EQ(s.Value(parentRow), "cust|dtype|JOINED");
    EXPECT_EQ(s.Value(childRow + child), "ord|Orders|d|1|0|#102030");

    // A new name renames the field through its update template; another type.
    const std::string single = s.Value("SELECT id FROM InheritanceType WHERE name = 'SINGLE_TABLE'");
    row->SetValue(XString("discriminatorField"), XString("kind2"));
    row->SetValue(XString("inheritanceTypeId"), XString(single.c_str()));
    service.CommitInheritanceDatapackRow(s.em, *row);
    EXPECT_EQ(s.Value(parentRow), "cust|kind2|SINGLE_TABLE");
    // The template builds this text from the new field name, the entity name and its path, which
    // shows that it ran after the rename.
    EXPECT_EQ(s.Value("SELECT description FROM Field WHERE name = 'kind2'"),
              "discriminator kind2 of Customer \\Shop\\Customer");

    // A cleared name removes the field; both records stay.
    const std::map<std::string, long> before = s.Counts();
    // Reads the row afresh, so it holds the committed kind2 and clearing it counts as a change.
    service.GenerateInheritanceDatapack_Exist(s.em, datapack, std::stol(child));
    row = datapack.GetRow(0);
    row->SetValue(XString("discriminatorField"), XString(""));
    service.CommitInheritanceDatapackRow(s.em, *row);
    std::map<std::string, long> after = s.Counts();
    EXPECT_EQ(after["Field"], before.at("Field") - 1);
    // The one expected difference is checked and then evened out, so the whole map can show that
    // no other counted table changed.
    after["Field"] = before.at("Field");
    EXPECT_EQ(after, before);
    EXPECT_EQ(s.Value(parentRow), "cust|-|SINGLE_TABLE");

    // The fallback row finds or creates both records.
    Velkor::CDatapack fallback;
    // Passing Invoice as both base and derived is a way to get a fallback row, which has no record
    // ids; the base is then corrected to Customer.
    service.GenerateInheritanceDatapack_New(s.em, fallback, Velkor::kNullInteger, s.project->GetId(),
                                            Entity("u-invoice"), Entity("u-invoice"));
    Velkor::XDatapackRow fresh = fallback.GetRow(0);
    fresh->SetValue(XString("entityBaseId"), XString::FromLong(Entity("u-customer")));
    fresh->SetValue(XString("discriminatorField"), XString("dtype"));
    // Without record ids the commit goes by the entities: it finds the parent record Customer
    // already has and creates a child for Invoice.
    const long invoice = service.CommitInheritanceDatapackRow(s.em, *fresh);
    EXPECT_EQ(invoice, ChildOf("u-invoice"));
    // The row brought no base value, so "cust" is gone, and dtype fills the place of the removed
    // field. The type set earlier stays.
    EXPECT_EQ(s.Value(parentRow), "|dtype|SINGLE_TABLE");
    // Order and Invoice now both hang on Customer, so the second commit did not take the place of
    // the first child.
    EXPECT_EQ(s.Count("InheritanceChild ic JOIN InheritanceParent ip ON ip.id = ic.inheritanceParent_id JOIN Entity e "
                      "ON e.id = ip.baseEntity_id",
                      "e.uuid = 'u-customer'"),
              2);
}
} // namespace
