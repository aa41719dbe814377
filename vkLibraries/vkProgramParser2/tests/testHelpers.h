#pragma once

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsFactory.h"
#include "vkLibraries/vkProgramParser2/generators/codeGenerators.h"
#include "vkLibraries/vkProgramParser2/parsers/base/parserMarksNotifier.h"
#include "vkLibraries/vkProgramParser2/parsers/base/parserNotifierToAst.h"
#include "vkLibraries/vkProgramParser2/parsers/php/parserPhp.h"
#include "vkCore/vkExceptions/exception.h"
#include "testing/vkTestCommand.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ProgramParser2Tests
{
using namespace ProgramParser2;

// The bytes of a file, empty when it cannot be read.
inline std::string ReadTestFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The non-empty lines a shell command writes, without their line ends.
inline std::vector<std::string> CommandOutputLines(const std::string& command)
{
    std::vector<std::string> lines;
    std::istringstream output(VkTest::CommandOutput(command));
    for (std::string text; std::getline(output, text);)
    {
        while (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (!text.empty())
            lines.push_back(text);
    }
    return lines;
}

inline std::string S(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString(), text.GetLength());
}

// Records every fragment as type_kind[content]{number=value,...}.
struct CRecordingNotifier : IParserNotifier
{
    std::string trace;
    bool withParams = true;
    bool withLayout = true;
    void onParsedFragment(const stParserFragmentInfo& info) override
    {
        const std::string type = S(info.m_type);
        if (!withLayout && (type == "whitespace" || type == "new_line" || type == "indent"))
            return;
        trace += type;
        if (info.m_kind == FRAGMENT_GROUP_BEGIN)
            trace += "_begin";
        else if (info.m_kind == FRAGMENT_GROUP_END)
            trace += "_end";
        trace += "[" + (info.m_content.IsNull() ? std::string("") : S(info.m_content)) + "]";
        if (withParams && info.m_params && !info.m_params->empty())
        {
            trace += "{";
            bool first = true;
            for (const auto& param : *info.m_params)
            {
                if (!first)
                    trace += ",";
                first = false;
                trace += std::to_string(param.first) + "=" + S(param.second);
            }
            trace += "}";
        }
        trace += " ";
    }
};

// A context over a C text that outlives it (contexts do not own their text).
template <class TContext>
TContext Over(const char* text)
{
    return TContext(text, text + std::strlen(text));
}

inline bool ParsePhp(const XString& text, CAbstractSyntaxTree& tree)
{
    CNotifierParserToAst notifier(CAstPhpElementsFactory::GetFactory(), tree);
    CParserPhp parser(notifier);
    CPhpParserContext context(text);
    return parser.Parse(context);
}

// Parses the text into the tree; false when the parser refuses it, with or without an error.
inline bool ParsesAsPhp(const std::string& source, CAbstractSyntaxTree& tree)
{
    try
    {
        return ParsePhp(XString(source.c_str(), source.size()), tree);
    }
    catch (const Velkor::CException&)
    {
        return false;
    }
}

// Parses the text into a tree and writes it back.
inline std::string RoundTrip(const XString& text)
{
    CAbstractSyntaxTree tree;
    if (!ParsePhp(text, tree))
        return "<not parsed>";
    return S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree));
}

inline std::string TracePhp(const XString& text, bool withParams = true, bool withLayout = true)
{
    CRecordingNotifier notifier;
    notifier.withParams = withParams;
    notifier.withLayout = withLayout;
    CParserPhp parser(notifier);
    CPhpParserContext context(text);
    if (!parser.Parse(context))
        return "<not parsed>";
    return notifier.trace;
}
// The .php files of the installed Debian PHP packages (php-doctrine-*, php-laravel-framework,
// php-illuminate-*, php-symfony-* and what they pull in), read where Debian puts them. Listed once
// a process, by one dpkg-query over all the packages (each dpkg run reads the whole status database).
inline std::vector<std::string> InstalledPhpFiles()
{
    static const std::vector<std::string> files = CommandOutputLines(
        "dpkg-query -W -f='${db:Status-Abbrev} ${Package}\\n' 'php-*' 2>/dev/null | awk '$1==\"ii\"{print $2}' | "
        "xargs -r dpkg-query -L | grep '\\.php$' | sort -u | while read f; do [ -f \"$f\" ] && echo \"$f\"; done");
    return files;
}

// The .php files of the checked-in corpus and annotation samples.
inline std::vector<std::string> CheckedInPhpFiles()
{
    std::vector<std::string> files;
    for (const char* folder : {VK_TEST_DATA_DIR "/corpus", VK_TEST_DATA_DIR "/annotations"})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".php")
                files.push_back(entry.path().string());
    return files;
}

// The files that PHP's own linter ("php -l") accepts. Verdicts are kept in the build folder by
// path, size and modification time, so only new or changed files are linted again. One PHP process
// compiles them all (tests/oracle/phpLint.php: the compiler "php -l" runs, without a process a
// file); a file it does not accept, or leaves without a verdict, is judged by "php -l" itself.
inline std::vector<std::string> PhpLintAccepted(const std::vector<std::string>& files, size_t& refused)
{
    const std::string cachePath = std::string(VK_BINARY_DIR) + "/vkProgramParser2-php-lint.tsv";
    auto stamp = [](const std::string& path) {
        struct stat info;
        if (::stat(path.c_str(), &info) != 0)
            return std::string("missing");
        return std::to_string(info.st_size) + "\t" + std::to_string(info.st_mtime);
    };
    std::map<std::string, std::pair<std::string, std::string>> cache; // path: stamp, verdict
    {
        std::ifstream in(cachePath);
        for (std::string line; std::getline(in, line);)
        {
            const size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
            if (c != std::string::npos)
                cache[line.substr(c + 1)] = {line.substr(a + 1, c - a - 1), line.substr(0, a)};
        }
    }
    std::vector<std::string> pending;
    for (const auto& file : files)
    {
        const auto found = cache.find(file);
        if (found == cache.end() || found->second.first != stamp(file))
            pending.push_back(file);
    }
    if (!pending.empty())
    {
        const std::string list = cachePath + ".pending";
        {
            std::ofstream out(list);
            for (const auto& file : pending)
                out << file << "\n";
        }
        std::map<std::string, std::string> verdicts;
        for (const auto& line : CommandOutputLines(
                 "php -n -d zend_extension=opcache -d opcache.enable_cli=1 -d opcache.memory_consumption=512 "
                 "-d opcache.max_accelerated_files=100000 -d display_errors=0 " VK_SOURCE_DIR
                 "/vkLibraries/vkProgramParser2/tests/oracle/phpLint.php < '" +
                 list + "' 2>/dev/null"))
        {
            if (line.rfind("ok\t", 0) == 0)
                verdicts[line.substr(3)] = "ok";
        }
        {
            std::ofstream out(list);
            for (const auto& file : pending)
                if (!verdicts.count(file))
                    out << file << "\n";
        }
        for (const auto& line : CommandOutputLines("xargs -r -d '\\n' -P 6 -n 1 php -n -d display_errors=0 -l < '" +
                                                   list + "' 2>/dev/null"))
        {
            static const std::string ok = "No syntax errors detected in ", bad = "Errors parsing ";
            if (line.rfind(ok, 0) == 0)
                verdicts[line.substr(ok.size())] = "ok";
            else if (line.rfind(bad, 0) == 0)
                verdicts[line.substr(bad.size())] = "bad";
        }
        std::remove(list.c_str());
        for (const auto& file : pending)
        {
            const auto verdict = verdicts.find(file);
            // No verdict (the linter did not run): nothing is kept, so the next run asks again.
            if (verdict != verdicts.end())
                cache[file] = {stamp(file), verdict->second};
            else
                cache.erase(file);
        }
        const std::string temporary = cachePath + ".tmp";
        {
            std::ofstream out(temporary);
            for (const auto& entry : cache)
                out << entry.second.second << "\t" << entry.second.first << "\t" << entry.first << "\n";
        }
        std::rename(temporary.c_str(), cachePath.c_str());
    }
    std::vector<std::string> accepted;
    refused = 0;
    for (const auto& file : files)
    {
        const auto found = cache.find(file);
        if (found != cache.end() && found->second.second == "ok")
            accepted.push_back(file);
        else
            ++refused;
    }
    return accepted;
}

} // namespace ProgramParser2Tests
