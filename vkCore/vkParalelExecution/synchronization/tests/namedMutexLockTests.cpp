/*
 * Checks that a named lock excludes other objects, threads and processes, and that its file or
 * folder is left as promised. Each lock object opens the file for itself, and it is these separate
 * opens that compete, even inside one process. Children made with fork() therefore build their own
 * lock object and report through an exit status or a pipe. Locks made in a test body are destroyed
 * before TearDown removes the lock file.
 */
#include "vkCore/vkParalelExecution/synchronization/namedMutexLock.h"

#include <boost/interprocess/exceptions.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Velkor::Synchronization::CNamedMutexLock;
using namespace std::chrono_literals;

namespace
{

// A lock name no other run uses; its file is removed at the end of the test.
class NamedMutexLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int counter = 0;
        // The process id separates programs running at the same time, and the static counter
        // separates the tests within one program.
        m_name = "vkTestNamedLock-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    }
    void TearDown() override { ::unlink(CNamedMutexLock::GetLockFilePath(Name()).GetString()); }

    XString Name() const { return XString(m_name.c_str()); }
    XString SlashName() const { return XString(("/" + m_name).c_str()); }

    std::string m_name;
};

// In a child process: try the lock and report through the exit status (1 taken, 0 not).
int TryLockInChild(const XString& name)
{
    pid_t pid = ::fork();
    if (pid == 0)
    {
        // Built after the fork, so the child has its own open file to compete with; a descriptor
        // inherited from the parent would share the parent's hold. _exit() skips destructors, and
        // the kernel drops a lock taken here when the process ends.
        CNamedMutexLock lock(name);
        ::_exit(lock.TryLock() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // -1 stands for a child ended by a signal, so it matches neither expected answer.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST_F(NamedMutexLockTest, ObjectsOfOneNameExcludeEachOther)
{
    CNamedMutexLock first(Name());
    CNamedMutexLock second(SlashName()); // a leading "/" names the same lock
    ASSERT_TRUE(first.TryLock());
    // Refused by the object's own held flag. The kernel would grant flock() again on a descriptor
    // that already has the lock.
    EXPECT_FALSE(first.TryLock()) << "the holder's own TryLock must fail";
    // Here the refusal comes from the kernel, because the second object has a different open file.
    EXPECT_FALSE(second.TryLock());
    EXPECT_EQ(0, TryLockInChild(Name()));
    first.Unlock();
    EXPECT_TRUE(second.TryLock());
    EXPECT_FALSE(first.TryLock());
    second.Unlock();
    EXPECT_EQ(1, TryLockInChild(SlashName()));

    // This name has a lock file of its own that TearDown does not know about, hence the extra
    // unlink at the end.
    CNamedMutexLock other(XString((m_name + "-other").c_str()));
    first.Lock();
    EXPECT_TRUE(other.TryLock()) << "another name is another lock";
    other.Unlock();
    first.Unlock();
    ::unlink(CNamedMutexLock::GetLockFilePath(XString((m_name + "-other").c_str())).GetString());
}

TEST_F(NamedMutexLockTest, SecondLockOfTheHolderWaitsUntilAnyThreadUnlocks)
{
    CNamedMutexLock lock(Name());
    lock.Lock();
    std::atomic<bool> entered{false};
    auto waiter = std::async(std::launch::async, [&] {
        // Both Lock() calls use one object, so this one waits on the object's condition variable
        // and reaches flock() only after an Unlock().
        lock.Lock();
        entered = true;
    });
    EXPECT_EQ(std::future_status::timeout, waiter.wait_for(150ms));
    std::async(std::launch::async, [&] { lock.Unlock(); }).get();
    waiter.get();
    EXPECT_TRUE(entered);
    // Ends the hold that the waiter took on a thread which has already finished; holds belong to
    // the object, not to a thread.
    lock.Unlock();
    lock.Unlock(); // without a hold: nothing happens, the lock stays exclusive
    CNamedMutexLock other(Name());
    EXPECT_TRUE(other.TryLock());
    // After the spare Unlock() this object's held flag is false, so the attempt goes to the kernel
    // and is refused because of the other object's hold.
    EXPECT_FALSE(lock.TryLock());
    other.Unlock();
}

TEST_F(NamedMutexLockTest, HoldOfAKilledProcessIsReleased)
{
    int ready[2];
    ASSERT_EQ(0, ::pipe(ready));
    pid_t pid = ::fork();
    if (pid == 0)
    {
        CNamedMutexLock lock(Name());
        lock.Lock();
        char c = 'x';
        (void)!::write(ready[1], &c, 1);
        // pause() returns after a handled signal, so the loop keeps the child alive with its hold
        // until it is killed.
        for (;;)
            ::pause();
    }
    char c = 0;
    // Blocks until the child has written, which it does only after Lock(). Without this the parent
    // could take the lock first.
    ASSERT_EQ(1, ::read(ready[0], &c, 1));
    ::close(ready[0]);
    ::close(ready[1]);

    CNamedMutexLock lock(Name());
    EXPECT_FALSE(lock.TryLock()) << "the child holds the lock";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    bool taken = false;
    // Tries for up to about a second and stops at the first success, so that a taken lock is not
    // asked for again.
    for (int i = 0; i < 100 && !taken; ++i)
    {
        taken = lock.TryLock();
        if (!taken)
            std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(taken) << "a killed holder must not block later runs";
    lock.Unlock();
}

TEST_F(NamedMutexLockTest, LockFileIsPrivateAndStaysInItsFolder)
{
    CNamedMutexLock lock(Name());
    const std::string path = CNamedMutexLock::GetLockFilePath(Name()).GetString();
    struct stat info;
    ASSERT_EQ(0, ::stat(path.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777);
    const std::string folder = path.substr(0, path.rfind('/'));
    ASSERT_EQ(0, ::stat(folder.c_str(), &info));
    EXPECT_EQ(0700u, info.st_mode & 0777);
    EXPECT_EQ(::geteuid(), info.st_uid);

    // The leading "/" is dropped and each other "/" becomes %2F, while dots stay: the file name is
    // "lock-..%2Fa%2Fb", a single component inside the folder.
    const std::string tricky = CNamedMutexLock::GetLockFilePath(XString("/../a/b")).GetString();
    EXPECT_EQ(folder, tricky.substr(0, tricky.rfind('/')));
    EXPECT_EQ(std::string::npos, tricky.substr(folder.size() + 1).find('/'));
}

TEST_F(NamedMutexLockTest, HoldersOfOneFolderExcludeEachOtherAndLeaveItEmpty)
{
    // mkdtemp() writes the final name over the X characters, so this has to be a writable array,
    // and the path is copied from it only afterwards.
    char folderTemplate[] = "/tmp/vkFolderLockXXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(folderTemplate));
    const CNamedMutexLock::stExistingPath folder{XString(folderTemplate)};
    {
        CNamedMutexLock first(folder);
        CNamedMutexLock second(folder);
        // A limit of 0 ms still makes one attempt, because TryLockFor() tries before it looks at
        // the clock.
        ASSERT_TRUE(first.TryLockFor(0ms));
        EXPECT_FALSE(second.TryLock());
        // In another process the folder is held too.
        pid_t pid = ::fork();
        if (pid == 0)
        {
            // The child also inherits the descriptors of first and second, but closing those
            // copies at its exit does not end the parent's hold.
            CNamedMutexLock other(folder);
            ::_exit(other.TryLockFor(50ms) ? 1 : 0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_EQ(0, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        // A waiter with a time limit gets the folder once the holder lets it go within the limit.
        auto waiter = std::async(std::launch::async, [&] { return second.TryLockFor(5000ms); });
        EXPECT_EQ(std::future_status::timeout, waiter.wait_for(50ms));
        first.Unlock();
        EXPECT_TRUE(waiter.get());
        // The waiter took the folder through second, and that hold outlives the waiter's thread,
        // so first runs out of time.
        EXPECT_FALSE(first.TryLockFor(20ms));
        second.Unlock();
    }
    // rmdir() succeeds only on an empty folder, so this proves that no lock file was put there. It
    // also removes the path for the refusal check that follows.
    EXPECT_EQ(0, ::rmdir(folderTemplate)) << "the lock must leave nothing in the folder";
    // A folder that is not there is refused.
    EXPECT_THROW(CNamedMutexLock{folder}, boost::interprocess::interprocess_exception);
}
