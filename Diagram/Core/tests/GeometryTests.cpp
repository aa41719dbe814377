/*
 * Pins down the geometry values and the notices they send when they change. The usual course is to
 * build a value, attach a counter through Watch, change the value and compare both the result and
 * the number of calls. Targets are registered by address and not owned, so a counter has to
 * outlive its registration. The size tests add the rules for minimum and hub, and the two tests of
 * the target list run seeded random steps against a std::set that serves as the model.
 */
#include "Diagram/Core/Geometry.h"
#include "Diagram/Core/SizeQuarto.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <vector>

using namespace Diagram;

namespace
{
struct Counter : Function::CAbstract
{
    int count = 0;
    void operator()() override { ++count; }
};

// Registers its counter for the length of a scope. Declare it after the value it watches: locals
// are destroyed in reverse order, so the destructor then still finds a live notifier to remove the
// counter from.
struct Watch
{
    explicit Watch(INotifier& n) : notifier(n) { notifier.AddNotifyTarget(&counter); }
    ~Watch() { notifier.RemoveNotifyTarget(&counter); }
    INotifier& notifier;
    Counter counter;
};
} // namespace

TEST(Geometry, PositionNotifiesOncePerChange)
{
    struct Case
    {
        const char* name;
        std::function<void(CPosition&)> change;
        int expected;
        double x;
        double y;
    };
    // Each case starts from (3, 4) with a fresh counter. A call that leaves both coordinates equal
    // must send nothing, while one that changes both, such as scaling to (6, 8), must send one
    // notice and not one per axis.
    Case const cases[] = {
        {"same value", [](CPosition& p) { p.SetPosition(3, 4); }, 0, 3, 4},
        {"new value", [](CPosition& p) { p.SetPosition(5, 4); }, 1, 5, 4},
        {"same x", [](CPosition& p) { p.SetPositionX(3); }, 0, 3, 4},
        {"move zero", [](CPosition& p) { p.MovePosition(0, 0); }, 0, 3, 4},
        {"move one axis", [](CPosition& p) { p.MovePosition(5, 0); }, 1, 8, 4},
        {"move x zero", [](CPosition& p) { p.MovePositionX(0); }, 0, 3, 4},
        {"assign equal", [](CPosition& p) { p = CPosition(3, 4); }, 0, 3, 4},
        {"assign other", [](CPosition& p) { p = CPosition(1, 1); }, 1, 1, 1},
        {"add none", [](CPosition& p) { p += CPosition::None; }, 0, 3, 4},
        {"scale", [](CPosition& p) { p *= 2; }, 1, 6, 8},
        {"negate", [](CPosition& p) { p.MakeNegative(); }, 1, -3, -4},
    };
    for (Case const& c : cases)
    {
        CPosition p(3, 4);
        Watch watch(p);
        c.change(p);
        EXPECT_EQ(watch.counter.count, c.expected) << c.name;
        EXPECT_EQ(p, CPosition(c.x, c.y)) << c.name;
    }
    CPosition zero(0, 0);
    Watch watch(zero);
    // Negating zero gives -0.0, which compares equal to 0 and still sends a notice, so this call
    // is not held back by a comparison of values. Only signbit can show that the sign was turned.
    zero.MakeNegative();
    EXPECT_EQ(watch.counter.count, 1);
    EXPECT_TRUE(std::signbit(zero.x));
    EXPECT_EQ(zero, CPosition(0, 0));
}

TEST(Geometry, SizeNotifiesOncePerChange)
{
    CSize s(5, 1);
    Watch watch(s);
    s.SetSize(5, 1);
    s.ChangeSize(0, 0);
    s.SetSizeX(5);
    EXPECT_EQ(watch.counter.count, 0);
    s.ChangeSize(1, 0);
    EXPECT_EQ(watch.counter.count, 1);
    // The size is already (6, 1) after the change by (1, 0), so this assignment is no change and
    // the count stays at 1.
    s = CSize(6, 1);
    EXPECT_EQ(watch.counter.count, 1);
    s = CSize(7, 2);
    EXPECT_EQ(watch.counter.count, 2);
    CSize bigger(10, 1);
    // Takes the larger value on each axis: (7, 2) bounded by (10, 1) becomes (10, 2), with one
    // notice.
    s.BoundSize(bigger);
    EXPECT_EQ(watch.counter.count, 3);
    EXPECT_EQ(s, CSize(10, 2));
    // The widths agree and only the heights differ, so an equality test that looked at the width
    // alone would fail here.
    EXPECT_NE(CSize(5, 1), CSize(5, 100));
}

TEST(Geometry, CopiesStartWithoutTargets)
{
    // A copy must not notify the observers of its source, which may be gone by then.
    auto source = std::make_unique<CPosition>(1, 2);
    auto observer = std::make_unique<Counter>();
    source->AddNotifyTarget(observer.get());
    CPosition copy(*source);
    CPosition assigned(0, 0);
    assigned = *source;
    source->RemoveNotifyTarget(observer.get());
    // The observer is destroyed before the copies change. Had a copy taken over the target, the
    // SetPosition calls below would run through a dangling pointer.
    observer.reset();
    EXPECT_TRUE(copy.GetNotifyTargets().empty());
    EXPECT_TRUE(assigned.GetNotifyTargets().empty());
    copy.SetPosition(9, 9);
    assigned.SetPosition(8, 8);

    CSize size(1, 1);
    Counter sizeObserver;
    size.AddNotifyTarget(&sizeObserver);
    CSize sizeCopy(size);
    CSize sizeAssigned;
    sizeAssigned = size;
    EXPECT_TRUE(sizeCopy.GetNotifyTargets().empty());
    EXPECT_TRUE(sizeAssigned.GetNotifyTargets().empty());
    sizeCopy.SetSize(3, 3);
    sizeAssigned.SetSize(4, 4);
    // Only the copies were changed, so any count here would mean that a copy had reported to the
    // observer of its source.
    EXPECT_EQ(sizeObserver.count, 0);

    // Assignment keeps the assigned-to value's own observers and tells them of the change.
    CSize observed(1, 1);
    Watch watch(observed);
    observed = CSize(2, 2);
    EXPECT_EQ(watch.counter.count, 1);
    EXPECT_EQ(observed.GetNotifyTargets().size(), 1u);

    CSizeQuarto quarto;
    Counter quartoObserver;
    quarto.AddNotifyTarget(&quartoObserver);
    CSizeQuarto quartoCopy(quarto);
    EXPECT_TRUE(quartoCopy.GetNotifyTargets().empty());
    quarto.RemoveNotifyTarget(&quartoObserver);
}

TEST(Geometry, TargetErasingItselfRunsOnce)
{
    struct SelfErasing : Function::CAbstract
    {
        INotifier* notifier = nullptr;
        int count = 0;
        void operator()() override
        {
            ++count;
            // The target leaves the list while the notification is still running through it. The
            // other target must nevertheless be reached in that same round, whichever of the two
            // has the lower address, and so ends with two calls against one.
            notifier->RemoveNotifyTarget(this);
        }
    };
    CPosition p(0, 0);
    SelfErasing target;
    target.notifier = &p;
    Counter other;
    p.AddNotifyTarget(&target);
    p.AddNotifyTarget(&other);
    p.SetPosition(1, 1);
    p.SetPosition(2, 2);
    EXPECT_EQ(target.count, 1);
    EXPECT_EQ(other.count, 2);
}

TEST(Geometry, NoneRuleOfPointArithmetic)
{
    CPosition const p(3, 4);
    EXPECT_EQ(p + CPosition::None, p);
    EXPECT_EQ(CPosition::None + p, p);
    EXPECT_EQ(p - CPosition::None, p);
    // None is neutral on either side, even as the left side of a subtraction: the result is p
    // itself and not its negative.
    EXPECT_EQ(CPosition::None - p, p);
    CPosition const halfNone(kValueNone, 1);
    // One None coordinate does not make the point None, so ordinary addition applies. At this
    // magnitude the added 1 is lost in rounding; it is y going from 1 to 2 that shows the sum was
    // made.
    EXPECT_EQ(halfNone + CPosition(1, 1), CPosition(kValueNone + 1, 2));
    EXPECT_EQ(CPosition(), CPosition::None);
    EXPECT_EQ(kValueNone, 8.988465674311579e307);
}

TEST(Geometry, RectangleNormalisesAndKeepsMarkers)
{
    CRectangle r(10, 20, 0, 5);
    EXPECT_EQ(r, CRectangle(0, 5, 10, 20));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 20);
    // Only the constructor puts the edges in order. Setting one edge leaves the other alone, so
    // left 30 and right 10 stay crossed.
    r.SetLeft(30);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.right, 10);

    // The markers stand for "no area" and "everything", so moving or resizing them must give back
    // the same marker and not a shifted rectangle that no longer compares equal to it.
    for (CRectangle marker : {CRectangle::None, CRectangle::All})
    {
        CRectangle m = marker;
        m.Move(5, 5);
        m.Deflate(1, 1);
        m.Inflate(1, 1, 1, 1);
        m.Move(CPosition(1, 1));
        EXPECT_EQ(m, marker);
    }
    CRectangle d(0, 0, 10, 10);
    // Each edge moves in by 8, which takes left to 8 and right to 2; the edges are then put in
    // order, giving 2 to 8. Deflating by more than half the size therefore leaves a rectangle and
    // not None.
    d.Deflate(8, 8);
    EXPECT_EQ(d, CRectangle(2, 2, 8, 8));
    // The third argument widens the box around both points on all sides, so even a flat line gets
    // a height, here 2. On the next line a negative width reaches to the left of the corner, from
    // 5 to 0.
    EXPECT_EQ(CRectangle(CPosition(0, 0), CPosition(10, 0), 1), CRectangle(-1, -1, 11, 1));
    EXPECT_EQ(CRectangle(CPosition(5, 5), CSize(-5, 10)), CRectangle(0, 5, 5, 15));
}

TEST(Geometry, RectangleBoundingAndTests)
{
    CRectangle r = CRectangle::None;
    // Bounding starts from None: the first point makes a rectangle without extent, and later ones
    // stretch it. None adds nothing, and All swallows whatever follows.
    r.BoundPosition(CPosition(2, 3));
    EXPECT_EQ(r, CRectangle(2, 3, 2, 3));
    r.BoundRectangle(CRectangle::None);
    EXPECT_EQ(r, CRectangle(2, 3, 2, 3));
    r.BoundRectangle(CRectangle(-1, 0, 1, 10));
    EXPECT_EQ(r, CRectangle(-1, 0, 2, 10));
    r.BoundRectangle(CRectangle::All);
    EXPECT_EQ(r, CRectangle::All);
    r.BoundRectangle(CRectangle(0, 0, 1, 1));
    EXPECT_EQ(r, CRectangle::All);

    CRectangle const box(0, 0, 10, 10);
    // Edges belong to the rectangle: sharing only the corner (10, 10) counts as intersecting, and
    // a gap of 0.5 does not. The same holds for the border points below.
    EXPECT_TRUE(box.IsInterSecting(CRectangle(10, 10, 20, 20)));
    EXPECT_FALSE(box.IsInterSecting(CRectangle(10.5, 0, 20, 20)));
    EXPECT_TRUE(CRectangle(500, 500, 600, 600).IsInterSecting(CRectangle::All));
    for (CPosition const& p : {CPosition(0, 0), CPosition(10, 10), CPosition(0, 5), CPosition(5, 10)})
        EXPECT_TRUE(box.IsPositionIn(p));
    EXPECT_FALSE(box.IsPositionIn(CPosition(10.01, 5)));
    EXPECT_EQ(box.GetMiddle(), CPosition(5, 5));
}

TEST(Geometry, FitSizeBySize)
{
    bool byWidth = false;
    // The second size is scaled into the first with its ratio kept. For 200 by 100 in 100 by 100
    // the width is the tighter limit, so the factor is 0.5 and the result 100 by 50.
    EXPECT_EQ(CSize::FitSizeBySize(CSize(100, 100), CSize(200, 100), &byWidth), CSize(100, 50));
    EXPECT_TRUE(byWidth);
    EXPECT_EQ(CSize::FitSizeBySize(CSize(100, 100), CSize(100, 200), &byWidth), CSize(50, 100));
    // The flag was true from the call before, so this also proves that false is written and not
    // merely left unset.
    EXPECT_FALSE(byWidth);
    EXPECT_TRUE(CSize::IsFitByWidth(CSize(100, 100), CSize(200, 100)));
}

TEST(SizeQuarto, MinimumAndHub)
{
    CSizeQuarto q;
    // Each axis has a minimum total of 20. With the hub free, the shortage goes to the right and
    // the bottom, while left and top stay at 0.
    q.SetSize(0, 0, 0, 0);
    EXPECT_EQ(q.GetSizeLeft(), 0);
    EXPECT_EQ(q.GetSizeTop(), 0);
    EXPECT_EQ(q.GetSizeRight(), 20);
    EXPECT_EQ(q.GetSizeBottom(), 20);

    // Setting the hub rearranges the extents at once: the width of 20 is now split 10 and 10. From
    // here on both axes stay centred, so 50 by 30 becomes 25 and 15 on either side.
    q.SetHub(0x24);
    EXPECT_EQ(q.GetSizeLeft(), 10);
    EXPECT_EQ(q.GetSizeRight(), 10);
    EXPECT_EQ(q.GetWidth(), 20);
    q.SetSize(50, 30);
    EXPECT_EQ(q.GetSizeLeft(), 25);
    EXPECT_EQ(q.GetSizeRight(), 25);
    EXPECT_EQ(q.GetSizeTop(), 15);
    EXPECT_EQ(q.GetSizeBottom(), 15);
    // The return value is the part of the change that could not be applied, here none. The 10 is
    // shared by both sides, so 25 becomes 30 on the left as well.
    EXPECT_EQ(q.ChangeSizeRight(10), 0);
    EXPECT_EQ(q.GetWidth(), 60);
    EXPECT_EQ(q.GetSizeLeft(), 30);

    CSizeQuarto grow;
    grow.SetMinWidth(30);
    EXPECT_EQ(grow.GetSizeLeft(), 0);
    EXPECT_EQ(grow.GetSizeRight(), 30);
}

TEST(SizeQuarto, ChangingASideMovesTheExtentsTheHubLeavesFree)
{
    // Which extent a side's change moves: its own, the opposite one (the hub pins the side),
    // or both by half (the hub centres the axis); a shrink stops at the minimum.
    enum Moves
    {
        Own,
        Opposite,
        Half
    };
    struct Case
    {
        const char* name;
        double (CSizeQuarto::*change)(double);
        long hub;
        double delta;
        Moves moves;
        // What the call returns: the part of delta refused because of the minimum, with the sign
        // of delta.
        double rest;
    };
    using Q = CSizeQuarto;
    const Case cases[] = {
        {"left free grow", &Q::ChangeSizeLeft, Q::HubFree, 8, Own, 0},
        {"left pinned", &Q::ChangeSizeLeft, Q::HubLeft, 8, Opposite, 0},
        {"left by right hub", &Q::ChangeSizeLeft, Q::HubRight, 8, Own, 0},
        {"left centred", &Q::ChangeSizeLeft, Q::HubCenterX, 8, Half, 0},
        {"left shrink", &Q::ChangeSizeLeft, Q::HubFree, -30, Own, -10},
        {"right free grow", &Q::ChangeSizeRight, Q::HubFree, 8, Own, 0},
        {"right pinned", &Q::ChangeSizeRight, Q::HubRight, 8, Opposite, 0},
        {"right by left hub", &Q::ChangeSizeRight, Q::HubLeft, 8, Own, 0},
        {"right centred shrink", &Q::ChangeSizeRight, Q::HubCenterX, -30, Half, -10},
        {"top free grow", &Q::ChangeSizeTop, Q::HubFree, 8, Own, 0},
        {"top pinned", &Q::ChangeSizeTop, Q::HubTop, 8, Opposite, 0},
        {"top by bottom hub", &Q::ChangeSizeTop, Q::HubBottom, 8, Own, 0},
        {"top centred", &Q::ChangeSizeTop, Q::HubCenterY, 8, Half, 0},
        {"top x hub only", &Q::ChangeSizeTop, Q::HubCenterX, 8, Own, 0},
        {"bottom free shrink", &Q::ChangeSizeBottom, Q::HubFree, -30, Own, -10},
        {"bottom pinned", &Q::ChangeSizeBottom, Q::HubBottom, 8, Opposite, 0},
        {"bottom by top hub", &Q::ChangeSizeBottom, Q::HubTop, 8, Own, 0},
        {"bottom centred", &Q::ChangeSizeBottom, Q::HubCenterY, 8, Half, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSizeQuarto q;
        // Both axes start with a total of 40, which is 20 above the minimum. A shrink by 30 is
        // therefore cut to 20 and returns -10.
        q.SetSize(10, 10, 30, 30);
        q.SetHub(c.hub);
        const double before[4] = {q.GetSizeLeft(), q.GetSizeTop(), q.GetSizeRight(), q.GetSizeBottom()};
        // Turns the method under test into an index in the order left, top, right, bottom.
        // Opposite sides are two apart in that order, so the right side, 2, gives (2 + 2) % 4 = 0,
        // the left.
        const int own = c.change == &Q::ChangeSizeLeft    ? 0
                        : c.change == &Q::ChangeSizeTop   ? 1
                        : c.change == &Q::ChangeSizeRight ? 2
                                                          : 3;
        const int opposite = (own + 2) % 4;
        // For a shrink by 30 with a rest of -10 this is -20. Centred, each side loses 10, so right
        // goes from 30 to 20 and left from 10 to 0.
        const double applied = c.delta - c.rest;
        double expected[4] = {before[0], before[1], before[2], before[3]};
        if (c.moves == Half)
        {
            expected[own] += applied / 2;
            expected[opposite] += applied / 2;
        }
        else
            expected[c.moves == Own ? own : opposite] += applied;

        EXPECT_EQ((q.*c.change)(c.delta), c.rest);
        // All four extents are compared, so a change that leaks into the other axis is caught too.
        EXPECT_EQ(q.GetSizeLeft(), expected[0]);
        EXPECT_EQ(q.GetSizeTop(), expected[1]);
        EXPECT_EQ(q.GetSizeRight(), expected[2]);
        EXPECT_EQ(q.GetSizeBottom(), expected[3]);
    }
}

TEST(SizeQuarto, OneSidedChangesKeepTheMinimum)
{
    CSizeQuarto q;
    q.SetSize(5, 0, 45, 20);
    // Only the total is held at the minimum, not the single extent. The width of 50 can lose 30,
    // so left goes from 5 to -25 and -10 is returned.
    EXPECT_EQ(q.ChangeSizeLeft(-40), -10);
    EXPECT_EQ(q.GetSizeLeft(), -25);
    EXPECT_EQ(q.GetWidth(), 20);
    CSizeQuarto r;
    r.SetSize(5, 0, 45, 20);
    EXPECT_EQ(r.ChangeSizeLeft(10), 0);
    EXPECT_EQ(r.GetSizeLeft(), 15);

    CSizeQuarto t;
    t.SetSize(15, 0, 5, 20);
    // The total is exactly 20, so lowering the left to 0 would leave 5. The call keeps 15 and does
    // not make up for it on the right; lowering the right below is refused in the same way.
    t.SetSizeLeft(0);
    EXPECT_EQ(t.GetSizeLeft(), 15);
    t.SetSizeRight(0);
    EXPECT_EQ(t.GetSizeRight(), 5);
}

TEST(SizeQuarto, SuspensionNotifiesOnceAtTheOuterResume)
{
    CSizeQuarto q;
    q.SetSize(0, 0, 20, 20);
    Watch watch(q);
    q.EnableNotify(false);
    // The size goes to 50 and back to 20 while suspended. The resume sends nothing, so what counts
    // is the net difference over the suspension and not the number of calls made in it.
    q.SetSize(0, 0, 50, 50);
    q.SetSize(0, 0, 20, 20);
    q.EnableNotify(true);
    EXPECT_EQ(watch.counter.count, 0);

    q.EnableNotify(false);
    q.EnableNotify(false);
    q.SetSize(0, 0, 40, 40);
    // Suspensions nest: this ends the inner one only, and the pending change is reported by the
    // matching outer resume, once.
    q.EnableNotify(true);
    EXPECT_EQ(watch.counter.count, 0);
    q.EnableNotify(true);
    EXPECT_EQ(watch.counter.count, 1);

    q.SetSize(0, 0, 60, 40);
    EXPECT_EQ(watch.counter.count, 2);
    // The minimum is now above the width of 60, yet setting it sends no notice.
    q.SetMinWidth(100);
    EXPECT_EQ(watch.counter.count, 2);

    // Every suspension has been resumed by now, so one more resume is unbalanced and has to throw.
    EXPECT_THROW(q.EnableNotify(true), Velkor::CException);
}

TEST(Geometry, TargetsStayOnceAndInAddressOrderInAnyNumber)
{
    // Targets added in shuffled order, some twice, a part removed (the latest ones too) and some
    // added again: the list is always each target once in address order, and a notification
    // reaches each target once.
    for (const size_t count : {2u, 5u, 40u, 3000u})
    {
        // Sized once and never grown. A reallocation would move the counters and leave the
        // registered addresses dangling.
        std::vector<Counter> counters(count);
        std::vector<size_t> order(count);
        for (size_t i = 0; i < count; ++i)
            order[i] = i;
        std::mt19937 random(static_cast<uint32_t>(count));
        std::shuffle(order.begin(), order.end(), random);
        CPosition position(0, 0);
        std::set<Function::CAbstract*> expected;
        const auto check = [&](const char* step) {
            const INotifier::Targets targets = position.GetNotifyTargets();
            // std::set keeps its pointers in address order without repeats, so its plain sequence
            // is exactly the list that is expected.
            EXPECT_EQ(std::vector<Function::CAbstract*>(expected.begin(), expected.end()), targets)
                << count << " targets, " << step;
            for (Counter& counter : counters)
                EXPECT_EQ(expected.count(&counter) != 0, position.HasNotifyTarget(&counter)) << count << ", " << step;
        };
        for (size_t k = 0; k < count; ++k)
        {
            position.AddNotifyTarget(&counters[order[k]]);
            expected.insert(&counters[order[k]]);
            // Adds a target again that is already in the list, since k / 2 is never beyond k. The
            // model is not touched, so a second entry would show up in the check.
            if (k % 3 == 0)
                position.AddNotifyTarget(&counters[order[k / 2]]);
        }
        check("added");
        for (size_t k = 0; k < count; k += 3)
        {
            // Counts back from the end of the order of adding, so the latest targets are among
            // those removed.
            position.RemoveNotifyTarget(&counters[order[count - 1 - k]]);
            expected.erase(&counters[order[count - 1 - k]]);
        }
        // This one was already removed in the first round of the loop above. Removing a target
        // that is not there must change nothing.
        position.RemoveNotifyTarget(&counters[order[count - 1]]);
        check("removed");
        // Steps of 6 pick every second one of the targets removed in steps of 3. With 5 targets,
        // the entries 4 and 1 of the order were removed and only 4 comes back.
        for (size_t k = 0; k < count; k += 6)
        {
            position.AddNotifyTarget(&counters[order[count - 1 - k]]);
            expected.insert(&counters[order[count - 1 - k]]);
        }
        check("added again");
        position.Notify();
        // The position never changed value, so this explicit Notify is the only source of calls:
        // one for a registered target, none for the others.
        for (Counter& counter : counters)
            EXPECT_EQ(expected.count(&counter) != 0 ? 1 : 0, counter.count) << count << " targets";
        // Runs over the model, because the position's own list shrinks with each removal.
        for (Function::CAbstract* target : expected)
            position.RemoveNotifyTarget(target);
        EXPECT_TRUE(position.GetNotifyTargets().empty()) << count;
    }
}

TEST(Geometry, TargetsStayInAddressOrderThroughEveryMergeOfRecentOnes)
{
    // Random adds (mostly new, falling anywhere in address order) and removes, checked after
    // every step: the latest adds are merged into the sorted ones many times over, at every size,
    // with removes from both runs between.
    std::vector<Counter> counters(600);
    std::mt19937 random(23);
    CPosition position(0, 0);
    std::set<Function::CAbstract*> expected;
    for (int step = 0; step < 4000; ++step)
    {
        Counter* target = &counters[random() % counters.size()];
        // One step in four removes, so over time about three quarters of the 600 counters are
        // registered and the list keeps both growing and shrinking. Removes of absent targets and
        // adds of present ones also occur, and both must leave the list as it was.
        if (random() % 4 == 0)
        {
            position.RemoveNotifyTarget(target);
            expected.erase(target);
        }
        else
        {
            position.AddNotifyTarget(target);
            expected.insert(target);
        }
        // Stops at the first wrong step, as each later comparison would fail from the same damage.
        ASSERT_EQ(std::vector<Function::CAbstract*>(expected.begin(), expected.end()), position.GetNotifyTargets())
            << "step " << step;
        // A separate random pick, so the lookup is tried on targets that this step did not touch,
        // both present and absent.
        Counter* probe = &counters[random() % counters.size()];
        ASSERT_EQ(expected.count(probe) != 0, position.HasNotifyTarget(probe)) << "step " << step;
    }
}
