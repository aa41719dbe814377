#pragma once

// Byte-level bridges between XString and std::string for the path code.

#include "vkCore/vkString/vkString.h"

#include <string>

namespace Velkor
{
namespace FsText
{

inline const char* Chars(const XString& text)
{
    return text.GetString();
}

// The text's bytes; the null string reads "(NULL)".
inline std::string Str(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

inline XString X(const std::string& text)
{
    return XString(text.data(), text.size());
}

inline bool IsNullOrEmpty(const XString& text)
{
    return text.IsNullOrEmpty();
}

} // namespace FsText
} // namespace Velkor
