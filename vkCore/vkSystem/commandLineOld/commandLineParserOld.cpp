#include "vkCore/vkSystem/commandLineOld/commandLineParserOld.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"

#include <cstring>

namespace Velkor
{
namespace Obsolete
{

CCommandLineParserOld::CCommandLineParserOld(const char* commandLine) : m_commandLine(commandLine) {}

CCommandLineParserOld::CCommandLineParserOld(int argc, char** argv) : m_commandLine("")
{
    for (int i = 0; i < argc; ++i)
    {
        if (i > 0)
            m_commandLine += " ";
        const char* argument = argv[i] ? argv[i] : "";
        if (std::strchr(argument, ' '))
        {
            m_commandLine += "\"";
            m_commandLine += argument;
            m_commandLine += "\"";
        }
        else
            m_commandLine += argument;
    }
}

std::vector<XString> CCommandLineParserOld::GetTokens() const
{
    const CStringTokenizer tokenizer(m_commandLine.GetString(), " ", "\"", true);
    std::vector<XString> tokens;
    tokens.reserve(tokenizer.GetItemsCount());
    for (size_t i = 0; i < tokenizer.GetItemsCount(); ++i)
        tokens.push_back(tokenizer.GetItem(i));
    return tokens;
}

XString CCommandLineParserOld::GetCommandLine() const
{
    return m_commandLine;
}

bool CCommandLineParserOld::IsOptionName(const XString& token)
{
    return !token.IsEmpty() && token.GetString()[0] == '-';
}

bool CCommandLineParserOld::TestOptionName(const XString& token, const XString& name, bool exact)
{
    if (!IsOptionName(token))
        return false;
    if (exact)
        return token.GetLength() == name.GetLength() &&
               std::memcmp(token.GetString(), name.GetString(), token.GetLength()) == 0;
    const char* bare = token.GetString();
    while (*bare == '-')
        ++bare;
    return String::string_trait<char>::Compare(bare, name.GetString(), false) == 0;
}

bool CCommandLineParserOld::ExistOption(const XString& name, bool exact) const
{
    const std::vector<XString> tokens = GetTokens();
    for (size_t i = 1; i < tokens.size(); ++i)
        if (TestOptionName(tokens[i], name, exact))
            return true;
    return false;
}

std::vector<XString> CCommandLineParserOld::GetOptionParams(XString name, bool exact) const
{
    const std::vector<XString> tokens = GetTokens();
    std::vector<XString> values;
    size_t i = 1;
    if (!name.IsNull())
    {
        while (i < tokens.size() && !TestOptionName(tokens[i], name, exact))
            ++i;
        if (i == tokens.size())
            return values;
        ++i;
    }
    for (; i < tokens.size() && !IsOptionName(tokens[i]); ++i)
        values.push_back(tokens[i]);
    return values;
}

XString CCommandLineParserOld::GetOptionParam(XString name, unsigned long index, bool exact) const
{
    const std::vector<XString> values = GetOptionParams(name, exact);
    return index < values.size() ? values[index] : String::NullString();
}

XString CCommandLineParserOld::GetExecutable() const
{
    const std::vector<XString> tokens = GetTokens();
    return tokens.empty() ? String::NullString() : tokens[0];
}

size_t CCommandLineParserOld::GetOptionParamsCount() const
{
    const std::vector<XString> tokens = GetTokens();
    return tokens.empty() ? 0 : tokens.size() - 1;
}

CCommandLineStringMapOld::CCommandLineStringMapOld(const std::map<XString, XString>& options) : m_options(options) {}

XString CCommandLineStringMapOld::GetCommandLine() const
{
    return String::NullString();
}

bool CCommandLineStringMapOld::ExistOption(const XString& name, bool exact) const
{
    VK_CHECK(!exact, "ExistOption");
    return m_options.count(name) != 0;
}

std::vector<XString> CCommandLineStringMapOld::GetOptionParams(XString name, bool exact) const
{
    VK_CHECK(!exact, "GetOptionParams");
    const auto found = m_options.find(name);
    if (found == m_options.end())
        return std::vector<XString>();
    return std::vector<XString>{found->second};
}

XString CCommandLineStringMapOld::GetOptionParam(XString name, unsigned long index, bool exact) const
{
    VK_CHECK(!exact, "GetOptionParam");
    VK_CHECK(index == 0, "GetOptionParam");
    const auto found = m_options.find(name);
    return found == m_options.end() ? String::NullString() : found->second;
}

} // namespace Obsolete
} // namespace Velkor
