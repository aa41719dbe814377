// The many-to-many service over the relations fixture: the side elements of templates, creation
// with a missing join entity, the data datapack of stored and new relations, the alias check,
// removal with a shared or an own join entity, and an entity's relations.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelAssociation.h"
#include "Services/ModelObjects/serviceModelManyToMany.h"

#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "vkApplication/vkControllers/validatorResolverController.h"
#include "vkCore/vkControllers/controller/controllerCollection.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <algorithm>

namespace
{
using namespace ModelObjectsTest;
using ::Services::CAssociationModelService;
using ::Services::CManyToManyModelService;

// Sets up a session over the relations fixture together with the controllers that the many-to-many
// service works with, and the tests below drive the service through it. A relation is one
// association record with two side records, an owning and an inverse one, a join entity and its
// join fields, and a polymorphic relation has a morph record besides. The tests follow an editor's
// path: new data is generated, validated and committed, then join fields and morph data follow,
// and SQL reads what was stored. Where a test reads by SQL, the entity manager is often flushed
// first so that new objects are visible.
class CManyToManySession
{
public:
    explicit CManyToManySession(const char* orm = "Test") : s("manyToManyService", orm, kRelationsFolder)
    {
        service = new CManyToManyModelService(s.em);
        // The collection looks controllers up by their type name, so the key must be the typeid
        // name of the very class. The plain pointers service and sides are kept for the tests and
        // are not deleted here.
        controllers.RegisterExistingController(Velkor::Controllers::XController(service),
                                               typeid(CManyToManyModelService).name());
        sides = new Services::CManyToManyEntityModelService(s.em);
        controllers.RegisterExistingController(Velkor::Controllers::XController(sides),
                                               typeid(Services::CManyToManyEntityModelService).name());
        // The service reaches its neighbours through the collection. Calls that need one raise
        // "Missing CollectionContainer for specified controller." on a service that was never
        // registered, which several tests show with an object named loose.
        controllers.RegisterExistingController(Velkor::Controllers::XController(new CAssociationModelService(s.em)),
                                               typeid(CAssociationModelService).name());
        controllers.RegisterExistingController(
            Velkor::Controllers::XController(new Velkor::Controllers::CValidatorResolverController()),
            typeid(Velkor::Controllers::CValidatorResolverController).name());
    }
    long Id(const char* table, const char* uuid) { return s.IdOf(table, uuid); }
    std::string IdText(const char* table, const char* uuid) { return std::to_string(Id(table, uuid)); }

    // Members are destroyed in reverse order, so the controllers go before the session whose
    // entity manager they were given. Moving s below them would turn this round.
    CFixtureSession s;
    Velkor::Controllers::CControllerCollection controllers;
    CManyToManyModelService* service;
    Services::CManyToManyEntityModelService* sides;
};

// Shows as one text which elements were taken as owner and inverse side and how many children the
// root has afterwards. An element reads "n:owning-side", with "-" for a missing attribute and
// "none" for no element, so "a:true -:false 2" means that the inverse side was added.
std::string Sides(Velkor::CXmlManipulator& xml, bool createMissing)
{
    Velkor::XmlElement owner;
    Velkor::XmlElement inverse;
    Services::GetCorrectOwnerAndInverseSide(xml, owner, inverse, createMissing);
    auto text = [](Velkor::XmlElement element) {
        return element ? S(element->GetAttribute("n", "-")) + ":" + S(element->GetAttribute("owning-side", "-"))
                       : std::string("none");
    };
    return text(owner) + " " + text(inverse) + " " + std::to_string(xml.GetRootElement()->GetChildElementsCount());
}

TEST(ManyToManyService, SideElementsOfTemplates)
{
    struct stCase
    {
        const char* document;
        bool createMissing;
        const char* expected; // owner, inverse, children of the root
    };
    // An explicit owning-side decides wherever it is given, also in an element nested deeper. Two
    // unmarked elements are taken in document order: the first is marked true and the second is
    // left unmarked. A single unmarked element becomes the inverse side when missing ones may be
    // created, and the owner is made new: "-:true a:- 2". With createMissing false the document
    // gets no new elements.
    const std::vector<stCase> cases = {
        {"<many-to-many/>", true, "-:true -:false 2"},
        {"<many-to-many/>", false, "none none 0"},
        {"<many-to-many><many-to-many-entity n='a'/><many-to-many-entity n='b'/></many-to-many>", false,
         "a:true b:- 2"},
        {"<many-to-many><many-to-many-entity n='a' owning-side='true'/></many-to-many>", true, "a:true -:false 2"},
        {"<many-to-many><many-to-many-entity n='a' owning-side='true'/></many-to-many>", false, "a:true none 1"},
        {"<many-to-many><x><many-to-many-entity n='a' owning-side='false'/></x><many-to-many-entity n='b' "
         "owning-side='true'/></many-to-many>",
         false, "b:true a:false 2"},
        {"<many-to-many><many-to-many-entity n='a'/></many-to-many>", true, "-:true a:- 2"},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.document);
        Velkor::CXmlManipulator xml;
        // Without a loaded document there is no root to search, so a failed load ends the test.
        ASSERT_TRUE(xml.LoadFromBuffer(XString(c.document), Velkor::CFilePath()));
        EXPECT_EQ(Sides(xml, c.createMissing), c.expected);
    }
    Velkor::CXmlManipulator xml;
    xml.LoadFromBuffer(XString("<many-to-many caption='c'><many-to-many-entity owning-side='true' alias='o'/>"
                               "<many-to-many-entity owning-side='false' alias='i'/></many-to-many>"),
                       Velkor::CFilePath());
    // The same attribute name is asked for three places: the owning side, the inverse side or the
    // root. An attribute that is not there, as "split" below, reads as an empty text.
    EXPECT_EQ(S(GetManyToManyValueFromTemplate(xml, XString("alias"), Services::enmTemplateOwningSide)), "o");
    EXPECT_EQ(S(GetManyToManyValueFromTemplate(xml, XString("alias"), Services::enmTemplateInverseSide)), "i");
    EXPECT_EQ(S(GetManyToManyValueFromTemplate(xml, XString("caption"), Services::enmTemplateRoot)), "c");
    EXPECT_EQ(S(GetManyToManyValueFromTemplate(xml, XString("split"), Services::enmTemplateRoot)), "");
}

TEST(ManyToManyService, NewRelationDocuments)
{
    CManyToManySession bare("Test2");
    Velkor::CXmlManipulator xml;
    // This framework has no template for the relation, so the expected text shows the bare
    // document in full: the join entity on the root, the owning side first and the inverse side
    // second.
    bare.service->LoadXmlForNewManyToMany(xml, bare.s.Entity("r-customer"), bare.s.Entity("r-address"),
                                          XString("\\Rel\\Sub\\Home"));
    // The buffer is cut from the first "<many-to-many", so that whatever the writer puts ahead of
    // the root element plays no part in the comparison.
    EXPECT_EQ(S(xml.SaveToBuffer(true)).substr(S(xml.SaveToBuffer(true)).find("<many-to-many")),
              "<many-to-many mn-entity=\"\\Rel\\Sub\\Home\"><many-to-many-entity owning-side=\"true\" "
              "name=\"\\Rel\\Customer\"/><many-to-many-entity owning-side=\"false\" "
              "name=\"\\Rel\\Address\"/></many-to-many>\n");
    CManyToManySession t;
    Velkor::CXmlManipulator marked;
    t.service->LoadXmlForNewManyToMany(marked, t.s.Entity("r-customer"), t.s.Entity("r-address"),
                                       XString("\\Rel\\Sub\\Home"));
    // The template's marks are replaced by the local and full names of the entities. The local
    // name "Home" is taken from "\Rel\Sub\Home", although no join entity of that name has been
    // made in this test.
    EXPECT_EQ(S(marked.GetRootElement()->GetAttribute("description")),
              "mn Customer \\Rel\\Address over Home \\Rel\\Sub\\Home");
    Velkor::CXmlManipulator none;
    // One missing entity is enough to get the bare "template" document, even though the other one
    // is known.
    t.service->LoadXmlForNewManyToMany(none, t.s.Entity("r-customer"), OrmModel::XEntity(), XString("x"));
    EXPECT_EQ(S(none.GetRootElement()->GetName()), "template");
}

TEST(ManyToManyService, CreationAndDataDatapacks)
{
    CManyToManySession t;
    const long project = t.s.project->GetId();
    std::map<std::string, long> before = t.s.Counts();
    // An unknown entity on either side gives an empty result instead of an exception. The counts
    // show that the join entity "Wish" was not made on the way either.
    EXPECT_TRUE(
        t.service->CreateNewManyToManyByTemplate(99999, t.Id("Entity", "r-address"), XString("Wish")).IsEmpty());
    EXPECT_TRUE(
        t.service->CreateNewManyToManyByTemplate(t.Id("Entity", "r-customer"), 99999, XString("Wish")).IsEmpty());
    EXPECT_EQ(t.s.Counts(), before);

    // A missing join entity comes from the join-entity template; the template's second side owns.
    OrmModel::XManyToManyAssociation created = t.service->CreateNewManyToManyByTemplate(
        t.Id("Entity", "r-customer"), t.Id("Entity", "r-address"), XString("Wish"));
    ASSERT_FALSE(created.IsEmpty());
    // The checks that follow read by SQL, so the new objects must be written first.
    t.s.em.Flush();
    EXPECT_EQ(t.s.Count("Entity"), before["Entity"] + 1);
    // The name is matched by its end because the full name gets a namespace in front: "Wish" is
    // stored as "\Rel\Wish". The description proves that the join-entity template was used.
    EXPECT_EQ(t.s.Value("SELECT local_name_check FROM (SELECT localName || ':' || description AS local_name_check "
                        "FROM Entity WHERE name LIKE '%Wish')"),
              "Wish:join entity");
    const std::string id = std::to_string(created->GetId());
    // The entity given as the first argument is the owning one. Ordering by id shows as well that
    // its side record was made first.
    EXPECT_EQ(t.s.Rows("SELECT e.name || ':' || s.isOwningSide FROM ManyToManyAssociationEntity s JOIN Entity e ON "
                       "e.id = s.destinationEntity_id WHERE s.manyToManyAssociation_id = " +
                       id + " ORDER BY s.id"),
              std::vector<std::string>({"\\Rel\\Customer:1", "\\Rel\\Address:0"}));
    Velkor::XDatapack data = t.service->GetManyToManyData(created->GetId());
    // The datapack was filled by the service, yet it does not count as modified, so an editor can
    // later tell the user's changes from the loaded values.
    EXPECT_FALSE(data->IsModified());
    EXPECT_EQ(S(data->GetValue(XString("entityOwnerName"))), "\\Rel\\Customer") << "the owning side";
    EXPECT_EQ(S(data->GetValue(XString("entityInverseName"))), "\\Rel\\Address");
    EXPECT_EQ(S(data->GetValue(XString("associationKindId"))), "standard");
    EXPECT_EQ(S(data->GetValue(XString("description"))), "mn Customer \\Rel\\Address over Wish \\Rel\\Wish");

    Velkor::XDatapack stored = t.service->GetManyToManyData(t.Id("ManyToManyAssociation", "r-mn"));
    // The id columns point to different tables. "entityInverseId" is the id of an Entity record,
    // while "mnEntityOwnerId" is the id of the side record in ManyToManyAssociationEntity.
    // "morphName" is null because no morph record belongs to this relation yet.
    const std::vector<std::pair<const char*, std::string>> values = {
        {"id", t.IdText("ManyToManyAssociation", "r-mn")},
        {"projectId", std::to_string(project)},
        {"entityMnName", "\\Rel\\CustomerProduct"},
        {"entityMnId", t.IdText("Entity", "r-customer-product")},
        {"associationKindId", "standard"},
        {"morphName", "<null>"},
        {"entityOwnerName", "\\Rel\\Customer"},
        {"mnEntityOwnerId", t.IdText("ManyToManyAssociationEntity", "r-mn-customer")},
        {"aliasOwner", "buyers"},
        {"entityInverseId", t.IdText("Entity", "r-product")},
        {"aliasInverse", "products"},
        {"visSplitInverse", "0"}};
    for (const auto& value : values)
        EXPECT_EQ(S(stored->GetValue(XString(value.first))), value.second) << value.first;
    // The owning side fills the owner columns whichever side came first.
    t.s.Sql("UPDATE ManyToManyAssociationEntity SET isOwningSide = 1 - isOwningSide WHERE manyToManyAssociation_id = " +
            t.IdText("ManyToManyAssociation", "r-mn"));
    // The expression 1 - isOwningSide swaps 1 and 0 in both side records at once, so there is
    // still exactly one owner. The data is then generated again and has to follow the flag.
    stored = t.service->GetManyToManyData(t.Id("ManyToManyAssociation", "r-mn"));
    EXPECT_EQ(S(stored->GetValue(XString("entityOwnerName"))) + "|" + S(stored->GetValue(XString("aliasOwner"))),
              "\\Rel\\Product|products");
    // An unknown id gives a datapack whose columns are present but null, so callers have to look
    // at "id" to see that nothing was found.
    Velkor::XDatapack none = t.service->GetManyToManyData(99999);
    EXPECT_EQ(S(none->GetValue(XString("id"))), "<null>");
    EXPECT_EQ(S(none->GetValue(XString("aliasInverse"))), "<null>");
}

TEST(ManyToManyService, NewRelationData)
{
    CManyToManySession t;
    const long project = t.s.project->GetId();
    const long customer = t.Id("Entity", "r-customer");
    std::map<std::string, long> before = t.s.Counts();
    // Without an owner nothing is created. The empty kind becomes "standard", and "Wish" stays as
    // it was typed because no entity has that name.
    Velkor::XDatapack fresh = t.service->GetNewManyToManyData(
        project, Velkor::kNullInteger, t.Id("Entity", "r-address"), XString("Wish"), XString(""));
    EXPECT_EQ(S(fresh->GetValue(XString("id"))), "<null>");
    EXPECT_EQ(S(fresh->GetValue(XString("entityMnName"))), "Wish");
    EXPECT_EQ(S(fresh->GetValue(XString("associationKindId"))), "standard");
    EXPECT_EQ(S(fresh->GetValue(XString("entityOwnerId"))), "<null>");
    // A standard relation over a join entity in use creates nothing.
    Velkor::XDatapack used = t.service->GetNewManyToManyData(project, customer, t.Id("Entity", "r-address"),
                                                             XString("CustomerProduct"), XString("standard"));
    EXPECT_EQ(S(used->GetValue(XString("id"))), "<null>");
    EXPECT_EQ(S(used->GetValue(XString("entityMnName"))), "\\Rel\\CustomerProduct") << "the local name completed";
    // Two requests for new data were made by now, and neither wrote a record.
    EXPECT_EQ(t.s.Counts(), before);

    // An owner whose first relation is polymorphic lends its kind and join entity.
    t.s.Sql("INSERT INTO AssociationPolymorph (morphName, morphIdentification, uuid, ownerProject_id, "
            "manyToManyAssociation_id) VALUES ('Buyable', 'customer', 'r-mn-morph', " +
            std::to_string(project) + ", " + t.IdText("ManyToManyAssociation", "r-mn") + ")");
    // Neither a join entity nor a kind is given here, so both come from the owner's existing
    // relation.
    Velkor::XDatapack shared =
        t.service->GetNewManyToManyData(project, customer, t.Id("Entity", "r-address"), XString(""), XString(""));
    // In this case the request itself creates the relation: the datapack already has an id, and
    // the join entity is now used by two relations while the number of entities stays the same.
    // Callers must not treat this method as a plain read.
    EXPECT_NE(S(shared->GetValue(XString("id"))), "<null>");
    EXPECT_EQ(S(shared->GetValue(XString("associationKindId"))), "polymorphic");
    EXPECT_EQ(S(shared->GetValue(XString("entityMnName"))), "\\Rel\\CustomerProduct");
    EXPECT_EQ(t.s.Count("ManyToManyAssociation", "manyToManyEntity_id = " + t.IdText("Entity", "r-customer-product")),
              2);
    EXPECT_EQ(t.s.Count("Entity"), before["Entity"]);
    // The kind is not a column that was changed here. It follows from the morph record inserted
    // above, so the old relation now reads as polymorphic too.
    EXPECT_EQ(
        S(t.service->GetManyToManyData(t.Id("ManyToManyAssociation", "r-mn"))->GetValue(XString("associationKindId"))),
        "polymorphic");
}

TEST(ManyToManyService, AliasCheck)
{
    CManyToManySession t;
    const long node = t.Id("Entity", "r-node");
    // Both sides are the same entity in these cases. Two empty aliases do not clash, "peers" twice
    // does, and "peers" with "Peers" passes because the comparison heeds case. "parent" breaks two
    // rules at once, as it is also in use by an existing association of the node, so two messages
    // come back.
    struct stCase
    {
        long owner;
        long inverse;
        const char* ownerAlias;
        const char* inverseAlias;
        std::vector<std::string> expected;
    };
    const std::vector<stCase> cases = {
        {node, node, "", "", {}},
        {node,
         node,
         "peers",
         "peers",
         {"aliasOwner: You cannot define the same alias [peers] for both sides of self-association."}},
        {node, node, "peers", "Peers", {}},
        {node,
         node,
         "parent",
         "parent",
         {"aliasInverse: Alias [parent] already exists in association from [\\Rel\\Node] to [\\Rel\\Node].",
          "aliasOwner: You cannot define the same alias [parent] for both sides of self-association."}},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.ownerAlias);
        // Starts empty and is filled by the check. With no message to report, Items gives an empty
        // list, as the first and third cases expect.
        Velkor::XValidatorResult result;
        t.service->ValidateAssociationAliasUniqueness(c.owner, c.inverse, XString(c.ownerAlias),
                                                      XString(c.inverseAlias), Velkor::kNullInteger, result);
        EXPECT_EQ(Items(result), c.expected);
    }
}

TEST(ManyToManyService, RemovalAndLists)
{
    CManyToManySession t;
    const long mn = t.Id("ManyToManyAssociation", "r-mn");
    Velkor::Services::XDataCommandResult question = t.service->GetRemoveConfirmationParams(mn);
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "ManyToMany Remove");
    EXPECT_EQ(S(question->GetValue(XString("message"))),
              "Do you want to remove many to many [\\Rel\\Customer - \\Rel\\Product] from your model?");
    // The question comes back because no other relation uses this join entity. Once a second one
    // does, the same call returns an empty result, as checked further down.
    question = t.service->GetRemoveAlsoMnEntityParams(mn);
    ASSERT_FALSE(question.IsEmpty());
    EXPECT_EQ(S(question->GetValue(XString("message"))),
              "Do you want to remove also MN entity [\\Rel\\CustomerProduct] from your model?");
    const std::map<std::string, long> before = t.s.Counts();
    // The calls share one message for an unknown relation, and the removal raises it too instead
    // of returning false. The flag for the join entity makes no difference to that.
    for (const std::function<void()>& call : std::vector<std::function<void()>>{
             [&] { t.service->GetRemoveConfirmationParams(99999); },
             [&] { t.service->GetRemoveAlsoMnEntityParams(99999); }, [&] { t.service->RemoveManyToMany(99999, true); }})
        EXPECT_EQ(Raised(call), "Can't find ManyToMany with ID = 99999");
    EXPECT_EQ(t.s.Counts(), before);

    // The entity's list: its associations first, then the relations found through a side or
    // through the join entity.
    Velkor::CDatapack list;
    CAssociationModelService& associations = t.controllers.GetController<CAssociationModelService>();
    // The plain associations are put into the list first, and their number marks where the
    // relations start. The call that follows passes false and must add to these rows, not replace
    // them.
    associations.GenerateEntityAssociationsDatapack(list, t.Id("Entity", "r-customer-product"), true);
    const size_t plain = list.GetRowsCount();
    t.service->GenerateEntityManyToManyAssociationsDatapack(list, t.Id("Entity", "r-customer-product"), false);
    ASSERT_EQ(list.GetRowsCount(), plain + 1);
    // The index equals the former row count, so this is the first row added by the many-to-many
    // service. The entity asked about is the join entity, and the row names the owning entity as
    // the foreign one.
    Velkor::XDatapackRow row = list.GetRow(plain);
    EXPECT_EQ(S(row->GetValue(XString("associationTypeV"))) + "|" + S(row->GetValue(XString("associationSide"))) + "|" +
                  S(row->GetValue(XString("foreignEntity"))) + "|" + S(row->GetValue(XString("ownerAlias"))) + "|" +
                  S(row->GetValue(XString("inverseAlias"))),
              "Many to Many|M:N|\\Rel\\Customer|buyers|products");
    Velkor::CDatapack product;
    // Seen from Product, a side of the relation, the foreign entity is the opposite side.
    t.service->GenerateEntityManyToManyAssociationsDatapack(product, t.Id("Entity", "r-product"), true);
    ASSERT_EQ(product.GetRowsCount(), 1u);
    EXPECT_EQ(S(product.GetRow(0)->GetValue(XString("foreignEntity"))), "\\Rel\\Customer");

    EXPECT_EQ(t.service->GetProjectIdFromAssociationId(mn), t.s.project->GetId());
    EXPECT_EQ(t.service->GenerateListOfAssociationKinds(t.s.project->GetId(), false)->GetRowsCount(), 2u);
    EXPECT_GE(t.service->GenerateListOfEntitiesProjectId(t.s.project->GetId(), false)->GetRowsCount(), 10u);
    // Built directly and not registered in the collection, so it has no way to reach the other
    // controllers.
    CManyToManyModelService loose(t.s.em);
    EXPECT_EQ(Raised([&] { loose.GenerateListOfAssociationKinds(1, false); }),
              "Missing CollectionContainer for specified controller.");

    // A shared join entity asks nothing and stays; an own one goes with the flag.
    OrmModel::XManyToManyAssociation second = t.service->CreateNewManyToManyByTemplate(
        t.Id("Entity", "r-order"), t.Id("Entity", "r-address"), XString("\\Rel\\CustomerProduct"));
    t.s.em.Flush();
    EXPECT_TRUE(t.service->GetRemoveAlsoMnEntityParams(mn).IsEmpty());
    // The flag asks for the join entity to go as well, but the second relation still needs it, so
    // it has to stay.
    EXPECT_TRUE(t.service->RemoveManyToMany(mn, true));
    EXPECT_NE(t.Id("Entity", "r-customer-product"), -1);
    // This is the last relation over the join entity. It stays all the same, because the flag is
    // false.
    EXPECT_TRUE(t.service->RemoveManyToMany(second->GetId(), false));
    EXPECT_NE(t.Id("Entity", "r-customer-product"), -1);
    OrmModel::XManyToManyAssociation own = t.service->CreateNewManyToManyByTemplate(
        t.Id("Entity", "r-order"), t.Id("Entity", "r-address"), XString("Wish"));
    t.s.em.Flush();
    // Counted after the flush, so the number includes the join entity "Wish" that the next call
    // has to remove.
    const long entities = t.s.Count("Entity");
    EXPECT_TRUE(t.service->RemoveManyToMany(own->GetId(), true));
    EXPECT_EQ(t.s.Count("Entity"), entities - 1);
    EXPECT_EQ(t.s.Count("ManyToManyAssociation"), 0);
}
// Builds the join field rows that the validating and committing methods take. Values are given by
// position in the order named below, and a shorter list leaves the last columns unset, so most
// rows here have no "deleted" value. A row may have at most six values, since there are six column
// names.
Velkor::XDatapack JoinRows(const std::vector<std::vector<std::string>>& rows)
{
    // entityId, inverseFieldId, ownerFieldName, inverseFieldName, side, deleted
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    for (const std::vector<std::string>& values : rows)
    {
        Velkor::XDatapackRow row = datapack->AddRow();
        const char* columns[] = {"entityId", "inverseFieldId", "ownerFieldName", "inverseFieldName", "side", "deleted"};
        for (size_t i = 0; i < values.size(); ++i)
            row->SetValue(XString(columns[i]), XString(values[i].c_str()));
    }
    return datapack;
}

TEST(ManyToManyService, Validation)
{
    CManyToManySession t;
    const std::string project = std::to_string(t.s.project->GetId());
    const std::string customer = t.IdText("Entity", "r-customer");
    const std::string address = t.IdText("Entity", "r-address");
    const std::string mn = t.IdText("ManyToManyAssociation", "r-mn");
    // A pair of polymorphic relations over one join entity, made as an editor makes them.
    t.s.Sql("INSERT INTO AssociationPolymorph (morphName, uuid, ownerProject_id, manyToManyAssociation_id) VALUES "
            "('Buyable', 'r-mn-morph', " +
            project + ", " + mn + ")");
    // The owner's relation was made polymorphic above, so this request creates a second relation
    // over the same join entity and returns its id.
    Velkor::XDatapack second = t.service->GetNewManyToManyData(t.s.project->GetId(), t.Id("Entity", "r-customer"),
                                                               t.Id("Entity", "r-address"), XString(""), XString(""));
    const std::string secondId = S(second->GetValue(XString("id")));
    // A relation counts as polymorphic through its own morph record, so the second one gets one as
    // well.
    t.s.Sql("INSERT INTO AssociationPolymorph (morphName, uuid, ownerProject_id, manyToManyAssociation_id) VALUES "
            "('Buyable', 'r-mn-morph2', " +
            project + ", " + secondId + ")");
    struct stCase
    {
        const char* what;
        std::map<std::string, std::string> values;
        std::vector<std::string> expected;
    };
    const std::string multiple =
        "name: Can't use entity [\\Rel\\CustomerProduct] for multiple many-to-many associations.";
    // The unknown join entity "Fresh" is accepted, since a commit can make it. Customer as its own
    // join entity breaks two rules and gives two messages. A stored standard relation is refused
    // even with its own id, because the second relation uses the join entity too. The same data
    // passes once the kind is "polymorphic", where sharing is allowed.
    const std::vector<stCase> cases = {
        {"nothing given",
         {{"projectId", project}},
         {"name: Please enter first entity", "name: Please enter second entity", "name: Please enter MN entity"}},
        {"an empty owner text reads 0",
         {{"projectId", project}, {"entityOwnerId", ""}, {"entityInverseId", address}, {"entityMnName", "Fresh"}},
         {}},
        {"the owner as join entity",
         {{"projectId", project},
          {"entityOwnerId", customer},
          {"entityInverseId", address},
          {"entityMnName", "\\Rel\\Customer"}},
         {"name: Can't use entity [\\Rel\\Customer] for multiple many-to-many associations.",
          "name: Can't use entity [\\Rel\\Customer] as owner entity and mn-entity at the same time."}},
        {"a new standard relation over a used join entity",
         {{"projectId", project},
          {"entityOwnerId", customer},
          {"entityInverseId", address},
          {"entityMnName", "\\Rel\\CustomerProduct"},
          {"associationKindId", "standard"}},
         {multiple}},
        {"a stored standard relation over the shared join entity",
         {{"projectId", project},
          {"id", mn},
          {"entityOwnerId", customer},
          {"entityInverseId", t.IdText("Entity", "r-product")},
          {"entityMnName", "\\Rel\\CustomerProduct"},
          {"associationKindId", "standard"}},
         {multiple}},
        {"polymorphic relations share their join entity",
         {{"projectId", project},
          {"id", mn},
          {"entityOwnerId", customer},
          {"entityInverseId", t.IdText("Entity", "r-product")},
          {"entityMnName", "\\Rel\\CustomerProduct"},
          {"associationKindId", "polymorphic"}},
         {}},
        {"the second of the pair",
         {{"projectId", project},
          {"id", secondId},
          {"entityOwnerId", customer},
          {"entityInverseId", address},
          {"entityMnName", "\\Rel\\CustomerProduct"},
          {"associationKindId", "polymorphic"}},
         {}},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Velkor::XDatapack data(new Velkor::CDatapack());
        // Just the listed columns are set. A column left out is absent, which is not the same as
        // an empty text: the first two cases differ in their messages partly for that reason.
        for (const auto& value : c.values)
            data->SetValue(XString(value.first.c_str()), XString(value.second.c_str()));
        EXPECT_EQ(Items(t.service->ValidateManyToManyDatapack(data)), c.expected);
    }
    // An unknown project is not reported as a validation message but raised as an exception, so
    // callers have to expect both.
    Velkor::XDatapack lost(new Velkor::CDatapack());
    lost->SetValue(XString("projectId"), XString("99999"));
    lost->SetValue(XString("entityMnName"), XString("Fresh"));
    EXPECT_EQ(Raised([&] { t.service->ValidateManyToManyDatapack(lost); }), "Invalid project id");

    const std::string inverseNone =
        "name: Cannot create many to many association without defined association inverse fields";
    const std::string ownerNone =
        "name: Cannot create many to many association without defined association owner fields";
    // Without rows, a standard relation lacks fields on both sides, and the message about the
    // inverse side comes first.
    EXPECT_EQ(Items(t.service->ValidateManyToManyFieldsDatapack(JoinRows({}), XString("standard"))),
              std::vector<std::string>({inverseNone, ownerNone}));
    // The only row is marked deleted, so it does not count and its empty names are not complained
    // about. A polymorphic relation needs no inverse fields, which leaves the one message about
    // the owner side.
    EXPECT_EQ(Items(t.service->ValidateManyToManyFieldsDatapack(JoinRows({{"1", "1", "", "", "owner", "true"}}),
                                                                XString("polymorphic"))),
              std::vector<std::string>({ownerNone}));
    // The second row lacks its owner field name and gives the one message. The first row says
    // "Owner" with a capital and draws none here, while the commit of join fields refuses that
    // very text as an invalid side.
    EXPECT_EQ(
        Items(t.service->ValidateManyToManyFieldsDatapack(
            JoinRows({{"1", "1", "a", "b", "Owner", ""}, {"1", "1", "", "b", "owner", ""}}), XString("standard"))),
        std::vector<std::string>({"name: Please enter owner field name"}));
}

TEST(ManyToManyService, Commits)
{
    CManyToManySession t;
    // Datapack cells are set as texts, so the ids are turned into texts once for the whole test.
    const std::string customerId = t.IdText("Field", "r-customer-id");
    const std::string addressId = t.IdText("Field", "r-address-id");
    const std::string customer = t.IdText("Entity", "r-customer");
    const std::string address = t.IdText("Entity", "r-address");

    // A new relation: the template makes its second side owning, which takes the owner values.
    Velkor::XDatapack data = t.service->GetNewManyToManyData(t.s.project->GetId(), Velkor::kNullInteger,
                                                             Velkor::kNullInteger, XString("Wish"), XString(""));
    data->SetValue(XString("entityOwnerId"), XString(customer.c_str()));
    data->SetValue(XString("entityInverseId"), XString(address.c_str()));
    data->SetValue(XString("aliasOwner"), XString("homes"));
    data->SetValue(XString("aliasInverse"), XString("residents"));
    data->SetValue(XString("visSplitOwner"), XString("true"));
    const long id = t.service->CommitManyToManyDatapack(data);
    const std::string idText = std::to_string(id);
    // The side records are ordered by their flag, the inverse one first. The text "true" for the
    // owner's split is stored as 1, and the split that was not set is 0.
    EXPECT_EQ(t.s.Rows("SELECT e.name || ':' || s.isOwningSide || ':' || s.alias || ':' || s.visSplit FROM "
                       "ManyToManyAssociationEntity s JOIN Entity e ON e.id = s.destinationEntity_id WHERE "
                       "s.manyToManyAssociation_id = " +
                       idText + " ORDER BY s.isOwningSide"),
              std::vector<std::string>({"\\Rel\\Address:0:residents:0", "\\Rel\\Customer:1:homes:1"}));
    // The creation template writes a description that begins with "mn". This one begins with
    // "updated", so the commit ran the update template after the relation was made.
    EXPECT_EQ(t.s.Value("SELECT description FROM ManyToManyAssociation WHERE id = " + idText),
              "updated Customer Address over \\Rel\\Wish");
    Velkor::XDatapack missing = t.service->GetManyToManyData(id);
    // The text "0" is not the same as a null id. It names a record that has to exist, so the
    // commit raises an exception instead of making a new relation.
    missing->SetValue(XString("id"), XString("0"));
    EXPECT_EQ(Raised([&] { t.service->CommitManyToManyDatapack(missing); }),
              "ManyToMany is NULL. Invalid ManyToMany ID = [0]");

    // Join fields: each row is checked before the first field is made.
    std::map<std::string, long> before = t.s.Counts();
    // In the first case a valid row stands before the bad one. If fields were made row by row, the
    // field "customer_id" would be left behind when the second row is refused.
    for (const auto& bad : std::vector<std::pair<std::vector<std::vector<std::string>>, std::string>>{
             {{{customer, customerId, "customer_id", "id", "owner"}, {address, addressId, "address_id", "id", "Owner"}},
              "Invalid side [Owner]"},
             {{{"99999", customerId, "customer_id", "id", "owner"}}, "Can't find Entity with ID = 99999"},
             {{{customer, "99999", "customer_id", "id", "owner"}}, "Can't find Field with ID = 99999"}})
    {
        SCOPED_TRACE(bad.second);
        EXPECT_EQ(
            Raised([&] { t.service->CommitManyToManyFieldsDatapack(JoinRows(bad.first), id, XString("standard")); }),
            bad.second);
        // The flush writes out whatever the failed call may have left pending, so that the counts
        // would show it.
        t.s.em.Flush();
        EXPECT_EQ(t.s.Counts(), before);
    }
    // The key gets a type with size and scale, so that the check below can tell copied properties
    // from defaults.
    t.s.Sql("UPDATE Field SET type = 'decimal', size = 20, scale = 4 WHERE uuid = 'r-address-id'");
    // The third row is marked deleted, and no field "gone_id" may appear in the join entity.
    EXPECT_TRUE(
        t.service->CommitManyToManyFieldsDatapack(JoinRows({{customer, customerId, "customer_id", "id", "owner"},
                                                            {address, addressId, "address_id", "id", "inverse"},
                                                            {address, addressId, "gone_id", "id", "inverse", "true"}}),
                                                  id, XString("standard")));
    const std::string join = t.s.Value("SELECT manyToManyEntity_id FROM ManyToManyAssociation WHERE id = " + idText);
    // Each join field is read with its pair: name, type, size, scale, the owning flag of its side
    // and the uuid of the key it points to. "address_id:decimal:20:4:0:r-address-id" shows the
    // type copied from the key, while the integer key has neither size nor scale.
    EXPECT_EQ(
        t.s.Rows("SELECT f.name || ':' || f.type || ':' || IFNULL(f.size, '') || ':' || IFNULL(f.scale, '') || ':' || "
                 "s.isOwningSide || ':' || "
                 "t.uuid FROM ManyToManyAssociationField p JOIN Field f ON f.id = p.fromField_id JOIN Field t "
                 "ON t.id = p.toField_id JOIN ManyToManyAssociationEntity s ON s.id = "
                 "p.manyToManyAssociationEntity_id WHERE f.entity_id = " +
                 join + " ORDER BY f.name"),
        std::vector<std::string>({"address_id:decimal:20:4:0:r-address-id", "customer_id:integer:::1:r-customer-id"}));
    EXPECT_EQ(t.s.Value("SELECT description FROM Field WHERE entity_id = " + join + " AND name = 'customer_id'"),
              "join to id of Customer");

    // Polymorphic: a join field of that name is used as it is; the morph fields are required.
    const long fields = t.s.Count("Field");
    // The field "address_id" exists since the commit before, so the number of fields stays the
    // same and its type remains "decimal".
    EXPECT_TRUE(t.service->CommitManyToManyFieldsDatapack(JoinRows({{address, addressId, "address_id", "id", "owner"}}),
                                                          id, XString("polymorphic")));
    EXPECT_EQ(t.s.Count("Field"), fields);
    EXPECT_EQ(t.s.Value("SELECT type FROM Field WHERE entity_id = " + join + " AND name = 'address_id'"), "decimal");
    Velkor::XDatapack morph(new Velkor::CDatapack());
    // One name is new and the other belongs to an existing join field, so this covers both making
    // and reusing a morph field.
    morph->SetValue(XString("morphIdFieldName"), XString("wishable_id"));
    morph->SetValue(XString("morphTypeFieldName"), XString("address_id"));
    morph->SetValue(XString("morphName"), XString("Wishable"));
    morph->SetValue(XString("morphIdentification"), XString("wish"));
    EXPECT_TRUE(t.service->CommitManyToManyPolymorphicDatapack(morph, id));
    morph->SetValue(XString("morphIdentification"), XString("again"));
    // The second commit finds the morph record of the relation and changes it. The check below
    // expects a single record, with the identification "again" and not "wish". Both fields are
    // required now, also the reused one.
    EXPECT_TRUE(t.service->CommitManyToManyPolymorphicDatapack(morph, id));
    EXPECT_EQ(t.s.Rows("SELECT p.morphName || ':' || p.morphIdentification || ':' || fi.name || ':' || fi.required || "
                       "':' || ft.name || ':' || ft.required FROM AssociationPolymorph p JOIN Field fi ON fi.id = "
                       "p.morphIdentificationField_id JOIN Field ft ON ft.id = p.morphTypeField_id WHERE "
                       "p.manyToManyAssociation_id = " +
                       idText),
              std::vector<std::string>({"Wishable:again:wishable_id:1:address_id:1"}));
    EXPECT_EQ(Raised([&] { t.service->CommitManyToManyPolymorphicDatapack(morph, 99999); }),
              "Can't find ManyToMany with ID = 99999");
}

TEST(ManyToManyService, UpdateManyToManyData)
{
    CManyToManySession t;
    const std::string customer = t.IdText("Entity", "r-customer");
    const std::string address = t.IdText("Entity", "r-address");
    // Prepares the data of a new relation from Customer to Address. Both entities are set after
    // the request, so that the request itself creates nothing and the counts taken by the test
    // stay meaningful. The morph values are always given, but they are used just by the
    // polymorphic kind.
    auto newData = [&](const char* kind, const char* join) {
        Velkor::XDatapack data = t.service->GetNewManyToManyData(t.s.project->GetId(), Velkor::kNullInteger,
                                                                 Velkor::kNullInteger, XString(join), XString(kind));
        data->SetValue(XString("entityOwnerId"), XString(customer.c_str()));
        data->SetValue(XString("entityInverseId"), XString(address.c_str()));
        data->SetValue(XString("morphIdFieldName"), XString("spot_id"));
        data->SetValue(XString("morphTypeFieldName"), XString("spot_type"));
        data->SetValue(XString("morphName"), XString("Spot"));
        return data;
    };
    // Refused: nothing written.
    std::map<std::string, long> before = t.s.Counts();
    // The join entity is in use by a standard relation, so validation fails. The refusal shows as
    // the result false, and the empty join rows do not matter.
    Velkor::XDatapack refused = newData("standard", "\\Rel\\CustomerProduct");
    EXPECT_FALSE(t.service->UpdateManyToManyData(refused, Velkor::XDatapack()));
    EXPECT_EQ(t.s.Counts(), before);
    // "polymorphic" commits the relation, its join fields unvalidated and its record.
    EXPECT_TRUE(t.service->UpdateManyToManyData(
        newData("polymorphic", "Spots"),
        JoinRows({{customer, t.IdText("Field", "r-customer-id"), "customer_id", "", "owner"}})));
    // One relation, one join field and one morph record were added, so the three commits ran in a
    // single call.
    EXPECT_EQ(t.s.Count("ManyToManyAssociation"), before["ManyToManyAssociation"] + 1);
    EXPECT_EQ(t.s.Count("ManyToManyAssociationField"), before["ManyToManyAssociationField"] + 1);
    EXPECT_EQ(t.s.Count("AssociationPolymorph", "morphName = 'Spot'"), 1);
    // Another kind commits the relation alone.
    before = t.s.Counts();
    // The join row names a field that does not exist. The call still succeeds and the number of
    // join fields stays the same, so the rows are not even looked up for this kind.
    EXPECT_TRUE(t.service->UpdateManyToManyData(newData("other", "Places"),
                                                JoinRows({{customer, "99999", "customer_id", "id", "owner"}})));
    EXPECT_EQ(t.s.Count("ManyToManyAssociation"), before["ManyToManyAssociation"] + 1);
    EXPECT_EQ(t.s.Count("ManyToManyAssociationField"), before["ManyToManyAssociationField"]);
    // Even data that would be refused is not judged here: the missing collection raises its
    // exception first.
    CManyToManyModelService loose(t.s.em);
    EXPECT_EQ(Raised([&] { loose.UpdateManyToManyData(refused, Velkor::XDatapack()); }),
              "Missing CollectionContainer for specified controller.");
}
// Turns each attribute row into "name(caption)=value", for example
// "aliasOwner(owner-alias)=buyers", so that names, captions, values and row order are compared
// together.
std::vector<std::string> CoreRows(Velkor::CDatapack& core)
{
    std::vector<std::string> rows;
    for (const Velkor::XDatapackRow& row : core.GetNumberedRows())
        rows.push_back(S(row->GetValue(XString("name"))) + "(" + S(row->GetValue(XString("caption"))) +
                       ")=" + S(row->GetValue(XString("value"))));
    return rows;
}

TEST(ManyToManyService, CoreAttributesOfRelationsAndSides)
{
    CManyToManySession t;
    const long mn = t.Id("ManyToManyAssociation", "r-mn");
    const std::vector<std::string> expected = {"caption(caption)=<null>",
                                               "description(description)=<null>",
                                               "aliasInverse(inverse-alias)=products",
                                               "aliasOwner(owner-alias)=buyers",
                                               "visSplitInverse(inverse-split)=false",
                                               "visSplitOwner(owner-split)=false"};
    Velkor::CDatapack core;
    t.service->GenerateCoreAttributesDatapack(core, mn);
    EXPECT_EQ(CoreRows(core), expected);
    // Either side record leads to the attributes of its relation, and the rows are the same
    // whichever side was picked. Owner and inverse values keep their places.
    for (const char* side : {"r-mn-customer", "r-mn-product"})
    {
        SCOPED_TRACE(side);
        Velkor::CDatapack bySide;
        // The cast goes to the interface because its form takes the entity manager as an argument,
        // unlike the calls made on the class itself.
        static_cast<Services::ICoreAttributesService*>(t.sides)->GenerateCoreAttributesDatapack(
            t.s.em, bySide, t.Id("ManyToManyAssociationEntity", side));
        EXPECT_EQ(CoreRows(bySide), expected);
    }
    // An unknown side has no relation, which is told by the null integer and not by an exception.
    EXPECT_EQ(t.sides->GetManyToManyParentId(99999), Velkor::kNullInteger);

    Velkor::CDatapack alias;
    alias.SetValue(XString("name"), XString("aliasInverse"));
    alias.SetValue(XString("value"), XString("payer"));
    // The edit holds a single attribute, yet the alias rule is applied with the relation's own
    // entities. "payer" is already used by the association from Invoice to Customer.
    EXPECT_EQ(
        Items(t.sides->ValidateCoreAttributesDatapack(alias, t.Id("ManyToManyAssociationEntity", "r-mn-product"))),
        std::vector<std::string>(
            {"aliasInverse: Alias [payer] already exists in association from [\\Rel\\Invoice] to [\\Rel\\Customer]."}));

    // The inner query fixes the order of the sides, inverse first, before the values are joined to
    // one text.
    const std::string sidesBefore = t.s.Value("SELECT group_concat(alias || ':' || visSplit) FROM (SELECT * FROM "
                                              "ManyToManyAssociationEntity WHERE manyToManyAssociation_id = " +
                                              std::to_string(mn) + " ORDER BY isOwningSide)");
    EXPECT_EQ(sidesBefore, "products:0,buyers:0");
    Velkor::CDatapack split;
    split.SetValue(XString("name"), XString("visSplitOwner"));
    split.SetValue(XString("value"), XString("true"));
    // The commit goes through the side record of Product, the inverse side, but the attribute is
    // named "visSplitOwner". The change therefore lands on the owning side, as "buyers:1" shows
    // below.
    EXPECT_TRUE(t.sides->CommitCoreAttributesDatapack(split, t.Id("ManyToManyAssociationEntity", "r-mn-product")));
    EXPECT_EQ(t.s.Value("SELECT group_concat(alias || ':' || visSplit) FROM (SELECT * FROM "
                        "ManyToManyAssociationEntity WHERE manyToManyAssociation_id = " +
                        std::to_string(mn) + " ORDER BY isOwningSide)"),
              "products:0,buyers:1");

    const std::map<std::string, long> before = t.s.Counts();
    // The error message is compared letter for letter. Unlike the lookup of a side's parent above,
    // a commit or validation for an unknown relation raises an exception.
    EXPECT_EQ(Raised([&] { t.service->CommitCoreAttributesDatapack(split, 99999); }),
              "Entity datapack doesn't containd data");
    EXPECT_EQ(Raised([&] { t.service->ValidateCoreAttributesDatapack(split, 99999); }),
              "Entity datapack doesn't containd data");
    EXPECT_EQ(t.s.Counts(), before);
    // The side service needs the many-to-many service to do the work, so without a collection it
    // cannot commit.
    Services::CManyToManyEntityModelService loose(t.s.em);
    EXPECT_EQ(Raised([&] { loose.CommitCoreAttributesDatapack(split, 1); }),
              "Missing CollectionContainer for specified controller.");
}
// Writes each proposed join field as "side:entity.key:postfix <- join field", so
// "owner:\Rel\Node.id:First <- NodeFirst_id" means that the join field NodeFirst_id is to point to
// the key id of Node on the owner side.
std::vector<std::string> JoinProposals(Velkor::XDatapack datapack)
{
    std::vector<std::string> rows;
    for (const Velkor::XDatapackRow& row : datapack->GetNumberedRows())
        rows.push_back(S(row->GetValue(XString("side"))) + ":" + S(row->GetValue(XString("entityName"))) + "." +
                       S(row->GetValue(XString("inverseFieldName"))) + ":" + S(row->GetValue(XString("postfix"))) +
                       " <- " + S(row->GetValue(XString("ownerFieldName"))));
    return rows;
}

TEST(ManyToManyService, FieldsAndMorphableDatapacks)
{
    CManyToManySession t;
    const long node = t.Id("Entity", "r-node");
    // A relation of an entity with itself, where two join fields would get the same name if they
    // were built from entity and key alone.
    OrmModel::XManyToManyAssociation self = t.service->CreateNewManyToManyByTemplate(node, node, XString("NodeLink"));
    t.s.em.Flush();
    // The postfixes "First" and "Second" keep the two names apart: NodeFirst_id and NodeSecond_id.
    // Relations between different entities, as further down, have an empty postfix.
    Velkor::XDatapack proposals =
        t.service->GenerateNewManyToManyFieldsDatapack(self->GetId(), node, node, XString("standard"));
    EXPECT_EQ(JoinProposals(proposals), std::vector<std::string>({"owner:\\Rel\\Node.id:First <- NodeFirst_id",
                                                                  "inverse:\\Rel\\Node.id:Second <- NodeSecond_id"}));
    // The polymorphic kind gets proposals for the owner side alone, since its other end is held by
    // the morph fields.
    EXPECT_EQ(JoinProposals(
                  t.service->GenerateNewManyToManyFieldsDatapack(self->GetId(), node, node, XString("polymorphic"))),
              std::vector<std::string>({"owner:\\Rel\\Node.id:First <- NodeFirst_id"}));
    // With one entity missing there are no proposals at all, not even for the side that is known.
    EXPECT_FALSE(
        t.service->GenerateNewManyToManyFieldsDatapack(self->GetId(), node, Velkor::kNullInteger, XString("standard"))
            ->HasRows());
    // An inherited key: the derived entity's own keys first, each name once.
    OrmModel::XManyToManyAssociation staff = t.service->CreateNewManyToManyByTemplate(
        t.Id("Entity", "r-employee"), t.Id("Entity", "r-address"), XString("Staffing"));
    t.s.em.Flush();
    // Employee has a key made of several fields, and each of them gets its own join field. The
    // empty kind gives both sides, just as "standard" does.
    EXPECT_EQ(JoinProposals(t.service->GenerateNewManyToManyFieldsDatapack(staff->GetId(), t.Id("Entity", "r-employee"),
                                                                           t.Id("Entity", "r-address"), XString(""))),
              std::vector<std::string>(
                  {"owner:\\Rel\\Employee.badge: <- Employee_badge", "owner:\\Rel\\Employee.id: <- Employee_id",
                   "owner:\\Rel\\Employee.nation: <- Employee_nation", "inverse:\\Rel\\Address.id: <- Address_id"}));

    const long mn = t.Id("ManyToManyAssociation", "r-mn");
    Velkor::XDatapack stored = t.service->GenerateManyToManyFieldsDatapack(mn);
    std::vector<std::string> pairs;
    for (const Velkor::XDatapackRow& row : stored->GetNumberedRows())
        pairs.push_back(S(row->GetValue(XString("entityName"))) + "." + S(row->GetValue(XString("inverseFieldName"))) +
                        " <- " + S(row->GetValue(XString("ownerFieldName"))));
    // The pairs are sorted so that the check does not depend on the order in which the stored rows
    // come back.
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs,
              std::vector<std::string>({"\\Rel\\Customer.id <- customer_id", "\\Rel\\Product.id <- product_id"}));
    EXPECT_FALSE(stored->IsModified());
    // The relation of the node with itself was just given proposals, but these are not stored.
    // Reading its fields therefore gives no rows.
    EXPECT_FALSE(t.service->GenerateManyToManyFieldsDatapack(self->GetId())->HasRows());
    Velkor::XDatapack two = t.service->GenerateManyToManyFieldsDatapackTwoColumns(mn);
    pairs.clear();
    for (const Velkor::XDatapackRow& row : two->GetNumberedRows())
        pairs.push_back(S(row->GetValue(XString("inverseFieldName"))) + " <- " +
                        S(row->GetValue(XString("ownerFieldName"))));
    std::sort(pairs.begin(), pairs.end());
    // In the form with two columns each name carries its entity, the key on one side and the join
    // entity on the other.
    EXPECT_EQ(pairs, std::vector<std::string>({"\\Rel\\Customer.id <- \\Rel\\CustomerProduct.customer_id",
                                               "\\Rel\\Product.id <- \\Rel\\CustomerProduct.product_id"}));

    // Joins the morph columns with '|'. The separator is left out while the text is still empty,
    // which works as the first column, the owner's name, is filled in the cases used here.
    auto morph = [&](long id) {
        Velkor::XDatapack datapack = t.service->GenerateManyToManyMorphableDatapack(id);
        std::string text;
        for (const char* column :
             {"ownerEntityName", "morphName", "morphIdentification", "morphIdFieldName", "morphTypeFieldName"})
            text += (text.empty() ? "" : "|") + S(datapack->GetValue(XString(column)));
        return text;
    };
    // No morph record is stored yet, so the values are proposals built from the owner's local
    // name: "Customer" gives "Customerable", and the two field names add "_id" and "_type" to it.
    // The identification is left empty.
    EXPECT_EQ(morph(mn), "Customer|Customerable||Customerable_id|Customerable_type");
    Velkor::XDatapack data(new Velkor::CDatapack());
    data->SetValue(XString("morphIdFieldName"), XString("buyable_id"));
    data->SetValue(XString("morphTypeFieldName"), XString("buyable_type"));
    data->SetValue(XString("morphName"), XString("Buyable"));
    data->SetValue(XString("morphIdentification"), XString("customer"));
    t.service->CommitManyToManyPolymorphicDatapack(data, mn);
    // Stored values now take the place of the proposals.
    EXPECT_EQ(morph(mn), "Customer|Buyable|customer|buyable_id|buyable_type");
    OrmModel::XManyToManyAssociation sharing = t.service->CreateNewManyToManyByTemplate(
        t.Id("Entity", "r-order"), t.Id("Entity", "r-address"), XString("\\Rel\\CustomerProduct"));
    t.s.em.Flush();
    // This relation has no morph record of its own but shares the join entity with one that has.
    // It takes over the morph name and both field names, while the identification stays empty
    // because it has to differ for each owner.
    EXPECT_EQ(morph(sharing->GetId()), "Order|Buyable||buyable_id|buyable_type");

    Velkor::XDatapack rows(new Velkor::CDatapack());
    // The entity is looked up before a row is added, so the failed call leaves the datapack
    // without rows.
    EXPECT_EQ(Raised([&] { t.service->AddEmptyFieldToDatapack(rows, 99999, true); }),
              "Error, can't get owner entity [99999]");
    EXPECT_FALSE(rows->HasRows());
    // The last argument chooses the side: false gives an "inverse" row.
    t.service->AddEmptyFieldToDatapack(rows, node, false);
    EXPECT_EQ(S(rows->GetRow(0)->GetValue(XString("side"))) + S(rows->GetRow(0)->GetValue(XString("entityName"))),
              "inverse\\Rel\\Node");
    // The row is not taken out but marked, which is why it can still be read. Validation and
    // commit skip rows marked this way.
    t.service->RemoveFieldFromDatapack(rows->GetRow(0));
    EXPECT_EQ(S(rows->GetRow(0)->GetValue(XString("deleted"))), "true");
    // An empty datapack has to be accepted without an exception, and there is no result to check.
    t.service->RecalculateCurrentOwnerField(Velkor::XDatapack());
}
} // namespace
