/*
 * Checks the executor with small workers that throw, wait or do nothing, both on its own thread
 * and in the calling thread. CFunctionWorker turns a lambda into a worker, and Rethrown turns the
 * stored exception into a short text that a table can hold. The remaining tests cover the rethrow
 * flag, work given by overriding DoWork, and the delivery of the caller's events during a run. A
 * Qt application is set up for the whole program.
 */
#include "vkQt/vkQtThreads/qtWorkerThreadExecutor.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <boost/exception/errinfo_api_function.hpp>
#include <boost/exception/get_error_info.hpp>
#include <boost/exception/info.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>

#include "testing/vkQtTestApplication.h"
#include "testing/vkTestStrings.h"

using namespace Velkor;
using namespace Velkor::QtExt;
using Velkor::Controllers::CValidatorResult;

namespace
{
const ::testing::Environment* const g_application = VkTest::AddQtApplication<QCoreApplication>("vkQtThreads_tests");

using VkTest::S;

// Adapts a callable to IWorkerObject. The executor keeps only a pointer to the worker, so a worker
// must live until its executors are done.
class CFunctionWorker : public IWorkerObject
{
public:
    explicit CFunctionWorker(std::function<void()> work) : m_work(std::move(work)) {}
    void DoWork() override { m_work(); }

private:
    std::function<void()> m_work;
};

// What RethrowExceptions threw, as "<kind>: <text>".
std::string Rethrown(CQtWorkerThreadExecutor& executor)
{
    // The handlers go from specific to general. std::runtime_error has to precede std::exception,
    // its base, or the catch-all case would be reported as "exception".
    try
    {
        executor.RethrowExceptions();
        return "nothing";
    }
    catch (XValidatorResult& result)
    {
        return "validation: " + S(result->GetValidationSummary(false, false));
    }
    catch (const CException& e)
    {
        return "CException: " + S(e.GetMessage());
    }
    catch (const boost::exception_ptr& pointer)
    {
        // The Boost case arrives as a pointer, so the held exception must be thrown once more
        // before its information can be read.
        try
        {
            boost::rethrow_exception(pointer);
        }
        catch (const boost::exception& e)
        {
            // get_error_info returns null if the information was not attached, hence the check
            // before dereferencing.
            const char* const* function = boost::get_error_info<boost::errinfo_api_function>(e);
            return std::string("boost: ") + (function ? *function : "no info");
        }
        return "boost: not rethrown";
    }
    catch (const std::runtime_error& e)
    {
        return std::string("runtime_error: ") + e.what();
    }
    catch (const std::exception& e)
    {
        return std::string("exception: ") + e.what();
    }
}

// Covers the other way to supply work: no worker is passed, and the override replaces the base
// DoWork that would call one.
class CThrowingExecutor : public CQtWorkerThreadExecutor
{
public:
    CThrowingExecutor() : CQtWorkerThreadExecutor(nullptr) {}

protected:
    void DoWork() override { VK_THROW_EXCEPTION_MSG("Override [%s] failed", XString("x")); }
};
} // namespace

TEST(QtWorkerThreadExecutor, KeepsWhatTheWorkThrowsAndRethrowsItInTheCaller)
{
    CValidatorResult* shared = new CValidatorResult();
    shared->AddValidationResult(Controllers::enmValidationError, "f", "Bad value");
    const XValidatorResult validation(shared);
    struct stCase
    {
        const char* name;
        std::function<void()> work;
        const char* expected;
    };
    // The Boost case wraps a std::logic_error, so it would fit the std::exception handler too;
    // "open" comes out only because the Boost handler is tried first. The integer fits no typed
    // handler and ends as the fixed catch-all text. The text expected for "std" is what libstdc++
    // returns from a plain std::exception.
    const stCase cases[] = {
        {"nothing", [] {}, "nothing"},
        {"CException", [] { VK_THROW_EXCEPTION_MSG("Work [%s] failed", XString("w")); }, "CException: Work [w] failed"},
        {"validation", [validation] { throw validation; }, "validation: Bad value\n"},
        {"boost", [] { throw boost::enable_error_info(std::logic_error("l")) << boost::errinfo_api_function("open"); },
         "boost: open"},
        // Only the std::exception part is kept.
        {"std", [] { throw std::runtime_error("specific text"); }, "exception: std::exception"},
        {"integer", [] { throw 42; }, "runtime_error: UNKNOWN unhandled exception"},
    };
    // Every case runs twice with the same worker, on a thread and in the caller, and must give the
    // same text both times.
    for (const stCase& c : cases)
    {
        CFunctionWorker worker(c.work);
        CQtWorkerThreadExecutor onThread(worker, nullptr);
        EXPECT_FALSE(onThread.IsReady());
        onThread.RunWorkerThread(false);
        EXPECT_TRUE(onThread.IsReady()) << c.name;
        // Readiness alone would not prove this, as the flag is set while the thread is still
        // running; the final wait in RunWorkerThread does.
        EXPECT_FALSE(onThread.isRunning()) << c.name;
        EXPECT_EQ(c.expected, Rethrown(onThread)) << c.name;
        // Asking again gives the same answer, because RethrowExceptions throws copies and leaves
        // the members alone.
        EXPECT_EQ(c.expected, Rethrown(onThread)) << c.name << ": stored exceptions stay";

        CQtWorkerThreadExecutor inCaller(worker, nullptr);
        inCaller.RunWorker(false);
        EXPECT_TRUE(inCaller.IsReady());
        EXPECT_EQ(c.expected, Rethrown(inCaller)) << c.name << " in the calling thread";
    }
}

TEST(QtWorkerThreadExecutor, RethrowFlagRaisesInTheCallingThread)
{
    CFunctionWorker failing([] { VK_THROW_EXCEPTION_MSG("Import failed"); });
    CQtWorkerThreadExecutor executor(failing, nullptr);
    try
    {
        executor.RunWorkerThread(true);
        FAIL() << "no exception";
    }
    catch (const CException& e)
    {
        EXPECT_EQ("Import failed", S(e.GetMessage()));
    }

    CValidatorResult* result = new CValidatorResult();
    // The result has no entries, yet it must be thrown: IsEmpty on the handle tells whether a
    // result is held, not whether it lists errors.
    const XValidatorResult thrown(result);
    CFunctionWorker validating([thrown] { throw thrown; });
    CQtWorkerThreadExecutor direct(validating, nullptr);
    try
    {
        direct.RunWorker(true);
        FAIL() << "no exception";
    }
    catch (const XValidatorResult& caught)
    {
        EXPECT_TRUE(caught == thrown) << "the same validation result";
    }

    CThrowingExecutor overridden;
    // Both returns of the lambda must yield an XString, since its return type is deduced from
    // them.
    EXPECT_EQ("Override [x] failed", VkTest::S([&] {
                  try
                  {
                      overridden.RunWorkerThread(true);
                  }
                  catch (const CException& e)
                  {
                      return e.GetMessage();
                  }
                  return XString("no exception");
              }()));

    // With neither worker nor override DoWork does nothing, but the run still has to set the flag
    // and the rethrow must return quietly.
    CQtWorkerThreadExecutor idle(nullptr);
    idle.RunWorkerThread(true);
    EXPECT_TRUE(idle.IsReady());
}

TEST(QtWorkerThreadExecutor, CallerKeepsDeliveringItsEventsWhileTheWorkRuns)
{
    // The work ends only after a timer of the calling thread has fired.
    std::atomic<bool> timerFired(false);
    std::atomic<bool> workSawTimer(false);
    // A plain variable is enough here: the work writes it, and the test reads it only after
    // RunWorkerThread has waited for the thread.
    Qt::HANDLE workThread = nullptr;
    CFunctionWorker worker([&] {
        workThread = QThread::currentThreadId();
        QElapsedTimer clock;
        clock.start();
        // The 10 second limit turns missing event delivery into a failed check instead of a test
        // that hangs.
        while (!timerFired.load() && clock.elapsed() < 10000)
            QThread::msleep(1);
        workSawTimer = timerFired.load();
    });
    // The timer belongs to the calling thread and must be started first, because RunWorkerThread
    // does not return until the work ends. It can fire only if that call processes events.
    QTimer::singleShot(20, [&] { timerFired = true; });
    CQtWorkerThreadExecutor executor(worker, nullptr);
    executor.RunWorkerThread(true);
    EXPECT_TRUE(workSawTimer.load());
    EXPECT_NE(QThread::currentThreadId(), workThread);
    // The class name would be that of the base, QThread, if the executor had no meta-object of its
    // own.
    EXPECT_STREQ("Velkor::QtExt::CQtWorkerThreadExecutor", executor.metaObject()->className());

    // A second run runs the work again and returns only after its thread has ended.
    timerFired = true;
    // The flag is already true, so the work leaves its loop at once.
    executor.RunWorkerThread(true);
    EXPECT_FALSE(executor.isRunning());
}
