#include "vkCore/vkTime/TimeProfiler/TimeProfiler.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exceptionChannel.h"
#include "vkCore/vkJsonManipulator/JsonBuilder.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"
#include "testing/vkTestExceptions.h"
#include "testing/vkTestPython.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

using namespace Velkor;
using VkTest::S;

namespace
{
// The names of the item's children, in order.
std::vector<std::string> ChildNames(const stProfileItem& item)
{
    std::vector<std::string> names;
    for (const stProfileItem& child : item.m_children)
        names.push_back(S(child.m_name));
    return names;
}

// Counts its destruction.
class CCountedProfiler : public CTimeProfiler
{
public:
    explicit CCountedProfiler(int& destroyed) : m_destroyed(destroyed) {}
    ~CCountedProfiler() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

std::string ProfileJson(const stProfileItem& root)
{
    CJsonBuilder builder(CJsonBuilder::enmElementObject);
    FillResultToJson(root, builder);
    return S(builder.AsString());
}
} // namespace

TEST(TimeProfiler, NestingFollowsTheOpenActions)
{
    CTimeProfiler profiler;
    EXPECT_FALSE(profiler.IsFilled());
    EXPECT_EQ("{}", S(profiler.GetResultAsJsonString()));

    profiler.StartAction(XString("Import"));
    EXPECT_TRUE(profiler.IsFilled()); // before the action ends
    profiler.StartAction(XString("Import"), XString("Parse"));
    profiler.EndAction();
    profiler.StartAction(XString("Write")); // after Parse ended: its sibling
    profiler.EndAction();
    profiler.EndAction();
    profiler.StartAction(XString("Export")); // after Import ended: a top-level sibling
    profiler.EndAction();

    const stProfileItem& root = profiler.GetResult();
    EXPECT_EQ((std::vector<std::string>{"Import", "Export"}), ChildNames(root));
    const stProfileItem& import = root.m_children.front();
    EXPECT_EQ("Import", S(import.m_group));
    EXPECT_EQ((std::vector<std::string>{"Parse", "Write"}), ChildNames(import));
    EXPECT_EQ("Import", S(import.m_children.front().m_group));
    for (const stProfileItem* item : {&import, &import.m_children.front()})
    {
        EXPECT_GT(item->m_start, 0);
        EXPECT_GE(item->m_end, item->m_start);
        EXPECT_EQ(item->m_end - item->m_start, item->m_duration);
    }
    // The parent spans its children.
    EXPECT_LE(import.m_start, import.m_children.front().m_start);
    EXPECT_GE(import.m_end, import.m_children.back().m_end);

    profiler.Clear();
    EXPECT_FALSE(profiler.IsFilled());
    EXPECT_EQ("{}", S(profiler.GetResultAsJsonString()));
    profiler.StartAction(XString("Again")); // nothing open is left over from before
    profiler.EndAction();
    EXPECT_EQ(std::vector<std::string>{"Again"}, ChildNames(profiler.GetResult()));
}

TEST(TimeProfiler, JsonKeysDurationsAndEmptyNames)
{
    stProfileItem root;
    stProfileItem import;
    import.m_name = import.m_group = XString("Import");
    import.m_duration = 1234567;
    stProfileItem parse;
    parse.m_name = XString("Parse");
    parse.m_group = XString("Import");
    parse.m_duration = 5000;
    stProfileItem unnamed; // writes no object: its child moves up
    stProfileItem inner;
    inner.m_name = inner.m_group = XString("Inner");
    unnamed.m_children.push_back(inner);
    import.m_children.push_back(parse);
    import.m_children.push_back(unnamed);
    root.m_children.push_back(import);
    stProfileItem open; // never ended
    open.m_name = open.m_group = XString("Open");
    open.m_start = 99;
    root.m_children.push_back(open);
    EXPECT_EQ("{\"Import\":{\"_durationMs\":\"1.23\",\"Import::Parse\":{\"_durationMs\":\"0.01\"},"
              "\"Inner\":{\"_durationMs\":\"0.00\"}},\"Open\":{\"_durationMs\":\"0.00\"}}",
              ProfileJson(root));
}

TEST(TimeProfiler, PythonReadsTheNestedJson)
{
    CTimeProfiler profiler;
    {
        CTimeProfilerAutoBlock import(profiler, XString("Import"));
        {
            CTimeProfilerAutoBlock parse(profiler, XString("Import"), XString("Parse \"quoted\""));
            CTimeProfilerAutoBlock read(profiler, XString("Read"));
        }
    }
    const std::string text = S(profiler.GetResultAsJsonString());
    const std::string path = VkTest::WriteTemporaryFile(text, "vkprofiler");
    ASSERT_FALSE(path.empty());
    const std::string script = "import json, sys\n"
                               "d = json.load(open(sys.argv[1]))\n"
                               "assert list(d) == ['Import'], d\n"
                               "i = d['Import']\n"
                               "assert list(i) == ['_durationMs', 'Import::Parse \"quoted\"'], i\n"
                               "p = i['Import::Parse \"quoted\"']\n"
                               "assert list(p) == ['_durationMs', 'Read'], p\n"
                               "assert list(p['Read']) == ['_durationMs'], p\n"
                               "for v in (i, p, p['Read']):\n"
                               "    ms = v['_durationMs']\n"
                               "    assert isinstance(ms, str) and float(ms) >= 0 and ms.split('.')[1].isdigit()"
                               " and len(ms.split('.')[1]) == 2, ms\n"
                               "assert float(i['_durationMs']) >= float(p['_durationMs'])\n";
    const stSystemCommandResult python = VkTest::RunPython(script, {path});
    std::remove(path.c_str());
    if (!python.started)
        GTEST_SKIP() << "python3 not available";
    EXPECT_TRUE(python.Succeeded()) << text;

    // The parsed value holds the same tree.
    const vkJson value = profiler.GetResultAsJson();
    EXPECT_TRUE(value["Import"]["Import::Parse \"quoted\""].contains("Read"));
}

TEST(TimeProfiler, EndWithoutOpenActionFailsTheCheckAndChangesNothing)
{
    CTimeProfiler profiler;
    EXPECT_NE("<no exception>", VkTest::MessageOf([&] { profiler.EndAction(); }));
    const TCustomAssertHandler previous = g_customAssertHandler;
    g_customAssertHandler = [](bool) {};
    profiler.EndAction();
    g_customAssertHandler = previous;
    EXPECT_FALSE(profiler.IsFilled());
    EXPECT_EQ("{}", S(profiler.GetResultAsJsonString()));
}

// A block whose action was cleared away fails EndAction's check in its destructor: under the
// raising hook of the test main the check is written to the error channel, not raised out of it.
TEST(TimeProfiler, ABlockWhoseActionWentFirstWritesItsFailedCheck)
{
    VkTest::CErrorChannelTexts written;
    CTimeProfiler profiler;
    {
        CTimeProfilerAutoBlock block(profiler, XString("Cleared"));
        profiler.Clear();
    }
    {
        CTimeProfilerAutoBlock block(profiler, XString("Ended"));
        profiler.EndAction();
    }
    ASSERT_EQ(2u, written.Texts().size());
    for (const std::string& text : written.Texts())
        EXPECT_EQ(0u, text.find("Check failed: EndAction (vkCore/vkTime/TimeProfiler/TimeProfiler.cpp, line: "))
            << text;
    EXPECT_TRUE(GetLastFailedCheck().inDestructor);
    EXPECT_EQ((std::vector<std::string>{"Ended"}), ChildNames(profiler.GetResult()));
}

TEST(TimeProfiler, AutoBlocksOwnShareOrBorrowTheProfiler)
{
    // A null profiler: nothing happens.
    {
        CTimeProfilerAutoBlock nothing(static_cast<ITimeProfiler*>(nullptr), XString("x"));
        CTimeProfilerAutoBlock none(boost::shared_ptr<ITimeProfiler>(), XString("g"), XString("x"));
    }
    // Borrowed: one action for exactly the block's lifetime, the profiler stays alive.
    int destroyed = 0;
    CCountedProfiler borrowed(destroyed);
    {
        CTimeProfilerAutoBlock block(borrowed, XString("Group"), XString("Scope"));
        EXPECT_TRUE(borrowed.IsFilled());
        EXPECT_EQ(0, borrowed.GetResult().m_children.front().m_end);
    }
    EXPECT_NE(0, borrowed.GetResult().m_children.front().m_end);
    EXPECT_EQ("Group", S(borrowed.GetResult().m_children.front().m_group));
    EXPECT_EQ(0, destroyed);
    // Taken over: destroyed with the block, through the interface.
    {
        CTimeProfilerAutoBlock block(new CCountedProfiler(destroyed), XString("Owned"));
    }
    EXPECT_EQ(1, destroyed);
    // Shared: destroyed when the last owner lets go.
    boost::shared_ptr<CTimeProfiler> shared = boost::make_shared<CCountedProfiler>(destroyed);
    {
        CTimeProfilerAutoBlock block(shared, XString("Shared"));
    }
    EXPECT_EQ(std::vector<std::string>{"Shared"}, ChildNames(shared->GetResult()));
    shared.reset();
    EXPECT_EQ(2, destroyed);
}
