// The association service over the relations fixture: creation from templates, the association
// datapack with its validation and commit (the owner fields' rewrite in SQL), the commits of the
// field pairs and of the polymorphic part, and the validate-and-commit call through the
// validator resolver of a controller collection.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelAssociation.h"

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"

#include "vkApplication/vkControllers/validatorResolverController.h"
#include "vkCore/vkControllers/controller/controllerCollection.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkSettings/settingsStorage.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/tests/ormTestSupport.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
using namespace ModelObjectsTest;
using ::Services::CAssociationModelService;

// The relations fixture with the association service registered beside the validator resolver.
class CAssociationSession
{
public:
    // The order of steps matters. The alias setting has its value before the storage is made
    // known, and the service exists before it is put into the controller collection, which the
    // validate-and-commit call needs in order to find the validator resolver.
    explicit CAssociationSession(const char* orm = "Test") : s("associationService", orm, kRelationsFolder)
    {
        RequireAlias(false);
        // High priority puts the test's value ahead of storages with a lower one, so the outcome
        // does not depend on settings found elsewhere.
        Velkor::CSettingsSingleton::Instance().AddStorage(settings, false, Velkor::ISettingsObject::enmPriorityHigh);
        // The plain pointer is kept for the tests' calls only. Nothing here deletes it, as the
        // XController handle made in the next step takes the object over.
        service = new CAssociationModelService(s.em);
        controllers.RegisterExistingController(Velkor::Controllers::XController(service),
                                               typeid(CAssociationModelService).name());
        // The resolver is registered under its type name, like the service. UpdateAssociationData
        // asks it for the validation.
        controllers.RegisterExistingController(
            Velkor::Controllers::XController(new Velkor::Controllers::CValidatorResolverController()),
            typeid(Velkor::Controllers::CValidatorResolverController).name());
    }

    // The settings singleton outlives the session and knows the storage by its address, so the
    // storage has to be taken out before the member is destroyed.
    ~CAssociationSession() { Velkor::CSettingsSingleton::Instance().RemoveStorage(&settings); }
    // A copy would have a storage at another address, one that was never added, yet its destructor
    // would try to remove it.
    CAssociationSession(const CAssociationSession&) = delete;
    CAssociationSession& operator=(const CAssociationSession&) = delete;

    // "Model/Association/RequireAlias" of the application settings.
    void RequireAlias(bool on)
    {
        settings.SetValue(XString("Model/Association/RequireAlias"), XString(on ? "true" : "false"));
        // Values already looked up may be cached in the singleton. Without this call a change in
        // the middle of a test could go unnoticed.
        Velkor::CSettingsSingleton::Instance().ClearCache();
    }
    // Gives -1 when no row has the uuid; the removal test relies on that to see that an object is
    // gone.
    long Id(const char* table, const char* uuid) { return s.IdOf(table, uuid); }
    std::string IdText(const char* table, const char* uuid) { return std::to_string(Id(table, uuid)); }
    // Reads a field's columns by SQL and joins them with "|", so "0|0|1" means not unique, not
    // required and dirty. The brackets are there because unique is a keyword in SQL.
    std::string FieldColumns(const char* uuid, const char* columns = "[unique], required, tmpDirtyFlag")
    {
        return s.Value(std::string("SELECT ") + columns + " FROM Field WHERE uuid = '" + uuid + "'");
    }

    // Declared before the session, so it is created first and destroyed last of the members.
    Velkor::CSettingsStorageMemory settings;
    CFixtureSession s;
    // Declared after the session, so it is destroyed before it. The service it holds was built on
    // the session's entity manager and must not outlive it.
    Velkor::Controllers::CControllerCollection controllers;
    // Valid as long as the controller collection holds the service.
    CAssociationModelService* service;
};

// One row of the field editor: a column of the owner entity paired with a key field of the inverse
// entity.
struct stPair
{
    std::string pairId; // "" for a new row
    // The inverse field goes by id, the owner field by name only: a name that the owner entity
    // lacks makes the commit create the field.
    std::string inverseFieldId;
    std::string ownerName;
    std::string inverseName;
    // A dropped pair stays in the datapack with this mark, so the commit can tell which stored
    // pair has to go.
    bool deleted;
};

// Makes the datapack that the field commits and their validation take. With no pairs the result
// has its columns but no row, which is not the same as a datapack without columns or an empty
// handle; the tests use all three.
Velkor::XDatapack FieldsDatapack(const std::vector<stPair>& pairs)
{
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    for (const char* column : {"associationFieldId", "inverseFieldId", "ownerFieldName", "inverseFieldName", "deleted"})
        datapack->DefineColumn(XString(column), Velkor::DatapackDataType::String, Velkor::DatapackColumnType::Editable);
    for (const stPair& pair : pairs)
    {
        Velkor::XDatapackRow row = datapack->AddRow();
        // A new row must carry a null id, not an empty text, hence the explicit null string.
        row->SetInitialValueString(XString("associationFieldId"), pair.pairId.empty()
                                                                      ? XString(XString::GetNullString())
                                                                      : XString(pair.pairId.c_str()));
        // Initial values leave the row unmodified, as if it had just been loaded.
        row->SetInitialValueString(XString("inverseFieldId"), XString(pair.inverseFieldId.c_str()));
        row->SetInitialValueString(XString("ownerFieldName"), XString(pair.ownerName.c_str()));
        row->SetInitialValueString(XString("inverseFieldName"), XString(pair.inverseName.c_str()));
        row->SetInitialValueString(XString("deleted"), XString(pair.deleted ? "true" : "false"));
    }
    return datapack;
}

// Looks at the document a new association is made from, before any object exists: with a full
// template, for an entity linked to itself, with a missing end, and with a bare template.
TEST(AssociationService, NewAssociationDocumentsAndTemplates)
{
    CAssociationSession t;
    OrmModel::XEntity order = t.s.Entity("r-order");
    OrmModel::XEntity customer = t.s.Entity("r-customer");
    OrmModel::XEntity node = t.s.Entity("r-node");
    {
        Velkor::CXmlManipulator document;
        t.service->LoadXmlForNewAssociation(document, order, customer);
        Velkor::XmlElement root = document.GetRootElement();
        EXPECT_EQ(S(root->GetAttribute("many-owner")), "false") << "the template's own value stays";
        EXPECT_EQ(S(root->GetAttribute("from")), "\\Rel\\Order");
        EXPECT_EQ(S(root->GetAttribute("to")), "\\Rel\\Customer");
        EXPECT_EQ(S(root->GetAttribute("description")), "new Order \\Rel\\Order Customer \\Rel\\Customer");
        EXPECT_EQ(S(Services::GetAssociationValueFromTemplate(document, XString("many-owner"))), "false");
        // The caption is not among the template's attributes, and reading it gives an empty text
        // instead of an error.
        EXPECT_EQ(S(Services::GetAssociationValueFromTemplate(document, XString("caption"))), "");
    }
    {
        Velkor::CXmlManipulator document;
        // Both ends are the same entity. The document must still name it twice, once for each
        // side.
        t.service->LoadXmlForNewAssociation(document, node, node);
        EXPECT_EQ(S(document.GetRootElement()->GetAttribute("description")), "new Node \\Rel\\Node Node \\Rel\\Node");
    }
    {
        Velkor::CXmlManipulator document;
        // With one end empty no association element comes out, only a "template" root. The
        // creation test meets the same case as "Unknown tag [template]".
        t.service->LoadXmlForNewAssociation(document, order, OrmModel::XEntity());
        EXPECT_EQ(S(document.GetRootElement()->GetName()), "template");
    }
    CAssociationSession bare("Test2");
    Velkor::CXmlManipulator document;
    // In this configuration the template adds nothing of its own, so what the document holds comes
    // from the service.
    bare.service->LoadXmlForNewAssociation(document, bare.s.Entity("r-order"), bare.s.Entity("r-customer"));
    Velkor::XmlElement root = document.GetRootElement();
    EXPECT_EQ(S(root->GetName()), "association");
    EXPECT_EQ(S(root->GetAttribute("from")), "\\Rel\\Order");
    EXPECT_EQ(S(root->GetAttribute("to")), "\\Rel\\Customer");
    // The service's own default is many on the owner side, so a new association is one-to-many
    // unless a template says otherwise.
    EXPECT_EQ(S(root->GetAttribute("many-owner")), "true");
    // Exactly from, to and many-owner. The count makes sure that no further attribute slips in.
    EXPECT_EQ(root->GetAttributes()->GetSize(), 3u);
}

// Creates and updates associations straight through the templates, without a datapack, and pins
// the errors for bad ids and for an update template that yields another object.
TEST(AssociationService, CreationAndTemplateUpdate)
{
    CAssociationSession t;
    const std::map<std::string, long> before = t.s.Counts();
    // The two bad ids fail at different points. An unknown owner leaves no parent to create the
    // object under, while an unknown inverse entity gives a document with the bare "template"
    // root, which the loader does not know.
    EXPECT_EQ(Raised([&] { t.service->CreateNewAssociationByTemplate(99999, t.Id("Entity", "r-customer")); }),
              "Error, can't find ObjectCfg from passed parent");
    EXPECT_EQ(Raised([&] { t.service->CreateNewAssociationByTemplate(t.Id("Entity", "r-order"), 99999); }),
              "Unknown tag [template]");
    EXPECT_EQ(t.s.Counts(), before);

    OrmModel::XAssociation association =
        t.service->CreateNewAssociationByTemplate(t.Id("Entity", "r-order"), t.Id("Entity", "r-product"));
    ASSERT_FALSE(association.IsEmpty());
    const std::string id = std::to_string(association->GetId());
    // manyOwners is 0 because the template says many-owner false, and the description still has
    // the create template's wording.
    EXPECT_EQ(t.s.Value("SELECT manyOwners, description FROM Association WHERE id = " + id),
              "0|new Order \\Rel\\Order Product \\Rel\\Product");
    // The same object is refreshed in place, so the id stays and the text changes from "new ..."
    // to "updated ...".
    t.service->UpdateAssociationByTemplate(association);
    EXPECT_EQ(t.s.Value("SELECT description FROM Association WHERE id = " + id), "updated Order to \\Rel\\Product");

    // Creation works in this configuration; only the update ends with a foreign object. Both steps
    // are needed to show that the error belongs to the update.
    CAssociationSession foreign("Test3");
    OrmModel::XAssociation other = foreign.service->CreateNewAssociationByTemplate(foreign.Id("Entity", "r-order"),
                                                                                   foreign.Id("Entity", "r-product"));
    EXPECT_EQ(Raised([&] { foreign.service->UpdateAssociationByTemplate(other); }),
              "Invalid template function loader. Integrity error...");
}

// Covers the datapack of the editor in its states: one end chosen, both ends chosen, a stored
// association of either kind, and an id that names nothing.
TEST(AssociationService, NewAndStoredAssociationData)
{
    CAssociationSession t;
    const long project = t.s.project->GetId();
    std::map<std::string, long> before = t.s.Counts();
    // With the inverse entity missing, no association is stored and the datapack carries defaults
    // alone.
    Velkor::XDatapack fresh =
        t.service->GetNewAssociationData(project, t.Id("Entity", "r-order"), Velkor::kNullInteger);
    EXPECT_EQ(t.s.Counts(), before);
    EXPECT_EQ(S(fresh->GetValue(XString("id"))), "<null>");
    EXPECT_EQ(S(fresh->GetValue(XString("entityOwnerId"))), t.IdText("Entity", "r-order"));
    EXPECT_EQ(S(fresh->GetValue(XString("entityInverseId"))), "<null>");
    EXPECT_EQ(S(fresh->GetValue(XString("associationKindId"))), "standard");
    // The defaults already name a type, a kind and a connection, so the editor can show its
    // choices before an object exists.
    EXPECT_EQ(S(fresh->GetValue(XString("associationTypeId"))), "one2many");
    EXPECT_EQ(S(fresh->GetValue(XString("associationParentConnectionId"))), "optional");
    EXPECT_FALSE(fresh->IsModified());

    // Both ends are known now, so the association is stored at once and the datapack describes a
    // real row.
    Velkor::XDatapack created =
        t.service->GetNewAssociationData(project, t.Id("Entity", "r-order"), t.Id("Entity", "r-product"));
    EXPECT_EQ(t.s.Count("Association"), before["Association"] + 1);
    // The highest id is that of the row just inserted, which ties the datapack to it.
    EXPECT_EQ(S(created->GetValue(XString("id"))), t.s.Value("SELECT max(id) FROM Association"));
    EXPECT_EQ(S(created->GetValue(XString("associationTypeId"))), "one2one") << "the template's many-owner";
    EXPECT_EQ(S(created->GetValue(XString("associationKindId"))), "standard");
    EXPECT_EQ(S(created->GetValue(XString("entityInverseName"))), "\\Rel\\Product");
    CAssociationSession bare("Test2");
    Velkor::XDatapack plain = bare.service->GetNewAssociationData(bare.s.project->GetId(), bare.Id("Entity", "r-order"),
                                                                  bare.Id("Entity", "r-product"));
    // The same call under the bare template gives one2many, the service's default, where the
    // fuller template led to one2one.
    EXPECT_EQ(S(plain->GetValue(XString("associationTypeId"))), "one2many");

    Velkor::XDatapack stored = t.service->GetAssociationData(t.Id("Association", "r-order-customer"));
    EXPECT_FALSE(stored->IsModified());
    // Ids and readable names stand side by side in the datapack. An association without a
    // polymorphic part has a null morphName and the kind "standard".
    const std::vector<std::pair<const char*, std::string>> values = {
        {"id", t.IdText("Association", "r-order-customer")},
        {"projectId", std::to_string(project)},
        {"aliasOwner", "customer"},
        {"aliasInverse", "orders"},
        {"associationTypeId", "one2many"},
        {"associationParentConnectionId", "optional"},
        {"associationKindId", "standard"},
        {"entityOwnerId", t.IdText("Entity", "r-order")},
        {"entityOwnerName", "\\Rel\\Order"},
        {"entityInverseName", "\\Rel\\Customer"},
        {"morphName", "<null>"},
        {"associationTypeName", "one-to-many"},
        {"associationParentConnectionName", "0:1-* (parent optional)"},
        {"associationKindName", "Standard association"}};
    for (const auto& value : values)
        EXPECT_EQ(S(stored->GetValue(XString(value.first))), value.second) << value.first;
    Velkor::XDatapack morph = t.service->GetAssociationData(t.Id("Association", "r-tag-post"));
    EXPECT_EQ(S(morph->GetValue(XString("associationKindId"))), "polymorphic");
    // For the morph fields the "Id" column holds the field's name, not a number. Code that reads
    // it must not convert it to a row id.
    EXPECT_EQ(S(morph->GetValue(XString("morphIdFieldId"))), "Tagable_id");
    EXPECT_EQ(S(morph->GetValue(XString("morphTypeFieldName"))), "Tagable_type");
    EXPECT_EQ(S(morph->GetValue(XString("morphIdentification"))), "post");
    EXPECT_EQ(S(t.service->GetAssociationData(t.Id("Association", "r-invoice-customer"))
                    ->GetValue(XString("associationTypeName"))),
              "one-to-one");
    // The polymorphic row still exists but its name is now empty, and the kind falls back to
    // "standard". The name decides, not the mere presence of the row.
    t.s.Sql("UPDATE AssociationPolymorph SET morphName = '' WHERE uuid = 'r-tag-photo-morph'");
    EXPECT_EQ(
        S(t.service->GetAssociationData(t.Id("Association", "r-tag-photo"))->GetValue(XString("associationKindId"))),
        "standard");

    // An id that names nothing does not raise here. The datapack comes back with a null id and
    // with names filled in all the same, so the id is what a caller has to look at.
    Velkor::XDatapack none = t.service->GetAssociationData(99999);
    EXPECT_EQ(S(none->GetValue(XString("id"))), "<null>");
    EXPECT_EQ(S(none->GetValue(XString("associationTypeName"))), "one-to-many");
    EXPECT_EQ(S(none->GetValue(XString("associationParentConnectionName"))), "0:1-* (parent optional)");
    EXPECT_EQ(S(none->GetValue(XString("associationKindName"))), "Polymorphic association");
}

// A change of type or connection also changes the unique and required flags of the fields on the
// owner side. The test follows this in the table and in the logged SQL.
TEST(AssociationService, TypeChangesRewriteTheOwnerFields)
{
    CAssociationSession t;
    // Collects the text of the log channel from here on, which lets the test see that a statement
    // was not sent, something the table alone cannot show.
    OrmTest::CChannelCapture log(Velkor::MessageCenter::g_channelLog);
    // Counts the logged texts that belong to the rewrite. A text that holds both patterns still
    // counts once.
    auto rawStatements = [&] {
        size_t count = 0;
        for (const std::string& text : log.Texts())
            count += (text.find("associationField.association_id") != std::string::npos ||
                      text.find("[tmpDirtyFlag] = 1") != std::string::npos)
                         ? 1
                         : 0;
        return count;
    };

    // One pair: the owner field follows the type.
    Velkor::XDatapack single = t.service->GetAssociationData(t.Id("Association", "r-invoice-customer"));
    // Set after the datapack was loaded, so that the flag is known to be 1 before the commit. The
    // 0 expected afterwards can then only come from the rewrite.
    t.s.Sql("UPDATE Field SET [unique] = 1 WHERE uuid = 'r-invoice-customer-id'");
    single->SetValue(XString("associationTypeId"), XString("one2many"));
    t.service->CommitAssociationDatapack(single);
    // From one2one to one2many the single owner field may repeat, so unique goes to 0. Required is
    // 0 for the optional connection, and the dirty flag marks the field as changed.
    EXPECT_EQ(t.FieldColumns("r-invoice-customer-id"), "0|0|1");
    // A lower bound only: the test wants to see the rewrite at work but does not fix the number of
    // its statements.
    EXPECT_GE(rawStatements(), 2u);

    // Two pairs: the unique flags stay, required follows the connection.
    Velkor::XDatapack pair = t.service->GetAssociationData(t.Id("Association", "r-shipment-line"));
    pair->SetValue(XString("associationParentConnectionId"), XString("required"));
    t.service->CommitAssociationDatapack(pair);
    EXPECT_EQ(t.FieldColumns("r-shipment-order-id"), "1|1|1");
    EXPECT_EQ(t.FieldColumns("r-shipment-product-id"), "1|1|1");
    EXPECT_EQ(t.s.Value("SELECT parentRequired, manyOwners FROM Association WHERE uuid = 'r-shipment-line'"), "1|0");

    // Unchanged type and connection, and an id naming nothing: no statement of the rewrite.
    log.Clear();
    Velkor::XDatapack same = t.service->GetAssociationData(t.Id("Association", "r-order-customer"));
    // The caption is no reason for a rewrite. It is saved, and the owner's fields are not touched.
    same->SetValue(XString("caption"), XString("places"));
    t.service->CommitAssociationDatapack(same);
    EXPECT_EQ(rawStatements(), 0u);
    EXPECT_EQ(t.s.Value("SELECT caption FROM Association WHERE uuid = 'r-order-customer'"), "places");
    Velkor::XDatapack missing = t.service->GetAssociationData(t.Id("Association", "r-order-customer"));
    // A valid datapack is bent to an unknown id, with a changed type besides, so the condition for
    // a rewrite is met. The error must come before that SQL is sent.
    missing->SetValue(XString("id"), XString("99999"));
    missing->SetValue(XString("associationTypeId"), XString("one2one"));
    // Cleared after the load, which may log statements of its own.
    log.Clear();
    EXPECT_EQ(Raised([&] { t.service->CommitAssociationDatapack(missing); }),
              "Association is NULL. Invalid Association ID = [99999]");
    EXPECT_EQ(rawStatements(), 0u);
}

// Runs the alias checks as a table, each case with its own setting, ends and aliases. Nothing is
// committed, so all cases can share one session.
TEST(AssociationService, AliasRules)
{
    struct stCase
    {
        const char* what;
        // The value of the RequireAlias setting during the case.
        bool requireAlias;
        const char* owner;
        const char* inverse;
        const char* ownerAlias;
        const char* inverseAlias;
        const char* association; // uuid of the edited association, or nullptr for a new one
        // The full list of items in order; an empty list means that the datapack passes.
        std::vector<std::string> expected;
    };
    // "orders" is taken between order and customer: a new association with it is refused, while
    // r-order-customer itself may keep it. For an entity linked to itself "kin" on both sides
    // clashes, but "kin" and "Kin" do not, as case counts. Where aliases are required, one of the
    // two will do.
    const std::vector<stCase> cases = {
        {"no aliases", false, "r-order", "r-product", "", "", nullptr, {}},
        {"no aliases while they are required",
         true,
         "r-order",
         "r-product",
         "",
         "",
         nullptr,
         {"aliasInverse: At least one alias is required to correct association export."}},
        {"one alias is enough", true, "r-order", "r-product", "product", "", nullptr, {}},
        {"an association's own aliases", false, "r-order", "r-customer", "customer", "orders", "r-order-customer", {}},
        {"another association's aliases",
         false,
         "r-order",
         "r-customer",
         "customer",
         "orders",
         nullptr,
         {"aliasInverse: Alias [orders] already exists in association from [\\Rel\\Order] to [\\Rel\\Customer]."}},
        {"a self-association with one alias twice",
         false,
         "r-node",
         "r-node",
         "kin",
         "kin",
         nullptr,
         {"aliasOwner: You cannot define the same alias [kin] for both sides of self-association."}},
        {"a self-association's aliases compare exactly", false, "r-node", "r-node", "kin", "Kin", nullptr, {}},
        {"missing entities",
         false,
         nullptr,
         nullptr,
         "",
         "",
         nullptr,
         {"name: Please enter owner entity", "name: Please enter inverse entity"}},
    };
    CAssociationSession t;
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Set anew in every round, because the session is shared and the value of the round before
        // would still be in force.
        t.RequireAlias(c.requireAlias);
        // A new association is asked for with both ends null, so nothing is stored; the ends are
        // filled in on the datapack only.
        Velkor::XDatapack datapack =
            c.association
                ? t.service->GetAssociationData(t.Id("Association", c.association))
                : t.service->GetNewAssociationData(t.s.project->GetId(), Velkor::kNullInteger, Velkor::kNullInteger);
        // A null string, not an empty one, stands for an entity that was not chosen, which is what
        // the messages about missing entities respond to.
        datapack->SetValue(XString("entityOwnerId"),
                           c.owner ? XString(t.IdText("Entity", c.owner).c_str()) : XString(XString::GetNullString()));
        datapack->SetValue(XString("entityInverseId"), c.inverse ? XString(t.IdText("Entity", c.inverse).c_str())
                                                                 : XString(XString::GetNullString()));
        datapack->SetValue(XString("aliasOwner"), XString(c.ownerAlias));
        datapack->SetValue(XString("aliasInverse"), XString(c.inverseAlias));
        EXPECT_EQ(Items(t.service->ValidateAssociationDatapack(datapack)), c.expected);
    }
}

// The validate-and-commit call answers false for a refused validation, true for a commit, and
// raises only when it cannot find a resolver.
TEST(AssociationService, UpdateAssociationData)
{
    CAssociationSession t;
    const long project = t.s.project->GetId();
    const std::string customerId = t.IdText("Field", "r-customer-id");

    // A refused validation writes nothing.
    std::map<std::string, long> before = t.s.Counts();
    Velkor::XDatapack clash = t.service->GetNewAssociationData(project, Velkor::kNullInteger, Velkor::kNullInteger);
    clash->SetValue(XString("entityOwnerId"), XString(t.IdText("Entity", "r-order").c_str()));
    clash->SetValue(XString("entityInverseId"), XString(t.IdText("Entity", "r-customer").c_str()));
    // The alias clashes with that of the stored association between the same two entities, so the
    // pair passed along must not be created either.
    clash->SetValue(XString("aliasInverse"), XString("orders"));
    // A complete pair goes with it, so the refusal can only come from the association's own data.
    EXPECT_FALSE(t.service->UpdateAssociationData(clash, FieldsDatapack({{"", customerId, "buyer_id", "id", false}})));
    // The other way round: a stored association passes, but a field datapack without a row is
    // refused. Both parts must be valid before either of them is written.
    EXPECT_FALSE(t.service->UpdateAssociationData(
        t.service->GetAssociationData(t.Id("Association", "r-order-customer")), FieldsDatapack({})));
    EXPECT_EQ(t.s.Counts(), before);

    // A new association commits its pairs under its new id.
    Velkor::XDatapack fresh = t.service->GetNewAssociationData(project, Velkor::kNullInteger, Velkor::kNullInteger);
    fresh->SetValue(XString("entityOwnerId"), XString(t.IdText("Entity", "r-product").c_str()));
    fresh->SetValue(XString("entityInverseId"), XString(t.IdText("Entity", "r-customer").c_str()));
    fresh->SetValue(XString("aliasOwner"), XString("favourite"));
    // The association has no id yet, so it has to be stored first; its pairs can then refer to the
    // new id.
    EXPECT_TRUE(t.service->UpdateAssociationData(fresh, FieldsDatapack({{"", customerId, "buyer_id", "id", false}})));
    const std::string id = t.s.Value("SELECT max(id) FROM Association");
    // The joins start at the newest association. They yield "buyer_id" as the created owner field
    // and "id" as the key, and manyOwners is 1 from the default one2many.
    EXPECT_EQ(t.s.Value("SELECT a.ownerAlias, a.manyOwners, a.description, f.name, t.name FROM Association a JOIN "
                        "AssociationField af ON af.association_id = a.id JOIN Field f ON f.id = af.fromField_id "
                        "JOIN Field t ON t.id = af.toField_id WHERE a.id = " +
                        id),
              "favourite|1|updated Product to \\Rel\\Customer|buyer_id|id");

    // "standard" without fields commits the association alone.
    before = t.s.Counts();
    Velkor::XDatapack alone = t.service->GetAssociationData(t.Id("Association", "r-order-customer"));
    alone->SetValue(XString("caption"), XString("alone"));
    // An empty handle means "no fields given" and is accepted, while a datapack with no rows, as
    // above, is a list that lacks its pairs. Stored pairs are left alone, as the equal counts
    // show.
    EXPECT_TRUE(t.service->UpdateAssociationData(alone, Velkor::XDatapack()));
    EXPECT_EQ(t.s.Counts(), before);
    EXPECT_EQ(t.s.Value("SELECT caption FROM Association WHERE uuid = 'r-order-customer'"), "alone");

    // Without a controller collection there is no resolver to ask.
    CAssociationModelService loose(t.s.em);
    EXPECT_EQ(Raised([&] { loose.UpdateAssociationData(alone, Velkor::XDatapack()); }),
              "Missing CollectionContainer for specified controller.");
}

// Checks the field pairs alone, by their columns, rows and names.
TEST(AssociationService, FieldPairValidation)
{
    struct stCase
    {
        const char* what;
        Velkor::XDatapack datapack;
        std::vector<std::string> expected;
    };
    // Shared by two cases, since a list with only deleted rows is treated like a list without
    // rows.
    const std::string none = "name: Cannot create association without defined association fields";
    // A datapack without columns gives no message, but one with columns and no live row does. In
    // the last case the deleted row has empty names and is passed over, so a user can drop a row
    // that was never filled in.
    const std::vector<stCase> cases = {
        {"no columns", Velkor::XDatapack(new Velkor::CDatapack()), {}},
        {"no rows", FieldsDatapack({}), {none}},
        {"only deleted rows", FieldsDatapack({{"", "1", "", "", true}}), {none}},
        {"both names empty",
         FieldsDatapack({{"", "1", "", "", false}}),
         {"name: Please enter owner field name", "name: Please enter inverse field name"}},
        {"a complete row", FieldsDatapack({{"", "1", "a", "b", false}, {"", "1", "", "", true}}), {}},
    };
    CAssociationSession t;
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Items(t.service->ValidateAssociationFieldsDatapack(c.datapack)), c.expected);
    }
}

// Walks one association through several commits of its pairs, each starting from the state the
// last one left, then turns to an association with a composite key. The order of the blocks
// matters.
TEST(AssociationService, FieldPairCommits)
{
    CAssociationSession t;
    const long association = t.Id("Association", "r-order-customer");
    const std::string pairId = t.IdText("AssociationField", "r-order-customer-pair");
    const std::string customerId = t.IdText("Field", "r-customer-id");

    // Refusals before anything is written.
    std::map<std::string, long> before = t.s.Counts();
    // An empty handle is answered with false, whereas an unknown association raises. Callers have
    // to deal with both.
    EXPECT_FALSE(t.service->CommitAssociationFieldsDatapack(Velkor::XDatapack(), association, XString("one2one"),
                                                            XString("optional")));
    EXPECT_EQ(Raised([&] {
                  t.service->CommitAssociationFieldsDatapack(FieldsDatapack({}), 99999, XString("one2one"),
                                                             XString("optional"));
              }),
              "Can't find Association with ID = 99999");
    EXPECT_EQ(Raised([&] {
                  // The first row is fine and would create "made_id"; the second has an unknown
                  // inverse field. All rows must be looked up before the first is written, or the
                  // unchanged counts would not hold.
                  t.service->CommitAssociationFieldsDatapack(
                      FieldsDatapack({{"", customerId, "made_id", "id", false}, {"", "99999", "other_id", "x", false}}),
                      association, XString("one2one"), XString("optional"));
              }),
              "Can't find Field with ID = 99999");
    EXPECT_EQ(t.s.Counts(), before);

    // One pair of "one2one": a new owner field from the template, unique, typed as the inverse, its
    // scale too.
    t.s.Sql("UPDATE Field SET type = 'decimal', size = 20, scale = 4, [unsigned] = 1 WHERE uuid = 'r-customer-id'");
    // The owner has no field named "Client_Ref", so one is made. The row carries the id of the
    // stored pair, which is pointed at the new field instead of being replaced.
    EXPECT_TRUE(
        t.service->CommitAssociationFieldsDatapack(FieldsDatapack({{pairId, customerId, "Client_Ref", "id", false}}),
                                                   association, XString("one2one"), XString("required")));
    // Type, size, scale and unsigned follow the key: decimal, 20, 4, 1. Unique is 1 for the single
    // pair of a one-to-one, required is 1 from the connection, and the description comes from the
    // template.
    EXPECT_EQ(t.s.Value("SELECT type, size, scale, [unsigned], [unique], required, description FROM Field WHERE "
                        "entity_id = " +
                        t.IdText("Entity", "r-order") + " AND name = 'Client_Ref'"),
              "decimal|20|4|1|1|1|key to id of \\Rel\\Customer");
    EXPECT_EQ(t.s.Value("SELECT f.name, t.uuid FROM AssociationField af JOIN Field f ON f.id = af.fromField_id JOIN "
                        "Field t ON t.id = af.toField_id WHERE af.id = " +
                        pairId),
              "Client_Ref|r-customer-id");
    EXPECT_EQ(t.s.Count("AssociationField", "association_id = " + std::to_string(association)), 1);
    // A field that has lost its pair stays in the entity with its flags.
    EXPECT_EQ(t.FieldColumns("r-order-customer-id", "[unique]"), "0") << "the old owner field is left as it was";

    // A second, new row makes a second pair; with two rows the unique flags stay. The existing owner
    // field takes its key's lack of a scale.
    const std::string productId = t.IdText("Field", "r-product-id");
    // Here the owner field differs from its key the other way round: it has a scale and the key
    // has none.
    t.s.Sql("UPDATE Field SET type = 'decimal', scale = 3 WHERE uuid = 'r-order-customer-id'");
    // "customer_id" already exists in the owner entity, so that field is used for the second pair.
    // The row has no pair id, which adds a pair beside the first.
    EXPECT_TRUE(t.service->CommitAssociationFieldsDatapack(
        FieldsDatapack({{pairId, customerId, "Client_Ref", "id", false}, {"", productId, "customer_id", "id", false}}),
        association, XString("one2many"), XString("optional")));
    EXPECT_EQ(t.s.Count("AssociationField", "association_id = " + std::to_string(association)), 2);
    EXPECT_EQ(t.FieldColumns("r-order-customer-id", "type, IFNULL(scale, '-')"), "integer|-");
    // Although the type is now one2many, unique stays 1: with two rows the commit does not touch
    // it. Required is set for any number of rows, and "optional" turns it to 0.
    EXPECT_EQ(t.s.Value("SELECT [unique], required FROM Field WHERE entity_id = " + t.IdText("Entity", "r-order") +
                        " AND name = 'Client_Ref'"),
              "1|0");

    // A dropped stored row loses its pair in the same commit; its owner field stays.
    const std::string secondPair =
        t.s.Value("SELECT max(id) FROM AssociationField WHERE association_id = " + std::to_string(association));
    const long fields = t.s.Count("Field");
    // The mark removes the AssociationField row and nothing else. The owner's field is still
    // counted, since the user may have other uses for it.
    EXPECT_TRUE(
        t.service->CommitAssociationFieldsDatapack(FieldsDatapack({{pairId, customerId, "Client_Ref", "id", false},
                                                                   {secondPair, productId, "customer_id", "id", true}}),
                                                   association, XString("one2one"), XString("optional")));
    EXPECT_EQ(t.s.Rows("SELECT id FROM AssociationField WHERE association_id = " + std::to_string(association)),
              std::vector<std::string>({pairId}));
    EXPECT_EQ(t.s.Count("Field"), fields);
    EXPECT_EQ(t.s.Value("SELECT [unique] FROM Field WHERE entity_id = " + t.IdText("Entity", "r-order") +
                        " AND name = 'Client_Ref'"),
              "1");

    // Two pairs of "one2one" over a composite key keep each column's own flag.
    t.s.Sql("UPDATE Field SET [unique] = 0 WHERE uuid = 'r-shipment-product-id'");
    const long shipment = t.Id("Association", "r-shipment-line");
    EXPECT_TRUE(t.service->CommitAssociationFieldsDatapack(
        FieldsDatapack({{t.IdText("AssociationField", "r-shipment-line-order"), t.IdText("Field", "r-line-order-id"),
                         "line_order_id", "order_id", false},
                        {t.IdText("AssociationField", "r-shipment-line-product"),
                         t.IdText("Field", "r-line-product-id"), "line_product_id", "product_id", false}}),
        shipment, XString("one2one"), XString("required")));
    // The flags come out as 1 and 0, just as they went in, while required is 1 for both.
    EXPECT_EQ(t.FieldColumns("r-shipment-order-id", "[unique], required"), "1|1");
    EXPECT_EQ(t.FieldColumns("r-shipment-product-id", "[unique], required, size, [unsigned]"), "0|1|11|1");
}

// Commits the polymorphic part twice: first it is created along with its two fields on the owner
// entity, then the same part is changed.
TEST(AssociationService, PolymorphicCommits)
{
    CAssociationSession t;
    const long association = t.Id("Association", "r-order-customer");
    // The values are set on the datapack itself; no row is added by hand.
    Velkor::XDatapack morph(new Velkor::CDatapack());
    morph->SetInitialValueString(XString("morphIdFieldName"), XString("owner_id"));
    morph->SetInitialValueString(XString("morphTypeFieldName"), XString("owner_type"));
    morph->SetInitialValueString(XString("morphIdentification"), XString("order"));
    morph->SetInitialValueString(XString("morphName"), XString("Ownable"));
    // As with the field pairs, an empty handle gives false and an unknown association raises.
    EXPECT_FALSE(
        t.service->CommitAssociationPolymorphicDatapack(Velkor::XDatapack(), association, XString("optional")));
    EXPECT_EQ(Raised([&] { t.service->CommitAssociationPolymorphicDatapack(morph, 99999, XString("optional")); }),
              "Can't find Association with ID = 99999");
    const long polymorphs = t.s.Count("AssociationPolymorph");
    // The association had no polymorphic part, so this commit adds one row and creates both named
    // fields.
    EXPECT_TRUE(t.service->CommitAssociationPolymorphicDatapack(morph, association, XString("required")));
    EXPECT_EQ(t.s.Count("AssociationPolymorph"), polymorphs + 1);
    const std::string order = t.IdText("Entity", "r-order");
    // Both field links are resolved to names, which shows that the part points to the new fields
    // and not merely holds their names as text.
    EXPECT_EQ(t.s.Value("SELECT p.morphName, p.morphIdentification, fi.name, ft.name FROM AssociationPolymorph p JOIN "
                        "Field fi ON fi.id = p.morphIdentificationField_id JOIN Field ft ON ft.id = "
                        "p.morphTypeField_id WHERE p.association_id = " +
                        std::to_string(association)),
              "Ownable|order|owner_id|owner_type");
    // The id field is an integer and the type field a string. Both take required from the
    // connection, and each has the description of its own template.
    EXPECT_EQ(t.s.Rows("SELECT name || ':' || type || ':' || required || ':' || description FROM Field WHERE "
                       "entity_id = " +
                       order + " AND name LIKE 'owner_%' ORDER BY name"),
              std::vector<std::string>({"owner_id:integer:1:morph id owner_id of \\Rel\\Order",
                                        "owner_type:string:1:morph type owner_type of Order"}));
    morph->SetValue(XString("morphIdentification"), XString("purchase"));
    // The second commit finds the part through its association and changes it, so the number of
    // parts does not grow. The fields are reused, and "optional" sets their required flag back to
    // 0.
    EXPECT_TRUE(t.service->CommitAssociationPolymorphicDatapack(morph, association, XString("optional")));
    EXPECT_EQ(t.s.Count("AssociationPolymorph"), polymorphs + 1);
    EXPECT_EQ(t.s.Value("SELECT morphIdentification FROM AssociationPolymorph WHERE association_id = " +
                        std::to_string(association)),
              "purchase");
    EXPECT_EQ(t.s.Rows("SELECT required FROM Field WHERE entity_id = " + order + " AND name LIKE 'owner_%'"),
              std::vector<std::string>({"0", "0"}));
}

// The interface passes an entity manager with the call, but the association service was given one
// when it was built. The test hands over a different one to see which is used.
TEST(AssociationService, CoreAttributesUseTheServicesOwnStore)
{
    CAssociationSession t;
    CFixtureSession other("associationOther", "Test", kRelationsFolder);
    const long id = t.Id("Association", "r-order-customer");
    // Only the first session's database gets this caption, so "mine" in the result tells the two
    // stores apart.
    t.s.Sql("UPDATE Association SET caption = 'mine' WHERE id = " + std::to_string(id));
    Velkor::CDatapack core;
    // The cast reaches the method through the general interface, the way a caller that knows only
    // ICoreAttributesService would.
    static_cast<Services::ICoreAttributesService*>(t.service)->GenerateCoreAttributesDatapack(other.em, core, id);
    std::vector<std::string> rows;
    for (const Velkor::XDatapackRow& row : core.GetNumberedRows())
        rows.push_back(S(row->GetValue(XString("name"))) + "=" + S(row->GetValue(XString("value"))));
    EXPECT_EQ(rows, std::vector<std::string>({"caption=mine", "description=<null>", "aliasInverse=orders",
                                              "aliasOwner=customer", "visSplit=false"}));
}
// Turns a choice list into "id=name" texts in the order of its rows. An empty choice shows as
// "<null>=<null>", so its place in the list is tested as well.
std::vector<std::string> ListRows(Velkor::XDatapack datapack)
{
    std::vector<std::string> rows;
    for (const Velkor::XDatapackRow& row : datapack->GetNumberedRows())
        rows.push_back(S(row->GetValue(XString("id"))) + "=" + S(row->GetValue(XString("name"))));
    return rows;
}

// Checks both questions, the refusals for an unknown id, and then four removals in a row with a
// look at the owner fields that remain.
TEST(AssociationService, RemovalQuestionsAndRemoval)
{
    CAssociationSession t;
    Velkor::Services::XDataCommandResult question =
        t.service->GetRemoveConfirmationParams(t.Id("Association", "r-order-customer"));
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Association Remove");
    EXPECT_EQ(S(question->GetValue(XString("message"))),
              "Do you want to remove association [\\Rel\\Order - \\Rel\\Customer] from your model?");
    // The second question is about the fields, which are removed only if the user wants it; this
    // answer becomes the second argument of RemoveAssociation.
    question = t.service->GetRemoveAlsoAssociationFieldsParams(t.Id("Association", "r-shipment-line"));
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Association Fields Remove");
    EXPECT_EQ(S(question->GetValue(XString("message"))),
              "Do you want to remove association fields [line_order_id, line_product_id] from owner entity "
              "[\\Rel\\Shipment]?");
    // The question lists the fields of the pairs. A polymorphic association has none, so the
    // brackets stay empty although it does have two morph fields.
    EXPECT_EQ(S(t.service->GetRemoveAlsoAssociationFieldsParams(t.Id("Association", "r-tag-post"))
                    ->GetValue(XString("message"))),
              "Do you want to remove association fields [] from owner entity [\\Rel\\Tag]?");
    const std::map<std::string, long> before = t.s.Counts();
    // All three calls must fail with the same message, and the counts afterwards show that even
    // the removal has written nothing.
    for (const std::function<void()>& call :
         std::vector<std::function<void()>>{[&] { t.service->GetRemoveConfirmationParams(99999); },
                                            [&] { t.service->GetRemoveAlsoAssociationFieldsParams(99999); },
                                            [&] { t.service->RemoveAssociation(99999, true); }})
        EXPECT_EQ(Raised(call), "Can't find Association with ID = 99999");
    EXPECT_EQ(t.s.Counts(), before);

    struct stCase
    {
        const char* association;
        bool withFields;
        std::vector<std::string> fieldsLeft; // of the listed uuids, those still stored
    };
    const std::vector<std::string> watched = {"r-order-customer-id", "r-shipment-order-id", "r-shipment-product-id",
                                              "r-tag-morph-id", "r-tag-morph-type"};
    // The cases build on each other, so each list leaves out what earlier cases removed. Without
    // the flag all five fields stay. The shipment then takes its two. The post tags leave the
    // morph fields, which the photo tags still use, and the photo tags, as their last user, take
    // both along.
    const std::vector<stCase> cases = {
        {"r-order-customer",
         false,
         {"r-shipment-order-id", "r-shipment-product-id", "r-tag-morph-id", "r-tag-morph-type", "r-order-customer-id"}},
        {"r-shipment-line", true, {"r-tag-morph-id", "r-tag-morph-type", "r-order-customer-id"}},
        // The morph id field is shared with the photo tags: both morph fields stay.
        {"r-tag-post", true, {"r-tag-morph-id", "r-tag-morph-type", "r-order-customer-id"}},
        {"r-tag-photo", true, {"r-order-customer-id"}},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.association);
        const long associations = t.s.Count("Association");
        EXPECT_TRUE(t.service->RemoveAssociation(t.Id("Association", c.association), c.withFields));
        EXPECT_EQ(t.s.Count("Association"), associations - 1);
        // -1 stands for "no such uuid", so this very association is gone and not just any one.
        EXPECT_EQ(t.Id("Association", c.association), -1);
        std::vector<std::string> left;
        for (const std::string& uuid : watched)
            if (t.Id("Field", uuid.c_str()) != -1)
                left.push_back(uuid);
        std::vector<std::string> expected = c.fieldsLeft;
        // Both lists are sorted, since only the set of remaining fields matters and the table
        // above is not in the order of the watched list.
        std::sort(expected.begin(), expected.end());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, expected);
    }
}

// Goes through the lists that fill the editor's choices, with and without the empty row.
TEST(AssociationService, ChoiceLists)
{
    CAssociationSession t;
    const long project = t.s.project->GetId();
    Velkor::XDatapack entities = t.service->GenerateListOfFromEntitiesProjectId(project, true);
    // The expected entities are read by SQL and ordered by name, so the test does not repeat the
    // content of the fixture.
    const std::vector<std::string> names = t.s.Rows(
        "SELECT id || '=' || name FROM Entity WHERE ownerProject_id = " + std::to_string(project) + " ORDER BY name");
    std::vector<std::string> expected = names;
    // In the entity list the empty row comes last, whereas the type, connection and kind lists
    // below begin with it.
    expected.push_back("<null>=<null>");
    EXPECT_EQ(ListRows(entities), expected);
    EXPECT_EQ(ListRows(t.service->GenerateListOfToEntitiesProjectId(project, false)), names);
    // An unknown project gives an empty list and no error.
    EXPECT_TRUE(ListRows(t.service->GenerateListOfFromEntitiesProjectId(99999, false)).empty());
    EXPECT_EQ(ListRows(t.service->GenerateListOfAssociationTypesProjectId(project, false, false)),
              std::vector<std::string>({"one2many=one-to-many", "one2one=one-to-one"}));
    // With both flags on, the list gains the empty row and many-to-one, which is left out of the
    // plain list above.
    EXPECT_EQ(ListRows(t.service->GenerateListOfAssociationTypesProjectId(project, true, true)),
              std::vector<std::string>(
                  {"<null>=<null>", "one2many=one-to-many", "one2one=one-to-one", "many2one=many-to-one"}));
    EXPECT_EQ(ListRows(t.service->GenerateListOfParentConnectionTypesProjectId(project, true)),
              std::vector<std::string>(
                  {"<null>=<null>", "required=1:1-* (parent required)", "optional=0:1-* (parent optional)"}));
    EXPECT_EQ(ListRows(t.service->GenerateListOfAssociationKinds(project, true)),
              std::vector<std::string>(
                  {"<null>=<null>", "standard=Standard association", "polymorphic=Polymorphic association"}));
    // The kinds depend on the configuration: here there is one alone, and its id is
    // "without-fields" although its name reads the same as that of "standard".
    CAssociationSession bare("Test2");
    EXPECT_EQ(ListRows(bare.service->GenerateListOfAssociationKinds(bare.s.project->GetId(), false)),
              std::vector<std::string>({"without-fields=Standard association"}));
    EXPECT_EQ(t.service->GetProjectIdFromAssociationId(t.Id("Association", "r-order-customer")), project);
}

// Writes each pair as "entity.key <- owner field". The entity's name is included because a derived
// entity can contribute keys from its base.
std::vector<std::string> PairRows(Velkor::XDatapack datapack)
{
    std::vector<std::string> rows;
    for (const Velkor::XDatapackRow& row : datapack->GetNumberedRows())
        rows.push_back(S(row->GetValue(XString("inverseEntityName"))) + "." +
                       S(row->GetValue(XString("inverseFieldName"))) + " <- " +
                       S(row->GetValue(XString("ownerFieldName"))));
    return rows;
}

// Covers the proposals for new pairs, the stored pairs, the editing of rows in the datapack, and
// the names for a polymorphic association.
TEST(AssociationService, FieldsAndMorphableDatapacks)
{
    CAssociationSession t;
    // A composite key; the proposals come from the template and avoid the owner's names.
    Velkor::XDatapack composite =
        t.service->GenerateAssociationFieldsDatapack(t.Id("Entity", "r-line"), t.Id("Entity", "r-shipment"));
    EXPECT_EQ(PairRows(composite), std::vector<std::string>({"\\Rel\\Line.order_id <- Line_order_id2",
                                                             "\\Rel\\Line.product_id <- Line_product_id2"}));
    // The inverse name is marked as changed and the proposed owner name is not. Code that asks the
    // row for changes will therefore see only the first.
    EXPECT_TRUE(composite->GetRow(0)->IsModified(XString("inverseFieldName")));
    EXPECT_FALSE(composite->GetRow(0)->IsModified(XString("ownerFieldName")));
    // A derived entity lists its own keys first, then its base's, each name once.
    Velkor::XDatapack derived =
        t.service->GenerateAssociationFieldsDatapack(t.Id("Entity", "r-employee"), t.Id("Entity", "r-order"));
    EXPECT_EQ(PairRows(derived),
              std::vector<std::string>({"\\Rel\\Employee.badge <- Employee_badge", "\\Rel\\Employee.id <- Employee_id",
                                        "\\Rel\\Person.nation <- Person_nation"}));
    // Without an owner entity there is nothing to propose names for, and the result is a datapack
    // without rows.
    EXPECT_FALSE(
        t.service->GenerateAssociationFieldsDatapack(t.Id("Entity", "r-line"), Velkor::kNullInteger)->HasRows());
    // No result to compare: the point is that an empty handle is accepted without an error.
    t.service->RecalculateCurrentOwnerField(Velkor::XDatapack());

    // Called with a single id, the method reads the pairs of a stored association, where the call
    // with two entity ids proposes new ones. Both arguments are plain numbers, so the count of
    // arguments alone decides.
    Velkor::XDatapack stored = t.service->GenerateAssociationFieldsDatapack(t.Id("Association", "r-shipment-line"));
    EXPECT_EQ(PairRows(stored), std::vector<std::string>({"\\Rel\\Line.order_id <- line_order_id",
                                                          "\\Rel\\Line.product_id <- line_product_id"}));
    EXPECT_EQ(S(stored->GetRow(1)->GetValue(XString("associationFieldId"))),
              t.IdText("AssociationField", "r-shipment-line-product"));
    EXPECT_FALSE(stored->IsModified());
    // A polymorphic association has no pairs and an unknown id has no association; both give an
    // empty datapack, so a caller cannot tell them apart by it.
    EXPECT_FALSE(t.service->GenerateAssociationFieldsDatapack(t.Id("Association", "r-tag-post"))->HasRows());
    EXPECT_FALSE(t.service->GenerateAssociationFieldsDatapack(99999)->HasRows());

    // The row is only marked. If it were taken out, the commit would no longer know which stored
    // pair to remove.
    t.service->RemoveFieldFromDatapack(stored->GetRow(1));
    EXPECT_EQ(stored->GetRowsCount(), 2u);
    EXPECT_EQ(S(stored->GetRow(1)->GetValue(XString("deleted"))), "true");
    // The entity is looked up before the row is added, so the failed call leaves the datapack at
    // two rows.
    EXPECT_EQ(Raised([&] { t.service->AddEmptyFieldToDatapack(stored, 99999); }),
              "Error, can't get owner entity [99999]");
    EXPECT_EQ(stored->GetRowsCount(), 2u);
    t.service->AddEmptyFieldToDatapack(stored, t.Id("Entity", "r-line"));
    Velkor::XDatapackRow added = stored->GetRow(2);
    EXPECT_EQ(S(added->GetValue(XString("inverseEntityName"))), "\\Rel\\Line");
    added->SetValue(XString("inverseFieldName"), XString("order_id"));
    // The owner name is worked out from the inverse name now in the row, so that name has to be
    // set first. The result has no "2" at its end, unlike the proposals for the shipment above.
    t.service->RecalculateCurrentOwnerField(added);
    EXPECT_EQ(S(added->GetValue(XString("ownerFieldName"))), "Line_order_id") << "unique within the inverse entity";

    struct stMorph
    {
        const char* what;
        // The uuid of the association, or nullptr for the one that the test creates itself and
        // knows by its id.
        const char* association;
        std::string expected;
        bool modified;
    };
    // A second, plain association of the tag entity, which has polymorphic ones already; this is
    // the case where names can be borrowed.
    OrmModel::XAssociation tagCustomer =
        t.service->CreateNewAssociationByTemplate(t.Id("Entity", "r-tag"), t.Id("Entity", "r-customer"));
    // A copy with the same ends but no polymorphic part, made by SQL to get a fixed uuid. The
    // order entity has no polymorphic association, so there is nothing to borrow from.
    t.s.Sql("INSERT INTO Association (fromEntity_id, toEntity_id, ownerProject_id, uid, uuid, visSplit, "
            "tmpDirtyFlag) SELECT fromEntity_id, toEntity_id, ownerProject_id, 990, 'r-order-plain', 0, 0 FROM "
            "Association WHERE uuid = 'r-order-customer'");
    // Stored names come back unmodified. Borrowed names leave the identification empty, as it
    // belongs to the single association. Made names start from the entity: "Order" gives
    // "Orderable", and from that "Orderable_id" and "Orderable_type". Both kinds of proposal count
    // as modified, because they are not stored yet.
    const std::vector<stMorph> morphs = {
        {"stored names", "r-tag-post", "Tag|Tagable|post|Tagable_id|Tagable_type", false},
        {"names lent by the owner's polymorphic association", nullptr, "Tag|Tagable||Tagable_id|Tagable_type", true},
        {"names made from the owner", "r-order-plain", "Order|Orderable||Orderable_id|Orderable_type", true},
    };
    for (const stMorph& m : morphs)
    {
        SCOPED_TRACE(m.what);
        Velkor::XDatapack morph = t.service->GenerateAssociationMorphableDatapack(
            m.association ? t.Id("Association", m.association) : static_cast<long>(tagCustomer->GetId()));
        std::string text;
        for (const char* column :
             {"ownerEntityName", "morphName", "morphIdentification", "morphIdFieldName", "morphTypeFieldName"})
            text += (text.empty() ? "" : "|") + S(morph->GetValue(XString(column)));
        EXPECT_EQ(text, m.expected);
        EXPECT_EQ(morph->IsModified(), m.modified);
    }
}

// An entity can stand at either end of an association or at both, and the list tells these cases
// apart by their side.
TEST(AssociationService, EntityAssociationsList)
{
    CAssociationSession t;
    const long node = t.Id("Entity", "r-node");
    // The node is the owner here, so the row is "local" and its foreign entity is the customer. In
    // the next call the node is the inverse end, which gives "foreign" with the product.
    t.service->CreateNewAssociationByTemplate(node, t.Id("Entity", "r-customer"));
    t.service->CreateNewAssociationByTemplate(t.Id("Entity", "r-product"), node);
    Velkor::CDatapack list;
    // A row that was there before the call, with nothing but an id; it must stay at the top of the
    // list.
    list.AddRow()->SetInitialValueString(XString("id"), XString("earlier"));
    t.service->GenerateEntityAssociationsDatapack(list, node, false);
    EXPECT_TRUE(list.IsInitialized());
    std::vector<std::string> rows;
    for (const Velkor::XDatapackRow& row : list.GetNumberedRows())
        rows.push_back(S(row->GetValue(XString("associationTypeV"))) + ":" +
                       S(row->GetValue(XString("associationSide"))) + ":" +
                       S(row->GetValue(XString("associationType"))) + ":" + S(row->GetValue(XString("foreignEntity"))) +
                       ":" + S(row->GetValue(XString("ownerAlias"))));
    // The rows come as local, foreign and recursive. The association of the node with itself
    // appears once and not once for each end.
    EXPECT_EQ(rows, std::vector<std::string>({"<null>:<null>:<null>:<null>:<null>",
                                              "Local:local:association:\\Rel\\Customer:<null>",
                                              "Foreign:foreign:association:\\Rel\\Product:<null>",
                                              "Recursion:recursive:association:\\Rel\\Node:children"}));
    // True empties the list first: three associations remain, and the earlier row is gone.
    t.service->GenerateEntityAssociationsDatapack(list, node, true);
    EXPECT_EQ(list.GetRowsCount(), 3u);
    Velkor::CDatapack none;
    t.service->GenerateEntityAssociationsDatapack(none, t.Id("Entity", "r-address"), true);
    EXPECT_FALSE(none.HasRows());
}

// Changes the owner alias through the core attributes and compares the rest of the row. The
// description is the one other column allowed to change, because the update template writes it.
TEST(AssociationService, CoreAttributeCommitChangesTheOneColumn)
{
    CAssociationSession t;
    // Leaves out ownerAlias and description, the two columns that are meant to change; they are
    // checked on their own at the end.
    const char* columns = "caption, inverseAlias, parentRequired, manyInverse, manyOwners, visSplit, visColor, "
                          "fromEntity_id, toEntity_id, uuid";
    struct stCase
    {
        const char* association;
        const char* flags; // manyOwners, manyInverse, parentRequired as stored first
    };
    // The flags agree with the owner fields (unique for one-to-one): the update template's reload
    // reads them from there.
    t.s.Sql("UPDATE Field SET [unique] = 1 WHERE uuid = 'r-invoice-customer-id'");
    // One association is one-to-many (1, 0, 0) and the other one-to-one (0, 0, 0), so a commit
    // that put a default in place of the stored flags would fail for one of them.
    for (const stCase& c : {stCase{"r-order-customer", "1, 0, 0"}, stCase{"r-invoice-customer", "0, 0, 0"}})
    {
        SCOPED_TRACE(c.association);
        const std::string where = std::string(" FROM Association WHERE uuid = '") + c.association + "'";
        std::string flags = c.flags;
        // Sets the three flags in one assignment, in the order that the case lists them.
        t.s.Sql("UPDATE Association SET (manyOwners, manyInverse, parentRequired) = (" + flags + ") WHERE uuid = '" +
                c.association + "'");
        const std::string before = t.s.Value(std::string("SELECT ") + columns + where);
        // Carries just the attribute's name and its new value. The association's id is passed
        // beside it, not in the datapack.
        Velkor::CDatapack edited;
        edited.SetValue(XString("name"), XString("aliasOwner"));
        const std::string alias = std::string("renamed-") + c.association;
        edited.SetValue(XString("value"), XString(alias.c_str()));
        // Validation comes first, as in an editor, and has to accept the new alias without an
        // item.
        EXPECT_EQ(Items(t.service->ValidateCoreAttributesDatapack(edited, t.Id("Association", c.association))),
                  std::vector<std::string>());
        EXPECT_TRUE(t.service->CommitCoreAttributesDatapack(edited, t.Id("Association", c.association)));
        // The complete text of the remaining columns must be equal, from the flags to the ends and
        // the uuid.
        EXPECT_EQ(t.s.Value(std::string("SELECT ") + columns + where), before);
        EXPECT_EQ(t.s.Value("SELECT ownerAlias" + where), alias);
        // Tests the beginning only, since the rest of the description names the two ends and
        // differs from case to case.
        EXPECT_EQ(t.s.Value("SELECT description" + where).rfind("updated ", 0), 0u);
    }
}
} // namespace
