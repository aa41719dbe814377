/*
 * Runs the task limits through tables of steps and compares the verdict, the wait in milliseconds
 * and the reason text with fixed expectations. The points half installs a clock that moves by
 * hand, lets a scenario set its rules on a fresh points object, then plays charges, give-backs and
 * clock moves against it. The dependency half registers two tasks that share one unique id, starts
 * the first where the case asks for it, and tests whether the second may start. Order matters in
 * both: rules come before steps, registration before testing, and completion drops the record that
 * later calls look up.
 */
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkParalelExecution/paralelTasks/paralelTaskLimits.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"

using namespace Velkor::Paralel;

namespace
{
using VkTest::MessageOf;
using VkTest::S;

// A clock the test moves by hand.
class CManualClock : public Velkor::IDateTimeProvider
{
public:
    CManualClock() : m_now(2026, 3, 1, 10, 0, 0, 0) {}
    Velkor::CTime GetCurrentDateTime() const override { return m_now; }
    void Advance(long ms) { m_now.AddMiliSeconds(ms); }

private:
    Velkor::CTime m_now;
};

// Installs the manual clock for one test.
class CClockScope
{
public:
    // The limits code gets the bare address of the member, so the scope must outlive the limit
    // objects that read the time during the test.
    CClockScope() { SetLimitsClock(&m_clock); }
    // The destructor body runs before m_clock is destroyed, so the limits code lets go of the
    // clock while it still exists.
    ~CClockScope() { SetLimitsClock(nullptr); }
    CManualClock& Clock() { return m_clock; }

private:
    CManualClock m_clock;
};

enum TenmStep
{
    TestCharge,
    Uncharge,
    TemporaryUncharge,
    ChargeBack,
    Advance,
};

struct stStep
{
    TenmStep step;
    // Points to charge or give back; for Advance the same field holds the milliseconds to move the
    // clock.
    size_t points;
    const char* group;
    const char* name;
    // This field, waitMs and reason are compared for TestCharge steps and ignored for the others,
    // which is why those rows carry true, 0 and an empty text.
    bool passed;
    unsigned long long waitMs;
    const char* reason;
};

struct stScenario
{
    const char* title;
    // Called once on an empty points object before the first step, so a rule set here is in force
    // for the whole scenario.
    std::function<void(IParalelTaskLimitsPoints&)> rules;
    std::vector<stStep> steps;
};

// Group name a step can pass to reach the key that a rule with a name but no group is stored
// under.
const char* const kAll = "--all--";
} // namespace

TEST(LimitsPoints, Scenarios)
{
    // Count rules take one per test whatever the points: with 2 per second, charges of 1 and 5
    // points use up both, and the third test fails with 0/2 left. The wait is the rest of the
    // window, so it reads 1000 at once and 600 after the clock moved 400 ms. Another 600 ms end
    // the window and the count is full again.
    const std::vector<stScenario> scenarios = {
        {"no rules pass with zero numbers",
         [](IParalelTaskLimitsPoints&) {},
         {{TestCharge, 1, "g", "n", true, 0, ""}, {Uncharge, 1, "g", "n", true, 0, ""}}},
        {"count 2 per second",
         [](IParalelTaskLimitsPoints& p) { p.SetCountLimit(2, 1, enmTaskTimeIntervalSeconds, XString(), XString()); },
         {{TestCharge, 1, "g", "n", true, 0, ""},
          {TestCharge, 5, "h", "", true, 0, ""},
          {TestCharge, 1, "g", "n", false, 1000, "Count limit failed. Current count 0/2"},
          {Advance, 400, "", "", true, 0, ""},
          {TestCharge, 1, "g", "n", false, 600, "Count limit failed. Current count 0/2"},
          {Uncharge, 1, "g", "n", true, 0, ""}, // completion gives count rules nothing back
          {TestCharge, 1, "g", "n", false, 600, "Count limit failed. Current count 0/2"},
          {Advance, 600, "", "", true, 0, ""},
          {TestCharge, 1, "g", "n", true, 0, ""}}},
        {"weight 10 per minute",
         [](IParalelTaskLimitsPoints& p) {
             // Weight rules take the points themselves: 4 + 4 leave 2 of 10, so a further 4 is
             // refused with the full 60000 ms to wait, while 2 still fits. Names a, b and c share
             // the one budget of group g, and the group "other" is not covered.
             p.SetWeightLimit(10, 1, enmTaskTimeIntervalMinutes, XString("g"), XString());
         },
         {{TestCharge, 4, "g", "a", true, 0, ""},
          {TestCharge, 4, "g", "b", true, 0, ""},
          {TestCharge, 4, "g", "c", false, 60000, "Weight limit failed. Required 4 but currently only 2/10"},
          {TestCharge, 2, "g", "c", true, 0, ""},
          {TestCharge, 4, "other", "c", true, 0, ""}}},
        {"weight below the points never passes",
         [](IParalelTaskLimitsPoints& p) { p.SetWeightLimit(3, 1, enmTaskTimeIntervalHours, XString(), XString()); },
         {{TestCharge, 4, "g", "n", false, 0, "Weight limit failed. Required 4 but currently only 3/3"},
          {TestCharge, 4, "g", "n", false, 3600000, "Weight limit failed. Required 4 but currently only 3/3"}}},
        {"fixed concurrency keeps the slot while waiting",
         [](IParalelTaskLimitsPoints& p) { p.SetFixedConcurentLimit(1, XString(), XString()); },
         {{TestCharge, 1, "g", "n", true, 0, ""},
          {TestCharge, 1, "g", "n", false, 500, "Concurrent limit failed. Required 1 but currently only 0/1"},
          {TemporaryUncharge, 1, "g", "n", true, 0, ""},
          {TestCharge, 1, "g", "n", false, 500, "Concurrent limit failed. Required 1 but currently only 0/1"},
          {Uncharge, 1, "g", "n", true, 0, ""},
          {TestCharge, 1, "g", "n", true, 0, ""}}},
        {"unchargeable concurrency gives the slot back while waiting",
         [](IParalelTaskLimitsPoints& p) { p.SetUnchargeableConcurentLimit(1, XString("g"), XString("n")); },
         {{TestCharge, 1, "g", "n", true, 0, ""},        // A starts
          {TemporaryUncharge, 1, "g", "n", true, 0, ""}, // A waits
          {TestCharge, 1, "g", "n", true, 0, ""},        // B starts
          {ChargeBack, 1, "g", "n", true, 0, ""},        // A takes its slot back untested: -1
          {Uncharge, 1, "g", "n", true, 0, ""},          // B completes: 0
          {TestCharge, 1, "g", "n", false, 500, "Concurrent limit failed. Required 1 but currently only 0/1"},
          {Uncharge, 1, "g", "n", true, 0, ""}, // A completes: 1
          {TestCharge, 1, "g", "n", true, 0, ""},
          {TestCharge, 1, "g", "other", true, 0, ""}}},
        {"group rule with an empty name covers the whole group",
         [](IParalelTaskLimitsPoints& p) {
             // A limit of 0 refuses the first test already. That test opens the window and reports
             // a wait of 0, and the next one at the same clock time reports the whole second.
             // Group h and the empty group pass because the rule is bound to g.
             p.SetCountLimit(0, 1, enmTaskTimeIntervalSeconds, XString("g"), XString(""));
         },
         {{TestCharge, 1, "g", "x", false, 0,
           "Count limit failed. Current count 0/0"}, // the test that opens a window reports no wait
          {TestCharge, 1, "g", "x", false, 1000, "Count limit failed. Current count 0/0"},
          {TestCharge, 1, "h", "x", true, 0, ""},
          {TestCharge, 1, "", "x", true, 0, ""}}},
        {"empty group with a name is the key --all--#name",
         [](IParalelTaskLimitsPoints& p) {
             // A name without a group does not mean that name in all groups: the charge for g and
             // n passes, and the rule answers when the group is given literally as --all--.
             p.SetCountLimit(0, 1, enmTaskTimeIntervalSeconds, XString(), XString("n"));
         },
         {{TestCharge, 1, "g", "n", true, 0, ""},
          {TestCharge, 1, kAll, "n", false, 0, "Count limit failed. Current count 0/0"}}},
        {"a zero window refills at every test",
         [](IParalelTaskLimitsPoints& p) {
             // With a window of zero length the single count is back at the next test, so two
             // charges pass with no clock move between them.
             p.SetCountLimit(1, 0, enmTaskTimeIntervalSeconds, XString(), XString());
             // The limit of 0 shows that refilling does not help when there is nothing to refill
             // to: the test for z still fails, with no wait to report.
             p.SetCountLimit(0, 0, TaskTimeInterval(0), XString("z"), XString());
         },
         {{TestCharge, 1, "g", "n", true, 0, ""},
          {TestCharge, 1, "g", "n", true, 0, ""},
          {TestCharge, 1, "z", "n", false, 0, "Count limit failed. Current count 0/0"}}},
        {"the first failing key decides and nothing is charged",
         [](IParalelTaskLimitsPoints& p) {
             // After the first charge both rules are used up, and the reason names the concurrency
             // rule, so the rule for all tasks is looked at before the one for g and n. Once the
             // slot is back, the count rule refuses with a whole day, 86400000 ms, because the
             // clock has not moved.
             p.SetCountLimit(1, 1, enmTaskTimeIntervalDays, XString("g"), XString("n"));
             // The last step proves that a refused test charges nothing: the count refusal came
             // after this rule had room, yet its one slot is still free for g and m.
             p.SetFixedConcurentLimit(1, XString(), XString());
         },
         {{TestCharge, 1, "g", "n", true, 0, ""},
          {TestCharge, 1, "g", "n", false, 500, "Concurrent limit failed. Required 1 but currently only 0/1"},
          {Uncharge, 1, "g", "n", true, 0, ""},
          {TestCharge, 1, "g", "n", false, 86400000, "Count limit failed. Current count 0/1"},
          {TestCharge, 1, "g", "m", true, 0, ""}}},
    };
    for (const stScenario& scenario : scenarios)
    {
        // Declared before the points object and therefore destroyed after it, so the manual clock
        // stays installed for as long as the points exist.
        CClockScope clock;
        CParalelTaskLimitsPoints points;
        scenario.rules(points);
        int index = 0;
        for (const stStep& step : scenario.steps)
        {
            // Counted from 1, so a failure message names the step by its position in the table.
            ++index;
            const XString group(step.group), name(step.name);
            switch (step.step)
            {
            case TestCharge:
            {
                const stLimitPointsTestResult result = points.TestAndChargePoints(step.points, group, name);
                EXPECT_EQ(step.passed, result.m_passed) << scenario.title << " step " << index;
                // An exact comparison is possible because time stands still between Advance steps;
                // with a running clock the rest of a window would differ from run to run.
                EXPECT_EQ(step.waitMs, result.m_waitMs) << scenario.title << " step " << index;
                EXPECT_EQ(step.reason, S(result.m_reason)) << scenario.title << " step " << index;
                break;
            }
            case Uncharge: points.UnchargePoints(step.points, group, name); break;
            case TemporaryUncharge: points.TemporaryUnchargePoints(step.points, group, name); break;
            case ChargeBack: points.ChargeTemporaryPointsBack(step.points, group, name); break;
            case Advance: clock.Clock().Advance(static_cast<long>(step.points)); break;
            }
        }
    }
}

TEST(LimitsPoints, KeyNames)
{
    EXPECT_EQ("g#n", S(CParalelTaskLimitsPoints::GetMapKeyName(XString("g"), XString("n"))));
    // The key needs both parts. If either is empty the result is an empty key rather than "#n" or
    // "g#", so half a pair can't be mistaken for a group and name.
    EXPECT_EQ("", S(CParalelTaskLimitsPoints::GetMapKeyName(XString(""), XString("n"))));
    EXPECT_EQ("", S(CParalelTaskLimitsPoints::GetMapKeyName(XString("g"), XString())));
}

// ---- dependencies ----

namespace
{
class CDependencyTask : public IParalelTask
{
public:
    CDependencyTask(const char* uuid, const char* unique, const char* tag) : m_unique(unique), m_tag(tag)
    {
        // Assigned in the body because the member belongs to the base class and can't stand in
        // this constructor's initializer list.
        m_uuid = XString(uuid);
    }
    void onRun() override {}
    XString GetUniqueId() override { return m_unique; }
    XString GetTag() override { return m_tag; }
    vkListString GetDependencyNotRegisteredUnique() override { return m_notRegisteredUnique; }
    vkListString GetDependencyNotExecutedUnique() override { return m_notExecutedUnique; }
    vkListString GetDependencyNotRegisteredTag() override { return m_notRegisteredTag; }
    vkListString GetDependencyNotExecutedTag() override { return m_notExecutedTag; }

    // Public so that a case can fill the lists directly. The getters hand out whatever is here
    // when they are called, so the lists must be filled before the task is registered.
    XString m_unique, m_tag;
    vkListString m_notRegisteredUnique, m_notExecutedUnique, m_notRegisteredTag, m_notExecutedTag;
};

using VkTest::List;
} // namespace

TEST(LimitsDependencies, Scenarios)
{
    struct stCase
    {
        const char* title;
        std::function<void(CDependencyTask& a, CDependencyTask& b)> prepare; // before registration
        // True tests and starts A before B is tested; false leaves A registered but not running,
        // which separates the "registered" checks from the "executed" ones.
        bool startAFirst;
        bool bPasses;
        const char* reason;
        // Read for cases where B is refused at first. It stays false where B's own registration is
        // what blocks it, since A's completion changes nothing there.
        bool bPassesAfterA; // once A has completed
    };
    // A has unique x and tag ta, B has unique x and tag tb. B is registered too when it is tested,
    // so a list of forbidden registered ids or tags that names x or tb makes B block itself.
    const stCase cases[] = {
        {"no dependencies", [](CDependencyTask&, CDependencyTask&) {}, true, true, "", true},
        {"same unique must not be running",
         [](CDependencyTask& a, CDependencyTask& b) {
             // A forbids a running x although x is its own id, and still starts: at that moment it
             // is registered but not yet executed.
             a.m_notExecutedUnique = List({"x"});
             b.m_notExecutedUnique = List({"x"});
         },
         true, false, "Can't run task because executed task with unique [x]", true},
        {"own unique must not be registered",
         [](CDependencyTask&, CDependencyTask& b) { b.m_notRegisteredUnique = List({"x"}); }, false, false,
         "Can't run task because registered task with unique [x]", false},
        {"queued task's tag must not be registered",
         [](CDependencyTask&, CDependencyTask& b) { b.m_notRegisteredTag = List({"ta"}); }, false, false,
         "Can't run task because registered task with tag [ta]", true},
        {"tag of a queued task may not run: passes",
         [](CDependencyTask&, CDependencyTask& b) { b.m_notExecutedTag = List({"ta"}); }, false, true, "", true},
        {"tag of a running task", [](CDependencyTask&, CDependencyTask& b) { b.m_notExecutedTag = List({"ta"}); }, true,
         false, "Can't run task because executed task with tag [ta]", true},
        {"sets in order, strings ascending",
         [](CDependencyTask&, CDependencyTask& b) {
             // With A running all three lists match, and the reason names the executed unique id,
             // so that set is checked before both tag sets.
             b.m_notExecutedTag = List({"ta"});
             b.m_notRegisteredTag = List({"zz", "ta"});
             b.m_notExecutedUnique = List({"x"});
         },
         true, false, "Can't run task because executed task with unique [x]", true},
        {"ascending within a set",
         [](CDependencyTask&, CDependencyTask& b) {
             // Both tags are registered and tb is listed first, yet the reason names ta: within a
             // set the strings are compared in ascending order, not in the order given.
             b.m_notRegisteredTag = List({"tb", "ta"});
         },
         false, false, "Can't run task because registered task with tag [ta]", false}, // then its own tag tb
    };
    for (const stCase& c : cases)
    {
        CParalelTaskLimits limits;
        CDependencyTask a("A", "x", "ta");
        CDependencyTask b("B", "x", "tb");
        c.prepare(a, b);
        // Both tasks are registered before either is tested, so B already sees A as a queued task
        // when A is not started.
        limits.ProceedRegisteredTask(a);
        limits.ProceedRegisteredTask(b);
        if (c.startAFirst)
        {
            // A passing test also marks the task as executed. The cases rely on it: B is refused
            // because of a running A without a call to ProceedExecutedTask.
            const stTaskLimitsTestResult first = limits.TestAndChargeTaskLimits(a);
            EXPECT_TRUE(first.m_canStart) << c.title;
            // A task that can start reports the largest unsigned value as its wait, unlike the
            // points test above, which reports 0 on a pass.
            EXPECT_EQ(~0ull, first.m_waitMs) << c.title;
            EXPECT_EQ("", S(first.m_reason)) << c.title;
        }
        const stTaskLimitsTestResult result = limits.TestAndChargeTaskLimits(b);
        EXPECT_EQ(c.bPasses, result.m_canStart) << c.title;
        EXPECT_EQ(c.reason, S(result.m_reason)) << c.title;
        if (!c.bPasses)
        {
            // A dependency has no window to run out, so the refusal carries a fixed 200 ms before
            // the next try.
            EXPECT_EQ(200u, result.m_waitMs) << c.title;
            limits.ProceedCompletedTask(a);
            // Testing B again needs no new registration, since the refusal left its record in
            // place.
            EXPECT_EQ(c.bPassesAfterA, limits.TestAndChargeTaskLimits(b).m_canStart) << c.title << ": after A";
        }
    }
}

TEST(LimitsDependencies, RecordLifeAndFailures)
{
    CParalelTaskLimitsDependecies map;
    map.SetTaskRegistered(XString("u"), XString("first"), XString("tag1"));
    // The same uuid again with another unique id and tag: the call is ignored without an
    // exception, and neither value is replaced.
    map.SetTaskRegistered(XString("u"), XString("second"), XString("tag2"));
    EXPECT_TRUE(map.IsTaskRegisteredWithUnique(XString("first")));
    EXPECT_FALSE(map.IsTaskRegisteredWithUnique(XString("second"))) << "the first registration stays";
    EXPECT_FALSE(map.IsTaskExecutedWithUnique(XString("first")));
    map.SetTaskExecuted(XString("u"));
    EXPECT_TRUE(map.IsTaskRunning(XString("u")));
    EXPECT_TRUE(map.IsTaskExecutedWithUnique(XString("first")));
    EXPECT_TRUE(map.IsAnyTaskExecutedWithTag(XString("tag1")));
    // Completion drops the whole record, registered and executed state together, so the uuid is
    // unknown to the calls below.
    map.SetTaskCompleted(XString("u"));
    EXPECT_FALSE(map.IsTaskRegistered(XString("u")));
    EXPECT_FALSE(map.IsAnyTaskRegisteredWithTag(XString("tag1")));

    // An empty list for an unknown task passes without an exception, while a single tag for the
    // same task raises: the task is looked up once there is something to store.
    map.SetTaskDependencyNotExecutedTag(XString("nobody"), vkListString());
    EXPECT_EQ("Can't find task [nobody] in dependency map",
              MessageOf([&] { map.SetTaskDependencyNotExecutedTag(XString("nobody"), XString("t")); }));
    EXPECT_EQ("Can't find task [u] in dependency map", MessageOf([&] { map.SetTaskExecuted(XString("u")); }));

    CParalelTaskLimits limits;
    CDependencyTask task("T", "", "");
    limits.ProceedRegisteredTask(task);
    limits.ProceedCompletedTask(task);
    // The task was registered and completed just before, so marking it as executed finds no record
    // and raises with its uuid in the text.
    EXPECT_EQ("Can't find task [T] in dependency map", MessageOf([&] { limits.ProceedExecutedTask(task); }));
}
