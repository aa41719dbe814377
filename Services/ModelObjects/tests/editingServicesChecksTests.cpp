// The editing services of association collections, embedded objects and collections, comments,
// universal objects, regions, collections and collection members together: ids that name nothing write nothing, user
// texts are translated in the context of their service, every shipped framework takes each kind, and edited objects
// saved and opened into a fresh store give the same rows.
#include "Services/ModelObjects/tests/editedObjectServices.h"
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelEntity.h"
#include "Services/ModelObjects/serviceModelModule.h"
#include "Services/ProjectSession/sessionServices.h"

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "vkCore/vkString/nullInteger.h"

#include <functional>

namespace
{
using namespace ModelObjectsTest;

// The tables of the edited objects that a save and a reopening keep.
const std::vector<const char*> kEditedObjectTables = {
    "AssociationCollection", "Embedded", "EmbeddedCollection", "Comment",
    "UniversalObject",       "Region",   "Collection",         "CollectionEntity"};

// Means "no id given". It differs from the 99999 used in the tests below, which is given but names
// no row.
const long kNothing = Velkor::kNullInteger;

// Covers every step an editor can take with a stale or wrong id: creating, showing, validating,
// committing, asking before removal, removing and editing attributes. Each call must raise the
// text listed with it and leave the store unchanged.
TEST(EditingServicesBadInput, IdsThatNameNothingRaiseAndWriteNothing)
{
    // One session serves all the cases, so a case that wrote something would change the ground for
    // those after it.
    CFixtureSession s("editingBadInput", "Test", kGroupingFolder);
    stObjectServices services;
    // This module exists. It is passed beside region id 99999 in the comment and region cases,
    // which shows that a valid module doesn't make up for a region that isn't found.
    const long module = s.IdOf("Module", "g-files");
    const long region = s.IdOf("Region", "g-top");
    const long entity = s.IdOf("Entity", "g-image");
    const long collection = s.IdOf("Collection", "g-docs");
    // Takes the output of the calls that generate rows. Nothing reads it, since those calls are
    // expected to raise.
    Velkor::CDatapack datapack;
    Velkor::CDatapack edited;
    // A core attributes datapack names the attribute in one column and its new value in another.
    // This one asks for caption to become "x", an ordinary edit, so that the wrong id is what the
    // calls stumble over.
    edited.SetValueString(XString("name"), XString("caption"));
    edited.SetValueString(XString("value"), XString("x"));
    // Asking before removal and removing must give the same text, so the two cases share it.
    const std::string noAssociation = "Can't find AssociationCollection with ID = 99999";
    // Each case holds a label, the call and the text it must raise. The lambdas capture by
    // reference and run at the end of the test, so the services, the datapacks and the ids have to
    // live until then.
    const std::vector<stRaisingCall> cases = {
        {"association collection from no entity",
         [&] {
             // The owner is wrong and the collection is right. The error comes from the create
             // template, which ends without an object, and so it names the template and not the
             // id.
             services.associationCollections.GenerateAssociationCollectionDatapack_New(
                 s.em, datapack, kNothing, s.project->GetId(), 99999, collection);
         },
         "Template [association-collection/create/none] created no object"},
        {"association collection to no collection",
         [&] {
             // The same call with the ends swapped: the owner exists and the collection doesn't.
             // The text is the same, so it doesn't tell which end was missing.
             services.associationCollections.GenerateAssociationCollectionDatapack_New(
                 s.em, datapack, kNothing, s.project->GetId(), entity, 99999);
         },
         "Template [association-collection/create/none] created no object"},
        {"association collection shown",
         [&] { services.associationCollections.GenerateAssociationCollectionDatapack_Exist(s.em, datapack, 99999); },
         "Can't get row [0], only [0] available"},
        {"association collection committed",
         [&] {
             // OneRow builds a datapack of one row from column and value pairs. The temporary
             // lives until the full expression ends, so the row reference stays valid throughout
             // the commit. A filled id means an existing object, which is why the text names
             // 99999.
             services.associationCollections.CommitAssociationCollectionDatapackRow(
                 s.em, *OneRow({{"id", "99999"}})->GetRow(0));
         },
         "AssociationCollection is NULL. Invalid AssociationCollection ID = [99999]"},
        {"new association collection from no entity committed",
         [&] {
             // An empty id takes the path for a new object. The commit then needs the owner to
             // find its configuration, and with owner 99999 it stops there.
             services.associationCollections.CommitAssociationCollectionDatapackRow(
                 s.em,
                 *OneRow({{"id", ""}, {"entityOwnerId", "99999"}, {"collectionInverseId", std::to_string(collection)}})
                      ->GetRow(0));
         },
         "Error, can't find ObjectCfg from passed parent"},
        {"association collection question",
         [&] { services.associationCollections.GetRemoveConfirmationParams(s.em, 99999); }, noAssociation},
        {"association collection removed",
         [&] { services.associationCollections.RemoveAssociationCollection(s.em, 99999); }, noAssociation},
        {"association collection attributes",
         [&] { services.associationCollections.CommitCoreAttributesDatapack(s.em, edited, 99999); },
         "Can't get row [0], only [0] available"},
        {"embedded from no entity",
         [&] {
             // The inverse entity is a real one, so the missing owner alone makes the template end
             // without an object.
             services.embeddeds.GenerateEmbeddedDatapack_New(s.em, datapack, kNothing, s.project->GetId(), 99999,
                                                             entity);
         },
         "Template [embedded/create/none] created no object"},
        {"embedded shown", [&] { services.embeddeds.GenerateEmbeddedDatapack_Exist(s.em, datapack, 99999); },
         "Can't get row [0], only [0] available"},
        {"embedded committed",
         [&] {
             // A commit reports a missing object with "is NULL. Invalid ... ID", while the
             // question and the removal below say "Can't find ... with ID". The texts of the two
             // paths must not be mixed up when cases are added.
             services.embeddeds.CommitEmbeddedDatapackRow(s.em, *OneRow({{"id", "99999"}})->GetRow(0));
         },
         "Embedded is NULL. Invalid Embedded ID = [99999]"},
        {"new embedded to no entity committed",
         [&] {
             // Here the owner exists and the inverse entity is missing, the other way round from
             // the new association collection above. The expected text differs accordingly.
             services.embeddeds.CommitEmbeddedDatapackRow(
                 s.em, *OneRow({{"id", ""}, {"entityOwnerId", std::to_string(entity)}, {"entityInverseId", "99999"}})
                            ->GetRow(0));
         },
         "Unknown tag [template]"},
        {"embedded question", [&] { services.embeddeds.GetRemoveConfirmationParams(s.em, 99999); },
         "Can't find Embedded with ID = 99999"},
        {"embedded removed", [&] { services.embeddeds.RemoveEmbedded(s.em, 99999); },
         "Can't find Embedded with ID = 99999"},
        {"embedded attributes", [&] { services.embeddeds.CommitCoreAttributesDatapack(s.em, edited, 99999); },
         "Can't get row [0], only [0] available"},
        {"embedded collection to no collection",
         [&] {
             // The owner entity is valid and the collection id is not, which leads to the same
             // template text as for the other two relations.
             services.embeddedCollections.GenerateEmbeddedCollectionDatapack_New(s.em, datapack, kNothing,
                                                                                 s.project->GetId(), entity, 99999);
         },
         "Template [embedded-collection/create/none] created no object"},
        {"embedded collection shown",
         [&] { services.embeddedCollections.GenerateEmbeddedCollectionDatapack_Exist(s.em, datapack, 99999); },
         "Can't get row [0], only [0] available"},
        {"embedded collection committed",
         [&] {
             // Shares the wording of the other commits with its own kind in it, so a message
             // copied from the embedded object would be noticed here.
             services.embeddedCollections.CommitEmbeddedCollectionDatapackRow(s.em,
                                                                              *OneRow({{"id", "99999"}})->GetRow(0));
         },
         "EmbeddedCollection is NULL. Invalid EmbeddedCollection ID = [99999]"},
        {"new embedded collection to no collection committed",
         [&] {
             // The collection end is given as collectionInverseId, where the embedded object has
             // entityInverseId. The missing end gives the same text in both.
             services.embeddedCollections.CommitEmbeddedCollectionDatapackRow(
                 s.em,
                 *OneRow({{"id", ""}, {"entityOwnerId", std::to_string(entity)}, {"collectionInverseId", "99999"}})
                      ->GetRow(0));
         },
         "Unknown tag [template]"},
        {"embedded collection question", [&] { services.embeddedCollections.GetRemoveConfirmationParams(s.em, 99999); },
         "Can't find EmbeddedCollection with ID = 99999"},
        {"embedded collection removed", [&] { services.embeddedCollections.RemoveEmbeddedCollection(s.em, 99999); },
         "Can't find EmbeddedCollection with ID = 99999"},
        {"embedded collection attributes",
         [&] { services.embeddedCollections.CommitCoreAttributesDatapack(s.em, edited, 99999); },
         "Can't get row [0], only [0] available"},
        {"comment in no region", [&] { services.comments.CreateNewCommentByTemplate(s.em, module, 99999); },
         "Can't create comment without correct module/region object"},
        {"comment committed",
         [&] {
             // The row holds nothing but the id. The commit looks the comment up first, so the
             // absent caption doesn't matter.
             services.comments.CommitCommentDatapackRow(s.em, *OneRow({{"id", "99999"}})->GetRow(0));
         },
         "Comment is NULL. Invalid Comment ID = [99999]"},
        {"comment question", [&] { services.comments.GetRemoveConfirmationParams(s.em, 99999); },
         "Can't find Comment with ID = 99999"},
        {"comment removed", [&] { services.comments.RemoveComment(s.em, 99999); },
         "Can't find Comment with ID = 99999"},
        {"comment attributes", [&] { services.comments.CommitCoreAttributesDatapack(s.em, edited, 99999); },
         "Can't find Comment with ID = 99999"},
        {"universal object in no module",
         [&] { services.universalObjects.CreateNewUniversalObjectByTemplate(s.em, 99999, kNothing); },
         "Can't create UniversalObject without correct module/region object"},
        {"universal object committed",
         [&] {
             // Has no companion case for the removal question, unlike most of the other kinds;
             // commit, removal and attributes are covered.
             services.universalObjects.CommitUniversalObjectDatapackRow(s.em, *OneRow({{"id", "99999"}})->GetRow(0));
         },
         "UniversalObject is NULL. Invalid UniversalObject ID = [99999]"},
        {"universal object removed", [&] { services.universalObjects.RemoveUniversalObject(s.em, 99999); },
         "Can't find UniversalObject with ID = 99999"},
        {"universal object attributes",
         [&] { services.universalObjects.CommitCoreAttributesDatapack(s.em, edited, 99999); },
         "Can't find UniversalObject with ID = 99999"},
        {"region in no region", [&] { services.regions.CreateNewRegionByTemplate(s.em, module, 99999); },
         "Can't create region without correct module/region object"},
        {"region committed",
         [&] {
             services.regions.CommitRegionDatapackRow(s.em, *OneRow({{"id", "99999"}})->GetRow(0));
         },
         "Region is NULL. Invalid Region ID = [99999]"},
        {"region question", [&] { services.regions.GetRemoveConfirmationParams(s.em, 99999); },
         "Can't find Region with ID = 99999"},
        {"region removed", [&] { services.regions.RemoveRegion(s.em, 99999); }, "Can't find Region with ID = 99999"},
        {"region attributes", [&] { services.regions.CommitCoreAttributesDatapack(s.em, edited, 99999); },
         "Can't find Region with ID = 99999"},
        {"collection nowhere", [&] { services.collections.CreateNewCollectionByTemplate(s.em, 99999, 99999); },
         "Can't create entity without correct module/region object"},
        {"collection validated",
         [&] {
             // Validating a collection raises as well, because it looks up the id in the row. An
             // empty or wrong name would be reported as an item instead of an exception.
             services.collections.ValidateCollectionDatapackRow(s.em, *OneRow({{"id", "99999"}})->GetRow(0));
         },
         "Collection is NULL. Invalid collection ID = [99999]"},
        {"collection committed",
         [&] {
             // Differs from the validation text above by the capital in "Collection ID", so the
             // two expected strings can't be merged into one.
             services.collections.CommitCollectionDatapackRow(s.em, *OneRow({{"id", "99999"}})->GetRow(0));
         },
         "Collection is NULL. Invalid Collection ID = [99999]"},
        {"collection removed", [&] { services.collections.RemoveCollection(s.em, 99999); },
         "Can't find Collection with ID = 99999"},
        {"collection attributes", [&] { services.collections.CommitCoreAttributesDatapack(s.em, edited, 99999); },
         "Can't find Collection with ID = 99999"},
        {"member of no collection", [&] { services.members.CreateNewCollectionEntityByTemplate(s.em, 99999, entity); },
         "Can't create collection entity without correct collection object"},
        {"member without entity",
         [&] { services.members.CreateNewCollectionEntityByTemplate(s.em, collection, 99999); },
         "Can't create collection entity without correct entity object"},
        {"new member without entity committed",
         [&] {
             Velkor::CDatapack rows;
             // A row without an id stands for a new member. The collection is valid and the entity
             // is not, so the creation is refused with the same text as in the direct call above.
             rows.AddRow()->SetValueString(XString("entityId"), XString("99999"));
             services.members.CommitCollectionEntitiesDatapack(s.em, rows, collection);
         },
         "Can't create collection entity without correct entity object"},
        {"member committed",
         [&] {
             Velkor::CDatapack rows;
             // With an id and no deletion mark the row is taken as a change to an existing member,
             // and the lookup of that member fails.
             rows.AddRow()->SetValueString(XString("id"), XString("99999"));
             services.members.CommitCollectionEntitiesDatapack(s.em, rows, collection);
         },
         "Collection entity is NULL. Invalid collection entity ID = [99999]"},
        {"deleted member committed",
         [&] {
             Velkor::CDatapack rows;
             Velkor::XDatapackRow row = rows.AddRow();
             // The id is an initial value here, as in a row that was read from the store, and
             // "deleted" is the edit made on it. The row therefore takes the removal path and
             // raises "Can't find" instead of the "is NULL" text of the case before.
             row->SetInitialValueString(XString("id"), XString("99999"));
             row->SetValueString(XString("deleted"), XString("true"));
             services.members.CommitCollectionEntitiesDatapack(s.em, rows, collection);
         },
         "Can't find CollectionEntity with ID = 99999"},
        {"member question", [&] { services.members.GetRemoveConfirmationParams(s.em, 99999); },
         "Can't find CollectionEntity with ID = 99999"},
        {"member attributes", [&] { services.members.CommitCoreAttributesDatapack(s.em, edited, 99999); },
         "CollectionEntity datapack doesn't containd data"},
    };
    (void)region;
    // Runs the calls one after another in the shared session, comparing the text and the state of
    // the store for each.
    ExpectEachRaisesAndWritesNothing(s, cases);
}
// Walks each service through generating, asking and describing its objects, with validation where
// the service is called for it, while a spy notes which context every text was requested in. The
// texts are checked at the end, so a new text needs both a call that asks for it and an entry in
// the lists below.
TEST(EditingServicesTexts, TranslatedInTheContextOfTheirService)
{
    CFixtureSession s("editingTexts", "Test", kGroupingFolder);
    stObjectServices services;
    // Must exist before the first service call, since it can note only what is translated while it
    // is there. It records the pattern and not the finished message, so the keys below still
    // contain %ts and %s.
    CTranslationsSpy spy(false);
    const long module = s.IdOf("Module", "g-files");
    const long top = s.IdOf("Region", "g-top");
    const long docs = s.IdOf("Collection", "g-docs");
    // The member is picked by the lowest id in the table, not by a uuid as the other objects are.
    // Which member it is makes no difference to the texts.
    const long link = std::stol(s.Value("SELECT min(id) FROM CollectionEntity"));
    const long association = s.IdOf("AssociationCollection", "g-image-papers");
    Velkor::CDatapack attributes;
    Velkor::CDatapack datapack;
    // Each datapack made with its defaults and emptied of the values the checks ask for.
    const auto emptied = [&](const std::vector<const char*>& columns) {
        // Changes row 0 of the shared datapack, whatever that holds at the moment. Each use
        // therefore has to follow the generation of its own kind, or the columns would be those of
        // the previous object.
        for (const char* column : columns)
            datapack.GetRow(0)->SetValueString(XString(column), XString(XString::GetNullString()));
        // Hands the row back so that it can go straight into the validation, which then finds the
        // named columns null and the rest as generated.
        return datapack.GetRow(0);
    };

    const long comment = services.comments.CreateNewCommentByTemplate(s.em, module, kNothing)->GetId();
    // A default text is asked for when the caption is missing. The template gives a new comment a
    // caption, so it is taken away here, and the region's caption in the next step likewise.
    s.Sql("UPDATE Comment SET caption = NULL WHERE id = " + std::to_string(comment));
    s.Sql("UPDATE Region SET caption = NULL WHERE id = " + std::to_string(top));
    // Needed after the two updates: objects still held by the entity manager would keep their old
    // captions, and "Unnamed Comment" and "Unnamed Region" would not be asked for.
    s.em.Clear();
    services.comments.InitializeCommentDatapack(datapack);
    // The last argument asks for the defaults and so brings in "Unnamed Comment". The validation
    // then asks for "Please enter comment caption", and the removal question for its title and
    // message.
    services.comments.GenerateCommentDatapack(s.em, datapack, comment, true);
    services.comments.ValidateCommentDatapackRow(s.em, *emptied({"caption"}));
    services.comments.GetRemoveConfirmationParams(s.em, comment);
    services.comments.GenerateCoreAttributesDatapack(s.em, attributes, comment);

    const long object = s.IdOf("UniversalObject", "g-top-object");
    services.universalObjects.InitializeUniversalObjectDatapack(datapack);
    services.universalObjects.GenerateUniversalObjectDatapack(s.em, datapack, object, true);
    // Name and class are emptied together because each has a message of its own, and one
    // validation is expected to ask for both.
    services.universalObjects.ValidateUniversalObjectDatapackRow(s.em, *emptied({"name", "class"}));
    services.universalObjects.GetRemoveConfirmationParams(s.em, object);
    services.universalObjects.GenerateCoreAttributesDatapack(s.em, attributes, object);

    services.regions.InitializeRegionDatapack(datapack);
    // The caption of this region was set to NULL above, so the generation with defaults has to ask
    // for "Unnamed Region".
    services.regions.GenerateRegionDatapack(s.em, datapack, top, true);
    services.regions.ValidateRegionDatapackRow(s.em, *emptied({"caption"}));
    services.regions.GetRemoveConfirmationParams(s.em, top);
    services.regions.GenerateCoreAttributesDatapack(s.em, attributes, top);

    // The new collection is not used again; the call is made for the text "UnnamedCollection". The
    // collection examined below has a name already and wouldn't need it.
    services.collections.CreateNewCollectionByTemplate(s.em, module, kNothing);
    services.collections.InitializeCollectionDatapack(datapack);
    services.collections.GenerateCollectionDatapack(s.em, datapack, docs, true);
    // Prepares a name clash. With local namespace Top and an empty local name, the row stands for
    // \Files\Top, and the next statement gives exactly that name to g-papers.
    datapack.GetRow(0)->SetValueString(XString("local-namespace"), XString("Top"));
    s.Sql("UPDATE Collection SET name = '\\Files\\Top' WHERE uuid = 'g-papers'");
    // One validation has to ask for two texts: the missing name, from the emptied column, and
    // "Model already contains Collection with name [%ts].", from the clash with g-papers.
    services.collections.ValidateCollectionDatapackRow(s.em, *emptied({"local-name"}));
    services.collections.GetRemoveConfirmationParams(s.em, docs);
    services.collections.GenerateCoreAttributesDatapack(s.em, attributes, docs);

    // Asked for the column titles and help texts of the member list, such as "Entity Name" and
    // "Split". Members have no validation step in this test.
    services.members.GenerateCollectionEntitiesDatapack(s.em, datapack, docs, kNothing, false);
    services.members.GetRemoveConfirmationParams(s.em, link);
    services.members.GenerateCoreAttributesDatapack(s.em, attributes, link);

    // The relation datapacks are generated without a separate initialize call, in contrast to
    // those of comments, universal objects, regions and collections.
    services.associationCollections.GenerateAssociationCollectionDatapack_Exist(s.em, datapack, association);
    // Both ends are emptied at once, so the messages for the owner entity and the inverse
    // collection are requested in one call.
    services.associationCollections.ValidateAssociationCollectionDatapackRow(
        s.em, *emptied({"entityOwnerId", "collectionInverseId"}));
    services.associationCollections.GetRemoveConfirmationParams(s.em, association);
    services.associationCollections.GenerateCoreAttributesDatapack(s.em, attributes, association);
    // A second datapack for the lists an entity shows of its relations. The three relation
    // services prepare it in turn, and no rows are filled in, since the column texts are all that
    // is wanted.
    Velkor::CDatapack relations;
    services.associationCollections.InitEntityAssociationCollectionsDatapack(relations);

    const long embedded = s.IdOf("Embedded", "g-sheet-image");
    services.embeddeds.GenerateEmbeddedDatapack_Exist(s.em, datapack, embedded);
    // The inverse end of an embedded object is an entity, so the emptied column is entityInverseId
    // and the text is "Please enter inverse entity".
    services.embeddeds.ValidateEmbeddedDatapackRow(s.em, *emptied({"entityOwnerId", "entityInverseId"}));
    services.embeddeds.GetRemoveConfirmationParams(s.em, embedded);
    services.embeddeds.GenerateCoreAttributesDatapack(s.em, attributes, embedded);
    services.embeddeds.InitEntityEmbeddedsDatapack(relations);
    const long held = s.IdOf("EmbeddedCollection", "g-image-held");
    services.embeddedCollections.GenerateEmbeddedCollectionDatapack_Exist(s.em, datapack, held);
    // Uses collectionInverseId again, as the association collection does, which is why those two
    // services share "Please enter inverse collection".
    services.embeddedCollections.ValidateEmbeddedCollectionDatapackRow(
        s.em, *emptied({"entityOwnerId", "collectionInverseId"}));
    services.embeddedCollections.GetRemoveConfirmationParams(s.em, held);
    services.embeddedCollections.GenerateCoreAttributesDatapack(s.em, attributes, held);
    services.embeddedCollections.InitEntityEmbeddedCollectionsDatapack(relations);

    // Texts that belong to one service alone. A text that a second service also asks for has to
    // move to the shared list further down, because the comparison is with a set of exactly one
    // context.
    const std::map<std::string, std::string> expected = {
        {"Unnamed Comment", "Services::CCommentModelService"},
        {"Please enter comment caption", "Services::CCommentModelService"},
        {"Do you want to remove comment [%ts] from your model?", "Services::CCommentModelService"},
        {"Remove Comment", "Services::CCommentModelService"},
        {"Comment name.", "Services::CCommentModelService"},
        {"Please enter Universal object name", "Services::CUniversalObjectModelService"},
        {"Please enter Universal object class", "Services::CUniversalObjectModelService"},
        {"Do you want to remove UniversalObject [%ts] from your model?", "Services::CUniversalObjectModelService"},
        {"Remove UniversalObject", "Services::CUniversalObjectModelService"},
        {"Universal object class.", "Services::CUniversalObjectModelService"},
        {"Unnamed Region", "Services::CRegionModelService"},
        {"Please enter region caption", "Services::CRegionModelService"},
        {"Do you want to remove region [%ts] from your model?", "Services::CRegionModelService"},
        {"Region name.", "Services::CRegionModelService"},
        {"Region namespace", "Services::CRegionModelService"},
        {"Region description. It is not exported to the schema definition files.", "Services::CRegionModelService"},
        {"Region export path. Relative path to location where to export this region.", "Services::CRegionModelService"},
        {"UnnamedCollection", "Services::CCollectionModelService"},
        {"Please enter Collection name", "Services::CCollectionModelService"},
        {"Model already contains Collection with name [%ts].", "Services::CCollectionModelService"},
        {"Do you want to remove collection [%ts] from your model?", "Services::CCollectionModelService"},
        {"Collection name", "Services::CCollectionModelService"},
        {"Collection namespace", "Services::CCollectionModelService"},
        {"Collection description. It is not exported to the schema definition files.",
         "Services::CCollectionModelService"},
        {"Entity Name", "Services::CCollectionEntityModelService"},
        {"Entityname.", "Services::CCollectionEntityModelService"},
        {"Disc. Value", "Services::CCollectionEntityModelService"},
        {"Split", "Services::CCollectionEntityModelService"},
        {"Split the association.", "Services::CCollectionEntityModelService"},
        {"Do you want to remove entity [%s] from collection [%s]?", "Services::CCollectionEntityModelService"},
        {"When true, collection connector will be drawn as two divided parts.",
         "Services::CCollectionEntityModelService"},
        {"Do you want to remove association [%ts - %ts] from your model?",
         "Services::CAssociationCollectionModelService"},
        {"Caption of the association.", "Services::CAssociationCollectionModelService"},
        {"Foreign Entity", "Services::CAssociationCollectionModelService"},
    };
    // Looking up a text that was never requested creates an empty set, which differs from the
    // expected one. The loop thus fails for a missing text as well as for a wrong or additional
    // context.
    for (const auto& text : expected)
        EXPECT_EQ(spy.m_contexts[text.first], std::set<std::string>{text.second}) << text.first;
    // Texts that several relation editors share arrive once with each.
    const std::string ac = "Services::CAssociationCollectionModelService", e = "Services::CEmbeddedModelService",
                      ec = "Services::CEmbeddedCollectionModelService";
    // Lists every context a text may come from. "Please enter owner entity" is requested by all
    // three relation services, "Please enter inverse entity" by the embedded objects alone. The
    // removal question of an embedded collection uses the wording of the embedded object, so both
    // contexts stand there.
    const std::map<std::string, std::set<std::string>> shared = {
        {"Please enter owner entity", {ac, e, ec}},
        {"Please enter inverse collection", {ac, ec}},
        {"Please enter inverse entity", {e}},
        {"Do you want to remove Embedded [%ts - %ts] from your model?", {e, ec}},
        {"Caption of the Embedded.", {e, ec}},
        {"Embedded description. Will not be exported to the definition files.", {e}},
        {"EmbeddedCollection description. Will not be exported to the definition files.", {ec}},
        {"Describes this entity relation to another one through embedded or embedded collection.", {e, ec}},
    };
    for (const auto& text : shared)
        EXPECT_EQ(spy.m_contexts[text.first], text.second) << text.first;
    // "Collection element discriminator value." is both a column help text and an attribute help.
    EXPECT_EQ(spy.m_contexts["Collection element discriminator value."],
              std::set<std::string>{"Services::CCollectionEntityModelService"});
    // These strings must not have been sent for translation. Using count instead of the index
    // operator looks without inserting, so a text that was not requested stays out of the map.
    for (const char* text : {"Region Remove", "Collection Remove", "Entity removal from collection",
                             "Association Remove", "Embedded Remove", "Can't find Region with ID = %d"})
        EXPECT_EQ(spy.m_contexts.count(text), 0u) << text;
}

// Builds the same small set of objects under every shipped ORM, through the templates each of them
// brings, and counts the rows. When an object is added here, the expected counts at the end must
// change with it.
TEST(EditingServicesOverShippedFrameworks, EveryOrmTakesEachKind)
{
    SessionStoreTest::CTestStoreSessions sessions("editingFrameworks", VK_VANTOR_DESCRIPTOR);
    stObjectServices services;
    // The lambda runs once per framework with a project and a module of its own, while the store
    // and the entity manager are shared by all the runs.
    ForEachShippedOrm(
        sessions, "Objects of ",
        [&](Logic::XProjectSession session, OrmModel::XProject project, OrmModel::XModule made) {
            const long module = made->GetId();
            // Two entities are made so that the embedded object below can have a different one at
            // each end.
            const long entity =
                ::Services::CEntityModelService().CreateNewEntityByTemplate(sessions.m_em, module, kNothing)->GetId();
            const long other =
                ::Services::CEntityModelService().CreateNewEntityByTemplate(sessions.m_em, module, kNothing)->GetId();
            const long region = services.regions.CreateNewRegionByTemplate(sessions.m_em, module, kNothing)->GetId();
            // No module is passed, just the outer region, so the inner one is nested and its
            // module has to follow from the parent.
            const long inner = services.regions.CreateNewRegionByTemplate(sessions.m_em, kNothing, region)->GetId();
            services.comments.CreateNewCommentByTemplate(sessions.m_em, kNothing, inner);
            // Module and region are both given here and agree with each other, the third way of
            // naming a parent next to module alone and region alone.
            services.universalObjects.CreateNewUniversalObjectByTemplate(sessions.m_em, module, region);
            // Two in a row: each gets a free name under the root namespace of a new module.
            services.collections.CreateNewCollectionByTemplate(sessions.m_em, module, kNothing);
            services.collections.CreateNewCollectionByTemplate(sessions.m_em, module, kNothing);
            // The third collection goes into the inner region. It is the one the join at the end
            // must find, as the first two lie directly in the module.
            const long collection =
                services.collections.CreateNewCollectionByTemplate(sessions.m_em, kNothing, inner)->GetId();
            // Needs the collection and the entity to exist already, and so comes after both.
            services.members.CreateNewCollectionEntityByTemplate(sessions.m_em, collection, entity);
            Velkor::CDatapack datapack;
            // Generating the datapack for a new relation already creates the object: nothing is
            // committed here, and yet the table is expected to hold one row. The same goes for the
            // two calls that follow.
            services.associationCollections.GenerateAssociationCollectionDatapack_New(
                sessions.m_em, datapack, kNothing, project->GetId(), entity, collection);
            services.embeddeds.GenerateEmbeddedDatapack_New(sessions.m_em, datapack, kNothing, project->GetId(), entity,
                                                            other);
            // Starts from the second entity, so that the collection's own member is not also the
            // owner of the embedded collection.
            services.embeddedCollections.GenerateEmbeddedCollectionDatapack_New(sessions.m_em, datapack, kNothing,
                                                                                project->GetId(), other, collection);
            // The store also holds the projects made for other frameworks. Without this condition
            // the counts would grow from one framework to the next.
            const std::string where = " WHERE ownerProject_id = " + std::to_string(project->GetId());
            std::vector<std::string> counts;
            for (const char* table : {"Region", "Comment", "UniversalObject", "Collection", "CollectionEntity",
                                      "AssociationCollection", "Embedded", "EmbeddedCollection"})
                counts.push_back(
                    sessions.m_store.keeper.Rows((std::string("SELECT count(*) FROM ") + table + where).c_str())[0]);
            // In the order of the tables above: two regions, the outer and the inner; one comment;
            // one universal object; three collections, two in the module and one in the inner
            // region; then one member and one of each relation.
            EXPECT_EQ(counts, (std::vector<std::string>{"2", "1", "1", "3", "1", "1", "1", "1"}));
            // Region has an ownerProject_id too, so the column must be qualified in the join. The
            // first seven characters of the condition are " WHERE " with both blanks, and "c."
            // goes in after them: " WHERE c.ownerProject_id = 5" for project 5. Changing the
            // beginning of the condition would shift the cut.
            EXPECT_EQ(
                sessions.m_store.keeper.Rows(("SELECT count(*) FROM Collection c JOIN Region r ON r.id = c.region_id" +
                                              where.substr(0, 7) + "c." + where.substr(7))
                                                 .c_str()),
                std::vector<std::string>{"1"});
        });
}
// For each kind one object is changed or added and another removed, then the project is saved. The
// result is checked in the store, in the written file and in a fresh store opened from that file,
// so a loss can be traced to the step that caused it.
TEST(EditingServicesRealChecks, EditedObjectsSavedAndReopenedGiveTheSameRows)
{
    CFixtureSession s("editingRealChecks", "Test", kGroupingFolder);
    stObjectServices services;
    const auto id = [&](const char* table, const char* uuid) { return s.IdOf(table, uuid); };
    // Looked up once, as the new relations, the rename and the member list all work on this
    // collection.
    const long papers = id("Collection", "g-papers");
    // Any failing service call would otherwise end the test as an unknown exception. The handler
    // turns it into a failure with the diagnostic text, and FAIL leaves the test, so nothing half
    // edited is saved.
    try
    {
        Velkor::CDatapack datapack;
        services.associationCollections.GenerateAssociationCollectionDatapack_New(
            s.em, datapack, kNothing, s.project->GetId(), id("Entity", "g-doc"), papers);
        Velkor::XDatapackRow row = datapack.GetRow(0);
        // Caption and aliases are distinct words that occur nowhere else in the edits, so the dump
        // can be searched for "Reading list|readers|readings" as neighbouring columns of one row.
        row->SetValueString(XString("caption"), XString("Reading list"));
        row->SetValueString(XString("aliasOwner"), XString("readers"));
        row->SetValueString(XString("aliasInverse"), XString("readings"));
        services.associationCollections.CommitAssociationCollectionDatapackRow(s.em, *row);
        // The fixture's own relation is removed after the new one has been committed, so the table
        // must end up with the new row and without the old one.
        services.associationCollections.RemoveAssociationCollection(s.em,
                                                                    id("AssociationCollection", "g-image-papers"));

        services.embeddeds.GenerateEmbeddedDatapack_New(s.em, datapack, kNothing, s.project->GetId(),
                                                        id("Entity", "g-doc"), id("Entity", "g-sheet"));
        // The datapack has been generated anew, so the row has to be fetched again; the pointer
        // from before belongs to the association collection.
        row = datapack.GetRow(0);
        row->SetValueString(XString("caption"), XString("Embedded sheet"));
        row->SetValueString(XString("aliasOwner"), XString("docHolder"));
        row->SetValueString(XString("aliasInverse"), XString("sheets"));
        services.embeddeds.CommitEmbeddedDatapackRow(s.em, *row);
        services.embeddeds.RemoveEmbedded(s.em, id("Embedded", "g-sheet-image"));

        // Goes from g-sheet to the papers collection, a pair that differs from both ends of the
        // embedded object made before it.
        services.embeddedCollections.GenerateEmbeddedCollectionDatapack_New(
            s.em, datapack, kNothing, s.project->GetId(), id("Entity", "g-sheet"), papers);
        row = datapack.GetRow(0);
        row->SetValueString(XString("caption"), XString("Own papers"));
        row->SetValueString(XString("aliasOwner"), XString("paperOwner"));
        row->SetValueString(XString("aliasInverse"), XString("ownPapers"));
        services.embeddedCollections.CommitEmbeddedCollectionDatapackRow(s.em, *row);
        services.embeddedCollections.RemoveEmbeddedCollection(s.em, id("EmbeddedCollection", "g-image-held"));

        // The datapack still has the columns of a relation at this point. Comments need their own
        // columns set up before the row is generated.
        services.comments.InitializeCommentDatapack(datapack);
        // Without defaults, so the caption set in the next step is the one change the commit gets
        // from this test.
        services.comments.GenerateCommentDatapack(s.em, datapack, id("Comment", "g-top-note"), false);
        datapack.GetRow(0)->SetValueString(XString("caption"), XString("Edited note"));
        services.comments.CommitCommentDatapackRow(s.em, *datapack.GetRow(0));
        services.comments.RemoveComment(s.em, id("Comment", "g-files-note"));

        services.universalObjects.InitializeUniversalObjectDatapack(datapack);
        services.universalObjects.GenerateUniversalObjectDatapack(s.em, datapack, id("UniversalObject", "g-top-object"),
                                                                  false);
        // Changes the class and leaves the name, so the commit must keep the values that were read
        // along with the one that was edited.
        datapack.GetRow(0)->SetValueString(XString("class"), XString("EditedCache"));
        services.universalObjects.CommitUniversalObjectDatapackRow(s.em, *datapack.GetRow(0));
        services.universalObjects.RemoveUniversalObject(s.em, id("UniversalObject", "g-files-object"));

        services.regions.InitializeRegionDatapack(datapack);
        services.regions.GenerateRegionDatapack(s.em, datapack, id("Region", "g-inner"), false);
        datapack.GetRow(0)->SetValueString(XString("caption"), XString("Edited inner"));
        // A full path below the session's folder goes in, while the dump is later searched for
        // "deeper" alone at the end of a row: the commit has to store the path in its relative
        // form.
        datapack.GetRow(0)->SetValueString(XString("relativeImportExportPath"),
                                           XString((s.folder.path().toStdString() + "/out/files/top/deeper").c_str()));
        services.regions.CommitRegionDatapackRow(s.em, *datapack.GetRow(0));
        services.regions.RemoveRegion(s.em, id("Region", "g-deep"));

        services.collections.InitializeCollectionDatapack(datapack);
        services.collections.GenerateCollectionDatapack(s.em, datapack, papers, false);
        // Full name and local name are both set and have to agree, since the dump is searched for
        // "\Files\Top\Pages|Pages", the two columns side by side.
        datapack.GetRow(0)->SetValueString(XString("name"), XString("\\Files\\Top\\Pages"));
        datapack.GetRow(0)->SetValueString(XString("local-name"), XString("Pages"));
        datapack.GetRow(0)->SetValueString(XString("description"), XString("edited pages"));
        services.collections.CommitCollectionDatapackRow(s.em, *datapack.GetRow(0));
        services.collections.RemoveCollection(s.em, id("Collection", "g-docs"));

        Velkor::CDatapack members;
        // Read after the collection was renamed, so the member list belongs to the collection in
        // its edited state.
        services.members.GenerateCollectionEntitiesDatapack(s.em, members, papers, kNothing, false);
        // Works on the datapack and gets no entity manager, so the member stays in the store until
        // the commit below.
        services.members.RemoveCollectionEntityFromDatapack(members, *members.GetRow(0));
        // The new row gets no id, which makes the commit create a member for it instead of looking
        // for one.
        Velkor::XDatapackRow added = members.AddRow();
        added->SetValueString(XString("entityId"), XString::FromLong(id("Entity", "g-image")));
        added->SetValueString(XString("discriminatorValue"), XString("picture"));
        // One commit carries out both edits, the removal of the first member and the addition of
        // g-image with "picture".
        services.members.CommitCollectionEntitiesDatapack(s.em, members, papers);
    }
    catch (const Velkor::CException& e)
    {
        FAIL() << e.GetDiagnosticInformation().GetString();
    }
    s.project->SetTmpModifiedFlag(1);
    ASSERT_TRUE(::Services::CProjectSerializerService().SaveProject(s.session));
    // The rows of the edited tables after the save. They are searched for the edits first and
    // later serve as the measure for the reopened project.
    const std::string saved = SavedRows(kEditedObjectTables, s.Dump("saved.sqlite"));
    // The bars and newlines are part of the search: "|deeper" with a line end matches just a last
    // column that holds exactly this word, and not the full path that was typed in.
    for (const char* edited :
         {"Reading list|readers|readings", "Embedded sheet|docHolder|sheets", "Own papers|paperOwner|ownPapers",
          "Edited note", "EditedCache", "Edited inner", "|deeper\n", "\\Files\\Top\\Pages|Pages", "g-image|picture\n"})
        EXPECT_NE(saved.find(edited), std::string::npos) << edited << "\n" << saved;
    // The removed embedded object is sought as the pair "g-sheet|g-image". Either entity alone may
    // still appear in rows that were kept, such as the new member g-image, so a single uuid would
    // prove nothing.
    for (const char* removed : {"Image papers", "g-sheet|g-image", "heldPapers", "About files", "g-files-object",
                                "g-deep", "\\Files\\Docs", "|sheet\n"})
        EXPECT_EQ(saved.find(removed), std::string::npos) << removed << "\n" << saved;

    // The path is quoted because it becomes part of a shell command.
    const std::string document = Quoted(s.Path("fixture.maroka"));
    // Each path must match exactly once in the file, and the one for the comment also asks for its
    // place directly under g-top. The shell command wraps the expression in single quotes, so the
    // paths use double quotes inside and their backslashes reach xmllint unchanged.
    for (const char* xpath :
         {"//association-collection[@caption=\"Reading list\"]", "//embedded[@caption=\"Embedded sheet\"]",
          "//embedded-collection[@caption=\"Own papers\"]",
          "//region[@uuid=\"g-top\"]/comment[@caption=\"Edited "
          "note\"]",
          "//universal-object[@class=\"EditedCache\"]", "//region[@caption=\"Edited inner\"]",
          "//collection[@name=\"\\Files\\Top\\Pages\"]/collection-entity[@discriminator-value=\"picture\"]"})
        EXPECT_EQ(ModelTest::CommandOutput("xmllint --xpath 'count(" + std::string(xpath) + ")' " + document), "1\n")
            << xpath << "\n"
            << ReadFile(s.File("fixture.maroka").toStdString());

    // Equality alone would also hold if an edit were missing on both sides, which is why the rows
    // were searched for the edits beforehand. Together the checks show that the file brings back
    // every compared value.
    EXPECT_EQ(SavedRows(kEditedObjectTables, s.ReopenedDump("editingRealChecksReopened")), saved);
}
} // namespace
