/*
 * Builds small trees of objects and checks what happens to them as they are initialised, updated,
 * moved, walked, cast and deleted. Node appends a line to the shared g_log in its lifecycle hooks
 * and its destructor, so a test can compare a whole sequence of calls with an expected list. The
 * fixture empties that log before a test, and a test clears it again once its tree is built if
 * only the next step matters. Tree nodes are mostly made with new and freed through the root;
 * objects on the stack serve where no tree owns them.
 */
#include "EditorDouble.h"

#include "Diagram/Core/Children.h"
#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/Key.h"
#include "Diagram/Core/ObjectCast.h"
#include "Diagram/Core/Walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Diagram;
using namespace DiagramTest;

namespace
{
// Shared by all Node objects, whichever tree they are in, so entries from building a tree stay in
// it until a test clears them.
std::vector<std::string> g_log;

// An object with children that logs its lifecycle steps.
class Node : public CObject, public IObjectChildren<CObject>
{
public:
    // CObject is the first base, so it is already built when the list base receives this as its
    // owner; m_name is not.
    explicit Node(std::string name) : IObjectChildren<CObject>(this), m_name(std::move(name)) {}
    // Logged apart from OnDelete, so a test can tell an object that was freed from one that was
    // told to go.
    ~Node() override { g_log.push_back("~" + m_name); }

    void OnBeforeInit() override { g_log.push_back("before:" + m_name); }
    void OnInit() override { g_log.push_back("init:" + m_name); }
    void OnAfterInit() override { g_log.push_back("after:" + m_name); }
    void OnUpdate() override { g_log.push_back("update:" + m_name); }
    // This hook and OnDelete pass the call on to CObject after logging, unlike the init and update
    // hooks, so the base's own part of deletion still runs.
    void OnBeforeDelete() override
    {
        g_log.push_back("beforeDelete:" + m_name);
        CObject::OnBeforeDelete();
    }
    void OnDelete() override
    {
        g_log.push_back("delete:" + m_name);
        CObject::OnDelete();
    }

    // The child comes from new and is freed with the tree by Delete on an ancestor. A caller must
    // not use the returned pointer after that.
    Node* Add(std::string name)
    {
        auto* child = new Node(std::move(name));
        AddChild(child);
        return child;
    }
    std::string m_name;
};

// A leaf that is not a Node, for typed lists.
class Leaf : public CObject
{
};

// Its list takes Node children, while the object itself is not a Node; this lets a test offer it a
// child of the wrong class.
class NodeList : public CObject, public IObjectChildren<Node>
{
public:
    NodeList() : IObjectChildren<Node>(this) {}
};

// Answers false to any hit test, since the tests look at how the interface is registered and not
// at hits.
struct HitCounter : IObjectHitTest
{
    explicit HitCounter(CObject* owner) : IObjectHitTest(owner) {}
    bool OnHitTest(CHitTestInfo*) override { return false; }
};

class LifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override { g_log.clear(); }
};
} // namespace

// The tree is r with children a and b, and a1 below a. Its after sequence is the exact reverse of
// its init sequence.
TEST_F(LifecycleTest, InitRunsItsWalksInOrder)
{
    Node* root = new Node("r");
    Node* a = root->Add("a");
    a->Add("a1");
    root->Add("b");
    root->Init();
    std::vector<std::string> const expected = {
        "before:r", "before:a", "before:a1", "before:b",  // parents first, front to back
        "init:r",   "init:a",   "init:a1",   "init:b",    //
        "after:b",  "after:a1", "after:a",   "after:r",   // children last first, before parents
        "update:r", "update:a", "update:a1", "update:b"}; // every object, parents first
    EXPECT_EQ(g_log, expected);

    // A second Init only updates; an object added later is initialised by an Init on itself.
    g_log.clear();
    // late is in root's list during the second Init and still gets no update entry: the update
    // walk passes over an object that has not been initialised.
    Node* late = root->Add("late");
    root->Init();
    EXPECT_EQ(g_log, (std::vector<std::string>{"update:r", "update:a", "update:a1", "update:b"}));
    EXPECT_FALSE(late->IsInitialized());
    late->Init();
    EXPECT_TRUE(late->IsInitialized());
    root->Delete();
}

// Deletion has two phases. The announcement goes from the parent down, front to back, while the
// tree is still whole; then the objects go one by one, each freed right after its own delete step
// and before the next sibling is touched.
TEST_F(LifecycleTest, DeleteTakesChildrenLastToFirstThenTheParent)
{
    Node* root = new Node("p");
    root->Add("c1");
    root->Add("c2");
    root->Add("c3");
    root->Init();
    g_log.clear();
    root->Delete();
    std::vector<std::string> const expected = {"beforeDelete:p",  "beforeDelete:c1",
                                               "beforeDelete:c2", "beforeDelete:c3",
                                               "delete:c3",       "~c3",
                                               "delete:c2",       "~c2",
                                               "delete:c1",       "~c1",
                                               "delete:p",        "~p"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(LifecycleTest, InterfacesRegisterAndDetach)
{
    // Both leaves are declared outside the inner block so that they outlive the interface and can
    // be asked about it afterwards.
    Leaf a;
    Leaf b;
    {
        // Constructing the interface is enough to register it with its owner; no SetInterface call
        // is needed for a.
        HitCounter hit(&a);
        EXPECT_EQ(a.GetAs<IObjectHitTest>(), &hit);
        EXPECT_EQ(hit.GetOwner(), &a);
        // The cast gives the argument the interface's type, which tells which slot is meant. b now
        // holds hit as well, but the owner stays a.
        b.SetInterface(static_cast<IObjectHitTest*>(&hit));
        EXPECT_EQ(hit.GetOwner(), &a);
        EXPECT_EQ(hit.GetObjects().size(), 2u);
        b.SetInterface(static_cast<IObjectHitTest*>(&hit)); // already registered: nothing changes
        EXPECT_EQ(hit.GetObjects().size(), 2u);
        // A null pointer still needs the cast: its type says which slot to empty. The interface
        // drops b from its objects too, going from 2 to 1.
        b.SetInterface(static_cast<IObjectHitTest*>(nullptr));
        EXPECT_EQ(b.GetAs<IObjectHitTest>(), nullptr);
        EXPECT_EQ(hit.GetObjects().size(), 1u);
        // Registered again so that two objects hold hit when the block ends and destroys it.
        b.SetInterface(static_cast<IObjectHitTest*>(&hit));
    }
    // Destroying an interface that two objects hold leaves both slots empty.
    EXPECT_EQ(a.GetAs<IObjectHitTest>(), nullptr);
    EXPECT_EQ(b.GetAs<IObjectHitTest>(), nullptr);
    EXPECT_EQ(a.GetAs<IObjectDiagram>(), static_cast<IObjectDiagram*>(&a));
    // The first call finds the flag unset and sets it, so the second returns false.
    EXPECT_TRUE(a.GetAndSetFirstReturnByFindOrCreate());
    EXPECT_FALSE(a.GetAndSetFirstReturnByFindOrCreate());
}

TEST_F(LifecycleTest, MovesAreRefusedUnderOwnDescendants)
{
    Node* root = new Node("r");
    Node* a = root->Add("a");
    Node* a1 = a->Add("a1");
    Node* b = root->Add("b");
    // Putting a below a1, or below itself, would close a loop and cut both off from the root.
    EXPECT_FALSE(a->MoveToParent(a1));
    EXPECT_FALSE(a->MoveToParent(a));
    EXPECT_EQ(a->GetParent(), root);
    EXPECT_EQ(a1->GetParent(), a);
    EXPECT_TRUE(a->MoveToParent(root)); // the current parent: true, nothing happens
    // a is still ahead of b, so it was not taken out and appended again.
    EXPECT_EQ(root->GetChildren().front(), a);

    // No diagram, no editor: the move is made and reported as false.
    EXPECT_FALSE(a1->MoveToParent(b));
    // The parent has to be checked here, because the returned false does not tell a move that was
    // made from one that was refused.
    EXPECT_EQ(a1->GetParent(), b);
    EXPECT_EQ(b->GetChildren().front(), a1);
    EXPECT_EQ(a->GetObjectCount(), 0);

    // A move to no parent takes the object out and returns false.
    EXPECT_FALSE(a1->MoveToParent(nullptr));
    EXPECT_EQ(a1->GetParent(), nullptr);
    EXPECT_EQ(b->GetObjectCount(), 0);
    // a1 has no parent now, so deleting root would not reach it.
    delete a1;
    root->Delete();
}

// The step destroys the object it is called on, which takes it out of the list being walked.
TEST_F(LifecycleTest, BackwardWalkRemovingEveryChildVisitsEachOnce)
{
    Node* root = new Node("r");
    for (const char* name : {"1", "2", "3", "4"})
        root->Add(name);
    root->Init();
    g_log.clear();
    // The member function is wrapped, the wrapper goes into a holder, and the info keeps the
    // holder's address, so these locals must live until the walk returns.
    ObjectFunction::CMember<CObject> destroy(&CObject::OnDestroy);
    WalkBase::CFunctionHolder holder = MakeHolder(destroy);
    WalkBase::stWalkThroughInfo info;
    info.final = &holder;
    info.mode = WalkBase::ModeBackward;
    root->OnWalkThroughChildrenHierarchy(&info);
    // Only destructor entries appear, as OnDestroy runs no delete hooks. root is not among them:
    // this walk starts at the children.
    EXPECT_EQ(g_log, (std::vector<std::string>{"~4", "~3", "~2", "~1"}));
    EXPECT_EQ(root->GetObjectCount(), 0);
    delete root;
}

TEST_F(LifecycleTest, ForwardWalkRemovingTheVisitedChildGoesOn)
{
    Node* root = new Node("r");
    for (const char* name : {"1", "2", "3"})
        root->Add(name);
    g_log.clear();
    ObjectFunction::CMember<CObject> destroy(&CObject::OnDestroy);
    WalkBase::CFunctionHolder holder = MakeHolder(destroy);
    WalkBase::stWalkThroughInfo info;
    info.final = &holder;
    // The mode keeps its default, which goes front to back. The walk must already know its next
    // child when the step frees the current one.
    root->OnWalkThroughChildrenHierarchy(&info);
    EXPECT_EQ(g_log, (std::vector<std::string>{"~1", "~2", "~3"}));
    delete root;
}

TEST_F(LifecycleTest, WalkDepthModesAndStatus)
{
    Node* root = new Node("r");
    Node* a = root->Add("a");
    a->Add("a1");
    root->Add("b");

    std::vector<std::string> visited;
    struct Visit
    {
        // As a test step, the returned false for "a" keeps the walk from going below it; as a
        // final step the same function just records the visit.
        static bool Record(Node* node, std::vector<std::string>* out)
        {
            out->push_back(node->m_name);
            return node->m_name != "a";
        }
    };
    auto walk = [&](int64_t depth, uint32_t mode, bool withAfter) {
        visited.clear();
        ObjectFunction::CStatic<Node, bool, std::vector<std::string>*> test(&Visit::Record, &visited);
        ObjectFunction::CStatic<Node, bool, std::vector<std::string>*> final(&Visit::Record, &visited);
        // This calls the virtual OnInit, so it adds init entries to g_log, which this test does
        // not compare.
        ObjectFunction::CMember<CObject> nothing(&CObject::OnInit);
        WalkBase::CFunctionHolder testHolder = MakeHolder(test);
        WalkBase::CFunctionHolder finalHolder = MakeHolder(final);
        WalkBase::CFunctionHolder afterHolder = MakeHolder(nothing);
        WalkBase::stWalkThroughInfo info;
        info.test = &testHolder;
        info.mode = mode;
        info.depth = depth;
        if (withAfter)
        {
            info.after = &afterHolder;
            info.final = &finalHolder;
        }
        WalkBase::WalkThroughHierarchy(root, &info, WalkBase::FlagAll);
        // The walk may count the depth down on its way, but must hand it back unchanged.
        EXPECT_EQ(info.depth, depth);
    };
    // Depth 0 is the start object alone, and 1 adds its children.
    walk(0, WalkBase::ModeForward, false);
    EXPECT_EQ(visited, (std::vector<std::string>{"r"}));
    walk(1, WalkBase::ModeForward, false);
    EXPECT_EQ(visited, (std::vector<std::string>{"r", "a", "b"}));
    // The test rejects "a": its child is not visited.
    walk(-1, WalkBase::ModeForward, false);
    EXPECT_EQ(visited, (std::vector<std::string>{"r", "a", "b"}));
    // Backward with an after step: the rejected "a" still gets its final step.
    walk(-1, WalkBase::ModeBackward, true);
    // Tests come before the children and final steps after them: r is tested, b tested and
    // finished, a tested and finished without its child, then r finished.
    EXPECT_EQ(visited, (std::vector<std::string>{"r", "b", "b", "a", "a", "r"}));

    // A step whose interface is missing sets status 1 and the walk goes on below the object.
    ObjectFunction::CMember<IObjectDraw, unsigned int> invoke(&IObjectDraw::InvokeDraw, 3u);
    WalkBase::CFunctionHolder holder = MakeHolder(invoke);
    WalkBase::stWalkThroughInfo info;
    info.test = &holder;
    WalkBase::WalkThroughHierarchy(root, &info, WalkBase::FlagAll);
    EXPECT_EQ(invoke.m_status, WalkBase::StatusSkipped);
    root->Delete();
}

TEST_F(LifecycleTest, TypedListsTakeOnlyTheirClass)
{
    NodeList list;
    Leaf leaf;
    // A refused child is left without a parent, so leaf can live on the stack.
    EXPECT_FALSE(list.AddChild(&leaf));
    EXPECT_EQ(leaf.GetParent(), nullptr);
    Node* n1 = new Node("1");
    Node* n2 = new Node("2");
    Node* n3 = new Node("3");
    for (Node* n : {n1, n2, n3})
        EXPECT_TRUE(list.AddChild(n));
    EXPECT_EQ(n1->GetParent(), &list);
    EXPECT_EQ(list.GetTotalChildrenCount(), 3);
    // n3 is already last, which still counts as success. Moving n1 then gives 2, 3, 1.
    EXPECT_TRUE(list.MoveChildToEnd(n3));
    EXPECT_TRUE(list.MoveChildToEnd(n1));
    EXPECT_EQ(list.GetChildren(), (std::list<Node*>{n2, n3, n1}));
    EXPECT_TRUE(list.MoveChildToBegin(n1));
    EXPECT_EQ(list.GetChildren(), (std::list<Node*>{n1, n2, n3}));
    EXPECT_FALSE(list.RemoveChild(&leaf));
    // Not movable between parents: refused without moving.
    Node other("o");
    Node* moved = other.Add("m");
    EXPECT_FALSE(list.AcceptChild(moved));
    EXPECT_EQ(moved->GetParent(), &other);
    moved->SetMovableBetweenParents(true);
    // The result is not looked at; the parent on the next line shows whether the move was made.
    list.AcceptChild(moved);
    EXPECT_EQ(moved->GetParent(), &list);
    EXPECT_TRUE(list.DeleteChild(n2));
    // Three were added, m came in and n2 went.
    EXPECT_EQ(list.GetTotalChildrenCount(), 3);
    // Runs over a copy, since Destroy takes the node out of the list's own container.
    for (Node* n : std::list<Node*>(list.GetChildren()))
        n->Destroy();
}

TEST(Key, KindsFollowTheLastSetter)
{
    CKey none;
    EXPECT_EQ(none.GetKind(), CKey::KindNone);
    EXPECT_EQ(none.GetCharacter(), nullptr);
    char const* code = "a";
    CKey key(CKey::KeyShift);
    EXPECT_EQ(key.GetKind(), CKey::KindSpecial);
    key.SetKey(code);
    EXPECT_EQ(key.GetKind(), CKey::KindCharacter);
    // Setting a character clears the special key given to the constructor.
    EXPECT_EQ(key.GetSpecialKey(), CKey::KeyNone);
    // Compares addresses, not text: the key hands back the very pointer it was given.
    EXPECT_EQ(key.GetCharacter(), code);
}

namespace
{
// A hierarchy with a virtual base whose place differs between a whole CastMid and the CastMid inside
// a CastLeaf, and casts made while each is being built.
struct CastProbe
{
    virtual ~CastProbe() = default;
    int m_probe = 0;
};
struct CastMid : CObject, virtual CastProbe
{
    // Inside a CastLeaf this runs before the CastLeaf part exists, when the object still counts as
    // a CastMid for dynamic_cast.
    CastMid() { CheckCasts(); }
    void CheckCasts()
    {
        CObject* object = this;
        // Once false, agrees stays false, so one mismatch during construction is still seen by the
        // test later.
        agrees = agrees && ObjectCast<CastProbe>(object) == dynamic_cast<CastProbe*>(object) &&
                 ObjectCast<CastMid>(object) == dynamic_cast<CastMid*>(object) &&
                 ObjectCast<IObjectChildrenBase>(object) == dynamic_cast<IObjectChildrenBase*>(object);
    }
    bool agrees = true;
    int m_mid[3] = {};
};
// Holds two CObject parts, one through Node and one through CastMid, so a conversion to CObject
// must name the path.
struct CastLeaf : Node, CastMid
{
    CastLeaf() : Node("leaf") { CheckCasts(); }
    double m_leaf = 0;
};
} // namespace

TEST_F(LifecycleTest, ObjectCastGivesWhatDynamicCastGives)
{
    // Each table is met first in one order, then in the other, and during construction.
    for (int pass = 0; pass < 2; ++pass)
    {
        // The first pass builds a CastMid before the CastLeaf, the second pass after it.
        CastMid* mid = pass == 0 ? new CastMid() : nullptr;
        CastLeaf* leaf = new CastLeaf();
        if (!mid)
            mid = new CastMid();
        Node* node = new Node("n");
        // The leaf goes in twice, by each of its CObject parts, so casts also have to cross from
        // one branch to the other.
        for (CObject* object : std::vector<CObject*>{mid, static_cast<Node*>(leaf), static_cast<CastMid*>(leaf), node})
        {
            EXPECT_EQ(ObjectCast<CastProbe>(object), dynamic_cast<CastProbe*>(object));
            EXPECT_EQ(ObjectCast<CastMid>(object), dynamic_cast<CastMid*>(object));
            EXPECT_EQ(ObjectCast<CastLeaf>(object), dynamic_cast<CastLeaf*>(object));
            EXPECT_EQ(ObjectCast<Node>(object), dynamic_cast<Node*>(object));
            EXPECT_EQ(ObjectCast<WalkBase::IWalkThroughAble>(object),
                      dynamic_cast<WalkBase::IWalkThroughAble*>(object));
            EXPECT_EQ(ObjectCast<Node>(static_cast<CObject const*>(object)), dynamic_cast<Node*>(object));
        }
        EXPECT_TRUE(mid->agrees);
        EXPECT_TRUE(leaf->agrees);
        EXPECT_EQ(ObjectCast<Node>(static_cast<CObject*>(nullptr)), nullptr);
        delete mid;
        delete leaf;
        delete node;
    }
    g_log.clear();
}
