// Parses PHP files into syntax trees and writes them back: reports the bytes parsed per second,
// the peak memory of the parse of the largest file, and the files that do not round-trip.
//
//   phpParserBenchmark FILE...      (no arguments: the file list is read from standard input)

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsFactory.h"
#include "vkLibraries/vkProgramParser2/generators/codeGenerators.h"
#include "vkLibraries/vkProgramParser2/parsers/base/parserNotifierToAst.h"
#include "vkLibraries/vkProgramParser2/parsers/php/parserPhp.h"
#include "testing/vkTestFiles.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace ProgramParser2;

namespace
{
using VkTest::ReadFile;

// The peak is a high-water mark of the whole process and never falls, so only the difference of
// two readings around a piece of work says something about it. On Linux the unit is KiB.
long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 0 written back alike, 1 written back differently, 2 refused.
int ParseAndWrite(const std::string& text, std::string& error)
{
    const XString source(text.data(), text.size());
    CAbstractSyntaxTree tree;
    try
    {
        CNotifierParserToAst notifier(CAstPhpElementsFactory::GetFactory(), tree);
        CParserPhp parser(notifier);
        CPhpParserContext context(source);
        if (!parser.Parse(context))
        {
            error = "not PHP";
            return 2;
        }
    }
    catch (const Velkor::CException& e)
    {
        error = e.GetMessage().GetString();
        return 2;
    }
    // The writer runs outside the try block, so only exceptions from building and running the
    // parser count as a refusal.
    const XString code = CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree);
    return std::string(code.GetString(), code.GetLength()) == text ? 0 : 1;
}
} // namespace

// Exits with 2 when there are no files, with 1 when at least one file was written back
// differently, and otherwise with 0; refused files are reported but don't change the exit code.
int main(int argc, char** argv)
{
    std::vector<std::string> files(argv + 1, argv + argc);
    if (files.empty())
        for (std::string line; std::getline(std::cin, line);)
            if (!line.empty())
                files.push_back(line);
    if (files.empty())
    {
        std::fprintf(stderr, "phpParserBenchmark: no files given\n");
        return 2;
    }
    std::vector<std::string> texts;
    size_t bytes = 0, largest = 0;
    for (const auto& path : files)
    {
        texts.push_back(ReadFile(path));
        bytes += texts.back().size();
        // Index 0 is valid here because the text was added just before. The strict comparison
        // keeps the first of several files of equal size.
        if (texts.back().size() > texts[largest].size())
            largest = texts.size() - 1;
    }

    std::string error;
    // This must come before the timed loop: once all files had been parsed, the mark would already
    // be raised and the difference would come out too small. The file texts are loaded by now, so
    // they belong to the baseline.
    const long before = PeakResidentKb();
    ParseAndWrite(texts[largest], error);
    const long peak = PeakResidentKb() - before;

    size_t differing = 0, refused = 0;
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < texts.size(); ++i)
    {
        const int result = ParseAndWrite(texts[i], error);
        if (result == 1)
        {
            ++differing;
            std::printf("written back differently: %s\n", files[i].c_str());
        }
        else if (result == 2)
        {
            ++refused;
            std::printf("refused: %s: %s\n", files[i].c_str(), error.c_str());
        }
    }
    // Reading the files is outside this time, while the printing of differing and refused files is
    // inside. The rate uses decimal megabytes: 5,000,000 bytes in 0.5 s give 10.0 MB/s.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu files, %zu bytes in %.3f s: %.1f MB/s (parse, tree and write-back)\n", files.size(), bytes,
                seconds, bytes / seconds / 1e6);
    std::printf("largest file %s (%zu bytes): peak memory of its parse %ld KiB above the start\n",
                files[largest].c_str(), texts[largest].size(), peak);
    std::printf("%zu refused, %zu written back differently\n", refused, differing);
    return differing ? 1 : 0;
}
