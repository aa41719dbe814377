/*
 * Checks how a failure reason of any shape is turned into one short line for an error message. The
 * first test drives OneLine alone through a table of texts and byte limits. The second joins a
 * subject and a reason through ErrorLine and watches the global log channel, to which reasons go
 * that could not be shown as they came.
 */
#include "vkCore/vkMessageCenter/errorLine.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/vkTestStrings.h"

using namespace Velkor::MessageCenter;
using VkTest::S;

TEST(ErrorLine, TextsBecomeOneBoundedLine)
{
    // Limits count bytes, so this three-byte character shows whether a cut lands inside it.
    const std::string euro = "\xE2\x82\xAC"; // three bytes of one character
    // With limit 10 a cut text keeps at most 7 bytes before the three dots. For "abcde" and two
    // euro signs (11 bytes), byte 7 falls inside the first sign, so the cut moves back to 5 and
    // the result has 8 bytes. Runs of blanks shrink before measuring: "abcdef    ghijkl" becomes
    // 13 bytes, is cut after "abcdef " and loses that blank.
    const struct
    {
        std::string text;
        size_t limit;
        std::string line;
    } cases[] = {
        {"plain words", 300, "plain words"},
        {"  first line\r\n\tsecond  line\n\n", 300, "first line second line"},
        {"Input is not proper UTF-8, indicate encoding !\nBytes: 0xFF 0xFE", 300,
         "Input is not proper UTF-8, indicate encoding ! Bytes: 0xFF 0xFE"},
        {std::string("nul\x01"
                     "and\x7F"
                     "del"),
         300, "nul and del"},
        {"abcdefghij", 10, "abcdefghij"},
        {"abcdefghijk", 10, "abcdefg..."},
        // A cut never splits a character; the blank before the cut goes.
        {"abcde" + euro + euro, 10, "abcde..."},
        {"abc " + euro + "xyzuvw", 10, "abc " + euro + "..."},
        {"abcdef    ghijkl", 10, "abcdef..."},
        {"", 300, ""},
        {"\n \t", 300, ""},
    };
    for (const auto& c : cases)
    {
        // The size is passed explicitly, so the length does not depend on a search for a
        // terminating zero.
        const XString line = OneLine(XString(c.text.c_str(), c.text.size()), c.limit);
        EXPECT_EQ(c.line, S(line)) << c.text;
        EXPECT_LE(line.GetLength(), c.limit) << c.text;
    }
    // Null stays null and is not turned into an empty line.
    EXPECT_TRUE(OneLine(XString(XString::GetNullString())).IsNull());

    // A three-megabyte line gives the bound.
    const std::string huge(3 * 1024 * 1024, 'x');
    EXPECT_EQ(kErrorLineLimit, OneLine(XString(huge.c_str(), huge.size())).GetLength());
}

TEST(ErrorLine, NamesWhatFailedAndLogsReasonsThatDidNotFitWhole)
{
    CMessageOutputStringBuffer log;
    // The channel is global, so the pipe to this local buffer must be removed before the test
    // ends. The checks use EXPECT because a failing ASSERT would return early and leave the pipe
    // in place.
    g_channelLog->CreatePipe(log);

    EXPECT_EQ("MySql connection failed: Access denied for user 'u'@'localhost'",
              S(ErrorLine(XString("MySql connection failed"), XString("Access denied for user 'u'@'localhost'\n"))));
    EXPECT_EQ("", S(log.GetBuffer())) << "a reason that fits whole is not logged again";
    EXPECT_EQ("Postgres connection failed", S(ErrorLine(XString("Postgres connection failed"), XString(""))));

    // Inner line breaks are enough to have a reason logged: the line holds all its words, but the
    // log keeps the original layout.
    const XString reason("could not connect to server: Connection refused\n\tIs the server running on host "
                         "\"127.0.0.1\" and accepting\n\tTCP/IP connections on port 1?\n");
    EXPECT_EQ("Postgres connection failed: could not connect to server: Connection refused Is the server running on "
              "host \"127.0.0.1\" and accepting TCP/IP connections on port 1?",
              S(ErrorLine(XString("Postgres connection failed"), reason)));
    EXPECT_NE(std::string::npos, S(log.GetBuffer()).find("and accepting\n\tTCP/IP connections on port 1?"))
        << S(log.GetBuffer());

    const std::string huge = "Syntax error at " + std::string(100000, 'y') + " the end";
    const XString line = ErrorLine(XString("Can't parse [a.php]"), XString(huge.c_str(), huge.size()));
    // The subject with ": " takes 21 characters and "Syntax error at " 16, which leaves three y's
    // in the first 40.
    EXPECT_EQ("Can't parse [a.php]: Syntax error at yyy", S(line).substr(0, 40));
    // The limit bounds the reason alone; the subject comes on top of it.
    EXPECT_LE(line.GetLength(), std::string("Can't parse [a.php]: ").size() + kErrorLineLimit);
    EXPECT_NE(std::string::npos, S(log.GetBuffer()).find(" the end")) << "the whole reason is in the log";
    g_channelLog->DestroyPipe(log);
}
