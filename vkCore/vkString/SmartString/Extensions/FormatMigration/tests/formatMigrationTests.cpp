#include "vkCore/vkString/SmartString/Extensions/FormatMigration/SmartStringFormatMigration.h"

#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using VkTest::S;

namespace
{
// The solution data folder of this test program: a private temporary folder, set (with a
// stale batch file in it) before the first check runs.
class CSolutionDataFolder : public ::testing::Environment
{
public:
    void SetUp() override
    {
        char folder[] = "/tmp/vkformatmigrationXXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        Folder() = folder;
        setenv("VK_SOLUTION_DATA_DIR", folder, 1);
        std::ofstream(BatchFile()) << "stale line\n";
    }
    void TearDown() override
    {
        std::remove(BatchFile().c_str());
        rmdir(Folder().c_str());
        unsetenv("VK_SOLUTION_DATA_DIR");
    }
    static std::string& Folder()
    {
        static std::string folder;
        return folder;
    }
    static std::string BatchFile() { return Folder() + "/replace-strings.bat"; }
};
::testing::Environment* const g_solutionDataFolder = ::testing::AddGlobalTestEnvironment(new CSolutionDataFolder);

std::string BatchText()
{
    std::ifstream file(CSolutionDataFolder::BatchFile());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Runs the check with the same arguments packed for both syntaxes.
template <class... Args>
std::string Migrate(const char* function, const char* format, const Args&... args)
{
    const auto printfArgs = fmt::make_printf_args(String::FMT::View(String::FMT::Hold(args))...);
    const auto newArgs = fmt::make_format_args(String::FMT::View(String::FMT::Hold(args))...);
    return S(String::CheckUpdateAndReportFormatingString(format, printfArgs, newArgs, function));
}
} // namespace

TEST(FormatMigration, ConversionsBecomeBraceFieldsThatFormatAlike)
{
    const XString name("table");
    int value = 42;
    EXPECT_EQ("Entity {:s} has {:d} rows", Migrate("Format", "Entity %s has %d rows", "Order", 12));
    EXPECT_EQ("[{:s}] = {:d}, {:c}, {:f}", Migrate("AppendFormat", "[%ts] = %u, %c, %f", name, 7u, 'x', 2.5));
    EXPECT_EQ("{:d} at {:p}", Migrate("Format", "%lld at %p", 5000000000LL, &value));
    EXPECT_EQ("no conversion", Migrate("Format", "no conversion"));
}

TEST(FormatMigration, LeftoverPercentSignsOrDifferentTextsFailTheCheck)
{
    // A hexadecimal or width conversion and a literal "%%" keep a "%" (raised by the test hook).
    for (const char* format : {"value %x", "value %5d", "100%% done"})
    {
        SCOPED_TRACE(format);
        EXPECT_NE("<no exception>", VkTest::MessageOf([&] { Migrate("Format", format, 10); }));
    }
    // "%s" of a number: printf prints it, "{:s}" refuses it.
    EXPECT_THROW(Migrate("Format", "count %s", 3), fmt::format_error);
}

TEST(FormatMigration, ReportsBothCallsOnTheMessageChannel)
{
    Velkor::MessageCenter::CMessageOutputStringBuffer output;
    Velkor::MessageCenter::g_channelMessage->CreatePipe(output);
    Migrate("FromFormat", "id=%d", 3);
    Velkor::MessageCenter::g_channelMessage->DestroyPipe(output);
    EXPECT_EQ("#STRING: Old formatting string found\nFromFormat(\"id=%d\"\nFromFormatEx(\"id={:d}\"\n",
              S(output.GetBuffer()));
}

TEST(FormatMigration, BatchFileGetsEachCallOnceEscaped)
{
    Migrate("Trace", "a <%s> | \"%d\"\n", "x", 1);
    Migrate("Trace", "a <%s> | \"%d\"\n", "y", 2); // the same call text: nothing more
    Migrate("Trace", "plain %d", 3);
    const std::string text = BatchText();
    EXPECT_EQ(std::string::npos, text.find("stale line")); // emptied at the first call
    const std::string escapedOld = "\"Trace(\\\"a ^<%%s^> ^| \\\"%%d\\\"\\n\\\"\"";
    const std::string escapedNew = "\"TraceEx(\\\"a ^<{:s}^> ^| \\\"{:d}\\\"\\n\\\"\"";
    EXPECT_EQ(1u, Occurrences(text, "fart.exe -c -r -- *.cpp " + escapedOld + " " + escapedNew + "\n" +
                                        "fart.exe -c -r -- *.h " + escapedOld + " " + escapedNew + "\n"))
        << text;
    EXPECT_EQ(1u, Occurrences(text, "fart.exe -c -r -- *.h \"Trace(\\\"plain %%d\\\"\" "
                                    "\"TraceEx(\\\"plain {:d}\\\"\"\n"))
        << text;
    // Every line is a command; nothing went to the build-time folder.
    EXPECT_EQ(Occurrences(text, "\n"), Occurrences(text, "fart.exe -c -r -- *."));
    EXPECT_FALSE(Velkor::CFileHelper::CheckIfFileExists(Velkor::CFilePath(VK_SOURCE_DIR "/data/replace-strings.bat")));
}

// Runs after the batch file test: it points the folder below the batch file itself.
TEST(FormatMigration, BatchFileThatCannotBeWrittenRaises)
{
    Migrate("Format", "first %d", 1); // the batch file exists
    const std::string unwritable = CSolutionDataFolder::BatchFile() + "/below-a-file";
    setenv("VK_SOLUTION_DATA_DIR", unwritable.c_str(), 1);
    const std::string message = VkTest::MessageOf([] { Migrate("Format", "unwritten %d", 1); });
    setenv("VK_SOLUTION_DATA_DIR", CSolutionDataFolder::Folder().c_str(), 1);
    EXPECT_EQ("Can't write the batch file [" + unwritable + "/replace-strings.bat]", message);
    // Not written, so not taken for reported: the next call writes it.
    Migrate("Format", "unwritten %d", 1);
    EXPECT_EQ(1u, Occurrences(BatchText(), "*.h \"Format(\\\"unwritten %%d\\\"\""));
}
