/*
 * Supplies the comparison behind the sorted set of extension names, walking two texts in step
 * until a byte differs or one ends; null counts as empty.
 */
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/signedByteOrder.h"

namespace XmlSerialization
{
bool stSignedByteOrder::operator()(const XString& a, const XString& b) const
{
    const char* x = a.IsNull() ? "" : a.GetString();
    const char* y = b.IsNull() ? "" : b.GetString();
    for (;; ++x, ++y)
    {
        // Equal texts end together and give false, as a strict ordering needs.
        if (*x == 0 || *y == 0)
            return *x == 0 && *y != 0;
        const signed char cx = static_cast<signed char>(*x);
        const signed char cy = static_cast<signed char>(*y);
        if (cx != cy)
            return cx < cy;
    }
}
} // namespace XmlSerialization
