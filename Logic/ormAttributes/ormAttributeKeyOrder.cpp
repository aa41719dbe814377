/*
 * Compares attribute keys and formats the keys of ordered items. Compare reads a leading number
 * from both texts and turns to the texts themselves only when the numbers tie.
 */
#include "Logic/ormAttributes/ormAttributeKeyOrder.h"

#include <cctype>
#include <strings.h>

namespace Logic
{
namespace
{
// Leading white space, an optional sign and decimal digits, as SQLite's CAST to INTEGER.
long long LeadingInteger(const char* text)
{
    // "12abc" gives 12, " -5x" gives -5, and "abc" or a lone sign gives 0.
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
        value = value * 10 + (*text - '0');
    return negative ? -value : value;
}
} // namespace

int COrmAttributeKeyOrder::Compare(const XString& a, const XString& b)
{
    const long long first = LeadingInteger(a.GetString());
    const long long second = LeadingInteger(b.GetString());
    // By value "2" sorts before "10", which a text comparison would reverse.
    if (first != second)
        return first < second ? -1 : 1;
    // "1" and "01" tie as numbers, so the text decides and "01" comes first.
    return strcasecmp(a.GetString(), b.GetString());
}

XString COrmAttributeKeyOrder::OrderedKey(int position)
{
    // Position 7 gives "007". The width is a minimum, so 1000 gives "1000", which Compare still
    // puts after "999".
    XString key;
    key.Format("%03d", position);
    return key;
}
} // namespace Logic
