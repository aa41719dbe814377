#pragma once

// XString with the member functions of the standard library's string, so that generic code
// (the JSON library among it) can keep its text directly in the system's string type.
// Positions and sizes count bytes; npos (-1) stands for absent or "to the end".

#include "vkCore/vkString/SmartString/SmartString.h"

#include <cstddef>
#include <iterator>
#include <string>

namespace String
{
class CStlString : public CSmartString
{
public:
    typedef char value_type;
    typedef std::char_traits<char> traits_type;
    typedef size_t size_type;
    typedef std::ptrdiff_t difference_type;
    typedef char& reference;
    typedef const char& const_reference;
    typedef char* pointer;
    typedef const char* const_pointer;
    typedef char* iterator;
    typedef const char* const_iterator;
    typedef std::reverse_iterator<iterator> reverse_iterator;
    typedef std::reverse_iterator<const_iterator> const_reverse_iterator;
    static constexpr size_t npos = size_t(-1);

    CStlString() : CSmartString() {}
    CStlString(const CStlString& other) : CSmartString(other) {}
    CStlString(CStlString&& other) : CSmartString(std::move(other)) {}
    CStlString(const CSmartString& other) : CSmartString(other) {}
    CStlString(const holder_type& other) : CSmartString(other) {}
    CStlString(holder_type&& other) : CSmartString(std::move(other)) {}
    CStlString(const char* text) : CSmartString(text) {}
    CStlString(const char* text, size_t count) : CSmartString(text ? text : "", text ? count : 0) {}
    CStlString(size_t count, char c) : CSmartString(c, count) {}
    CStlString(const char* first, const char* last) : CSmartString(first, static_cast<size_t>(last - first)) {}
    CStlString(const std::string& text) : CSmartString(text.data(), text.size()) {}

    CStlString& operator=(const CStlString& other)
    {
        CSmartString::operator=(other);
        return *this;
    }
    CStlString& operator=(CStlString&& other)
    {
        CSmartString::operator=(std::move(other));
        return *this;
    }
    CStlString& operator=(const char* text)
    {
        CSmartString::operator=(text);
        return *this;
    }

    // Size and access
    size_t size() const { return GetLength(); }
    size_t length() const { return GetLength(); }
    size_t max_size() const { return size_t(-1) / 2 - 64; }
    bool empty() const { return GetLength() == 0; }
    const char* c_str() const { return Chars(); }
    const char* data() const { return Chars(); }
    // The writable forms make the block private first.
    char* begin() { return MakePrivate(); }
    char* end() { return MakePrivate() + GetLength(); }
    const char* begin() const { return Chars(); }
    const char* end() const { return Chars() + GetLength(); }
    const char* cbegin() const { return Chars(); }
    const char* cend() const { return Chars() + GetLength(); }
    // A writable pointer to the last character (to the NUL of the empty text).
    char* back();
    // The last character (the NUL of the empty text).
    char back() const;
    // index must be below size() (check "at"); the first character after a returning hook.
    char& at(size_t index);
    const char& at(size_t index) const;
    char& operator[](size_t index) { return MakePrivate()[index]; }
    const char& operator[](size_t index) const { return Chars()[index]; }
    void clear() { Empty(); }
    void reserve(size_t count)
    {
        if (count > GetLength())
            GetBuffer(count);
    }

    // Changing the text
    const char* insert(const char* position, char c);
    const char* insert(const char* position, const char* first, size_t count);
    CStlString& insert(size_t index, const holder_type& text);
    CStlString& insert(size_t index, size_t count, char c);
    // A null text appends "(NULL)".
    CStlString& append(const char* text);
    CStlString& append(const char* text, size_t count);
    CStlString& append(const CStlString& other);
    CStlString& append(size_t count, char c);
    void push_back(char c);
    // A null text appends nothing.
    void push_back(const char* text);
    void push_back(const holder_type& text);
    CStlString& operator+=(char c);
    CStlString& operator+=(const char* text);
    CStlString& operator+=(const CStlString& other);
    CStlString& operator+=(const CSmartString& other);
    CStlString& operator+=(const std::string& text);
    CStlString& assign(const char* first, const char* last);
    CStlString& replace(size_t position, size_t count, const holder_type& text);
    CStlString& erase(size_t position = 0, size_t count = npos);
    void resize(size_t count);
    void resize(size_t count, char c);

    // Searching and comparing
    size_t find(char c, size_t position = 0) const;
    size_t find_first_of(char c, size_t position = 0) const;
    size_t find(const holder_type& text, size_t position = 0) const;
    size_t find(const char* text, size_t position = 0) const;
    size_t find_last_of(const char* characters, size_t position = npos) const;
    CStlString substr(size_t position = 0, size_t count = npos) const;
    // -1, 0 or 1 for the text from position against text over at most count characters.
    int compare(size_t position, size_t count, const char* text) const;
    int compare(const CStlString& other) const { return CompareSignedText(Chars(), other.Chars()); }

private:
    char* MakePrivate() { return GetBuffer(GetLength()); }
};
} // namespace String

namespace std
{
int stoi(const String::CStlString& text, size_t* index = nullptr);
// As std::stod; the text "-" alone gives 0.0.
double stod(const String::CStlString& text, size_t* index = nullptr);

template <>
struct hash<String::CStlString>
{
    size_t operator()(const String::CStlString& text) const noexcept { return std::hash<String::CSmartString>()(text); }
};
} // namespace std
