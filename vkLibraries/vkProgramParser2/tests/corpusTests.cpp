#include "testHelpers.h"

#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

using namespace ProgramParser2Tests;

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::vector<std::string> CommandLines(const std::string& command)
{
    std::vector<std::string> lines;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return lines;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe))
    {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (!text.empty())
            lines.push_back(text);
    }
    ::pclose(pipe);
    return lines;
}

// A parse error's message without its position, so refusals group by kind.
std::string ErrorKind(const std::string& message)
{
    const size_t at = message.find(". Line:");
    return at == std::string::npos ? message : message.substr(0, at);
}

struct stRoundTripReport
{
    size_t files = 0;
    size_t bytes = 0;
    std::map<std::string, std::vector<std::string>> refusals;
    std::vector<std::string> mismatches;
};

stRoundTripReport RoundTripFiles(const std::vector<std::string>& files)
{
    stRoundTripReport report;
    for (const auto& path : files)
    {
        const std::string text = ReadFile(path);
        ++report.files;
        report.bytes += text.size();
        const XString source(text.data(), text.size());
        CAbstractSyntaxTree tree;
        try
        {
            if (!ParsePhp(source, tree))
            {
                report.refusals["not PHP (no \"<?php\" at the start)"].push_back(path);
                continue;
            }
        }
        catch (const Velkor::CException& e)
        {
            report.refusals[ErrorKind(S(e.GetMessage()))].push_back(path);
            continue;
        }
        if (S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)) != text)
            report.mismatches.push_back(path);
    }
    return report;
}

void PrintReport(const stRoundTripReport& report)
{
    std::printf("%zu files, %zu bytes\n", report.files, report.bytes);
    for (const auto& group : report.refusals)
    {
        std::printf("refused (%zu): %s\n", group.second.size(), group.first.c_str());
        for (size_t i = 0; i < group.second.size() && i < 5; ++i)
            std::printf("    %s\n", group.second[i].c_str());
    }
    for (const auto& path : report.mismatches)
        std::printf("written back differently: %s\n", path.c_str());
}

bool RefusedByDesign(const std::string& kind)
{
    // Typed properties the algorithm reads as a type followed by "$": union and intersection types.
    return kind.rfind(" Invalid variable character[|]", 0) == 0 || kind.rfind(" Invalid variable character[&]", 0) == 0 ||
           kind.rfind("not PHP", 0) == 0;
}
} // namespace

TEST(CheckedInCorpus, EveryFileRoundTrips)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(VK_TEST_DATA_DIR "/corpus"))
        if (entry.path().extension() == ".php")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 10u);
    const auto report = RoundTripFiles(files);
    PrintReport(report);
    EXPECT_TRUE(report.refusals.empty());
    EXPECT_TRUE(report.mismatches.empty());
}

TEST(InstalledCorpus, EveryInstalledPhpFileRoundTrips)
{
    if (!std::getenv("VK_PHP_CORPUS"))
        GTEST_SKIP() << "set VK_PHP_CORPUS=1 (the corpus CTest label does)";
    const auto files = CommandLines(
        "for p in $(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\\n' 'php-*' 2>/dev/null | awk '$1==\"ii\"{print $2}'); "
        "do dpkg -L \"$p\"; done | grep '\\.php$' | sort -u | while read f; do [ -f \"$f\" ] && echo \"$f\"; done");
    ASSERT_GT(files.size(), 1000u) << "php-doctrine-orm, php-doctrine-annotations and php-laravel-framework are installed";
    const auto report = RoundTripFiles(files);
    PrintReport(report);
    for (const auto& group : report.refusals)
        EXPECT_TRUE(RefusedByDesign(group.first)) << group.first << " (" << group.second.size() << " files)";
    EXPECT_TRUE(report.mismatches.empty()) << report.mismatches.size() << " files";
}
