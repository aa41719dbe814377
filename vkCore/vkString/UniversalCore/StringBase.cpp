#include "vkCore/vkString/UniversalCore/StringBase.h"

namespace String
{
CStringBase::CStringBase(const char* text, size_t length) : holder_type(stNoAttach())
{
    InitFromCText(text, length);
}

CStringBase::CStringBase(char c, size_t count)
{
    if (count == 0)
        return;
    char* buffer = GetBuffer(count);
    std::memset(buffer, c, count);
    SetLength(count);
}

void CStringBase::InitFromCText(const char* text, size_t length)
{
    // Called on a holder without a block.
    if (!text)
    {
        AttachCopyOf(GetNullString().GetStringData());
        return;
    }
    if (length == size_t(-1))
        length = std::strlen(text);
    InitFromText(text, length);
}

CStringBase& CStringBase::operator=(const char* text)
{
    if (!text)
        SetNull();
    else
        Assign(text, std::strlen(text));
    return *this;
}

void CStringBase::SetNull()
{
    AssignData(GetNullString().GetStringData());
}

const CNullString& CStringBase::GetNullString()
{
    // Never destroyed: exit handlers and static destructors may still make null strings.
    static const CNullString* const nullString = new CNullString();
    return *nullString;
}

bool CStringBase::IsNull() const
{
    const char* chars = Chars();
    if (chars == GetNullString().Chars())
        return true;
    // Most texts differ from the null text in their first byte.
    return chars && chars[0] == '(' && std::strcmp(chars, string_trait<char>::GetNullString()) == 0;
}

CNullString::CNullString() : CStringBase(string_trait<char>::GetNullString(), 6) {}
} // namespace String
