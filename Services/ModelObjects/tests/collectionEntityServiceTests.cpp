// The collection-member service over the grouping fixture: the link of a collection and an
// entity, the members datapack with its commit of new, changed and removed rows, removal and
// core attributes of one link.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelCollectionEntity.h"

#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"

namespace
{
using namespace ModelObjectsTest;
using ::Services::CCollectionEntityModelService;

// "g-docs" holds Doc ("doc") and Sheet ("sheet"); "g-papers" holds Sheet; Image is in none.
class CollectionEntityService : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each TEST_F, so each test opens its own session
    // and counts from its own starting rows.
    CollectionEntityService() : s("collectionEntityService", "Test", kGroupingFolder) {}

    long Id(const char* table, const char* uuid) { return s.IdOf(table, uuid); }
    // The id is read with SQL rather than through the service, so it shows only what has reached
    // the database. A pair without a link gives -1. The "<no row>" test has to come before
    // std::stol, which throws on that text.
    long Link(const char* collection, const char* entity)
    {
        const std::string id = s.Value("SELECT ce.id FROM CollectionEntity ce JOIN Collection c ON c.id = "
                                       "ce.collection_id JOIN Entity e ON e.id = ce.entity_id WHERE c.uuid = '" +
                                       std::string(collection) + "' AND e.uuid = '" + entity + "'");
        return id == "<no row>" ? -1 : std::stol(id);
    }
    // Entity uuid, discriminator value and split flag of a collection's links, by entity.
    std::vector<std::string> Members(const char* collection)
    {
        // A link reads as for example "g-doc|doc|0". The ifnull keeps a null discriminator apart
        // from an empty one, and the order by entity name keeps the expected lists stable: Doc,
        // Image, Sheet.
        return s.Rows("SELECT e.uuid, ifnull(ce.discriminatorValue, '<null>'), ce.visSplit FROM CollectionEntity ce "
                      "JOIN Collection c ON c.id = ce.collection_id JOIN Entity e ON e.id = ce.entity_id WHERE "
                      "c.uuid = '" +
                      std::string(collection) + "' ORDER BY e.name");
    }
    // Looks a row up by the "entityName" column, which the generated rows carry. A row just added
    // by a test has no such name, so the tests keep their own handle to it. When nothing matches,
    // the test is marked as failed and an empty new row is given back, so that callers can still
    // dereference the result.
    Velkor::XDatapackRow RowOf(Velkor::CDatapack& datapack, const char* entityName)
    {
        for (const Velkor::XDatapackRow& row : datapack.GetNumberedRows())
            if (S(row->GetValue(XString("entityName"))) == entityName)
                return row;
        ADD_FAILURE() << entityName;
        return datapack.AddRow();
    }

    CFixtureSession s;
    CCollectionEntityModelService service;
};

TEST_F(CollectionEntityService, ALinkedPairIsReusedAndUnknownIdsRaiseBeforeAnyWrite)
{
    const long docs = Id("Collection", "g-docs");
    const long links = s.Count("CollectionEntity");
    // Doc is already in "g-docs", so the template call has to answer with the stored link: same
    // id, same number of links.
    OrmModel::XCollectionEntity link = service.CreateNewCollectionEntityByTemplate(s.em, docs, Id("Entity", "g-doc"));
    EXPECT_EQ(link->GetId(), Link("g-docs", "g-doc"));
    EXPECT_EQ(s.Count("CollectionEntity"), links);
    // Image is in no collection, so this call makes a link. Link() reads by SQL and finds the new
    // id only because the service has already flushed it.
    link = service.CreateNewCollectionEntityByTemplate(s.em, docs, Id("Entity", "g-image"));
    EXPECT_EQ(link->GetId(), Link("g-docs", "g-image")) << "stored and flushed";
    EXPECT_EQ(s.Count("CollectionEntity"), links + 1);

    // Taken after the Image link was written, so that link belongs to the baseline and the failing
    // calls below must add nothing to it.
    const std::map<std::string, long> before = s.Counts();
    // A null id and an id that names nothing end in the same message. The entity is a good one
    // here, so only the collection can be the cause.
    const std::pair<long, const char*> cases[] = {
        {Velkor::kNullInteger, "Can't create collection entity without correct collection object"},
        {99999, "Can't create collection entity without correct collection object"}};
    for (const auto& c : cases)
        EXPECT_EQ(Raised([&] { service.CreateNewCollectionEntityByTemplate(s.em, c.first, Id("Entity", "g-doc")); }),
                  c.second);
    // The cast gives both elements the type long, since a braced list in a range-for needs one
    // common type. The collection is valid now, so the entity lookup is what fails.
    for (long entity : {static_cast<long>(Velkor::kNullInteger), 99999L})
        EXPECT_EQ(Raised([&] { service.CreateNewCollectionEntityByTemplate(s.em, docs, entity); }),
                  "Can't create collection entity without correct entity object");
    Velkor::CDatapack datapack;
    for (auto call : std::vector<std::function<void()>>{[&] { service.GetRemoveConfirmationParams(s.em, 99999); },
                                                        [&] { service.RemoveCollectionEntity(s.em, 99999); }})
        EXPECT_EQ(Raised(call), "Can't find CollectionEntity with ID = 99999");
    // The datapack is still empty here, and that is reported before the id 99999 is looked up.
    // This is why the message speaks of the datapack and not of the link.
    for (auto call :
         std::vector<std::function<void()>>{[&] { service.ValidateCoreAttributesDatapack(s.em, datapack, 99999); },
                                            [&] { service.CommitCoreAttributesDatapack(s.em, datapack, 99999); }})
        EXPECT_EQ(Raised(call), "CollectionEntity datapack doesn't containd data");

    // A commit row naming no link, or a new row naming no entity, raises and writes nothing.
    service.GenerateCollectionEntitiesDatapack(s.em, datapack, docs, Velkor::kNullInteger, false);
    // Setting the id as an initial value makes the row look as if it had been read from the
    // database, so the commit takes it for an existing link and looks it up. The discriminator
    // value below is set as an edit, which gives the row something to write.
    datapack.GetRow(0)->SetInitialValueString(XString("id"), XString("99999"));
    datapack.GetRow(0)->SetValueString(XString("discriminatorValue"), XString("gone"));
    EXPECT_EQ(Raised([&] { service.CommitCollectionEntitiesDatapack(s.em, datapack, docs); }),
              "Collection entity is NULL. Invalid collection entity ID = [99999]");
    // Generating again replaces the rows, which gets rid of the row with the false id. If it
    // stayed, its own error would be raised in place of the one wanted for the new row.
    service.GenerateCollectionEntitiesDatapack(s.em, datapack, docs, Velkor::kNullInteger, false);
    // An added row has no id, which sends it down the creation path, where the entity id 99999
    // fails.
    Velkor::XDatapackRow added = datapack.AddRow();
    added->SetValueString(XString("entityId"), XString("99999"));
    EXPECT_EQ(Raised([&] { service.CommitCollectionEntitiesDatapack(s.em, datapack, docs); }),
              "Can't create collection entity without correct entity object");
    EXPECT_EQ(s.Counts(), before);
}

TEST_F(CollectionEntityService, TheDatapackListsLinksByEntityNameAndKeepsItsColumns)
{
    const long docs = Id("Collection", "g-docs");
    const long sheetInDocs = Link("g-docs", "g-sheet");
    Velkor::CDatapack datapack;
    CTranslationsSpy spy(false);
    service.GenerateCollectionEntitiesDatapack(s.em, datapack, docs, Velkor::kNullInteger, false);
    // The "collectionId" column stays null even though the rows were asked for by collection. The
    // commit therefore gets the collection as an argument and can't take it from the rows.
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"id", "deleted", "collectionId", "entityName", "entityId",
                                                    "discriminatorValue", "visSplit"}),
              (std::vector<std::string>{std::to_string(Link("g-docs", "g-doc")) + "|<null>|<null>|\\Files\\Doc|" +
                                            std::to_string(Id("Entity", "g-doc")) + "|doc|0",
                                        std::to_string(sheetInDocs) + "|<null>|<null>|\\Files\\Sheet|" +
                                            std::to_string(Id("Entity", "g-sheet")) + "|sheet|0"}));
    // The spy keeps, for each text, the set of contexts it was translated under. Indexing a text
    // that was never translated gives an empty set, so this also fails when the translation is
    // missing.
    EXPECT_EQ(spy.m_contexts["Collection element discriminator value."],
              std::set<std::string>{"Services::CCollectionEntityModelService"});

    // Generated again read-only, the editable columns stay.
    service.GenerateCollectionEntitiesDatapack(s.em, datapack, Velkor::kNullInteger, sheetInDocs, true);
    // With a null collection the link id alone picks the row. The Doc row of the first call is
    // gone, so generating replaces the rows while the column definitions remain.
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"id"}), std::vector<std::string>{std::to_string(sheetInDocs)});
    EXPECT_EQ(datapack.GetColumnStructure(XString("discriminatorValue")).m_columnType,
              Velkor::DatapackColumnType::Editable);
    // Column definitions stick to a datapack once made, so the read-only flag can only be seen on
    // a datapack that has not been generated before.
    Velkor::CDatapack readOnly;
    // The collection alone would give two rows, Doc and Sheet. The link id narrows them to one.
    service.GenerateCollectionEntitiesDatapack(s.em, readOnly, docs, sheetInDocs, true);
    EXPECT_EQ(readOnly.GetNumberedRows().size(), 1u) << "both filters";
    EXPECT_EQ(readOnly.GetColumnStructure(XString("visSplit")).m_columnType, Velkor::DatapackColumnType::ReadOnly);
    // Null for both ids switches both filters off, so the row count must equal the count of the
    // whole table.
    service.GenerateCollectionEntitiesDatapack(s.em, readOnly, Velkor::kNullInteger, Velkor::kNullInteger, true);
    EXPECT_EQ(static_cast<long>(readOnly.GetNumberedRows().size()), s.Count("CollectionEntity")) << "no filter";

    EXPECT_FALSE(service.AddEntityToCollectionEntitiesDatapack(s.em, datapack, Id("Entity", "g-image")));
    EXPECT_EQ(datapack.GetNumberedRows().size(), 1u);
    EXPECT_TRUE(service.ValidateCollectionEntitiesDatapack(s.em, datapack).IsEmpty());
}

TEST_F(CollectionEntityService, TheCommitCreatesWritesAndRemovesRowsOnceEach)
{
    const long docs = Id("Collection", "g-docs");
    const long sheet = Link("g-docs", "g-sheet");
    Velkor::CDatapack datapack;
    // The datapack is prepared with four kinds of rows for one commit: Doc is changed, Sheet is
    // removed, Image is new, and a second Image row is added and removed again.
    service.GenerateCollectionEntitiesDatapack(s.em, datapack, docs, Velkor::kNullInteger, false);
    RowOf(datapack, "\\Files\\Doc")->SetValueString(XString("discriminatorValue"), XString("document"));
    // The datapack carries the flag as the text "true", and the database then shows it as 1 in
    // Members().
    RowOf(datapack, "\\Files\\Doc")->SetValueString(XString("visSplit"), XString("true"));
    // This only marks the row. It stays in the datapack, as the four rows listed after the commit
    // show, and the link is deleted by the commit.
    service.RemoveCollectionEntityFromDatapack(datapack, *RowOf(datapack, "\\Files\\Sheet"));
    Velkor::XDatapackRow image = datapack.AddRow();
    image->SetValueString(XString("entityId"), XString::FromLong(Id("Entity", "g-image")));
    image->SetValueString(XString("discriminatorValue"), XString("image"));
    // This row has no id and is removed before the commit, so it must neither create a link nor
    // try to delete one. It names the same entity as the row before it, so a mistake would touch
    // Image's link.
    Velkor::XDatapackRow dropped = datapack.AddRow();
    dropped->SetValueString(XString("entityId"), XString::FromLong(Id("Entity", "g-image")));
    service.RemoveCollectionEntityFromDatapack(datapack, *dropped);
    // A new row whose entity is already in the other collection: its link is reused and written.
    Velkor::CDatapack papers;
    service.GenerateCollectionEntitiesDatapack(s.em, papers, Id("Collection", "g-papers"), Velkor::kNullInteger, false);
    // The row has no id, so it counts as new although Sheet already has a row in this datapack.
    Velkor::XDatapackRow again = papers.AddRow();
    again->SetValueString(XString("entityId"), XString::FromLong(Id("Entity", "g-sheet")));
    again->SetValueString(XString("discriminatorValue"), XString("page"));

    // The result doesn't count rows: this commit changes one link, creates one and removes one and
    // gives 1, as does the commit of papers below.
    EXPECT_EQ(service.CommitCollectionEntitiesDatapack(s.em, datapack, docs), 1);
    EXPECT_EQ(Members("g-docs"), (std::vector<std::string>{"g-doc|document|1", "g-image|image|0"}));
    EXPECT_EQ(s.Count("CollectionEntity", "id = " + std::to_string(sheet)), 0);
    // The commit writes back into the rows. Sheet loses its id with its link, the new Image row
    // gets the id of its link but no entity name, and the dropped row still has no id.
    EXPECT_EQ(
        SessionStoreTest::RowTexts(datapack, {"entityName", "id"}),
        (std::vector<std::string>{"\\Files\\Doc|" + std::to_string(Link("g-docs", "g-doc")), "\\Files\\Sheet|<null>",
                                  "<null>|" + std::to_string(Link("g-docs", "g-image")), "<null>|<null>"}));
    EXPECT_EQ(service.CommitCollectionEntitiesDatapack(s.em, papers, Id("Collection", "g-papers")), 1);
    // Creation finds the stored link of the pair and the row's value is written into it, so "page"
    // replaces the old value and there is still one member.
    EXPECT_EQ(Members("g-papers"), std::vector<std::string>{"g-sheet|page|0"});
    EXPECT_EQ(papers.GetNumberedRows().size(), 2u);
    // Both rows now stand for one link: the generated row had the id from the start, the added one
    // got it in the commit.
    EXPECT_EQ(S(papers.GetRow(0)->GetValue(XString("id"))), S(papers.GetRow(1)->GetValue(XString("id"))));

    // The same datapack again: the written row is written again, nothing more is removed.
    const long links = s.Count("CollectionEntity");
    // Raised gives an empty text when nothing is thrown. The repeat works because of the ids
    // written back before: Sheet's row has no id left to remove, and Image's row has one, so it is
    // updated and not created again.
    EXPECT_EQ(Raised([&] { service.CommitCollectionEntitiesDatapack(s.em, datapack, docs); }), "");
    EXPECT_EQ(s.Count("CollectionEntity"), links);
    EXPECT_EQ(Members("g-docs"), (std::vector<std::string>{"g-doc|document|1", "g-image|image|0"}));
}

TEST_F(CollectionEntityService, RemovalAndCoreAttributes)
{
    const long doc = Link("g-docs", "g-doc");
    CTranslationsSpy spy(false);
    // Only the question is built here. The link to Doc is still among the members further down,
    // until RemoveCollectionEntity is called.
    Velkor::Services::XDataCommandResult question = service.GetRemoveConfirmationParams(s.em, doc);
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Entity removal from collection");
    EXPECT_EQ(S(question->GetValue(XString("message"))),
              "Do you want to remove entity [\\Files\\Doc] from collection [\\Files\\Docs]?");
    // Counting the key checks for its absence without adding it, which indexing the map would do.
    EXPECT_EQ(spy.m_contexts.count("Entity removal from collection"), 0u) << "the caption is not translated";

    const long sheet = Link("g-docs", "g-sheet");
    Velkor::CDatapack attributes;
    service.GenerateCoreAttributesDatapack(s.em, attributes, sheet);
    // Each attribute is a row of its own, and the split flag appears as the text "false" where the
    // table holds 0.
    EXPECT_EQ(SessionStoreTest::RowTexts(attributes, {"caption", "name", "type", "value"}),
              (std::vector<std::string>{"discriminator-value|discriminatorValue|string|sheet",
                                        "split|visSplit|bool-nn|false"}));
    // An edit of core attributes names one attribute in "name" and gives its new text in "value".
    // Attributes it doesn't name keep their values, so Sheet keeps "sheet" and only its flag
    // becomes 1.
    Velkor::CDatapack edited;
    edited.SetValueString(XString("name"), XString("visSplit"));
    edited.SetValueString(XString("value"), XString("true"));
    EXPECT_TRUE(service.ValidateCoreAttributesDatapack(s.em, edited, sheet).IsEmpty());
    EXPECT_TRUE(service.CommitCoreAttributesDatapack(s.em, edited, sheet));
    EXPECT_EQ(Members("g-docs"), (std::vector<std::string>{"g-doc|doc|0", "g-sheet|sheet|1"}));

    // The SQL check that follows comes without a flush by the test, so the removal has to reach
    // the database by itself.
    EXPECT_TRUE(service.RemoveCollectionEntity(s.em, doc));
    EXPECT_EQ(Members("g-docs"), std::vector<std::string>{"g-sheet|sheet|1"});
    EXPECT_EQ(s.Count("Entity", "uuid = 'g-doc'"), 1) << "the entity stays";
}
} // namespace
