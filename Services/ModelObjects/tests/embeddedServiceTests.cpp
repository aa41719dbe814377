// The embedded service over the relation editors' fixture: the provisional relation of a new
// editor, commit and its type, validation with the self-reference rules, an entity's embedded
// list, the choosers, removal, core attributes and bad ids.
#include "Services/ModelObjects/tests/relationEditorsSupport.h"

#include "Services/ModelObjects/serviceModelEmbedded.h"

#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <functional>

namespace
{
using namespace ModelObjectsTest;
using ::Services::CEmbeddedModelService;

// Both ends of this relation are entities, so beyond storing and listing, the tests deal with a
// relation that points back to its own entity and with the side from which an entity sees it. Most
// of them edit a datapack row, hand it to the service and read the table back with SQL.
class EmbeddedService : public ::testing::Test
{
protected:
    EmbeddedService() : t("embeddedService") {}

    long Entity(const char* uuid) { return t.Id("Entity", uuid); }
    // Stands for one choice of ends in a new editor. The temporary id names the relation made by
    // the choice before, and the id that comes back must be used for the next one; kNullId means
    // that no relation is stored.
    long NewOne(Velkor::CDatapack& datapack, long temporary, long owner, long inverse)
    {
        service.GenerateEmbeddedDatapack_New(t.s.em, datapack, temporary, t.ProjectId(), owner, inverse);
        const XString id = datapack.GetRow(0)->GetValue(XString("id"));
        return id.IsNullOrEmpty() ? kNullId : id.AsInt(true);
    }
    std::string Stored(long id)
    {
        // Entity is joined twice, once for each end. The inner joins give no row if an end is
        // missing, so a relation with a broken end cannot match an expected line. The split flag
        // is left out, and the commit test adds it with a query of its own.
        return t.s.Value("SELECT f.uuid, t.uuid, e.many, ifnull(e.caption, '-'), ifnull(e.description, '-') FROM "
                         "Embedded e JOIN Entity f ON f.id = e.fromEntity_id JOIN Entity t ON t.id = e.toEntity_id "
                         "WHERE e.id = " +
                         std::to_string(id));
    }

    CEditorsSession t;
    CEmbeddedModelService service;
};

TEST_F(EmbeddedService, TheNewRelationRoadKeepsOnlyTheLastChoice)
{
    const long before = t.s.Count("Embedded");
    Velkor::CDatapack datapack;
    // An owner alone is not enough to store a relation: the row has a default type but neither an
    // id nor a type name.
    EXPECT_EQ(NewOne(datapack, kNullId, Entity("d-person"), kNullId), kNullId);
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"id", "projectId", "entityOwnerId", "entityInverseId",
                                                    "embeddedTypeId", "colorLine", "embeddedTypeName"}),
              std::vector<std::string>{"<null>|" + std::to_string(t.ProjectId()) + "|" +
                                       t.IdText("Entity", "d-person") + "|<null>|one2many||<null>"});
    EXPECT_EQ(t.s.Count("Embedded"), before);

    const long first = NewOne(datapack, kNullId, Entity("d-person"), Entity("d-book"));
    EXPECT_EQ(Stored(first), "d-person|d-book|0|-|new Person \\Doc\\Person Book \\Doc\\Book");
    // The type shown now comes from the stored relation. It was one2many as a default while an end
    // was missing, and becomes one2one because the new relation was stored with many = 0.
    EXPECT_EQ(SessionStoreTest::RowTexts(
                  datapack, {"entityOwnerName", "entityInverseName", "embeddedTypeId", "embeddedTypeName"}),
              std::vector<std::string>{"\\Doc\\Person|\\Doc\\Book|one2one|one-to-one"});
    // This time the owner changes and the inverse entity stays. The count shows a replacement and
    // not a second relation, and the description is built anew from the new ends.
    const long second = NewOne(datapack, first, Entity("d-address"), Entity("d-book"));
    EXPECT_NE(second, first);
    EXPECT_EQ(t.s.Count("Embedded"), before + 1);
    EXPECT_EQ(t.s.Count("Embedded", "id = " + std::to_string(first)), 0);
    EXPECT_EQ(Stored(second), "d-address|d-book|0|-|new Address \\Doc\\Address Book \\Doc\\Book");

    // Without a template the bare element gets "from", "to" and "many" from the service.
    CEditorsSession bare("embeddedBare", "Test2");
    CEmbeddedModelService other;
    Velkor::CXmlManipulator document;
    other.LoadXmlForNewEmbedded(document, bare.s.em, bare.s.Entity("d-person"), bare.s.Entity("d-book"));
    EXPECT_EQ(S(document.GetRootElement()->GetName()), "embedded");
    // The attribute uuid is in the list to show that the service sets no identity in the document.
    for (const char* attribute : {"from", "to", "many", "uuid"})
        EXPECT_EQ(S(Services::GetEmbeddedValueFromTemplate(document, XString(attribute))),
                  std::string(attribute) == "from"   ? "\\Doc\\Person"
                  : std::string(attribute) == "to"   ? "\\Doc\\Book"
                  : std::string(attribute) == "many" ? "true"
                                                     : "");
    // Here many is true in the document, so the stored relation reads one2many, where the first
    // session gave one2one for the same two entities.
    other.GenerateEmbeddedDatapack_New(bare.s.em, datapack, kNullId, bare.ProjectId(), bare.Id("Entity", "d-person"),
                                       bare.Id("Entity", "d-book"));
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"embeddedTypeId", "embeddedTypeName"}),
              std::vector<std::string>{"one2many|one-to-many"});
}

TEST_F(EmbeddedService, TheCommitSetsTheTypeKeepsItThroughTheUpdateAndNeverMovesTheEnds)
{
    const long id = t.Id("Embedded", "d-book-person");
    // The type is a pointer so that null can mean that the cell is not touched; the expected text
    // has the split flag as its last part.
    struct stCase
    {
        const char* type;
        const char* split;
        std::string stored;
    };
    // Each case works on the result of the one before. The first leaves the type alone and many
    // stays 1; one2one then stores 0, one2many brings back 1, and One2many with a capital stores
    // 0, as case matters. The split flag is set by "true" and "1", while "no" and "maybe" clear
    // it.
    const stCase cases[] = {
        {nullptr, "true", "d-book|d-person|1|Written by|updated Book to \\Doc\\Person|1"},
        {"", "no", "d-book|d-person|0|Written by|updated Book to \\Doc\\Person|0"},
        {"one2one", "1", "d-book|d-person|0|Written by|updated Book to \\Doc\\Person|1"},
        {"one2many", "maybe", "d-book|d-person|1|Written by|updated Book to \\Doc\\Person|0"},
        {"One2many", "", "d-book|d-person|0|Written by|updated Book to \\Doc\\Person|0"},
    };
    for (const stCase& c : cases)
    {
        Velkor::CDatapack datapack;
        // A new load in every round gives the first case the stored type to keep, and the others a
        // complete row to change.
        service.GenerateEmbeddedDatapack_Exist(t.s.em, datapack, id);
        Velkor::XDatapackRow row = datapack.GetRow(0);
        if (c.type)
            row->SetValueString(XString("embeddedTypeId"), XString(c.type));
        row->SetValueString(XString("visSplit"), XString(c.split));
        row->SetValueString(XString("caption"), XString("Written by"));
        // Both ends are pointed at d-node, which would make the relation refer to itself. The
        // stored line keeps d-book and d-person, so the ends are fixed once a relation exists.
        row->SetValueString(XString("entityOwnerId"), t.IdText("Entity", "d-node").c_str());
        row->SetValueString(XString("entityInverseId"), t.IdText("Entity", "d-node").c_str());
        // The returned id equals the given one: the row was updated, not replaced.
        EXPECT_EQ(service.CommitEmbeddedDatapackRow(t.s.em, *row), id);
        EXPECT_EQ(Stored(id) + "|" + t.s.Value("SELECT visSplit FROM Embedded WHERE id = " + std::to_string(id)),
                  c.stored)
            << (c.type ? c.type : "unchanged");
    }

    // With no id in the row the commit creates the relation, and now the ends in the row do count.
    Velkor::CDatapackRow fresh;
    fresh.SetValueString(XString("entityOwnerId"), t.IdText("Entity", "d-address").c_str());
    fresh.SetValueString(XString("entityInverseId"), t.IdText("Entity", "d-node").c_str());
    fresh.SetValueString(XString("embeddedTypeId"), XString("one2many"));
    const long created = service.CommitEmbeddedDatapackRow(t.s.em, fresh);
    // one2many gives many = 1, and the description comes from the update step, which also runs for
    // a relation just created.
    EXPECT_EQ(Stored(created), "d-address|d-node|1|-|updated Address to \\Doc\\Node");
}

TEST_F(EmbeddedService, ValidationChecksTheEntitiesSelfReferenceAndAliases)
{
    const std::string person = t.IdText("Entity", "d-person");
    const std::string address = t.IdText("Entity", "d-address");
    const std::string node = t.IdText("Entity", "d-node");
    // The id of the relation that already uses the alias home; validation needs it to leave that
    // relation out of the search.
    const std::string home = t.IdText("Embedded", "d-person-address");
    const char* null = nullptr;
    const std::string self = "entityInverseId: Can't create self referring embedded relation";
    // Two null ends are equal to each other, so the first case reports the self reference besides
    // the two missing entities. The alias home is refused for a new relation but accepted for the
    // one that owns it. With d-node at both ends, twin and twin add the message about equal
    // aliases, while Twin and twin do not, since aliases are compared with case.
    const stValidationCase cases[] = {
        {null,
         null,
         null,
         null,
         null,
         {"entityOwnerId: Please enter owner entity", "entityInverseId: Please enter inverse entity", self}},
        {"", address.c_str(), null, null, null, {}},
        {person.c_str(),
         address.c_str(),
         "",
         "home",
         null,
         {"aliasInverse: Alias [home] already exists in embedded from [\\Doc\\Person] to [\\Doc\\Address]."}},
        {person.c_str(), address.c_str(), "resident", "home", home.c_str(), {}},
        {node.c_str(),
         node.c_str(),
         "twin",
         "twin",
         null,
         {self, "aliasOwner: You cannot define the same alias [twin] for both sides of self-embedded."}},
        {node.c_str(), node.c_str(), "", "", null, {self}},
        {node.c_str(), node.c_str(), "Twin", "twin", null, {self}},
    };
    for (const stValidationCase& c : cases)
    {
        Velkor::CDatapackRow row = ValidationRow("entityInverseId", c);
        // Messages are compared in order, the self reference before the alias.
        EXPECT_EQ(Items(service.ValidateEmbeddedDatapackRow(t.s.em, row)), c.items)
            << (c.owner ? c.owner : "-") << " " << (c.inverseAlias ? c.inverseAlias : "-");
    }
}

TEST_F(EmbeddedService, TheEntityListChoosersAndTheRemoveQuestion)
{
    Velkor::CDatapack list;
    service.InitEntityEmbeddedsDatapack(list);
    // A marker row: both calls below pass false and have to add their rows after it.
    list.AddRow()->SetValueString(XString("embeddedType"), XString("kept"));
    service.GenerateEntityEmbeddedsDatapack(t.s.em, list, Entity("d-person"), false);
    service.GenerateEntityEmbeddedsDatapack(t.s.em, list, Entity("d-node"), false);
    // The side depends on the entity asked for. d-person is the parent of its address but the
    // child in the relation that d-book owns, and foreignEntity names the other end in both cases.
    // The relation of d-node with itself is listed once, as recursive, not once for each end.
    EXPECT_EQ(
        SessionStoreTest::RowTexts(list, {"embeddedSide", "embeddedType", "embeddedTypeV", "ownerEntity",
                                          "inverseEntity", "foreignEntity", "inverseAlias", "caption"}),
        (std::vector<std::string>{"<null>|kept|<null>|<null>|<null>|<null>|<null>|<null>",
                                  "parent|embedded|Parent|\\Doc\\Person|\\Doc\\Address|\\Doc\\Address|home|Home",
                                  "child|embedded|Child|\\Doc\\Book|\\Doc\\Person|\\Doc\\Book|author|<null>",
                                  "recursive|embedded|Recursion|\\Doc\\Node|\\Doc\\Node|\\Doc\\Node|children|<null>"}));
    EXPECT_EQ(list.GetColumnStructuresCount(), 10u);
    // true clears the four rows first, which leaves the single relation of d-book.
    service.GenerateEntityEmbeddedsDatapack(t.s.em, list, Entity("d-book"), true);
    EXPECT_EQ(list.GetRowsCount(), 1u);

    // With both flags off, one2one is the only type offered; with both on, one2many and a leading
    // null row join it.
    service.GenerateListOfEmbeddedTypesProjectId(t.s.em, list, kNullId, false, false);
    EXPECT_EQ(SessionStoreTest::RowTexts(list, {"id", "name"}), std::vector<std::string>{"one2one|one-to-one"});
    service.GenerateListOfEmbeddedTypesProjectId(t.s.em, list, kNullId, true, true);
    EXPECT_EQ(SessionStoreTest::RowTexts(list, {"id", "name"}),
              (std::vector<std::string>{"<null>|<null>", "one2many|one-to-many", "one2one|one-to-one"}));
    // The entities come in the order of their full names, after the null row asked for by the last
    // argument.
    service.GenerateListOfToEntitiesProjectId(t.s.em, list, t.ProjectId(), true);
    EXPECT_EQ(SessionStoreTest::RowTexts(list, {"name"}),
              (std::vector<std::string>{"<null>", "\\Doc\\Address", "\\Doc\\Book", "\\Doc\\Node", "\\Doc\\Person"}));

    const long id = t.Id("Embedded", "d-book-person");
    // The message is built from the names of the two ends, so it has to be fetched before the
    // relation is removed.
    Velkor::Services::XDataCommandResult question = service.GetRemoveConfirmationParams(t.s.em, id);
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Embedded Remove");
    EXPECT_EQ(S(question->GetValue(XString("message"))),
              "Do you want to remove Embedded [\\Doc\\Book - \\Doc\\Person] from your model?");
    EXPECT_TRUE(service.RemoveEmbedded(t.s.em, id));
    EXPECT_EQ(t.s.Count("Embedded", "uuid = 'd-book-person'"), 0);
    // Only the link goes; the entities at both ends must survive.
    EXPECT_EQ(t.s.Count("Entity", "uuid IN ('d-book', 'd-person')"), 2);
}

TEST_F(EmbeddedService, CoreAttributesShowFourRowsAndCommitOne)
{
    const long id = t.Id("Embedded", "d-person-address");
    // The caller names one attribute to change, aliasInverse, and the helper first compares all
    // four rows with the values listed here.
    ExpectCoreAttributeCommitted(t, service, id,
                                 {"caption|caption|string|Home", "description|description|string|<null>",
                                  "aliasInverse|child-alias|string|home", "visSplit|split|bool-nn|false"},
                                 "aliasInverse", "residence");
    // The new alias is stored, while the owner alias and the type, which are not among the four
    // rows, keep their values.
    EXPECT_EQ(t.s.Value("SELECT inverseAlias, ownerAlias, many FROM Embedded WHERE id = " + std::to_string(id)),
              "residence|resident|0");
}

TEST_F(EmbeddedService, IdsThatNameNothingRaiseBeforeAnyWrite)
{
    Velkor::CDatapack datapack;
    // A valid relation that the failing calls below must leave untouched; it is made before the
    // counts are taken.
    const long temporary = NewOne(datapack, kNullId, Entity("d-person"), Entity("d-book"));
    const std::map<std::string, long> before = t.Counts();
    for (const std::pair<long, long>& ends :
         {std::make_pair(99999L, Entity("d-book")), std::make_pair(Entity("d-person"), 99999L)})
        EXPECT_EQ(Raised([&] {
                      // Success would replace the temporary relation, so the new one has to be
                      // created before the old one is dropped. Here creation fails, and the old
                      // relation must still be there at the end.
                      service.GenerateEmbeddedDatapack_New(t.s.em, datapack, temporary, t.ProjectId(), ends.first,
                                                           ends.second);
                  }),
                  "Template [embedded/create/none] created no object");
    // Without ends there is nothing to create, so the error can only come from the unknown
    // temporary id. Only the start of the message is compared.
    EXPECT_EQ(Raised([&] {
                  service.GenerateEmbeddedDatapack_New(t.s.em, datapack, 99999, t.ProjectId(), kNullId, kNullId);
              }).rfind("Check failed: TemporaryEmbeddedExists", 0),
              0u);

    Velkor::CDatapackRow row;
    row.SetValueString(XString("id"), XString(""));
    row.SetValueString(XString("entityOwnerId"), t.IdText("Entity", "d-person").c_str());
    // The owner is real and the inverse entity is not, so the commit raises while creating the
    // relation and must leave no half-made row.
    row.SetValueString(XString("entityInverseId"), XString("99999"));
    EXPECT_EQ(Raised([&] { service.CommitEmbeddedDatapackRow(t.s.em, row); }), "Unknown tag [template]");
    ExpectNoRelation(t, service, "Embedded", &CEmbeddedModelService::CommitEmbeddedDatapackRow,
                     &CEmbeddedModelService::GenerateEmbeddedDatapack_Exist, &CEmbeddedModelService::RemoveEmbedded, 14,
                     datapack);
    EXPECT_EQ(t.Counts(), before);
    // The counts would not reveal a relation deleted and made again; the unchanged id does.
    EXPECT_EQ(t.s.Count("Embedded", "id = " + std::to_string(temporary)), 1);
}
} // namespace
