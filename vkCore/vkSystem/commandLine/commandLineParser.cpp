#include "vkCore/vkSystem/commandLine/commandLineParser.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"

#include <cstring>

namespace Velkor
{

CCommandLineParser::CCommandLineParser(XString commandLine, bool firstIsExecutable, bool caseSensitive)
    : m_commandLine(""), m_caseSensitive(caseSensitive)
{
    ConfigureParser();
    ParseCommandLine(commandLine, firstIsExecutable);
}

CCommandLineParser::CCommandLineParser(int argc, char** argv, bool caseSensitive)
    : m_commandLine(""), m_caseSensitive(caseSensitive)
{
    ConfigureParser();
    ParseCommandLine(argc, argv);
}

void CCommandLineParser::ConfigureParser()
{
    ConfigureUtils(m_utils);
}

void CCommandLineParser::ConfigureUtils(CCommandLineParserUtils& utils)
{
    utils.AddParamIntroducer(XString("--"));
    utils.AddParamIntroducer(XString("-"));
    utils.AddParamValueDivider('=');
    utils.AddParamValueDivider(':');
    utils.AddEncapsuledValueDivider('"');
    utils.AddEncapsuledValueDivider('\'');
}

void CCommandLineParser::ParseCommandLine(XString commandLine, bool firstIsExecutable)
{
    const std::vector<stCommandLineRawBlock> blocks = CCommandLineParserUtils::ParseBlocks(commandLine);
    m_items = m_utils.InterpretBlocks(blocks, firstIsExecutable);
    m_arguments.clear();
    for (const stCommandLineRawBlock& block : blocks)
        m_arguments.push_back(block.GetContent(false));
    m_commandLine = commandLine;
    CalculateCache();
}

void CCommandLineParser::ParseCommandLine(int argc, char** argv)
{
    // The items come from the arguments themselves; the joined text is only the
    // command line as shown (an argument with a blank in double quotes).
    std::vector<stCommandLineItem> items;
    XString text("");
    m_arguments.clear();
    for (int i = 0; i < argc; ++i)
    {
        const char* argument = argv[i] ? argv[i] : "";
        m_arguments.emplace_back(argument);
        if (i == 0)
            items.push_back(m_utils.InterpretArgument(XString(argument), true));
        else if (*argument)
            items.push_back(m_utils.InterpretArgument(XString(argument), false));
        if (!*argument)
            continue;
        if (!text.IsEmpty())
            text += ' ';
        if (std::strchr(argument, ' '))
        {
            text += '"';
            text += argument;
            text += '"';
        }
        else
            text += argument;
    }
    m_items = std::move(items);
    m_commandLine = text;
    CalculateCache();
}

void CCommandLineParser::CalculateCache()
{
    m_cache.clear();
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const stCommandLineItem& item = m_items[i];
        if (item.m_type == enmParam && !item.m_name.IsEmpty())
            m_cache.emplace_hint(m_cache.upper_bound(GetCachedItemName(item.m_name)), GetCachedItemName(item.m_name),
                                 i);
    }
}

XString CCommandLineParser::GetCachedItemName(XString name) const
{
    if (m_caseSensitive)
        return name;
    XString key(name);
    key.MakeUpper();
    return key;
}

bool CCommandLineParser::IsUnnamedValue(const stCommandLineItem& item)
{
    return item.m_type == enmParam && item.m_name.IsEmpty() && !item.m_value.IsEmpty();
}

size_t CCommandLineParser::FindOption(const XString& name) const
{
    auto found = m_cache.find(GetCachedItemName(name));
    if (found == m_cache.end())
        return size_t(-1);
    // find() may land anywhere in an equal range: take its first entry.
    return m_cache.lower_bound(found->first)->second;
}

XString CCommandLineParser::GetOriginalCommandLine() const
{
    return m_commandLine;
}

CFilePath CCommandLineParser::GetExecutable() const
{
    if (m_items.empty() || m_items.front().m_type != enmExecutable)
        return CFilePath();
    return CFilePath(m_items.front().m_value);
}

XString CCommandLineParser::GetParameters() const
{
    const char* text = m_commandLine.GetString();
    const size_t length = m_commandLine.GetLength();
    size_t skip = GetExecutable().GetAsStringRef().GetLength();
    if (length > 0 && text[0] == '"')
        skip += 2;
    if (skip > length)
        skip = length;
    const char* rest = CCommandLineParserUtils::SkipEmptyDividers(text + skip);
    return XString(rest);
}

bool CCommandLineParser::ExistOption(XString name) const
{
    return m_cache.find(GetCachedItemName(name)) != m_cache.end();
}

XString CCommandLineParser::GetNammedValue(XString name, unsigned long index) const
{
    const size_t position = FindOption(name);
    if (position == size_t(-1))
        return XString(static_cast<const char*>(nullptr));
    const stCommandLineItem& option = m_items[position];
    if (!option.m_value.IsEmpty())
        return option.m_value;
    unsigned long count = 0;
    for (size_t i = position + 1; i < m_items.size() && IsUnnamedValue(m_items[i]); ++i, ++count)
        if (count == index)
            return m_items[i].m_value;
    return XString(static_cast<const char*>(nullptr));
}

vkListString CCommandLineParser::GetNammedValues(XString name) const
{
    vkListString values;
    const size_t position = FindOption(name);
    if (position == size_t(-1))
        return values;
    for (size_t i = position + 1; i < m_items.size() && IsUnnamedValue(m_items[i]); ++i)
        values.push_back(m_items[i].m_value);
    return values;
}

XString CCommandLineParser::GetUnnamedValue(int index) const
{
    const vkListString all = GetUnnamedValuesAll();
    const int count = static_cast<int>(all.size());
    if (index >= count)
        VK_THROW_EXCEPTION_MSG("Command line doesn't have [%d] unnamed values, only [%d] available", index, count);
    if (index < 0 && -index > count)
        VK_THROW_EXCEPTION_MSG("Command line doesn't have [%d] unnamed value, only [%d] available", index, count);
    auto it = all.begin();
    std::advance(it, index >= 0 ? index : count + index);
    return *it;
}

vkListString CCommandLineParser::GetUnnamedValuesAtEnd() const
{
    vkListString values;
    for (size_t i = m_items.size(); i > 0 && IsUnnamedValue(m_items[i - 1]); --i)
        values.push_front(m_items[i - 1].m_value);
    return values;
}

vkListString CCommandLineParser::GetUnnamedValuesAll() const
{
    vkListString values;
    for (const stCommandLineItem& item : m_items)
        if (IsUnnamedValue(item))
            values.push_back(item.m_value);
    return values;
}

namespace
{
XString LoadFileOrNull(const CFilePath& path)
{
    if (path.IsEmpty() || !CFileHelper::CheckIfFileExists(path))
        return XString(static_cast<const char*>(nullptr));
    return CFileHelper::LoadStringFromFileANSI(path, static_cast<unsigned long>(-1));
}
} // namespace

XString CCommandLineParser::GetNammedFileContent(XString name, unsigned long index) const
{
    return LoadFileOrNull(CleanupStringToPath(GetNammedValue(name, index)));
}

XString CCommandLineParser::GetUnnamedFileContent(int index) const
{
    return LoadFileOrNull(CleanupStringToPath(GetUnnamedValue(index)));
}

CFilePath CCommandLineParser::CleanupStringToPath(XString value)
{
    if (value.IsNullOrEmpty())
        return CFilePath();
    const char* text = value.GetString();
    size_t length = value.GetLength();
    if (*text == '@')
    {
        ++text;
        --length;
    }
    if (length >= 2 && text[0] == '"' && text[length - 1] == '"')
    {
        ++text;
        length -= 2;
    }
    return CFilePath(XString(text, length));
}

} // namespace Velkor
