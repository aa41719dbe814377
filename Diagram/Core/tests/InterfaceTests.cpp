/*
 * Checks what an object's interfaces do alone and inside a diagram: hit testing, drawing,
 * selection, hovering, context menus, and the set that records which objects hold an interface.
 * Tests with a diagram follow one order: create objects with new, hand them to the diagram, call
 * Init with a recording editor, act, compare, and end with Delete on the diagram. Before Init
 * there is no editor, so redraw requests reach nobody. The menu and set tests need no diagram;
 * several of them depend on which object is destroyed first.
 */
#include "EditorDouble.h"

#include "Diagram/Core/ContextMenu.h"
#include "Diagram/Core/Diagram.h"
#include "Diagram/Core/ObjectRectangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using namespace Diagram;
using namespace DiagramTest;

namespace
{
class Plain : public CObject
{
public:
    void MarkInitialized() { Init(); }
};

// The level is what matters here: the tests hand these objects straight to AddObject, so
// OnHitTest, which reports a miss, has no part in the result.
class Levelled : public CObject, public IObjectHitTest
{
public:
    explicit Levelled(int64_t level) : IObjectHitTest(this) { SetDrawLevel(level); }
    bool OnHitTest(CHitTestInfo*) override { return false; }
};

// Counts its calls and how many copies of it are alive.
struct Action : Function::CAbstract
{
    // Both counters belong to the test and must outlive the action, because the destructor still
    // writes through m_alive.
    explicit Action(int* calls, int* alive) : m_calls(calls), m_alive(alive) { ++*m_alive; }
    ~Action() override { --*m_alive; }
    void operator()() override { ++*m_calls; }
    int* m_calls;
    int* m_alive;
};

// CObject comes first in the base list, so it is already constructed when the menu interface
// receives this as its object.
class ObjectWithMenu : public CObject, public IObjectContextMenu
{
public:
    ObjectWithMenu() : IObjectContextMenu(this) {}
};
} // namespace

TEST(HitTest, PointTestsKeepTheHighestLevel)
{
    Levelled l2(2), l5a(5), l5b(5);
    CHitTestInfo point(CHitTestInfo::TestPoint, CRectangle(CPosition(0, 0)));
    EXPECT_TRUE(point.AddObject(&l2));
    EXPECT_TRUE(point.AddObject(&l5a));
    // A point test holds one object: level 2 is taken first, level 5 displaces it, and a second
    // level 5 is refused because a tie does not displace.
    EXPECT_FALSE(point.AddObject(&l5b));
    EXPECT_EQ(point.m_hits, (CHitTestInfo::Hits{&l5a}));

    // With CollectAll, or for a rectangle test, levels no longer compete: all three objects are
    // taken and stay in the order they were offered.
    for (uint32_t flags : {CHitTestInfo::TestPoint | CHitTestInfo::CollectAll, uint32_t(CHitTestInfo::TestIntersect),
                           uint32_t(CHitTestInfo::TestContain)})
    {
        CHitTestInfo all(flags, CRectangle(0, 0, 1, 1));
        for (Levelled* l : {&l2, &l5a, &l5b})
            EXPECT_TRUE(all.AddObject(l));
        EXPECT_EQ(all.m_hits, (CHitTestInfo::Hits{&l2, &l5a, &l5b}));
    }
}

TEST(HitTest, LineToleranceIsHalfTheWidthAtLeastOne)
{
    CPosition const a(0, 0), b(100, 0);
    EXPECT_TRUE(CHitTestHelper::HitTestLine(a, b, CPosition(50, 1), 2));
    EXPECT_FALSE(CHitTestHelper::HitTestLine(a, b, CPosition(50, 1.5), 2));
    // Width 0 would give a tolerance of 0, so the lower bound of 1 applies. The point also lies 1
    // past the end at x = 100, so the tolerance extends the line lengthwise too. Its straight
    // distance to that end is about 1.41, so the ends are not rounded off at radius 1.
    EXPECT_TRUE(CHitTestHelper::HitTestLine(a, b, CPosition(101, 1), 0));
    EXPECT_TRUE(CHitTestHelper::HitTestLine(a, b, CPosition(50, 5), 10));
    EXPECT_FALSE(CHitTestHelper::HitTestLine(a, b, CPosition(50, 5.1), 10));
    CHitTestHelper::tagVECTOR2D v{3, 4}, d{1, 0};
    EXPECT_EQ(CHitTestHelper::_VectorMagnitude(&v), 5);
    EXPECT_EQ(CHitTestHelper::_GetLengthOfNormal(&v, &d), 4);
    EXPECT_EQ(CHitTestHelper::_SubtractVectors(&v, nullptr, &d), nullptr);
}

TEST(Draw, RecorderReplaysLevelsInOrder)
{
    RecordingEditor editor;
    auto* diagram = new CDiagram();
    auto* low = new CObjectRectangle();
    auto* high1 = new CObjectRectangle();
    auto* high2 = new CObjectRectangle();
    high1->SetDrawLevel(4);
    high2->SetDrawLevel(4);
    low->SetDrawLevel(1);
    high1->SetRectangle(0, 0, 20, 20);
    high2->SetRectangle(20, 0, 40, 20);
    low->SetRectangle(40, 0, 60, 20);
    for (CObjectRectangle* box : {high1, high2, low})
        diagram->AddChild(box);
    diagram->SetSize(100, 100);
    diagram->Init(&editor);

    RecordingRenderer renderer;
    diagram->Draw(&renderer);
    // The diagram paints its own rectangle first, then comes level 1 although it was added last,
    // then the two level 4 boxes in the order they were added.
    std::vector<CRectangle> const expected = {CRectangle(0, 0, 100, 100), CRectangle(40, 0, 60, 20),
                                              CRectangle(0, 0, 20, 20), CRectangle(20, 0, 40, 20)};
    EXPECT_EQ(renderer.rectangles, expected);
    EXPECT_EQ(high2->GetDrawRectangle(), CRectangle(20, 0, 40, 20));

    // Culling: a box outside the visible area is not painted, one touching its edge is.
    RecordingRenderer clipped;
    // The viewport is shifted by (5, 5) and widened by 2 on each side: left 0 + 5 - 2 = 3, right
    // 13 + 5 + 2 = 20, bottom 8 + 5 + 2 = 15. The box that starts at x = 20 just touches the edge
    // and is painted; the one that starts at 40 is not.
    clipped.SetupDraw(CRectangle(0, 0, 13, 8), CPosition(5, 5), 1.0, DrawTypeImage);
    EXPECT_EQ(clipped.GetVisibleRectangle(), CRectangle(3, 3, 20, 15));
    diagram->Draw(&clipped);
    EXPECT_EQ(clipped.rectangles, (std::vector<CRectangle>{CRectangle(0, 0, 100, 100), CRectangle(0, 0, 20, 20),
                                                           CRectangle(20, 0, 40, 20)}));
    // Drawing disabled: never painted, but redraw requests still reach the editor.
    high1->SetDrawEnabled(false);
    editor.invokes.clear();
    high1->IObjectDraw::InvokeDraw(1);
    EXPECT_EQ(editor.invokes.size(), 1u);
    RecordingRenderer again;
    diagram->Draw(&again);
    EXPECT_EQ(again.rectangles.size(), 3u);
    diagram->Delete();
}

TEST(Draw, RedrawRequestsNeedAnInitialisedObjectInADiagram)
{
    RecordingEditor editor;
    auto* diagram = new CDiagram();
    auto* box = new CObjectRectangle();
    box->SetRectangle(0, 0, 30, 30);
    diagram->AddChild(box);
    box->IObjectDraw::InvokeDraw(3);
    EXPECT_TRUE(editor.invokes.empty());
    diagram->Init(&editor);
    editor.invokes.clear();
    box->IObjectDraw::InvokeDraw(2); // never drawn: nothing was covered
    ASSERT_EQ(editor.invokes.size(), 1u);
    EXPECT_EQ(editor.invokes[0].second, CRectangle::None);
    // Flag 2 asked for the area covered by the last drawing; flag 1 asks for the rectangle the box
    // has now, so it gives 30 by 30 without any drawing before it.
    box->IObjectDraw::InvokeDraw(1);
    EXPECT_EQ(editor.invokes[1].second, CRectangle(0, 0, 30, 30));
    diagram->Delete();
}

TEST(Select, LinksAndTheirRemoval)
{
    RecordingEditor editor;
    auto* diagram = new CDiagram();
    auto* a = new CObjectRectangle();
    auto* b = new CObjectRectangle();
    diagram->AddChild(a);
    diagram->AddChild(b);
    a->SetSelected(true); // no editor yet: only the flag
    EXPECT_TRUE(a->IsSelected());
    a->SetSelected(false);
    diagram->Init(&editor);

    // A second identical link is ignored. Each link is stored at both ends, in a's linked list and
    // in b's referrers, so that it can be undone from either side.
    a->AddLinkedObjectSelect(b);
    a->AddLinkedObjectSelect(b);
    EXPECT_EQ(a->GetLinkedSelects().size(), 1u);
    EXPECT_EQ(b->GetReferrers().size(), 1u);
    editor.Selection_AddObject(a);
    EXPECT_TRUE(b->IsSelected());
    editor.Selection_RemoveObject(a);
    EXPECT_FALSE(b->IsSelected());

    {
        // This parent lives on the stack, so the closing brace destroys it while b still lists it.
        // Its destructor has to take it out of b's additional parents, or b would keep a dangling
        // pointer.
        CObjectRectangle parentOwner;
        IObjectSelect* parent = &parentOwner;
        b->AddAdditionalParent(parent);
        b->AddAdditionalParent(parent);
        EXPECT_EQ(b->GetAdditionalParents().size(), 1u);
        EXPECT_EQ(parent->GetReferrers().size(), 1u);
    }
    EXPECT_TRUE(b->GetAdditionalParents().empty());
    b->Delete();
    EXPECT_TRUE(a->GetLinkedSelects().empty());
    diagram->Delete();
}

TEST(Hover, RepaintsOnChangeExceptWhileDeleting)
{
    RecordingEditor editor;
    auto* diagram = new CDiagram();
    auto* box = new CObjectRectangle();
    IObjectHover hover(box);
    diagram->AddChild(box);
    diagram->Init(&editor);
    editor.invokes.clear();
    hover.SetHovered(true);
    hover.SetHovered(true);
    EXPECT_EQ(editor.invokes.size(), 1u);
    EXPECT_EQ(editor.invokes[0].first, 1u);
    // Puts the box into its deleting state without deleting it. Going back to false is then a real
    // change, yet no redraw request may go out.
    box->OnBeforeDelete();
    hover.SetHovered(false);
    EXPECT_EQ(editor.invokes.size(), 1u);
    diagram->Delete();
}

TEST(ContextMenu, ItemsMergeByIdAndOrderWithinGroups)
{
    ObjectWithMenu first, second;
    first.AddContextMenuItem(1, CContextMenuItem::FlagSingle | CContextMenuItem::FlagSeveral, nullptr, "Open",
                             "Open all", 7, 0, 0);
    second.AddContextMenuItem(1, CContextMenuItem::FlagSeveral, nullptr, "Open", "", 7, 0, 0);
    CContextMenu merged;
    // The two items match and become one entry that remembers both objects in merge order. The
    // caption for several objects comes from the first menu; the empty one from the second does
    // not overwrite it.
    merged.AddItems(first.GetContextMenu(), true, 0);
    merged.AddItems(second.GetContextMenu(), true, 0);
    ASSERT_EQ(merged.m_children.size(), 1u);
    EXPECT_EQ(merged.m_children.front().first->m_invokeObjects, (std::list<CObject*>{&first, &second}));
    EXPECT_EQ(merged.m_children.front().first->GetCorrectCaption(true), "Open all");

    CContextMenu menu;
    auto make = [&](long order, long flags) {
        auto* item = new CContextMenuItem(flags);
        item->m_order = order;
        menu.AddItem(item, true);
        return item;
    };
    // Order 0 means "put it at the end": the registry key becomes the highest key in the group
    // plus one, here 1 for an empty group. The item's own m_order stays 0.
    CContextMenuItem* first0 = make(0, 1);
    EXPECT_EQ(menu.m_groupRegistry[0].begin()->first, 1);
    make(5, 1);
    make(10, 2 | 32);
    // With keys 1, 5 and 10 taken, order 0 now gives 10 + 1 = 11. Bit 4 makes this item the
    // default one.
    CContextMenuItem* late = make(0, 1 | 4);
    EXPECT_EQ(first0->m_order, 0);
    EXPECT_EQ(menu.m_groupRegistry[0].rbegin()->first, 11);
    EXPECT_EQ(menu.m_groupRegistry[0].rbegin()->second, late);
    EXPECT_EQ(menu.GetDefaultItem(), late);
    std::list<CContextMenuItem*> group;
    menu.GetLstSubItemForGroup(group, 0);
    EXPECT_EQ(group.size(), 4u);
    EXPECT_EQ(group.front(), first0);

    CContextMenu several, single;
    // For several objects an item needs bit 2, which only the third has. For a single one it needs
    // bit 1, which the other three have; the mask 32 shuts out items that carry that bit.
    several.AddItems(&menu, true, 0);
    single.AddItems(&menu, false, 32);
    EXPECT_EQ(several.m_children.size(), 1u);
    EXPECT_EQ(single.m_children.size(), 3u);
    CContextMenu none;
    EXPECT_EQ(none.GetDefaultItem(), nullptr);
    CContextMenuItem plain;
    plain.m_caption = "Remove";
    EXPECT_EQ(plain.GetCorrectCaption(true), "Remove");
}

TEST(ContextMenu, DuplicatesShareTheirActionsSafely)
{
    int calls = 0, alive = 0;
    auto source = std::make_unique<CContextMenu>();
    source->AddContextMenuItem(1, new Action(&calls, &alive), new Action(&calls, &alive), nullptr, "Run", "", 3, 0, 0);
    // The copy shares the two actions instead of cloning them, so the count stays 2.
    std::unique_ptr<CContextMenuItem> copy(source->Duplicate());
    EXPECT_EQ(alive, 2);
    // The original goes away first; the copy's functions stay valid.
    source.reset();
    EXPECT_EQ(alive, 2);
    copy->m_children.front().first->Call();
    EXPECT_EQ(calls, 1);
    copy.reset();
    EXPECT_EQ(alive, 0);
}

TEST(ContextMenu, TransferredMenusComeFirst)
{
    // The menus are one word until made.
    static_assert(sizeof(IObjectContextMenu) ==
                      sizeof(InterfaceConcrete<IObjectContextMenu, CObject>) + 2 * sizeof(void*),
                  "an interface slot, the holder's table and one word");
    // box is declared first and therefore destroyed last, after every object its menu is
    // transferred to.
    ObjectWithMenu box, row;
    box.AddContextMenuItemCallback(1, 1 | 32, "LocateObject", "", 1, 0);
    box.AddContextMenuItemCallback(5, 1 | 2, "Copy", "Copy", 2, 0);
    row.AddContextMenuItemCallback(2, 1, "EditRow", "", 3, 0);
    row.AddTransferContextMenu(&box);
    CContextMenu* menu = row.GetContextMenu();
    // box offers two items, but "LocateObject" carries bit 32 and is left out on transfer, so
    // "Copy" and row's own "EditRow" remain.
    ASSERT_EQ(menu->m_children.size(), 2u);
    EXPECT_EQ(menu->m_children.front().first->m_callback, "Copy");
    EXPECT_EQ(menu->m_children.back().first->m_callback, "EditRow");
    EXPECT_EQ(menu->m_children.front().first->m_invokeObjects, (std::list<CObject*>{&box}));
    row.RemoveTransferContextMenu(&row); // never transferred: nothing changes
    row.RemoveTransferContextMenu(&box);
    // With no transfers left, the own menu itself is returned, not a merged copy, hence the
    // comparison of pointers.
    EXPECT_EQ(row.GetContextMenu(), &row.GetOwnMenu());
    // An object that never had a menu: a removal changes nothing, and its menus come with the
    // first transfer.
    ObjectWithMenu bare;
    bare.RemoveTransferContextMenu(&box);
    bare.AddTransferContextMenu(&box);
    CContextMenu* joined = bare.GetContextMenu();
    ASSERT_EQ(joined->m_children.size(), 1u);
    EXPECT_EQ(joined->m_children.front().first->m_callback, "Copy");
    EXPECT_TRUE(bare.GetOwnMenu().m_children.empty());
    // One transferred menu taken back before any menu was made; then two, the first taken back.
    ObjectWithMenu once, twice;
    once.AddTransferContextMenu(&box);
    once.RemoveTransferContextMenu(&row);
    once.RemoveTransferContextMenu(&box);
    EXPECT_EQ(once.GetContextMenu(), &once.GetOwnMenu());
    twice.AddTransferContextMenu(&row);
    twice.AddTransferContextMenu(&box);
    twice.RemoveTransferContextMenu(&row);
    CContextMenu* second = twice.GetContextMenu();
    ASSERT_EQ(second->m_children.size(), 1u);
    EXPECT_EQ(second->m_children.front().first->m_callback, "Copy");
}

TEST(InterfaceObjects, KeepEachObjectOnceInAscendingOrderLikeASet)
{
    // Inserts (+N) and erases (-N) of the objects 0..4, each step checked against a set.
    char const* const cases[] = {"+1",
                                 "+1 +1",
                                 "+1 -1",
                                 "+1 -2",
                                 "+3 +1 +2",
                                 "+2 -2 +1",
                                 "+4 +0 -4 -0 +3",
                                 "+1 +2 -1 -2 +2 +1 +1",
                                 "-1 +1 -1 -1",
                                 "+0 +1 +2 +3 +4 -2 -0 -4 -3 -1"};
    // Elements of one array have ascending addresses, so the order of the digits is also the
    // pointer order that List must return.
    Plain objects[5];
    for (char const* steps : cases)
    {
        SCOPED_TRACE(steps);
        CInterfaceObjects<CObject> held;
        std::set<CObject*> expected;
        // A step is a sign and a digit. If a space follows, 3 characters are skipped, otherwise 2,
        // which lands on the terminator: "+1 -2" is read at offsets 0 and 3 and ends at 5.
        for (char const* step = steps; *step; step += step[2] ? 3 : 2)
        {
            CObject* object = &objects[step[1] - '0'];
            if (step[0] == '+')
            {
                held.Insert(object);
                expected.insert(object);
            }
            else
            {
                held.Erase(object);
                expected.erase(object);
            }
            EXPECT_EQ(held.List(), std::vector<CObject*>(expected.begin(), expected.end()));
            EXPECT_EQ(held.Size(), expected.size());
            EXPECT_EQ(held.Single(), expected.size() == 1 ? *expected.begin() : nullptr);
            for (Plain& other : objects)
                EXPECT_EQ(held.Contains(&other), expected.count(&other) == 1);
        }
    }
    CInterfaceObjects<CObject> none;
    none.Insert(nullptr);
    EXPECT_TRUE(none.List().empty());
    EXPECT_FALSE(none.Contains(nullptr));
}

TEST(InterfaceObjects, AreOneWordAndMoveTheirObjects)
{
    static_assert(sizeof(CInterfaceObjects<CObject>) == sizeof(void*), "one word a set");
    Plain objects[3];
    // One object kept in place, and a list of three, each moved by construction and by assignment.
    for (size_t count : {size_t(1), size_t(3)})
    {
        SCOPED_TRACE(count);
        CInterfaceObjects<CObject> held;
        std::set<CObject*> expected;
        for (size_t i = 0; i < count; ++i)
        {
            held.Insert(&objects[i]);
            expected.insert(&objects[i]);
        }
        std::vector<CObject*> const list(expected.begin(), expected.end());
        CInterfaceObjects<CObject> moved(std::move(held));
        EXPECT_EQ(moved.List(), list);
        EXPECT_EQ(held.Size(), 0u);
        CInterfaceObjects<CObject> assigned;
        // The target already holds two objects, so the assignment has to replace a list and not
        // only fill an empty set.
        assigned.Insert(&objects[2]);
        assigned.Insert(&objects[0]);
        assigned = std::move(moved);
        EXPECT_EQ(assigned.List(), list);
        EXPECT_EQ(moved.Size(), 0u);
        held.Insert(&objects[1]);
        EXPECT_EQ(held.Single(), &objects[1]);
    }
}

TEST(InterfaceObjects, AnInterfaceLeavesEveryObjectThatHoldsItWhenDestroyed)
{
    Plain a, b, c;
    {
        auto menu = std::make_unique<ObjectWithMenu>();
        IObjectContextMenu* shared = menu.get();
        a.SetInterface(shared);
        b.SetInterface(shared);
        c.SetInterface(shared);
        b.SetInterface(static_cast<IObjectContextMenu*>(nullptr));
        std::vector<CObject*> held = shared->GetObjects();
        // The owner counts as a holder too. Stack and heap addresses have no known order, so the
        // expected list is sorted to match the ascending order of GetObjects.
        std::vector<CObject*> expected = {menu.get(), &a, &c};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(held, expected);
    }
    for (Plain* object : {&a, &b, &c})
        EXPECT_EQ(object->GetAs<IObjectContextMenu>(), nullptr);
    // One holder left, not its owner: it is let go of too.
    {
        auto menu = std::make_unique<ObjectWithMenu>();
        IObjectContextMenu* lone = menu.get();
        b.SetInterface(lone);
        // The owner lets go of its own interface, which leaves b as the single holder while the
        // interface still lives inside menu.
        menu->SetInterface(static_cast<IObjectContextMenu*>(nullptr));
        EXPECT_EQ(lone->GetObjects(), std::vector<CObject*>{&b});
    }
    EXPECT_EQ(b.GetAs<IObjectContextMenu>(), nullptr);
}
