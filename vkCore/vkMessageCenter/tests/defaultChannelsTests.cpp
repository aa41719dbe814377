/*
 * Checks the seven default channels of the process, the trace macros and writers that feed them,
 * and their behaviour at process exit. A global test environment records the silent state, then
 * builds the one channel set, which the tests share through StartUp and Channels. Because the
 * channels, filters and outputs outlive each test, a test must remove its pipes and clear what it
 * has set, or later tests see a different state. The last test runs this executable again as a
 * child to watch a write made after the center is gone.
 */
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkExceptions/exceptionChannel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>
#include "testing/vkTestStrings.h"

using namespace Velkor::MessageCenter;

namespace
{

using VkTest::S;

// Must keep the order of AllChannels: the tests pair both by index, and indexes 1 and 2 are the
// channels expected to be active.
const char* const g_names[] = {"trace", "message", "error", "progress", "exception", "log", "private"};

IMessageChannel* const* AllChannels()
{
    // Filled at the first call, which comes from SetUp. The language fixes no order for the
    // dynamic initialisation of different source files, so a namespace-scope array could copy the
    // pointers too early.
    static IMessageChannel* const channels[] = {g_channelTrace,     g_channelMessage,   g_channelError,
                                                g_channelProgress,  g_channelException, g_channelLog,
                                                g_channelLogPrivate};
    return channels;
}

// The process's one default channel set, built before the first test; the state before
// InitChannels is recorded on the way.
struct stStartUp
{
    std::vector<bool> activeBefore;
    // Starts as true so that the check for false fails if SetUp never recorded the real state.
    bool traceExistedBefore = true;
    // Not deleted here, so the set stays usable for as long as the tests run.
    Velkor::CMessageCenterChannels* channels = nullptr;
};

stStartUp& StartUp()
{
    static stStartUp state;
    return state;
}

class CDefaultChannelsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The order matters: the states are read before the set is built, since InitChannels
        // registers the channels and gives some of them pipes. ExistsChannel is used because
        // GetChannel would create a channel for an unknown alias.
        stStartUp& state = StartUp();
        for (int i = 0; i < 7; ++i)
            state.activeBefore.push_back(Velkor::IsChannelActive(*AllChannels()[i]));
        state.traceExistedBefore = vkGlobalMessageCenter()->ExistsChannel(XString("trace"));
        state.channels = new Velkor::CMessageCenterChannels();
        state.channels->InitChannels();
    }
};

// Registered during static initialisation, so it is in place when the test run starts. GoogleTest
// takes ownership of the object and calls SetUp before the first test.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new CDefaultChannelsEnvironment());

Velkor::CMessageCenterChannels& Channels()
{
    // Valid once SetUp has run; before that the pointer is null.
    return *StartUp().channels;
}

// Pipes a channel to a fresh buffer for the life of the object.
class CBufferPipe
{
public:
    explicit CBufferPipe(IMessageChannel& channel) : m_channel(channel) { m_channel.CreatePipe(m_buffer); }
    // The destructor body runs before the members are destroyed, so the channel lets go of the
    // buffer while it still exists.
    ~CBufferPipe() { m_channel.DestroyPipe(m_buffer); }
    std::string Text() const { return m_buffer.GetBuffer().GetString(); }

private:
    IMessageChannel& m_channel;
    CMessageOutputStringBuffer m_buffer;
};

int g_evaluations = 0;
int CountedArgument()
{
    // Returns the running count, so the written text also shows which evaluation produced it.
    return ++g_evaluations;
}

// In the exit probe (a child run of this executable), a write to "message" after the center is
// gone: registered before the center exists, so it runs after the center's destruction.
void LateWrite()
{
    CMessageString message(XString("late write"), XString(""));
    g_channelMessage->WriteMessage(message);
    // Pushes out anything the write may have printed, so that the parent can find it in the pipe.
    std::fflush(stdout);
}

const bool g_exitProbe = [] {
    // Exit handlers run in the reverse order of registration, mixed with the destructors of static
    // objects. Registering here, before main, puts LateWrite after the destruction of what is
    // constructed later. Without the variable nothing is registered, so an ordinary run is not
    // affected.
    if (std::getenv("VK_MESSAGECENTER_EXIT_PROBE"))
        std::atexit(&LateWrite);
    return true;
}();

void RaiseNullApplication()
{
    VK_THROW_EXCEPTION_MSG("Can't access NULLPTR application");
}

} // namespace

TEST(DefaultChannels, SilentUntilInitThenOnlyMessageAndErrorActive)
{
    const stStartUp& state = StartUp();
    // Stops the test here if the record is incomplete, since the loop below indexes it without a
    // check.
    ASSERT_EQ(7u, state.activeBefore.size());
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(state.activeBefore[i]) << g_names[i];
    EXPECT_FALSE(state.traceExistedBefore);

    CMessageCenter& center = *vkGlobalMessageCenter();
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_TRUE(center.ExistsChannel(XString(g_names[i]))) << g_names[i];
        EXPECT_EQ(AllChannels()[i], &center.GetChannel(XString(g_names[i])));
        EXPECT_EQ(g_names[i], S(AllChannels()[i]->GetName()));
        const bool shouldBeActive = i == 1 || i == 2;
        EXPECT_EQ(shouldBeActive, Velkor::IsChannelActive(*AllChannels()[i])) << g_names[i];
    }
    EXPECT_NE(&center.GetChannel(XString("log")), &center.GetChannel(XString("private")));
    EXPECT_EQ(g_channelTrace, &Channels().GetChannelTrace());
    EXPECT_EQ(g_channelException, &Channels().GetChannelException());
    for (const char* alias : {"vsIDE", "vsIDENL", "stdConsole", "stdConsoleNL", "buffer"})
        EXPECT_TRUE(center.ExistsOutput(XString(alias))) << alias;
    EXPECT_EQ("stdConsole", S(Channels().GetOutputConsole().GetName()));
    // Holds in any test order because the test that writes to this shared buffer clears it at its
    // end.
    EXPECT_EQ("", S(Channels().GetOutputBuffer().GetAs<CMessageOutputStringBuffer>().GetBuffer()));
    EXPECT_THROW(Velkor::CMessageCenterChannels(), Velkor::CException) << "the set is made once";
    EXPECT_EQ(&Channels().GetFilterDirect(), &center.GetFilter(XString("direct")));
}

TEST(DefaultChannels, MessageReachesStandardOutputAndErrorStandardErrorOnce)
{
    for (IMessageChannel* channel : {g_channelMessage, g_channelError})
    {
        // The text names its channel, so a message that went to the wrong stream can be told
        // apart. Both streams are compared whole, which also catches a second copy or an added
        // line feed.
        CMessageString message(XString("hello from ") + channel->GetName(), XString(""));
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        channel->WriteMessage(message);
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        const bool error = channel == g_channelError;
        EXPECT_EQ(error ? "" : "hello from message", out);
        EXPECT_EQ(error ? "hello from error" : "", err);
    }
    ::testing::internal::CaptureStdout();
    VK_TRACE(g_channelMessage, "%d items", 3);
    EXPECT_EQ("3 items", ::testing::internal::GetCapturedStdout());
    // Channels without a pipe print nothing.
    ::testing::internal::CaptureStdout();
    CMessageString message(XString("quiet"), XString(""));
    // These four are registered but have no pipe; the texts are dropped without an error.
    for (IMessageChannel* channel : {g_channelTrace, g_channelLog, g_channelLogPrivate, g_channelProgress})
        channel->WriteMessage(message);
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
}

TEST(DefaultChannels, InactiveTraceEvaluatesNoArgument)
{
    g_evaluations = 0;
    ASSERT_FALSE(Velkor::IsChannelActive(g_channelTrace));
    // The macro must test the channel before it evaluates its arguments. Callers can then pass
    // costly expressions to a silent channel at no cost, but must not rely on their side effects.
    VK_TRACE(g_channelTrace, "value %d", CountedArgument());
    VK_TRACE_CATEGORY(g_channelTrace, "cat", "value %d %d", CountedArgument(), CountedArgument());
    EXPECT_EQ(0, g_evaluations);

    // The pipe makes the channel active, so the next trace evaluates its argument once and writes
    // "value 1".
    CBufferPipe pipe(*g_channelTrace);
    VK_TRACE(g_channelTrace, "value %d", CountedArgument());
    EXPECT_EQ(1, g_evaluations);
    EXPECT_EQ("value 1", pipe.Text());
    // The pipe is still there; muting alone is enough to skip the argument, and the count stays at
    // 1.
    g_channelTrace->m_muted = true;
    VK_TRACE(g_channelTrace, "value %d", CountedArgument());
    g_channelTrace->m_muted = false;
    EXPECT_EQ(1, g_evaluations) << "a muted channel is inactive";
}

TEST(DefaultChannels, TraceWritersAndProgress)
{
    CMessageChannelSimple channel(XString("t"));
    CMessageOutputStringBufferWithCodeLocation located;
    CMessageOutputStringBuffer plain;
    channel.CreatePipe(located);
    channel.CreatePipe(plain);

    Velkor::vkTraceFileLineCategoryWritter byFunction(channel, "void Site()");
    byFunction.Write("%d%%", 5);
    EXPECT_EQ("(null)(0) void Site(): 5%", S(located.GetBuffer()));
    // Write treats its text as a format, so "%d%%" with 5 gives "5%". WriteCD passes the text on
    // unformatted, and the "%" in it survives.
    byFunction.WriteCD("cat", "100% as is");
    EXPECT_EQ("5%100% as is", S(plain.GetBuffer()));

    // The trace must stay on the very next line, or the expected line number is wrong.
    const int line = __LINE__ + 1;
    VK_TRACE_CATEGORY(&channel, "c", "x=%ts", XString("y"));
    const std::string text = S(located.GetBuffer());
    EXPECT_NE(std::string::npos, text.find("defaultChannelsTests.cpp(" + std::to_string(line) + ") "));
    // The function name comes from the code GoogleTest generates for this test, so renaming the
    // test means changing this text as well.
    EXPECT_NE(std::string::npos, text.find("TraceWritersAndProgress")) << text;

    // Progress items go to the "progress" channel with the null location.
    CMessageOutputStringBuffer progress;
    g_channelProgress->CreatePipe(progress);
    Velkor::Debug::vkProgressAccessor().SetMainProgressMessageFmt("Importing table [%s]", "t1");
    Velkor::Debug::vkProgressAccessor().SetProgressMessage(nullptr, "step");
    // The channel lives on after this test, so the pipe must go before the local buffer does.
    g_channelProgress->DestroyPipe(progress);
    EXPECT_EQ("Importing table [t1]step", S(progress.GetBuffer()));
}

TEST(DefaultChannels, CategoriesAndLocationsOfTraceMessages)
{
    // A filter that records what it sees.
    struct CRecorder : public IMessageFilter
    {
        bool TestMessage(const IMessage& message, const IMessageChannel&) const override
        {
            // Keeps a null category apart from an empty one, which the expected list below relies
            // on.
            categories.push_back(message.GetCategory().IsNull() ? "<null>" : S(message.GetCategory()));
            const auto* located = dynamic_cast<const IMessageCodeLocation*>(&message);
            // Stores just the address. It may be compared later, but not followed, as the message
            // can be gone by then.
            locations.push_back(located ? &located->GetCodeLocation() : nullptr);
            // Refuses the message after recording it, so nothing reaches the sink; the pipe just
            // needs an output to exist.
            return false;
        }
        mutable std::vector<std::string> categories;
        mutable std::vector<const Velkor::stLocationInfo*> locations;
    } recorder;
    CMessageOutputStringBuffer sink;
    g_channelProgress->CreatePipe(recorder, sink);
    Velkor::Debug::vkProgressAccessor().SetMainProgressMessage("a");
    Velkor::Debug::vkProgressAccessor().SetProgressMessage("operation", "b");
    Velkor::Debug::vkProgressAccessor().SetProgressMessage(nullptr, "c");
    Velkor::Debug::vkProgressAccessor().SetProgressMessageFmt("status", "%d", 1);
    // A null category stays null through the writer, while the null operation given to the
    // progress accessor above becomes the empty text.
    Velkor::vkTraceFileLineCategoryWritter(*g_channelProgress, "f").WriteC(nullptr, "d");
    g_channelProgress->DestroyPipe(recorder, sink);
    EXPECT_EQ((std::vector<std::string>{"progress", "operation", "", "status", "<null>"}), recorder.categories);
    // The first four messages come from the progress accessor and share the one null location
    // object, hence the comparison by address. The fifth was sent through a writer and is left
    // out.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(&Velkor::stLocationInfo::GetNullLocation(), recorder.locations[i]);
}

TEST(DefaultChannels, DebugEnableAllTraceLetsLocatedTraceMessagesThrough)
{
    CMessageOutputStringBuffer buffer;
    g_channelTrace->CreatePipe(Channels().GetFilterDebugTrace(), buffer);
    // No switch is set yet, so the filter refuses this message.
    VK_TRACE(g_channelTrace, "before");
    Channels().DebugEnableAllTrace();
    VK_TRACE(g_channelTrace, "after");
    // A message without a code location gives no key, so it is refused even with the whole trace
    // enabled.
    CMessageString plain(XString("plain"), XString(""));
    g_channelTrace->WriteMessage(plain);
    g_channelTrace->DestroyPipe(buffer);
    // The filter belongs to the shared set; without this the trace switches would stay on for
    // later tests.
    Channels().GetFilterDebugTrace().GetAs<CMessageFilterConditionalByMapValues>().ClearFilters();
    EXPECT_EQ("after", S(buffer.GetBuffer()));
}

TEST(DefaultChannels, RaiseWritesTheExceptionOnceToTheExceptionChannel)
{
    // Inactive channel: raising still throws and nothing is written.
    EXPECT_THROW(RaiseNullApplication(), Velkor::CException);

    IMessageOutput& buffer = Channels().GetOutputBuffer();
    g_channelException->CreatePipe(Channels().GetFilterDirect(), buffer);
    try
    {
        try
        {
            RaiseNullApplication();
        }
        catch (Velkor::CException& e)
        {
            e.SetDebugData(XString("added by a catcher"));
            // Rethrows the same object with its added data. The log was written when the exception
            // was raised, so the expected text holds one entry and no "added by a catcher".
            throw; // thrown again: not logged again
        }
    }
    catch (const Velkor::CException&)
    {
    }
    g_channelException->DestroyPipe(buffer);
    auto& text = buffer.GetAs<CMessageOutputStringBuffer>();
    EXPECT_EQ("#EXCEPTION:Throw location unknown (consider using BOOST_THROW_EXCEPTION)\n"
              "Dynamic exception type: Velkor::CException\n"
              "std::exception::what: std::exception\n"
              "exception_message: Can't access NULLPTR application\n",
              S(text.GetBuffer()));
    // Leaves the shared buffer empty for the test that expects it so.
    text.ClearBuffer();
}

TEST(DefaultChannels, ChecksThatMustNotRaiseReachTheErrorChannel)
{
    CBufferPipe pipe(*g_channelError);
    // The plain buffer takes the message text alone, so the file, line and function do not show up
    // in the result.
    Velkor::WriteToErrorChannel(Velkor::stLocationInfo("file.cpp", 3, "Release"), XString("Check failed: Release\n"));
    EXPECT_EQ("Check failed: Release\n", pipe.Text());
}

TEST(DefaultChannels, WriteDuringProcessExitReachesNothing)
{
    int out[2];
    ASSERT_EQ(0, ::pipe(out));
    pid_t pid = ::fork();
    if (pid == 0)
    {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv("VK_MESSAGECENTER_EXIT_PROBE", "1", 1);
        // Selects a single test, and not this one, so the child does not start a child of its own.
        // The name must follow if that test is renamed.
        char filter[] = "--gtest_filter=DefaultChannels.MessageReachesStandardOutputAndErrorStandardErrorOnce";
        char* argv[] = {const_cast<char*>("probe"), filter, nullptr};
        ::execv("/proc/self/exe", argv);
        ::_exit(127);
    }
    ::close(out[1]);
    std::string output;
    char chunk[4096];
    // The read reports the end once no write end is open, which is why the parent closes its own
    // copy first. The output is drained before the wait, as a child blocked on a full pipe would
    // never exit.
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;)
        output.append(chunk, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A crash in the late write ends the child by a signal, which fails here instead of at the
    // exit code.
    ASSERT_TRUE(WIFEXITED(status)) << "the probe died: " << output;
    EXPECT_EQ(0, WEXITSTATUS(status)) << output;
    // Shows that the child really ran its test; otherwise the absence of "late write" below would
    // prove nothing.
    EXPECT_NE(std::string::npos, output.find("[  PASSED  ] 1 test")) << output;
    EXPECT_EQ(std::string::npos, output.find("late write")) << output;
}
