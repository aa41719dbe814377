#pragma once

// Splitting a command-line text into blocks and interpreting blocks as the executable,
// options (with or without an inline value) and unnamed values.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <list>
#include <vector>

namespace Velkor
{

// One block of a command-line text, its characters exactly as written (quotes and
// backslashes kept). The positions point into the split text.
struct stCommandLineRawBlock
{
    const char* m_begin = nullptr;
    const char* m_end = nullptr;
    XString m_content = XString("");

    // The content without its enclosing double quotes, unless keepQuotes is set.
    XString GetContent(bool keepQuotes) const;
    // A block that stands in no command line; addQuotes encloses the text in double quotes.
    void SetContent(const XString& text, bool addQuotes);
};

enum TenmCommandLineItemType : int32_t
{
    enmParam = 0,
    enmExecutable = 1
};

// One interpreted block: the executable (type enmExecutable), an option (name not empty),
// an unnamed value (name empty, value not empty) or an empty item.
struct stCommandLineItem
{
    TenmCommandLineItemType m_type = enmParam;
    XString m_name = XString("");
    XString m_value = XString("");
};

struct stCommandLineValueDivider
{
    char m_divider;
    bool m_encapsulated; // the value lies between two occurrences of the character
};

class CCommandLineParserUtils
{
public:
    void AddParamIntroducer(const XString& introducer);
    void AddParamValueDivider(char divider);
    void AddEncapsuledValueDivider(char divider);
    void ClearParamIntroducers();
    void ClearParamValueDividers();

    // Splitting (blank separates, backslash escapes, double quotes group).
    static stCommandLineRawBlock ParseBlock(const char* position);
    static std::vector<stCommandLineRawBlock> ParseBlocks(const XString& text);

    // Interpreting.
    stCommandLineItem InterpretBlock(const stCommandLineRawBlock& block, bool isExecutable) const;
    std::vector<stCommandLineItem> InterpretBlocks(const std::vector<stCommandLineRawBlock>& blocks,
                                                   bool firstIsExecutable) const;
    std::vector<stCommandLineItem> ParseAndInterpretBlocks(const XString& text, bool firstIsExecutable) const;
    // One process argument as it stands: no quote is removed and no character has a
    // meaning of its own but the introducers and dividers.
    stCommandLineItem InterpretArgument(const XString& argument, bool isExecutable) const;

    // Text helpers.
    static XString JoinBlocksToString(const std::vector<stCommandLineRawBlock>& blocks);
    static CFilePath GetExecutablePath(const XString& commandLine);
    static XString GetCommandParamsFromCommandLine(const XString& commandLine);
    static const char* SearchForEncapsulerEnd(const char* position);
    static const char* SearchForEmptyDivider(const char* position);
    static const char* SkipEmptyDividers(const char* position);
    // Arguments as one text that SplitQuotedArguments turns back into the same arguments: an
    // argument that is empty or holds a blank, tab, line end, double quote or backslash stands
    // in double quotes, with '"' and '\\' escaped by a backslash; arguments are joined by blanks.
    static XString QuoteArguments(const std::vector<XString>& arguments);
    static std::vector<XString> SplitQuotedArguments(const XString& text);

private:
    std::list<XString> m_introducers;
    std::list<stCommandLineValueDivider> m_dividers;
};

} // namespace Velkor
