/*
 * Holds the constructors that need more than storing their arguments: casts with a type given as
 * text or enumerator, and names that may arrive joined by a point.
 */
#include "vkLibraries/vkOrm/vql/vqlExpressions.h"

#include <string>

namespace Velkor
{
namespace Orm
{
namespace Vql
{
Cast::Cast(const ExpressionObject& expression, DataTypes::TenmColumnDataType type)
{
    const XString text = TranslateColumnDataTypeEnumToString(type);
    Slot<0>().Set(expression);
    // The type slot is empty at this point and has to be created before a value can be set.
    Slot<1>().Create().SetValue(text.GetString());
}

Cast::Cast(const ExpressionObject& expression, const char* dataType)
{
    // The result is unused; the call checks the text, which is then stored as written.
    TranslateColumnDataTypeStringToEnum(dataType);
    Slot<0>().Set(expression);
    Slot<1>().Create().SetValue(dataType);
}

ObjectName::ObjectName(const XString& first, const XString& second)
{
    XString firstPart = first;
    XString secondPart = second;
    // A given second part switches splitting off: ("a.b", "c") keeps "a.b" whole. The null test
    // matters because std::string cannot be built from a null pointer.
    if (secondPart.IsNullOrEmpty() && !first.IsNull())
    {
        const std::string text(first.GetString());
        // The last point counts, so "main.contact.name" becomes "main.contact" and "name". Without
        // a point, "id" stays in the first part.
        const size_t point = text.rfind('.');
        if (point != std::string::npos)
        {
            firstPart = XString(text.substr(0, point).c_str());
            secondPart = XString(text.substr(point + 1).c_str());
        }
    }
    Slot<0>().Get().SetValue(firstPart.GetString());
    Slot<1>().Get().SetValue(secondPart.GetString());
}
} // namespace Vql
} // namespace Orm
} // namespace Velkor
