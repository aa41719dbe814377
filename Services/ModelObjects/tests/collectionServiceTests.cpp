// The collection service over the grouping fixture: creation in a module or region from the
// templates, the collection datapack, the name check, commit, removal, the project's list and
// core attributes.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelCollection.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"

namespace
{
using namespace ModelObjectsTest;
using ::Services::CCollectionModelService;

const long kNoCollectionId = Velkor::kNullInteger;

// Collections of the grouping fixture: "g-docs" (\Files\Docs) in module "g-files" with the
// members Doc and Sheet, "g-papers" (\Files\Top\Papers) in its region "g-top" with Sheet.
class CollectionService : public CServiceTest<CCollectionModelService>
{
protected:
    CollectionService() : CServiceTest("collectionService", "Test", kGroupingFolder) {}

    // A new collection; the template service gives it the next free default name.
    long Create(long moduleId, long regionId)
    {
        // Declared outside the lambda so that it outlives the call. If creation raises, it stays
        // empty and -1 is returned, so the test goes on to fail on the comparison and doesn't
        // dereference an empty pointer.
        OrmModel::XCollection collection;
        EXPECT_EQ(Raised([&] { collection = service.CreateNewCollectionByTemplate(s.em, moduleId, regionId); }), "");
        return collection.IsEmpty() ? -1 : collection->GetId();
    }
    // Module uuid, region uuid, name and description of a collection's row.
    std::string Stored(long id)
    {
        return s.Value("SELECT m.uuid, ifnull(r.uuid, '<none>'), c.name, ifnull(c.description, '<null>') FROM "
                       "Collection c JOIN Module m ON m.id = c.module_id LEFT JOIN Region r ON r.id = c.region_id "
                       "WHERE c.id = " +
                       std::to_string(id));
    }
    // The columns are defined before the row is generated, and row 0 is the only one used. The
    // same datapack may be passed again: its row is then generated anew.
    Velkor::XDatapackRow Row(Velkor::CDatapack& datapack, long id, bool fillDefaults = false)
    {
        service.InitializeCollectionDatapack(datapack);
        service.GenerateCollectionDatapack(s.em, datapack, id, fillDefaults);
        return datapack.GetRow(0);
    }
};

TEST_F(CollectionService, CreationPlacesTheCollectionInTheRegionOfItsModule)
{
    struct stCase
    {
        const char* module;
        const char* region;
        const char* stored;
    };
    // The cases share one session and depend on their order. The second takes "UnnamedCollection"
    // in \Files\Top, so the third gets the suffix 2 and the fourth 3. The first case doesn't count
    // towards them, since its name lies directly in \Files.
    const stCase cases[] = {
        {"g-files", nullptr, "g-files|<none>|\\Files\\UnnamedCollection|collection of Files \\Files Grouping"},
        // Made in the region, the default name is free in the region's namespace, for each in turn.
        {nullptr, "g-top", "g-files|g-top|\\Files\\Top\\UnnamedCollection|collection of Files \\Files Grouping"},
        {"g-files", "g-top", "g-files|g-top|\\Files\\Top\\UnnamedCollection2|collection of Files \\Files Grouping"},
        // The region of another module: the collection goes with it; the marks are the module's.
        {"g-plain", "g-top", "g-files|g-top|\\Files\\Top\\UnnamedCollection3|collection of Plain \\Plain Grouping"},
        // A region id that names nothing: made in the module, flushed by the template service.
        {"g-plain", "99999", "g-plain|<none>|\\Plain\\UnnamedCollection|collection of Plain \\Plain Grouping"},
    };
    for (const stCase& c : cases)
    {
        // A null pointer stands for a null id and a region text starting with a digit for the
        // unknown id 99999. Other texts are uuids to look up, so a region uuid in this table must
        // not start with a digit.
        const long id = Create(c.module ? Id("Module", c.module) : kNoCollectionId, !c.region ? kNoCollectionId
                                                                                    : std::isdigit(c.region[0])
                                                                                        ? 99999
                                                                                        : Id("Region", c.region));
        EXPECT_EQ(Stored(id), c.stored) << (c.module ? c.module : "-") << " " << (c.region ? c.region : "-");
    }
}

TEST_F(CollectionService, CreationWithoutModuleOrObjectRaisesBeforeAnyWrite)
{
    const std::map<std::string, long> before = s.Counts();
    // The second pair has ids that name nothing, for module and region alike. With an unknown
    // region alone the collection would still be made in its module, as the last case of the test
    // above shows.
    for (const auto& c : std::vector<std::pair<long, long>>{{kNoCollectionId, kNoCollectionId}, {99999, 99999}})
        EXPECT_EQ(Raised([&] { service.CreateNewCollectionByTemplate(s.em, c.first, c.second); }),
                  "Can't create entity without correct module/region object");
    EXPECT_EQ(s.Counts(), before);

    // A second session on another project, whose template makes no object. The service works on
    // whichever entity manager it is given, so the fixture's service can be used with this
    // session. The module and region exist here, so the lookup passes and the template is reached.
    CFixtureSession nothing("collectionNothing", "Test3");
    const std::map<std::string, long> counts = nothing.Counts();
    EXPECT_EQ(Raised([&] {
                  service.CreateNewCollectionByTemplate(nothing.em, nothing.IdOf("Module", "u-sales"),
                                                        nothing.IdOf("Region", "u-back"));
              }),
              "Template [collection/create/none] created no object");
    EXPECT_EQ(nothing.Counts(), counts);
}

TEST_F(CollectionService, TheDatapackFillsDefaultsOnlyWhenAskedAndNeverTheRegion)
{
    const long papers = Id("Collection", "g-papers");
    // The empty name gives the default something to fill, and the colour shows later that a value
    // already set is kept. Only the full name is emptied, so the local name is still "Papers".
    s.Sql("UPDATE Collection SET name = '', visLineColor = 'red' WHERE id = " + std::to_string(papers));
    // The update went past the entity manager, so its loaded objects are dropped. Otherwise the
    // service could answer from an object with the old name.
    s.em.Clear();
    Velkor::CDatapack datapack;
    Velkor::XDatapackRow row = Row(datapack, papers);
    // "regionId" is null although the collection lies in "g-top". The region shows only in
    // "parent-namespace", \Files\Top, while "location" gives the module's \Files.
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"id", "moduleId", "regionId", "name", "local-name", "namespace",
                                                    "local-namespace", "parent-namespace", "location", "color-line"}),
              std::vector<std::string>{std::to_string(papers) + "|" + std::to_string(Id("Module", "g-files")) +
                                       "|<null>||Papers|\\Files\\Top|<null>|\\Files\\Top|\\Files|red"});
    EXPECT_FALSE(row->IsModified()) << "read values are initial values";
    {
        CTranslationsSpy spy(false);
        Row(datapack, papers, true);
        EXPECT_EQ(spy.m_contexts["UnnamedCollection"], std::set<std::string>{"Services::CCollectionModelService"});
    }
    // Only the empty name is filled. The red line colour stays, and the empty background colour
    // stays empty, as it gets no default.
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"name", "color-line", "color-background"}),
              std::vector<std::string>{"UnnamedCollection|red|"});
    EXPECT_EQ(s.Value("SELECT name FROM Collection WHERE id = " + std::to_string(papers)), "") << "not flushed";

    // Without column definitions the row still carries every value.
    Velkor::CDatapack bare;
    service.GenerateCollectionDatapack(s.em, bare, Id("Collection", "g-docs"), false);
    EXPECT_EQ(SessionStoreTest::RowTexts(bare, {"name", "description", "location"}),
              std::vector<std::string>{"\\Files\\Docs|documents|\\Files"});
}

TEST_F(CollectionService, ValidationChecksTheLocalNameAndTheFullNameInTheProject)
{
    const long docs = Id("Collection", "g-docs");
    // "g-docs" lies in module \Files: its full name is built under the module's namespace,
    // whatever the row's "parent-namespace" says.
    s.Sql("UPDATE Collection SET name = '\\Files\\Top' WHERE uuid = 'g-papers'");
    struct stCase
    {
        const char* localNamespace;
        const char* localName;
        std::vector<std::string> items;
    };
    // The full name is the module's namespace, then the local namespace, then the local name.
    // "Top" as a local name gives \Files\Top, and so does "Top" as a local namespace with no local
    // name, which then raises both items. "Docs" is the collection's own name and is no clash with
    // itself.
    const stCase cases[] = {
        {"", "Docs", {}},
        {"", "Fresh", {}},
        {"", "Top", {"name: Model already contains Collection with name [\\Files\\Top]."}},
        {"Top",
         "",
         {"local-name: Please enter Collection name",
          "name: Model already contains Collection with name [\\Files\\Top]."}},
        {"", "", {"local-name: Please enter Collection name"}},
    };
    for (const stCase& c : cases)
    {
        Velkor::CDatapack datapack;
        Velkor::XDatapackRow row = Row(datapack, docs);
        row->SetValueString(XString("local-namespace"), XString(c.localNamespace));
        row->SetValueString(XString("local-name"), XString(c.localName));
        // If this value were used, the local name "Top" would become \Elsewhere\Top and the
        // expected clash would not appear.
        row->SetValueString(XString("parent-namespace"), XString("\\Elsewhere"));
        EXPECT_EQ(Items(service.ValidateCollectionDatapackRow(s.em, *row)), c.items)
            << c.localNamespace << " " << c.localName;
    }
    Velkor::CDatapackRow unknown;
    unknown.SetValueString(XString("id"), XString("99999"));
    EXPECT_EQ(Raised([&] { service.ValidateCollectionDatapackRow(s.em, unknown); }),
              "Collection is NULL. Invalid collection ID = [99999]");
}

TEST_F(CollectionService, TheCommitWritesTheRowAndRunsTheUpdateTemplateWithoutMovingTheCollection)
{
    const long papers = Id("Collection", "g-papers");
    // The row is built by hand without column definitions, so the commit has to work from the
    // values alone.
    Velkor::CDatapackRow row;
    row.SetValueString(XString("id"), XString::FromLong(papers));
    const std::pair<const char*, const char*> values[] = {{"name", "\\Files\\Top\\Sheets"}, {"local-name", "Sheets"},
                                                          {"namespace", "\\Files\\Top"},    {"local-namespace", ""},
                                                          {"description", "overwritten"},   {"color-line", "#111111"},
                                                          {"color-background", "#eeeeee"}};
    for (const auto& value : values)
        row.SetValueString(XString(value.first), XString(value.second));
    // These three point to another module and region. The commit must leave them unused, so the
    // collection is still in "g-files" and "g-top" below.
    row.SetValueString(XString("moduleId"), XString::FromLong(Id("Module", "g-plain")));
    row.SetValueString(XString("regionId"), XString::FromLong(Id("Region", "g-bare")));
    row.SetValueString(XString("location"), XString("\\Plain"));
    EXPECT_EQ(service.CommitCollectionDatapackRow(s.em, row), papers);
    EXPECT_FALSE(row.GetColumn(XString("id"))->IsModified()) << "the id is the initial value now";
    // The description "overwritten" from the row is gone, because the update template writes its
    // own. That text holds the new names, so the template runs after the row's values have been
    // set on the collection.
    EXPECT_EQ(Stored(papers),
              "g-files|g-top|\\Files\\Top\\Sheets|updated Sheets \\Files\\Top\\Sheets Files \\Files Grouping");
    EXPECT_EQ(s.Value("SELECT visLineColor, visBgColor FROM Collection WHERE id = " + std::to_string(papers)),
              "#111111|#eeeeee");

    // An empty id and an unknown id fail alike, and the message repeats the id as it was given, so
    // the empty one shows as [].
    for (const char* id : {"", "99999"})
    {
        Velkor::CDatapackRow bad;
        bad.SetValueString(XString("id"), XString(id));
        EXPECT_EQ(Raised([&] { service.CommitCollectionDatapackRow(s.em, bad); }),
                  std::string("Collection is NULL. Invalid Collection ID = [") + id + "]");
    }
}

TEST_F(CollectionService, RemovalAndTheProjectList)
{
    const long docs = Id("Collection", "g-docs");
    Velkor::Services::XDataCommandResult question = service.GetRemoveConfirmationParams(s.em, docs);
    EXPECT_EQ(S(question->GetValue(XString("caption"))), "Collection Remove");
    EXPECT_EQ(S(question->GetValue(XString("message"))),
              "Do you want to remove collection [\\Files\\Docs] from your model?");

    // The query names no uuid, so it relies on the fixture holding a single project.
    const long project = std::stol(s.Value("SELECT id FROM Project"));
    Velkor::CDatapack list;
    service.GenerateProjectCollectionsDatapack(s.em, list, project, true);
    // The list opens with an empty row, so the collections start at row 1. They follow with Docs
    // before Papers.
    EXPECT_EQ(
        SessionStoreTest::RowTexts(list, {"id", "projectId", "name"}),
        (std::vector<std::string>{
            "<null>|<null>|<null>", std::to_string(docs) + "|" + std::to_string(project) + "|\\Files\\Docs",
            std::to_string(Id("Collection", "g-papers")) + "|" + std::to_string(project) + "|\\Files\\Top\\Papers"}));
    // The list is used again, so the single row also shows that the earlier collections were
    // cleared out.
    service.GenerateProjectCollectionsDatapack(s.em, list, 99999, true);
    EXPECT_EQ(list.GetNumberedRows().size(), 1u) << "a project without collections: the empty row";

    EXPECT_TRUE(service.RemoveCollection(s.em, docs));
    EXPECT_EQ(s.Count("Collection", "id = " + std::to_string(docs)), 0);
    EXPECT_EQ(s.Count("CollectionEntity", "collection_id = " + std::to_string(docs)), 0) << "members go with it";
    EXPECT_EQ(s.Count("Collection", "uuid = 'g-papers'"), 1);

    Velkor::CDatapack datapack;
    // The three core attribute calls are given an empty datapack or one without the object, and
    // still report the id: the collection is looked up before the datapack's contents matter. The
    // collection-member service checks them the other way round.
    for (auto call : std::vector<std::function<void()>>{
             [&] { service.GenerateCollectionDatapack(s.em, datapack, 99999, true); },
             [&] { service.GetRemoveConfirmationParams(s.em, 99999); }, [&] { service.RemoveCollection(s.em, 99999); },
             [&] { service.GenerateCoreAttributesDatapack(s.em, datapack, 99999); },
             [&] { service.ValidateCoreAttributesDatapack(s.em, datapack, 99999); },
             [&] { service.CommitCoreAttributesDatapack(s.em, datapack, 99999); }})
        EXPECT_EQ(Raised(call), "Can't find Collection with ID = 99999");
}

TEST_F(CollectionService, CoreAttributesShowAndCommitTheLocalNames)
{
    const long docs = Id("Collection", "g-docs");
    // The first list holds the attributes as shown, the second the edits with the messages each
    // should give. The empty local name is refused, while "Files" brings no message and is the
    // value found in the database afterwards.
    ExpectCoreAttributes(
        docs,
        {"name|local-name|string|Docs", "namespace|local-namespace|string|<null>",
         "description|description|string|documents"},
        {{"local-name", "", {"local-name: Please enter Collection name"}}, {"local-name", "Files", {}}});
    // Only the local name was edited, yet the full name follows as \Files plus "Files". The
    // description changes too, so this commit also runs the update template.
    EXPECT_EQ(s.Value("SELECT localName, name, description FROM Collection WHERE id = " + std::to_string(docs)),
              "Files|\\Files\\Files|updated Files \\Files\\Files Files \\Files Grouping");
}
} // namespace
