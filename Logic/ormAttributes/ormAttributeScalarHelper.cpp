#include "Logic/ormAttributes/ormAttributeScalarHelper.h"

#include "vkCore/vkString/Helpers/StringTokenizer.h"

#include <string>

namespace Logic
{
namespace
{
// The text without a first "[" and last "]" that both stand there; a text of one character stays.
std::string WithoutBrackets(const std::string& text)
{
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
        return text.substr(1, text.size() - 2);
    return text;
}

Velkor::CStringTokenizer Split(const std::string& text)
{
    return Velkor::CStringTokenizer(text.c_str(), ",", "'", true);
}
} // namespace

bool COrmAttributeScalarHelper::ParseListOfScalarItems(XString text, TlistItems& items)
{
    if (text.IsNull())
        return true;
    const std::string inner = WithoutBrackets(text.GetString());
    Velkor::CStringTokenizer tokenizer = Split(inner);
    for (size_t index = 0; index < tokenizer.GetItemsCount(); ++index)
        items.push_back(tokenizer.GetItem(index, ""));
    return true;
}

bool COrmAttributeScalarHelper::ParseListOfScalarIndexedItems(XString text, TlistIndexedItems& items)
{
    if (text.IsNull())
        return true;
    const std::string whole = text.GetString();
    Velkor::CStringTokenizer tokenizer = Split(whole);
    for (size_t index = 0; index < tokenizer.GetItemsCount(); ++index)
    {
        const std::string item = WithoutBrackets(tokenizer.GetItem(index, "").GetString());
        const size_t colon = item.find(':');
        if (colon == std::string::npos)
            items.emplace_back(String::NullString(), String::NullString());
        else
            items.emplace_back(XString(item.substr(0, colon).c_str()), XString(item.substr(colon + 1).c_str()));
    }
    return true;
}
} // namespace Logic
