// The field service over the fixture project: creation, templates, duplication and removal of
// one field, the entity-fields datapack with its columns, rules and commit, and core attributes.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelField.h"

#include "EditorOrm/OrmModel/projectConfiguration/CTemplate.h"

namespace
{
using namespace ModelObjectsTest;
using ::Services::CFieldModelService;
using Velkor::DatapackColumnType;

// Binds the shared service fixture to CFieldModelService. The derived fixtures below pass Test2
// and Test3 to run the same helpers over configurations with other settings and templates.
class FieldService : public CServiceTest<CFieldModelService>
{
protected:
    explicit FieldService(const char* orm = "Test") : CServiceTest("fieldService", orm) {}

    long Entity(const char* uuid) { return s.IdOf("Entity", uuid); }
    long Field(const char* uuid) { return s.IdOf("Field", uuid); }
    // Reads the entity's fields by SQL, ordered by name, so the expected lists do not depend on
    // the sortOrder values that several tests change.
    std::vector<std::string> FieldsOf(const char* entityUuid, const char* columns)
    {
        return s.Rows(std::string("SELECT ") + columns +
                      " FROM Field WHERE entity_id = " + std::to_string(Entity(entityUuid)) + " ORDER BY name");
    }
    // The null integer stands in the place of a single field's id, so the fields of the whole
    // entity are generated. The argument true before it sets up the columns with their kinds; with
    // false the kinds of an earlier generation stay.
    void Generate(Velkor::CDatapack& datapack, const char* entityUuid, bool readOnly = false)
    {
        service.GenerateEntityFieldsDatapack(s.em, datapack, Entity(entityUuid), true, Velkor::kNullInteger, readOnly);
    }
    // The Order's fields: number, id, customer_id.
    void SortOrders()
    {
        // The order 1, 2, 3 for number, id, customer_id is the reverse of the order by name, so a
        // list sorted by the wrong column shows up at once. The statements write straight to the
        // table, so call this before Generate.
        s.Sql("UPDATE Field SET sortOrder = 3 WHERE uuid = 'u-order-customer-id'");
        s.Sql("UPDATE Field SET sortOrder = 1 WHERE uuid = 'u-order-number'");
        s.Sql("UPDATE Field SET sortOrder = 2 WHERE uuid = 'u-order-id'");
    }
    // Returns the first row whose name matches exactly, letter case included. After a rename is
    // committed and the datapack generated again, the row has to be looked up by its new name. A
    // name that is not there throws, which ends the test with a clear message instead of working
    // on an empty row.
    Velkor::XDatapackRow RowNamed(Velkor::CDatapack& datapack, const char* name)
    {
        for (const Velkor::XDatapackRow& row : datapack.GetNumberedRows())
            if (S(row->GetValue(XString("name"))) == name)
                return row;
        throw std::runtime_error(std::string("no row ") + name);
    }
    // The kind belongs to the column and so holds for the whole datapack, not for a single row.
    DatapackColumnType Kind(Velkor::CDatapack& datapack, const char* column)
    {
        return datapack.GetColumnStructure(XString(column)).m_columnType;
    }
};

TEST_F(FieldService, CreationFromTheTemplateAndTheTemplatesList)
{
    const std::map<std::string, long> before = s.Counts();
    EXPECT_EQ(Raised([&] { service.CreateNewFieldByTemplate(s.em, 99999, "x", "", ""); }),
              "Can't create field without correct entity object");
    EXPECT_EQ(s.Counts(), before);

    OrmModel::XField field;
    {
        CTranslationsSpy spy(false);
        // A null name asks for the default one. The spy records the context under which the
        // default text is looked up for translation, so moving that text to another class would
        // break this check.
        field = service.CreateNewFieldByTemplate(s.em, Entity("u-order"), XString(XString::GetNullString()), "", "");
        EXPECT_EQ(spy.m_contexts["Unnamed Field"], std::set<std::string>{"Services::CFieldModelService"});
    }
    ASSERT_FALSE(field.IsEmpty());
    // The type and the size were not passed in; they come from the creation template. The Test2
    // configuration below has a barer template, and there the type stays NULL.
    EXPECT_EQ(s.Value("SELECT name, type, size FROM Field WHERE id = " + std::to_string(field->GetId())),
              "Unnamed Field|string|255");

    Velkor::CDatapack templates;
    service.GenerateFieldTemplatesDatapack(s.em, templates, Entity("u-order"));
    // The rows with a null name and the caption --- are separators between caption groups, not
    // templates, so a caller must not create a field from them. The first group here has the empty
    // caption, so the list does not start with a separator.
    EXPECT_EQ(SessionStoreTest::RowTexts(templates, {"name", "caption"}),
              (std::vector<std::string>{"key|Key", "<null>|---", "created|Created", "updated|Updated", "<null>|---",
                                        "title|Title"}));
    EXPECT_EQ(Raised([&] { service.GenerateFieldTemplatesDatapack(s.em, templates, 99999); }),
              "Can't create field without correct entity object");
}

TEST_F(FieldService, DuplicationRenamesTheCopyInTheSameEntity)
{
    // Takes the name id2 beforehand, so that the copy of id has to move on to id3.
    service.CreateNewFieldByTemplate(s.em, Entity("u-customer"), "id2", "", "");
    // The column name unique is quoted because it is also a keyword of SQL.
    const std::string columns = "name, type, size, primaryKey, required, \"unique\", description, uuid";
    const std::string source = s.Value("SELECT " + columns + " FROM Field WHERE uuid = 'u-customer-id'");
    OrmModel::XField copy = service.DuplicateFieldById(s.em, Field("u-customer-id"));
    ASSERT_FALSE(copy.IsEmpty());
    // The copy keeps the type, the key and required flags and the entity, but it must get a uuid
    // of its own, which the last column shows as 1.
    EXPECT_EQ(s.Value("SELECT name, type, primaryKey, required, entity_id, uuid <> 'u-customer-id' FROM Field "
                      "WHERE id = " +
                      std::to_string(copy->GetId())),
              "id3|integer|1|1|" + std::to_string(Entity("u-customer")) + "|1");
    // Duplication may not touch the source: the values read before the call have to come back
    // unchanged, its uuid included.
    EXPECT_EQ(s.Value("SELECT " + columns + " FROM Field WHERE uuid = 'u-customer-id'"), source);
    EXPECT_EQ(Raised([&] { service.DuplicateFieldById(s.em, 99999); }), "Can't fidn field [99999] to duplicate");
}

TEST_F(FieldService, RemovalAndItsQuestion)
{
    Velkor::Services::XDataCommandResult question = service.GetRemoveConfirmationParams(s.em, Field("u-item-title"));
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Field Remove");
    EXPECT_EQ(S(question->GetValue(XString("message"))), "Do you want to remove field [title] from your model?");
    std::map<std::string, long> expected = s.Counts();
    // The failing calls run before the real removal, so their counts are compared with the
    // untouched state.
    EXPECT_EQ(Raised([&] { service.RemoveField(s.em, 99999); }), "Can't find Field with ID = 99999");
    EXPECT_EQ(Raised([&] { service.GetRemoveConfirmationParams(s.em, 99999); }), "Can't find Field with ID = 99999");
    EXPECT_EQ(s.Counts(), expected);
    EXPECT_TRUE(service.RemoveField(s.em, Field("u-item-title")));
    expected["Field"] -= 1;
    EXPECT_EQ(s.Counts(), expected);
}

TEST_F(FieldService, TheEntityFieldsDatapack)
{
    SortOrders();
    Velkor::CDatapack datapack;
    Generate(datapack, "u-order");
    // In ascending sort order.
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"name", "type", "size", "pk", "nn", "fk", "sortOrder"}),
              (std::vector<std::string>{"number|string|32|0|0|false|1", "id|integer|<null>|1|1|false|2",
                                        "customer_id|integer|<null>|0|1|true|3"}));
    // Generated rows must start out unmodified, because the commit uses that mark to tell which
    // rows to write.
    EXPECT_FALSE(datapack.IsModified());
    // Both settings on: the key column read-only whatever the flag, the unsigned one editable.
    EXPECT_EQ(Kind(datapack, "fk"), DatapackColumnType::ReadOnly);
    EXPECT_EQ(Kind(datapack, "un"), DatapackColumnType::Editable);
    EXPECT_EQ(Kind(datapack, "name"), DatapackColumnType::Editable);
    // The id column is hidden from the user but still filled, since the commit finds the stored
    // field through it.
    EXPECT_EQ(Kind(datapack, "id"), DatapackColumnType::Hidden);
    EXPECT_EQ(S(datapack.GetColumnStructure(XString("name")).m_caption), "Field Name");

    // The field that is the from field of an association and of a many-to-many pair, once.
    Velkor::CDatapack join;
    Generate(join, "u-customer-order", true);
    EXPECT_EQ(SessionStoreTest::RowTexts(join, {"name", "fk"}),
              (std::vector<std::string>{"customer_id|true", "order_id|true"}));
    EXPECT_EQ(Kind(join, "un"), DatapackColumnType::ReadOnly);
    // A second generation keeps the kinds of the first.
    service.GenerateEntityFieldsDatapack(s.em, join, Entity("u-customer-order"), false, Velkor::kNullInteger, false);
    // The second call asks for an editable datapack but passes false for setting up the columns,
    // so they stay read-only as the first call made them.
    EXPECT_EQ(Kind(join, "name"), DatapackColumnType::ReadOnly);
    EXPECT_EQ(Kind(join, "container"), DatapackColumnType::ReadOnly);

    // One field by its id.
    Velkor::CDatapack one;
    // With a null entity id, the field's id alone selects the row, and the result is that one
    // field of the Order.
    service.GenerateEntityFieldsDatapack(s.em, one, Velkor::kNullInteger, true, Field("u-order-id"), false);
    EXPECT_EQ(SessionStoreTest::RowTexts(one, {"name"}), std::vector<std::string>{"id"});

    // An id naming nothing: the empty datapack, both settings off.
    Velkor::CDatapack none;
    service.GenerateEntityFieldsDatapack(s.em, none, 99999, true, Velkor::kNullInteger, false);
    // An unknown entity does not raise here, unlike in the creation of a field or the list of
    // templates.
    EXPECT_EQ(none.GetRowsCount(), 0u);
    EXPECT_EQ(Kind(none, "fk"), DatapackColumnType::Hidden);

    Velkor::CDatapack chooser;
    service.GenerateEntityFieldsChooserDatapack(s.em, chooser, Entity("u-order"));
    // The chooser follows the same sort order as the full datapack and adds the entity's id to
    // each row.
    EXPECT_EQ(SessionStoreTest::RowTexts(chooser, {"name", "entityId"}),
              (std::vector<std::string>{"number|" + std::to_string(Entity("u-order")),
                                        "id|" + std::to_string(Entity("u-order")),
                                        "customer_id|" + std::to_string(Entity("u-order"))}));
}

TEST_F(FieldService, ValidationRules)
{
    // The cells are texts, as in a datapack row. An empty text leaves a flag unset, and both 1 and
    // true switch it on.
    struct stRow
    {
        const char* name;
        const char* type;
        const char* pk;
        const char* ai;
        const char* deleted;
    };
    struct stCase
    {
        const char* what;
        std::vector<stRow> rows;
        std::vector<std::string> items;
        bool hack;
    };
    const std::string pkItem = "name: Invalid primary keys. AutoIncrement can be used only with single primary key.";
    // The key rule counts the keys over the whole datapack: two or more keys with any of them
    // auto-incremented give one item, whichever row has the flag. In the case of deleted rows one
    // live key remains, so its auto-increment is allowed, and neither the second a nor the
    // nameless row is reported. Two empty names give three items: one missing name for each row,
    // then one duplicate for the second.
    const std::vector<stCase> cases = {
        {"two keys without auto-increment",
         {{"a", "integer", "1", "0", ""}, {"b", "integer", "1", "0", ""}},
         {},
         false},
        {"two keys, the first auto-incremented",
         {{"a", "integer", "1", "1", ""}, {"b", "integer", "1", "0", ""}},
         {pkItem},
         false},
        {"three keys, only the third auto-incremented",
         {{"a", "integer", "true", "", ""}, {"b", "integer", "true", "", ""}, {"c", "integer", "true", "true", ""}},
         {pkItem},
         false},
        {"deleted rows take no part",
         {{"a", "integer", "1", "1", ""}, {"a", "", "1", "1", "true"}, {"", "", "", "", "true"}},
         {},
         false},
        {"names the store keeps apart only by case collide",
         {{"id", "integer", "", "", ""}, {"ID", "integer", "", "", ""}},
         {"name: Duplicated field name [ID]"},
         false},
        {"two rows of one name",
         {{"id", "integer", "", "", ""}, {"id", "string", "", "", ""}},
         {"name: Duplicated field name [id]"},
         false},
        {"two empty names",
         {{"", "integer", "", "", ""}, {"", "integer", "", "", ""}},
         {"name: Missing field name", "name: Missing field name", "name: Duplicated field name []"},
         false},
        {"a missing type", {{"code", "", "", "", ""}}, {"type: Missing field type for column[code]"}, false},
        {"a missing type with the validation hack", {{"code", "", "", "", ""}}, {}, true},
    };
    CTranslationsSpy spy(false);
    for (const stCase& c : cases)
    {
        Velkor::CDatapack datapack;
        // These rows are built by hand and belong to no stored entity, so only the column set-up
        // is needed before adding them.
        service.InitializeEntityFieldsDatapack(datapack, true, false, true, true);
        // The switch is a value of the datapack and not of a row, and it suppresses the item for a
        // missing type.
        if (c.hack)
            datapack.SetValueString(XString("validationHack"), XString("true"));
        for (const stRow& r : c.rows)
        {
            Velkor::XDatapackRow row = datapack.AddRow();
            row->SetValueString(XString("name"), XString(r.name));
            row->SetValueString(XString("type"), XString(r.type));
            row->SetValueString(XString("pk"), XString(r.pk));
            row->SetValueString(XString("ai"), XString(r.ai));
            row->SetValueString(XString("deleted"), XString(r.deleted));
        }
        EXPECT_EQ(Items(service.ValidateEntityFieldsDatapack(s.em, datapack)), c.items) << c.what;
    }

    // A stored row renamed to another's name in other letter case, and a new row so named.
    SortOrders();
    Velkor::CDatapack datapack;
    Generate(datapack, "u-order");
    // The message names the later of the two colliding rows. The renamed row has sort order 1 and
    // id has 2, so the reported name is id and not ID.
    RowNamed(datapack, "number")->SetValueString(XString("name"), XString("ID"));
    EXPECT_EQ(Items(service.ValidateEntityFieldsDatapack(s.em, datapack)),
              std::vector<std::string>{"name: Duplicated field name [id]"});
    // Generating again drops the unsaved rename, so the next check sees only the collision of the
    // added row. That row comes last, and its own spelling Customer_ID is the one reported.
    Generate(datapack, "u-order");
    Velkor::XDatapackRow added = datapack.AddRow();
    added->SetValueString(XString("name"), XString("Customer_ID"));
    added->SetValueString(XString("type"), XString("integer"));
    EXPECT_EQ(Items(service.ValidateEntityFieldsDatapack(s.em, datapack)),
              std::vector<std::string>{"name: Duplicated field name [Customer_ID]"});
}

TEST_F(FieldService, TheCommitWritesNewChangedAndRemovedRows)
{
    const long order = Entity("u-order");
    SortOrders();
    Velkor::CDatapack datapack;
    Generate(datapack, "u-order");
    // Changed behind the datapack: an unmodified row is not written back.
    s.Sql("UPDATE Field SET description = 'behind' WHERE uuid = 'u-order-id'");

    // A row without an id stands for a field still to be created. It sets just a name and a sort
    // order; the type string and the size 255 found below come from the creation template.
    Velkor::XDatapackRow added = datapack.AddRow();
    added->SetValueString(XString("name"), XString("code"));
    added->SetValueString(XString("sortOrder"), XString("7"));
    // An empty text in a number column is stored as NULL and not as zero.
    RowNamed(datapack, "number")->SetValueString(XString("size"), XString(""));
    Velkor::XDatapackRow removed = RowNamed(datapack, "customer_id");
    // The id has to be taken now: the commit clears it in the removed row, and the uuid can no
    // longer be looked up once the field is gone.
    const long removedId = Field("u-order-customer-id");
    // This marks the removal in the datapack; the field is deleted from the store by the commit
    // that follows. The row object stays usable, and its id is read again after the commit.
    service.RemoveFieldFromDatapack(datapack, *removed);
    EXPECT_TRUE(service.CommitEntityFieldsDatapack(s.em, datapack, order));

    // The update template rewrites the description of the new and the changed field. The untouched
    // id keeps the text written behind the datapack, so neither the row's old values nor the
    // template reached it.
    EXPECT_EQ(
        FieldsOf("u-order", "name, type, size, sortOrder, description"),
        (std::vector<std::string>{"code|string|255|7|updated code Order \\Shop\\Order", "id|integer|(NULL)|2|behind",
                                  "number|string|(NULL)|1|updated number Order \\Shop\\Order"}));
    // The commit puts the id of the created field into the row and leaves that column unmodified,
    // so the row now refers to a stored field.
    EXPECT_EQ(s.Value("SELECT name FROM Field WHERE id = " + S(added->GetValue(XString("id")))), "code");
    EXPECT_FALSE(added->IsModified(XString("id")));
    EXPECT_EQ(S(removed->GetValue(XString("id"))), "<null>");
    EXPECT_EQ(s.Count("Field", "id = " + std::to_string(removedId)), 0);
    EXPECT_EQ(s.Count("AssociationField", "uuid = 'u-order-customer-pair'"), 0) << "the store's rule for the pair";

    // A new row without a sort order keeps the one its creation gave it.
    Velkor::XDatapackRow unordered = datapack.AddRow();
    unordered->SetValueString(XString("name"), XString("note"));
    EXPECT_TRUE(service.CommitEntityFieldsDatapack(s.em, datapack, order));
    EXPECT_EQ(s.Count("Field", "name = 'note' AND sortOrder IS NOT NULL AND entity_id = " + std::to_string(order)), 1);

    // A row with an id is taken as an existing field. When nothing is stored under that id the
    // commit raises; it does not fall back to creating a field.
    Velkor::XDatapackRow missing = datapack.AddRow();
    missing->SetValueString(XString("id"), XString("99999"));
    missing->SetValueString(XString("name"), XString("ghost"));
    EXPECT_EQ(Raised([&] { service.CommitEntityFieldsDatapack(s.em, datapack, order); }),
              "Field is NULL. Invalid Field ID = [99999]");
}

TEST_F(FieldService, TheAssociationFollowsTheFlagsOfItsFromField)
{
    const std::string association =
        "SELECT manyOwners, manyInverse, parentRequired FROM Association WHERE uuid = 'u-order-customer'";
    // The flags are compared with what the fixture holds at the start, so the check says that a
    // rename changes nothing, whatever the values are.
    const std::string before = s.Value(association);
    Velkor::CDatapack datapack;
    Generate(datapack, "u-order");
    RowNamed(datapack, "customer_id")->SetValueString(XString("name"), XString("client_id"));
    service.CommitEntityFieldsDatapack(s.em, datapack, Entity("u-order"));
    EXPECT_EQ(s.Value(association), before) << "a rename leaves the kind";

    // The datapack is generated again after the commit, and from here on the row is found under
    // its new name client_id.
    Generate(datapack, "u-order");
    RowNamed(datapack, "client_id")->SetValueString(XString("uq"), XString("true"));
    RowNamed(datapack, "client_id")->SetValueString(XString("nn"), XString("false"));
    service.CommitEntityFieldsDatapack(s.em, datapack, Entity("u-order"));
    // Setting the from field unique and no longer required has to reach the association: with uq
    // true and nn false, all three flags read 0.
    EXPECT_EQ(s.Value(association), "0|0|0");
}

TEST_F(FieldService, CoreAttributes)
{
    // A flag that is NULL in the table must still be shown as false, since the flag attributes
    // have the type bool-nn.
    s.Sql("UPDATE Field SET primaryKey = NULL WHERE uuid = 'u-order-number'");
    Velkor::CDatapack attributes;
    service.GenerateCoreAttributesDatapack(s.em, attributes, Field("u-order-number"));
    EXPECT_EQ(SessionStoreTest::RowTexts(attributes, {"name", "type", "value"}),
              (std::vector<std::string>{"name|string|number", "description|string|<null>", "type|enum|string",
                                        "size|integer|32", "pk|bool-nn|false", "ai|bool-nn|false", "nn|bool-nn|false",
                                        "uq|bool-nn|false", "un|bool-nn|false", "default|string|<null>",
                                        "enumValues|string|<null>"}));
    // The third row is the type attribute. Its choices come as one text parted by bars, taken from
    // the configuration: Test2 below offers just integer and string.
    EXPECT_EQ(S(attributes.GetRow(2)->GetValue(XString("enumValues"))), "boolean|datetime|decimal|integer|string|text");

    Velkor::CDatapack edited;
    edited.SetValueString(XString("name"), XString("name"));
    edited.SetValueString(XString("value"), XString("id"));
    EXPECT_EQ(Items(service.ValidateCoreAttributesDatapack(s.em, edited, Field("u-order-number"))),
              std::vector<std::string>{});
    edited.SetValueString(XString("value"), XString("code"));
    EXPECT_TRUE(service.CommitCoreAttributesDatapack(s.em, edited, Field("u-order-number")));
    // The commit writes the one attribute named in the datapack, so the size keeps its 32 while
    // the name changes.
    EXPECT_EQ(s.Value("SELECT name, size FROM Field WHERE uuid = 'u-order-number'"), "code|32");
}

// Runs the field tests over the Test2 configuration, where the settings for the optional columns
// are off and the creation template gives no type.
class FieldServiceWithoutSettings : public FieldService
{
protected:
    FieldServiceWithoutSettings() : FieldService("Test2") {}
};

TEST_F(FieldServiceWithoutSettings, OptionalColumnsHiddenAndBareTemplates)
{
    Velkor::CDatapack datapack;
    Generate(datapack, "u-order");
    EXPECT_EQ(Kind(datapack, "fk"), DatapackColumnType::Hidden);
    EXPECT_EQ(Kind(datapack, "un"), DatapackColumnType::Hidden);
    Velkor::CDatapack attributes;
    service.GenerateCoreAttributesDatapack(s.em, attributes, Field("u-order-number"));
    // In the attributes a setting that is off leaves the row out altogether, whereas in the fields
    // datapack the column stays and is hidden.
    for (const std::string& row : SessionStoreTest::RowTexts(attributes, {"name"}))
        EXPECT_NE(row, "un");
    EXPECT_EQ(S(attributes.GetRow(2)->GetValue(XString("enumValues"))), "integer|string");

    // An empty name leads to the default name just as a null one does in the first test. The type
    // stays NULL because neither the caller nor the template gives one.
    OrmModel::XField field = service.CreateNewFieldByTemplate(s.em, Entity("u-order"), "", "", "");
    EXPECT_EQ(s.Value("SELECT name, type IS NULL FROM Field WHERE id = " + std::to_string(field->GetId())),
              "Unnamed Field|1");

    // Templates whose first group is not the empty text start with a separator.
    for (const char* group : {"B", "A"})
    {
        OrmModel::XTemplate row(new OrmModel::CTemplate());
        row->SetElement("field");
        row->SetUseCase("template");
        row->SetSelector(group);
        row->SetCaption(group);
        row->SetCaptionGroup(group);
        row->SetContent("<field name='x'/>");
        // The templates are attached to the configuration of the fixture's project, the one that
        // the Order belongs to, so the list generated for that entity finds them.
        row->SetProjectCfg(s.project->GetProjectCfg(false));
        s.em.Persist(row.GetPtr());
    }
    // The new templates have to be in the store before the list is generated.
    s.em.Flush();
    Velkor::CDatapack templates;
    service.GenerateFieldTemplatesDatapack(s.em, templates, Entity("u-order"));
    // B was stored before A, yet A is listed first, so the order comes from sorting and not from
    // insertion. Each change of group adds a separator, and since A already differs from the empty
    // text, one stands at the top too.
    EXPECT_EQ(SessionStoreTest::RowTexts(templates, {"caption"}), (std::vector<std::string>{"---", "A", "---", "B"}));
}

// Runs the field tests over the Test3 configuration, whose update template raises and whose
// creation template makes no field.
class FieldServiceWithForeignTemplates : public FieldService
{
protected:
    FieldServiceWithForeignTemplates() : FieldService("Test3") {}
};

TEST_F(FieldServiceWithForeignTemplates, TheUpdateRaisesAfterTheCommitFlushed)
{
    Velkor::CDatapack datapack;
    Generate(datapack, "u-order");
    RowNamed(datapack, "number")->SetValueString(XString("size"), XString("64"));
    EXPECT_EQ(Raised([&] { service.CommitEntityFieldsDatapack(s.em, datapack, Entity("u-order")); }),
              "Invalid template function loader. Integrity error...");
    // The flush writes out whatever is still pending after the error. The new size is stored, so
    // the raise from the update template does not undo the row's change.
    s.em.Flush();
    EXPECT_EQ(s.Value("SELECT size FROM Field WHERE uuid = 'u-order-number'"), "64");
}

// A new row whose field template makes nothing raises instead of writing into no field.
TEST_F(FieldServiceWithForeignTemplates, ANewRowWhoseTemplateMakesNoFieldRaises)
{
    Velkor::CDatapack datapack;
    Generate(datapack, "u-order");
    const std::vector<std::string> before = FieldsOf("u-order", "name");
    Velkor::XDatapackRow added = datapack.AddRow();
    added->SetValueString(XString("name"), XString("extra"));
    added->SetValueString(XString("type"), XString("integer"));
    EXPECT_EQ(Raised([&] { service.CommitEntityFieldsDatapack(s.em, datapack, Entity("u-order")); }),
              "Template [field/create/none] created no object");
    // Flushing first makes the check strict: a field left pending in the session by the failed
    // commit would now appear in the table.
    s.em.Flush();
    EXPECT_EQ(FieldsOf("u-order", "name"), before);
    // The row keeps its empty id, so it still counts as new and does not point to a field that was
    // never made.
    EXPECT_TRUE(added->GetValue(XString("id")).IsNullOrEmpty());
}
} // namespace
