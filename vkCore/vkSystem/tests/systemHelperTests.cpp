#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>
#include "testing/vkTestStrings.h"

using namespace Velkor;

namespace
{
using VkTest::S;

using VkTest::List;
} // namespace

TEST(CodeLocationHelper, NamesFromFunctionTexts)
{
    struct
    {
        const char* text;
        const char* function;
        const char* className;
    } const cases[] = {
        {"virtual XString Velkor::CCommandLineParser::GetUnnamedValue(int) const",
         "Velkor::CCommandLineParser::GetUnnamedValue", "Velkor::CCommandLineParser"},
        {"Velkor::DataStructures::CInterval::CInterval(long, long)", "Velkor::DataStructures::CInterval::CInterval",
         "Velkor::DataStructures::CInterval"},
        {"const char* &Velkor::CFoo::Name(int)", "&Velkor::CFoo::Name", "&Velkor::CFoo"},
        {"int main(int, char**)", "main", "main"},
        {"Velkor::CFoo::Bar", "Velkor::CFoo::Bar", "Velkor::CFoo"},
        {"std::map<int, int> A::B::f(std::map<int, int>)", "A::B::f", "A::B"},
        {"", "", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.function, S(CCodeLocationHelper::GetFunctionWithClassWithNamespace(XString(c.text)))) << c.text;
        EXPECT_EQ(c.className, S(CCodeLocationHelper::GetClassWithNamespace(XString(c.text)))) << c.text;
    }
    const stLocationInfo location("a.cpp", 3, "void Velkor::CFoo::Load(int)");
    EXPECT_EQ("Velkor::CFoo::Load", S(CCodeLocationHelper::GetFunctionWithClassWithNamespace(location)));
    EXPECT_EQ("Velkor::CFoo", S(CCodeLocationHelper::GetClassWithNamespace(location)));
    EXPECT_EQ("", S(CCodeLocationHelper::GetClassWithNamespace(stLocationInfo::GetNullLocation())));
}

TEST(UuidHelper, RandomVersion4Texts)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
    {
        const std::string uuid = S(CUuidHelper::GenerateUuid());
        ASSERT_EQ(36u, uuid.size());
        for (size_t p = 0; p < uuid.size(); ++p)
        {
            if (p == 8 || p == 13 || p == 18 || p == 23)
                EXPECT_EQ('-', uuid[p]) << uuid;
            else
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(uuid[p])) &&
                            !std::isupper(static_cast<unsigned char>(uuid[p])))
                    << uuid;
        }
        EXPECT_EQ('4', uuid[14]) << uuid;
        EXPECT_NE(std::string::npos, std::string("89ab").find(uuid[19])) << uuid;
        EXPECT_TRUE(seen.insert(uuid).second);
    }
    const std::string shortForm = S(CUuidHelper::GenerateUuidShortForm());
    ASSERT_EQ(32u, shortForm.size());
    EXPECT_EQ(std::string::npos, shortForm.find_first_not_of("0123456789abcdef"));
    EXPECT_EQ('4', shortForm[12]);
}

// Identifiers are drawn from a block of random bytes: a forked child must not hand out the ones
// its parent hands out next from the block both hold.
TEST(UuidHelper, ForkedChildDrawsOtherIdentifiersThanItsParent)
{
    CUuidHelper::GenerateUuid(); // the block is filled and partly used before the fork
    int channel[2];
    ASSERT_EQ(0, pipe(channel));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        std::string drawn;
        for (int i = 0; i < 3; ++i)
            drawn += S(CUuidHelper::GenerateUuid());
        const bool written = write(channel[1], drawn.data(), drawn.size()) == static_cast<ssize_t>(drawn.size());
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    std::string parent;
    for (int i = 0; i < 3; ++i)
        parent += S(CUuidHelper::GenerateUuid());
    std::string fromChild;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof(buffer))) > 0;)
        fromChild.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(3u * 36u, fromChild.size());
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            EXPECT_NE(parent.substr(i * 36, 36), fromChild.substr(j * 36, 36));
}

TEST(UuidHelper, PythonAgreesOnTheVersion)
{
    if (access("/usr/bin/python3", X_OK) != 0)
        GTEST_SKIP() << "python3 not present";
    vkListString arguments = List({"-c", "import sys, uuid\n"
                                         "for s in sys.argv[1:]:\n"
                                         "    u = uuid.UUID(s)\n"
                                         "    assert u.version == 4 and u.variant == uuid.RFC_4122 and str(u) == s, s\n"
                                         "print(len(sys.argv) - 1)\n"});
    for (int i = 0; i < 50; ++i)
        arguments.push_back(CUuidHelper::GenerateUuid());
    const stSystemCommandResult result = CSystemHelper::RunSystemCommand(XString("/usr/bin/python3"), arguments, 20000);
    EXPECT_TRUE(result.Succeeded()) << S(result.output);
    EXPECT_EQ("50\n", S(result.output));
}

TEST(UuidHelper, NullUuid)
{
    struct
    {
        XString text;
        bool isNull;
    } const cases[] = {
        {XString(static_cast<const char*>(nullptr)), true},
        {XString(""), true},
        {XString("00000000-0000-0000-0000-000000000000"), true},
        {XString("00000000000000000000000000000000"), false},
        {XString("00000000-0000-0000-0000-000000000001"), false},
        {XString(" 00000000-0000-0000-0000-000000000000"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.isNull, CUuidHelper::IsNullUuid(c.text)) << S(c.text);
    EXPECT_FALSE(CUuidHelper::IsNullUuid(CUuidHelper::GenerateUuid()));
}

TEST(IpHelper, NumbersMasksAndRanges)
{
    EXPECT_EQ(0xC0A8014Du, CIpHelper::IPToUInt(XString("192.168.1.77")));
    EXPECT_EQ(0u, CIpHelper::IPToUInt(XString("192.168.1")));
    EXPECT_EQ(0u, CIpHelper::IPToUInt(XString("not an address")));
    EXPECT_EQ(0x00000100u, CIpHelper::IPToUInt(XString("0.0.0.256"))); // spills into the next byte

    EXPECT_EQ(0xFFFFFF00u, CIpHelper::MaskToUInt(24));
    EXPECT_EQ(0u, CIpHelper::MaskToUInt(0));
    EXPECT_EQ(0u, CIpHelper::MaskToUInt(-3));
    EXPECT_EQ(0x80000000u, CIpHelper::MaskToUInt(1));
    EXPECT_EQ(0xFFFFFFFFu, CIpHelper::MaskToUInt(32));
    EXPECT_EQ(0xFFFFFFFFu, CIpHelper::MaskToUInt(40));

    struct
    {
        const char* address;
        const char* network;
        unsigned bits;
        bool inRange;
    } const cases[] = {
        {"192.168.1.77", "192.168.1.0", 24, true},  {"192.168.2.1", "192.168.1.0", 24, false},
        {"192.168.1.0", "192.168.1.0", 24, true},   {"192.168.1.255", "192.168.1.0", 24, true},
        {"10.1.2.3", "192.168.1.0", 0, true},       {"192.168.1.78", "192.168.1.77", 32, false},
        {"192.168.1.77", "192.168.1.77", 32, true}, {"172.16.5.4", "172.16.0.0", 12, true},
        {"172.32.0.1", "172.16.0.0", 12, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.inRange, CIpHelper::IsIPInRange(XString(c.address), XString(c.network), c.bits))
            << c.address << " " << c.network << "/" << c.bits;
    EXPECT_TRUE(CIpHelper::IsIPInRange(XString("192.168.1.77"), XString("192.168.1.0"), XString("255.255.255.0")));
    EXPECT_FALSE(CIpHelper::IsIPInRange(XString("192.168.2.1"), XString("192.168.1.0"), XString("255.255.255.0")));
}

TEST(SystemHelper, InitialPathStaysTheStartFolder)
{
    const CFilePath first = CSystemHelper::GetInitialPath();
    EXPECT_FALSE(first.IsEmpty());
    const boost::filesystem::path before = boost::filesystem::current_path();
    boost::filesystem::current_path("/");
    EXPECT_EQ(S(first.GetAsStringRef()), S(CSystemHelper::GetInitialPath().GetAsStringRef()));
    boost::filesystem::current_path(before);
}

TEST(SystemHelper, ComputerNameIsTheHostName)
{
    char name[256] = {0};
    ASSERT_EQ(0, gethostname(name, sizeof(name) - 1));
    EXPECT_EQ(std::string(name), S(CSystemHelper::GetComputerName()));
}

TEST(SystemHelper, RunsProgramsWithArgumentListsAndStatus)
{
    // Arguments reach the program unchanged: no shell splits, expands or unquotes them.
    const stSystemCommandResult echo = CSystemHelper::RunSystemCommand(
        XString("printf"), List({"[%s]\\n", "a b", "\"q\"", "$HOME", "x;y", "back\\ slash", "*"}));
    EXPECT_TRUE(echo.started);
    EXPECT_FALSE(echo.timedOut);
    EXPECT_EQ(0, echo.exitStatus);
    EXPECT_TRUE(echo.Succeeded());
    EXPECT_EQ("[a b]\n[\"q\"]\n[$HOME]\n[x;y]\n[back\\ slash]\n[*]\n", S(echo.output));

    const stSystemCommandResult failing = CSystemHelper::RunSystemCommand(XString("false"), vkListString());
    EXPECT_TRUE(failing.started);
    EXPECT_EQ(1, failing.exitStatus);
    EXPECT_FALSE(failing.Succeeded());

    const stSystemCommandResult status =
        CSystemHelper::RunSystemCommand(XString("/bin/sh"), List({"-c", "echo partial; exit 7"}));
    EXPECT_EQ(7, status.exitStatus);
    EXPECT_EQ("partial\n", S(status.output));

    const stSystemCommandResult missing =
        CSystemHelper::RunSystemCommand(XString("vk-no-such-program-here"), vkListString());
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_EQ("", S(missing.output));

    EXPECT_FALSE(CSystemHelper::RunSystemCommand(XString(""), vkListString()).started);
}

TEST(SystemHelper, TimeLimitKillsTheProgram)
{
    const auto start = std::chrono::steady_clock::now();
    const stSystemCommandResult result = CSystemHelper::RunSystemCommand(XString("sleep"), List({"10"}), 200);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_LT(elapsed, std::chrono::seconds(5));

    // A program that closes its output but goes on running is still limited.
    const stSystemCommandResult closed =
        CSystemHelper::RunSystemCommand(XString("/bin/sh"), List({"-c", "exec >&-; sleep 10"}), 200);
    EXPECT_TRUE(closed.timedOut);

    // Programs that the program started end with it.
    const stSystemCommandResult tree =
        CSystemHelper::RunSystemCommand(XString("/bin/sh"), List({"-c", "sleep 10 & echo $!; wait"}), 300);
    EXPECT_TRUE(tree.timedOut);
    const int grandchild = std::atoi(tree.output.GetString());
    ASSERT_GT(grandchild, 0) << S(tree.output);
    bool running = true;
    for (int i = 0; i < 100 && running; ++i)
    {
        std::ifstream stat("/proc/" + std::to_string(grandchild) + "/stat");
        std::string pid, name, state;
        running = static_cast<bool>(stat >> pid >> name >> state) && state != "Z";
        if (running)
            usleep(10000);
    }
    EXPECT_FALSE(running);
}

TEST(StdoutRedirector, CapturesStandardOutputAndError)
{
    CStdoutRedirectorLinux redirector;
    redirector.StartRedirecting();
    redirector.StartRedirecting(); // a second start changes nothing
    std::printf("captured %d\n", 42);
    std::fprintf(stderr, "to stderr\n");
    redirector.StopRedirecting(true);
    EXPECT_EQ("captured 42\nto stderr\n", redirector.GetOutput());
    EXPECT_EQ("captured 42\nto stderr\n", redirector.GetOutput()); // kept over calls

    std::printf("%s", "");            // not redirected any more: reaches the terminal, nothing collected
    redirector.StopRedirecting(true); // not redirecting: nothing happens
    redirector.ClearOutput();
    EXPECT_EQ("", redirector.GetOutput());

    redirector.StartRedirecting();
    std::printf("second");
    EXPECT_EQ("second", redirector.GetOutput());
    std::printf(" part");
    redirector.StopRedirecting(true);
    EXPECT_EQ("second part", redirector.GetOutput());
}
