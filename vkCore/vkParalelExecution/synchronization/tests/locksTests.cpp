/*
 * Checks the in-process locks for exclusion, release and the number of holds they count. Exclusion
 * is mostly probed from a second thread, because a thread that already owns a recursive lock is
 * let in again and its own attempt would prove nothing. Blocking is judged by a future that is
 * still pending after a short wait, so the tests make every release a blocked thread depends on
 * before they call get() on it. The readers-writer tests also depend on the order in which threads
 * queue, which the same short waits arrange.
 */
#include "vkCore/vkParalelExecution/synchronization/mutexCounter.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLockReadersWriter.h"
#include "vkCore/vkParalelExecution/synchronization/mutexObject.h"
#include "vkCore/vkParalelExecution/synchronization/mutexVariable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace Velkor::Synchronization;
using namespace std::chrono_literals;

namespace
{

// Runs f on another thread and returns its result.
template <class F>
auto OnOtherThread(F f) -> decltype(f())
{
    // The async policy forces a new thread. A deferred call would run inside get() on the caller's
    // own thread, and a recursive lock would then admit the probe.
    return std::async(std::launch::async, f).get();
}

// True when the future is still pending after a short wait.
template <class T>
bool StillWaiting(std::future<T>& f)
{
    // A thread that has not been scheduled yet looks the same as a blocked one, so true means only
    // "not finished after 100 ms".
    return f.wait_for(100ms) == std::future_status::timeout;
}

} // namespace

TEST(MutexLock, TryLockFailsWhileAnyThreadHoldsIt)
{
    CMutexLock lock;
    EXPECT_TRUE(lock.TryLock());
    // The holder's own second attempt fails too, which sets this lock apart from the recursive
    // one.
    EXPECT_FALSE(lock.TryLock());
    EXPECT_FALSE(OnOtherThread([&] { return lock.TryLock(); }));
    lock.Unlock();
    EXPECT_TRUE(OnOtherThread([&] {
        bool taken = lock.TryLock();
        // A probe that succeeds gives the lock back on the thread that took it; otherwise the hold
        // would outlive that thread and spoil later checks.
        if (taken)
            lock.Unlock();
        return taken;
    }));
}

TEST(MutexLock, MovedLockKeepsTheMutex)
{
    CMutexLock source;
    // From here on only the target is used; the moved-from source is not touched again.
    CMutexLock target(std::move(source));
    target.Lock();
    EXPECT_FALSE(target.TryLock());
    target.Unlock();
    EXPECT_TRUE(target.TryLock());
    target.Unlock();
}

TEST(MutexLock, SerialisesWriters)
{
    CMutexLock lock;
    long value = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
            {
                CMutexLockGuard guard(lock);
                // A plain long, so the guard is all that keeps two threads from reading the same
                // old value and losing an increment. With none lost the sum is 4 * 20000 = 80000.
                ++value;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(80000, value);
}

TEST(MutexRecursiveLock, FreeForOthersOnlyAfterEveryHoldIsReleased)
{
    CMutexRecursiveLock lock;
    auto otherCanTake = [&] {
        return OnOtherThread([&] {
            bool taken = lock.TryLock();
            if (taken)
                lock.Unlock();
            return taken;
        });
    };
    lock.Lock();
    lock.Lock();
    // This is the third hold: two from Lock() and one from TryLock(). The unlocks below leave 2,
    // then 1, then 0, and only at 0 does the other thread get in.
    EXPECT_TRUE(lock.TryLock());
    lock.Unlock();
    EXPECT_FALSE(otherCanTake());
    lock.Unlock();
    EXPECT_FALSE(otherCanTake());
    lock.Unlock();
    EXPECT_TRUE(otherCanTake());
}

TEST(MutexCounter, IncrementAndDecrement)
{
    CMutexCounter counter;
    EXPECT_EQ(0, counter.GetValue());
    counter.Increment(5);
    counter.Decrement(2);
    EXPECT_EQ(3, counter.GetValue());
    // Negative amounts turn the direction round and the value may pass below zero: 3 + (-4) = -1,
    // then -1 - (-1) = 0. The threads below rely on this return to 0 for their total of 40000.
    counter.Increment(-4);
    counter.Decrement(-1);
    EXPECT_EQ(0, counter.GetValue());

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i)
                counter.Increment(1);
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(40000, counter.GetValue());
}

TEST(MutexVariable, CarriesValueAndLock)
{
    CMutexVariable<bool> flag(false);
    // Locking through the interface must reach the same inner lock as flag.TryLock(), so the probe
    // on the other thread has to fail.
    IMutexLock& asLock = flag;
    asLock.Lock();
    flag.Value() = true;
    EXPECT_FALSE(OnOtherThread([&] { return flag.TryLock(); }));
    asLock.Unlock();
    // GetValueLocked() takes the lock itself, so it is called only after the unlock; the lock is
    // not recursive and would not grant this thread a second hold.
    EXPECT_TRUE(flag.GetValueLocked());
}

TEST(MutexObjectExclusiveAccess, HoldsLockUntilReleased)
{
    CMutexObject<std::string> store("abc");
    auto otherCanTake = [&] {
        // The store's lock is recursive, so the probe has to leave the thread that owns the access
        // object.
        return OnOtherThread([&] {
            bool taken = store.GetLock().TryLock();
            if (taken)
                store.GetLock().Unlock();
            return taken;
        });
    };
    {
        CMutexObjectExclusiveAccess<std::string> access(store);
        EXPECT_EQ(3u, access->size());
        EXPECT_FALSE(otherCanTake());
        access.Release();
        EXPECT_TRUE(otherCanTake());
        // Release() has cleared the pointer, so operator-> raises before size() is reached.
        EXPECT_THROW(access->size(), Velkor::CException);
        access.Release(); // a second release unlocks nothing
    }
    EXPECT_TRUE(otherCanTake());
    {
        // No Release() this time: the end of the scope must free the lock through the destructor.
        CMutexObjectExclusiveAccess<std::string> access(store);
        EXPECT_FALSE(otherCanTake());
    }
    EXPECT_TRUE(otherCanTake());
}

TEST(MutexObjectExclusiveAccess, ReleasedAccessRaisesTheText)
{
    CMutexObject<std::string> store;
    CMutexObjectExclusiveAccess<std::string> access(store);
    access.Release();
    try
    {
        access->clear();
        FAIL() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        // The diagnostic text is searched rather than compared, so it may hold more than the
        // message.
        EXPECT_NE(std::string::npos,
                  std::string(e.GetDiagnosticInformation().GetString()).find("Can't get released object"));
    }
}

TEST(ReadersWriterLock, ReadersShareAndAWaitingWriterBlocksNewReaders)
{
    CMutexReadersWriterLock lock;
    lock.Lock(enmLockShared);
    lock.ReaderLock(); // a second shared hold proceeds at once

    std::atomic<bool> writerIn{false};
    auto writer = std::async(std::launch::async, [&] {
        lock.Lock(enmLockExclusive);
        writerIn = true;
        lock.WriterUnlock();
    });
    // Besides checking the writer, this wait gives it time to queue. A reader that came before the
    // writer would be let in and the next check would fail.
    EXPECT_TRUE(StillWaiting(writer));

    std::atomic<bool> readerIn{false};
    auto reader = std::async(std::launch::async, [&] {
        lock.ReaderLock();
        readerIn = true;
        lock.ReaderUnlock();
    });
    EXPECT_TRUE(StillWaiting(reader));

    // The main thread has two shared holds. Dropping one leaves one, so the writer must go on
    // waiting; the second release lets the writer through, and the reader can follow.
    lock.Unlock(enmLockShared);
    EXPECT_TRUE(StillWaiting(writer));
    lock.ReaderUnlock();
    writer.get();
    reader.get();
    EXPECT_TRUE(writerIn && readerIn);
}

TEST(ReadersWriterLock, WrongLockTypeIsAFailedCheckAndTakesNothing)
{
    CMutexReadersWriterLock lock;
    // 3 is a real enumerator, the upgradeable hold, which this lock does not take; 0 and 4 lie on
    // either side of the enumerators.
    for (int type : {0, 3, 4})
    {
        EXPECT_THROW(lock.Lock(static_cast<EnmLockType>(type)), Velkor::CException) << type;
        EXPECT_THROW(lock.Unlock(static_cast<EnmLockType>(type)), Velkor::CException) << type;
    }
    // Nothing was taken: a writer gets in at once.
    lock.WriterLock();
    lock.WriterUnlock();

    CMutexReadersWriterUpgradeableLock upgradeable;
    // 3 is left out here because this lock accepts it.
    for (int type : {0, 4})
    {
        EXPECT_THROW(upgradeable.Lock(static_cast<EnmLockType>(type)), Velkor::CException) << type;
        EXPECT_THROW(upgradeable.Unlock(static_cast<EnmLockType>(type)), Velkor::CException) << type;
    }
    upgradeable.WriterLock();
    upgradeable.WritterUnlock();
}

TEST(ReadersWriterUpgradeableLock, UpgradeWaitsForReadersAndExcludesOtherUpgraders)
{
    CMutexReadersWriterUpgradeableLock lock;
    lock.ReaderLock();

    // The promises fix the order: the upgradeable hold is taken, then go starts the upgrade, then
    // release ends the exclusive hold.
    std::promise<void> upgradeableTaken, go, release;
    std::atomic<bool> upgraded{false};
    auto upgrader = std::async(std::launch::async, [&] {
        lock.UpgradeableLock();
        upgradeableTaken.set_value();
        go.get_future().wait();
        lock.UpgradeableLockExclusive();
        upgraded = true;
        release.get_future().wait();
        lock.WritterUnlock();
    });
    upgradeableTaken.get_future().wait();

    // Shared holds coexist with the upgradeable hold; a second upgradeable hold waits.
    EXPECT_TRUE(OnOtherThread([&] {
        lock.Lock(enmLockShared);
        lock.Unlock(enmLockShared);
        return true;
    }));
    // Stays blocked through the whole upgrade: first by the upgradeable hold, then by the
    // exclusive hold it turns into.
    auto secondUpgrader = std::async(std::launch::async, [&] {
        lock.UpgradeableLock();
        lock.UpgradeableUnlock();
    });
    EXPECT_TRUE(StillWaiting(secondUpgrader));

    go.set_value();
    std::this_thread::sleep_for(100ms);
    // The main thread's shared hold from the start of the test is still there, so the upgrade
    // cannot have finished.
    EXPECT_FALSE(upgraded) << "upgrade passed a shared hold";
    lock.ReaderUnlock();
    // Polls for up to 100 * 10 ms, about a second, and stops as soon as the upgrade is seen.
    for (int i = 0; i < 100 && !upgraded; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(upgraded);
    EXPECT_TRUE(StillWaiting(secondUpgrader));

    release.set_value();
    upgrader.get();
    secondUpgrader.get();
    // The lock is completely free again.
    lock.WriterLock();
    lock.WritterUnlock();
}
