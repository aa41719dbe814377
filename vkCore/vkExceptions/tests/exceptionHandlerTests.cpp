/*
 * Checks how a failure travels from a piece of work to a handler. CWorker::Run catches whatever
 * the work throws and calls ProceedException, which tries the object's own handler, then the
 * global one, and otherwise lets the exception go on. The recorder handler is tested for keeping
 * the first exception and throwing it later, also when eight threads fail at once. The global
 * handler is static state shared by the tests, so the fixture clears it after each one, and a
 * count of living handlers shows which holders own what they hold.
 */
#include "vkCore/vkExceptions/exceptionHandlerInClass/exceptionHandler.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Velkor;

namespace
{
// Counts its instances, so a test sees whether the holder deleted it.
class CCountingHandler : public IExceptionHandler
{
public:
    CCountingHandler() { ++s_alive; }
    ~CCountingHandler() override { --s_alive; }
    void onException(std::exception_ptr exception) override
    {
        ++m_calls;
        // The exception_ptr keeps the exception object alive after the catch block in Run has
        // ended, so a test can still read it through MessageOf.
        m_last = exception;
    }
    int m_calls = 0;
    std::exception_ptr m_last;
    // Shared by all tests in the program, so a handler that outlives its test would upset the
    // counts in OwningAndReferringHolders.
    static int s_alive;
};
int CCountingHandler::s_alive = 0;

class CWorker : public IClassWithCustomExceptionHandler
{
public:
    // Runs the work and hands a failure on as the base decides.
    template <class F>
    void Run(F work)
    {
        try
        {
            work();
        }
        catch (...)
        {
            // Has to be called inside the catch block: it takes no argument and works on the
            // exception being handled at that moment. Whatever it throws leaves Run.
            ProceedException();
        }
    }
};

// Leaves the global handler empty after each test.
class ExceptionHandlers : public ::testing::Test
{
protected:
    // Handlers set by reference are locals of the test body and already destroyed here, so the
    // reset may only drop the reference and not touch the object.
    void TearDown() override { IClassWithCustomExceptionHandler::ResetGlobalExceptionHandler(); }
};

// An exception_ptr cannot be read directly, so it is thrown again and caught to reach what(). The
// pointer must not be null, and an exception not derived from std::exception would leave this
// function.
std::string MessageOf(const std::exception_ptr& exception)
{
    try
    {
        std::rethrow_exception(exception);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    return "";
}
} // namespace

TEST_F(ExceptionHandlers, RecorderThrowsTheFirstAndForgetsTheRest)
{
    CExceptionRecorderHandler recorder;
    EXPECT_FALSE(recorder.IsExceptionRecorded());
    recorder.ThrowIfAnyExists(); // empty: returns
    recorder.ThrowIfAnyExists(); // and the lock was free again

    for (const char* text : {"first", "second", "third"})
        recorder.onException(std::make_exception_ptr(std::runtime_error(text)));
    EXPECT_TRUE(recorder.IsExceptionRecorded());
    try
    {
        recorder.ThrowIfAnyExists();
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ("first", e.what());
    }
    // The throw empties the recorder completely: "second" and "third" are gone too, so the next
    // call returns quietly.
    EXPECT_FALSE(recorder.IsExceptionRecorded()); // the lock was released by the throw
    recorder.ThrowIfAnyExists();

    // After being emptied, the recorder accepts a new first exception, and its type survives the
    // trip.
    recorder.onException(std::make_exception_ptr(std::logic_error("again")));
    EXPECT_THROW(recorder.ThrowIfAnyExists(), std::logic_error);
}

// Eight threads fail through one shared worker and one recorder. Which thread records first is not
// fixed, so the test checks that the surviving exception is consistent in itself, not that it has
// a certain number.
TEST_F(ExceptionHandlers, ExceptionsCrossThreadsUnchanged)
{
    CExceptionRecorderHandler recorder;
    CWorker worker;
    worker.SetCustomExceptionHandler(recorder);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes it while earlier threads may still
    // be running.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&worker, i] {
            worker.Run([i] {
                CException e;
                e.SetMessage(XString(std::to_string(i).c_str()));
                e.SetErrorNumber(i);
                throw e;
            });
        });
    // All threads must be joined before the recorder is read, and before the worker and recorder
    // they refer to go out of scope.
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_TRUE(recorder.IsExceptionRecorded());
    try
    {
        recorder.ThrowIfAnyExists();
        ADD_FAILURE() << "nothing thrown";
    }
    catch (const CException& e)
    {
        // Message and number were set by the same thread, so number 5 must come with the text "5";
        // a mixture of two exceptions would fail here.
        EXPECT_EQ(std::to_string(e.GetErrorNumber()), e.GetMessage().GetString());
    }
    EXPECT_FALSE(recorder.IsExceptionRecorded());
}

TEST_F(ExceptionHandlers, ProceedExceptionRoutes)
{
    // Neither handler: the same exception object goes on.
    CWorker plain;
    // Addresses of the exception object as seen inside the work and outside Run; equal addresses
    // prove that it was thrown on without being copied.
    const void* inner = nullptr;
    const void* outer = nullptr;
    try
    {
        plain.Run([&inner] {
            try
            {
                throw std::runtime_error("goes on");
            }
            catch (const std::exception& e)
            {
                inner = &e;
                throw;
            }
        });
    }
    catch (const std::runtime_error& e)
    {
        outer = &e;
        EXPECT_STREQ("goes on", e.what());
    }
    // Two null pointers would also compare equal, so this first makes sure that the inner catch
    // ran.
    EXPECT_NE(nullptr, inner);
    EXPECT_EQ(inner, outer);

    // Only the global handler.
    CCountingHandler global;
    IClassWithCustomExceptionHandler::SetGlobalExceptionHandler(global);
    EXPECT_TRUE(IClassWithCustomExceptionHandler::HasGlobalExceptionHandler());
    // With a handler in place the failure ends there, and Run returns normally.
    EXPECT_NO_THROW(plain.Run([] { throw std::runtime_error("to global"); }));
    EXPECT_EQ(1, global.m_calls);
    EXPECT_EQ("to global", MessageOf(global.m_last));

    // The object's own handler comes first.
    CCountingHandler own;
    plain.SetCustomExceptionHandler(own);
    EXPECT_NO_THROW(plain.Run([] { throw CException(); }));
    EXPECT_EQ(1, own.m_calls);
    // Still 1 from the earlier call: once the object's own handler has taken the exception, the
    // global one is not asked as well.
    EXPECT_EQ(1, global.m_calls);
    EXPECT_EQ(&own, &plain.GetCustomExceptionHandler());

    // A handler that raises leaves ProceedException with its own exception.
    class CRaising : public IExceptionHandler
    {
    public:
        void onException(std::exception_ptr) override { throw std::logic_error("from handler"); }
    } raising;
    plain.SetCustomExceptionHandler(raising);
    EXPECT_THROW(plain.Run([] { throw std::runtime_error("x"); }), std::logic_error);
}

TEST_F(ExceptionHandlers, OwningAndReferringHolders)
{
    // The counts below are absolute, so they hold only if no handler from another test is still
    // alive.
    ASSERT_EQ(0, CCountingHandler::s_alive);
    CCountingHandler referred;
    {
        CWorker worker;
        worker.SetCustomExceptionHandler(&referred, false);
        EXPECT_TRUE(worker.HasCustomExceptionHandler());
        worker.SetCustomExceptionHandler(new CCountingHandler(), true);
        EXPECT_EQ(2, CCountingHandler::s_alive); // the referred one is not deleted
        // The replacement exists before the call, so three are alive for a moment; deleting the
        // replaced one brings the count back to 2.
        worker.SetCustomExceptionHandler(new CCountingHandler(), true);
        EXPECT_EQ(2, CCountingHandler::s_alive); // the replaced owned one is deleted
    }
    EXPECT_EQ(1, CCountingHandler::s_alive); // destroying the holder deletes the owned one

    {
        CWorker worker;
        worker.SetCustomExceptionHandler(referred);
    }
    EXPECT_EQ(1, CCountingHandler::s_alive);

    IClassWithCustomExceptionHandler::SetGlobalExceptionHandler(new CCountingHandler(), true);
    EXPECT_EQ(2, CCountingHandler::s_alive);
    // Replacing an owned global handler deletes it, which leaves only the referred one.
    IClassWithCustomExceptionHandler::SetGlobalExceptionHandler(referred);
    EXPECT_EQ(1, CCountingHandler::s_alive);
    EXPECT_EQ(&referred, &IClassWithCustomExceptionHandler::GetGlobalExceptionHandler());
    IClassWithCustomExceptionHandler::ResetGlobalExceptionHandler();
    EXPECT_EQ(1, CCountingHandler::s_alive);

    CWorker worker;
    worker.SetCustomExceptionHandler(&referred, false);
    // A null pointer clears the handler even with the owning flag set, and the object then reports
    // that it has none.
    worker.SetCustomExceptionHandler(nullptr, true);
    EXPECT_FALSE(worker.HasCustomExceptionHandler());
}

TEST_F(ExceptionHandlers, GettersWithoutHandlerRaise)
{
    CWorker worker;
    EXPECT_FALSE(worker.HasCustomExceptionHandler());
    EXPECT_FALSE(IClassWithCustomExceptionHandler::HasGlobalExceptionHandler());
    // Runs the same check for the object's getter and then the static one; both must raise the
    // same message.
    for (int which = 0; which < 2; ++which)
    {
        try
        {
            if (which == 0)
                worker.GetCustomExceptionHandler();
            else
                IClassWithCustomExceptionHandler::GetGlobalExceptionHandler();
            ADD_FAILURE() << "no exception";
        }
        catch (const CException& e)
        {
            EXPECT_STREQ("Can't get NULL exception handler", e.GetMessage().GetString());
        }
    }
    CCountingHandler handler;
    IClassWithCustomExceptionHandler::SetGlobalExceptionHandler(handler);
    IClassWithCustomExceptionHandler::ResetGlobalExceptionHandler();
    // After a reset the getter raises again and does not return the handler that was set before.
    EXPECT_THROW(IClassWithCustomExceptionHandler::GetGlobalExceptionHandler(), CException);
}
