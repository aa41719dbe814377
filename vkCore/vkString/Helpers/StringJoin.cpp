/*
 * Joins a range of set elements into one text, writing the separator before each element except
 * the first, so none is left at the end.
 */
#include "vkCore/vkString/Helpers/StringJoin.h"

namespace String
{
XString JoinRange(std::setEx<XString>::const_iterator first, std::setEx<XString>::const_iterator last,
                  const XString& separator, const XString& defaultText)
{
    if (first == last)
        return defaultText;
    XString result("");
    for (auto it = first; it != last; ++it)
    {
        if (it != first)
            result += separator;
        result += *it;
    }
    return result;
}
} // namespace String
