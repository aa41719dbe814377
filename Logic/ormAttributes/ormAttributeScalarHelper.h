#pragma once

// The compact text forms of scalar containers: «a,b,c» or «[a,b,c]», and «[a:1],[b:2]».

#include "vkCore/vkString/vkString.h"

#include <list>
#include <utility>

namespace Logic
{
class COrmAttributeScalarHelper
{
public:
    typedef std::list<XString> TlistItems;
    typedef std::list<std::pair<XString, XString>> TlistIndexedItems;

    // Appends the items of a plain list; always true.
    static bool ParseListOfScalarItems(XString text, TlistItems& items);
    // Appends the (key, value) pairs; an item without ":" gives two null strings. Always true.
    static bool ParseListOfScalarIndexedItems(XString text, TlistIndexedItems& items);
};
} // namespace Logic
