#include "vkCore/vkString/Helpers/StringTokenizer.h"

#include "vkCore/vkString/Helpers/StringHelper.h"

#include <cstring>

namespace Velkor
{
CStringTokenizer::CStringTokenizer(const char* text, const char* dividers, const char* encapsulers,
                                   bool ignoreEmptyText)
{
    ParseString(text, dividers, encapsulers, ignoreEmptyText);
}

bool CStringTokenizer::ParseString(const char* text, const char* dividers, const char* encapsulers,
                                   bool ignoreEmptyText)
{
    m_settings.m_pszText = text;
    m_settings.m_pszDividers = dividers;
    m_settings.m_pszEncapsulers = encapsulers;
    m_settings.m_bIgnoreEmptyText = ignoreEmptyText;
    ParseStringAndCreateMarks();
    return true;
}

CStringTokenizer::TMarkMap::iterator CStringTokenizer::FindEncapsulerMark(TMarkMap& marks, TMarkMap::iterator position)
{
    for (; position != marks.end(); ++position)
        if (position->second.m_type == enmMarkEncapsuler)
            break;
    return position;
}

void CStringTokenizer::ParseStringAndCreateMarks()
{
    m_itemStarts.clear();
    m_itemEnds.clear();

    const char* text = m_settings.m_pszText;
    if (!text || (m_settings.m_bIgnoreEmptyText && *text == 0))
        return;

    // An empty divider or encapsuler text would match everywhere; it marks nothing.
    const char* dividers = m_settings.m_pszDividers;
    const size_t dividerLength = dividers ? std::strlen(dividers) : 0;
    const char* encapsulers = m_settings.m_pszEncapsulers;

    TMarkMap marks;
    if (dividerLength > 0)
        for (const char* found : String::CStringHelper::FindAllCharsInString(text, dividers))
            marks[size_t(found - text)] = stMark{enmMarkDivider, size_t(found - text)};
    if (encapsulers && *encapsulers)
        for (const char* found : String::CStringHelper::FindAllCharsInString(text, encapsulers))
            marks[size_t(found - text)] = stMark{enmMarkEncapsuler, size_t(found - text)};

    // Pair the encapsulers: a quoted part and every mark in it are no marks.
    for (;;)
    {
        TMarkMap::iterator first = FindEncapsulerMark(marks, marks.begin());
        if (first == marks.end())
            break;
        TMarkMap::iterator second = FindEncapsulerMark(marks, std::next(first));
        if (second == marks.end())
            break;
        marks.erase(first, std::next(second));
    }

    const char* start = text;
    for (const TMarkMap::value_type& mark : marks)
    {
        m_itemStarts.push_back(start);
        m_itemEnds.push_back(text + mark.first);
        start = text + mark.first + dividerLength;
    }
    m_itemStarts.push_back(start);
    m_itemEnds.push_back(text + std::strlen(text));
}

XString CStringTokenizer::GetItem(size_t index, const char* defaultText) const
{
    if (index >= m_itemStarts.size())
        return XString(defaultText);

    const char* start = m_itemStarts[index];
    const char* end = m_itemEnds[index];
    if (start >= end)
        return XString("");

    const char* encapsulers = m_settings.m_pszEncapsulers;
    if (encapsulers && *encapsulers)
    {
        const size_t length = std::strlen(encapsulers);
        if (size_t(end - start) >= length && std::strncmp(start, encapsulers, length) == 0)
            start += length;
        if (size_t(end - start) >= length && std::strncmp(end - length, encapsulers, length) == 0)
            end -= length;
    }
    return XString(start, size_t(end - start));
}

CStringTokenizer::TItemMark CStringTokenizer::GetItemMark(size_t index) const
{
    if (index >= m_itemStarts.size())
        return TItemMark(nullptr, nullptr);
    return TItemMark(m_itemStarts[index], m_itemEnds[index]);
}

vkListString CStringTokenizer::GetAsListString(bool skipEmpty) const
{
    vkListString result;
    for (size_t i = 0; i < m_itemStarts.size(); ++i)
    {
        XString item = GetItem(i);
        if (skipEmpty && item.IsNullOrEmpty())
            continue;
        result.push_back(item);
    }
    return result;
}

std::set<XString> CStringTokenizer::GetAsSetString() const
{
    std::set<XString> result;
    for (size_t i = 0; i < m_itemStarts.size(); ++i)
        result.insert(GetItem(i));
    return result;
}
} // namespace Velkor
