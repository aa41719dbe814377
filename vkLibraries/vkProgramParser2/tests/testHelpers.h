#pragma once

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsFactory.h"
#include "vkLibraries/vkProgramParser2/generators/codeGenerators.h"
#include "vkLibraries/vkProgramParser2/parsers/base/parserMarksNotifier.h"
#include "vkLibraries/vkProgramParser2/parsers/base/parserNotifierToAst.h"
#include "vkLibraries/vkProgramParser2/parsers/php/parserPhp.h"

#include <cstdio>
#include <cstring>
#include <fstream>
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
} // namespace ProgramParser2Tests
