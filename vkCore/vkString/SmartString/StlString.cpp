#include "vkCore/vkString/SmartString/StlString.h"

#include <cstring>

namespace String
{
char* CStlString::back()
{
    char* chars = MakePrivate();
    const size_t length = GetLength();
    return length ? chars + length - 1 : chars;
}

char CStlString::back() const
{
    const size_t length = GetLength();
    return length ? Chars()[length - 1] : Chars()[0];
}

char& CStlString::at(size_t index)
{
    char* chars = MakePrivate();
    if (!VK_CHECK(index < GetLength(), "at"))
        return chars[0];
    return chars[index];
}

const char& CStlString::at(size_t index) const
{
    if (!VK_CHECK(index < GetLength(), "at"))
        return Chars()[0];
    return Chars()[index];
}

const char* CStlString::insert(const char* position, char c)
{
    return insert(position, &c, 1);
}

const char* CStlString::insert(const char* position, const char* first, size_t count)
{
    const size_t length = GetLength();
    size_t offset = static_cast<size_t>(position - Chars());
    if (offset > length)
        offset = length;
    if (count == 0 || !first)
        return Chars() + offset;
    // Characters from this string's own text are taken as they were before the insertion.
    const size_t inside = OffsetInside(first, length);
    std::string copy;
    if (inside != size_t(-1))
    {
        copy.assign(first, count);
        first = copy.data();
    }
    char* chars = GetBuffer(length + count);
    std::memmove(chars + offset + count, chars + offset, length - offset);
    std::memcpy(chars + offset, first, count);
    SetLength(length + count);
    return Chars() + offset;
}

CStlString& CStlString::insert(size_t index, const holder_type& text)
{
    const holder_type copy(text);
    const size_t length = GetLength();
    insert(Chars() + (index > length ? length : index), copy.GetString(), copy.GetLength());
    return *this;
}

CStlString& CStlString::insert(size_t index, size_t count, char c)
{
    const std::string text(count, c);
    const size_t length = GetLength();
    insert(Chars() + (index > length ? length : index), text.data(), count);
    return *this;
}

CStlString& CStlString::append(const char* text)
{
    const CSmartString other(text);
    insert(Chars() + GetLength(), other.GetString(), other.GetLength());
    return *this;
}

CStlString& CStlString::append(const char* text, size_t count)
{
    insert(Chars() + GetLength(), text, count);
    return *this;
}

CStlString& CStlString::append(const CStlString& other)
{
    const holder_type copy(other);
    insert(Chars() + GetLength(), copy.GetString(), copy.GetLength());
    return *this;
}

CStlString& CStlString::append(size_t count, char c)
{
    return insert(GetLength(), count, c);
}

void CStlString::push_back(char c)
{
    insert(Chars() + GetLength(), &c, 1);
}

void CStlString::push_back(const char* text)
{
    if (text)
        insert(Chars() + GetLength(), text, std::strlen(text));
}

void CStlString::push_back(const holder_type& text)
{
    const holder_type copy(text);
    insert(Chars() + GetLength(), copy.GetString(), copy.GetLength());
}

CStlString& CStlString::operator+=(char c)
{
    push_back(c);
    return *this;
}

CStlString& CStlString::operator+=(const char* text)
{
    return append(text);
}

CStlString& CStlString::operator+=(const CStlString& other)
{
    return append(other);
}

CStlString& CStlString::operator+=(const CSmartString& other)
{
    push_back(static_cast<const holder_type&>(other));
    return *this;
}

CStlString& CStlString::operator+=(const std::string& text)
{
    return append(text.data(), text.size());
}

CStlString& CStlString::assign(const char* first, const char* last)
{
    const std::string copy(first, last);
    Assign(copy.data(), copy.size());
    return *this;
}

CStlString& CStlString::replace(size_t position, size_t count, const holder_type& text)
{
    CSmartString result(Mid(0, position));
    result += text;
    if (count != npos && position + count >= position)
        result += CSmartString(Mid(position + count));
    CSmartString::operator=(result);
    return *this;
}

CStlString& CStlString::erase(size_t position, size_t count)
{
    Delete(position, count);
    return *this;
}

void CStlString::resize(size_t count)
{
    resize(count, '\0');
}

void CStlString::resize(size_t count, char c)
{
    const size_t length = GetLength();
    if (count == length)
        return;
    if (count < length)
    {
        GetBuffer(length);
        SetLength(count);
        return;
    }
    char* chars = GetBuffer(count);
    std::memset(chars + length, c, count - length);
    chars[count] = 0;
    m_pData->m_length = static_cast<long>(count) + 1;
}

size_t CStlString::find(char c, size_t position) const
{
    return Find(c, position);
}

size_t CStlString::find_first_of(char c, size_t position) const
{
    return Find(c, position);
}

size_t CStlString::find(const holder_type& text, size_t position) const
{
    return Find(text.GetString(), position);
}

size_t CStlString::find(const char* text, size_t position) const
{
    return Find(text, position);
}

size_t CStlString::find_last_of(const char* characters, size_t position) const
{
    const size_t length = GetLength();
    if (!characters || !*characters || length == 0)
        return npos;
    size_t p = position >= length ? length - 1 : position;
    for (;;)
    {
        if (Chars()[p] && std::strchr(characters, Chars()[p]))
            return p;
        if (p == 0)
            return npos;
        --p;
    }
}

CStlString CStlString::substr(size_t position, size_t count) const
{
    return CStlString(Mid(position, count));
}

int CStlString::compare(size_t position, size_t count, const char* text) const
{
    return CompareSubstring(position, text, true, count);
}
} // namespace String

namespace std
{
int stoi(const String::CStlString& text, size_t* index)
{
    return std::stoi(std::string(text.GetString(), text.GetLength()), index, 10);
}

double stod(const String::CStlString& text, size_t* index)
{
    if (text.GetLength() == 1 && text.GetString()[0] == '-')
    {
        if (index)
            *index = 1;
        return 0.0;
    }
    return std::stod(std::string(text.GetString(), text.GetLength()), index);
}
} // namespace std
