#include "vkCore/vkSystem/commandLine/commandLineParser.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "testing/vkTestStrings.h"

using namespace Velkor;

namespace
{
using VkTest::Shown;

std::vector<std::string> V(const vkListString& list)
{
    std::vector<std::string> result;
    for (const XString& item : list)
        result.push_back(Shown(item));
    return result;
}

CCommandLineParserUtils ParserUtils()
{
    CCommandLineParserUtils utils;
    CCommandLineParser::ConfigureUtils(utils);
    return utils;
}

std::vector<std::string> Blocks(const char* text)
{
    std::vector<std::string> result;
    for (const stCommandLineRawBlock& block : CCommandLineParserUtils::ParseBlocks(XString(text)))
        result.push_back(Shown(block.m_content));
    return result;
}

// Builds the process arguments of a parser from a list of texts.
struct stArgs
{
    std::vector<std::string> texts;
    std::vector<char*> argv;

    stArgs(std::initializer_list<const char*> arguments)
    {
        for (const char* argument : arguments)
            texts.emplace_back(argument);
        for (std::string& text : texts)
            argv.push_back(&text[0]);
        argv.push_back(nullptr);
    }
    CCommandLineParser Parser(bool caseSensitive = true)
    {
        return CCommandLineParser(static_cast<int>(texts.size()), argv.data(), caseSensitive);
    }
};

const char* const kNull = "<null>";
} // namespace

TEST(CommandLineSplitting, Blocks)
{
    struct
    {
        const char* text;
        std::vector<std::string> blocks;
    } const cases[] = {
        {"a\\ b c", {"a\\ b", "c"}},
        {"a\\\\ b", {"a\\\\ b"}}, // outside quotes an escaped backslash still escapes
        {"\"x y\"z w", {"\"x y\"z", "w"}},
        {"\"a\\\\\" b", {"\"a\\\\\"", "b"}},     // inside quotes two backslashes cancel
        {"\"a\\\" b\" c", {"\"a\\\" b\"", "c"}}, // an escaped quote does not close
        {"a   b  ", {"a", "b"}},
        {"  a", {"", "a"}},
        {"\"never closed x", {"\"never closed x"}},
        {"\"\" x", {"\"\"", "x"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.blocks, Blocks(c.text)) << c.text;

    const stCommandLineRawBlock null = CCommandLineParserUtils::ParseBlock(nullptr);
    EXPECT_EQ(nullptr, null.m_begin);
    EXPECT_TRUE(null.m_content.IsNull());
}

TEST(CommandLineSplitting, ContentAndJoining)
{
    const VkTest::stTextCase cases[] = {
        {"\"x y\"", "x y"},           {"\"", ""},     {"\"\"", ""}, {"a\"b\"", "a\"b\""},
        {"-n=\"a b\"", "-n=\"a b\""}, {"\\x", "\\x"},
    };
    for (const auto& c : cases)
    {
        stCommandLineRawBlock block;
        block.SetContent(XString(c.given), false);
        EXPECT_EQ(c.expected, Shown(block.GetContent(false))) << c.given;
        EXPECT_EQ(c.given, Shown(block.GetContent(true))) << c.given;
    }

    stCommandLineRawBlock quoted;
    quoted.SetContent(XString("x"), true);
    EXPECT_EQ("\"x\"", Shown(quoted.m_content));
    EXPECT_EQ(nullptr, quoted.m_begin);
    quoted.SetContent(XString("\"x\""), true);
    EXPECT_EQ("\"x\"", Shown(quoted.m_content));

    EXPECT_EQ("a b", Shown(CCommandLineParserUtils::JoinBlocksToString(
                         CCommandLineParserUtils::ParseBlocks(XString("a   b")))));
    EXPECT_EQ("", Shown(CCommandLineParserUtils::JoinBlocksToString({})));

    EXPECT_EQ("/usr/my app/x",
              Shown(CCommandLineParserUtils::GetExecutablePath(XString("\"/usr/my app/x\" -a")).GetAsStringRef()));
    const VkTest::stTextCase params[] = {
        {"", ""},
        {"prog", ""},
        {"prog   -a b", "-a b"},
        {"\"my prog\"  -a", "-a"},
        {"\"never closed", ""},
        {"\"a\\\"b\" c", "c"},
    };
    for (const auto& p : params)
        EXPECT_EQ(p.expected, Shown(CCommandLineParserUtils::GetCommandParamsFromCommandLine(XString(p.given))))
            << p.given;

    EXPECT_EQ(nullptr, CCommandLineParserUtils::SearchForEncapsulerEnd(nullptr));
    EXPECT_EQ(nullptr, CCommandLineParserUtils::SearchForEmptyDivider(nullptr));
    EXPECT_EQ(nullptr, CCommandLineParserUtils::SkipEmptyDividers(nullptr));
}

TEST(CommandLineSplitting, InterpretingBlocks)
{
    const CCommandLineParserUtils utils = ParserUtils();
    struct
    {
        const char* block;
        const char* name;
        const char* value;
    } const cases[] = {
        {"--name", "name", ""},
        {"-name", "name", ""},
        {"---name", "-name", ""},
        {"-name=", "name", ""},
        {"-name=v", "name", "v"},
        {"--name:v", "name", "v"},
        {"-x'1'", "x", "1"},
        {"-x'1", "x'1", ""},
        {"-x'1'tail", "x", "1"},
        {"-a:b=c", "a:b", "c"},
        {"-=v", "", "v"},
        {"-", "", ""},
        {"--", "", ""},
        {"\"\"", "", ""},
        {"5", "", "5"},
        {"-5", "5", ""},
        {"\"-name=a b\"", "name", "a b"},
        {"-name=\"a b\"", "name", "\"a b\""},
    };
    for (const auto& c : cases)
    {
        stCommandLineRawBlock block;
        block.SetContent(XString(c.block), false);
        const stCommandLineItem item = utils.InterpretBlock(block, false);
        EXPECT_EQ(enmParam, item.m_type) << c.block;
        EXPECT_EQ(c.name, Shown(item.m_name)) << c.block;
        EXPECT_EQ(c.value, Shown(item.m_value)) << c.block;
    }

    const std::vector<stCommandLineItem> items = utils.ParseAndInterpretBlocks(XString("  -a b"), true);
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ(enmExecutable, items[0].m_type);
    EXPECT_EQ("", Shown(items[0].m_value));
    EXPECT_EQ("a", Shown(items[1].m_name));
    EXPECT_EQ("b", Shown(items[2].m_value));
}

TEST(CommandLineParser, OptionAndValueQueries)
{
    struct stQuery
    {
        const char* name;
        unsigned long index;
        const char* value;
    };
    struct
    {
        stArgs args;
        std::vector<stQuery> named;
        std::vector<std::string> namedValues; // of the first query's option
        std::vector<std::string> unnamedAll;
        std::vector<std::string> unnamedAtEnd;
    } cases[] = {
        {{"prog", "-open-project", "model.xml"},
         {{"open-project", 0, "model.xml"}, {"open-project", 1, kNull}, {"export-image", 0, kNull}},
         {"model.xml"},
         {"model.xml"},
         {"model.xml"}},
        {{"prog", "-open-project=model.xml", "-export-image", "out.png"},
         {{"open-project", 0, "model.xml"}, {"open-project", 1, "model.xml"}, {"export-image", 0, "out.png"}},
         {},
         {"out.png"},
         {"out.png"}},
        {{"prog", "--open-project:model.xml"},
         {{"open-project", 0, "model.xml"}, {"open-project", 1, "model.xml"}},
         {},
         {},
         {}},
        {{"prog", "-a", "red", "green", "-b", "blue"},
         {{"a", 0, "red"}, {"a", 1, "green"}, {"a", 2, kNull}, {"a", 3, kNull}, {"b", 0, "blue"}},
         {"red", "green"},
         {"red", "green", "blue"},
         {"blue"}},
        {{"prog", "-a", "first", "-a", "second"},
         {{"a", 0, "first"}, {"a", 1, kNull}},
         {"first"},
         {"first", "second"},
         {"second"}},
        {{"prog", "-export-image=/tmp/my file.png"}, {{"export-image", 0, "/tmp/my file.png"}}, {}, {}, {}},
        {{"prog", "-a", "", "b"}, {{"a", 0, "b"}}, {"b"}, {"b"}, {"b"}},
        {{"prog", "x", "y"}, {{"x", 0, kNull}}, {}, {"x", "y"}, {"x", "y"}},
        // Arguments are taken as the process received them: quotes and backslashes stay.
        {{"prog", "-title=say \"hi\"", "-path", "C:\\dir\\ x", "\"quoted\""},
         {{"title", 0, "say \"hi\""}, {"path", 0, "C:\\dir\\ x"}, {"path", 1, "\"quoted\""}},
         {},
         {"C:\\dir\\ x", "\"quoted\""},
         {"C:\\dir\\ x", "\"quoted\""}},
        {{"prog", "-v", "a\\", "b"}, {{"v", 0, "a\\"}, {"v", 1, "b"}}, {"a\\", "b"}, {"a\\", "b"}, {"a\\", "b"}},
        {{"prog", "-x", "say \"a b\" now"},
         {{"x", 0, "say \"a b\" now"}},
         {"say \"a b\" now"},
         {"say \"a b\" now"},
         {"say \"a b\" now"}},
    };
    for (auto& c : cases)
    {
        const CCommandLineParser parser = c.args.Parser();
        const std::string label = Shown(parser.GetOriginalCommandLine());
        EXPECT_EQ("prog", Shown(parser.GetExecutable().GetAsStringRef())) << label;
        for (const stQuery& query : c.named)
        {
            EXPECT_EQ(query.value, Shown(parser.GetNammedValue(XString(query.name), query.index)))
                << label << " / " << query.name << "[" << query.index << "]";
        }
        EXPECT_EQ(c.namedValues, V(parser.GetNammedValues(XString(c.named.front().name)))) << label;
        EXPECT_EQ(c.unnamedAll, V(parser.GetUnnamedValuesAll())) << label;
        EXPECT_EQ(c.unnamedAtEnd, V(parser.GetUnnamedValuesAtEnd())) << label;
    }
}

TEST(CommandLineParser, ExistOptionAndCase)
{
    stArgs args{"prog", "-help", "--Verbose", "-x=1"};
    const CCommandLineParser sensitive = args.Parser(true);
    EXPECT_TRUE(sensitive.ExistOption(XString("help")));
    EXPECT_FALSE(sensitive.ExistOption(XString("Help")));
    EXPECT_TRUE(sensitive.ExistOption(XString("Verbose")));
    EXPECT_FALSE(sensitive.ExistOption(XString("verbose")));
    EXPECT_FALSE(sensitive.ExistOption(XString("x=1")));
    EXPECT_TRUE(sensitive.ExistOption(XString("x")));

    for (const char* written : {"-help", "-HELP", "-Help"})
    {
        stArgs other{"prog", written};
        const CCommandLineParser insensitive = other.Parser(false);
        EXPECT_TRUE(insensitive.ExistOption(XString("help"))) << written;
        EXPECT_TRUE(insensitive.ExistOption(XString("HeLp"))) << written;
    }
}

TEST(CommandLineParser, UnnamedValueIndexes)
{
    stArgs args{"prog", "-open-project", "model.xml", "last"};
    const CCommandLineParser parser = args.Parser();
    EXPECT_EQ("model.xml", Shown(parser.GetUnnamedValue(0)));
    EXPECT_EQ("last", Shown(parser.GetUnnamedValue(1)));
    EXPECT_EQ("last", Shown(parser.GetUnnamedValue(-1)));
    EXPECT_EQ("model.xml", Shown(parser.GetUnnamedValue(-2)));

    struct
    {
        int index;
        const char* message;
    } const failures[] = {
        {2, "Command line doesn't have [2] unnamed values, only [2] available"},
        {-3, "Command line doesn't have [-3] unnamed value, only [2] available"},
    };
    for (const auto& f : failures)
    {
        try
        {
            parser.GetUnnamedValue(f.index);
            ADD_FAILURE() << "no exception for " << f.index;
        }
        catch (const CException& e)
        {
            EXPECT_EQ(f.message, Shown(e.GetMessage()));
        }
    }

    stArgs none{"prog"};
    const CCommandLineParser empty = none.Parser();
    EXPECT_THROW(empty.GetUnnamedValue(0), CException);
    EXPECT_THROW(empty.GetUnnamedValue(-1), CException);
}

TEST(CommandLineParser, CommandLineTextAndParameters)
{
    stArgs args{"prog", "-export-image=/tmp/my file.png", "", "-v"};
    const CCommandLineParser parser = args.Parser();
    EXPECT_EQ("prog \"-export-image=/tmp/my file.png\" -v", Shown(parser.GetOriginalCommandLine()));
    EXPECT_EQ("\"-export-image=/tmp/my file.png\" -v", Shown(parser.GetParameters()));
    EXPECT_EQ(3u, parser.GetItems().size()); // the empty argument yields no item

    stArgs alone{"prog"};
    const CCommandLineParser single = alone.Parser();
    EXPECT_EQ("", Shown(single.GetParameters()));
    EXPECT_TRUE(single.GetUnnamedValuesAll().empty());
    EXPECT_EQ("prog", Shown(single.GetExecutable().GetAsStringRef()));

    stArgs spaced{"/opt/my tools/vantor", "-help"};
    const CCommandLineParser withBlank = spaced.Parser();
    EXPECT_EQ("/opt/my tools/vantor", Shown(withBlank.GetExecutable().GetAsStringRef()));
    EXPECT_EQ("-help", Shown(withBlank.GetParameters()));

    // A command line given as text is split at blanks.
    const CCommandLineParser text(XString("vantor -open-project=model.xml -export-image \"out file.png\""), true, true);
    EXPECT_EQ("vantor", Shown(text.GetExecutable().GetAsStringRef()));
    EXPECT_EQ("model.xml", Shown(text.GetNammedValue(XString("open-project"), 0)));
    EXPECT_EQ("out file.png", Shown(text.GetNammedValue(XString("export-image"), 0)));
    EXPECT_EQ("-open-project=model.xml -export-image \"out file.png\"", Shown(text.GetParameters()));

    const CCommandLineParser noExecutable(XString("-a b"), false, true);
    EXPECT_TRUE(noExecutable.GetExecutable().IsEmpty());
    EXPECT_EQ("b", Shown(noExecutable.GetNammedValue(XString("a"), 0)));
}

TEST(CommandLineParser, ValuesFromFiles)
{
    const std::string file = std::string(VK_TEST_DATA_DIR) + "/list.txt";
    const std::string at = "@" + file;
    const std::string quoted = "@\"" + file + "\"";
    const std::string missing = std::string(VK_TEST_DATA_DIR) + "/missing.txt";
    stArgs args{"prog",         "-list",    at.c_str(),      "-plain",  file.c_str(),    "-quoted",
                quoted.c_str(), "-missing", missing.c_str(), "-folder", VK_TEST_DATA_DIR};
    const CCommandLineParser parser = args.Parser();
    const std::string content = "model.xml\nsecond line\n";
    EXPECT_EQ(content, Shown(parser.GetNammedFileContent(XString("list"), 0)));
    EXPECT_EQ(content, Shown(parser.GetNammedFileContent(XString("plain"), 0)));
    EXPECT_EQ(content, Shown(parser.GetNammedFileContent(XString("quoted"), 0)));
    EXPECT_EQ(kNull, Shown(parser.GetNammedFileContent(XString("missing"), 0)));
    EXPECT_EQ(kNull, Shown(parser.GetNammedFileContent(XString("folder"), 0)));
    EXPECT_EQ(kNull, Shown(parser.GetNammedFileContent(XString("absent"), 0)));
    EXPECT_EQ(content, Shown(parser.GetUnnamedFileContent(0)));
    EXPECT_EQ(content, Shown(parser.GetUnnamedFileContent(1)));
    EXPECT_THROW(parser.GetUnnamedFileContent(7), CException);

    EXPECT_TRUE(CCommandLineParser::CleanupStringToPath(XString("")).IsEmpty());
    EXPECT_TRUE(CCommandLineParser::CleanupStringToPath(XString(static_cast<const char*>(nullptr))).IsEmpty());
    EXPECT_EQ("a b", Shown(CCommandLineParser::CleanupStringToPath(XString("@\"a b\"")).GetAsStringRef()));
    EXPECT_EQ("@x", Shown(CCommandLineParser::CleanupStringToPath(XString("@@x")).GetAsStringRef()));
}

// The arguments as received, and argument lists through one text and back unchanged.
TEST(CommandLineParser, ArgumentListsSurviveQuoting)
{
    stArgs args{"/opt/my tools/vantor", "-a", "", "x\"y"};
    const CCommandLineParser receivedParser = args.Parser();
    std::vector<std::string> received;
    for (const XString& argument : receivedParser.GetArguments())
        received.push_back(Shown(argument));
    EXPECT_EQ((std::vector<std::string>{"/opt/my tools/vantor", "-a", "", "x\"y"}), received);

    struct stCase
    {
        std::vector<std::string> arguments;
        const char* text;
    };
    const stCase cases[] = {
        {{"vantor", "-open-project=model.xml", "-v"}, "vantor -open-project=model.xml -v"},
        {{"/opt/my tools/vantor", ""}, "\"/opt/my tools/vantor\" \"\""},
        {{"x\" -restart-application -command-line=\"evil"}, "\"x\\\" -restart-application -command-line=\\\"evil\""},
        {{"back\\slash", "tab\there", "line\nend", "trailing\\"}, nullptr},
        {{"-connection-string", "host=127.0.0.1;user=u;password=***;"}, nullptr},
        {{}, ""},
    };
    for (const stCase& test : cases)
    {
        std::vector<XString> arguments;
        for (const std::string& argument : test.arguments)
            arguments.emplace_back(argument.data(), argument.size());
        const XString text = CCommandLineParserUtils::QuoteArguments(arguments);
        if (test.text)
        {
            EXPECT_EQ(test.text, Shown(text));
        }
        std::vector<std::string> back;
        for (const XString& argument : CCommandLineParserUtils::SplitQuotedArguments(text))
            back.push_back(Shown(argument));
        EXPECT_EQ(test.arguments, back) << Shown(text);
    }
    // The parser reads the quoted text's options as they were.
    const CCommandLineParser parser(
        CCommandLineParserUtils::QuoteArguments({XString("vantor"), XString("-project-files"), XString("/a b/c.xml")}),
        true, true);
    EXPECT_EQ("/a b/c.xml", Shown(parser.GetNammedValue(XString("project-files"), 0)));
}
