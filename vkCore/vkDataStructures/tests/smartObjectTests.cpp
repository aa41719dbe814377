#include "vkCore/vkDataStructures/smartObject/smartObject.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Velkor;
using namespace Velkor::SmartObject3;

namespace
{
std::vector<std::string> g_deleted;

class IThing : public ISmartObject
{
public:
    virtual std::string Name() const = 0;
};

// A model-like object: one member handle and one member list, both owned by it.
class CGraphNode;
typedef CSingleContainer<CGraphNode, CMemoryManagerGraphImpl, IThing> XNode;
typedef CCollectionContainer<CGraphNode, CInnerContainerStl, std::vector, CMemoryManagerGraphImpl, IThing> XNodeArray;
typedef CSingleContainer<IThing, CMemoryManagerGraphImpl, IThing> XThing;

class CGraphNode : public IThing
{
public:
    explicit CGraphNode(std::string name = "default") : m_name(std::move(name))
    {
        m_link.SetParentObject(this);
        m_children.SetParentObject(this);
    }
    ~CGraphNode() override { g_deleted.push_back(m_name); }
    std::string Name() const override { return m_name; }

    std::string m_name;
    XNode m_link;
    XNodeArray m_children;
};

class COther : public IThing
{
public:
    std::string Name() const override { return "other"; }
    ~COther() override { g_deleted.push_back("other"); }
};

// Still holds its object when the manager is destroyed at exit (see below).
XNode g_exitHandle;

CMemoryManagerGraphImpl& Graph()
{
    return CMemoryManagerGraphImpl::Instance();
}

using VkTest::MessageOf;

class SmartObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { g_deleted.clear(); }
    void TearDown() override { EXPECT_TRUE(Graph().IsMemoryManagerEmpty()); }
};
} // namespace

TEST_F(SmartObjectTest, RootReferencesCountAndDeleteAtZero)
{
    CGraphNode* node = new CGraphNode("a");
    EXPECT_EQ(0, Graph().AttachObject(nullptr, nullptr, nullptr));
    EXPECT_EQ(1, Graph().AttachObject(node, nullptr, nullptr));
    EXPECT_EQ(2, Graph().AttachObject(node, nullptr, nullptr));
    EXPECT_EQ(1, Graph().DetachObject(node, nullptr, nullptr, true, false));
    EXPECT_TRUE(g_deleted.empty());
    EXPECT_EQ(0, Graph().DetachObject(nullptr, nullptr, nullptr, true, false));
    EXPECT_EQ(0, Graph().DetachObject(node, nullptr, nullptr, true, false));
    EXPECT_EQ(std::vector<std::string>({"a"}), g_deleted);
}

TEST_F(SmartObjectTest, TwoObjectsHoldingEachOtherAreCollectedWithTheLastRoot)
{
    XNode a(new CGraphNode("a"));
    XNode b(new CGraphNode("b"));
    a->m_link = b;
    b->m_link = a;
    EXPECT_EQ(2, Graph().ObjectReferencesCount(a.GetPtr()));

    b.Detach();
    EXPECT_TRUE(g_deleted.empty());
    EXPECT_EQ(1, Graph().ObjectReferencesCount(a->m_link.GetPtr()));

    a.Detach();
    std::sort(g_deleted.begin(), g_deleted.end());
    EXPECT_EQ(std::vector<std::string>({"a", "b"}), g_deleted);
}

TEST_F(SmartObjectTest, CycleReachedFromAnotherRootSurvives)
{
    XNode a(new CGraphNode("a"));
    XNode b(new CGraphNode("b"));
    XNode extra = b;
    a->m_link = b;
    b->m_link = a;
    b.Detach();
    a.Detach();
    EXPECT_TRUE(g_deleted.empty());
    EXPECT_EQ(2u, Graph().TotalObjectsCount());
    extra.Detach();
    EXPECT_EQ(2u, g_deleted.size());
}

TEST_F(SmartObjectTest, ChainIsDeletedInOrder)
{
    XNode a(new CGraphNode("a"));
    a->m_link.Attach(new CGraphNode("b"));
    a->m_link->m_link.Attach(new CGraphNode("c"));
    a.Detach();
    EXPECT_EQ(std::vector<std::string>({"a", "b", "c"}), g_deleted);
}

// An object held only by itself, through its handle and twice through its list, is collected
// with its last root, and the graph keeps no link of it.
TEST_F(SmartObjectTest, AnObjectHoldingItselfIsCollectedWithItsLastRoot)
{
    XNode a(new CGraphNode("a"));
    a->m_link = a;
    a->m_children->Add(a.GetPtr());
    a->m_children->Add(a.GetPtr());
    EXPECT_EQ(3, Graph().ObjectReferencesCount(a.GetPtr()));
    a.Detach();
    EXPECT_EQ(std::vector<std::string>({"a"}), g_deleted);
}

TEST_F(SmartObjectTest, PostponedCollectionRunsOnceLowestAddressFirst)
{
    XNode a(new CGraphNode("a"));
    XNode b(new CGraphNode("b"));
    a->m_link = b;
    b->m_link = a;
    CGraphNode* pa = a.GetPtr();
    // Drop the root references by hand, asking for postponement.
    b.Detach();
    Graph().AttachObject(pa, nullptr, nullptr);
    a.Detach();
    EXPECT_EQ(0, Graph().DetachObject(pa, nullptr, nullptr, true, true));
    EXPECT_TRUE(g_deleted.empty());
    EXPECT_EQ(2u, Graph().TotalObjectsCount());
    Graph().RunDelayedGarbageCollector();
    EXPECT_EQ(2u, g_deleted.size());
    Graph().RunDelayedGarbageCollector();
    EXPECT_EQ(2u, g_deleted.size());
}

TEST_F(SmartObjectTest, EmptyHandleAccessFollowsItsPolicy)
{
    XNode node;
    EXPECT_EQ("default", node->Name());
    EXPECT_EQ(1, Graph().ObjectReferencesCount(node.GetPtr()));

    XThing thing;
    EXPECT_EQ("Can't access NULL object [" + std::string(typeid(IThing).name()) + "]",
              MessageOf([&] { thing->Name(); }));
    EXPECT_TRUE(thing.IsEmpty());
}

TEST_F(SmartObjectTest, AttachChecksTheTypeAndReleasesThePreviousObject)
{
    XNode node(new CGraphNode("first"));
    COther* other = new COther();
    XThing keep(other);
    EXPECT_EQ("Can't convert ISmartObject to object of type [" + std::string(typeid(COther).name()) + "] to type [" +
                  typeid(CGraphNode).name() + "]",
              MessageOf([&] { node.Attach(other); }));
    EXPECT_TRUE(node.IsEmpty());
    EXPECT_EQ(std::vector<std::string>({"first"}), g_deleted);

    EXPECT_EQ(other, keep.Attach(other)); // same object: kept, not released
    EXPECT_EQ(1, Graph().ObjectReferencesCount(other));
    keep = keep;
    EXPECT_EQ(1, Graph().ObjectReferencesCount(other));
    EXPECT_EQ(nullptr, keep.Attach(nullptr));
    EXPECT_TRUE(keep.IsEmpty());
    EXPECT_EQ(2u, g_deleted.size());
}

TEST_F(SmartObjectTest, ListAddRemoveGetAndErrors)
{
    XNodeArray list;
    CGraphNode* a = new CGraphNode("a");
    CGraphNode* b = new CGraphNode("b");
    list->Add(a);
    list->Add(a);
    list->Add(nullptr);
    list->Add(b);
    ASSERT_EQ(2u, list->size());
    EXPECT_EQ(a, list->GetAt(0));
    EXPECT_TRUE(list->Contains(b));

    COther other;
    EXPECT_EQ("Convert from TBaseObject failed, can't convert object of type [" + std::string(typeid(COther).name()) +
                  "] to type [" + typeid(CGraphNode).name() + "]",
              MessageOf([&] { list->Add(&other); }));
    EXPECT_EQ("Can't remove object of type [" + std::string(typeid(COther).name()) +
                  "] from container. Object is missing",
              MessageOf([&] { list->Remove(&other); }));
    EXPECT_EQ("Required index for object[" + std::string(typeid(CGraphNode).name()) +
                  "] is out of bounds (required 2, size is 2)",
              MessageOf([&] { list->Get(2); }));
    EXPECT_EQ("Can't detach object of type [" + std::string(typeid(ISmartObject).name()) +
                  "] from container. Object is unknown",
              MessageOf([&] { list->OnGarbageCollectorDetach(nullptr); }));

    {
        XNode held = list->Get(1);
        EXPECT_EQ("b", held->Name());
        list->Remove(b);
        EXPECT_TRUE(g_deleted.empty()); // the handle still holds it
    }
    EXPECT_EQ(std::vector<std::string>({"b"}), g_deleted);
    std::vector<std::string> names;
    for (CGraphNode* node : *list)
        names.push_back(node->Name());
    EXPECT_EQ(std::vector<std::string>({"a"}), names);
    g_deleted.clear();
    list.Detach();
    EXPECT_EQ(std::vector<std::string>({"a"}), g_deleted);
    g_deleted.clear();
}

// A list answers membership by its elements while short and by an index once long: at every
// length about that change, an element added twice is listed once, every element is a member,
// a removed one is none (and may come back, last), and the elements stay in the order of adding.
TEST_F(SmartObjectTest, ListMembershipHoldsAtEveryLength)
{
    CGraphNode outsider("outsider");
    for (const size_t count : {1u, 15u, 16u, 17u, 18u, 40u})
    {
        XNodeArray list;
        std::vector<CGraphNode*> nodes;
        for (size_t i = 0; i < count; ++i)
        {
            nodes.push_back(new CGraphNode("n" + std::to_string(i)));
            list->Add(nodes.back());
            list->Add(nodes.front());
            list->Add(nodes.back());
        }
        ASSERT_EQ(count, list->size()) << count;
        for (CGraphNode* node : nodes)
            EXPECT_TRUE(list->Contains(node)) << count << " " << node->Name();
        EXPECT_FALSE(list->Contains(&outsider)) << count;

        // The first element, held by a handle meanwhile, is removed and added again.
        XNode first = list->Get(0);
        list->Remove(nodes.front());
        EXPECT_FALSE(list->Contains(nodes.front())) << count;
        EXPECT_EQ(count - 1, list->size());
        list->Add(nodes.front());
        list->Add(nodes.front());
        EXPECT_TRUE(list->Contains(nodes.front())) << count;
        std::vector<CGraphNode*> listed(list->begin(), list->end());
        std::vector<CGraphNode*> expected(nodes.begin() + 1, nodes.end());
        expected.push_back(nodes.front());
        EXPECT_EQ(expected, listed) << count;
        first.Detach();
        list.Detach();
        EXPECT_EQ(count, g_deleted.size()) << count;
        g_deleted.clear();
    }
}

TEST_F(SmartObjectTest, ListCopiesShareOneList)
{
    XNodeArray first;
    XNodeArray second = first; // empty: nothing shared yet
    first->Add(new CGraphNode("a"));
    second = first;
    EXPECT_EQ(first.GetPtr(), second.GetPtr());
    second->Add(new CGraphNode("b"));
    EXPECT_EQ(2u, first->size());
    EXPECT_EQ(&first, first.GetPtr()->GetParentObject());
    first.Detach();
    EXPECT_TRUE(g_deleted.empty());
    second.Detach();
    EXPECT_EQ(2u, g_deleted.size());
}

TEST_F(SmartObjectTest, ListOfObjectsInACycleIsCollectedByItsDestructor)
{
    {
        XNodeArray list;
        CGraphNode* a = new CGraphNode("a");
        CGraphNode* b = new CGraphNode("b");
        list->Add(a);
        list->Add(b);
        a->m_link.Attach(b);
        b->m_link.Attach(a);
    }
    EXPECT_EQ(2u, g_deleted.size());
}

TEST_F(SmartObjectTest, CycleThroughAMemberListIsCollected)
{
    XNode a(new CGraphNode("a"));
    {
        XNode b(new CGraphNode("b"));
        a->m_children->Add(b.GetPtr());
        b->m_link = a;
    }
    EXPECT_TRUE(g_deleted.empty());
    a.Detach();
    std::sort(g_deleted.begin(), g_deleted.end());
    EXPECT_EQ(std::vector<std::string>({"a", "b"}), g_deleted);
}

// A model-like hierarchy that its last root lets go: a project whose list holds more entities than
// a release of many children walks for, each entity linking back to the project, its list holding
// itself, its fields (which link back to it) and the next entity (the last entity's the first).
// Below the hierarchy, one object is held by the lists of two fields only, another by a field's
// list and by a root of its own. The collection deletes every object of the hierarchy and the
// object only it held, each once, and keeps the object the other root holds with what that object
// holds, until that root goes too.
TEST_F(SmartObjectTest, CollectedHierarchyGoesOnceAndKeepsWhatAnotherRootHolds)
{
    const size_t entities = 100;
    const size_t fields = 3;
    std::vector<std::string> expected;
    XNode kept(new CGraphNode("kept"));
    kept->m_link.Attach(new CGraphNode("kept's link"));
    {
        XNode project(new CGraphNode("project"));
        expected.push_back("project");
        CGraphNode* shared = new CGraphNode("shared");
        expected.push_back("shared");
        std::vector<CGraphNode*> all;
        for (size_t e = 0; e < entities; ++e)
        {
            CGraphNode* entity = new CGraphNode("e" + std::to_string(e));
            all.push_back(entity);
            expected.push_back(entity->m_name);
            project->m_children->Add(entity);
            entity->m_link = project;
            entity->m_children->Add(entity);
            for (size_t f = 0; f < fields; ++f)
            {
                CGraphNode* field = new CGraphNode(entity->m_name + "f" + std::to_string(f));
                expected.push_back(field->m_name);
                entity->m_children->Add(field);
                field->m_link.Attach(entity);
            }
        }
        for (size_t e = 0; e < entities; ++e)
            all[e]->m_children->Add(all[(e + 1) % entities]);
        all[0]->m_children->GetAt(1)->m_children->Add(kept.GetPtr());
        all[1]->m_children->GetAt(1)->m_children->Add(shared);
        all[entities - 1]->m_children->GetAt(fields)->m_children->Add(shared);
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> deleted = g_deleted;
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(expected, deleted);
    EXPECT_EQ(2u, Graph().ObjectsCount(typeid(CGraphNode)));
    EXPECT_EQ("kept's link", kept->m_link->Name());
    g_deleted.clear();
    kept.Detach();
    EXPECT_EQ(std::vector<std::string>({"kept", "kept's link"}), g_deleted);
}

TEST_F(SmartObjectTest, KeepAliveSetHoldsUntilCleared)
{
    CNonUniformHeapContainer<CMemoryManagerGraphImpl> keep;
    CGraphNode* node = new CGraphNode("kept");
    {
        XNode handle(node);
        CNonUniformHeapContainerItem* item = keep.AddObject(node);
        EXPECT_EQ(item, keep.AddObject(node));
    }
    EXPECT_TRUE(g_deleted.empty());
    {
        XNode a(new CGraphNode("a"));
        a->m_link.Attach(node);
        node->m_link = a; // a cycle that the set anchors
    }
    EXPECT_TRUE(g_deleted.empty());
    keep.Clear();
    std::sort(g_deleted.begin(), g_deleted.end());
    EXPECT_EQ(std::vector<std::string>({"a", "kept"}), g_deleted);
}

TEST_F(SmartObjectTest, KeepAliveSetTakesEveryObjectOfAListOnce)
{
    CNonUniformHeapContainer<CMemoryManagerGraphImpl> keep;
    {
        XNodeArray empty;
        keep.AddObjects(empty);
        EXPECT_EQ(0u, keep.size());
        EXPECT_TRUE(empty.IsEmpty());
    }
    {
        XNodeArray list;
        list->Add(new CGraphNode("first"));
        list->Add(new CGraphNode("second"));
        keep.AddObjects(list);
        keep.AddObjects(list);
        EXPECT_EQ(2u, keep.size());
    }
    // The list is gone; the set alone keeps its objects until it is cleared.
    EXPECT_TRUE(g_deleted.empty());
    keep.Clear();
    std::sort(g_deleted.begin(), g_deleted.end());
    EXPECT_EQ(std::vector<std::string>({"first", "second"}), g_deleted);
    keep.Clear();
    EXPECT_EQ(2u, g_deleted.size());
}

TEST_F(SmartObjectTest, ObjectOfAnotherThreadIsNeitherDetachedNorDeleted)
{
    XNode* handle = nullptr;
    CGraphNode* live = nullptr;
    bool ready = false, release = false;
    std::mutex mutex;
    std::condition_variable changed;
    std::thread owner([&] {
        handle = new XNode(new CGraphNode("live"));
        live = handle->GetPtr();
        std::unique_lock<std::mutex> lock(mutex);
        ready = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
        delete handle;
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return ready; });
    }
    const std::string expected =
        "Object of type [" + std::string(typeid(CGraphNode).name()) + "] is managed by another thread";
    // From a thread with a graph of its own (this one) and from one without a graph.
    XNode mine(new CGraphNode("mine"));
    EXPECT_EQ(expected, MessageOf([&] { Graph().DetachObject(live, nullptr, nullptr, true, false); }));
    std::string fromBareThread;
    std::thread([&] {
        fromBareThread = MessageOf([&] { Graph().DetachObject(live, nullptr, nullptr, true, false); });
    }).join();
    EXPECT_EQ(expected, fromBareThread);
    // Attaching it here is refused too, and the handle stays empty.
    XNode copy;
    EXPECT_EQ(expected, MessageOf([&] { copy.Attach(live); }));
    EXPECT_TRUE(copy.IsEmpty());
    // Copying the owner's handle here is refused, so the handle cannot later release it here.
    EXPECT_EQ(expected, MessageOf([&] { copy = *handle; }));
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_TRUE(g_deleted.empty());

    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
        changed.notify_all();
    }
    owner.join();
    EXPECT_EQ(std::vector<std::string>({"live"}), g_deleted);
    mine.Detach();
    EXPECT_EQ(2u, g_deleted.size());
}

TEST_F(SmartObjectTest, ObjectLeftByAnEndedThreadIsNotDeletedElsewhere)
{
    XNode* owned = nullptr;
    std::thread([&] { owned = new XNode(new CGraphNode("orphan")); }).join();
    CGraphNode* object = owned->GetPtr();
    // The thread's graph went with the thread, the object did not.
    EXPECT_TRUE(g_deleted.empty());
    std::thread([&] { EXPECT_EQ(0, Graph().DetachObject(object, nullptr, nullptr, true, false)); }).join();
    EXPECT_TRUE(g_deleted.empty());
    // A thread with a graph reports the unknown object as a failed check.
    XNode mine(new CGraphNode("mine"));
    EXPECT_THROW(Graph().DetachObject(object, nullptr, nullptr, true, false), CException);
    EXPECT_EQ(std::vector<std::string>(), g_deleted);
    delete owned; // its refused release is dropped by the destructor
    delete object;
    mine.Detach();
    g_deleted.clear();
}

TEST_F(SmartObjectTest, CountingManagerCountsAndDeletesAtZero)
{
    CMemoryManagerBaseImpl manager;
    CGraphNode* node = new CGraphNode("counted");
    EXPECT_EQ(0, manager.AttachObject(nullptr, nullptr, nullptr));
    EXPECT_EQ(1, manager.AttachObject(node, nullptr, nullptr));
    EXPECT_EQ(2, manager.AttachObject(node, nullptr, nullptr));
    EXPECT_EQ(1u, manager.ObjectsCount(typeid(CGraphNode)));
    EXPECT_EQ(1, manager.DetachObject(node, nullptr, nullptr, true, false));
    EXPECT_EQ(0, manager.DetachObject(node, nullptr, nullptr, true, false));
    EXPECT_EQ(std::vector<std::string>({"counted"}), g_deleted);
    EXPECT_EQ(0, manager.DetachObject(node, nullptr, nullptr, true, false));

    manager.AttachObject(new CGraphNode("left"), nullptr, nullptr);
    manager.Clear();
    EXPECT_EQ(0u, manager.TotalObjectsCount());
    EXPECT_EQ(2u, g_deleted.size());

    // A result-like handle on the counting manager: made on first access, shared by copies.
    typedef CSingleContainer<CGraphNode, CMemoryManagerBaseImpl, ISmartObject> XCounted;
    {
        XCounted result;
        EXPECT_EQ("default", result->Name());
        XCounted copy = result;
        EXPECT_EQ(2, CMemoryManagerBaseImpl::Instance().ObjectReferencesCount(result.GetPtr()));
    }
    EXPECT_EQ(3u, g_deleted.size());
}

// The manager deletes what is left in the main thread's graph when it is destroyed at exit;
// a handle destroyed after it must not delete that object a second time (the sanitizer run
// checks the exit).
TEST(SmartObjectExitTest, HandleOutlivingTheManagerDoesNotDeleteAgain)
{
    g_exitHandle.Attach(new CGraphNode("exit"));
    EXPECT_EQ(1, Graph().ObjectReferencesCount(g_exitHandle.GetPtr()));
}

namespace
{
struct stPlainObject : ISmartObject
{
};
struct stPlainHolder : ISmartObjectHolder
{
    void OnGarbageCollectorDetach(ISmartObject*) override {}
    bool IsWeakHolder() const override { return false; }
};

// The answer the cycle search must give, from the test's own record of the graph: no owner
// reached from the object (held object to the owner of its holder) holds a root reference, and
// the object reaches itself.
struct stRecordedEdge
{
    size_t owner, held;
    bool live; // false once the owner's vertex went
};
bool ReferenceMemoryOnlyCycle(size_t start, const std::vector<int>& roots, const std::vector<stRecordedEdge>& edges)
{
    std::vector<bool> seen(roots.size(), false);
    std::vector<size_t> pending(1, start);
    seen[start] = true;
    bool foundStart = false;
    while (!pending.empty())
    {
        const size_t object = pending.back();
        pending.pop_back();
        if (roots[object] != 0)
            return false;
        for (const stRecordedEdge& edge : edges)
            if (edge.live && edge.held == object)
            {
                foundStart = foundStart || edge.owner == start;
                if (!seen[edge.owner])
                {
                    seen[edge.owner] = true;
                    pending.push_back(edge.owner);
                }
            }
    }
    return foundStart;
}
} // namespace

// Random graphs whose root references and edges come and go: after every change the search gives
// the reference answer for every object without a root reference, also where an earlier search
// went over an edge or a root that is gone now.
TEST_F(SmartObjectTest, CycleSearchFollowsTheGraphAsItStands)
{
    CMemoryManagerGraphImpl& graph = Graph();
    for (unsigned seed = 1; seed <= 30; ++seed)
    {
        std::mt19937 random(seed);
        const size_t count = 4 + seed % 13;
        std::vector<stPlainObject> objects(count);
        std::vector<int> roots(count, 1);
        std::vector<bool> registered(count, true);
        std::vector<stRecordedEdge> edges; // holder i is the holder of edges[i]
        std::vector<std::unique_ptr<stPlainHolder>> holders;
        auto addEdge = [&](size_t owner, size_t held) {
            holders.emplace_back(new stPlainHolder);
            edges.push_back({owner, held, true});
            graph.AttachObject(&objects[held], holders.back().get(), &objects[owner]);
            registered[held] = true;
        };
        // A detach that leaves no reference removes the vertex and the edges it owns.
        auto afterDetach = [&](size_t object) {
            if (roots[object] != 0)
                return;
            for (const stRecordedEdge& edge : edges)
                if (edge.held == object)
                    return;
            registered[object] = false;
            for (stRecordedEdge& edge : edges)
                if (edge.owner == object)
                    edge.live = false;
        };
        for (size_t i = 0; i < count; ++i)
            graph.AttachObject(&objects[i], nullptr, nullptr);
        for (size_t i = 0; i < 2 * count; ++i)
        {
            // One draw a statement: the order of a call's arguments differs between compilers.
            const size_t owner = random() % count;
            const size_t held = random() % count;
            addEdge(owner, held);
        }
        for (int step = 0; step < 300; ++step)
        {
            const size_t object = random() % count;
            switch (random() % 4)
            {
            case 0:
                ++roots[object];
                graph.AttachObject(&objects[object], nullptr, nullptr);
                registered[object] = true;
                break;
            case 1:
                if (roots[object] > 0)
                {
                    // A delayed collection only queues the object: the test owns the objects.
                    --roots[object];
                    graph.DetachObject(&objects[object], nullptr, nullptr, false, true);
                    afterDetach(object);
                }
                break;
            case 2:
                if (!edges.empty())
                {
                    const size_t at = random() % edges.size();
                    const stRecordedEdge edge = edges[at];
                    std::unique_ptr<stPlainHolder> holder = std::move(holders[at]);
                    edges.erase(edges.begin() + at);
                    holders.erase(holders.begin() + at);
                    graph.DetachObject(&objects[edge.held], holder.get(), &objects[edge.owner], false, true);
                    afterDetach(edge.held);
                }
                break;
            default:
                if (registered[object])
                    addEdge(object, random() % count);
            }
            for (size_t i = 0; i < count; ++i)
                if (registered[i] && roots[i] == 0)
                {
                    ASSERT_EQ(ReferenceMemoryOnlyCycle(i, roots, edges), graph.DetectMemoryOnlyCycle(&objects[i]))
                        << "seed " << seed << ", step " << step << ", object " << i;
                }
        }
        // Every reference goes; nothing is deleted, the objects are the test's.
        while (!edges.empty())
        {
            graph.DetachObject(&objects[edges.back().held], holders.back().get(), &objects[edges.back().owner], false,
                               true);
            edges.pop_back();
            holders.pop_back();
        }
        for (size_t i = 0; i < count; ++i)
            for (; roots[i] > 0; --roots[i])
                graph.DetachObject(&objects[i], nullptr, nullptr, false, true);
        ASSERT_TRUE(graph.IsMemoryManagerEmpty());
    }
}

// Many children released one after the other by one parent (a list that goes, or a rooted
// parent's own edges, as a flush's queue lets its objects go), over chains of mutual holders
// (node i links node i + 1, whose list holds node i) longer than a search takes: the half that
// a root holds without the parent stays, the half cut off from it goes.
TEST_F(SmartObjectTest, ManyChildrenReleasedByOneParentStayOrGoAsTheGraphSays)
{
    for (const bool listGoes : {true, false})
        for (const size_t count : {size_t(8), size_t(300), size_t(3000)})
        {
            SCOPED_TRACE(testing::Message() << (listGoes ? "a list of " : "a rooted parent of ") << count);
            g_deleted.clear();
            const size_t middle = count / 2;
            XNode keep;
            {
                std::vector<XNode> nodes;
                for (size_t i = 0; i < count; ++i)
                    nodes.emplace_back(new CGraphNode("n" + std::to_string(i)));
                for (size_t i = 0; i + 1 < count; ++i)
                    if (i != middle)
                    {
                        nodes[i]->m_link = nodes[i + 1];
                        nodes[i + 1]->m_children->Add(nodes[i].GetPtr());
                    }
                keep = nodes[0];
                if (listGoes)
                {
                    XNodeArray all;
                    for (XNode& node : nodes)
                        all->Add(node.GetPtr());
                    nodes.clear();
                }
                else
                {
                    stPlainObject parent;
                    std::vector<std::unique_ptr<stPlainHolder>> holders;
                    std::vector<CGraphNode*> children;
                    Graph().AttachObject(&parent, nullptr, nullptr);
                    for (XNode& node : nodes)
                    {
                        holders.emplace_back(new stPlainHolder);
                        Graph().AttachObject(node.GetPtr(), holders.back().get(), &parent);
                        children.push_back(node.GetPtr());
                    }
                    nodes.clear();
                    Graph().BeginChildrenRelease(&parent, children.size());
                    for (size_t i = 0; i < children.size(); ++i)
                        Graph().DetachObject(children[i], holders[i].get(), &parent, true, false);
                    Graph().EndChildrenRelease(&parent);
                    Graph().DetachObject(&parent, nullptr, nullptr, false, false);
                }
            }
            EXPECT_EQ(middle + 1, Graph().ObjectsCount(typeid(CGraphNode)));
            EXPECT_EQ(count - middle - 1, g_deleted.size());
            keep.Detach();
            EXPECT_EQ(count, g_deleted.size());
        }
}

namespace
{
struct stCountedObject : ISmartObject
{
    explicit stCountedObject(int& deleted) : m_deleted(deleted) {}
    ~stCountedObject() override { ++m_deleted; }
    int& m_deleted;
};
} // namespace

// A manager destroyed while told to leave its objects to the process end deletes none of them;
// otherwise it deletes what its graph still holds.
TEST(SmartObjectExitTest, AManagerLeftToTheProcessEndDeletesNothing)
{
    for (const bool leave : {false, true})
    {
        int deleted = 0;
        stCountedObject* object = new stCountedObject(deleted);
        {
            CMemoryManagerGraphImpl manager;
            manager.AttachObject(object, nullptr, nullptr);
            CMemoryManagerGraphImpl::SetLeaveObjectsToProcessEnd(leave);
        }
        CMemoryManagerGraphImpl::SetLeaveObjectsToProcessEnd(false);
        EXPECT_EQ(leave ? 0 : 1, deleted) << leave;
        if (leave)
            delete object;
    }
}

// Each manager keeps its own graph on a thread, used in turn with another, and a manager made
// anew where one stood (at its address) starts from an empty graph; each thread has its own.
TEST(SmartObjectExitTest, EachManagerAndThreadHasItsOwnGraph)
{
    int deleted = 0;
    CMemoryManagerGraphImpl first, second;
    stCountedObject* a = new stCountedObject(deleted);
    stCountedObject* b = new stCountedObject(deleted);
    first.AttachObject(a, nullptr, nullptr);
    second.AttachObject(b, nullptr, nullptr);
    first.AttachObject(a, nullptr, nullptr);
    EXPECT_EQ(first.TotalObjectsCount(), 1u);
    EXPECT_EQ(second.TotalObjectsCount(), 1u);
    EXPECT_EQ(first.ObjectReferencesCount(a), 2);
    EXPECT_EQ(second.ObjectReferencesCount(b), 1);
    std::thread([&] { EXPECT_EQ(first.TotalObjectsCount(), 0u); }).join();
    EXPECT_EQ(second.DetachObject(b, nullptr, nullptr, true, false), 0);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(first.DetachObject(a, nullptr, nullptr, true, false), 1);
    EXPECT_EQ(first.DetachObject(a, nullptr, nullptr, true, false), 0);
    EXPECT_EQ(deleted, 2);

    // A worker thread that outlives each manager keeps the graph it had of it, under the same
    // address: the next manager there sees none of it, on the worker as on this thread.
    alignas(CMemoryManagerGraphImpl) unsigned char place[sizeof(CMemoryManagerGraphImpl)];
    std::mutex lock;
    std::condition_variable turn;
    int asked = 0, done = 0; // the rounds the worker was asked to do, and did
    CMemoryManagerGraphImpl* current = nullptr;
    std::vector<size_t> workerCounts;
    std::vector<stCountedObject*> workerObjects;
    int workerDeleted = 0;
    std::thread worker([&] {
        std::unique_lock<std::mutex> hold(lock);
        for (int round = 0; round < 2; ++round)
        {
            turn.wait(hold, [&] { return asked > round; });
            workerCounts.push_back(current->TotalObjectsCount());
            workerObjects.push_back(new stCountedObject(workerDeleted));
            current->AttachObject(workerObjects.back(), nullptr, nullptr);
            workerCounts.push_back(current->TotalObjectsCount());
            ++done;
            turn.notify_all();
        }
    });
    for (int round = 0; round < 2; ++round)
    {
        CMemoryManagerGraphImpl* manager = new (place) CMemoryManagerGraphImpl();
        EXPECT_EQ(manager->TotalObjectsCount(), 0u) << round;
        manager->AttachObject(new stCountedObject(deleted), nullptr, nullptr);
        EXPECT_EQ(manager->TotalObjectsCount(), 1u) << round;
        {
            std::unique_lock<std::mutex> hold(lock);
            current = manager;
            ++asked;
            turn.notify_all();
            turn.wait(hold, [&] { return done > round; });
        }
        EXPECT_EQ(manager->TotalObjectsCount(), 1u) << round;
        manager->~CMemoryManagerGraphImpl();
    }
    worker.join();
    EXPECT_EQ(deleted, 4);
    EXPECT_EQ((std::vector<size_t>{0, 1, 0, 1}), workerCounts);
    // The worker's graphs went with it, never its objects.
    EXPECT_EQ(0, workerDeleted);
    for (stCountedObject* object : workerObjects)
        delete object;
}
