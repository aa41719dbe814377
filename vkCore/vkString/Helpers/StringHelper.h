#pragma once

// Static text helpers beside the string type.

#include "vkCore/vkString/vkString.h"

#include <vector>

namespace String
{
class CStringHelper
{
public:
    // Pointers to every occurrence of the pattern in the text, overlapping ones included,
    // in order; a null text (or a null or empty pattern) gives none.
    static std::vector<const char*> FindAllCharsInString(const char* text, const char* pattern);

    // Base64 of all the string's bytes (embedded NULs included).
    static XString EncodeStringToBase64(const XString& text);
    static XString EncodeStringToBase64(const void* data, size_t count);
    // The decoded bytes with their exact length (NUL bytes kept); invalid text raises; the null
    // string stays null.
    static XString DecodeStringFromBase64(const XString& text);
};
} // namespace String
