#pragma once

// The narrow string base: constructors, assignments and the null string.

#include "vkCore/vkString/UniversalCore/StringHolder.h"

namespace String
{
class CNullString;

class CStringBase : public CStringHolder<string_trait<char>>
{
public:
    typedef CStringHolder<string_trait<char>> holder_type;

    // The empty text on the nil block; no allocation.
    CStringBase() = default;
    // A copy of the text (length -1: up to the first NUL); a null pointer gives the null string.
    CStringBase(const char* text, size_t length = size_t(-1));
    // The character repeated count times; count 0 gives the empty text on the nil block.
    CStringBase(char c, size_t count);
    CStringBase(const CStringBase& other) : holder_type(other) {}
    CStringBase(const holder_type& other) : holder_type(other) {}
    CStringBase(CStringBase&& other) : holder_type(std::move(other)) {}
    CStringBase(holder_type&& other) : holder_type(std::move(other)) {}
    // Adopts a block (a fresh block with count 0 gets count 1).
    explicit CStringBase(CStringData* data) : holder_type(data) {}

    CStringBase& operator=(const CStringBase& other)
    {
        AssignData(other.m_pData);
        return *this;
    }
    CStringBase& operator=(const holder_type& other)
    {
        AssignData(other.GetStringData());
        return *this;
    }
    CStringBase& operator=(CStringBase&& other)
    {
        holder_type::operator=(std::move(other));
        return *this;
    }
    CStringBase& operator=(holder_type&& other)
    {
        holder_type::operator=(std::move(other));
        return *this;
    }
    // A null pointer makes the string the null string.
    CStringBase& operator=(const char* text);

    void SetNull();
    // The process-wide null string, text "(NULL)".
    static const CNullString& GetNullString();

    // True for the null string's block and for every text that reads "(NULL)".
    bool IsNull() const;
    bool IsNullOrEmpty() const { return IsEmpty() || IsNull(); }

protected:
    void InitFromCText(const char* text, size_t length);
};

// The null string: an ordinary block (capacity 64) with the text "(NULL)".
class CNullString : public CStringBase
{
public:
    CNullString();
};
} // namespace String
