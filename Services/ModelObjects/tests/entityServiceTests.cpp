// The entity service over the fixture project: creation in a module or a region, join entities,
// the entity datapack with its rules and commit, the project's entities, removal and core
// attributes.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelEntity.h"

namespace
{
using namespace ModelObjectsTest;
using ::Services::CEntityModelService;

// Binds the shared service fixture to CEntityModelService. The orm name is a parameter so that a
// derived fixture can run the same helpers over another configuration, as the one built on Test3
// does below.
class EntityService : public CServiceTest<CEntityModelService>
{
protected:
    explicit EntityService(const char* orm = "Test") : CServiceTest("entityService", orm) {}

    long Entity(const char* uuid) { return s.IdOf("Entity", uuid); }
    // Fills the caller's datapack and hands back its first row. The columns have to be set up by
    // InitializeEntityDatapack before the values are generated. The datapack is passed in by
    // reference, so the caller keeps it alive for as long as it uses the row.
    Velkor::XDatapackRow Row(Velkor::CDatapack& datapack, long entityId)
    {
        service.InitializeEntityDatapack(datapack);
        // The last argument decides what happens to an empty name: false leaves it empty, true
        // replaces it with the default name, as TheDatapackRows shows.
        service.GenerateEntityDatapack(s.em, datapack, entityId, false);
        return datapack.GetRow(0);
    }
    // Reads the stored row by SQL and not through the entity object, so a change that has not been
    // flushed does not show here. Several columns come back as one text parted by a bar.
    std::string Of(long entityId, const char* columns)
    {
        return s.Value(std::string("SELECT ") + columns + " FROM Entity WHERE id = " + std::to_string(entityId));
    }
};

TEST_F(EntityService, CreationInAModuleOrInARegion)
{
    const long sales = s.IdOf("Module", "u-sales");
    const long archive = s.IdOf("Region", "u-archive");
    const std::map<std::string, long> before = s.Counts();
    // Neither -1 nor 99999 names a region, and 99999 names no module either, so there is nothing
    // to own the entity and creation has to raise.
    for (long region : {-1L, 99999L})
        EXPECT_EQ(Raised([&] { service.CreateNewEntityByTemplate(s.em, 99999, region); }),
                  "Can't create entity without correct module/region object");
    // The counts of before must still hold: the refused calls may not leave half-created rows
    // behind.
    EXPECT_EQ(s.Counts(), before);

    // A region id of -1 means no region, so the entity hangs directly on the module and its
    // region_id stays NULL, which the query below shows as 1.
    OrmModel::XEntity inModule = service.CreateNewEntityByTemplate(s.em, sales, -1);
    ASSERT_FALSE(inModule.IsEmpty());
    EXPECT_EQ(Of(inModule->GetId(), "localName, description, region_id IS NULL, module_id"),
              "UnnamedEntity|entity of Shop \\Shop Fixture|1|" + std::to_string(sales));
    EXPECT_EQ(s.Count("Field", "entity_id = " + std::to_string(inModule->GetId())), 1) << "the template's key";

    // The region's module when the module id names nothing.
    OrmModel::XEntity inRegion = service.CreateNewEntityByTemplate(s.em, 99999, archive);
    ASSERT_FALSE(inRegion.IsEmpty());
    // The module id 99999 that was passed in is not stored. The stored module is that of the
    // region, here the sales module, next to the region itself.
    EXPECT_EQ(Of(inRegion->GetId(), "module_id, region_id"), std::to_string(sales) + "|" + std::to_string(archive));
    // The first entity of this test already holds UnnamedEntity, so the second one gets the number
    // 2 appended.
    EXPECT_EQ(S(inRegion->GetLocalName()), "UnnamedEntity2") << "made unique by the loader";
}

TEST_F(EntityService, TheJoinEntityTakesItsOwnTemplateAndTheForcedName)
{
    const long sales = s.IdOf("Module", "u-sales");
    // The caller's name becomes the local name in place of the UnnamedEntity default, and the
    // description comes from the join template.
    OrmModel::XEntity join = service.CreateNewManyToManyEntity(s.em, sales, "OrderTag");
    ASSERT_FALSE(join.IsEmpty());
    EXPECT_EQ(Of(join->GetId(), "localName, description"), "OrderTag|join entity");
    // The same call for another module shows where the full name comes from: the module's
    // namespace \Stock followed by the forced name ItemTag.
    OrmModel::XEntity second = service.CreateNewManyToManyEntity(s.em, s.Module("u-stock"), "ItemTag");
    EXPECT_EQ(Of(second->GetId(), "name"), "\\Stock\\ItemTag");
}

TEST_F(EntityService, TheDatapackRows)
{
    const std::vector<const char*> columns = {
        "moduleId", "regionId", "name", "local-name", "namespace", "local-namespace", "parent-namespace", "location"};
    const std::string sales = std::to_string(s.IdOf("Module", "u-sales"));
    struct stCase
    {
        const char* uuid;
        std::string row;
    };
    // Rows as the fixture's entities stand; a local namespace that the namespace does not end
    // with gives no parent namespace.
    s.Sql("UPDATE Entity SET localNamespace = 'Else' WHERE uuid = 'u-order'");
    // Each expected text lists the eight columns in the order above. Customer has no local
    // namespace, so its parent namespace is the whole namespace \Shop. Order now has the local
    // namespace Else, which \Shop does not end with, so its parent is null. The location stays
    // \Shop even for OldInvoice, whose namespace goes deeper.
    const std::vector<stCase> cases = {
        {"u-customer", sales + "|<null>|\\Shop\\Customer|Customer|\\Shop|<null>|\\Shop|\\Shop"},
        {"u-old-invoice", sales + "|<null>|\\Shop\\Back\\Archive\\OldInvoice|OldInvoice|\\Shop\\Back\\Archive|"
                                  "<null>|\\Shop\\Back\\Archive|\\Shop"},
        {"u-order", sales + "|<null>|\\Shop\\Order|Order|\\Shop|Else|<null>|\\Shop"},
    };
    for (const stCase& c : cases)
    {
        Velkor::CDatapack datapack;
        Row(datapack, Entity(c.uuid));
        EXPECT_EQ(SessionStoreTest::RowTexts(datapack, columns), std::vector<std::string>{c.row}) << c.uuid;
    }

    OrmModel::XEntity customer = s.Entity("u-customer");
    // The empty name is set on the loaded object alone. The row generated next shows it, so the
    // service works on the entity held by the session and does not read the table afresh.
    customer->SetName("");
    Velkor::CDatapack datapack;
    EXPECT_EQ(S(Row(datapack, Entity("u-customer"))->GetValue("name")), "");
    {
        CTranslationsSpy words(true);
        service.GenerateEntityDatapack(s.em, datapack, Entity("u-customer"), true);
    }
    // With the flag set the default name goes into the row and also into the entity itself.
    // Generating a datapack this way therefore changes the model object, and a later flush could
    // store that name.
    EXPECT_EQ(S(datapack.GetRow(0)->GetValue("name")), "UnnamedEntity");
    EXPECT_EQ(S(customer->GetName()), "UnnamedEntity");
    EXPECT_EQ(s.Value("SELECT name FROM Entity WHERE uuid = 'u-customer'"), "\\Shop\\Customer") << "not flushed";
    EXPECT_EQ(Raised([&] { service.GenerateEntityDatapack(s.em, datapack, 99999, false); }),
              "Can't find Entity with ID = 99999");
}

TEST_F(EntityService, ValidationRules)
{
    struct stCase
    {
        const char* what;
        const char* localName;
        const char* localNamespace;
        std::vector<std::string> items;
    };
    // The name checked is the module's namespace, the local namespace and the local name put
    // together: Back and Invoice give \Shop\Back\Invoice, which is taken. Comparison ignores
    // letter case, but the message repeats the name as typed. A missing name does not stop the
    // duplicate check, so an empty name with the namespace Back\Invoice yields two items. Item is
    // free because the existing one is \Stock\Item.
    const std::vector<stCase> cases = {
        {"its own name", "Customer", "", {}},
        {"an empty name, its full name free", "", "", {"local-name: Please enter Entity name"}},
        {"another entity's name",
         "Order",
         "",
         {"local-name: Model already contains Entity with name [\\Shop\\Order]."}},
        {"another entity's name in other letter case",
         "ORDER",
         "",
         {"local-name: Model already contains Entity with name [\\Shop\\ORDER]."}},
        {"an entity's name in a region's namespace",
         "Invoice",
         "Back",
         {"local-name: Model already contains Entity with name [\\Shop\\Back\\Invoice]."}},
        {"an empty name that is taken",
         "",
         "Back\\Invoice",
         {"local-name: Please enter Entity name",
          "local-name: Model already contains Entity with name [\\Shop\\Back\\Invoice]."}},
        {"another module's name stays free", "Item", "", {}},
    };
    for (const stCase& c : cases)
    {
        Velkor::CDatapack datapack;
        // Every case edits a freshly generated row of Customer. The row's id tells the validation
        // which entity is being edited, so keeping the name Customer is no duplicate.
        Velkor::XDatapackRow row = Row(datapack, Entity("u-customer"));
        row->SetValueString(XString("local-name"), XString(c.localName));
        row->SetValueString(XString("local-namespace"), XString(c.localNamespace));
        EXPECT_EQ(Items(service.ValidateEntityDatapackRow(s.em, *row)), c.items) << c.what;
    }
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, Entity("u-customer"));
    // An id that names no entity is an error of the caller and not of the user's input, so it
    // raises instead of adding an item to the result.
    row->SetValueString(XString("id"), XString("99999"));
    EXPECT_EQ(Raised([&] { service.ValidateEntityDatapackRow(s.em, *row); }),
              "Entity is NULL. Invalid entity ID = [99999]");
}

TEST_F(EntityService, TheCommitRecomputesTheNameAndAppliesTheUpdateTemplate)
{
    const long customer = Entity("u-customer");
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, customer);
    row->SetValueString(XString("local-namespace"), XString("Sub"));
    row->SetValueString(XString("local-name"), XString("Client"));
    // The commit returns the entity's id and leaves the row's id column unmodified.
    EXPECT_EQ(service.CommitEntityDatapackRow(s.em, *row), customer);
    EXPECT_FALSE(row->IsModified(XString("id")));
    // The full name is rebuilt from \Shop, Sub and Client. The description written by the update
    // template already contains \Shop\Sub\Client, so the template has to run after the name is
    // recomputed.
    EXPECT_EQ(Of(customer, "name, namespace, localNamespace, localName, description"),
              "\\Shop\\Sub\\Client|\\Shop\\Sub|Sub|Client|updated Client \\Shop\\Sub\\Client Shop \\Shop Fixture");

    row->SetValueString(XString("id"), XString("99999"));
    const std::map<std::string, long> before = s.Counts();
    EXPECT_EQ(Raised([&] { service.CommitEntityDatapackRow(s.em, *row); }),
              "Entity is NULL. Invalid Entity ID = [99999]");
    EXPECT_EQ(s.Counts(), before);
}

TEST_F(EntityService, TheProjectsEntitiesByName)
{
    Velkor::CDatapack list;
    service.GenerateProjectEntitiesDatapack(s.em, list, s.project->GetId(), true);
    const std::vector<std::string> rows = SessionStoreTest::RowTexts(list, {"name"});
    // The last argument true puts an empty row in front, so the ten rows are that one and nine
    // entities. Sorting is by full name, which places \Shop\B before
    // \Shop\Back\Archive\OldInvoice.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], "<null>");
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.begin() + 4),
              (std::vector<std::string>{"\\Shop\\A", "\\Shop\\B", "\\Shop\\Back\\Archive\\OldInvoice"}));
    EXPECT_EQ(rows.back(), "\\Stock\\Item");
    EXPECT_EQ(S(list.GetRow(1)->GetValue("projectId")), std::to_string(s.project->GetId()));
    EXPECT_FALSE(list.GetRow(1)->IsModified());

    // An unknown project does not raise; it gives a list without entities. The empty row is still
    // there when asked for, and the ten rows of the earlier call are gone from the reused
    // datapack.
    service.GenerateProjectEntitiesDatapack(s.em, list, 99999, true);
    EXPECT_EQ(SessionStoreTest::RowTexts(list, {"id", "projectId", "name"}),
              std::vector<std::string>{"<null>|<null>|<null>"});
    service.GenerateProjectEntitiesDatapack(s.em, list, 99999, false);
    EXPECT_EQ(list.GetRowsCount(), 0u);
}

TEST_F(EntityService, RemovalAndItsQuestion)
{
    Velkor::Services::XDataCommandResult question = service.GetRemoveConfirmationParams(s.em, Entity("u-item"));
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Entity Remove");
    EXPECT_EQ(S(question->GetValue(XString("message"))),
              "Do you want to remove entity [\\Stock\\Item] from your model?");
    // The counts cover the other tables as well, so the comparison proves both that the two fields
    // of Item go with it and that nothing else does.
    std::map<std::string, long> expected = s.Counts();
    expected["Entity"] -= 1;
    expected["Field"] -= 2;
    EXPECT_TRUE(service.RemoveEntity(s.em, Entity("u-item")));
    EXPECT_EQ(s.Counts(), expected);
    EXPECT_EQ(Raised([&] { service.RemoveEntity(s.em, 99999); }), "Can't find Entity with ID = 99999");
    EXPECT_EQ(Raised([&] { service.GetRemoveConfirmationParams(s.em, 99999); }), "Can't find Entity with ID = 99999");
    EXPECT_EQ(s.Counts(), expected);
}

TEST_F(EntityService, CoreAttributes)
{
    Velkor::CDatapack attributes;
    service.GenerateCoreAttributesDatapack(s.em, attributes, Entity("u-item"));
    // The caption is what the user reads, while the name is the datapack column behind it: the
    // attribute captioned name edits local-name, not the full name.
    EXPECT_EQ(SessionStoreTest::RowTexts(attributes, {"caption", "name", "value", "helpText"}),
              (std::vector<std::string>{"name|local-name|Item|Entity name",
                                        "namespace|local-namespace|<null>|Entity namespace",
                                        "description|description|<null>|Entity description. It is not exported to "
                                        "the schema definition files."}));
    // One edited attribute travels as a name and value pair on the datapack itself, without rows.
    Velkor::CDatapack edited;
    edited.SetValueString(XString("name"), XString("local-name"));
    edited.SetValueString(XString("value"), XString(""));
    EXPECT_EQ(Items(service.ValidateCoreAttributesDatapack(s.em, edited, Entity("u-item"))),
              std::vector<std::string>{"local-name: Please enter Entity name"});
    edited.SetValueString(XString("value"), XString("Article"));
    EXPECT_TRUE(service.CommitCoreAttributesDatapack(s.em, edited, Entity("u-item")));
    // Changing the local name through the attributes also recomputes the full name, as the row
    // commit does.
    EXPECT_EQ(Of(Entity("u-item"), "name, localName"), "\\Stock\\Article|Article");
}

class EntityServiceWithForeignTemplates : public EntityService
{
protected:
    EntityServiceWithForeignTemplates() : EntityService("Test3") {}
};

// The commit stores the changed values first and runs the update template afterwards. When the
// template raises, the new colour is already in the table, so a caller that catches the error must
// not assume that nothing was saved.
TEST_F(EntityServiceWithForeignTemplates, TheUpdateRaisesAfterTheCommitFlushed)
{
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, Entity("u-customer"));
    row->SetValueString(XString("color-header"), XString("#123456"));
    EXPECT_EQ(Raised([&] { service.CommitEntityDatapackRow(s.em, *row); }),
              "Invalid template function loader. Integrity error...");
    EXPECT_EQ(Of(Entity("u-customer"), "visHdrColor"), "#123456");
}
} // namespace
