// The editing services of comments, universal objects, regions, collections and members each
// send exactly their own texts to the translation table, in their own context; an entity's
// embedded objects and embedded collections fill one list over the same columns; a nested region
// under an owner exported to an absolute folder takes that folder as its parent path; ids beyond
// the store's range name nothing.
#include "Services/ModelObjects/tests/editedObjectServices.h"
#include "Services/ModelObjects/tests/relationEditorsSupport.h"

#include "Services/ModelObjects/serviceModelEntity.h"
#include "Services/ModelObjects/serviceModelModule.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"

#include <functional>

namespace GroupingServicesTexts
{
using namespace ModelObjectsTest;

using TContexts = std::map<std::string, std::set<std::string>>;

const long kNone = Velkor::kNullInteger;

// Every text the calls pass to the translation table, with its contexts.
TContexts Recorded(CFixtureSession& s, const std::function<void(CFixtureSession&)>& run)
{
    CTranslationsSpy spy(false);
    run(s);
    return spy.m_contexts;
}

TContexts InContext(const char* context, const std::vector<const char*>& texts)
{
    TContexts contexts;
    for (const char* text : texts)
        contexts[text].insert(context);
    return contexts;
}

// The first row of a datapack with the columns emptied.
Velkor::CDatapackRow& Emptied(Velkor::CDatapack& datapack, const std::vector<const char*>& columns)
{
    for (const char* column : columns)
        datapack.GetRow(0)->SetValueString(XString(column), XString(XString::GetNullString()));
    return *datapack.GetRow(0);
}

// Defaults filled for objects without caption or name, validation of emptied rows, the remove
// question and the core attributes: each service's texts, nothing more and in no other context.
TEST(GroupingServicesTexts, EachServiceSendsExactlyItsOwnTexts)
{
    CFixtureSession s("groupingTexts", "Test", kGroupingFolder);
    const long top = s.IdOf("Region", "g-top");
    const long note = s.IdOf("Comment", "g-top-note");
    const long object = s.IdOf("UniversalObject", "g-top-object");
    const long docs = s.IdOf("Collection", "g-docs");
    s.Sql("UPDATE Comment SET caption = NULL WHERE id = " + std::to_string(note));
    s.Sql("UPDATE UniversalObject SET name = NULL WHERE id = " + std::to_string(object));
    s.Sql("UPDATE Region SET caption = NULL WHERE id = " + std::to_string(top));
    s.Sql("UPDATE Collection SET name = NULL WHERE id = " + std::to_string(docs));
    s.em.Clear();
    Velkor::CDatapack datapack;
    Velkor::CDatapack attributes;

    EXPECT_EQ(Recorded(s,
                       [&](CFixtureSession& f) {
                           ::Services::CCommentModelService service;
                           service.InitializeCommentDatapack(datapack);
                           service.GenerateCommentDatapack(f.em, datapack, note, true);
                           service.ValidateCommentDatapackRow(f.em, Emptied(datapack, {"caption"}));
                           service.GetRemoveConfirmationParams(f.em, note);
                           service.GenerateCoreAttributesDatapack(f.em, attributes, note);
                       }),
              InContext("Services::CCommentModelService",
                        {"Unnamed Comment", "Please enter comment caption",
                         "Do you want to remove comment [%ts] from your model?", "Remove Comment", "Comment name.",
                         "Comment description. It is not exported to the schema definition files."}));

    EXPECT_EQ(Recorded(s,
                       [&](CFixtureSession& f) {
                           ::Services::CUniversalObjectModelService service;
                           service.InitializeUniversalObjectDatapack(datapack);
                           service.GenerateUniversalObjectDatapack(f.em, datapack, object, true);
                           service.ValidateUniversalObjectDatapackRow(f.em, Emptied(datapack, {"name", "class"}));
                           service.GetRemoveConfirmationParams(f.em, object);
                           service.GenerateCoreAttributesDatapack(f.em, attributes, object);
                       }),
              InContext("Services::CUniversalObjectModelService",
                        {"Unnamed UniversalObject", "Please enter Universal object name",
                         "Please enter Universal object class",
                         "Do you want to remove UniversalObject [%ts] from your model?", "Remove UniversalObject",
                         "Universal object name", "Universal object namespace", "Universal object type.",
                         "Universal object class.",
                         "UniversalObject description. It is not exported to the schema definition files."}));

    EXPECT_EQ(Recorded(s,
                       [&](CFixtureSession& f) {
                           ::Services::CRegionModelService service;
                           service.InitializeRegionDatapack(datapack);
                           service.GenerateRegionDatapack(f.em, datapack, top, true);
                           service.ValidateRegionDatapackRow(f.em, Emptied(datapack, {"caption"}));
                           service.GetRemoveConfirmationParams(f.em, top);
                           service.GenerateCoreAttributesDatapack(f.em, attributes, top);
                       }),
              InContext("Services::CRegionModelService",
                        {"Unnamed Region", "Please enter region caption",
                         "Do you want to remove region [%ts] from your model?", "Region name.", "Region namespace",
                         "Region description. It is not exported to the schema definition files.",
                         "Region export path. Relative path to location where to export this region."}));

    // The local name emptied under a local namespace whose full name another collection holds.
    s.Sql("UPDATE Collection SET name = '\\Files\\Top' WHERE uuid = 'g-papers'");
    EXPECT_EQ(
        Recorded(s,
                 [&](CFixtureSession& f) {
                     ::Services::CCollectionModelService service;
                     service.InitializeCollectionDatapack(datapack);
                     service.GenerateCollectionDatapack(f.em, datapack, docs, true);
                     datapack.GetRow(0)->SetValueString(XString("local-namespace"), XString("Top"));
                     service.ValidateCollectionDatapackRow(f.em, Emptied(datapack, {"local-name"}));
                     service.GetRemoveConfirmationParams(f.em, docs);
                     service.GenerateCoreAttributesDatapack(f.em, attributes, docs);
                 }),
        InContext("Services::CCollectionModelService",
                  {"UnnamedCollection", "Please enter Collection name",
                   "Model already contains Collection with name [%ts].",
                   "Do you want to remove collection [%ts] from your model?", "Collection name", "Collection namespace",
                   "Collection description. It is not exported to the schema definition files."}));

    const long link = std::stol(s.Value("SELECT min(id) FROM CollectionEntity"));
    EXPECT_EQ(Recorded(s,
                       [&](CFixtureSession& f) {
                           ::Services::CCollectionEntityModelService service;
                           Velkor::CDatapack members;
                           service.GenerateCollectionEntitiesDatapack(f.em, members, docs, kNone, false);
                           service.ValidateCollectionEntitiesDatapack(f.em, members);
                           service.GetRemoveConfirmationParams(f.em, link);
                           service.GenerateCoreAttributesDatapack(f.em, attributes, link);
                       }),
              InContext("Services::CCollectionEntityModelService",
                        {"Entity Name", "Entityname.", "Disc. Value", "Collection element discriminator value.",
                         "Split", "Split the association.", "Do you want to remove entity [%s] from collection [%s]?",
                         "When true, collection connector will be drawn as two divided parts."}));
}

// An entity dialog's embedded list: its embedded objects (parent, child, recursive), then its
// embedded collections, appended to one datapack over the same ten columns.
TEST(EntityEmbeddedList, EmbeddedObjectsThenEmbeddedCollectionsOverTheSameColumns)
{
    CEditorsSession t("entityEmbeddedList");
    ::Services::CEmbeddedModelService embeddeds;
    ::Services::CEmbeddedCollectionModelService embeddedCollections;
    const char* columns[] = {"id",          "embeddedSide",  "embeddedType",  "embeddedTypeV", "description",
                             "ownerEntity", "inverseEntity", "foreignEntity", "inverseAlias",  "caption"};
    const struct
    {
        const char* entity;
        std::vector<std::string> rows;
    } cases[] = {
        {"d-person",
         {"parent|embedded|Parent|\\Doc\\Address|home", "child|embedded|Child|\\Doc\\Book|author",
          "local|embeddedCollection|Parent|\\Doc\\Shelf|ownShelves"}},
        {"d-node",
         {"recursive|embedded|Recursion|\\Doc\\Node|children",
          "local|embeddedCollection|Parent|\\Doc\\Archive|archived"}},
    };
    for (const auto& c : cases)
    {
        Velkor::CDatapack list;
        EXPECT_TRUE(embeddeds.GenerateEntityEmbeddedsDatapack(t.s.em, list, t.Id("Entity", c.entity), false));
        EXPECT_TRUE(embeddedCollections.GenerateEntityEmbeddedCollectionsDatapack(t.s.em, list,
                                                                                  t.Id("Entity", c.entity), false));
        EXPECT_EQ(SessionStoreTest::RowTexts(
                      list, {"embeddedSide", "embeddedType", "embeddedTypeV", "foreignEntity", "inverseAlias"}),
                  c.rows)
            << c.entity;
    }

    Velkor::CDatapack own;
    Velkor::CDatapack other;
    embeddeds.InitEntityEmbeddedsDatapack(own);
    embeddedCollections.InitEntityEmbeddedCollectionsDatapack(other);
    ASSERT_EQ(own.GetColumnStructuresCount(), other.GetColumnStructuresCount());
    for (const char* column : columns)
    {
        EXPECT_EQ(own.GetColumnStructure(XString(column)).m_columnIndex,
                  other.GetColumnStructure(XString(column)).m_columnIndex)
            << column;
        EXPECT_EQ(own.GetColumnStructure(XString(column)).m_dataType,
                  other.GetColumnStructure(XString(column)).m_dataType)
            << column;
        EXPECT_EQ(own.GetColumnStructure(XString(column)).m_columnType,
                  other.GetColumnStructure(XString(column)).m_columnType)
            << column;
    }
}

// A region inside a region exported to an absolute folder: the folder is the inner region's
// parent path, and a path entered below it is stored relative to it.
TEST(NestedRegionPaths, AnOwnerExportedToAnAbsoluteFolderIsTheParentPath)
{
    CFixtureSession s("nestedRegionPaths", "Test", kGroupingFolder);
    ::Services::CRegionModelService service;
    const long inner = s.IdOf("Region", "g-inner");
    const std::string absolute = s.folder.path().toStdString() + "/elsewhere/top";
    s.Sql("UPDATE Region SET relativeImportExportPath = '" + absolute + "' WHERE uuid = 'g-top'");
    s.em.Clear();

    Velkor::CDatapack datapack;
    service.InitializeRegionDatapack(datapack);
    service.GenerateRegionDatapack(s.em, datapack, s.IdOf("Region", "g-top"), false);
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"relativeImportExportPath"}), std::vector<std::string>{absolute})
        << "shown as stored";
    service.GenerateRegionDatapack(s.em, datapack, inner, false);
    EXPECT_EQ(SessionStoreTest::RowTexts(datapack, {"relativeImportExportPath", "importExportParentPath"}),
              std::vector<std::string>{"inner/part|" + absolute});
    datapack.GetRow(0)->SetValueString(XString("relativeImportExportPath"), XString((absolute + "/deeper").c_str()));
    EXPECT_EQ(service.CommitRegionDatapackRow(s.em, *datapack.GetRow(0)), inner);
    EXPECT_EQ(s.Value("SELECT relativeImportExportPath FROM Region WHERE id = " + std::to_string(inner)), "deeper");
}
// An id past the store's 32-bit ids names nothing, although its low half names an object: each
// service refuses it and removes or writes nothing.
TEST(EditingServicesIdRange, IdsPastTheStoresRangeNameNothing)
{
    CFixtureSession s("editingIdRange", "Test", kGroupingFolder);
    const long beyond = 1L << 32;
    stObjectServices services;
    const long link = std::stol(s.Value("SELECT min(id) FROM CollectionEntity"));
    struct stCase
    {
        const char* table;
        long id;
        std::function<void(long)> call;
        std::string message;
    };
    const stCase cases[] = {
        {"AssociationCollection", s.IdOf("AssociationCollection", "g-image-papers"),
         [&](long id) { services.associationCollections.RemoveAssociationCollection(s.em, id); },
         "Can't find AssociationCollection with ID = "},
        {"Embedded", s.IdOf("Embedded", "g-sheet-image"), [&](long id) { services.embeddeds.RemoveEmbedded(s.em, id); },
         "Can't find Embedded with ID = "},
        {"EmbeddedCollection", s.IdOf("EmbeddedCollection", "g-image-held"),
         [&](long id) { services.embeddedCollections.RemoveEmbeddedCollection(s.em, id); },
         "Can't find EmbeddedCollection with ID = "},
        {"Comment", s.IdOf("Comment", "g-top-note"), [&](long id) { services.comments.RemoveComment(s.em, id); },
         "Can't find Comment with ID = "},
        {"UniversalObject", s.IdOf("UniversalObject", "g-top-object"),
         [&](long id) { services.universalObjects.RemoveUniversalObject(s.em, id); },
         "Can't find UniversalObject with ID = "},
        {"Region", s.IdOf("Region", "g-deep"), [&](long id) { services.regions.RemoveRegion(s.em, id); },
         "Can't find Region with ID = "},
        {"Collection", s.IdOf("Collection", "g-docs"),
         [&](long id) { services.collections.RemoveCollection(s.em, id); }, "Can't find Collection with ID = "},
        {"CollectionEntity", link, [&](long id) { services.members.RemoveCollectionEntity(s.em, id); },
         "Can't find CollectionEntity with ID = "},
        {"AssociationCollection", s.IdOf("AssociationCollection", "g-image-papers"),
         [&](long id) {
             services.associationCollections.CommitAssociationCollectionDatapackRow(
                 s.em, *OneRow({{"id", std::to_string(id)}})->GetRow(0));
         },
         "AssociationCollection is NULL. Invalid AssociationCollection ID = ["},
        {"Embedded", s.IdOf("Embedded", "g-sheet-image"),
         [&](long id) {
             services.embeddeds.CommitEmbeddedDatapackRow(s.em, *OneRow({{"id", std::to_string(id)}})->GetRow(0));
         },
         "Embedded is NULL. Invalid Embedded ID = ["},
        {"EmbeddedCollection", s.IdOf("EmbeddedCollection", "g-image-held"),
         [&](long id) {
             services.embeddedCollections.CommitEmbeddedCollectionDatapackRow(
                 s.em, *OneRow({{"id", std::to_string(id)}})->GetRow(0));
         },
         "EmbeddedCollection is NULL. Invalid EmbeddedCollection ID = ["},
        {"Region", s.IdOf("Region", "g-top"),
         [&](long id) {
             services.regions.CommitRegionDatapackRow(
                 s.em, *OneRow({{"id", std::to_string(id)}, {"caption", "overwritten"}})->GetRow(0));
         },
         "Region is NULL. Invalid Region ID = [" + std::to_string(s.IdOf("Region", "g-top") + beyond) + "]"},
    };
    for (const stCase& c : cases)
    {
        const std::map<std::string, long> before = s.Counts();
        const std::string raised = Raised([&] { c.call(c.id + beyond); });
        EXPECT_EQ(raised.substr(0, c.message.size()), c.message) << c.table << ": " << raised;
        s.em.Flush();
        EXPECT_EQ(s.Counts(), before) << c.table;
        EXPECT_EQ(s.Count(c.table, "id = " + std::to_string(c.id)), 1) << c.table;
    }
    EXPECT_EQ(s.Value("SELECT caption FROM Region WHERE uuid = 'g-top'"), "Top");
}
// Over every shipped framework's templates, new universal objects confirmed with their defaults,
// in a module and in its region, each get a name of their own.
TEST(UniversalObjectsOverShippedFrameworks, NewObjectsConfirmedWithDefaultsTakeDistinctNames)
{
    SessionStoreTest::CTestStoreSessions sessions("universalObjectFrameworks", VK_VANTOR_DESCRIPTOR);
    ::Services::CUniversalObjectModelService service;
    ForEachShippedOrm(
        sessions, "Unnamed objects of ",
        [&](Logic::XProjectSession, OrmModel::XProject project, OrmModel::XModule made) {
            const long module = made->GetId();
            const long region =
                ::Services::CRegionModelService().CreateNewRegionByTemplate(sessions.m_em, module, kNone)->GetId();
            for (const std::pair<long, long>& place : {std::make_pair(module, kNone), std::make_pair(module, kNone),
                                                       std::make_pair(kNone, region), std::make_pair(kNone, region)})
            {
                OrmModel::XUniversalObject object =
                    service.CreateNewUniversalObjectByTemplate(sessions.m_em, place.first, place.second);
                Velkor::CDatapack datapack;
                service.InitializeUniversalObjectDatapack(datapack);
                service.GenerateUniversalObjectDatapack(sessions.m_em, datapack, object->GetId(), true);
                service.CommitUniversalObjectDatapackRow(sessions.m_em, *datapack.GetRow(0));
            }
            const std::string where =
                " FROM UniversalObject WHERE ownerProject_id = " + std::to_string(project->GetId());
            EXPECT_EQ(sessions.m_store.keeper.Rows(("SELECT count(DISTINCT name)" + where).c_str()),
                      std::vector<std::string>{"4"});
            EXPECT_EQ(sessions.m_store.keeper.Rows(("SELECT count(*)" + where + " AND region_id IS NOT NULL").c_str()),
                      std::vector<std::string>{"2"});
        });
}
// Over every shipped framework's templates, each kind made twice in one module: the second of a
// kind finds no name or row of the first in its way.
TEST(EditingServicesOverShippedFrameworks, EachKindTwiceInOneModule)
{
    SessionStoreTest::CTestStoreSessions sessions("editingFrameworksTwice", VK_VANTOR_DESCRIPTOR);
    ForEachShippedOrm(
        sessions, "Twice of ", [&](Logic::XProjectSession, OrmModel::XProject project, OrmModel::XModule made) {
            const long projectId = project->GetId();
            auto& em = sessions.m_em;
            const long module = made->GetId();
            const long entity = ::Services::CEntityModelService().CreateNewEntityByTemplate(em, module, kNone)->GetId();
            const long other = ::Services::CEntityModelService().CreateNewEntityByTemplate(em, module, kNone)->GetId();
            const long collection =
                ::Services::CCollectionModelService().CreateNewCollectionByTemplate(em, module, kNone)->GetId();
            for (int i = 0; i < 2; ++i)
            {
                const long region =
                    ::Services::CRegionModelService().CreateNewRegionByTemplate(em, module, kNone)->GetId();
                ::Services::CCommentModelService().CreateNewCommentByTemplate(em, kNone, region);
                Velkor::CDatapack datapack;
                ::Services::CAssociationCollectionModelService().GenerateAssociationCollectionDatapack_New(
                    em, datapack, kNone, projectId, entity, collection);
                ::Services::CEmbeddedModelService().GenerateEmbeddedDatapack_New(em, datapack, kNone, projectId, entity,
                                                                                 other);
                ::Services::CEmbeddedCollectionModelService().GenerateEmbeddedCollectionDatapack_New(
                    em, datapack, kNone, projectId, other, collection);
            }
            std::vector<std::string> counts;
            for (const char* table : {"Region", "Comment", "AssociationCollection", "Embedded", "EmbeddedCollection"})
                counts.push_back(sessions.m_store.keeper.Rows((std::string("SELECT count(*) FROM ") + table +
                                                               " WHERE ownerProject_id = " + std::to_string(projectId))
                                                                  .c_str())[0]);
            EXPECT_EQ(counts, (std::vector<std::string>{"2", "2", "2", "2", "2"}));
        });
}
} // namespace GroupingServicesTexts
