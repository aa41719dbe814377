// The association-collection service over the relation editors' fixture: the provisional object
// of a new editor, the datapack of an existing one, commit and its flags, validation with the
// alias check, removal, the choosers, an entity's relation list, core attributes and bad ids.
#include "Services/ModelObjects/tests/relationEditorsSupport.h"

#include "Services/ModelObjects/serviceModelAssociation.h"
#include "Services/ModelObjects/serviceModelAssociationCollection.h"
#include "Services/ModelObjects/serviceModelEmbedded.h"
#include "Services/ModelObjects/serviceModelEmbeddedCollection.h"
#include "Services/ModelObjects/serviceModelManyToMany.h"

#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <functional>

namespace
{
using namespace ModelObjectsTest;
using ::Services::CAssociationCollectionModelService;

// Each test gets its own fixture object, so its rows, ids and service are not shared with the
// other tests. The service is built without an entity manager and is handed the session's one with
// each call; the calls here must pass t.s.em to work on the rows that t looks up.
class AssociationCollectionService : public ::testing::Test
{
protected:
    AssociationCollectionService() : t("associationCollectionService") {}

    // Reads the three flags from the table by SQL, past the service and its loaded objects, so it
    // shows what was really stored. A null comes out as "-", which keeps it apart from a stored 0:
    // "-|1|0" means manyOwners was never set.
    std::string Flags(long id)
    {
        return t.s.Value("SELECT ifnull(manyOwners, '-'), ifnull(manyInverse, '-'), ifnull(parentRequired, '-') FROM "
                         "AssociationCollection WHERE id = " +
                         std::to_string(id));
    }
    // Fills the caller's datapack from a stored object and hands back row 0, the row the commit
    // takes. A test edits that row and passes it on, just as an editor would.
    Velkor::XDatapackRow Existing(Velkor::CDatapack& datapack, long id)
    {
        service.GenerateAssociationCollectionDatapack_Exist(t.s.em, datapack, id);
        return datapack.GetRow(0);
    }
    // Plays one choice in a new editor. The provisional argument is the id that the previous
    // choice returned, or kNullId for the first one. The result is the id in the generated row,
    // and kNullId means that nothing was stored because an end is still missing.
    long NewOne(Velkor::CDatapack& datapack, long provisional, long owner, long collection)
    {
        service.GenerateAssociationCollectionDatapack_New(t.s.em, datapack, provisional, t.s.project->GetId(), owner,
                                                          collection);
        return IdOrNull(datapack.GetRow(0)->GetValue(XString("id")));
    }
    // The check comes before AsInt, as a row with no stored object behind it has a null id and
    // there is no number to read.
    static long IdOrNull(const XString& text) { return text.IsNullOrEmpty() ? kNullId : text.AsInt(true); }

    CEditorsSession t;
    CAssociationCollectionModelService service;
};

// Follows an editor through its choices: one end leaves the table alone, both ends store an object
// at once, and a further choice swaps that object for another. The row count therefore never
// exceeds the starting count by more than one.
TEST_F(AssociationCollectionService, TheNewObjectRoadStoresOneProvisionalRowPerChoiceOfBothEnds)
{
    const long person = t.Id("Entity", "d-person");
    const long archive = t.Id("Collection", "d-archive");
    // The fixture already holds association collections, so the later checks compare with this
    // count and not with zero.
    const long before = t.s.Count("AssociationCollection");
    Velkor::CDatapack datapack;

    // One end chosen: nothing stored, the defaults only.
    for (const std::pair<long, long>& ends : {std::make_pair(person, kNullId), std::make_pair(kNullId, archive)})
    {
        // The same datapack serves both rounds, and the count of one row in the next check shows
        // that a new call replaces the earlier row and does not append to it.
        EXPECT_EQ(NewOne(datapack, kNullId, ends.first, ends.second), kNullId);
        ASSERT_EQ(datapack.GetRowsCount(), 1u);
        // With only the person chosen the row reads null id, project, person id, null collection,
        // then an empty colour, a null caption and a null type. The colour is empty text while the
        // others are null, and RowTexts keeps the two apart.
        EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"id", "projectId", "entityOwnerId", "collectionInverseId",
                                                        "colorLine", "caption", "associationTypeId"}),
                  std::vector<std::string>{"<null>|" + std::to_string(t.s.project->GetId()) + "|" +
                                           (ends.first == kNullId ? "<null>" : std::to_string(person)) + "|" +
                                           (ends.second == kNullId ? "<null>" : std::to_string(archive)) +
                                           "||<null>|<null>"});
    }
    EXPECT_EQ(t.s.Count("AssociationCollection"), before);

    // With both ends known the object is written straight away, before any commit, and its id
    // appears in the row.
    const long first = NewOne(datapack, kNullId, person, archive);
    ASSERT_NE(first, kNullId);
    EXPECT_EQ(t.s.Count("AssociationCollection"), before + 1);
    // The type is one2one because the create template of this configuration turns the many side
    // off, and the description is the text that the template composes from the names of both ends.
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"entityOwnerName", "collectionInverseName", "associationTypeId",
                                                    "associationTypeName", "description"}),
              std::vector<std::string>{
                  "\\Doc\\Person|\\Doc\\Archive|one2one|one-to-one|new Person \\Doc\\Person Archive \\Doc\\Archive"});
    // The values are loaded as initial ones, so an editor that has just been opened does not count
    // as changed.
    EXPECT_FALSE(datapack.GetRow(0)->IsModified());

    // The next choice replaces the provisional object.
    const long second = NewOne(datapack, first, person, t.Id("Collection", "d-shelf"));
    // The replacement has an id of its own. A caller must go on with the id from the new row,
    // since the old one names nothing any more.
    EXPECT_NE(second, first);
    EXPECT_EQ(t.s.Count("AssociationCollection"), before + 1);
    EXPECT_EQ(t.s.Count("AssociationCollection", "id = " + std::to_string(first)), 0);
    EXPECT_EQ(t.s.Count("AssociationCollection", "id = " + std::to_string(second)), 1);
}

// Compares two configurations. Where the create template states many-inverse its value is kept,
// and where the template gives a bare element the service itself adds the value true.
TEST_F(AssociationCollectionService, TheCreateTemplateDecidesManyInverseAndABareElementIsManyToOne)
{
    // The template says one-to-one; the bare element of Test2 gets "many-inverse" from the service.
    Velkor::CDatapack datapack;
    const long own = NewOne(datapack, kNullId, t.Id("Entity", "d-node"), t.Id("Collection", "d-shelf"));
    // All three flags are stored as 0 and none is null, so the template's one-to-one is written
    // out in full.
    EXPECT_EQ(Flags(own), "0|0|0");

    // A second session with another set of templates and its own store. Ids must be looked up
    // through it, as ids from t belong to another database.
    CEditorsSession bare("associationCollectionBare", "Test2");
    CAssociationCollectionModelService other;
    // NewOne is bound to the fixture's own session and service, so the call for the other session
    // is spelled out.
    other.GenerateAssociationCollectionDatapack_New(bare.s.em, datapack, kNullId, bare.s.project->GetId(),
                                                    bare.Id("Entity", "d-node"), bare.Id("Collection", "d-shelf"));
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"associationTypeId", "associationTypeName"}),
              std::vector<std::string>{"many2one|many-to-one"});
    // Only manyInverse is written here; manyOwners stays null, shown as "-". The type is still
    // many2one, so a null manyOwners reads as "not many".
    EXPECT_EQ(bare.s.Value("SELECT ifnull(manyOwners, '-'), manyInverse FROM AssociationCollection WHERE id = " +
                           S(datapack.GetRow(0)->GetValue(XString("id")))),
              "-|1");

    Velkor::CXmlManipulator document;
    OrmModel::XEntity node = t.s.Entity("d-node");
    OrmModel::XCollection shelf = t.s.Load<OrmModel::XCollection>(
        OrmModel::RepositoryList(t.s.em).GetCollectionRepository(), t.Id("Collection", "d-shelf"));
    // The document can be asked for alone, which lets the test look at the template's result
    // before it becomes an object.
    service.LoadXmlForNewAssociationCollection(document, t.s.em, node, shelf);
    EXPECT_EQ(S(Services::GetAssociationCollectionValueFromTemplate(document, XString("many-inverse"))), "false");
    EXPECT_EQ(S(Services::GetAssociationCollectionValueFromTemplate(document, XString("to"))), "\\Doc\\Shelf");
    // An attribute that the element does not have reads as empty text and raises nothing, so a
    // caller cannot tell a missing attribute from an empty one.
    EXPECT_EQ(S(Services::GetAssociationCollectionValueFromTemplate(document, XString("uuid"))), "");
    // Without a collection the document holds no association element, only the plain "template"
    // root. Code that uses the document has to expect this root as well.
    service.LoadXmlForNewAssociationCollection(document, t.s.em, node, OrmModel::XCollection());
    EXPECT_EQ(S(document.GetRootElement()->GetName()), "template");
}

// Shows the way from flags to shown type and back. The commit writes the flags from the row's type
// and connection, so a row loaded and committed without edits must lead to the same relation.
TEST_F(AssociationCollectionService, StoredFlagsShowAsTypesAndAnUnchangedCommitKeepsThem)
{
    const long reading = t.Id("AssociationCollection", "d-person-shelf");
    const long archives = t.Id("AssociationCollection", "d-book-archive");
    // Plain SQL is used to get null flags, a state that the commits in this test do not produce
    // since they write 0 or 1.
    t.s.Sql("UPDATE AssociationCollection SET manyOwners = NULL, manyInverse = NULL WHERE id = " +
            std::to_string(archives));
    // Drops the loaded objects, so that the next read takes the changed columns from the database
    // and not an object loaded before the SQL ran.
    t.s.em.Clear();
    struct stCase
    {
        long id;
        // The four shown columns joined by "|": type id, type name, connection id, connection
        // name.
        std::string shown;
        // The flags after the commit, in the order of Flags: manyOwners, manyInverse,
        // parentRequired.
        std::string flags;
    };
    // The first object has manyOwners 1 and manyInverse 0, which shows as one2many. The second has
    // both null and shows as many2one, so a null manyInverse reads as "many". Its commit then
    // writes 0|1|0: the nulls become the explicit flags of the type that was shown.
    const stCase cases[] = {
        {reading, "one2many|one-to-many|required|1:1-* (parent required)", "1|0|1"},
        {archives, "many2one|many-to-one|optional|0:1-* (parent optional)", "0|1|0"},
    };
    for (const stCase& c : cases)
    {
        Velkor::CDatapack datapack;
        Velkor::XDatapackRow row = Existing(datapack, c.id);
        EXPECT_EQ(
            SessionStoreTest::RowTexts(datapack, {"associationTypeId", "associationTypeName",
                                                  "associationParentConnectionId", "associationParentConnectionName"}),
            std::vector<std::string>{c.shown});
        EXPECT_EQ(service.CommitAssociationCollectionDatapackRow(t.s.em, *row), c.id);
        EXPECT_EQ(Flags(c.id), c.flags) << c.shown;
    }
    // Caption and aliases come back as they were, but the description is new: a commit also runs
    // the update template, even when nothing in the row was edited.
    EXPECT_EQ(t.s.Value("SELECT caption, description, ownerAlias, inverseAlias FROM AssociationCollection WHERE id = " +
                        std::to_string(reading)),
              "Reading list|updated Person to \\Doc\\Shelf|reader|shelves");
}

// Covers how the row's texts turn into flags, then that the ends of a stored object stay put, and
// last the row without id, whose ends do count because it creates an object.
TEST_F(AssociationCollectionService, TheCommitDerivesTheFlagsAndNeverMovesTheEnds)
{
    const long id = t.Id("AssociationCollection", "d-book-archive");
    struct stCase
    {
        const char* type;
        const char* connection;
        const char* split;
        std::string flags;
    };
    // Read as type, connection, split and the resulting
    // manyOwners|manyInverse|parentRequired|visSplit. "one2many" with an empty connection and "1"
    // gives 1|0|0|1. An unknown type turns both many flags off, "Required" with a capital is not
    // "required", and for the split "true" and "1" count as true while "maybe" and the empty text
    // count as false.
    const stCase cases[] = {
        {"one2one", "required", "true", "0|0|1|1"},
        {"many2one", "optional", "maybe", "0|1|0|0"},
        {"one2many", "", "1", "1|0|0|1"},
        {"something", "Required", "", "0|0|0|0"},
    };
    // All cases commit to the same object, so each one starts from the flags of the case before.
    // The last case must clear the split that the third one set, which shows that false is written
    // and not skipped.
    for (const stCase& c : cases)
    {
        Velkor::CDatapack datapack;
        Velkor::XDatapackRow row = Existing(datapack, id);
        row->SetValueString(XString("associationTypeId"), XString(c.type));
        row->SetValueString(XString("associationParentConnectionId"), XString(c.connection));
        row->SetValueString(XString("visSplit"), XString(c.split));
        // These two ids name another entity and another collection on purpose. The commit takes
        // the remaining values of the row and leaves both ends of the stored object alone.
        row->SetValueString(XString("entityOwnerId"), t.IdText("Entity", "d-person").c_str());
        row->SetValueString(XString("collectionInverseId"), t.IdText("Collection", "d-shelf").c_str());
        row->SetValueString(XString("aliasInverse"), XString("archiveSets"));
        row->SetValueString(XString("colorLine"), XString("#123456"));
        EXPECT_EQ(service.CommitAssociationCollectionDatapackRow(t.s.em, *row), id);
        EXPECT_EQ(t.s.Value("SELECT manyOwners, manyInverse, parentRequired, visSplit FROM AssociationCollection "
                            "WHERE id = " +
                            std::to_string(id)),
                  c.flags)
            << c.type << " " << c.connection << " " << c.split;
    }
    // The joins go through the stored end ids, so the uuids prove that the object still runs from
    // the book to the archive, while the alias and the colour of the same rows were taken over.
    EXPECT_EQ(t.s.Value("SELECT e.uuid, c.uuid, a.inverseAlias, a.visColor FROM AssociationCollection a JOIN Entity e "
                        "ON e.id = a.fromEntity_id JOIN Collection c ON c.id = a.toCollection_id WHERE a.id = " +
                        std::to_string(id)),
              "d-book|d-archive|archiveSets|#123456");

    // A row without id creates the object from the create template.
    Velkor::CDatapackRow fresh;
    // The row is built by hand and has no id value at all, which sends the commit to the creation
    // path. Here the two ends are needed, as they decide where the object belongs.
    fresh.SetValueString(XString("entityOwnerId"), t.IdText("Entity", "d-node").c_str());
    fresh.SetValueString(XString("collectionInverseId"), t.IdText("Collection", "d-archive").c_str());
    fresh.SetValueString(XString("caption"), XString("Fresh"));
    fresh.SetValueString(XString("associationTypeId"), XString("many2one"));
    const long created = service.CommitAssociationCollectionDatapackRow(t.s.em, fresh);
    // The result shows the order of steps. The create template alone would give one-to-one, the
    // row's many2one then sets 0|1, and the description comes from the update template, which runs
    // last.
    EXPECT_EQ(t.s.Value("SELECT caption, description, manyOwners, manyInverse FROM AssociationCollection WHERE id = " +
                        std::to_string(created)),
              "Fresh|updated Node to \\Doc\\Archive|0|1");
}

// Validation yields a list of items and raises nothing. The comparison includes their order, so
// the message about the owner has to come before the one about the collection.
TEST_F(AssociationCollectionService, ValidationReportsMissingEndsOwnerFirstAndTakenAliases)
{
    const std::string person = t.IdText("Entity", "d-person");
    const std::string shelf = t.IdText("Collection", "d-shelf");
    const std::string reading = t.IdText("AssociationCollection", "d-person-shelf");
    // Stands for a value that is not given, as opposed to "". The first two cases differ in just
    // this: null ends are reported as missing, while empty texts pass without a message.
    const char* null = nullptr;
    const std::string taken = "aliasInverse: Alias [shelves] already exists in association from [\\Doc\\Person] to "
                              "collection [\\Doc\\Shelf].";
    // The columns are owner, collection, owner alias, inverse alias, id of the edited object and
    // the expected items. The taken alias "shelves" is reported for a new object but not when the
    // id is that of the object which holds it. With the owner missing the alias is not checked,
    // since there is no entity to look in.
    const stValidationCase cases[] = {
        {null, null, null, null, null, {"name: Please enter owner entity", "name: Please enter inverse collection"}},
        {"", "", "", "", null, {}},
        {person.c_str(), null, null, null, null, {"name: Please enter inverse collection"}},
        {person.c_str(), shelf.c_str(), null, "shelves", null, {taken}},
        {person.c_str(), shelf.c_str(), "lists", "shelves", reading.c_str(), {}},
        {null, shelf.c_str(), "x", "shelves", null, {"name: Please enter owner entity"}},
        // The owner alias is no property of an entity here.
        {person.c_str(), shelf.c_str(), "reader", "others", null, {}},
    };
    for (const stValidationCase& c : cases)
    {
        // The helper is told which column holds the inverse end; the row differs in that name from
        // one kind of relation to another.
        Velkor::CDatapackRow row = ValidationRow("collectionInverseId", c);
        EXPECT_EQ(Items(service.ValidateAssociationCollectionDatapackRow(t.s.em, row)), c.items)
            << (c.owner ? c.owner : "-") << " " << (c.inverseAlias ? c.inverseAlias : "-");
    }
}

// Goes through the calls around the editor: the question before a removal, the lists to choose
// from, the relation list of an entity, and the removal itself.
TEST_F(AssociationCollectionService, RemovalChoosersAndTheEntityRelationList)
{
    const long reading = t.Id("AssociationCollection", "d-person-shelf");
    // Only builds the text of the question. The object is still there for the lists below and goes
    // with the explicit removal at the end.
    Velkor::Services::XDataCommandResult question = service.GetRemoveConfirmationParams(t.s.em, reading);
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Association Remove");
    EXPECT_EQ(S(question->GetValue(XString("message"))),
              "Do you want to remove association [\\Doc\\Person - \\Doc\\Shelf] from your model?");

    Velkor::CDatapack list;
    // The last argument asks for an empty first row, which a chooser can offer as "nothing
    // chosen". The entities follow by name.
    service.GenerateListOfFromEntitiesProjectId(t.s.em, list, t.s.project->GetId(), true);
    EXPECT_EQ(SessionStoreTest::RowTexts(list, {"name"}),
              (std::vector<std::string>{"<null>", "\\Doc\\Address", "\\Doc\\Book", "\\Doc\\Node", "\\Doc\\Person"}));
    // The list is filled again without being cleared by the test; its old rows are gone, so the
    // choosers replace the content, unlike the relation list further down.
    service.GenerateListOfToCollectionsProjectId(t.s.em, list, t.s.project->GetId(), false);
    EXPECT_EQ(SessionStoreTest::RowTexts(list, {"name"}), (std::vector<std::string>{"\\Doc\\Archive", "\\Doc\\Shelf"}));
    EXPECT_EQ(list.GetColumnStructure(XString("id")).m_columnType, Velkor::DatapackColumnType::Hidden);
    // A null project id is enough here. The list offers one-to-one and many-to-one only, although
    // a stored object can also show one-to-many.
    service.GenerateListOfAssociationCollectionTypesProjectId(t.s.em, list, kNullId, true);
    EXPECT_EQ(SessionStoreTest::RowTexts(list, {"id", "name"}),
              (std::vector<std::string>{"<null>|<null>", "one2one|one-to-one", "many2one|many-to-one"}));

    // Appended after what the list holds; a missing collection leaves its names empty.
    Velkor::CDatapack relations;
    service.InitEntityAssociationCollectionsDatapack(relations);
    // Stands for a relation that another service has put into the list before. It has to come out
    // as the first row, untouched.
    relations.AddRow()->SetValueString(XString("associationType"), XString("association"));
    Velkor::CDatapack datapack;
    const long orphan = NewOne(datapack, kNullId, t.Id("Entity", "d-person"), t.Id("Collection", "d-archive"));
    // Cuts the link to the collection in the table, which the service offers no way to do, to get
    // a relation with one end missing.
    t.s.Sql("UPDATE AssociationCollection SET toCollection_id = NULL WHERE id = " + std::to_string(orphan));
    // False keeps the rows already there. The call with true further down empties the list first,
    // which is why an entity without relations leaves zero rows behind.
    service.GenerateEntityAssociationCollectionsDatapack(t.s.em, relations, t.Id("Entity", "d-person"), false);
    EXPECT_EQ(SessionStoreTest::RowTexts(relations,
                                         {"associationSide", "associationType", "associationTypeV", "ownerEntity",
                                          "inverseEntity", "foreignEntity", "ownerAlias", "inverseAlias", "caption"}),
              (std::vector<std::string>{
                  "<null>|association|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
                  "local|associationCollection|Local|\\Doc\\Person|\\Doc\\Shelf|\\Doc\\Shelf|"
                  "reader|shelves|Reading list",
                  "local|associationCollection|Local|\\Doc\\Person|<null>|<null>|<null>|<null>|<null>"}));
    service.GenerateEntityAssociationCollectionsDatapack(t.s.em, relations, t.Id("Entity", "d-address"), true);
    EXPECT_EQ(relations.GetRowsCount(), 0u);

    // Removes the relation only. The entity and the collection at its ends are objects of their
    // own and must survive.
    EXPECT_TRUE(service.RemoveAssociationCollection(t.s.em, reading));
    EXPECT_EQ(t.s.Count("AssociationCollection", "uuid = 'd-person-shelf'"), 0);
    EXPECT_EQ(t.s.Count("Entity", "uuid = 'd-person'"), 1);
    EXPECT_EQ(t.s.Count("Collection", "uuid = 'd-shelf'"), 1);
}

// The core attributes are a short way to edit single values of an object without its full
// datapack.
TEST_F(AssociationCollectionService, CoreAttributesShowFiveRowsAndCommitOne)
{
    const long id = t.Id("AssociationCollection", "d-person-shelf");
    // Each text is made of name, label, type and value. The last two arguments name the one
    // attribute to change and its new value, here the split from false to true.
    ExpectCoreAttributeCommitted(t, service, id,
                                 {"caption|caption|string|Reading list", "description|description|string|books read",
                                  "aliasInverse|inverse-alias|string|shelves", "aliasOwner|owner-alias|string|reader",
                                  "visSplit|split|bool-nn|false"},
                                 "visSplit", "true");
    // The alias and manyOwners keep their values. This way of committing has no association type
    // in its data, so the many flags must come through it unchanged.
    EXPECT_EQ(t.s.Value("SELECT visSplit, inverseAlias, manyOwners FROM AssociationCollection WHERE id = " +
                        std::to_string(id)),
              "1|shelves|1");
}

// Sends ids without an object to each entry point. An error alone is not enough: the provisional
// object and the row counts must also be as they were before.
TEST_F(AssociationCollectionService, IdsThatNameNothingRaiseBeforeAnyWrite)
{
    const long person = t.Id("Entity", "d-person");
    const long shelf = t.Id("Collection", "d-shelf");
    Velkor::CDatapack datapack;
    const long provisional = NewOne(datapack, kNullId, person, shelf);
    // Taken after the provisional object was stored, so the final comparison also fails if that
    // object is lost.
    const std::map<std::string, long> before = t.Counts();
    const std::string nothing = "Template [association-collection/create/none] created no object";
    const std::pair<long, long> ends[] = {{99999, shelf}, {person, 99999}, {99999, 99999}};
    // The valid provisional id goes along with the bad ends. The new object has to be created
    // before the old one is dropped; in the other order a failing choice would cost the user the
    // object being edited.
    for (const auto& end : ends)
        EXPECT_EQ(Raised([&] {
                      service.GenerateAssociationCollectionDatapack_New(t.s.em, datapack, provisional,
                                                                        t.s.project->GetId(), end.first, end.second);
                  }),
                  nothing)
            << end.first << " " << end.second;
    EXPECT_EQ(t.s.Count("AssociationCollection", "id = " + std::to_string(provisional)), 1) << "provisional kept";
    // An unknown provisional id fails a check with its own message. Comparing rfind with position
    // 0 is a "starts with" test, so the rest of that message is left open.
    EXPECT_EQ(Raised([&] {
                  service.GenerateAssociationCollectionDatapack_New(t.s.em, datapack, 99999, t.s.project->GetId(),
                                                                    person, shelf);
              }).rfind("Check failed: ProvisionalAssociationCollectionExists", 0),
              0u);

    Velkor::CDatapackRow row;
    // An empty id counts as no id, so the commit tries to create an object and fails on the
    // unknown owner, not on an unknown association collection.
    row.SetValueString(XString("id"), XString(""));
    row.SetValueString(XString("entityOwnerId"), XString("99999"));
    row.SetValueString(XString("collectionInverseId"), XString::FromLong(shelf));
    EXPECT_EQ(Raised([&] { service.CommitAssociationCollectionDatapackRow(t.s.em, row); }),
              "Error, can't find ObjectCfg from passed parent");

    // The three member functions are passed as pointers, so one helper can drive the commit, the
    // load and the removal of any relation service in the same way.
    ExpectNoRelation(t, service, "AssociationCollection",
                     &CAssociationCollectionModelService::CommitAssociationCollectionDatapackRow,
                     &CAssociationCollectionModelService::GenerateAssociationCollectionDatapack_Exist,
                     &CAssociationCollectionModelService::RemoveAssociationCollection, 16, datapack);
    // Compares all the counts at once after the last refusal, so a row left behind in another
    // table would show up too.
    EXPECT_EQ(t.Counts(), before);
}
// The relation list of an entity dialog: associations, many-to-many relations and association
// collections fill one datapack in turn, over the same columns.
TEST(EntityRelationList, AssociationsThenManyToManyThenAssociationCollections)
{
    CFixtureSession s("entityRelationList", "Test", kRelationsFolder);
    const long customer = s.IdOf("Entity", "r-customer");
    // Handed over without any columns; the first service that fills it has to define them, and the
    // next two must fit in.
    Velkor::CDatapack list;
    ::Services::CAssociationModelService associations(s.em);
    EXPECT_TRUE(associations.GenerateEntityAssociationsDatapack(list, customer, false));
    ::Services::CManyToManyModelService manyToMany(s.em);
    EXPECT_TRUE(manyToMany.GenerateEntityManyToManyAssociationsDatapack(list, customer, false));
    CAssociationCollectionModelService collections;
    // With false each service appends, so the rows stand in the order of the calls and not by
    // name. The order of the expected rows depends on this.
    EXPECT_TRUE(collections.GenerateEntityAssociationCollectionsDatapack(s.em, list, customer, false));
    EXPECT_EQ(SessionStoreTest::RowTexts(
                  list, {"associationType", "associationSide", "foreignEntity", "ownerAlias", "inverseAlias"}),
              (std::vector<std::string>{"association|foreign|\\Rel\\Order|customer|orders",
                                        "association|foreign|\\Rel\\Invoice|payer|invoices",
                                        "manyToMany|M:N|\\Rel\\Product|buyers|products",
                                        "associationCollection|local|\\Rel\\Orders|lists|orderLists"}));

    Velkor::CDatapack own;
    // Built by this one service alone, to compare its columns with those of the list that the
    // association service started.
    collections.InitEntityAssociationCollectionsDatapack(own);
    ASSERT_EQ(own.GetColumnStructuresCount(), list.GetColumnStructuresCount());
    for (const char* column :
         {"id", "associationSide", "associationType", "associationTypeV", "description", "ownerEntity", "inverseEntity",
          "foreignEntity", "ownerAlias", "inverseAlias", "caption"})
    {
        // The index counts as well as the name, because several services write to the same
        // datapack and any of them may be the one that defines the columns.
        EXPECT_EQ(own.GetColumnStructure(XString(column)).m_columnIndex,
                  list.GetColumnStructure(XString(column)).m_columnIndex)
            << column;
        EXPECT_EQ(own.GetColumnStructure(XString(column)).m_dataType,
                  list.GetColumnStructure(XString(column)).m_dataType)
            << column;
        EXPECT_EQ(own.GetColumnStructure(XString(column)).m_columnType,
                  list.GetColumnStructure(XString(column)).m_columnType)
            << column;
    }
}
// Update templates whose last element is another object: each relation editor's commit raises
// after its values were flushed.
TEST(RelationEditorUpdates, AnotherObjectFromTheUpdateTemplateRaisesAfterTheCommitIsFlushed)
{
    // The templates of this configuration make the update end with a foreign object, the condition
    // that each of the three services has to detect.
    CEditorsSession t("relationEditorUpdates", "Test3");
    struct stCase
    {
        const char* table;
        const char* uuid;
        // Loads the object into the datapack, changes its caption and commits. The services share
        // no common type here, so a function per case hides which one is called.
        std::function<long(Velkor::CDatapack&, long)> commit;
    };
    // The functions in the table capture the services by reference, so the services are declared
    // first and live longer than the table.
    CAssociationCollectionModelService associationCollections;
    ::Services::CEmbeddedModelService embeddeds;
    ::Services::CEmbeddedCollectionModelService embeddedCollections;
    const stCase cases[] = {
        {"AssociationCollection", "d-person-shelf",
         [&](Velkor::CDatapack& datapack, long id) {
             associationCollections.GenerateAssociationCollectionDatapack_Exist(t.s.em, datapack, id);
             datapack.GetRow(0)->SetValueString(XString("caption"), XString("Committed"));
             return associationCollections.CommitAssociationCollectionDatapackRow(t.s.em, *datapack.GetRow(0));
         }},
        {"Embedded", "d-person-address",
         [&](Velkor::CDatapack& datapack, long id) {
             embeddeds.GenerateEmbeddedDatapack_Exist(t.s.em, datapack, id);
             datapack.GetRow(0)->SetValueString(XString("caption"), XString("Committed"));
             return embeddeds.CommitEmbeddedDatapackRow(t.s.em, *datapack.GetRow(0));
         }},
        {"EmbeddedCollection", "d-person-own",
         [&](Velkor::CDatapack& datapack, long id) {
             embeddedCollections.GenerateEmbeddedCollectionDatapack_Exist(t.s.em, datapack, id);
             datapack.GetRow(0)->SetValueString(XString("caption"), XString("Committed"));
             return embeddedCollections.CommitEmbeddedCollectionDatapackRow(t.s.em, *datapack.GetRow(0));
         }},
    };
    for (const stCase& c : cases)
    {
        const long comments = t.s.Count("Comment");
        Velkor::CDatapack datapack;
        EXPECT_EQ(Raised([&] { c.commit(datapack, t.Id(c.table, c.uuid)); }),
                  "Invalid template function loader. Integrity error...")
            << c.table;
        // Both the edited caption and the template's description are stored despite the error. A
        // caller that catches it must not take the commit as undone.
        EXPECT_EQ(
            t.s.Value(std::string("SELECT caption, description FROM ") + c.table + " WHERE uuid = '" + c.uuid + "'"),
            "Committed|updated")
            << c.table;
        // One more Comment row per commit: what the update template created beside the relation
        // stays stored too.
        EXPECT_EQ(t.s.Count("Comment"), comments + 1) << c.table;
    }
}
} // namespace
