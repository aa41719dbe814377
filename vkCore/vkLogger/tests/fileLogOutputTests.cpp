/*
 * Runs both disk outputs against temporary folders and reads back what they wrote. Helper
 * functions split a log into lines and fields, so the tests compare single fields and not raw
 * text. Most tests end the output's scope before reading, which closes the log file first. Failure
 * reports are caught by redirecting the process output around the writes, and the redirection
 * stops before the captured text is checked.
 */
#include "vkCore/vkLogger/fileLogOutput.h"
#include "vkCore/vkLogger/logText.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenter.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>
#include "testing/vkTestStrings.h"

using namespace Velkor;
using namespace Velkor::MessageCenter;

namespace
{
using VkTest::S;

// Binary mode keeps CR LF as it stands in the file. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The physical lines of a log file; each must end with CR LF.
std::vector<std::string> Lines(const std::string& content)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content.size())
    {
        // For "a\r\nb\r\n" the ends are found at 1 and 4, and start moves from 0 to 3 to 6, which
        // is the size and stops the loop.
        const size_t end = content.find("\r\n", start);
        if (end == std::string::npos)
        {
            ADD_FAILURE() << "line without CR LF: " << content.substr(start);
            // Without this break, adding 2 to npos would wrap round to 1 and the scan would start
            // over.
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Empty fields are kept, so a line with five tabs always gives six fields, even when the level or
// the text is empty.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;)
    {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    return fields;
}

// The folder is removed when this object is destroyed. The tests declare it first, so it outlives
// the outputs that write into it.
class CTestDir
{
public:
    std::string Path(const std::string& name) const { return m_dir.path().toStdString() + "/" + name; }

private:
    QTemporaryDir m_dir;
};

// A message with a header, for the one-file-per-message output.
class CHeaderMessage : public IMessage, public IMessageHeader
{
public:
    // The standalone output finds the header by casting the message to IMessageHeader, which is
    // why this class derives from both interfaces.
    CHeaderMessage(const char* header, const char* text) : m_header(header), m_text(text) {}
    XString GetCategory() const override { return XString(""); }
    XString GetText() const override { return m_text; }
    XString GetHeader() const override { return m_header; }
    CTime GetCreatedAt() const override { return CTime::GetNow(); }

private:
    XString m_header;
    XString m_text;
};
} // namespace

TEST(FileLogOutput, PathRules)
{
    CTestDir dir;
    const VkTest::stTextCase cases[] = {
        {"a/b/run", "a/b/run.vklog"},
        {"run.vklog", "run.vklog"},
        {"run.VKLOG", "run.VKLOG.vklog"},
        {"run.log", "run.log.vklog"},
    };
    for (const auto& c : cases)
    {
        // Only the constructor runs here; no message is written, so just the path and the folder
        // can be checked.
        CMessageOutputFileLog output(CFilePath(dir.Path(c.given).c_str()), false);
        EXPECT_EQ(dir.Path(c.expected), S(output.GetLogPath().GetAsStringRef()));
    }
    EXPECT_TRUE(boost::filesystem::is_directory(dir.Path("a/b")));
    EXPECT_FALSE(boost::filesystem::exists(dir.Path("a/b/run.vklog"))); // not opened before the first line
}

TEST(FileLogOutput, LineFields)
{
    CTestDir dir;
    CMessageChannelSimple messageChannel(XString("message"));
    CMessageChannelSimple errorChannel(XString("error"));
    CMessageChannelSimple traceChannel(XString("trace"));
    CMessageChannelSimple exceptionChannel(XString("exception"));
    // The three locations lead to the three outcomes for a message that carries one: function
    // name, file with line, and an empty field.
    const stLocationInfo withFunction("vkCore/x.cpp", 12, "void Velkor::CFoo::Load(int)");
    const stLocationInfo fileOnly("vkCore/y.cpp", 42, nullptr);
    const stLocationInfo nothing(nullptr, 0, nullptr);

    // Row order matters, since line i of the file is compared with row i. Thread and time differ
    // from run to run and are matched by pattern instead.
    struct
    {
        IMessageChannel* channel;
        const stLocationInfo* location; // null: a message without a code location
        const char* text;
        std::vector<std::string> fields; // level, channel, location, text
    } const cases[] = {
        {&messageChannel, nullptr, "Loading model", {"INFO", "message", "no-location", "Loading model"}},
        {&errorChannel, nullptr, "Error: bad\n", {"ERROR", "error", "no-location", "Error: bad"}},
        {&traceChannel, nullptr, "step\r\n\r\n", {"DEBUG", "trace", "no-location", "step"}},
        {&exceptionChannel,
         &withFunction,
         "#EXCEPTION: Can't open file",
         {"EXCEPTION", "exception", "Velkor::CFoo::Load", "Can't open file"}},
        {&traceChannel,
         &fileOnly,
         "#WARNING: low memory",
         {"WARNING", "trace", "vkCore/y.cpp, line: 42", "low memory"}},
        {&traceChannel, &nothing, "x", {"DEBUG", "trace", "", "x"}},
        {&traceChannel, nullptr, "#", {"", "trace", "no-location", ""}},
        {&traceChannel, nullptr, "# abc", {"", "trace", "no-location", "abc"}},
        {&traceChannel, nullptr, "#INFO::: spaced", {"INFO", "trace", "no-location", "spaced"}},
        {&messageChannel, nullptr, "\n#WARNING: kept", {"INFO", "message", "no-location", "\\n#WARNING: kept"}},
        {&messageChannel, nullptr, "\n", {"INFO", "message", "no-location", ""}},
        // Tabs and line breaks inside a text cannot make fields or lines of their own.
        {&messageChannel, nullptr, "a\tb\r\nc\td", {"INFO", "message", "no-location", "a\\tb\\r\\nc\\td"}},
        {&traceChannel, nullptr, "#WA\tRN: x", {"WA\\tRN", "trace", "no-location", "x"}},
        {&messageChannel, nullptr, "back\\slash", {"INFO", "message", "no-location", "back\\slash"}},
        // Password values never reach the file.
        {&messageChannel,
         nullptr,
         "Connecting host=db;user=me;password=s3cr3t;port=1 PASSWORD=other end",
         {"INFO", "message", "no-location", "Connecting host=db;user=me;password=***;port=1 PASSWORD=*** end"}},
    };

    // The "logs" folder does not exist yet, so the constructor has to make it.
    const std::string path = dir.Path("logs/run.vklog");
    {
        CMessageOutputFileLog output(CFilePath(path.c_str()), true);
        for (const auto& c : cases)
        {
            if (c.location)
                output.WriteMessage(CMessageStringWithLocation(*c.location, XString(c.text), XString("")), *c.channel);
            else
                output.WriteMessage(CMessageString(XString(c.text), XString("")), *c.channel);
        }
        // An empty text is skipped, so this call must not add to the line count checked below.
        output.WriteMessage(CMessageString(XString(""), XString("")), messageChannel); // no line
    }

    const std::string content = ReadAll(path);
    // Searches the whole file, so a password value in any field of any line would be found.
    EXPECT_EQ(std::string::npos, content.find("s3cr3t"));
    EXPECT_NE(0xEF, static_cast<unsigned char>(content[0])); // no byte-order mark
    const std::vector<std::string> lines = Lines(content);
    // Stops the test on a mismatch, because the loop uses the line number as an index into the
    // cases.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), lines.size());
    const std::regex thread("0x[0-9a-f]+");
    const std::regex time("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{6}");
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const std::vector<std::string> fields = Fields(lines[i]);
        // Must be fatal: the checks below take fields 0 and 1 and step two past the beginning.
        ASSERT_EQ(6u, fields.size()) << lines[i];
        EXPECT_TRUE(std::regex_match(fields[0], thread)) << fields[0];
        EXPECT_TRUE(std::regex_match(fields[1], time)) << fields[1];
        // Skips thread and time and compares the remaining four fields in one go.
        EXPECT_EQ(cases[i].fields, std::vector<std::string>(fields.begin() + 2, fields.end())) << cases[i].text;
        // Lines splits only at the CR LF pair, so a single CR or LF that escaped the field rules
        // would still be inside a line here.
        EXPECT_EQ(std::string::npos, lines[i].find('\n'));
        EXPECT_EQ(std::string::npos, lines[i].find('\r'));
    }
}

TEST(FileLogOutput, EarlierRunsAndDeleteAtStart)
{
    CTestDir dir;
    CMessageChannelSimple channel(XString("log"));
    const std::string path = dir.Path("run.vklog");
    // Each round makes a new output on the same path without deleting, so the second must append:
    // one line and one line make two.
    for (int run = 0; run < 2; ++run)
    {
        CMessageOutputFileLog output(CFilePath(path.c_str()), false);
        output.WriteMessage(CMessageString(XString("line"), XString("")), channel);
    }
    EXPECT_EQ(2u, Lines(ReadAll(path)).size());
    {
        CMessageOutputFileLog output(CFilePath(path.c_str()), true);
        // The old file goes in the constructor, before any message is written.
        EXPECT_FALSE(boost::filesystem::exists(path));
        output.WriteMessage(CMessageString(XString("fresh"), XString("")), channel);
    }
    const std::vector<std::string> lines = Lines(ReadAll(path));
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("fresh", Fields(lines[0]).back());
}

TEST(FileLogOutput, FileThatCannotBeOpenedIsReportedOnce)
{
    CTestDir dir;
    // A folder stands where the log file should be.
    boost::filesystem::create_directories(dir.Path("blocked.vklog"));
    CMessageChannelSimple channel(XString("message"));
    // The name already ends in ".vklog", so nothing is appended and the output tries to open the
    // folder itself for writing, which fails.
    CMessageOutputFileLog output(CFilePath(dir.Path("blocked.vklog").c_str()), false);

    CStdoutRedirectorLinux redirector;
    redirector.StartRedirecting();
    output.WriteMessage(CMessageString(XString("first"), XString("")), channel);
    // The second message goes through the same closed path after the failed open and must stay
    // silent.
    output.WriteMessage(CMessageString(XString("second"), XString("")), channel);
    redirector.StopRedirecting(true);
    const std::string reported = redirector.GetOutput();
    EXPECT_NE(std::string::npos, reported.find("Can't open log file [" + dir.Path("blocked.vklog") + "]")) << reported;
    // The first and the last match are at the same place, so there is just one report. The check
    // above rules out that both searches found nothing.
    EXPECT_EQ(reported.find("Can't"), reported.rfind("Can't")) << reported; // once
}

TEST(FileLogOutput, FolderThatCannotBeMadeIsReportedOnceAtTheFirstLine)
{
    CTestDir dir;
    // A file stands where the folder should be.
    std::ofstream(dir.Path("taken")) << "x";
    // A folder cannot be made below a regular file, which gives the "Not a directory" reason
    // expected in the report.
    const std::string path = dir.Path("taken") + "/logs/run.vklog";
    CMessageChannelSimple channel(XString("message"));
    CStdoutRedirectorLinux redirector;
    redirector.StartRedirecting();
    {
        // The constructor must not raise here, although both making the folder and deleting an
        // earlier file meet a path that cannot exist.
        CMessageOutputFileLog output(CFilePath(path.c_str()), true);
        output.WriteMessage(CMessageString(XString("first"), XString("")), channel);
        output.WriteMessage(CMessageString(XString("second"), XString("")), channel);
    }
    redirector.StopRedirecting(true);
    const std::string reported = redirector.GetOutput();
    EXPECT_NE(std::string::npos, reported.find("Can't make the folder of log file [" + path + "]: Not a directory"))
        << reported;
    EXPECT_EQ(reported.find("Can't"), reported.rfind("Can't")) << reported; // once
    // The file in the way must keep its content.
    EXPECT_EQ("x", ReadAll(dir.Path("taken")));
}

// Four threads share one output, and each writes 200 lines of 50 equal letters, "a" for the first
// thread to "d" for the fourth.
TEST(FileLogOutput, LinesFromThreadsNeverInterleave)
{
    CTestDir dir;
    CMessageChannelSimple channel(XString("trace"));
    const std::string path = dir.Path("threads.vklog");
    {
        CMessageOutputFileLog output(CFilePath(path.c_str()), true);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&output, &channel, t] {
                for (int i = 0; i < 200; ++i)
                    output.WriteMessage(CMessageString(XString(std::string(50, char('a' + t)).c_str()), XString("")),
                                        channel);
            });
        // The threads use the output by reference, so they have to be joined before it goes out of
        // scope.
        for (std::thread& thread : threads)
            thread.join();
    }
    const std::vector<std::string> lines = Lines(ReadAll(path));
    // 4 times 200 messages must give 800 lines, with none lost or torn.
    ASSERT_EQ(800u, lines.size());
    for (const std::string& line : lines)
    {
        const std::vector<std::string> fields = Fields(line);
        ASSERT_EQ(6u, fields.size());
        // Text from two threads in one line would show as a second letter or as a length other
        // than 50.
        EXPECT_EQ(std::string(50, fields[5][0]), fields[5]);
    }
}

TEST(StandaloneFileLogOutput, OneFilePerMessage)
{
    CTestDir dir;
    CMessageChannelSimple channel(XString("log"));
    const std::string folder = dir.Path("reports/deep");
    // Both levels of "reports/deep" are missing, and the constructor creates them at once without
    // waiting for a message.
    CMessageOutputStandaloneFileLog output(CFilePath(folder.c_str()));
    EXPECT_TRUE(boost::filesystem::is_directory(folder));

    output.WriteMessage(CHeaderMessage("Import: model", "first\nwith line end\n"), channel);
    // Has the same header as the message before, so the two names can differ only by time or by an
    // added number.
    output.WriteMessage(CHeaderMessage("Import: model", "second password=abc"), channel);
    output.WriteMessage(CMessageString(XString("plain"), XString("")), channel);
    output.WriteMessage(CMessageString(XString(""), XString("")), channel); // no file

    std::vector<std::string> names;
    std::vector<std::string> contents;
    // Directory order is unspecified, so names are matched by pattern and contents are sorted
    // before they are compared.
    for (const auto& entry : boost::filesystem::directory_iterator(folder))
    {
        names.push_back(entry.path().filename().string());
        contents.push_back(ReadAll(entry.path().string()));
    }
    ASSERT_EQ(3u, names.size());
    // The "-2" is optional because it appears only when both messages get the same time down to
    // the microsecond.
    const std::regex headed("Import- model-[0-9]{8}-[0-9]{6}\\.[0-9]{6}(-2)?\\.log");
    const std::regex plain("[0-9]{8}-[0-9]{6}\\.[0-9]{6}\\.log");
    int headedCount = 0;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (std::regex_match(names[i], headed))
            ++headedCount;
        else
            EXPECT_TRUE(std::regex_match(names[i], plain)) << names[i];
    }
    EXPECT_EQ(2, headedCount);
    std::sort(contents.begin(), contents.end());
    // Line breaks survive in these files, unlike in the log file, but password values are masked
    // here too.
    EXPECT_EQ((std::vector<std::string>{"first\nwith line end\n", "plain", "second password=***"}), contents);
}

TEST(LogText, MaskingAndEscaping)
{
    // The word before "=" matches in any case shown here, and a value ends at a blank, semicolon,
    // tab or line feed. An empty value, as in "password=;x", stays as it is and gets no stars.
    const VkTest::stTextCase masks[] = {
        {"password=x", "password=***"},
        {"Password=a b", "Password=*** b"},
        {"a;password=secret;b", "a;password=***;b"},
        {"password=;x", "password=;x"},
        {"password=1\tpassword=2\n", "password=***\tpassword=***\n"},
        {"no secret here", "no secret here"},
        {"passwor=x", "passwor=x"},
        {"", ""},
    };
    for (const auto& m : masks)
        EXPECT_EQ(m.expected, S(MaskSecretsInText(XString(m.given)))) << m.given;

    // The closing backslash comes back single: only tabs and line breaks are rewritten.
    EXPECT_EQ("a\\tb\\rc\\nd\\", S(EscapeLogField(XString("a\tb\rc\nd\\"))));
    EXPECT_EQ("plain", S(EscapeLogField(XString("plain"))));
}

// The log is private to its user, and a link planted in its place is not followed.
TEST(FileLogOutput, FileIsPrivateAndLinksAreNotFollowed)
{
    CTestDir dir;
    CMessageChannelSimple channel(XString("message"));
    {
        CMessageOutputFileLog output(CFilePath(dir.Path("private.vklog").c_str()), true);
        output.WriteMessage(CMessageString(XString("line"), XString("")), channel);
    }
    // The two flags together are mode 0600, so any right for group or others would break the
    // equality.
    EXPECT_EQ(boost::filesystem::owner_read | boost::filesystem::owner_write,
              boost::filesystem::status(dir.Path("private.vklog")).permissions());

    const std::string target = dir.Path("target.txt");
    {
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the link is used.
        std::ofstream(target) << "kept";
    }
    boost::filesystem::create_symlink(target, dir.Path("planted.vklog"));
    // With deleteAtStart false the constructor leaves the link in place, so it is the open call
    // that meets it.
    CMessageOutputFileLog output(CFilePath(dir.Path("planted.vklog").c_str()), false);
    CStdoutRedirectorLinux redirector;
    redirector.StartRedirecting();
    // O_NOFOLLOW makes the open fail on a link, so the message is dropped and the link's target
    // must still read "kept".
    output.WriteMessage(CMessageString(XString("secret"), XString("")), channel);
    redirector.StopRedirecting(true);
    EXPECT_EQ("kept", ReadAll(target));
    EXPECT_NE(std::string::npos, redirector.GetOutput().find("Can't open log file")) << redirector.GetOutput();
}
