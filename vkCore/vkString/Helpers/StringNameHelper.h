#pragma once

// Identifier styles: camelCase and separator style ('table_name', 'table-name'), word splits,
// numbered names in a row, replacement of characters that cannot stand in a name.

#include "vkCore/vkString/vkString.h"

namespace String
{
class CStringNameHelper
{
public:
    typedef CStringBuffer<string_trait<wchar_t>, NoEraseLogic> TBufferW;

    // 1: plain characters; any other value: markup entities.
    enum TenmEncodingType
    {
        enmEncodingHtml = 0,
        enmEncodingPlain = 1,
    };

    // 'tableName' -> 'table_name'. Capitals start words (runs of capitals form one word when
    // joinCapitalRuns), blanks become the separator, the rest is lower-cased (upper-cased with
    // upperCase). Works on code points.
    static XString ConvertCamelCaseToUnderline(const XString& text, char separator, bool joinCapitalRuns,
                                               bool upperCase);
    static TBufferW ConvertCamelCaseToUnderlineW(const TBufferW& text, char separator, bool joinCapitalRuns,
                                                 bool upperCase);
    // 'table_name' -> 'TableName' ('tableName' with lowerFirst).
    static XString ConvertUnderlineToCamelCase(const XString& text, char separator, bool lowerFirst);
    static TBufferW ConvertUnderlineToCamelCaseW(const TBufferW& text, char separator, bool lowerFirst);

    // Words at capitals and blanks, on the bytes of the text.
    static vkListString SplitWordCamelCase(const XString& text, bool joinCapitalRuns);
    // Words between separator bytes; empty words are dropped.
    static vkListString SplitWordUnderline(const XString& text, char separator);

    // 'Table' -> 'Table1', 'Table1' -> 'Table2', 'Table3.txt' -> 'Table4.txt'.
    static XString GetNextNameInRow(const XString& name, long long first);

    // Every character that is not a letter with case, a digit or white space becomes the
    // replacement (an ASCII character).
    static XString ConvertAllSystemCharsInName(const XString& name, char replacement);

    // "&less;" and "&greater;" as "<" and ">" (encoding 1) or "&lt;" and "&gt;".
    static XString ConvertSpecialHtmlMarksToValues(const XString& text, TenmEncodingType encoding);
};
} // namespace String
