/*
 * Pins down what an exception carries and what the log channel sees when it is raised. The field
 * tests set and read values on plain objects and compare the diagnostic text built from them. The
 * channel tests install a writer that stores text and line in g_capture, raise through the throw
 * macros, and compare the logged text with the exception that is caught. Writer and capture are
 * global, so the fixture resets the capture before installing the writer and removes the writer
 * afterwards.
 */
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkExceptions/exceptionChannel.h"
#include "vkCore/vkString/nullInteger.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

using Velkor::CException;

namespace
{
// Another subsystem's tag: its field line counts how often it is built.
struct tag_test_foreign
{
};
typedef boost::error_info<tag_test_foreign, int> test_foreign_info;
// Shows whether the diagnostic text was built at all, which an empty capture alone could not tell.
int g_foreignLinesBuilt = 0;
// Found by argument-dependent lookup through the tag's namespace when the diagnostic text is
// built. The result goes into the text as it stands, so it brings its own newline.
std::string to_string(const test_foreign_info& v)
{
    ++g_foreignLinesBuilt;
    return "test_foreign: " + std::to_string(v.value()) + "\n";
}

struct stCapture
{
    // Answer given by CaptureIsActive; a test sets it to false to silence the channel while a
    // writer stays installed.
    bool active = true;
    std::vector<std::string> texts;
    std::vector<int> lines;
} g_capture;

bool CaptureIsActive()
{
    return g_capture.active;
}
void CaptureWrite(const Velkor::stLocationInfo& location, const XString& text)
{
    g_capture.texts.emplace_back(text.GetString());
    g_capture.lines.push_back(location.line);
}

class ExceptionChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared before the writer goes in, so the counts in a test cover only its own raises.
        g_capture = stCapture();
        g_foreignLinesBuilt = 0;
        Velkor::SetExceptionChannelWriter(&CaptureIsActive, &CaptureWrite);
    }
    void TearDown() override { Velkor::SetExceptionChannelWriter(nullptr, nullptr); }
};

const char* g_raiseFunction = nullptr;
int g_raiseLine = 0;

void RaiseNullApplication()
{
    g_raiseFunction = BOOST_CURRENT_FUNCTION;
    // The throw must stay on the very next line, because its location is compared with this
    // number. A line inserted between the two breaks the location test.
    g_raiseLine = __LINE__ + 1;
    VK_THROW_EXCEPTION_MSG("Can't access NULLPTR application");
}

class CDerivedException : public CException
{
};
} // namespace

TEST(ExceptionFields, FreshExceptionReadsNullAndZero)
{
    CException e;
    EXPECT_TRUE(e.GetMessage().IsNull());
    EXPECT_TRUE(e.GetTraceData().IsNull());
    EXPECT_TRUE(e.GetDebugData().IsNull());
    EXPECT_TRUE(e.GetLocation().IsNull());
    EXPECT_TRUE(e.GetLocationFile().IsNull());
    EXPECT_TRUE(e.GetExceptionOwner().IsNull());
    EXPECT_TRUE(e.GetErrorCode().IsNull());
    EXPECT_EQ(0, e.GetLocationLine());
    EXPECT_EQ(0, e.GetErrorNumber());
    EXPECT_TRUE(e.GetDynamicParam("missing").IsNull());
    // what() is a constant text that does not depend on the fields; the message is read through
    // GetMessage.
    EXPECT_STREQ("std::exception", e.what());
}

TEST(ExceptionFields, SettersReplaceEarlierValues)
{
    CException e;
    e.SetMessage("Can't access NULLPTR application");
    EXPECT_STREQ("Can't access NULLPTR application", e.GetMessage().GetString());
    e.SetMessage("second");
    EXPECT_STREQ("second", e.GetMessage().GetString());
    // The formatted setter replaces the message like the plain one. %ts takes an XString, so 3 and
    // "x" give "value 3 of x".
    e.SetMessageFmt("value %d of %ts", 3, XString("x"));
    EXPECT_STREQ("value 3 of x", e.GetMessage().GetString());
    EXPECT_STREQ("std::exception", e.what());

    e.SetDynamicParam("name", "first");
    e.SetDynamicParam("name", "second");
    EXPECT_STREQ("second", e.GetDynamicParam("name").GetString());
}

// The order of the text must not depend on the order in which fields were attached. The class's
// own fields come first in a fixed sequence, and a foreign field follows them.
TEST(ExceptionFields, DiagnosticTextListsFieldsInFixedOrder)
{
    CException e;
    // Attached in reverse order on purpose.
    e.SetErrorCode("HY000");
    e.SetErrorNumber(1045);
    e.SetExceptionOwner("Error loading XML configuration");
    e.SetLocationLine(12);
    e.SetLocationFile("model.xml");
    e.SetLocation("/maroka/module");
    e.SetDebugData("debug");
    e.SetTraceData("trace %d", 1);
    e << test_foreign_info(7);
    e.SetMessage("multi\nline");
    e.SetDynamicParam("hidden", "not in the text");

    // The object was never thrown through the macro, so the first line says that the location is
    // unknown. The line break inside the message is kept as it is.
    EXPECT_STREQ("Throw location unknown (consider using BOOST_THROW_EXCEPTION)\n"
                 "Dynamic exception type: Velkor::CException\n"
                 "std::exception::what: std::exception\n"
                 "exception_message: multi\nline\n"
                 "exception_trace_data: trace 1\n"
                 "exception_debug_data: debug\n"
                 "exception_location: /maroka/module\n"
                 "exception_location_file: model.xml\n"
                 "exception_location_line: 12\n"
                 "exception_owner: Error loading XML configuration\n"
                 "exception_error_number: 1045\n"
                 "exception_error_code: HY000\n"
                 "test_foreign: 7\n",
                 e.GetDiagnosticInformation().GetString());
    EXPECT_EQ(12, e.GetLocationLine());
    EXPECT_EQ(1045, e.GetErrorNumber());
}

// Trace pieces are joined by one newline, debug blocks by an empty line. Percent signs in an
// argument, or in text appended without arguments, must come through unchanged.
TEST(ExceptionFields, AppendTraceDataJoinsLinesAndKeepsPercentText)
{
    CException e;
    // Only the format string is expanded. The inserted "a%sb" must not be formatted again when
    // later pieces are joined to it.
    e.AppendTraceData("first %ts", XString("a%sb"));
    e.AppendTraceData("second %d", 2);
    e.AppendTraceData("third");
    EXPECT_STREQ("first a%sb\nsecond 2\nthird", e.GetTraceData().GetString());

    CException d;
    d.AppendDebugData("block one");
    d.AppendDebugData("block %s two");
    EXPECT_STREQ("block one\n\nblock %s two", d.GetDebugData().GetString());
}

// Copies share one set of attached fields, so a field set on the copy also shows in the source.
// Dynamic parameters belong to the single object and do not cross over.
TEST(ExceptionFields, CopySharesFieldsAttachedLater)
{
    CException source;
    // Boost creates the shared field container when the first field is attached, so one is set
    // before the copy is made.
    source.SetMessage("m");
    CException copy(source);
    copy.SetExceptionOwner("owner");
    EXPECT_STREQ("owner", source.GetExceptionOwner().GetString());
    copy.SetDynamicParam("p", "v");
    EXPECT_TRUE(source.GetDynamicParam("p").IsNull());
}

TEST(ExceptionFields, MessageGivenAsTextIsNotFormatted)
{
    CException e;
    // Given as an XString the text is stored unchanged. As a format string, "% s" in it would be
    // read as a conversion that has no argument.
    e << Velkor::exception_formatted_message(XString("100% sure"));
    EXPECT_STREQ("100% sure", e.GetMessage().GetString());
    e << Velkor::exception_formatted_message("%d%%", 100);
    EXPECT_STREQ("100%", e.GetMessage().GetString());
}

// A line is named only where one is set; a file's own colons and percent signs stay as they are.
TEST(ExceptionFields, PlaceTextNamesTheLineOnlyWhereOneIsSet)
{
    // The smallest line that is named is 1; zero, negative numbers and kNullInteger all count as
    // not set. The last case has a colon and "%d" in the file name, so the name must not be used
    // as a format.
    const struct
    {
        const char* file;
        long line;
        const char* expected;
    } cases[] = {
        {"/p/a.xml", 12, "/p/a.xml:12"},
        {"/p/a.xml", 1, "/p/a.xml:1"},
        {"/p/a.xml", 0, "/p/a.xml"},
        {"/p/a.xml", -3, "/p/a.xml"},
        {"/p/a.xml", Velkor::kNullInteger, "/p/a.xml"},
        {"gfs://Scripts/100%d:x.xslt", 7, "gfs://Scripts/100%d:x.xslt:7"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.expected, Velkor::PlaceText(XString(c.file), c.line).GetString()) << c.file << " " << c.line;
}

// The text is logged before the throw location is attached. The logged text therefore says
// "unknown" and names the plain type, while the caught exception carries file, line and function
// and has the boost::wrapexcept type.
TEST_F(ExceptionChannelTest, RaiseLogsOnceWithoutLocationAndThrowsWithIt)
{
    try
    {
        RaiseNullApplication();
        FAIL() << "nothing thrown";
    }
    catch (const CException& e)
    {
        // Has to be an ASSERT, since the first element is read right after it.
        ASSERT_EQ(1u, g_capture.texts.size());
        EXPECT_EQ("#EXCEPTION:Throw location unknown (consider using BOOST_THROW_EXCEPTION)\n"
                  "Dynamic exception type: Velkor::CException\n"
                  "std::exception::what: std::exception\n"
                  "exception_message: Can't access NULLPTR application\n",
                  g_capture.texts[0]);
        // The writer gets the location as a separate argument, although the text itself does not
        // contain it.
        EXPECT_GT(g_capture.lines[0], 0);

        const std::string expectedStart = std::string(__FILE__) + "(" + std::to_string(g_raiseLine) +
                                          "): Throw in function " + g_raiseFunction + "\n" +
                                          "Dynamic exception type: boost::wrapexcept<Velkor::CException>\n";
        const std::string text = e.GetDiagnosticInformation().GetString();
        // Only the beginning is compared, because the field lines follow after it.
        EXPECT_EQ(expectedStart, text.substr(0, expectedStart.size()));
        EXPECT_STREQ("Can't access NULLPTR application", e.GetMessage().GetString());
        EXPECT_STREQ("std::exception", e.what());
    }
}

TEST_F(ExceptionChannelTest, RaisedExceptionIsCatchableAsEveryBase)
{
    EXPECT_THROW(RaiseNullApplication(), boost::exception);
    EXPECT_THROW(RaiseNullApplication(), std::exception);
    EXPECT_THROW(RaiseNullApplication(), boost::wrapexcept<CException>);

    std::exception_ptr carried;
    try
    {
        RaiseNullApplication();
    }
    catch (...)
    {
        carried = std::current_exception();
    }
    // The exception is carried on as an exception_ptr, as when it moves to another thread, and
    // must still be catchable as CException with its message.
    try
    {
        std::rethrow_exception(carried);
    }
    catch (const CException& e)
    {
        EXPECT_STREQ("Can't access NULLPTR application", e.GetMessage().GetString());
    }
    // Three raises inside EXPECT_THROW and one in the try block make four texts; rethrow_exception
    // adds none.
    EXPECT_EQ(4u, g_capture.texts.size());
}

// Logging belongs to the throw macro. Plain throw statements bypass it, so an exception that is
// enriched and thrown twice more is still logged once.
TEST_F(ExceptionChannelTest, CaughtExceptionThrownAgainIsNotLoggedAgain)
{
    try
    {
        try
        {
            try
            {
                RaiseNullApplication();
            }
            catch (CException& e)
            {
                // The catch is by reference and a bare throw follows, so the owner is written into
                // the very object that travels on.
                e.SetExceptionOwner("Error loading XML configuration");
                throw;
            }
        }
        catch (CException& e)
        {
            e.AppendTraceData("while reading %s", "model.xml");
            // Throws a copy whose type is CException, no longer the wrapexcept type, but the
            // attached fields come along with it.
            throw e;
        }
    }
    catch (const CException& e)
    {
        EXPECT_STREQ("Error loading XML configuration", e.GetExceptionOwner().GetString());
        EXPECT_STREQ("while reading model.xml", e.GetTraceData().GetString());
        // The copy keeps the throw location of the raise.
        EXPECT_EQ(0u, std::string(e.GetDiagnosticInformation().GetString()).find(__FILE__));
    }
    EXPECT_EQ(1u, g_capture.texts.size());
}

TEST_F(ExceptionChannelTest, InactiveChannelBuildsNoTextButStillThrows)
{
    g_capture.active = false;
    EXPECT_THROW(VK_THROW_EXCEPTION(CException() << test_foreign_info(1)), CException);
    EXPECT_TRUE(g_capture.texts.empty());
    // With the channel inactive the field lines are not even formatted, so a raise costs no text
    // building. Active, the line is built exactly once, as checked below.
    EXPECT_EQ(0, g_foreignLinesBuilt);
    EXPECT_FALSE(Velkor::IsExceptionChannelActive());

    g_capture.active = true;
    EXPECT_THROW(VK_THROW_EXCEPTION(CException() << test_foreign_info(1)), CException);
    EXPECT_EQ(1u, g_capture.texts.size());
    EXPECT_EQ(1, g_foreignLinesBuilt);
}

// Uses TEST without the fixture, whose SetUp would install a writer.
TEST(ExceptionChannel, NoWriterInstalledStillThrows)
{
    Velkor::SetExceptionChannelWriter(nullptr, nullptr);
    EXPECT_FALSE(Velkor::IsExceptionChannelActive());
    EXPECT_THROW(RaiseNullApplication(), CException);
}

namespace
{
int g_throwingWrites = 0;
// A writer that raises through the same macro it serves. The test expects one call, so the nested
// raise must not come back to the writer, and the first exception must still reach the caller.
void ThrowingWrite(const Velkor::stLocationInfo&, const XString&)
{
    ++g_throwingWrites;
    VK_THROW_EXCEPTION_MSG("channel failed");
}
} // namespace

TEST_F(ExceptionChannelTest, FailingChannelDoesNotReplaceTheException)
{
    Velkor::SetExceptionChannelWriter(&CaptureIsActive, &ThrowingWrite);
    try
    {
        RaiseNullApplication();
        FAIL() << "nothing thrown";
    }
    catch (const CException& e)
    {
        EXPECT_STREQ("Can't access NULLPTR application", e.GetMessage().GetString());
    }
    EXPECT_EQ(1, g_throwingWrites);
}

TEST_F(ExceptionChannelTest, DerivedExceptionKeepsItsType)
{
    try
    {
        // The stream operator returns a reference of the derived type, so the macro throws
        // CDerivedException and not its base.
        VK_THROW_EXCEPTION(CDerivedException() << Velkor::exception_formatted_message("derived %d", 1));
    }
    catch (const CDerivedException& e)
    {
        EXPECT_STREQ("derived 1", e.GetMessage().GetString());
    }
    ASSERT_EQ(1u, g_capture.texts.size());
    EXPECT_NE(std::string::npos,
              g_capture.texts[0].find("Dynamic exception type: (anonymous namespace)::CDerivedException\n"));
}

// A foreign exception has no CException fields, so its logged text is only the prefix and what().
TEST_F(ExceptionChannelTest, BoostThrowExceptionIsLoggedThroughWhat)
{
    EXPECT_THROW(BOOST_THROW_EXCEPTION(std::runtime_error("entropy failed")), std::runtime_error);
    ASSERT_EQ(1u, g_capture.texts.size());
    EXPECT_EQ("#EXCEPTION:entropy failed", g_capture.texts[0]);

    // A CException seen only as std::exception still logs its diagnostic text.
    CException own;
    own.SetMessage("own");
    const std::exception& plain = own;
    // The static type here is std::exception, so the helper has to find the CException behind it
    // at run time to log the full text.
    Velkor::CExceptionHelper::LogException(plain);
    ASSERT_EQ(2u, g_capture.texts.size());
    EXPECT_NE(std::string::npos, g_capture.texts[1].find("exception_message: own\n"));
}
