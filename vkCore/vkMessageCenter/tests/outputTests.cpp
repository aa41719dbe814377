/*
 * Checks what outputs do with a message between WriteMessage and the final text. WriteMessage
 * leads to the overridable onWriteMessage, and the tests observe the result in string buffers or
 * in captured standard streams. They cover appending and replacing, nested writes, failure
 * halfway, line endings, the choice of stream, and the masking of passwords, which is also tested
 * directly on MaskSecretsInText.
 */
#include "vkCore/vkMessageCenter/messageCenter.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkCore/vkMessageCenter/secretMask.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include "testing/vkTestStrings.h"

using namespace Velkor::MessageCenter;

namespace
{

using VkTest::S;

// An output whose write writes to itself again (a message written while writing a message).
class CReentrantOutput : public CMessageOutputStringBuffer
{
protected:
    void onWriteMessage(const IMessage& message, const IMessageChannel& channel) override
    {
        CMessageOutputStringBuffer::onWriteMessage(message, channel);
        // The counter stops the recursion: one outer call writes three times, as depth goes 1, 2,
        // 3. It is never reset, so a further call on the same object would write once.
        if (++m_depth < 3)
            WriteMessage(message, channel);
    }
    int m_depth = 0;
};

} // namespace

TEST(MessageOutput, StringBuffersAppendOrReplace)
{
    CMessageChannelSimple channel(XString("c"));
    CMessageOutputStringBuffer append;
    // The flag true makes each write discard the earlier content, so just "b" remains.
    CMessageOutputStringBuffer replace(true);
    for (const char* text : {"a", "b"})
    {
        CMessageString message(XString(text), XString(""));
        append.WriteMessage(message, channel);
        replace.WriteMessage(message, channel);
    }
    EXPECT_EQ("ab", S(append.GetBuffer()));
    EXPECT_EQ("b", S(replace.GetBuffer()));

    CReentrantOutput reentrant;
    CMessageString message(XString("x"), XString(""));
    // The nested writes run on the same thread while the outer one is still in progress, so the
    // output must tolerate being entered again.
    reentrant.WriteMessage(message, channel);
    EXPECT_EQ("xxx", S(reentrant.GetBuffer()));
}

TEST(MessageOutput, CodeLocationBuffer)
{
    CMessageChannelSimple channel(XString("c"));
    CMessageOutputStringBufferWithCodeLocation output;
    Velkor::stLocationInfo location("f.cpp", 12, "void F()");
    CMessageStringWithLocation message(location, XString("hi"), XString(""));
    output.WriteMessage(message, channel);
    EXPECT_EQ("f.cpp(12) void F(): hi", S(output.GetBuffer()));

    // This output needs a location and throws for a message that has none; the text names the
    // interface that was missing. The buffer must come out of it unchanged.
    CMessageString plain(XString("no location"), XString(""));
    try
    {
        output.WriteMessage(plain, channel);
        FAIL() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        const std::string text = S(e.GetMessage());
        EXPECT_EQ(0u, text.find("Can't cast object [")) << text;
        EXPECT_NE(std::string::npos, text.find("IMessageCodeLocation")) << text;
    }
    EXPECT_EQ("f.cpp(12) void F(): hi", S(output.GetBuffer()));
    // The lock was released: another thread can write.
    std::thread([&] { output.WriteMessage(message, channel); }).join();
    // The second thread matters here: on the same thread a lock left held could go unnoticed,
    // because nested writes are allowed. No separator is put between the two texts.
    EXPECT_EQ("f.cpp(12) void F(): hif.cpp(12) void F(): hi", S(output.GetBuffer()));
}

TEST(MessageOutput, ConsoleNewLineRule)
{
    // With the flag set, a line break is added unless the text already ends in one, so an empty
    // text prints a bare line break. Without the flag the text is printed as it is.
    struct
    {
        bool newLine;
        const char* text;
        const char* printed;
    } cases[] = {
        {true, "abc", "abc\n"}, {true, "abc\n", "abc\n"}, {true, "", "\n"}, {false, "abc", "abc"}, {false, "", ""},
    };
    CMessageChannelSimple channel(XString("c"));
    for (const auto& c : cases)
    {
        CMessageOutputStdConsole console(c.newLine);
        CMessageString message(XString(c.text), XString(""));
        ::testing::internal::CaptureStdout();
        console.WriteMessage(message, channel);
        EXPECT_EQ(c.printed, ::testing::internal::GetCapturedStdout()) << c.text << " " << c.newLine;
    }
    // This output must leave standard output alone, even with the line break flag set.
    CMessageOutputVisualStudioIde ide(true);
    CMessageString message(XString("ide"), XString(""));
    ::testing::internal::CaptureStdout();
    ide.WriteMessage(message, channel);
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
}

// A text of the warning level goes to standard error with the errors, from any channel; other texts
// of the channel stay on standard output.
TEST(MessageOutput, WarningsGoToStandardErrorWhateverTheirChannel)
{
    CMessageChannelSimple channel(XString("c"));
    // The marker counts at the very start of the text and with its colon, so neither a marker
    // further in nor "#WARNINGS" changes the stream. The texts end in a line break, so the console
    // adds none and they can be compared as they stand.
    const struct
    {
        const char* text;
        bool toError;
    } cases[] = {
        {"#WARNING: Folder [a] can't be listed\n", true},
        {"Scanning for files...\n", false},
        {"A #WARNING: inside a text\n", false},
        {"#WARNINGS are not a level\n", false},
    };
    for (const auto& c : cases)
    {
        CMessageOutputStdConsole console(true);
        CMessageString message(XString(c.text), XString(""));
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        console.WriteMessage(message, channel);
        // Both captures are ended before comparing, so a text sent to the wrong stream, or to
        // both, is noticed.
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string error = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.toError ? "" : c.text, out) << c.text;
        EXPECT_EQ(c.toError ? c.text : "", error) << c.text;
    }
}

// A database password never reaches the console or a buffer in the clear.
TEST(MessageOutput, PasswordsAreMasked)
{
    CMessageChannelSimple channel(XString("c"));
    CMessageString message(XString("Connecting host=db;user=me;Password=s3cr3t;port=1\n"), XString(""));
    // Just the value is replaced: the key keeps its spelling, and host, user and port stay
    // readable. The fixed "***" does not give away the length of the value.
    const char* masked = "Connecting host=db;user=me;Password=***;port=1\n";

    // The same message goes to two kinds of output, as masking has to hold for each of them.
    CMessageOutputStringBuffer buffer;
    buffer.WriteMessage(message, channel);
    EXPECT_EQ(masked, S(buffer.GetBuffer()));

    CMessageOutputStdConsole console(false);
    ::testing::internal::CaptureStdout();
    console.WriteMessage(message, channel);
    EXPECT_EQ(masked, ::testing::internal::GetCapturedStdout());

    // Without a closing ";" an unquoted value ends at the next blank, so "password=x b" keeps "b";
    // with one, blanks belong to the value. A doubled quote stays inside a quoted value, so
    // "a"";b" is masked as a whole, and the blank before the next ";" goes with it. An unclosed
    // quote hides the rest of the text. Keys match in any case, and an empty value gets no stars.
    const VkTest::stTextCase cases[] = {
        {"password=", "password="},
        {"a password=x b", "a password=*** b"},
        {"PASSWORD=a;password=b", "PASSWORD=***;password=***"},
        {"no secret", "no secret"},
        // Each spelling the connection-string parser takes: the value to its closing ";".
        {"host=h;password=Crash Secret Tail;user=u", "host=h;password=***;user=u"},
        {"password =secret;", "password =***;"},
        {" password\t = two words ;x", " password\t =***;x"},
        {"password=a=b;", "password=***;"},
        {"-connection-string \"user=u;password=s p;\" -verbose",
         "-connection-string \"user=u;password=***;\" -verbose"},
        {"password =", "password ="},
        {"passwords are safe", "passwords are safe"},
        // A quoted value holds ";" and "=" and runs to the ";" after its closing quote.
        {"host=h;password=\"ab;Zq9=1\";user=u", "host=h;password=***;user=u"},
        {"password=\"a\"\";b\" ;x", "password=***;x"},
        {"password=\"open;rest of text", "password=***"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, S(MaskSecretsInText(XString(c.given)))) << c.given;
}

// Only a text marked as the system's own placeholder text passes unmasked.
TEST(MessageOutput, PlainTextsAreShownAsTheyStand)
{
    CMessageChannelSimple channel(XString("c"));
    const XString text("mysql     :  host=xxx;user=xxxx;password=xxxx;\n");
    // The type of the message decides, not its content: the same text is given to an ordinary
    // message, whose password is replaced although it already consists of x's.
    CMessageStringPlain plain(text, XString(""));
    CMessageString other(text, XString(""));

    CMessageOutputStdConsole console(false);
    ::testing::internal::CaptureStdout();
    console.WriteMessage(plain, channel);
    console.WriteMessage(other, channel);
    // The two lines differ just in the password; the user name is left as it is in both.
    EXPECT_EQ("mysql     :  host=xxx;user=xxxx;password=xxxx;\nmysql     :  host=xxx;user=xxxx;password=***;\n",
              ::testing::internal::GetCapturedStdout());
}
