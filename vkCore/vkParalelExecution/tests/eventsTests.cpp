/*
 * Checks the waiting primitives: event flag, counting semaphore, benaphore, locks by name, event
 * signal, sleeper and named semaphores. Threads report through atomics. Where something must
 * happen, the test polls or joins; where something must not happen, it sleeps briefly and looks
 * again. Lower time bounds are tight, while upper limits are generous so that a loaded machine
 * does not fail them. The named semaphore tests fork children and also check which files remain in
 * the system, so each uses a name of its own and cleans up after itself.
 */
#include "vkCore/vkParalelExecution/events/benaphore.h"
#include "vkCore/vkParalelExecution/events/eventFlag.h"
#include "vkCore/vkParalelExecution/events/exclusiveLockByName.h"
#include "vkCore/vkParalelExecution/events/nammedSemaphore.h"
#include "vkCore/vkParalelExecution/events/semaphore.h"
#include "vkCore/vkParalelExecution/events/sleeper.h"
#include "vkCore/vkParalelExecution/tests/testSupport.h"
#include "vkCore/vkExceptions/assertHandler.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkExceptions/exceptionChannel.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <boost/interprocess/exceptions.hpp>

#include <atomic>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Velkor::Synchronization;
using VkTest::CStopwatch;
using VkTest::WaitUntil;

namespace
{
const unsigned long kInfinite = CEventFlag::kInfinite;
}

TEST(EventFlag, ImmediateWaits)
{
    struct stCase
    {
        // The event's state before the wait; reset selects WaitAndResetEvent() over
        // WaitForEvent(), and setAfter is the state expected once the wait has returned.
        bool initial;
        bool reset;
        unsigned long ms;
        bool result;
        bool setAfter;
    };
    // In the third row the event is set and the wait resets it, so the wait succeeds and leaves it
    // clear; the second row differs only in reset and leaves it set. The infinite wait starts with
    // the event set, since nothing in this loop would ever set it.
    const stCase cases[] = {
        {false, false, 0, false, false},         {true, false, 0, true, true},         {true, true, 0, true, false},
        {false, false, 1ul << 63, false, false}, // 2^63 and more: no waiting, like 0
        {false, true, ~0ul - 1, false, false},   {true, false, kInfinite, true, true},
    };
    for (const stCase& c : cases)
    {
        CEventFlag flag(c.initial);
        CStopwatch watch;
        const bool result = c.reset ? flag.WaitAndResetEvent(c.ms) : flag.WaitForEvent(c.ms);
        EXPECT_EQ(c.result, result) << c.ms;
        EXPECT_EQ(c.setAfter, flag.IsEventSet()) << c.ms;
        EXPECT_LT(watch.ElapsedMs(), 5000) << "returned at once";
    }
    CEventFlag flag;
    EXPECT_FALSE(flag.IsEventSet());
    flag.SetEvent();
    EXPECT_TRUE(flag.IsEventSet());
    flag.ResetEvent();
    EXPECT_FALSE(flag.IsEventSet());
}

TEST(EventFlag, TimeOutAndLateSet)
{
    CEventFlag flag;
    CStopwatch watch;
    EXPECT_FALSE(flag.WaitForEvent(100));
    EXPECT_GE(watch.ElapsedMs(), 100);

    std::thread setter([&flag] {
        VkTest::SleepMs(50);
        flag.SetEvent();
    });
    CStopwatch second;
    // The long limit is spent only when the test fails; normally the setter ends the wait after
    // about 50 ms.
    EXPECT_TRUE(flag.WaitForEvent(20000));
    // The bound is below the setter's 50 ms because its sleep may begin before this stopwatch
    // starts.
    EXPECT_GE(second.ElapsedMs(), 40);
    setter.join();
}

TEST(EventFlag, EachSettingAdmitsExactlyOneResettingWaiter)
{
    CEventFlag flag;
    std::atomic<int> passed{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i)
        waiters.emplace_back([&] {
            flag.WaitAndResetEvent(kInfinite);
            ++passed;
        });
    // Neither waiter needs to be waiting yet: the event stays set until the first to arrive resets
    // it.
    flag.SetEvent();
    // Makes sure the first setting has been used before the second one is made.
    ASSERT_TRUE(WaitUntil([&] { return passed.load() == 1; }));
    // Gives a second waiter that was wrongly admitted time to show itself in the count.
    VkTest::SleepMs(100);
    EXPECT_EQ(1, passed.load()) << "the second waiter goes on waiting";
    flag.SetEvent();
    ASSERT_TRUE(WaitUntil([&] { return passed.load() == 2; }));
    for (std::thread& t : waiters)
        t.join();
    EXPECT_FALSE(flag.IsEventSet());
}

TEST(Semaphore, CountsWaitsAndChangesCount)
{
    CSemaphore semaphore(2);
    EXPECT_EQ(2, semaphore.GetAvailable());
    semaphore.Acquire();
    EXPECT_EQ(1, semaphore.GetAvailable());
    semaphore.Acquire();
    EXPECT_EQ(0, semaphore.GetAvailable());

    CStopwatch watch;
    EXPECT_FALSE(semaphore.AcquireTimeout(50));
    // Allows a few milliseconds less than the 50 asked for, as the semaphore's clock and the
    // stopwatch need not agree exactly.
    EXPECT_GE(watch.ElapsedMs(), 45);
    EXPECT_FALSE(semaphore.AcquireTimeout(~0ul)) << "a deadline past the clock tries once";

    std::atomic<bool> third{false};
    std::thread waiter([&] {
        semaphore.Acquire();
        third = true;
    });
    VkTest::SleepMs(50);
    EXPECT_FALSE(third.load());
    // Raises the count from 0 to 1, and the waiter takes it back to 0. The two releases after the
    // join then bring it to the original 2.
    semaphore.Release();
    ASSERT_TRUE(WaitUntil([&] { return third.load(); }));
    waiter.join();
    semaphore.Release();
    semaphore.Release();
    EXPECT_EQ(2, semaphore.GetAvailable());

    // No permit is held at this point, so all 5 become available. The loop below takes each of
    // them without waiting.
    semaphore.ChangeCount(5);
    EXPECT_EQ(5, semaphore.GetAvailable());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(semaphore.AcquireTimeout(0));
    EXPECT_FALSE(semaphore.AcquireTimeout(0));

    // Lowering waits until a permit can be taken.
    std::atomic<bool> lowered{false};
    std::thread lowerer([&] {
        // Going from 5 to 4 means taking one permit out of use, and all five are held, so the call
        // has to wait.
        semaphore.ChangeCount(4);
        lowered = true;
    });
    VkTest::SleepMs(50);
    EXPECT_FALSE(lowered.load());
    semaphore.Release();
    ASSERT_TRUE(WaitUntil([&] { return lowered.load(); }));
    lowerer.join();
    // The released permit went to the lowering and not back to the pool: four permits remain and
    // all four count as held.
    EXPECT_EQ(0, semaphore.GetAvailable());
}

TEST(Benaphore, GivesExclusiveAccessToThreeClaimants)
{
    CBenaphoreSingleObject gate{}; // zero-filled: free
    gate.WaitForExclusiveAccess();
    std::atomic<int> inside{0};
    std::atomic<int> maxInside{0};
    std::atomic<int> done{0};
    std::vector<std::thread> claimants;
    for (int i = 0; i < 2; ++i)
        claimants.emplace_back([&] {
            gate.WaitForExclusiveAccess();
            // The value returned by the increment is the number of threads inside at that moment,
            // this one included.
            const int now = ++inside;
            if (now > maxInside.load())
                maxInside = now;
            VkTest::SleepMs(20);
            --inside;
            gate.UnlockExclusiveAccess();
            ++done;
        });
    VkTest::SleepMs(50);
    // The 50 ms pause is longer than the 20 ms a claimant stays inside, so one let in too early
    // would probably have finished by now.
    EXPECT_EQ(0, done.load()) << "both wait for the first holder";
    gate.UnlockExclusiveAccess();
    for (std::thread& t : claimants)
        t.join();
    EXPECT_EQ(2, done.load());
    EXPECT_EQ(1, maxInside.load());
    // With all claims given back the gate is in its zero-filled state again, with no permit left
    // over to admit someone extra.
    EXPECT_EQ(0, gate.m_claims);
    EXPECT_EQ(0u, gate.m_permits);
}

TEST(ExclusiveLockByName, NamesExcludeOnlyThemselvesAndFlagsAreReused)
{
    CExclusiveLockByName registry;
    registry.Lock(XString("a"));
    std::atomic<bool> otherName{false};
    std::thread other([&] {
        CExclusiveLockByNameAutolocker hold(registry, XString("b"));
        otherName = true;
    });
    // Returns only if "b" did not have to wait for "a", which this thread still holds.
    other.join();
    EXPECT_TRUE(otherName.load());

    std::atomic<bool> second{false};
    std::thread waiter([&] {
        registry.Lock(XString("a"));
        second = true;
        registry.Unlock(XString("a"));
    });
    VkTest::SleepMs(50);
    EXPECT_FALSE(second.load()) << "the same name waits for its holder";
    registry.Unlock(XString("a"));
    waiter.join();
    EXPECT_TRUE(second.load());
    // An entry lasts only while its name is in use. "a" and "b" were held at the same time and
    // needed two flags, and both are now kept as spares.
    EXPECT_EQ(0u, registry.GetEntriesCount());
    EXPECT_EQ(2u, registry.GetSpareFlagsCount());

    registry.Lock(XString("c"));
    EXPECT_EQ(1u, registry.GetSpareFlagsCount()) << "a spare flag is reused";
    registry.Unlock(XString("c"));

    // Unlock of a name no one holds has no effect.
    registry.Unlock(XString("never"));
    EXPECT_EQ(0u, registry.GetEntriesCount());
    // The autolocker accepts a null registry: building and destroying it must both do nothing. The
    // cast makes the argument a registry pointer.
    CExclusiveLockByNameAutolocker nothing(static_cast<CExclusiveLockByName*>(nullptr), XString("x"));
}

// With the raising hook, a failed check in a destructor (also in what it calls) is written to
// the error channel instead of raising out of it, which would end the process.
TEST(ExclusiveLockByName, DestroyedWhileHoldingANameReportsAndGoesOn)
{
    Velkor::InstallRaisingAssertHandler();
    VkTest::CErrorChannelTexts written;
    // Made on the heap so that delete runs the destructor at a chosen point, while "held" is still
    // locked.
    CExclusiveLockByName* registry = new CExclusiveLockByName();
    registry->Lock(XString("held"));
    delete registry;
    // An ASSERT, because the next line reads the first text and needs it to exist.
    ASSERT_EQ(1u, written.Texts().size());
    // Position 0 means that the text begins with these words; what follows the bracket is left
    // open.
    EXPECT_EQ(0u, written.Texts()[0].find("Check failed: ~CExclusiveLockByName (")) << written.Texts()[0];
    // Outside destructors a failed check still raises.
    EXPECT_THROW(VK_CHECK(false, "Elsewhere"), Velkor::CException);
    // The check outside a destructor was raised and not written, so the channel still has just the
    // one text.
    EXPECT_EQ(1u, written.Texts().size());
}

TEST(EventSignal, NotifyAllWakesAWaiter)
{
    Velkor::Paralel::CEventSignal signal;
    std::atomic<bool> woken{false};
    std::thread waiter([&] {
        signal.Wait();
        woken = true;
    });
    // A notification that finds no waiter is lost: notify until the waiter has left.
    ASSERT_TRUE(WaitUntil([&] {
        // The condition itself notifies on each poll, so a notification sent before the waiter
        // reached Wait() is made good by a later one.
        signal.NotifyAll();
        return woken.load();
    }));
    waiter.join();
    signal.NotifyOne(); // no waiter: nothing happens
}

TEST(Sleeper, SleepsAtLeastTheTime)
{
    CStopwatch watch;
    CSleeper::SleepMiliseconds(0);
    CSleeper::SleepMiliseconds(30);
    EXPECT_GE(watch.ElapsedMs(), 30);
}

// ---- named semaphores ----

namespace
{
// Makes the named semaphore usable in these tests. The two overrides are placeholders that no test
// below calls; what is tested comes from the base class.
class CTestNamedSemaphore : public CNammedSemaphore
{
public:
    using CNammedSemaphore::CNammedSemaphore;
    std::int64_t GetAvailable() override { return -1; }
    void ChangeCount(unsigned long) override {}
};

XString UniqueName(const char* what)
{
    // The process id and the clock reading make the name new for each call. Tests that fork build
    // it first, so that parent and child use the same one.
    return XString((std::string("vk-test-") + what + "-" + std::to_string(::getpid()) + "-" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))
                       .c_str());
}

std::string SemaphoreFile(const XString& name)
{
    // Linux keeps a named semaphore as a file "sem.<name>" under /dev/shm. The + 1 skips the "/"
    // that starts the system name.
    return std::string("/dev/shm/sem.") + (CNamedSemaphoreHandle::GetSystemName(name).GetString() + 1);
}

bool Exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// Removes the guard file beside the lock file. The result of unlink() is ignored, so a guard that
// is not there does no harm.
void RemoveGuard(const XString& name)
{
    ::unlink((std::string(CNamedSemaphoreHandle::GetLockFilePath(name).GetString()) + ".guard").c_str());
}
} // namespace

TEST(NamedSemaphore, PerUserPrivateAndRemovedByTheLastHolder)
{
    const XString name = UniqueName("private");
    const std::string file = SemaphoreFile(name);
    {
        CTestNamedSemaphore first(name, 1);
        struct stat info;
        ASSERT_EQ(0, ::stat(file.c_str(), &info));
        EXPECT_EQ(0600u, info.st_mode & 0777);
        EXPECT_EQ(::getuid(), info.st_uid);
        EXPECT_NE(std::string::npos, file.find("vk-" + std::to_string(::getuid()) + "-"));
        {
            // The name with the leading "/" is the same semaphore.
            CTestNamedSemaphore second(XString("/") + name, 1);
            EXPECT_TRUE(first.AcquireTimeout(0));
            EXPECT_FALSE(second.AcquireTimeout(0));
            EXPECT_FALSE(first.AcquireTimeout(0)) << "not recursive";
            CStopwatch watch;
            EXPECT_FALSE(second.AcquireTimeout(50));
            EXPECT_GE(watch.ElapsedMs(), 45);
            // The count belongs to the semaphore and not to the object that took it, so second may
            // give back what first acquired: 0 becomes 1.
            second.Release();
            EXPECT_TRUE(second.AcquireTimeout(0));
            first.Release();
            // A release without a hold raises the count: two pass at once.
            first.Release();
            // The two releases just before raised the count from 0 to 2, so both attempts pass
            // without a release between them.
            EXPECT_TRUE(first.AcquireTimeout(0));
            EXPECT_TRUE(second.AcquireTimeout(0));
            first.Release();
            second.Release();
        }
        // second has been destroyed by now; its going must not take the name away from first.
        EXPECT_TRUE(Exists(file)) << "still open by the first holder";
    }
    EXPECT_FALSE(Exists(file)) << "removed when the last holder let go";
    EXPECT_FALSE(Exists(CNamedSemaphoreHandle::GetLockFilePath(name).GetString()));
    RemoveGuard(name);
}

TEST(NamedSemaphore, KilledHolderDoesNotBlockTheNextRun)
{
    const XString name = UniqueName("killed");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        CTestNamedSemaphore holder(name, 1);
        holder.Acquire();
        ::raise(SIGKILL); // dies holding the only permit
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    // Confirms that the signal ended the child, and not the _exit(3) behind it, so no destructor
    // had a chance to clean up.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(Exists(SemaphoreFile(name))) << "left behind by the killed process";
    {
        CTestNamedSemaphore next(name, 1);
        // The semaphore left behind has a count of 0, so joining it would let the wait run out.
        // Passing shows that a new one with count 1 was made.
        EXPECT_TRUE(next.AcquireTimeout(2000)) << "a fresh semaphore, not the dead holder's";
        next.Release();
    }
    EXPECT_FALSE(Exists(SemaphoreFile(name)));
    RemoveGuard(name);
}

TEST(NamedSemaphore, ExcludesAcrossProcesses)
{
    const XString name = UniqueName("cross");
    {
        CTestNamedSemaphore mine(name, 1);
        ASSERT_TRUE(mine.AcquireTimeout(0));
        // The child reports its first attempt through a pipe: the parent releases only after it,
        // however late the child starts.
        int tried[2];
        ASSERT_EQ(0, ::pipe(tried));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(tried[0]);
            // 0 means that the child was refused first and admitted later; 3 means that it could
            // not write to the pipe.
            int code = 0;
            {
                // The inner scope destroys this object before _exit(), which runs no destructors,
                // so the child lets go properly and the parent can be the last holder.
                CTestNamedSemaphore theirs(name, 1);
                const bool passed = theirs.AcquireTimeout(0);
                const char done = 1;
                if (::write(tried[1], &done, 1) != 1)
                    code = 3;
                ::close(tried[1]);
                if (passed)
                    code = 1; // must not pass while the parent holds it
                else if (!theirs.AcquireTimeout(10000))
                    code = 2; // must pass once the parent releases
                else
                    theirs.Release();
            }
            ::_exit(code);
        }
        ::close(tried[1]);
        // The parent has closed its own writing end, so if the child dies without writing, the
        // read returns 0 and does not block for ever.
        char done = 0;
        EXPECT_EQ(1, ::read(tried[0], &done, 1)) << "the child made its first attempt";
        ::close(tried[0]);
        // The child's first attempt is over, so this permit can only satisfy its second, timed
        // one.
        mine.Release();
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(0, WEXITSTATUS(status));
    }
    EXPECT_FALSE(Exists(SemaphoreFile(name)));
    RemoveGuard(name);
}

TEST(NamedSemaphore, RefusesAnotherUsersLockFile)
{
    // The companion files are opened without following links.
    const XString name = UniqueName("link");
    const std::string lock = CNamedSemaphoreHandle::GetLockFilePath(name).GetString();
    // A symbolic link needs no existing target, so a dangling one is enough. It must be in place
    // before the constructor runs, since that is where the guard is opened.
    ASSERT_EQ(0, ::symlink("/tmp/vk-nowhere", (lock + ".guard").c_str()));
    EXPECT_THROW(CTestNamedSemaphore(name, 1), boost::interprocess::interprocess_exception);
    ::unlink((lock + ".guard").c_str());
}
