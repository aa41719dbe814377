// Inheritance records, regions, comments, universal objects, collections and their entity links
// through their repositories on the real store, and the removals that the classes cascade.
#include "EditorBase/OrmModel/tests/relationTestModel.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CComment.h"
#include "EditorOrm/OrmModel/projectModel/CCommentRepository.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChildRepository.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParentRepository.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CRegionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObjectRepository.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "Logic/modelLogic/undoRedoLogic.h"
#include "testing/vkTestStrings.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace InheritanceAndPlacementTests
{
using namespace ModelTest;
using namespace RelationTest;
// The lookups by id below answer this value, not 0 or -1, when no row has the id they are given,
// as with id 999.
const long kNone = 0x7FFFFFFE;

// Sets the undo/redo log's replay flag for one scope.
struct CReplaying
{
    // The flag sits in a process-wide instance, so code reached through other objects sees it too
    // while the scope lasts.
    CReplaying() { Logic::CUndoRedoLogic::Instance().SetReplaying(true); }
    // Runs on an early exit or an exception as well, so the flag does not leak into later tests.
    // It sets false instead of restoring an earlier value, so these scopes must not be nested.
    ~CReplaying() { Logic::CUndoRedoLogic::Instance().SetReplaying(false); }
};

// Turns a handle into text that a test can compare. An empty handle gives "(empty)", so a table of
// expected names can hold the no-object case as well.
XString EntityName(const Velkor::Orm::XOrmObjectBase& object)
{
    if (object.IsEmpty())
        return "(empty)";
    // The object must be an entity: the cast gives null for another type, and its result is
    // dereferenced at once.
    return dynamic_cast<OrmModel::CEntity*>(object.GetPtr())->GetName();
}

// The fixture classes add nothing to CStoreTest; they only group the tests into suites. The tests
// take the model m, the entity manager em and the store from the base. Exact counts and literal
// ids such as module_id 1 need a store without rows left by other tests.
class InheritanceRepositories : public CStoreTest<CModel>
{
};
class AssociationClasses : public CStoreTest<CModel>
{
};
class PlacementRepositories : public CStoreTest<CModel>
{
};
class RelationClasses : public CStoreTest<CModel>
{
};
class PlacementClasses : public CStoreTest<CModel>
{
};

TEST_F(InheritanceRepositories, DerivedEntitiesShareTheirBasesParentRecord)
{
    // Animal is the base of Dog and Cat. Plant serves only as a second base, asked for later in
    // vain.
    OrmModel::XEntity animal = m.Entity("Animal"), dog = m.Entity("Dog"), cat = m.Entity("Cat");
    OrmModel::XEntity plant = m.Entity("Plant");
    auto& children = m.Repository<OrmModel::CInheritanceChildRepository>();
    auto& parents = m.Repository<OrmModel::CInheritanceParentRepository>();
    // The arguments are base first, then derived. The call also provides the base's parent record,
    // which the child then refers to.
    OrmModel::XInheritanceChild dogChild = children.GetOrCreate(animal, dog);
    em.Flush();
    // This overload takes ids instead of handles, so the entities are flushed before it is used.
    OrmModel::XInheritanceChild catChild = children.GetOrCreate(animal->GetId(), cat->GetId());
    // Comparing pointers proves that both children hold the same parent object in memory, not two
    // objects for one row.
    EXPECT_EQ(catChild->GetInheritanceParent(false).GetPtr(), dogChild->GetInheritanceParent(false).GetPtr());
    EXPECT_EQ(parents.GetOrCreate(animal->GetId()).GetPtr(), dogChild->GetInheritanceParent(false).GetPtr());
    // A derived entity keeps its record, whatever base is asked for.
    EXPECT_EQ(children.GetOrCreate(plant, dog).GetPtr(), dogChild.GetPtr());
    em.Flush();
    // One parent record for Animal and two child records for Dog and Cat. The request with Plant
    // added neither a child nor a parent, otherwise the counts would be higher.
    EXPECT_EQ(store.keeper.Rows("SELECT (SELECT count(*) FROM InheritanceParent), (SELECT count(*) FROM "
                                "InheritanceChild)"),
              One("1|2"));
    EXPECT_EQ(children.GetDerivedEntityId(catChild->GetId()), cat->GetId());
    EXPECT_EQ(children.GetBaseEntityId(catChild->GetId()), animal->GetId());
    EXPECT_EQ(children.GetProjectId(catChild->GetId()), m.project->GetId());
    EXPECT_TRUE(children.ExistsInheritanceChildForEntity(cat->GetId()));
    // Animal is only a base here: it has a parent record, and this check asks about child records.
    EXPECT_FALSE(children.ExistsInheritanceChildForEntity(animal->GetId()));
    for (long missing : {children.GetDerivedEntityId(999), children.GetBaseEntityId(999), children.GetProjectId(999)})
        EXPECT_EQ(missing, kNone);
    // The two records hang under different entities: the child record under the derived one, the
    // parent record under the base.
    EXPECT_EQ(EntityName(dogChild->GetModelDirectParent()), "Dog");
    EXPECT_EQ(EntityName(dogChild->GetInheritanceParent(false)->GetModelDirectParent()), "Animal");
    // An inheritance child answers no role for entities, not even "local", which an association
    // does answer.
    EXPECT_TRUE(dogChild->GetModelRelatedObject(typeid(OrmModel::ProjectModel::Entity).name(), "local").IsEmpty());
}

// The parent record goes with its last child, in the same flush, and stays during a replay.
TEST_F(InheritanceRepositories, AParentGoesWithItsLastChild)
{
    OrmModel::XEntity animal = m.Entity("Animal"), dog = m.Entity("Dog"), cat = m.Entity("Cat");
    auto& children = m.Repository<OrmModel::CInheritanceChildRepository>();
    OrmModel::XInheritanceChild dogChild = children.GetOrCreate(animal, dog);
    OrmModel::XInheritanceChild catChild = children.GetOrCreate(animal, cat);
    em.Flush();
    // Cat still refers to the parent record, so removing Dog's child must leave it: one parent and
    // one child remain.
    em.Remove(dogChild.GetPtr());
    em.Flush();
    EXPECT_EQ(store.keeper.Rows("SELECT (SELECT count(*) FROM InheritanceParent), (SELECT count(*) FROM "
                                "InheritanceChild)"),
              One("1|1"));
    em.Remove(catChild.GetPtr());
    em.Flush();
    // The third count guards the entities: Animal, Dog and Cat all stay when the records that
    // linked them are gone.
    EXPECT_EQ(store.keeper.Rows("SELECT (SELECT count(*) FROM InheritanceParent), (SELECT count(*) FROM "
                                "InheritanceChild), (SELECT count(*) FROM Entity)"),
              One("0|0|3"));
}

// A field is found up the inheritance chain, and a cycle of inheritance ends the walk.
TEST_F(InheritanceRepositories, FieldsOfRelationsAreFoundUpTheChainAndACycleEndsTheWalk)
{
    OrmModel::XEntity a = m.Entity("A"), b = m.Entity("B"), target = m.Entity("T");
    m.Field(b, "b_id");
    auto& children = m.Repository<OrmModel::CInheritanceChildRepository>();
    // A derives from B here and B from A in the next call, which closes the cycle. The field b_id
    // exists only on B, so a search from A has to climb one step to find it.
    children.GetOrCreate(b, a);
    children.GetOrCreate(a, b);
    // Starts as true so that the false expected after the first call can only come from the call
    // itself.
    bool created = true;
    auto& fields = m.Repository<OrmModel::CFieldRepository>();
    EXPECT_EQ(fields.GetOrCreate(a, "b_id", &created)->GetEntity(false).GetPtr(), b.GetPtr());
    EXPECT_FALSE(created);
    // No entity of the cycle has this field. The walk goes from A to B, would return to A and has
    // to stop there; the field is then made on A, where the search began, not on the last entity
    // visited.
    OrmModel::XField made = fields.GetOrCreate(a, "missing", &created);
    EXPECT_TRUE(created);
    EXPECT_EQ(made->GetEntity(false).GetPtr(), a.GetPtr());
    // The association repository reaches the fields through the same walk.
    m.Repository<OrmModel::CAssociationRepository>().CreateAssociation(
        a, target, "", "", {{XString("b_id"), XString("id"), XString()}},
        OrmModel::CAssociationRepository::TpairMorphableIdTypeFields(), nullptr);
    em.Flush();
    // The single row shows that the pair uses B's existing b_id as its from-field. A second b_id
    // made on A would give "A|b_id" here.
    EXPECT_EQ(store.keeper.Rows("SELECT e.name, f.name FROM AssociationField af JOIN Field f ON f.id = "
                                "af.fromField_id JOIN Entity e ON e.id = f.entity_id"),
              One("B|b_id"));
}

// An association goes with its last field pair, in the same flush.
TEST_F(AssociationClasses, AnAssociationGoesWithItsLastPair)
{
    OrmModel::XEntity person = m.Entity("Person"), address = m.Entity("Address");
    // Two pairs make four fields: a_id and a_code on the from side, id and code on the to side.
    OrmModel::XAssociation association = m.Repository<OrmModel::CAssociationRepository>().CreateAssociation(
        person, address, "person", "addresses",
        {{XString("a_id"), XString("id"), XString()}, {XString("a_code"), XString("code"), XString()}},
        OrmModel::CAssociationRepository::TpairMorphableIdTypeFields(), nullptr);
    em.Flush();
    OrmModel::XAssociationFieldArray pairs = association->GetAssociationFields(false);
    // Both handles are taken before anything is removed, so the second does not depend on the
    // list's positions after the first removal.
    OrmModel::XAssociationField first = pairs->Get(0), second = pairs->Get(1);
    em.Remove(first.GetPtr());
    em.Flush();
    EXPECT_EQ(store.keeper.Rows("SELECT (SELECT count(*) FROM Association), (SELECT count(*) FROM AssociationField)"),
              One("1|1"));
    em.Remove(second.GetPtr());
    em.Flush();
    // The association and its pairs are gone, yet all four fields stay: this cascade goes up to
    // the association and not on to the fields.
    EXPECT_EQ(store.keeper.Rows("SELECT (SELECT count(*) FROM Association), (SELECT count(*) FROM AssociationField), "
                                "(SELECT count(*) FROM Field)"),
              One("0|0|4"));
}

TEST_F(AssociationClasses, RelatedObjectsByRole)
{
    OrmModel::XEntity person = m.Entity("Person"), address = m.Entity("Address");
    // An association can be made with no field pairs. The roles are answered from its two entities
    // alone, without a flush.
    OrmModel::XAssociation association = m.Repository<OrmModel::CAssociationRepository>().CreateAssociation(
        person, address, "", "", {}, OrmModel::CAssociationRepository::TpairMorphableIdTypeFields(), nullptr);
    const char* entityType = typeid(OrmModel::ProjectModel::Entity).name();
    // "owner" and "local" name the first entity, "inverse" and "foreign" the second. The match is
    // case-sensitive, so "Owner" gives an empty handle, as do an unknown role and an empty one.
    for (const auto& c : std::vector<std::pair<const char*, const char*>>{{"owner", "Person"},
                                                                          {"local", "Person"},
                                                                          {"inverse", "Address"},
                                                                          {"foreign", "Address"},
                                                                          {"Owner", "(empty)"},
                                                                          {"other", "(empty)"},
                                                                          {"", "(empty)"}})
        EXPECT_EQ(EntityName(association->GetModelRelatedObject(entityType, c.first)), c.second) << c.first;
    // The type is checked as well as the role: a valid role with the type of a field still gives
    // an empty handle.
    EXPECT_TRUE(association->GetModelRelatedObject(typeid(OrmModel::ProjectModel::Field).name(), "owner").IsEmpty());
    EXPECT_EQ(association->GetOwnerProject(false).GetPtr(), m.project.GetPtr());
}

TEST_F(PlacementRepositories, RegionsCommentsAndUniversalObjectsAreAlwaysNew)
{
    auto& regions = m.Repository<OrmModel::CRegionRepository>();
    // The empty region handle makes a top-level region, which is stored with a null region_id.
    OrmModel::XRegion outer = regions.Create(m.module, OrmModel::XRegion(), "Area");
    // The caption is the same as the outer region's, yet a second region is made: Create does not
    // search for an existing one.
    OrmModel::XRegion inner = regions.Create(m.module, outer, "Area");
    auto& comments = m.Repository<OrmModel::CCommentRepository>();
    comments.Create(m.module, "Note");
    comments.Create(m.module, "Note");
    OrmModel::XUniversalObject object = m.Repository<OrmModel::CUniversalObjectRepository>().Create(m.module, "Thing");
    em.Flush();
    // The second column is 1 for a null region_id: "Area|1|1|1" is the outer region and
    // "Area|0|1|1" the inner one. Both carry the project although Create was given only the
    // module.
    EXPECT_EQ(store.keeper.Rows("SELECT caption, region_id IS NULL, module_id, ownerProject_id FROM Region ORDER BY "
                                "id"),
              (std::vector<std::string>{"Area|1|1|1", "Area|0|1|1"}));
    EXPECT_EQ(inner->GetOwnerRegion(false).GetPtr(), outer.GetPtr());
    EXPECT_EQ(store.keeper.Rows("SELECT count(*), group_concat(caption, ',') FROM Comment"), One("2|Note,Note"));
    // Create leaves localName null, unlike GetOrCreate, which fills it in for a universal object.
    EXPECT_EQ(store.keeper.Rows("SELECT name, localName IS NULL, ownerProject_id FROM UniversalObject"),
              One("Thing|1|1"));
    EXPECT_EQ(object->GetOwnerProject(false).GetPtr(), m.project.GetPtr());
}

TEST_F(PlacementRepositories, ACollectionHoldsAnEntityOnce)
{
    OrmModel::XCollection items = m.Collection("Items");
    OrmModel::XEntity item = m.Entity("Item");
    // The entity and the collection need their rows and ids first, because the existence check
    // below works on ids.
    em.Flush();
    auto& collections = m.Repository<OrmModel::CCollectionRepository>();
    auto& links = m.Repository<OrmModel::CCollectionEntityRepository>();
    EXPECT_FALSE(collections.ExistsCollectionEntity(items->GetId(), item->GetId()));
    // The last argument asks for an immediate flush, so the next check finds the link with no call
    // to em.Flush() in between.
    OrmModel::XCollectionEntity link = links.GetOrCreate(items, item, true);
    // Written at once with the flush flag.
    EXPECT_TRUE(collections.ExistsCollectionEntity(items->GetId(), item->GetId()));
    // The repeated call returns the same object and, as the count below shows, writes no second
    // row.
    EXPECT_EQ(links.GetOrCreate(items, item, true).GetPtr(), link.GetPtr());
    EXPECT_EQ(store.keeper.Rows("SELECT count(*) FROM CollectionEntity"), One("1"));
    EXPECT_EQ(links.GetOwnerCollectionId(link->GetId()), items->GetId());
    EXPECT_EQ(links.GetOwnerCollectionId(999), kNone);
    EXPECT_EQ(collections.GetProjectId(items->GetId()), m.project->GetId());
    EXPECT_EQ(collections.GetProjectId(999), kNone);
    EXPECT_EQ(link->GetOwnerProject(false).GetPtr(), m.project.GetPtr());
    // A link has no uuid of its own; callers get a null one and cannot use it to identify the
    // link.
    EXPECT_TRUE(link->GetUniversalUniqueIdentifier().IsNull());
}

// During an undo/redo replay the log removes what it recorded itself: no cascade of the classes.
TEST_F(RelationClasses, AReplayRemovesNoParentsOrFromFields)
{
    OrmModel::XEntity person = m.Entity("Person"), address = m.Entity("Address");
    OrmModel::XAssociation association = m.Repository<OrmModel::CAssociationRepository>().CreateAssociation(
        person, address, "", "", {{XString("a_id"), XString("id"), XString()}},
        OrmModel::CAssociationRepository::TpairMorphableIdTypeFields(), nullptr);
    // Person is the base and Address the derived entity, so one parent and one child record exist
    // before the removal.
    OrmModel::XInheritanceChild child =
        m.Repository<OrmModel::CInheritanceChildRepository>().GetOrCreate(person, address);
    em.Flush();
    {
        // The scope covers both the removals and the flush, so the flag is set at whichever of
        // these steps a cascade would run.
        CReplaying replaying;
        em.Remove(association->GetAssociationFields(false)->Get(0).GetPtr());
        em.Remove(child.GetPtr());
        em.Flush();
    }
    // The pair and the child are gone, while the association and the parent record stay with
    // nothing under them. Outside a replay the same removals would take both along.
    EXPECT_EQ(store.keeper.Rows("SELECT (SELECT count(*) FROM Association), (SELECT count(*) FROM AssociationField), "
                                "(SELECT count(*) FROM InheritanceParent), (SELECT count(*) FROM InheritanceChild)"),
              One("1|0|1|0"));
}

// A removed association leaves a deletion record with its uid; its field pairs leave none.
TEST_F(RelationClasses, RemovedRelationsAreRecorded)
{
    OrmModel::XEntity person = m.Entity("Person"), address = m.Entity("Address");
    OrmModel::XAssociation association = m.Repository<OrmModel::CAssociationRepository>().CreateAssociation(
        person, address, "", "", {{XString("a_id"), XString("id"), XString()}},
        OrmModel::CAssociationRepository::TpairMorphableIdTypeFields(), nullptr);
    em.Flush();
    // Both uids are read while the objects still exist, since the removal below takes the
    // association along with its only pair.
    const int associationUid = association->GetUid();
    const int pairUid = association->GetAssociationFields(false)->Get(0)->GetUid();
    em.Remove(association->GetAssociationFields(false)->Get(0).GetPtr());
    em.Flush();
    // Without this check the next one could not tell whose deletion was recorded: equal uids would
    // let a record of the pair pass for one of the association.
    EXPECT_NE(pairUid, associationUid);
    EXPECT_EQ(store.keeper.Rows("SELECT objectUid FROM DeletedObject"), One(std::to_string(associationUid).c_str()));
}

TEST_F(PlacementClasses, RegionsChainTheirParentsNamespacesAndExportPaths)
{
    // The directory of the project file is the root for relative paths: /work/p, then the module's
    // out, then the path of each region down the chain.
    m.project->SetFullFileName("/work/p/project.xml");
    m.module->SetRelativeImportExportPath("out");
    m.module->SetNamespace("\\App");
    auto& regions = m.Repository<OrmModel::CRegionRepository>();
    OrmModel::XRegion gen = regions.Create(m.module, OrmModel::XRegion(), "Generated");
    gen->SetRelativeImportExportPath("gen");
    gen->SetNamespace("\\App\\Gen");
    OrmModel::XRegion sub = regions.Create(m.module, gen, "Sub");
    sub->SetRelativeImportExportPath("sub");
    // An absolute path restarts the chain. This region drops /work/p/out and gives /abs, and the
    // region inside it continues from there with /abs/x.
    OrmModel::XRegion absolute = regions.Create(m.module, OrmModel::XRegion(), "Absolute");
    absolute->SetRelativeImportExportPath("/abs");
    OrmModel::XRegion inAbsolute = regions.Create(m.module, absolute, "Inner");
    inAbsolute->SetRelativeImportExportPath("x");
    EXPECT_EQ(VkTest::S(gen->GetAbsoluteExportPath().GetAsString()), "/work/p/out/gen");
    // The parent path of a region is the full path of the region around it, without its own part.
    EXPECT_EQ(VkTest::S(sub->GetAbsoluteParentExportPath().GetAsString()), "/work/p/out/gen");
    EXPECT_EQ(VkTest::S(sub->GetAbsoluteExportPath().GetAsString()), "/work/p/out/gen/sub");
    EXPECT_EQ(VkTest::S(absolute->GetAbsoluteExportPath().GetAsString()), "/abs");
    EXPECT_EQ(VkTest::S(inAbsolute->GetAbsoluteExportPath().GetAsString()), "/abs/x");
    // The namespace comes from the nearest container: the outer region for sub, the module for
    // gen, which lies in no region.
    EXPECT_EQ(VkTest::S(sub->GetParentNamespace()), "\\App\\Gen");
    EXPECT_EQ(VkTest::S(gen->GetParentNamespace()), "\\App");
    EXPECT_EQ(sub->GetModelDirectParent().GetPtr(), gen.GetPtr());
    EXPECT_EQ(gen->GetModelDirectParent().GetPtr(), m.module.GetPtr());

    OrmModel::XComment comment = m.Repository<OrmModel::CCommentRepository>().Create(m.module, "Note");
    EXPECT_EQ(comment->GetModelDirectParent().GetPtr(), m.module.GetPtr());
    // Placing the comment in a region changes its direct parent from the module to that region.
    comment->SetRegion(gen);
    EXPECT_EQ(comment->GetModelDirectParent().GetPtr(), gen.GetPtr());
    em.Flush();
}

// Collections and universal objects are found through the namespace search and made once.
TEST_F(PlacementRepositories, CollectionsAndUniversalObjectsAreFoundByNamespace)
{
    auto& collections = m.Repository<OrmModel::CCollectionRepository>();
    // The name is given without a leading backslash and stored with one. The local name is the
    // part after the last backslash.
    OrmModel::XCollection items = collections.GetOrCreate(m.module, "App\\Items");
    EXPECT_EQ(VkTest::S(items->GetName()), "\\App\\Items");
    EXPECT_EQ(VkTest::S(items->GetLocalName()), "Items");
    // The lookup through the project, with the full name, finds the collection before any flush
    // has written it.
    EXPECT_EQ(collections.GetOrCreate(m.project, "\\App\\Items").GetPtr(), items.GetPtr());
    OrmModel::XModule other;
    other->SetName("Other");
    other->SetLocalName("Other");
    other->SetProject(m.project);
    em.Persist(other.GetPtr());
    collections.GetOrCreate(other, "Bags");
    collections.GetOrCreate(other, "Bags2");
    // Bags and Bags2 belong to another module, yet both block the name here: uniqueness holds
    // across the project. The number goes up until a name is free, so Bags becomes Bags3.
    OrmModel::XCollection bags3 = collections.CreateUnique(m.module, "Bags");
    EXPECT_EQ(VkTest::S(bags3->GetName()), "Bags3");
    EXPECT_EQ(bags3->GetModule(false).GetPtr(), m.module.GetPtr());
    // A name that is still free is kept as it is, without a number.
    EXPECT_EQ(VkTest::S(collections.CreateUnique(m.module, "Boxes")->GetName()), "Boxes");
    // A referenced collection that is missing becomes a placeholder in "tmp".
    OrmModel::XCollection placeholder =
        collections.GetOrCreate(m.project, m.module, "Crates", OrmModel::SearchLocalNameInParentNamespaces, true);
    EXPECT_EQ(VkTest::S(placeholder->GetModule(false)->GetName()), "tmp");
    try
    {
        collections.GetOrCreate(m.module, "");
        ADD_FAILURE() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_NE(VkTest::S(e.GetMessage()).find("with NULL name"), std::string::npos);
    }

    auto& objects = m.Repository<OrmModel::CUniversalObjectRepository>();
    OrmModel::XUniversalObject thing = objects.GetOrCreate(m.module, "App\\Thing");
    EXPECT_EQ(VkTest::S(thing->GetName()), "\\App\\Thing");
    EXPECT_EQ(VkTest::S(thing->GetLocalName()), "Thing");
    // The bare name Thing finds \App\Thing because this search mode compares local names.
    EXPECT_EQ(
        objects.GetOrCreate(m.project, m.module, "Thing", OrmModel::SearchLocalNameInParentNamespaces, false).GetPtr(),
        thing.GetPtr());
    // The insert hook keeps the namespace of a qualified name.
    em.Flush();
    // The comparison ignores case, so BAGS3 collides with the stored Bags3.
    EXPECT_FALSE(collections.CheckNameUniqueness(m.project->GetId(), 0x7FFFFFFE, "BAGS3"));
    EXPECT_TRUE(collections.CheckNameUniqueness(m.project->GetId(), 0x7FFFFFFE, "Bags4"));
    // The same name counts as unique under a project id that no project has, so the check is
    // limited to the given project.
    EXPECT_TRUE(collections.CheckNameUniqueness(0x7FFFFFFE, 0x7FFFFFFE, "Bags3"));
    // Ordered by id, the names show the order of creation. Repeated lookups added no duplicates,
    // and the refused empty name left no row.
    EXPECT_EQ(store.keeper.Rows("SELECT group_concat(name, ',') FROM (SELECT name FROM Collection ORDER BY id)"),
              One("\\App\\Items,Bags,Bags2,Bags3,Boxes,Crates"));
}
} // namespace InheritanceAndPlacementTests
