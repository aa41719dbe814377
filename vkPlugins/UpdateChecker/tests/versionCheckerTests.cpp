/*
 * Runs the version checker against a fake update server and watches it from three sides: the
 * signals it emits, the requests the server receives and the lines it logs. Most checks run on the
 * calling thread, so their results are ready when the call returns. The last test uses a separate
 * thread and destroys the checker while its request is pending.
 */
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"
#include "vkOrvane/OrvaneApplication/tests/fakeUpdateService.h"
#include "vkPlugins/UpdateChecker/Logic/versionChecker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

using Services::CVersionChecker;
using Velkor::MessageCenter::g_channelLog;

namespace
{
// Null and empty text both become an empty string. The length is passed along so that the copy
// does not stop at an embedded zero.
std::string Text(const XString& text)
{
    return text.IsNullOrEmpty() ? std::string() : std::string(text.GetString(), text.GetLength());
}

// The log while it lives.
struct stLogCapture
{
    // The buffer is attached to the log channel on construction and detached in the destructor
    // body, which runs before the buffer itself is destroyed.
    Velkor::MessageCenter::CMessageOutputStringBuffer buffer;
    stLogCapture() { g_channelLog->CreatePipe(buffer); }
    ~stLogCapture() { g_channelLog->DestroyPipe(buffer); }
    // The global qualifier is needed, as the member's own name hides the free function.
    std::string Text() const { return ::Text(buffer.GetBuffer()); }
};

// A checker over a fake update server, counting the signals it emits.
struct stChecker : VkOrvaneTest::stFakeUpdateService
{
    // Held by pointer so that a test can destroy the checker early, while the server it talks to
    // is still alive.
    std::unique_ptr<CVersionChecker> checker;
    // The slots are connected without a receiver object, so they run on the emitting thread; for a
    // threaded check that is not the test's thread, hence the atomics.
    std::atomic<int> checked{0};
    std::atomic<int> available{0};

    stChecker() : checker(new CVersionChecker(*client, container))
    {
        QObject::connect(checker.get(), &CVersionChecker::onNewVersionChecked, [this]() { ++checked; });
        QObject::connect(checker.get(), &CVersionChecker::onNewVersionAvailable, [this]() { ++available; });
    }

    // Gives the release type in the last request as jq prints it, with quotes and a newline, which
    // is why the expected texts hold both.
    std::string SentType()
    {
        const auto seen = server.Requests();
        return seen.empty() ? "(nothing sent)" : VkTest::Jq(".\"minimal-version-type\"", seen.back().body);
    }
};
} // namespace

TEST(VersionChecker, NewerReleasesByTheirFourNumbers)
{
    struct stCase
    {
        const char* answer;
        const char* running;
        bool newer;
    };
    const stCase cases[] = {
        {R"({"applicationVersion":"2.0"})", "1.9.9.9", true},
        {R"({"applicationVersion":"1.10"})", "1.9.5", true},
        {R"({"applicationVersion":"1.2.3"})", "1.2.3.0", false},
        {R"({"applicationVersion":"1.2.3.4-beta1"})", "1.2.3.3", true},
        {R"({"applicationVersion":"1.2.3.4-beta1"})", "1.2.3.4", false},
        {R"({"applicationVersion":"1.2.3"})", "1.2.4", false},
        {R"({"applicationVersion":""})", "0.0.1", false},
        {R"({"comment":"no version"})", "0.0.1", false},
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.answer) + " against " + c.running);
        stChecker checker;
        checker.application.version = c.running;
        checker.body = c.answer;
        EXPECT_FALSE(checker.checker->IsNewVersionAvailable()) << "nothing is newer before a check";
        checker.checker->CheckForNewVersion("full", false, false);
        // The checked signal comes whether or not the release is newer; only the available signal
        // depends on the comparison.
        EXPECT_EQ(1, checker.checked.load());
        EXPECT_EQ(c.newer ? 1 : 0, checker.available.load());
        EXPECT_EQ(c.newer, checker.checker->IsNewVersionAvailable());
        EXPECT_TRUE(checker.checker->IsLatestVersionAlreadyChecked());
        EXPECT_EQ(nullptr, checker.checker->GetCheckerThread());
    }
}

// Case is ignored but blanks are not trimmed, so "beta " with its trailing space falls back to
// full releases.
TEST(VersionChecker, TypeTextsAskForTheirReleases)
{
    const std::pair<XString, const char*> cases[] = {
        {"Beta", "\"beta\"\n"}, {"ALPHA", "\"alpha\"\n"},  {"rc", "\"full\"\n"},
        {"", "\"full\"\n"},     {XString(), "\"full\"\n"}, {"beta ", "\"full\"\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Text(c.first));
        stChecker checker;
        checker.checker->CheckForNewVersion(c.first, false, false);
        EXPECT_EQ(c.second, checker.SentType());
    }
}

// Status 500 fails although its body is valid JSON, and status 200 fails because its body is not.
// Even so, the check counts as done afterwards.
TEST(VersionChecker, FailedCheckIsLoggedAndEmitsNothing)
{
    for (int status : {500, 200})
    {
        SCOPED_TRACE(status);
        stChecker checker;
        checker.status = status;
        checker.body = status == 200 ? "not json" : "{}";
        stLogCapture log;
        EXPECT_NO_THROW(checker.checker->CheckForNewVersion("full", false, false));
        const std::string text = log.Text();
        EXPECT_NE(std::string::npos, text.find("Exception occurred during latest version checking: ")) << text;
        const std::string end = "Version checker thread end.";
        // Without this guard, a shorter log would make the subtraction below wrap around and
        // substr throw.
        ASSERT_GE(text.size(), end.size());
        EXPECT_EQ(end, text.substr(text.size() - end.size())) << text;
        EXPECT_EQ(0, checker.checked.load());
        EXPECT_EQ(0, checker.available.load());
        EXPECT_TRUE(checker.checker->IsLatestVersionAlreadyChecked());
        EXPECT_FALSE(checker.checker->IsNewVersionAvailable());
        EXPECT_EQ(nullptr, checker.checker->GetCheckerThread());
    }
}

TEST(VersionChecker, ThreadedCheckReportsFromItsThreadAndIsAwaitedAtDestruction)
{
    // Declared outside the inner block so that it also catches what the checker logs while being
    // destroyed.
    stLogCapture log;
    {
        stChecker checker;
        checker.body = R"({"applicationVersion":"9.0"})";
        // The delay keeps the first request pending through the second call and up to the
        // destruction.
        checker.delayMs = 800;
        checker.checker->CheckForNewVersion("beta", false, true);
        ASSERT_NE(nullptr, checker.checker->GetCheckerThread());
        // A second check while the first still runs starts nothing.
        Services::CVersionCheckerThread* first = checker.checker->GetCheckerThread();
        checker.checker->CheckForNewVersion("beta", false, true);
        EXPECT_EQ(first, checker.checker->GetCheckerThread());
        EXPECT_EQ(0, checker.checked.load());
        // The checker is destroyed here, before the fake server, while the request is still pending.
        checker.checker.reset();
        // A single request proves that the second call sent nothing. The counts are already 1
        // because the destructor waited for the thread, which emitted both signals meanwhile.
        EXPECT_EQ(1u, checker.server.Requests().size());
        EXPECT_EQ(1, checker.checked.load());
        EXPECT_EQ(1, checker.available.load());
    }
    const std::string text = log.Text();
    for (const char* line : {"Destroying version checker and pCheckerThread pointer is valid.",
                             "Thread is running, waiting max 30sec to exit", "Checker thread successfully exited"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
    EXPECT_EQ(std::string::npos, text.find("killing")) << text;
}
