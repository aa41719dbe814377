#include "vkCore/vkSystem/commandLineOld/commandLineParserOld.h"

#include "vkCore/vkExceptions/exception.h"
#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Velkor::Obsolete::CCommandLineParserOld;
using Velkor::Obsolete::CCommandLineStringMapOld;
using Velkor::Obsolete::ICommandLineParserOld;

namespace
{
std::vector<std::string> OldValues(const std::vector<XString>& values)
{
    std::vector<std::string> result;
    for (const XString& value : values)
        result.push_back(VkTest::Shown(value));
    return result;
}
typedef std::vector<std::string> TOldValues;
} // namespace

TEST(CommandLineParserOld, OptionValuesRunToTheNextDashToken)
{
    const CCommandLineParserOld parser("prog --name a b -x \"c d\" ---Flag");
    struct stCase
    {
        const char* name;
        bool exact;
        TOldValues values;
    };
    const stCase cases[] = {
        {"name", false, {"a", "b"}},
        {"NAME", false, {"a", "b"}}, // case ignored after the dashes
        {"name", true, {}},          // exact: the whole token, dashes included
        {"--name", true, {"a", "b"}},
        {"--NAME", true, {}},
        {"x", false, {"c d"}}, // a quoted value is one token
        {"flag", false, {}},   // any number of dashes; no values at the end
        {"nam", false, {}},    // the whole name, not a prefix
        {"a", false, {}},      // a value is no option
    };
    for (const stCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + (c.exact ? " exact" : ""));
        EXPECT_EQ(c.values, OldValues(parser.GetOptionParams(XString(c.name), c.exact)));
    }
    EXPECT_TRUE(parser.ExistOption(XString("FLAG"), false));
    EXPECT_TRUE(parser.ExistOption(XString("---Flag"), true));
    EXPECT_FALSE(parser.ExistOption(XString("prog"), false)); // the executable is not searched
    EXPECT_FALSE(parser.ExistOption(XString("a"), true));
    // Without a name: the tokens after the executable up to the first option.
    EXPECT_EQ(TOldValues{}, OldValues(parser.GetOptionParams(VkTest::Null(), false)));
    EXPECT_EQ((TOldValues{"in", "out"}),
              OldValues(CCommandLineParserOld("prog in out -v").GetOptionParams(VkTest::Null(), false)));
}

TEST(CommandLineParserOld, IndexesCountsAndExecutable)
{
    const CCommandLineParserOld parser("prog --name a b -x");
    EXPECT_EQ(4u, parser.GetOptionParamsCount());
    EXPECT_EQ("prog", VkTest::S(parser.GetExecutable()));
    EXPECT_EQ("b", VkTest::Shown(parser.GetOptionParam(XString("name"), 1, false)));
    EXPECT_TRUE(parser.GetOptionParam(XString("name"), 2, false).IsNull());
    EXPECT_TRUE(parser.GetOptionParam(XString("missing"), 0, false).IsNull());
    EXPECT_EQ("prog --name a b -x", VkTest::S(parser.GetCommandLine()));
}

TEST(CommandLineParserOld, JoinsProcessArgumentsQuotingBlanks)
{
    char prog[] = "prog", option[] = "-o", spaced[] = "my file", empty[] = "", last[] = "z";
    char* argv[] = {prog, option, spaced, empty, last};
    const CCommandLineParserOld parser(5, argv);
    // An empty argument still adds its separating blank.
    EXPECT_EQ("prog -o \"my file\"  z", VkTest::S(parser.GetCommandLine()));
    EXPECT_EQ("my file", VkTest::Shown(parser.GetOptionParam(XString("o"), 0, false)));
}

TEST(CommandLineStringMapOld, AnswersFromTheMapAndChecksItsLimits)
{
    const std::map<XString, XString> options{{XString("name"), XString("value")}};
    const CCommandLineStringMapOld map(options);
    const ICommandLineParserOld& parser = map;
    EXPECT_TRUE(parser.GetCommandLine().IsNull());
    EXPECT_TRUE(parser.ExistOption(XString("name"), false));
    EXPECT_FALSE(parser.ExistOption(XString("NAME"), false)); // an exact look-up
    EXPECT_EQ(TOldValues{"value"}, OldValues(parser.GetOptionParams(XString("name"), false)));
    EXPECT_EQ(TOldValues{}, OldValues(parser.GetOptionParams(XString("other"), false)));
    EXPECT_EQ("value", VkTest::Shown(parser.GetOptionParam(XString("name"), 0, false)));
    EXPECT_TRUE(parser.GetOptionParam(XString("other"), 0, false).IsNull());
    // Neither exact comparisons nor other indexes: failed checks (raised by the test hook).
    EXPECT_NE("<no exception>", VkTest::MessageOf([&] { parser.ExistOption(XString("name"), true); }));
    EXPECT_NE("<no exception>", VkTest::MessageOf([&] { parser.GetOptionParams(XString("name"), true); }));
    EXPECT_NE("<no exception>", VkTest::MessageOf([&] { parser.GetOptionParam(XString("name"), 1, false); }));
}
