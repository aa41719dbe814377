#pragma once

// Splits a C text into items at a divider text, keeping parts enclosed in an encapsuler text
// together. The items point into the caller's text, which must outlive the tokenizer.

#include "vkCore/vkString/vkString.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Velkor
{
class CStringTokenizer
{
public:
    struct stSettings
    {
        const char* m_pszText = nullptr;
        const char* m_pszDividers = nullptr;
        const char* m_pszEncapsulers = nullptr;
        // An empty text gives no items (else one empty item).
        bool m_bIgnoreEmptyText = true;
    };

    enum TenmMarkType
    {
        enmMarkDivider = 1,
        enmMarkEncapsuler = 2,
    };

    struct stMark
    {
        TenmMarkType m_type;
        size_t m_position;
    };
    typedef std::map<size_t, stMark> TMarkMap;
    typedef std::pair<const char*, const char*> TItemMark;

    CStringTokenizer() = default;
    CStringTokenizer(const char* text, const char* dividers, const char* encapsulers = nullptr,
                     bool ignoreEmptyText = true);

    // Replaces the settings and parses again; returns true.
    bool ParseString(const char* text, const char* dividers, const char* encapsulers = nullptr,
                     bool ignoreEmptyText = true);

    size_t GetItemsCount() const { return m_itemStarts.size(); }
    // The item with its encapsulers stripped; the default text (null: the null string) out of range.
    XString GetItem(size_t index, const char* defaultText = nullptr) const;
    // The item as stored, encapsulers included; (null, null) out of range.
    TItemMark GetItemMark(size_t index) const;
    vkListString GetAsListString(bool skipEmpty = false) const;
    std::set<XString> GetAsSetString() const;

    // The first encapsuler mark from position on, or the map's end.
    static TMarkMap::iterator FindEncapsulerMark(TMarkMap& marks, TMarkMap::iterator position);

private:
    void ParseStringAndCreateMarks();

    stSettings m_settings;
    std::vector<const char*> m_itemStarts;
    std::vector<const char*> m_itemEnds;
};
} // namespace Velkor
