#include "vkCore/vkMessageCenter/messageCenter.h"
#include "vkCore/vkMessageCenter/messageFilter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>
#include "testing/vkTestStrings.h"

using namespace Velkor::MessageCenter;

namespace
{

using VkTest::S;

struct stKeyCase
{
    const char* function;
    // Kept as an int and cast in the test, so that a value with no special handling, such as 7,
    // can be tried too.
    int type;
    const char* prefix;
    const char* key;
};

// Gives each test two channels that differ in name, because the name becomes the first level of
// the key when a filter has no prefix of its own.
class CTableFilterTest : public ::testing::Test
{
protected:
    CMessageChannelSimple m_trace{XString("trace")};
    CMessageChannelSimple m_other{XString("other")};
};

} // namespace

TEST(MessageFilter, ConfigurationKeys)
{
    // For "void Velkor::Paralel::CWorker::Run(int)", type 3 gives the full path, type 2 drops the
    // function name and type 1 keeps just the outermost scope. Return type and arguments are cut
    // off, but a constructor, having no return type, keeps its "(int)". A function outside any
    // scope yields "(NULL)" for types 1 and 2. A null function leaves the prefix alone, and an
    // empty prefix adds no leading level.
    const stKeyCase cases[] = {
        {"void Velkor::Paralel::CWorker::Run(int)", 3, "trace", "/trace/Velkor/Paralel/CWorker/Run"},
        {"void Velkor::Paralel::CWorker::Run(int)", 2, "trace", "/trace/Velkor/Paralel/CWorker"},
        {"void Velkor::Paralel::CWorker::Run(int)", 1, "trace", "/trace/Velkor"},
        {"void Velkor::Paralel::CWorker::Run(int)", 0, "trace", "/trace/"},
        {"void Velkor::Paralel::CWorker::Run(int)", 7, "trace", "/trace"},
        {"void Velkor::Paralel::CWorker::Run(int)", 3, "", "/Velkor/Paralel/CWorker/Run"},
        {"Run", 1, "trace", "/trace/(NULL)"},
        {"Run", 2, "trace", "/trace/(NULL)"},
        {"Run", 3, "trace", "/trace/Run"},
        {"Velkor::CFoo::CFoo(int)", 3, "trace", "/trace/Velkor/CFoo/CFoo(int)"},
        {"static int A::B<int>::f(const char*)", 2, "p", "/p/A/B<int>"},
        {nullptr, 3, "trace", "/trace"},
        {nullptr, 3, "", ""},
    };
    for (const auto& c : cases)
    {
        // The message refers to this object instead of copying it, so the location has to be
        // declared first and outlive the message.
        Velkor::stLocationInfo location("f.cpp", 1, c.function);
        CMessageStringWithLocation message(location, XString("t"), XString(""));
        CMessageFilterConditionalByMapValues filter(static_cast<TenmConditionType>(c.type), XString(""));
        EXPECT_EQ(c.key, S(filter.GetConfigurationGroupForClass(message, XString(c.prefix))))
            << (c.function ? c.function : "null") << " type " << c.type;
    }
    // A message without a code location has no function to build a key from, so the result is
    // null, unlike the empty key of a null function with an empty prefix.
    CMessageString plain(XString("t"), XString(""));
    CMessageFilterConditionalByMapValues filter(enmConditionFunction, XString(""));
    EXPECT_TRUE(filter.GetConfigurationGroupForClass(plain, XString("trace")).IsNull());
}

TEST_F(CTableFilterTest, MostSpecificConfiguredLevelWins)
{
    CMessageFilterDirect direct;
    // A null prefix makes the filter use the name of the channel passed to TestMessage.
    CMessageFilterConditionalByMapValues filter(enmConditionFunction, XString(static_cast<const char*>(nullptr)));
    Velkor::stLocationInfo paralel("f.cpp", 1, "void Velkor::Paralel::CWorker::Run(int)");
    Velkor::stLocationInfo other("f.cpp", 1, "int Velkor::CApp::Main()");
    Velkor::stLocationInfo global("f.cpp", 1, "int main()");
    CMessageStringWithLocation mParalel(paralel, XString("t"), XString(""));
    CMessageStringWithLocation mOther(other, XString("t"), XString(""));
    CMessageStringWithLocation mGlobal(global, XString("t"), XString(""));
    CMessageString plain(XString("t"), XString(""));

    EXPECT_TRUE(direct.TestMessage(plain, m_trace));
    EXPECT_TRUE(direct.TestMessage(mOther, m_trace));

    EXPECT_FALSE(filter.TestMessage(mOther, m_trace)) << "no entries: blocked";
    // One entry at the root opens the whole channel: the key "/trace/Velkor/Paralel/CWorker/Run"
    // has no entry of its own, so the value is taken from "/trace".
    filter.ConfigureFilter(XString("/trace"), Velkor::CBool(true));
    EXPECT_TRUE(filter.TestMessage(mParalel, m_trace));
    EXPECT_TRUE(filter.TestMessage(mGlobal, m_trace));
    EXPECT_FALSE(filter.TestMessage(plain, m_trace)) << "no code location: never passes";
    EXPECT_FALSE(filter.TestMessage(mOther, m_other)) << "prefix is the channel's name";

    // The deeper false beats the true at "/trace" for CWorker::Run, while
    // "/trace/Velkor/CApp/Main" does not lie under it and still passes.
    filter.ConfigureFilter(XString("/trace/Velkor/Paralel"), Velkor::CBool(false));
    EXPECT_FALSE(filter.TestMessage(mParalel, m_trace));
    EXPECT_TRUE(filter.TestMessage(mOther, m_trace));
    // An unset CBool differs from false: the level stops deciding and the search goes on to
    // "/trace".
    filter.ConfigureFilter(XString("/trace/Velkor/Paralel"), Velkor::CBool());
    EXPECT_TRUE(filter.TestMessage(mParalel, m_trace)) << "null makes a key unconfigured again";

    filter.ClearFilters();
    EXPECT_FALSE(filter.TestMessage(mParalel, m_trace));
    EXPECT_FALSE(filter.TestMessage(mGlobal, m_trace));

    // With the prefix "shared" the keys start with "/shared" for both channels, so one entry
    // governs them together.
    CMessageFilterConditionalByMapValues prefixed(enmConditionFunction, XString("shared"));
    prefixed.ConfigureFilter(XString("/shared"), Velkor::CBool(true));
    EXPECT_TRUE(prefixed.TestMessage(mOther, m_trace));
    EXPECT_TRUE(prefixed.TestMessage(mOther, m_other)) << "an explicit prefix ignores the channel";
}

// Many threads test messages of distinct sites (each visit inserts keys) while the set-up
// thread reconfigures the table.
TEST_F(CTableFilterTest, TableIsSafeUnderConcurrentTests)
{
    CMessageFilterConditionalByMapValues filter(enmConditionFunction, XString(""));
    filter.ConfigureFilter(XString("/trace"), Velkor::CBool(true));
    std::vector<std::string> functions;
    // Produces 400 distinct classes in 20 namespaces. The namespace number is i % 20 and the
    // threads stride by 4, so the names of one namespace all fall to one thread; N3 belongs to
    // thread 3. What the threads share is the "/trace" level.
    for (int i = 0; i < 400; ++i)
        functions.push_back("void N" + std::to_string(i % 20) + "::C" + std::to_string(i) + "::Run()");
    std::atomic<bool> stop{false};
    std::atomic<int> blocked{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round)
                for (size_t i = t; i < functions.size(); i += 4)
                {
                    // The vector is complete before the first thread starts and is not changed
                    // afterwards, so the c_str() pointers stay valid.
                    Velkor::stLocationInfo location("f.cpp", 1, functions[i].c_str());
                    CMessageStringWithLocation message(location, XString("t"), XString(""));
                    if (!filter.TestMessage(message, m_trace))
                        ++blocked;
                }
        });
    // Rewrites true with true, so the right answer never changes while the table is being written.
    // Any blocked message therefore points to a disturbed look-up.
    std::thread configurer([&] {
        while (!stop)
            filter.ConfigureFilter(XString("/trace/N3"), Velkor::CBool(true));
    });
    // The workers are joined before stop is set, so that reconfiguring goes on for as long as they
    // test. The configurer loops until stop is true and must be joined after that.
    for (auto& t : threads)
        t.join();
    stop = true;
    configurer.join();
    EXPECT_EQ(0, blocked.load());
}

namespace
{

// A settings look-up over a plain map of "level/name" to value.
class CMapSettings : public ISettingsLookup
{
public:
    bool HasStorage() const override { return m_hasStorage; }
    XString GetValueHierarchical(const XString& key, const XString& name, int priority,
                                 const XString& defaultValue) override
    {
        // For the key "/progress-trace/Velkor" the levels tried are that key, "/progress-trace"
        // and finally the empty level, each with "/" and the name added.
        std::string level = key.GetString();
        for (;;)
        {
            auto it = m_values.find(level + "/" + name.GetString());
            if (it != m_values.end())
                return XString(it->second.c_str());
            // Each round removes the last slash and what follows, so the level gets shorter until
            // no slash is left and the default is returned.
            const size_t slash = level.rfind('/');
            if (slash == std::string::npos)
                return defaultValue;
            level = level.substr(0, slash);
        }
    }

    bool m_hasStorage = true;
    std::map<std::string, std::string> m_values;
};

} // namespace

TEST(MessageFilter, SettingsFilterReadsTheDeepestSetLevel)
{
    CMapSettings settings;
    CMessageChannelSimple channel(XString("progress"));
    // The filter works on the settings object by reference and looks values up at each test, so
    // the changes made below take effect without a new filter.
    CMessageFilterConditionalBySettings filter(settings, enmConditionTopScope, XString("progress-trace"));
    Velkor::stLocationInfo velkor("f.cpp", 1, "void Velkor::X::Run()");
    Velkor::stLocationInfo other("f.cpp", 1, "void Other::Run()");
    CMessageStringWithLocation mVelkor(velkor, XString("t"), XString(""));
    CMessageStringWithLocation mOther(other, XString("t"), XString(""));
    CMessageString plain(XString("t"), XString(""));

    EXPECT_FALSE(filter.TestMessage(mVelkor, channel)) << "unset";
    settings.m_values["/progress-trace/progress-trace"] = "1";
    // The value at the "Other" level is found before the one above it, so "no" blocks that scope
    // while Velkor falls back to "1".
    settings.m_values["/progress-trace/Other/progress-trace"] = "no";
    EXPECT_TRUE(filter.TestMessage(mVelkor, channel));
    EXPECT_FALSE(filter.TestMessage(mOther, channel));
    EXPECT_FALSE(filter.TestMessage(plain, channel));
    // The values are still in the map; missing storage alone is enough to block.
    settings.m_hasStorage = false;
    EXPECT_FALSE(filter.TestMessage(mVelkor, channel)) << "no storage";

    // Without an installed default look-up, a filter bound to the default settings answers false.
    CMessageFilterConditionalBySettings unbound(enmConditionTopScope, XString("progress-trace"));
    EXPECT_FALSE(unbound.TestMessage(mVelkor, channel));
}
