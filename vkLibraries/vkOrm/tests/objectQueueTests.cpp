// The unit of work's object queue: states, queue order and the cascades of a removal.
// No store is involved: the cascades here are the queue's own, whatever the foreign-key mode.

#include "ormTestSupport.h"
#include "schema/testHolders.h"
#include "schema/testSchemaObjects.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectAssociationList.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/modelEntityPriorityLevel.h"
#include "vkLibraries/vkOrm/unitOfWork/objectQueue/objectQueue.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"
#include "vkLibraries/vkOrm/utility/ormIdentityMap.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace TestSchema;
using namespace Velkor::Orm::UnitOfWork;
using OrmTest::ThrownMessage;
using Velkor::Orm::COrmIdentityMap;
using Velkor::Orm::IOrmObjectAssociationList;
using Velkor::Orm::TenmObjectState;
using Velkor::Orm::XOrmObjectBase;
namespace Orm = Velkor::Orm;

// A to-many holder the queue can walk; counts how often its list is fetched.
class CListHolder : public TestSchema::CInverseManyHolderOf<IOrmObjectAssociationList>
{
public:
    using CInverseManyHolderOf::CInverseManyHolderOf;
    // The flag is ignored and the count goes up on every call, so a test can tell a list that was
    // walked from one that was skipped.
    std::vector<IOrmObject*> GetAssociatedObjectList(bool) override
    {
        ++m_fetches;
        return GetObjects();
    }
    // Never reset, so a test reads it as the total since the holder was created.
    int m_fetches = 0;
};

class CQProjectHolder : public CObjectHolder
{
public:
    // The members take their metadata from the schema singletons. The body then names the key and
    // registers the list before the association list is given its owner.
    explicit CQProjectHolder(IOrmObject* owner)
        : CObjectHolder(owner), m_id(CProjectId::Get()), m_diagrams(CProjectDiagramsAlias::Get().GetStaticObjectType())
    {
        SetPrimaryKey(m_id);
        RegisterAssociation(m_diagrams);
        GetAssociationList().SetAssociationsOwner(owner);
    }
    CIntegerKeyHolder m_id;
    CListHolder m_diagrams;
};

class CQDiagramHolder : public CObjectHolder
{
public:
    // The project link and the parent/children pair are separate associations. Parent and children
    // are two ends of one self-reference, so a diagram can be both a child and a parent, which the
    // cascade tests rely on.
    explicit CQDiagramHolder(IOrmObject* owner)
        : CObjectHolder(owner), m_id(CDiagramId::Get()),
          m_project(CDiagramProjectAlias::Get().GetStaticObjectType(), CDiagramProjectId::Get(), true, false),
          m_parent(CDiagramParentAlias::Get().GetStaticObjectType(), CDiagramParentId::Get(), false, true),
          m_children(CDiagramChildrenAlias::Get().GetStaticObjectType())
    {
        SetPrimaryKey(m_id);
        RegisterAssociation(m_project);
        RegisterAssociation(m_parent);
        RegisterAssociation(m_children);
        GetAssociationList().SetAssociationsOwner(owner);
    }
    CIntegerKeyHolder m_id;
    COwnerOneHolder m_project;
    COwnerOneHolder m_parent;
    CListHolder m_children;
};

class CQProject : public CTestObject<CQProject, CQProjectHolder, CProjectEntity>
{
};

class CQDiagram : public CTestObject<CQDiagram, CQDiagramHolder, CDiagramEntity>
{
};

// Built on first use, after the schema is registered in its own order.
std::vector<const CAssociationAliasMap*> Aliases()
{
    // The fixture's destructor resets the cascade flags of exactly these aliases. An alias whose
    // flags a test changes must be listed here, or the setting stays in the shared metadata and
    // affects later tests.
    return {&CProjectMainDiagramAlias::Get(), &CDiagramProjectAlias::Get(),  &CProjectDiagramsAlias::Get(),
            &CDiagramParentAlias::Get(),      &CDiagramChildrenAlias::Get(), &CDiagramTagDiagramAlias::Get(),
            &CDiagramTagsAlias::Get(),        &CDiagramTagTagAlias::Get(),   &CTagDiagramTagsAlias::Get()};
}

class ObjectQueue : public ::testing::Test
{
protected:
    ObjectQueue() : model(RegisterTestSchema()), staticMap(model), levels(model), queue(staticMap, levels, identityMap)
    {
    }
    // The queue lets go of its objects first, then the handles drop theirs, while the identity map
    // still exists. The flags are reset last because they belong to the alias singletons and would
    // outlive the fixture.
    ~ObjectQueue() override
    {
        queue.Clear();
        handles.clear();
        for (const CAssociationAliasMap* alias : Aliases())
            CAliasFlags::Set(*alias, false, false);
    }

    // A new object, or with id > 0 a loaded one known to the identity map.
    template <class T>
    T* Make(int id = 0)
    {
        T* object = new T();
        // The handle keeps the object alive until the fixture ends, so tests can use the raw
        // pointer even after the queue has forgotten the object.
        handles.emplace_back(new XOrmObjectBase(object));
        if (id > 0)
        {
            // Setting the id counts as a modification, so the flag is reset afterwards to make the
            // object look freshly loaded. The identity map entry is what makes the queue treat it
            // as managed.
            object->H().m_id.GetColumn().Set(id);
            object->GetDataHolder().ResetModifiedFlag(Orm::SerializeAll);
            identityMap.AddObject(object, Orm::IdentityMapBoth);
        }
        return object;
    }

    // Attaches both ends by hand, because a cascade from the project reads the list while one from
    // the diagram reads the to-one link. Nothing is queued here.
    static void Link(CQDiagram* diagram, CQProject* project)
    {
        diagram->H().m_project.AttachAssociatedObject(project);
        project->H().m_diagrams.AttachAssociatedObject(diagram);
    }
    // Both parameters have the same type, so their order matters: the child comes first, the
    // parent second.
    static void Link(CQDiagram* child, CQDiagram* parent)
    {
        child->H().m_parent.AttachAssociatedObject(parent);
        parent->H().m_children.AttachAssociatedObject(child);
    }

    // The numbers the tests expect: 0 is a new object the queue does not know, 1 is queued for
    // insert, 2 for update, 3 for deletion, and 4 is managed but not queued.
    int State(IOrmObject* object) const { return static_cast<int>(queue.GetObjectState(object)); }

    // The queued objects in level-index order, as "P"/"D" plus their ids (new objects: "P0").
    std::string QueueText() const
    {
        std::string text;
        for (const auto& level : queue.GetQueueContainer().GetLevelIndex())
            for (const CObjectQueueContainerItem* item : level.second)
            {
                // The static type decides the cast. Anything that is not a project is cast to a
                // diagram, so this helper works only while the tests queue these two entities.
                const bool project =
                    item->GetObject()->GetStaticObjectType() == CProjectEntity::Get().GetStaticObjectType();
                const int id = project ? static_cast<CQProject*>(item->GetObject())->H().m_id.GetColumn().Get()
                                       : static_cast<CQDiagram*>(item->GetObject())->H().m_id.GetColumn().Get();
                // A null id prints as 0, so several new objects of one entity look alike. The
                // number after the colon is the item's own queue state: a managed project 5 queued
                // for update gives "P5:2".
                text += (text.empty() ? "" : " ") + std::string(project ? "P" : "D") +
                        std::to_string(IntegerValue::IsNull(id) ? 0 : id) + ":" + std::to_string(item->GetState());
            }
        return text;
    }

    // Members are constructed in this order, and it matters: the static map and the levels are
    // built from the model, and the queue is given the static map, the levels and the identity
    // map.
    const CModelMap& model;
    Orm::ModelMap::CModelObjectStaticMap staticMap;
    Orm::ModelMap::CModelEntityPriorityLevel levels;
    COrmIdentityMap identityMap;
    CObjectQueue queue;
    std::vector<std::unique_ptr<XOrmObjectBase>> handles;
};

// Runs each sequence on an empty queue and compares the final state and size. A new object that is
// attached and removed ends at state 0 with size 0, as there is nothing to delete, while a managed
// one ends at state 3 with size 1.
TEST_F(ObjectQueue, StatesAfterPersistRemoveAndDetach)
{
    enum Op
    {
        A,
        R,
        D
    };
    struct Case
    {
        // Decides whether the object gets an id and an identity map entry, which is what separates
        // the two halves of the expected states.
        bool managed;
        std::vector<Op> ops;
        int state;
        size_t size;
    } cases[] = {
        {false, {}, 0, 0},     {false, {A}, 1, 1},   {false, {A, A}, 1, 1}, {false, {A, R}, 0, 0}, {false, {R}, 0, 0},
        {false, {A, D}, 0, 0}, {true, {}, 4, 0},     {true, {A}, 2, 1},     {true, {R}, 3, 1},     {true, {R, R}, 3, 1},
        {true, {R, A}, 2, 1},  {true, {A, R}, 3, 1}, {true, {R, D}, 4, 0},  {true, {A, A}, 2, 1},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // The increment happens before the id is computed, so each managed case gets its own id:
        // the first one is case 6, where n is already 7 and the id is 107. The identity map is not
        // emptied between cases, so ids must not repeat.
        SCOPED_TRACE("case " + std::to_string(n++));
        queue.Clear();
        CQProject* p = Make<CQProject>(c.managed ? 100 + n : 0);
        for (Op op : c.ops)
            op == A ? queue.Attach(p) : op == R ? queue.Remove(p) : queue.Detach(p);
        EXPECT_EQ(State(p), c.state);
        EXPECT_EQ(queue.GetSize(), c.size);
        EXPECT_EQ(queue.IsEmpty(), c.size == 0);
        if (c.managed)
        {
            EXPECT_TRUE(identityMap.ExistsObject(p)); // the queue never touches the identity map
        }
    }
}

TEST_F(ObjectQueue, ObjectsAreGroupedByLevelAndKeepTheirFirstPlace)
{
    CQDiagram* d1 = Make<CQDiagram>(1);
    CQProject* p0 = Make<CQProject>();
    CQDiagram* d2 = Make<CQDiagram>(2);
    CQProject* p5 = Make<CQProject>(5);
    // Diagrams and projects are queued alternately on purpose. The level index lists both projects
    // before the diagrams, and within a level the order of arrival remains: P0, P5, then D1, D2,
    // D3.
    queue.Attach(d1);
    queue.Attach(p0);
    queue.Remove(d2);
    queue.Attach(p5);
    CQDiagram* d3 = Make<CQDiagram>(3);
    queue.Attach(d3);
    // The expected texts below put projects first, which holds only if their level is the lower
    // one, so the test stops here otherwise.
    ASSERT_LT(levels.GetPrioritLevel(CProjectEntity::Get()), levels.GetPrioritLevel(CDiagramEntity::Get()));
    EXPECT_EQ(QueueText(), "P0:1 P5:2 D1:2 D2:3 D3:2");

    // A deletion brought back as an update, and an update turned into a deletion, stay put.
    queue.Attach(d2);
    queue.Remove(d1);
    EXPECT_EQ(QueueText(), "P0:1 P5:2 D1:3 D2:2 D3:2");

    // Forgetting an object leaves the others in order; an emptied list stays in the index.
    queue.Remove(p0);
    // Removing the new p0 is enough to forget it, but removing the managed p5 would queue a
    // deletion, so it has to be detached to leave the queue.
    queue.Detach(p5);
    EXPECT_EQ(QueueText(), "D1:3 D2:2 D3:2");
    EXPECT_EQ(queue.GetQueueContainer().GetLevelIndex().size(), 2u);
    EXPECT_EQ(queue.GetSize(), 3u);
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(QueueText(), "");
}

TEST_F(ObjectQueue, QueuedObjectStaysAliveUntilTheQueueLetsGo)
{
    int deleted = 0;
    // Counts destructions through a reference to the test's local variable, so the count can still
    // be read once the object is gone.
    struct CCounted : CQProject
    {
        explicit CCounted(int& counter) : m_counter(counter) {}
        ~CCounted() override { ++m_counter; }
        int& m_counter;
    };
    // Not created with Make, whose handle would keep the object alive to the end of the test. Once
    // the inner block closes, the queue holds the only reference.
    CCounted* kept = new CCounted(deleted);
    {
        XOrmObjectBase handle(kept);
        queue.Attach(kept);
    }
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(State(kept), 1);
    queue.Remove(kept); // never written: forgotten, and the last reference goes
    // The pointer dangles from here on, so only the counter and the queue may be looked at.
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(ObjectQueue, Errors)
{
    const std::string nullMessage = "NULL ptr can't be handled by UOW QUEUE]";
    EXPECT_EQ(ThrownMessage([&] { queue.Attach(nullptr); }), nullMessage);
    EXPECT_EQ(ThrownMessage([&] { queue.Remove(nullptr); }), nullMessage);
    EXPECT_EQ(ThrownMessage([&] { queue.Detach(nullptr); }), nullMessage);

    // A managed object in a state only the flusher sets is no state the queue can answer.
    CQProject* p = Make<CQProject>(7);
    // The item goes straight into the container, since attaching and removing lead only to states
    // 1 to 3. In the message, idmap:1 and uow:1 say that the object is in both the identity map
    // and the queue, and 4 is the item's state, not the "managed" 4 that State returns.
    queue.GetQueueContainer().AddObject(p, UOWObjectStateInsertedWithoutLink);
    EXPECT_EQ(ThrownMessage([&] { queue.GetObjectState(p); }), "Unknown UOW object state [idmap:1, uow:1, state: 4]");
    EXPECT_EQ(ThrownMessage([&] { queue.Attach(p); }), "Unknown UOW object state [idmap:1, uow:1, state: 4]");
}

TEST_F(ObjectQueue, CascadeRemoveWalksListsRecursivelyAndSkipsDeletedObjects)
{
    // The first flag turns on cascade-remove, the second cascade-set-null.
    CAliasFlags::Set(CProjectDiagramsAlias::Get(), true, false);
    CAliasFlags::Set(CDiagramChildrenAlias::Get(), true, false);
    CQProject* p = Make<CQProject>(1);
    CQDiagram* d1 = Make<CQDiagram>(11);
    CQDiagram* d2 = Make<CQDiagram>(12);
    CQDiagram* d3 = Make<CQDiagram>(13);
    CQDiagram* d4 = Make<CQDiagram>(14);
    // The resulting tree: project 1 holds diagrams 11 and 12, diagram 14 is a child of 11, and 13
    // is a child of 12.
    Link(d1, p);
    Link(d2, p);
    Link(d3, d2);
    Link(d4, d1);
    queue.Remove(d1); // d1 and its child d4 first
    EXPECT_EQ(QueueText(), "D11:3 D14:3");
    EXPECT_EQ(d1->H().m_children.m_fetches, 1);

    // The project's list leads to 11, which is already deleted and skipped, and then to 12, which
    // brings in 13. P1 is queued last but printed first because of its level.
    queue.Remove(p);
    EXPECT_EQ(QueueText(), "P1:3 D11:3 D14:3 D12:3 D13:3");
    EXPECT_EQ(d1->H().m_children.m_fetches, 1); // already deleted: not visited again
    EXPECT_EQ(d2->H().m_children.m_fetches, 1);
}

TEST_F(ObjectQueue, CascadeCyclesEnd)
{
    // Managed objects: a cycle of children.
    CAliasFlags::Set(CDiagramChildrenAlias::Get(), true, false);
    CQDiagram* a = Make<CQDiagram>(1);
    CQDiagram* b = Make<CQDiagram>(2);
    // Each diagram is now both parent and child of the other. Removing a reaches b, and b leads
    // back to a, where the walk must stop because a is already queued for deletion.
    Link(b, a);
    Link(a, b);
    queue.Remove(a);
    EXPECT_EQ(QueueText(), "D1:3 D2:3");

    // New objects: both directions of the project link cascade; removing forgets them all.
    CAliasFlags::Set(CProjectDiagramsAlias::Get(), true, false);
    CAliasFlags::Set(CDiagramProjectAlias::Get(), true, false);
    queue.Clear();
    CQProject* p = Make<CQProject>();
    CQDiagram* d = Make<CQDiagram>();
    CQDiagram* e = Make<CQDiagram>();
    Link(d, p);
    Link(e, p);
    queue.Attach(p);
    queue.Attach(d);
    queue.Attach(e);
    // The removal runs from d to its project and from there to e. The project's list also leads
    // back to d, which by then is unknown to the queue, and removing an unknown object does not
    // cascade.
    queue.Remove(d);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(State(e), 0);
}

TEST_F(ObjectQueue, RemovingAnUnknownObjectDoesNotCascade)
{
    CAliasFlags::Set(CProjectDiagramsAlias::Get(), true, false);
    CQProject* p = Make<CQProject>();
    CQDiagram* d = Make<CQDiagram>(3);
    Link(d, p);
    // The project is new and was never queued, so there is nothing to forget. The fetch count of 0
    // shows that its list is not even read, and the managed diagram stays at state 4.
    queue.Remove(p);
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(p->H().m_diagrams.m_fetches, 0);
    EXPECT_EQ(State(d), 4);
}

TEST_F(ObjectQueue, CascadeSetNullClearsTheRelatedLinkAndQueuesTheRelatedObject)
{
    // A list: every child loses its parent and is queued (update when managed, insert when new).
    CAliasFlags::Set(CDiagramChildrenAlias::Get(), false, true);
    CQDiagram* parent = Make<CQDiagram>(1);
    CQDiagram* loaded = Make<CQDiagram>(2);
    CQDiagram* fresh = Make<CQDiagram>();
    CQDiagram* gone = Make<CQDiagram>(4);
    Link(loaded, parent);
    Link(fresh, parent);
    Link(gone, parent);
    // Removed before its parent, so that the cascade meets a child that is already queued for
    // deletion.
    queue.Remove(gone);
    queue.Remove(parent);
    // All of them are diagrams on one level, so this is the order of queueing: the removed child,
    // the parent, then the two remaining children in list order.
    EXPECT_EQ(QueueText(), "D4:3 D1:3 D2:2 D0:1");
    EXPECT_EQ(loaded->H().m_parent.GetAssociatedObject(), nullptr);
    // Dropping the object pointer alone is not enough: the key must become null and the link must
    // count as modified.
    EXPECT_TRUE(loaded->H().m_parent.GetKey().IsNull());
    EXPECT_TRUE(loaded->H().m_parent.IsModified());
    EXPECT_EQ(fresh->H().m_parent.GetAssociatedObject(), nullptr);
    EXPECT_EQ(gone->H().m_parent.GetAssociatedObject(), parent); // already deleted: left alone
}

TEST_F(ObjectQueue, CascadeOverAToOneLink)
{
    // The same link with one flag on at a time. With cascade-remove the project is deleted too and
    // the link stays; with cascade-set-null the project is queued as an update and the deleted
    // diagram loses its link.
    struct Case
    {
        bool remove;
        const char* queued;
        bool linkKept;
    } cases[] = {{true, "P1:3 D2:3", true}, {false, "P1:2 D2:3", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.remove ? "cascade-remove" : "cascade-set-null");
        // Both cases use ids 1 and 2, so the queue and the identity map are emptied before the
        // objects are created again.
        queue.Clear();
        identityMap.DetachAllObjects();
        CAliasFlags::Set(CDiagramProjectAlias::Get(), c.remove, !c.remove);
        CQProject* p = Make<CQProject>(1);
        CQDiagram* d = Make<CQDiagram>(2);
        Link(d, p);
        queue.Remove(d);
        EXPECT_EQ(QueueText(), c.queued);
        EXPECT_EQ(d->H().m_project.GetAssociatedObject() == p, c.linkKept);
    }
}
} // namespace
