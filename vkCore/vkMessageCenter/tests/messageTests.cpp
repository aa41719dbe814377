/*
 * Checks the message types themselves, with no channel or output involved. Plain messages hold a
 * text and a category, and the located kind adds a reference to its code location. The log message
 * collects keys, sections and raw data through chained calls, and GetText lays them out as text
 * under a header with times. The helpers split that text into lines and rebuild the padded key
 * column, so the tests can compare it line by line.
 */
#include "vkCore/vkMessageCenter/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "testing/vkTestStrings.h"

using namespace Velkor::MessageCenter;

namespace
{

using VkTest::S;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // A closing line break adds no extra line, but an empty line before it counts: "T\n\n" gives
    // "T" and "".
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// "key  : " prefix of a header line, padded to the width.
std::string Key(const std::string& key, size_t width)
{
    // The width must be at least the key's length, since the unsigned subtraction would wrap
    // otherwise. Key("Time end", 10) gives two blanks before the colon.
    return key + std::string(width - key.size(), ' ') + ": ";
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

} // namespace

TEST(MessageString, TextAndCategoryKeepTheirPlaces)
{
    CMessageString message(XString("text"), XString("category"));
    EXPECT_EQ("text", S(message.GetText()));
    EXPECT_EQ("category", S(message.GetCategory()));
    message.AppendText(XString("+"));
    message.AppendTextFmt("%d-%s", 4, "x");
    EXPECT_EQ("text+4-x", S(message.GetText()));
    // Set replaces what the appends built up. The "%ts" format takes an XString directly, where
    // "%s" above takes a C string.
    message.SetTextFmt("%ts!", XString("new"));
    EXPECT_EQ("new!", S(message.GetText()));

    Velkor::stLocationInfo location("f.cpp", 12, "void F()");
    CMessageStringWithLocation located(location);
    EXPECT_EQ("", S(located.GetText()));
    // A message made from a location alone has an empty text, not a null one.
    EXPECT_FALSE(located.GetText().IsNull());
    EXPECT_EQ(&location, &located.GetCodeLocation());
    // Code that holds just an IMessage can find the location by this cast, so the located type
    // must implement both interfaces.
    EXPECT_NE(nullptr, dynamic_cast<const IMessageCodeLocation*>(static_cast<const IMessage*>(&located)));
}

TEST(MessageLog, HeaderWithoutActionName)
{
    CMessageLog log(XString(""));
    const auto lines = Lines(S(log.GetText()));
    // ASSERT stops the test here, because the indexing below needs four lines. The column is 10
    // wide after "Time start", the longest key; with an action name it grows to 11.
    ASSERT_EQ(4u, lines.size());
    EXPECT_TRUE(StartsWith(lines[0], Key("Duration", 10))) << lines[0];
    EXPECT_TRUE(StartsWith(lines[1], Key("Time end", 10))) << lines[1];
    EXPECT_TRUE(StartsWith(lines[2], Key("Time start", 10))) << lines[2];
    EXPECT_EQ("", lines[3]);
    EXPECT_TRUE(lines[0].find(" sec") != std::string::npos);
    EXPECT_TRUE(log.GetCategory().IsNull());
}

TEST(MessageLog, RefreshedHeaderSectionsAndRawData)
{
    CMessageLog log(XString("Import"));
    EXPECT_EQ("Import", S(log.GetHeader()));
    log.BeginSection(XString("S")).AddKeyValue(XString("a"), XString("1")).AddKeyValueFmt(XString("bb"), "%d", 22);
    log.EndSection();
    // Neither this section nor the blank raw data below leaves a title in the text.
    log.BeginSection(XString("Empty")).EndSection();
    log.AppendRawData(XString("R"), XString("T"));
    log.AddRawData(XString("Blank"), XString(""));

    // GetText refreshes the header every time, so a second call must replace the header values and
    // not add lines.
    for (int pass = 0; pass < 2; ++pass)
    {
        const auto lines = Lines(S(log.GetText()));
        // Five header lines counting the blank one, four for S, two for R and its data, and one
        // closing empty line make 12.
        ASSERT_EQ(12u, lines.size()) << S(log.GetText());
        EXPECT_EQ(Key("Action name", 11) + "Import", lines[0]);
        EXPECT_TRUE(StartsWith(lines[1], Key("Duration", 11)));
        EXPECT_TRUE(StartsWith(lines[2], Key("Time end", 11)));
        EXPECT_TRUE(StartsWith(lines[3], Key("Time start", 11)));
        EXPECT_EQ("", lines[4]);
        EXPECT_EQ("======== S ========", lines[5]);
        EXPECT_EQ("a : 1", lines[6]);
        EXPECT_EQ("bb: 22", lines[7]);
        EXPECT_EQ("", lines[8]);
        EXPECT_EQ("======== R ========", lines[9]);
        EXPECT_EQ("T", lines[10]);
    }
    const std::string text = S(log.GetText());
    EXPECT_EQ("\n\n", text.substr(text.size() - 2));
    // After GetText the header section is current.
    log.AddKeyValue(XString("late"), XString("x"));
    EXPECT_EQ("x", S(log.GetKeyValue(XString("late"))));
}

TEST(MessageLog, SectionsKeysAndRawDataAccess)
{
    CMessageLog log(XString("x"));
    log.EndSection().EndSection(); // more ends than begins: the header section stays current
    log.AddKeyValue(XString("k"), XString("v"));
    EXPECT_EQ("v", S(log.GetKeyValue(XString("k"))));

    // B is opened inside A, yet both are found by name at one level. EndSection makes A current
    // again, where the second "k" overwrites the first without touching B's.
    log.BeginSection(XString("A")).BeginSection(XString("B")).AddKeyValue(XString("k"), XString("b"));
    log.EndSection().AddKeyValue(XString("k"), XString("a")).AddKeyValue(XString("k"), XString("a2"));
    EXPECT_EQ("a2", S(log.GetKeyValue(XString("A"), XString("k"))));
    EXPECT_EQ("b", S(log.GetKeyValue(XString("B"), XString("k"))));
    EXPECT_EQ("", S(log.GetKeyValue(XString("A"), XString("missing"))));
    EXPECT_EQ("", S(log.GetKeyValue(XString("Missing"), XString("k"))));
    // Shows that the failed look-up just above had no side effect on the log.
    EXPECT_TRUE(log.GetSectionAsString(XString("Missing")).IsNull()) << "the section was not created";

    // Appending to an unknown name starts a new entry and then concatenates, while AddRawData
    // replaces what is there.
    log.AppendRawData(XString("r"), XString("1"));
    log.AppendRawDataFmt(XString("r"), "%d", 2);
    EXPECT_EQ("12", S(log.GetRawData(XString("r"))));
    log.AddRawData(XString("r"), XString("3"));
    EXPECT_EQ("3", S(log.GetRawData(XString("r"))));
    EXPECT_EQ("", S(log.GetRawData(XString("none"))));
}

TEST(MessageLog, SectionAsJsonInKeyOrder)
{
    CMessageLog log(XString("x"));
    // The keys are added as b, a but come out sorted, and the quote in the value is escaped. An
    // empty section gives null, not "{}".
    log.BeginSection(XString("S")).AddKeyValue(XString("b"), XString("2")).AddKeyValue(XString("a"), XString("q\"1"));
    log.BeginSection(XString("E"));
    EXPECT_EQ("{\"a\":\"q\\\"1\",\"b\":\"2\"}", S(log.GetSectionAsString(XString("S"))));
    EXPECT_TRUE(log.GetSectionAsString(XString("E")).IsNull());
}
