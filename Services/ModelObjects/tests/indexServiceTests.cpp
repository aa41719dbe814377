// The index service over the fixture project: creation and refresh, the index datapack with its
// rules, the fields an index covers up the inheritance chain, the entity's indexes, removal and
// core attributes.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelIndex.h"

namespace
{
using namespace ModelObjectsTest;
using ::Services::CIndexModelService;

// The tests drive the inherited service through the session s and check the outcome either in the
// returned datapack or by SQL against the store. Helpers here turn the fixture's uuids into the
// numeric ids the service takes.
class IndexService : public CServiceTest<CIndexModelService>
{
protected:
    explicit IndexService(const char* orm = "Test") : CServiceTest("indexService", orm) {}

    long Entity(const char* uuid) { return s.IdOf("Entity", uuid); }
    long Index(const char* uuid) { return s.IdOf("Index", uuid); }
    // Loads the object through the session's entity manager, the one handed to the service, so a
    // test can change it in memory and the service sees the change before it is flushed.
    OrmModel::XIndex IndexObject(const char* uuid)
    {
        return s.Load<OrmModel::XIndex>(OrmModel::RepositoryList(s.em).GetIndexRepository(), Index(uuid));
    }
    // Columns have to be set up before the rows are generated. The last argument is false, so an
    // empty name is left empty instead of being replaced by the default.
    Velkor::XDatapackRow Row(Velkor::CDatapack& datapack, long indexId)
    {
        service.InitializeIndexDatapack(datapack);
        service.GenerateIndexDatapack(s.em, datapack, indexId, false);
        return datapack.GetRow(0);
    }
    // Finds the first row of that field name. A missing name throws, which fails the test with the
    // name in the message.
    Velkor::XDatapackRow FieldRow(Velkor::CDatapack& datapack, const char* name)
    {
        for (const Velkor::XDatapackRow& row : datapack.GetNumberedRows())
            if (S(row->GetValue(XString("fieldName"))) == name)
                return row;
        throw std::runtime_error(std::string("no row ") + name);
    }
    // Reads the id of the joining record straight from the store. A field the index does not cover
    // gives the text "<no row>", which the tests use to prove removal.
    std::string IndexFieldId(const char* index, const char* field)
    {
        return s.Value(std::string("SELECT ixf.id FROM IndexField ixf JOIN Field f ON f.id = ixf.field_id WHERE "
                                   "ixf.index_id = ") +
                       std::to_string(Index(index)) + " AND f.uuid = '" + field + "'");
    }
};

TEST_F(IndexService, CreationAndTheTemplateUpdate)
{
    // Taken before the failing call, so that the comparison shows it wrote nothing to the counted
    // tables.
    const std::map<std::string, long> before = s.Counts();
    EXPECT_EQ(Raised([&] { service.CreateNewIndexByTemplate(s.em, 99999); }),
              "Can't create index without correct entity object");
    EXPECT_EQ(s.Counts(), before);
    OrmModel::XIndex index = service.CreateNewIndexByTemplate(s.em, Entity("u-c"));
    ASSERT_FALSE(index.IsEmpty());
    const std::string id = std::to_string(index->GetId());
    // SQL reads the store and not the objects in memory, so this also shows that creation has
    // already written the record.
    EXPECT_EQ(s.Value("SELECT name, description, entity_id FROM \"Index\" WHERE id = " + id),
              "Unnamed Index|index|" + std::to_string(Entity("u-c")));
    // The update rebuilds the description from the index name, the entity name and the entity's
    // path: "Unnamed Index", "C" and "\Shop\C" after the word "updated".
    service.UpdateIndexByTemplate(s.em, index);
    EXPECT_EQ(s.Value("SELECT description FROM \"Index\" WHERE id = " + id), "updated Unnamed Index C \\Shop\\C");
}

TEST_F(IndexService, TheIndexDatapackAndItsRules)
{
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, Index("u-email-idx"));
    // The datapack spells the flag as true, while the store reads back 0 or 1, as the commit
    // further down shows.
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"entityId", "name", "unique"}),
              std::vector<std::string>{std::to_string(Entity("u-customer")) + "|email_idx|true"});

    // The generation reads this same loaded object, so the blank name set here reaches the row
    // without a flush.
    OrmModel::XIndex index = IndexObject("u-c-idx");
    index->SetName("");
    service.GenerateIndexDatapack(s.em, datapack, Index("u-c-idx"), false);
    EXPECT_EQ(S(datapack.GetRow(0)->GetValue("name")), "");
    // With the last argument true an empty name becomes "Unnamed Index" in the row and in the
    // object. The store keeps c_name_idx until something flushes.
    service.GenerateIndexDatapack(s.em, datapack, Index("u-c-idx"), true);
    EXPECT_EQ(S(datapack.GetRow(0)->GetValue("name")), "Unnamed Index");
    EXPECT_EQ(S(index->GetName()), "Unnamed Index");
    EXPECT_EQ(s.Value("SELECT name FROM \"Index\" WHERE uuid = 'u-c-idx'"), "c_name_idx") << "not flushed";

    // Gives Customer a second index named "Unnamed Index", without which the duplicate case below
    // would have nothing to collide with.
    OrmModel::XIndex second = service.CreateNewIndexByTemplate(s.em, Entity("u-customer"));
    struct stCase
    {
        const char* name;
        std::vector<std::string> items;
    };
    // An index may keep its own name, so email_idx does not clash with itself. The empty name and
    // the name of the second index are refused, and c_name_idx passes because no index of Customer
    // carries it.
    const std::vector<stCase> cases = {
        {"email_idx", {}},
        {"", {"name: Please enter Index name"}},
        {"Unnamed Index", {"name: Entity already contains Index with name [Unnamed Index]."}},
        {"c_name_idx", {}},
    };
    for (const stCase& c : cases)
    {
        // A new row for every case, so the name set by the previous case does not carry over.
        // Nothing is committed in this loop.
        row = Row(datapack, Index("u-email-idx"));
        row->SetValueString(XString("name"), XString(c.name));
        EXPECT_EQ(Items(service.ValidateIndexDatapackRow(s.em, *row)), c.items) << c.name;
    }

    // The row starts from the stored values and its id column picks the index to write; the commit
    // returns that same id.
    row = Row(datapack, Index("u-email-idx"));
    row->SetValueString(XString("name"), XString("mail_idx"));
    row->SetValueString(XString("unique"), XString("0"));
    row->SetValueString(XString("description"), XString("by mail"));
    EXPECT_EQ(service.CommitIndexDatapackRow(s.em, *row), Index("u-email-idx"));
    EXPECT_EQ(s.Value("SELECT name, \"unique\", description FROM \"Index\" WHERE uuid = 'u-email-idx'"),
              "mail_idx|0|by mail");
    // Only the id changes here, so the commit fails on looking up its target. Generation with an
    // unknown id raises too, but with a different message.
    row->SetValueString(XString("id"), XString("99999"));
    EXPECT_EQ(Raised([&] { service.CommitIndexDatapackRow(s.em, *row); }), "Index is NULL. Invalid Index ID = [99999]");
    EXPECT_EQ(Raised([&] { service.GenerateIndexDatapack(s.em, datapack, 99999, false); }),
              "Can't find Index with ID = 99999");
}

TEST_F(IndexService, TheIndexFieldsUpTheInheritanceChain)
{
    Velkor::CDatapack datapack;
    service.InitializeIndexFieldsDatapack(datapack, false);
    service.GenerateIndexFieldsDatapack(s.em, datapack, Index("u-c-idx"));
    const std::string covered = IndexFieldId("u-c-idx", "u-a-name");
    // Rows run from the index's own entity upwards: note is a field of C, code of B and name of A.
    // Only the covered field has indexed 1 and the id of its IndexField record; the others have 0
    // and null.
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"fieldName", "indexed", "id"}),
              (std::vector<std::string>{"note|0|<null>", "code|0|<null>", "id|0|<null>", "name|1|" + covered,
                                        "kind|0|<null>"}));
    EXPECT_FALSE(datapack.IsModified());

    // Tick one, untick the covered one; an unmodified row naming nothing is not looked at.
    FieldRow(datapack, "note")->SetValueString(XString("indexed"), XString("1"));
    FieldRow(datapack, "name")->SetValueString(XString("indexed"), XString("0"));
    // SetInitialValueString changes the value without marking the row as modified. The commit
    // therefore skips the row, and the unknown field id 99999 causes no error.
    FieldRow(datapack, "code")->SetInitialValueString(XString("fieldId"), XString("99999"));
    const long before = s.Count("IndexField");
    EXPECT_TRUE(service.CommitIndexFieldsDatapack(s.em, datapack, Index("u-c-idx")));
    // One record is added and one removed, so the equal count proves little alone; the next checks
    // tell which ones changed.
    EXPECT_EQ(s.Count("IndexField"), before);
    // The commit writes the new record's id back into the row and clears the id of the unticked
    // one, keeping the datapack in step with the store.
    EXPECT_EQ(S(FieldRow(datapack, "note")->GetValue(XString("id"))), IndexFieldId("u-c-idx", "u-c-note"));
    EXPECT_EQ(IndexFieldId("u-c-idx", "u-a-name"), "<no row>");
    EXPECT_EQ(S(FieldRow(datapack, "name")->GetValue(XString("id"))), "<null>");

    // An entity of the chain without fields gives one row without a field.
    s.Sql("DELETE FROM Field WHERE uuid = 'u-b-code'");
    // Generating again replaces the old rows. Position 1 is where B's field code stood, between
    // the rows of C and those of A.
    service.GenerateIndexFieldsDatapack(s.em, datapack, Index("u-c-idx"));
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"fieldName", "indexed", "id", "fieldId"}).at(1),
              "<null>|0|<null>|<null>");

    // Reading an unknown index gives an empty datapack without raising, whereas committing to it
    // raises.
    service.GenerateIndexFieldsDatapack(s.em, datapack, 99999);
    EXPECT_EQ(datapack.GetRowsCount(), 0u);
    EXPECT_EQ(Raised([&] { service.CommitIndexFieldsDatapack(s.em, datapack, 99999); }),
              "Index is NULL. Invalid Index ID = [99999]");
}

TEST_F(IndexService, TheEntitysIndexesRemovalAndCoreAttributes)
{
    Velkor::CDatapack list;
    // No initialization call comes first: this method sets up its own columns, and they are there
    // even when the entity has no index.
    service.GenerateEntityIndexesDatapack(s.em, list, Entity("u-customer"));
    EXPECT_EQ(SessionStoreTest::RowTexts(list, {"name", "type"}), std::vector<std::string>{"email_idx|Unique"});
    service.GenerateEntityIndexesDatapack(s.em, list, Entity("u-order"));
    EXPECT_EQ(list.GetRowsCount(), 0u);
    EXPECT_EQ(list.GetColumnStructuresCount(), 4u);
    // The list is reused, and only C's index is in it, so rows do not pile up from call to call.
    service.GenerateEntityIndexesDatapack(s.em, list, Entity("u-c"));
    EXPECT_EQ(SessionStoreTest::RowTexts(list, {"name", "type"}), std::vector<std::string>{"c_name_idx|Non-unique"});

    Velkor::CDatapack attributes;
    // Core attributes are laid out one per row as name and value, unlike the index row, which has
    // a column for each.
    service.GenerateCoreAttributesDatapack(s.em, attributes, Index("u-c-idx"));
    EXPECT_EQ(SessionStoreTest::RowTexts(attributes, {"name", "value", "helpText"}),
              (std::vector<std::string>{"name|c_name_idx|Index name.",
                                        "description|<null>|Index description. It is not exported to the schema "
                                        "definition files."}));
    // Built by hand with just the name attribute, which shows that an edit need not carry the
    // description as well.
    Velkor::CDatapack edited;
    edited.SetValueString(XString("name"), XString("name"));
    edited.SetValueString(XString("value"), XString(""));
    EXPECT_EQ(Items(service.ValidateCoreAttributesDatapack(s.em, edited, Index("u-c-idx"))),
              std::vector<std::string>{"name: Please enter Index name"});
    edited.SetValueString(XString("value"), XString("c_idx"));
    EXPECT_TRUE(service.CommitCoreAttributesDatapack(s.em, edited, Index("u-c-idx")));
    EXPECT_EQ(s.Value("SELECT name FROM \"Index\" WHERE uuid = 'u-c-idx'"), "c_idx");

    // The question shows the name committed just above, so it has to be asked after that commit
    // and before the removal.
    Velkor::Services::XDataCommandResult question = service.GetRemoveConfirmationParams(s.em, Index("u-c-idx"));
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Index Remove");
    EXPECT_EQ(S(question->GetValue(XString("message"))), "Do you want to remove index [c_idx] from your model?");
    std::map<std::string, long> expected = s.Counts();
    EXPECT_EQ(Raised([&] { service.RemoveIndex(s.em, 99999); }), "Can't find Index with ID = 99999");
    EXPECT_EQ(s.Counts(), expected);
    EXPECT_TRUE(service.RemoveIndex(s.em, Index("u-c-idx")));
    // The index covers one field, so one IndexField record goes with it. Comparing the whole map
    // shows that the field and its entity stay.
    expected["Index"] -= 1;
    expected["IndexField"] -= 1;
    EXPECT_EQ(s.Counts(), expected);
}

// Runs the same helpers on the "Test3" setup, under which the update template cannot be loaded.
class IndexServiceWithForeignTemplates : public IndexService
{
protected:
    IndexServiceWithForeignTemplates() : IndexService("Test3") {}
};

TEST_F(IndexServiceWithForeignTemplates, TheUpdateRaises)
{
    EXPECT_EQ(Raised([&] { service.UpdateIndexByTemplate(s.em, IndexObject("u-c-idx")); }),
              "Invalid template function loader. Integrity error...");
}
} // namespace
