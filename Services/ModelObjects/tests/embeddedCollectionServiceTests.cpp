// The embedded-collection service over the relation editors' fixture: the provisional object of
// a new editor, commit and its type, validation with the alias check, an entity's list, the
// choosers, removal, core attributes and bad ids.
#include "Services/ModelObjects/tests/relationEditorsSupport.h"

#include "Services/ModelObjects/serviceModelEmbeddedCollection.h"

#include "EditorOrm/OrmModel/projectModel/CEmbeddedCollection.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <functional>

namespace
{
using namespace ModelObjectsTest;
using ::Services::CEmbeddedCollectionModelService;

// Used to compare a whole row from the new-object call with one read back for an existing object,
// so a column filled by only one of the two calls shows up.
const std::vector<const char*> kEmbeddedCollectionColumns = {"id",
                                                             "projectId",
                                                             "caption",
                                                             "description",
                                                             "aliasInverse",
                                                             "aliasOwner",
                                                             "entityOwnerName",
                                                             "entityOwnerId",
                                                             "collectionInverseName",
                                                             "collectionInverseId",
                                                             "embeddedTypeId",
                                                             "embeddedTypeName",
                                                             "visSplit",
                                                             "colorLine"};

// The tests drive the service through datapack rows, as an editor would, and check the outcome
// twice: in the datapack the service fills and, through Stored, in the table itself. Ids are
// looked up from the fixture's uuids, so no test depends on the numbers the database hands out.
class EmbeddedCollectionService : public ::testing::Test
{
protected:
    EmbeddedCollectionService() : t("embeddedCollectionService") {}

    // Plays one step of a new editor. The id is the provisional object of the step before, or
    // kNullId on the first; the result is the id to pass to the next step, or kNullId when nothing
    // has been stored yet.
    long NewOne(Velkor::CDatapack& datapack, long id, long owner, long collection)
    {
        service.GenerateEmbeddedCollectionDatapack_New(t.s.em, datapack, id, t.ProjectId(), owner, collection);
        const XString text = datapack.GetRow(0)->GetValue(XString("id"));
        // The id cell is null as long as an end is missing, so it is tested before it is turned
        // into a number.
        return text.IsNullOrEmpty() ? kNullId : text.AsInt(true);
    }
    std::string Stored(long id)
    {
        // The joins turn the end ids into uuids, which keeps the expected texts readable. Null
        // captions and descriptions become "-", so a missing value can be told from an empty one.
        return t.s.Value("SELECT e.uuid, c.uuid, x.many, ifnull(x.caption, '-'), ifnull(x.description, '-'), "
                         "x.visSplit FROM EmbeddedCollection x JOIN Entity e ON e.id = x.fromEntity_id JOIN "
                         "Collection c ON c.id = x.toCollection_id WHERE x.id = " +
                         std::to_string(id));
    }

    CEditorsSession t;
    // The service is handed the session's em on every call, which lets one instance serve the
    // second session opened in the first test as well.
    CEmbeddedCollectionModelService service;
};

TEST_F(EmbeddedCollectionService, TheNewObjectRoadShowsTheStoredObjectAndReplacesItOnTheNextChoice)
{
    const long before = t.s.Count("EmbeddedCollection");
    const long node = t.Id("Entity", "d-node");
    const long shelf = t.Id("Collection", "d-shelf");
    Velkor::CDatapack datapack;
    // Only the collection is chosen here. The row already shows the project, that collection and
    // the type one2many, but its id and type name stay null and no object is stored.
    EXPECT_EQ(NewOne(datapack, kNullId, kNullId, shelf), kNullId);
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"id", "projectId", "entityOwnerId", "collectionInverseId",
                                                    "embeddedTypeId", "colorLine", "embeddedTypeName", "caption"}),
              std::vector<std::string>{"<null>|" + std::to_string(t.ProjectId()) + "|<null>|" + std::to_string(shelf) +
                                       "|one2many||<null>|<null>"});
    EXPECT_EQ(t.s.Count("EmbeddedCollection"), before);

    // With both ends known the object is stored at once, before any commit. Its description starts
    // with "new", while a committed row has one that starts with "updated", so the text tells
    // which step wrote the row last.
    const long first = NewOne(datapack, kNullId, node, shelf);
    EXPECT_EQ(Stored(first), "d-node|d-shelf|1|-|new Node \\Doc\\Node Shelf \\Doc\\Shelf|0");
    Velkor::CDatapack existing;
    // Reading the stored object back must give the same row in every listed column, so an editor
    // shows the same values for a new object as for a reopened one.
    service.GenerateEmbeddedCollectionDatapack_Exist(t.s.em, existing, first);
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, kEmbeddedCollectionColumns),
              SessionStoreTest::RowTexts(existing, kEmbeddedCollectionColumns));
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"entityOwnerName", "collectionInverseName", "embeddedTypeName"}),
              std::vector<std::string>{"\\Doc\\Node|\\Doc\\Shelf|one-to-many"});
    // Passing the earlier id makes this choice replace the object. The count stays at one above
    // the start instead of growing to two, the old row is gone, and the id differs, so a caller
    // must take the new id from the datapack.
    const long second = NewOne(datapack, first, node, t.Id("Collection", "d-archive"));
    EXPECT_NE(second, first);
    EXPECT_EQ(t.s.Count("EmbeddedCollection"), before + 1);
    EXPECT_EQ(t.s.Count("EmbeddedCollection", "id = " + std::to_string(first)), 0);

    CEditorsSession bare("embeddedCollectionBare", "Test2");
    Velkor::CXmlManipulator document;
    // The ends go into the document as full names, not as ids, and many is set to true.
    service.LoadXmlForNewEmbeddedCollection(document, bare.s.em, bare.s.Entity("d-node"), bare.Collection("d-shelf"));
    EXPECT_EQ(S(document.GetRootElement()->GetName()), "embedded-collection");
    EXPECT_EQ(S(Services::GetEmbeddedCollectionValueFromTemplate(document, XString("from"))) + " " +
                  S(Services::GetEmbeddedCollectionValueFromTemplate(document, XString("to"))) + " " +
                  S(Services::GetEmbeddedCollectionValueFromTemplate(document, XString("many"))) + "|" +
                  S(Services::GetEmbeddedCollectionValueFromTemplate(document, XString("caption"))) + "|",
              "\\Doc\\Node \\Doc\\Shelf true||");
}

TEST_F(EmbeddedCollectionService, TheCommitWritesTheRowButNeverTheEnds)
{
    const long id = t.Id("EmbeddedCollection", "d-person-own");
    // A null type means that the loaded type is left untouched; split is the raw text put into the
    // cell, and stored is the line expected from Stored.
    struct stCase
    {
        const char* type;
        const char* split;
        std::string stored;
    };
    // The cases run in order on one row, so each starts from what the last one left. The type is
    // compared exactly: one2many stores many = 1, but ONE2MANY in the last case stores 0. For the
    // split flag "true" and "yes" store 1, while "no" and "x" store 0.
    const stCase cases[] = {
        {nullptr, "", "d-person|d-shelf|1|Shelved|updated Person to \\Doc\\Shelf|0"},
        {"one2one", "true", "d-person|d-shelf|0|Shelved|updated Person to \\Doc\\Shelf|1"},
        {"one2many", "no", "d-person|d-shelf|1|Shelved|updated Person to \\Doc\\Shelf|0"},
        {"", "yes", "d-person|d-shelf|0|Shelved|updated Person to \\Doc\\Shelf|1"},
        {"ONE2MANY", "x", "d-person|d-shelf|0|Shelved|updated Person to \\Doc\\Shelf|0"},
    };
    for (const stCase& c : cases)
    {
        Velkor::CDatapack datapack;
        // Loaded afresh in each round, so the row carries the stored values and only the cells set
        // below differ.
        service.GenerateEmbeddedCollectionDatapack_Exist(t.s.em, datapack, id);
        Velkor::XDatapackRow row = datapack.GetRow(0);
        if (c.type)
            row->SetValueString(XString("embeddedTypeId"), XString(c.type));
        row->SetValueString(XString("visSplit"), XString(c.split));
        row->SetValueString(XString("caption"), XString("Shelved"));
        // Another owner and another collection are offered on purpose. The expected lines still
        // name d-person and d-shelf, since a commit of an existing object ignores its ends.
        row->SetValueString(XString("entityOwnerId"), t.IdText("Entity", "d-node").c_str());
        row->SetValueString(XString("collectionInverseId"), t.IdText("Collection", "d-archive").c_str());
        row->SetValueString(XString("entityOwnerName"), XString("\\Doc\\Node"));
        EXPECT_EQ(service.CommitEmbeddedCollectionDatapackRow(t.s.em, *row), id);
        EXPECT_EQ(Stored(id), c.stored) << (c.type ? c.type : "unchanged");
    }
    // The aliases were in each loaded row and were not edited, so they must come through all five
    // commits unchanged.
    EXPECT_EQ(t.s.Value("SELECT ownerAlias, inverseAlias FROM EmbeddedCollection WHERE id = " + std::to_string(id)),
              "owner|ownShelves");

    // A row without an id creates an object, and this is the one case where the commit does take
    // the ends from the row.
    Velkor::CDatapackRow fresh;
    fresh.SetValueString(XString("entityOwnerId"), t.IdText("Entity", "d-book").c_str());
    fresh.SetValueString(XString("collectionInverseId"), t.IdText("Collection", "d-archive").c_str());
    fresh.SetValueString(XString("embeddedTypeId"), XString("one2one"));
    fresh.SetValueString(XString("aliasInverse"), XString("archivedBooks"));
    const long created = service.CommitEmbeddedCollectionDatapackRow(t.s.em, fresh);
    // one2one gives many = 0, and the caption that was not supplied stays null. The description
    // starts with "updated" although the object is new, so the update step follows the creation as
    // well.
    EXPECT_EQ(Stored(created), "d-book|d-archive|0|-|updated Book to \\Doc\\Archive|0");
}

TEST_F(EmbeddedCollectionService, ValidationReportsMissingEndsAndTakenAliases)
{
    const std::string person = t.IdText("Entity", "d-person");
    const std::string shelf = t.IdText("Collection", "d-shelf");
    const std::string own = t.IdText("EmbeddedCollection", "d-person-own");
    const char* null = nullptr;
    // After the two ends come the owner alias, the inverse alias, the id of the edited object and
    // the expected messages. The alias ownShelves is taken by d-person-own: a new row that asks
    // for it is refused, but the row with that object's own id passes, because an object does not
    // clash with itself. Without an owner only the missing end is reported.
    const stValidationCase cases[] = {
        {null, null, null, null, null, {"name: Please enter owner entity", "name: Please enter inverse collection"}},
        {"", "", null, null, null, {}},
        {person.c_str(),
         shelf.c_str(),
         "",
         "ownShelves",
         null,
         {"aliasInverse: Alias [ownShelves] already exists in embedded from [\\Doc\\Person] to collection "
          "[\\Doc\\Shelf]."}},
        {person.c_str(), shelf.c_str(), "owner", "ownShelves", own.c_str(), {}},
        {null, shelf.c_str(), null, "ownShelves", null, {"name: Please enter owner entity"}},
    };
    for (const stValidationCase& c : cases)
    {
        // The helper is shared between the relation tests, so it is told which column holds the
        // inverse end.
        Velkor::CDatapackRow row = ValidationRow("collectionInverseId", c);
        // The order of the messages counts too, as the whole list is compared.
        EXPECT_EQ(Items(service.ValidateEmbeddedCollectionDatapackRow(t.s.em, row)), c.items)
            << (c.owner ? c.owner : "-") << " " << (c.inverseAlias ? c.inverseAlias : "-");
    }
}

TEST_F(EmbeddedCollectionService, TheEntityListChoosersAndTheRemoveQuestion)
{
    Velkor::CDatapack datapack;
    // A second relation without alias and caption, so the list below also covers null cells.
    const long added = NewOne(datapack, kNullId, t.Id("Entity", "d-person"), t.Id("Collection", "d-archive"));
    Velkor::CDatapack list;
    service.InitEntityEmbeddedCollectionsDatapack(list);
    // This row is there to be kept: with false as the last argument the service appends to the
    // list, so the marker must still come first.
    list.AddRow()->SetValueString(XString("embeddedType"), XString("embedded"));
    service.GenerateEntityEmbeddedCollectionsDatapack(t.s.em, list, t.Id("Entity", "d-person"), false);
    EXPECT_EQ(SessionStoreTest::RowTexts(list, {"id", "embeddedSide", "embeddedType", "embeddedTypeV", "ownerEntity",
                                                "inverseEntity", "foreignEntity", "inverseAlias", "caption"}),
              (std::vector<std::string>{
                  "<null>|<null>|embedded|<null>|<null>|<null>|<null>|<null>|<null>",
                  t.IdText("EmbeddedCollection", "d-person-own") +
                      "|local|embeddedCollection|Parent|\\Doc\\Person|\\Doc\\Shelf|\\Doc\\Shelf|ownShelves|Own books",
                  std::to_string(added) +
                      "|local|embeddedCollection|Parent|\\Doc\\Person|\\Doc\\Archive|\\Doc\\Archive|<null>|<null>"}));
    // With true the list is emptied first. d-address owns no embedded collection, so the marker
    // and both earlier rows vanish and nothing takes their place.
    service.GenerateEntityEmbeddedCollectionsDatapack(t.s.em, list, t.Id("Entity", "d-address"), true);
    EXPECT_EQ(list.GetRowsCount(), 0u);

    for (bool empty : {false, true})
    {
        // No project has this id, yet both types are listed, so the list of types does not depend
        // on the project. The flag puts one null row in front, as the choice of nothing.
        service.GenerateListOfEmbeddedCollectionTypesProjectId(t.s.em, list, 99999, empty);
        std::vector<std::string> expected{"one2many|one-to-many", "one2one|one-to-one"};
        if (empty)
            expected.insert(expected.begin(), "<null>|<null>");
        EXPECT_EQ(SessionStoreTest::RowTexts(list, {"id", "name"}), expected);
    }
    service.GenerateListOfToCollectionsProjectId(t.s.em, list, t.ProjectId(), true);
    EXPECT_EQ(SessionStoreTest::RowTexts(list, {"name"}),
              (std::vector<std::string>{"<null>", "\\Doc\\Archive", "\\Doc\\Shelf"}));

    const long id = t.Id("EmbeddedCollection", "d-node-archive");
    // Asking for the question removes nothing; it only names both ends for the dialog, so it has
    // to be asked while the object still exists.
    Velkor::Services::XDataCommandResult question = service.GetRemoveConfirmationParams(t.s.em, id);
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Embedded Remove");
    EXPECT_EQ(S(question->GetValue(XString("message"))),
              "Do you want to remove Embedded [\\Doc\\Node - \\Doc\\Archive] from your model?");
    EXPECT_TRUE(service.RemoveEmbeddedCollection(t.s.em, id));
    EXPECT_EQ(t.s.Count("EmbeddedCollection", "uuid = 'd-node-archive'"), 0);
    // Removing the relation must leave the collection at its end in place.
    EXPECT_EQ(t.s.Count("Collection", "uuid = 'd-archive'"), 1);
}

TEST_F(EmbeddedCollectionService, CoreAttributesShowFourRowsAndCommitTheSplitFlag)
{
    const long id = t.Id("EmbeddedCollection", "d-person-own");
    // Each expected row reads as name, label, type and value; the last two arguments are the
    // attribute to change and its new text.
    ExpectCoreAttributeCommitted(t, service, id,
                                 {"caption|caption|string|Own books", "description|description|string|<null>",
                                  "aliasInverse|child-alias|string|ownShelves", "visSplit|split|bool-nn|false"},
                                 "visSplit", "true");
    // The split flag is now 1 and the caption is kept. The description was null in the rows above
    // and is filled now, so committing a single attribute runs the update step too.
    EXPECT_EQ(Stored(id), "d-person|d-shelf|1|Own books|updated Person to \\Doc\\Shelf|1");
}

TEST_F(EmbeddedCollectionService, IdsThatNameNothingRaiseBeforeAnyWrite)
{
    const long person = t.Id("Entity", "d-person");
    const long shelf = t.Id("Collection", "d-shelf");
    Velkor::CDatapack datapack;
    // Created before the counts are taken, so it belongs to the state that every failing call
    // below has to preserve.
    const long provisional = NewOne(datapack, kNullId, person, shelf);
    const std::map<std::string, long> before = t.Counts();
    // One end is wrong at a time, which shows that each of them is checked.
    for (const std::pair<long, long>& ends : {std::make_pair(99999L, shelf), std::make_pair(person, 99999L)})
        EXPECT_EQ(Raised([&] {
                      // The provisional id is passed along, so this call would replace that object
                      // if it succeeded. The failure has to come before the old object is removed,
                      // or the user's last valid choice would be lost.
                      service.GenerateEmbeddedCollectionDatapack_New(t.s.em, datapack, provisional, t.ProjectId(),
                                                                     ends.first, ends.second);
                  }),
                  "Template [embedded-collection/create/none] created no object");
    // An unknown provisional id raises even though the collection is missing and there is nothing
    // to store. rfind with position 0 tests for a prefix, so the rest of the message is left open.
    EXPECT_EQ(Raised([&] {
                  service.GenerateEmbeddedCollectionDatapack_New(t.s.em, datapack, 99999, t.ProjectId(), person,
                                                                 kNullId);
              }).rfind("Check failed: ProvisionalEmbeddedCollectionExists", 0),
              0u);

    Velkor::CDatapackRow row;
    // A null id leads to the creating branch of the commit, where the unknown collection then
    // stops it.
    row.SetValueString(XString("id"), XString(XString::GetNullString()));
    row.SetValueString(XString("entityOwnerId"), XString::FromLong(person));
    row.SetValueString(XString("collectionInverseId"), XString("99999"));
    EXPECT_EQ(Raised([&] { service.CommitEmbeddedCollectionDatapackRow(t.s.em, row); }), "Unknown tag [template]");
    // The commit, load and remove methods are passed as member pointers, so that the relation
    // tests can share one check for unknown ids.
    ExpectNoRelation(t, service, "EmbeddedCollection",
                     &CEmbeddedCollectionModelService::CommitEmbeddedCollectionDatapackRow,
                     &CEmbeddedCollectionModelService::GenerateEmbeddedCollectionDatapack_Exist,
                     &CEmbeddedCollectionModelService::RemoveEmbeddedCollection, 14, datapack);
    EXPECT_EQ(t.Counts(), before);
    // Equal counts alone would also fit an object that was removed and created again; the id
    // proves that it is still the same one.
    EXPECT_EQ(t.s.Count("EmbeddedCollection", "id = " + std::to_string(provisional)), 1);
}
} // namespace
