#pragma once

// String helpers of the module tests: XString values as std::string, for comparisons with
// readable failure messages.

#include "vkCore/vkString/vkString.h"

#include <initializer_list>
#include <string>

namespace VkTest
{
// Every byte of the text, embedded NULs included; the null string gives "(NULL)".
inline std::string S(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

// The same, with the null string shown as "<null>".
inline std::string Shown(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : S(text);
}

inline XString FromBytes(const std::string& bytes)
{
    return XString(bytes.data(), bytes.size());
}

inline XString Null()
{
    return String::NullString();
}

// A row of a table of cases over texts: what the case gives and what it expects.
struct stTextCase
{
    const char* given;
    const char* expected;
};

// A list of the texts, in order.
inline vkListString List(std::initializer_list<const char*> items)
{
    vkListString list;
    for (const char* item : items)
        list.push_back(XString(item));
    return list;
}
} // namespace VkTest
