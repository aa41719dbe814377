#pragma once

// The command-line parser: options ("-name", "--name", inline values after '=' or ':' or
// between quotes), the values that follow an option, unnamed values and file contents.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkSystem/commandLine/commandLineParserUtils.h"

#include <map>
#include <vector>

namespace Velkor
{

class ICommandLineParser
{
public:
    virtual ~ICommandLineParser() = default;

    virtual XString GetOriginalCommandLine() const = 0;
    virtual CFilePath GetExecutable() const = 0;
    virtual XString GetParameters() const = 0;
    virtual bool ExistOption(XString name) const = 0;
    virtual XString GetNammedValue(XString name, unsigned long index) const = 0;
    virtual vkListString GetNammedValues(XString name) const = 0;
    virtual XString GetUnnamedValue(int index) const = 0;
    virtual vkListString GetUnnamedValuesAtEnd() const = 0;
    virtual vkListString GetUnnamedValuesAll() const = 0;
    virtual XString GetNammedFileContent(XString name, unsigned long index) const = 0;
    virtual XString GetUnnamedFileContent(int index) const = 0;
};

class CCommandLineParser : public ICommandLineParser
{
public:
    // A command line given as one text (split at blanks, with quotes and escapes).
    CCommandLineParser(XString commandLine, bool firstIsExecutable, bool caseSensitive);
    // The process arguments, the first being the executable; each argument is one item
    // exactly as the process received it.
    CCommandLineParser(int argc, char** argv, bool caseSensitive);

    void ConfigureParser();
    // The parser's syntax: introducers "--" and "-", value dividers '=' and ':', quotes '"' and '\''.
    static void ConfigureUtils(CCommandLineParserUtils& utils);
    void ParseCommandLine(XString commandLine, bool firstIsExecutable);
    void ParseCommandLine(int argc, char** argv);
    void CalculateCache();
    XString GetCachedItemName(XString name) const;

    XString GetOriginalCommandLine() const override;
    CFilePath GetExecutable() const override;
    XString GetParameters() const override;
    bool ExistOption(XString name) const override;
    // The inline value of the option's first occurrence, else the index-th unnamed value
    // that follows it; null when absent.
    XString GetNammedValue(XString name, unsigned long index) const override;
    vkListString GetNammedValues(XString name) const override;
    // Negative indexes count from the back; raises outside the unnamed values.
    XString GetUnnamedValue(int index) const override;
    vkListString GetUnnamedValuesAtEnd() const override;
    vkListString GetUnnamedValuesAll() const override;
    // The text of the file that the value names ("@name" or "name"); null without that file.
    XString GetNammedFileContent(XString name, unsigned long index) const override;
    XString GetUnnamedFileContent(int index) const override;

    static CFilePath CleanupStringToPath(XString value);

    const std::vector<stCommandLineItem>& GetItems() const { return m_items; }
    // The arguments as the process received them, the executable first and empty ones kept;
    // for a command line given as text, its blocks without their enclosing quotes.
    const std::vector<XString>& GetArguments() const { return m_arguments; }

private:
    static bool IsUnnamedValue(const stCommandLineItem& item);
    // Position of the first occurrence of the option, or -1.
    size_t FindOption(const XString& name) const;

    XString m_commandLine;
    CCommandLineParserUtils m_utils;
    std::vector<stCommandLineItem> m_items;
    std::vector<XString> m_arguments;
    std::multimap<XString, size_t> m_cache;
    bool m_caseSensitive;
};

} // namespace Velkor
