/*
 * Drives the task runner and the command-line launcher against a small tree of tasks registered in
 * the process-wide storage, then checks run order, failure counts, messages and exit status. A
 * test environment registers the tasks once the program's statics exist and before the first test,
 * so the tests find them by path below this source file's suite. Some tests run a CTaskRunner
 * directly and read a recording output; others pass a command line to Launch and read the text
 * captured from the message channel. Tests share the run counters, so a test that checks exact
 * counts clears them first.
 */
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"
#include "vkCore/vkUnitTask/launchers/commandLineLauncher.h"
#include "vkCore/vkUnitTask/runner/taskRunner.h"
#include "vkCore/vkUnitTask/storage/unitTaskRegistrar.h"
#include "testing/vkTestChannelCapture.h"
#include "testing/vkTestExceptions.h"
#include "vkCore/vkUnitTask/tests/unitTaskTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Velkor::UnitTask;
using UnitTaskTest::Text;
using VkTest::MessageOf;

namespace
{
// Runs per task name, not per path: counting tasks of one name in two suites would share an entry.
// Reading an absent name creates it with 0, which is what the check on "explicit" relies on.
std::map<std::string, int> g_runs;

// Body of the tasks that should succeed. It takes the name from the context, so one function can
// serve many tasks and still count them apart.
void Count(CTaskRunnerContext& context)
{
    ++g_runs[Text(context.GetCurrentTaskElement()->GetName())];
}

// The suite of this file under the process-wide storage.
const char* const kFile = "/selftest/vkCore/vkUnitTask/tests/runnerTests.cpp";

// Full path of an element of this file's suite: "mixed/passes" becomes the file's path, a slash
// and "mixed/passes". The leading "/" stands for the unnamed root and is skipped in a lookup.
std::string Path(const std::string& below)
{
    return std::string(kFile) + "/" + below;
}

// Gives the benchmark a known lower bound: 100 ms for the task named "first", 150 ms for one of
// another name. The benchmark test's limits of 0.1 and 0.15 seconds depend on these values.
class CSleepTask : public CTaskElement
{
public:
    using CTaskElement::CTaskElement;
    void Run(CTaskRunnerContext&) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(Text(GetName()) == "first" ? 100 : 150));
    }
};

// The explicit registration of this program's tasks, made before its first test.
void RegisterRunnerTestTasks()
{
    // Suite paths relative to the source tree.
    setenv("VK_SOLUTION_DATA_DIR", VK_SOURCE_DIR, 1);
    // The environment variable has to be set before this line, since the suites are derived from
    // the file's path relative to that folder. "selftest" becomes the top suite, and the name
    // "runnerTests" is taken from here on.
    CSuiteRegistrar file(VK_UNITTASK_LOCATION(), "runnerTests", "selftest");
    // Seven tasks, four of which throw and one of which is explicit. The tests below depend on
    // these numbers and on the order of the calls, so a task added here changes the expected logs
    // and the count of 7.
    file.BeginSuite("mixed")
        .AddTask("passes", Count)
        .AddTask("throwsVelkor", [](CTaskRunnerContext&) { VK_THROW_EXCEPTION_MSG("velkor failure"); })
        .AddTask("throwsInt", [](CTaskRunnerContext&) { throw 7; })
        .AddTask("throwsStd", [](CTaskRunnerContext&) { throw std::runtime_error("std failure"); })
        .AddTask("critical", [](CTaskRunnerContext&) { throw stExceptionCriticalFailure(); })
        .AddTask("explicit", Count, true)
        .AddTask("last", Count)
        .EndSuite();
    file.BeginSuite("clean").AddTask("one", Count).AddTask("two", Count).EndSuite();
    file.BeginSuite("oneFailing")
        .AddTask("fails", [](CTaskRunnerContext&) { VK_THROW_EXCEPTION_MSG("fails on purpose"); })
        .AddTask("after", Count)
        .EndSuite();
    file.BeginSuite("bench").AddTask<CSleepTask>("first").AddTask<CSleepTask>("second").EndSuite();
    // A suite without tasks, for the case where a selection is present but holds nothing to run.
    file.BeginSuite("empty").EndSuite();
}

// Delays the registration until RUN_ALL_TESTS, so it does not depend on the order in which the
// statics of different source files are initialized.
class CRegistration : public ::testing::Environment
{
public:
    void SetUp() override { RegisterRunnerTestTasks(); }
};
// GoogleTest takes ownership of the environment and deletes it; the pointer is kept only so that
// the call is made during static initialization.
const ::testing::Environment* const g_registration = ::testing::AddGlobalTestEnvironment(new CRegistration());

// Finds an element or raises, so a mistyped path ends the test with its name instead of a null
// dereference.
CElement& Element(const std::string& below)
{
    CElement* element = GetUnitTaskStorage().GetRootElement().FindChildElementByPathName(Path(below).c_str());
    if (!element)
        throw std::logic_error("no element " + below);
    return *element;
}

// Writes every kind of event except measurements into one log, so a test can compare how suites,
// tasks, exceptions and messages interleave. Exception texts and measured times vary in detail and
// are kept in lists of their own.
class CRecordingOutput : public CTaskRunnerBenchmarkOutput
{
public:
    void onSuiteBegin(CSuiteElement& suite) override { log.push_back("suite " + Text(suite.GetName())); }
    void onSuiteEnd(CSuiteElement& suite) override { log.push_back("/suite " + Text(suite.GetName())); }
    void onTaskBegin(CTaskElement& task) override { log.push_back("task " + Text(task.GetName())); }
    void onTaskEnd(CTaskElement& task) override { log.push_back("/task " + Text(task.GetName())); }
    void onUnhandledException(CTaskElement& task, XString kind, XString text) override
    {
        log.push_back(Text(task.GetName()) + " " + Text(kind));
        texts.push_back(Text(text));
    }
    void onMessage(const XString& text) override { log.push_back("message " + Text(text)); }
    void onTaskMeasure(CElement& element, const Velkor::stAdvancedTimeMeasureResult& measure, uint64_t) override
    {
        measures.push_back(std::make_pair(Text(element.GetName()), measure.wallSeconds));
    }

    std::vector<std::string> log;
    std::vector<std::string> texts;
    std::vector<std::pair<std::string, double>> measures;
};

// What a caller of the launcher sees: the exit status and the captured messages joined into one
// string.
struct stLaunch
{
    int status;
    std::string output;
};

// Runs one command line in this process. The capture is set up before the launcher starts, so the
// output holds the messages from the first one on; with muted set the channel is silenced for the
// run only.
stLaunch Launch(const char* arguments, bool muted = false)
{
    // The arguments follow a program name, as they would on a real command line.
    Velkor::CCommandLineParser parser(XString((std::string("vantor ") + arguments).c_str()), true, true);
    VkTest::CChannelTexts messages(Velkor::MessageCenter::g_channelMessage);
    Velkor::MessageCenter::g_channelMessage->m_muted = muted;
    CCommandLineLauncher launcher;
    stLaunch result;
    result.status = launcher.ExecuteByCommandLine(parser);
    Velkor::MessageCenter::g_channelMessage->m_muted = false;
    for (const std::string& text : messages.Texts())
        result.output += text;
    return result;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

// The selection is walked in the order it was added, whatever the elements' addresses: a task
// added before its suite runs first, and once.
TEST(UnitTaskRunner, SelectedElementsRunInTheOrderAdded)
{
    g_runs.clear();
    CRecordingOutput output;
    CTaskRunner runner(GetUnitTaskStorage(), output);
    runner.AddTask(Element("mixed/passes"));
    runner.AddTask(Element("mixed"));
    runner.AddTask(Element("mixed/passes"));
    CTaskRunnerContext context(output);
    stTaskRunnerVisitorRun visitor(context);
    EXPECT_TRUE(runner.Run(visitor));
    // "passes" was selected directly twice and once more through its suite, yet it runs once.
    EXPECT_EQ(1, g_runs["passes"]);
    ASSERT_LE(5u, output.log.size());
    // The duplicates are not counted either: the total stays at the 7 tasks of "mixed". After
    // "suite mixed" the log goes straight to "throwsVelkor", because "passes" has already run.
    EXPECT_EQ((std::vector<std::string>{"message Running 7 test cases...\n", "task passes", "/task passes",
                                        "suite mixed", "task throwsVelkor"}),
              std::vector<std::string>(output.log.begin(), output.log.begin() + 5));
    EXPECT_EQ("/suite mixed", output.log.back());
}

TEST(UnitTaskRunner, RunsEachTaskOnceAndKeepsExceptionsInTheirTask)
{
    g_runs.clear();
    CRecordingOutput output;
    CTaskRunner runner(GetUnitTaskStorage(), output);
    runner.AddTask(Element("mixed"));
    // Selects by identity a task that the suite above already covers, so this also checks that
    // both ways of adding lead to the same task.
    runner.AddTask(Element("mixed/passes").GetUniqueElementId());
    CTaskRunnerContext context(output);
    stTaskRunnerVisitorRun visitor(context);
    // The result is true although tasks fail: it tells that there was something to run, while the
    // failures are counted in the context.
    EXPECT_TRUE(runner.Run(visitor));
    EXPECT_EQ(1, g_runs["passes"]);
    EXPECT_EQ(1, g_runs["last"]);
    EXPECT_EQ(0, g_runs["explicit"]);
    // The Velkor exception, the int, the std exception and the critical failure each count as one.
    EXPECT_EQ(4u, context.GetFailedTasksCount());
    // The message says 7 because "explicit" is counted, but only six tasks begin. A critical
    // failure is reported as a message and not as an unhandled exception, and "last" still runs
    // after it.
    const std::vector<std::string> expected = {
        "message Running 7 test cases...\n",
        "suite mixed",
        "task passes",
        "/task passes",
        "task throwsVelkor",
        "throwsVelkor boost::exception",
        "/task throwsVelkor",
        "task throwsInt",
        "throwsInt UNKNOWN exception",
        "/task throwsInt",
        "task throwsStd",
        "throwsStd std::exception",
        "/task throwsStd",
        "task critical",
        "message Critical failure....",
        "/task critical",
        "task last",
        "/task last",
        "/suite mixed",
    };
    EXPECT_EQ(expected, output.log);
    // Three texts for four failures, as the critical one brings none. The thrown int has no text
    // to offer, so its entry is empty.
    ASSERT_EQ(3u, output.texts.size());
    EXPECT_TRUE(Contains(output.texts[0], "velkor failure")) << output.texts[0];
    EXPECT_TRUE(Contains(output.texts[0], "Dynamic exception type")) << output.texts[0];
    EXPECT_EQ("", output.texts[1]);
    EXPECT_EQ("std failure", output.texts[2]);
}

TEST(UnitTaskRunner, ExplicitTaskRunsWhenSelectedAloneAndUnknownIdsRaise)
{
    g_runs.clear();
    CRecordingOutput output;
    CTaskRunner runner(GetUnitTaskStorage(), output);
    runner.AddTask(Element("mixed/explicit"));
    CTaskRunnerContext context(output);
    stTaskRunnerVisitorRun visitor(context);
    EXPECT_TRUE(runner.Run(visitor));
    EXPECT_EQ(1, g_runs["explicit"]);

    EXPECT_EQ("Unknown element id [12345]", MessageOf([&] { runner.AddTask(TelementUniqueId(12345)); }));

    // Nothing selected and a selected suite without tasks end alike: Run gives false and writes
    // one message, with no suite events and no count.
    CRecordingOutput emptyOutput;
    CTaskRunner empty(GetUnitTaskStorage(), emptyOutput);
    stTaskRunnerVisitorRun emptyVisitor(context);
    EXPECT_FALSE(empty.Run(emptyVisitor));
    empty.AddTask(Element("empty"));
    EXPECT_FALSE(empty.Run(emptyVisitor));
    EXPECT_EQ((std::vector<std::string>{"message Task tree is empty", "message Task tree is empty"}), emptyOutput.log);
}

TEST(UnitTaskRunner, BenchmarkReportsTheSuiteAfterItsTasks)
{
    CRecordingOutput output;
    CTaskRunner runner(GetUnitTaskStorage(), output);
    runner.AddTask(Element("bench"));
    CTaskBenchmarkContext context(output);
    stTaskRunnerVisitorBenchmark visitor(context);
    EXPECT_TRUE(runner.Run(visitor));
    ASSERT_EQ(3u, output.measures.size());
    EXPECT_EQ("first", output.measures[0].first);
    EXPECT_EQ("second", output.measures[1].first);
    EXPECT_EQ("bench", output.measures[2].first);
    EXPECT_GE(output.measures[0].second, 0.1);
    EXPECT_GE(output.measures[1].second, 0.15);
    // The suite's time is the sum of its tasks' times, at least 0.1 + 0.15 = 0.25 seconds, and not
    // a separate measurement around them, which would differ slightly.
    EXPECT_DOUBLE_EQ(output.measures[0].second + output.measures[1].second, output.measures[2].second);
}

TEST(UnitTaskLauncher, RunsASuiteByItsPathAndFramesTheRun)
{
    // Cleared once for three launches, so the count of "one" climbs 1, 2, 3 and shows that each
    // launch really ran the suite.
    g_runs.clear();
    const stLaunch clean = Launch((std::string("-unittask ") + Path("clean")).c_str());
    EXPECT_EQ(0, clean.status) << clean.output;
    EXPECT_TRUE(Contains(clean.output, "] RUNNING TASK [" + Path("clean") + "] =====\n")) << clean.output;
    EXPECT_TRUE(Contains(clean.output, "Running 2 test cases...\n")) << clean.output;
    EXPECT_TRUE(Contains(clean.output, "] FINISH (total ~")) << clean.output;
    EXPECT_TRUE(Contains(clean.output, "===== time stats: [thread: ")) << clean.output;
    EXPECT_FALSE(Contains(clean.output, "ERRORS FOUND")) << clean.output;
    EXPECT_EQ(1, g_runs["one"]);

    // Backslashes separate as slashes do.
    std::string backslashed = Path("clean");
    for (char& c : backslashed)
        if (c == '/')
            c = '\\';
    const stLaunch again = Launch(("-unittask " + backslashed).c_str());
    EXPECT_EQ(0, again.status);
    EXPECT_EQ(2, g_runs["one"]);

    // Parameters change nothing.
    const stLaunch withParams =
        Launch((std::string("-unittask ") + Path("clean") + " -param novalue -params a=1 b").c_str());
    EXPECT_EQ(0, withParams.status);
    EXPECT_EQ(3, g_runs["one"]);
}

TEST(UnitTaskLauncher, FailingTasksAndMissingPathsEndWithStatusOne)
{
    const stLaunch failing = Launch((std::string("-unittask ") + Path("oneFailing")).c_str());
    EXPECT_EQ(1, failing.status);
    EXPECT_TRUE(Contains(failing.output, "boost::exception: ")) << failing.output;
    EXPECT_TRUE(Contains(failing.output, "fails on purpose")) << failing.output;
    // The line number between the file name and the task name is left out of the check, so edits
    // to this file do not break it.
    EXPECT_TRUE(Contains(failing.output, "runnerTests.cpp(")) << failing.output;
    EXPECT_TRUE(Contains(failing.output, "): fails\n")) << failing.output;
    EXPECT_TRUE(Contains(failing.output, "\n=== 1 ERRORS FOUND ! ===\n")) << failing.output;

    // The whole output is compared: a path that is not found gives this one line, without the
    // frame around a run.
    const stLaunch missing = Launch("-unittask nowhere/at/all");
    EXPECT_EQ(1, missing.status);
    EXPECT_EQ("Can't find requested task [nowhere/at/all]\n", missing.output);

    // The listing comes first: the root's empty line, then every element's path.
    const stLaunch listed = Launch("-list -unittask nowhere");
    EXPECT_EQ(1, listed.status);
    EXPECT_EQ(0u, listed.output.find("\n/selftest\n"));
    EXPECT_TRUE(Contains(listed.output, Path("mixed/passes") + "\n")) << listed.output;
    EXPECT_TRUE(Contains(listed.output, "Can't find requested task [nowhere]")) << listed.output;

    // Muting removes the text but not the verdict: the status is still 1.
    const stLaunch quiet = Launch((std::string("-unittask ") + Path("oneFailing")).c_str(), true);
    EXPECT_EQ(1, quiet.status);
    EXPECT_EQ("", quiet.output);
    const stLaunch quietMissing = Launch("-unittask nowhere", true);
    EXPECT_EQ(1, quietMissing.status);
    EXPECT_EQ("", quietMissing.output);
}

TEST(UnitTaskLauncher, ParametersSplitAtTheFirstEqualsSign)
{
    CCommandLineLauncher launcher;
    struct stCase
    {
        const char* text;
        const char* name;
        const char* value;
    };
    // "a=b=c" is cut after the first "a", leaving "b=c" as the value. "=v" gives an empty name,
    // whereas a text without "=" gives two null strings; a null name in this table marks that
    // case.
    const stCase cases[] = {{"a=1", "a", "1"}, {"a=b=c", "a", "b=c"}, {"=v", "", "v"}, {"novalue", nullptr, nullptr}};
    for (const stCase& entry : cases)
    {
        const std::pair<XString, XString> pair = launcher.FillUnitTaskFrameworkWithParam(entry.text);
        if (!entry.name)
        {
            EXPECT_TRUE(pair.first.IsNull()) << entry.text;
            EXPECT_TRUE(pair.second.IsNull()) << entry.text;
            // The null pointers of this case must not reach the comparisons below, which read them
            // as C strings.
            continue;
        }
        EXPECT_EQ(entry.name, Text(pair.first)) << entry.text;
        EXPECT_EQ(entry.value, Text(pair.second)) << entry.text;
    }
}

TEST(UnitTaskRegistrar, SecondFixtureOfOneNameRaisesAndRegistersNothing)
{
    CElement& root = GetUnitTaskStorage().GetRootElement();
    const size_t children = root.GetChildren().size();
    // The name was taken by the registration before the first test. Had the registrar placed its
    // suites, "other" would appear as a new child of the root and change the count.
    EXPECT_THROW(CSuiteRegistrar(VK_UNITTASK_LOCATION(), "runnerTests", "other"), Velkor::CException);
    EXPECT_EQ(children, root.GetChildren().size());
    // The file's suites exist once, reused by a later registrar of the same file.
    {
        // "VK_AUTO_FIXTURE" is exempt from the uniqueness check, which allows a second registrar
        // for this file. The block ends its life before the checks, which expect the root to be
        // current again.
        CSuiteRegistrar more(VK_UNITTASK_LOCATION(), "VK_AUTO_FIXTURE", "selftest");
        more.AddTask("added", Count);
    }
    EXPECT_EQ(children, root.GetChildren().size());
    EXPECT_EQ(&root, &GetUnitTaskStorage().GetCurrentElement());
    EXPECT_NE(nullptr, root.FindChildElementByPathName(Path("added").c_str()));
}
