/*
 * Translates between column type texts and enum values, by table lookup one way and by a switch
 * the other. The two are not exact inverses: float reads as the double type, which is written back
 * as double, and boolean likewise comes back as bool.
 */
#include "vkLibraries/vkOrm/vql/constants/vqlDataTypes.h"

#include "vkCore/vkExceptions/exception.h"

#include <cstring>

namespace Velkor
{
namespace Orm
{
using namespace DataTypes;

TenmColumnDataType TranslateColumnDataTypeStringToEnum(const char* text)
{
    const XString value(text);
    // Tested before the table because strcmp needs a real string. It also means that the null text
    // written for enmDataTypeNone reads back as the string type.
    if (value.IsNull())
        return enmDataTypeString;
    static const struct
    {
        const char* text;
        TenmColumnDataType type;
    } table[] = {{"string", enmDataTypeString},  {"text", enmDataTypeText},    {"integer", enmDataTypeInteger},
                 {"double", enmDataTypeDouble},  {"float", enmDataTypeDouble}, {"datetime", enmDataTypeDateTime},
                 {"date", enmDataTypeDate},      {"bool", enmDataTypeBool},    {"boolean", enmDataTypeBool},
                 {"tribool", enmDataTypeTriBool}};
    for (const auto& entry : table)
        if (std::strcmp(entry.text, value.GetString()) == 0)
            return entry.type;
    VK_THROW_EXCEPTION_MSG("Unknown VQL datatype [%ts]", value);
}

XString TranslateColumnDataTypeEnumToString(TenmColumnDataType type)
{
    switch (type)
    {
    case enmDataTypeNone: return XString(static_cast<const char*>(nullptr));
    case enmDataTypeString: return XString("string");
    case enmDataTypeText: return XString("text");
    case enmDataTypeInteger: return XString("integer");
    case enmDataTypeDouble: return XString("double");
    case enmDataTypeDateTime: return XString("datetime");
    case enmDataTypeDate: return XString("date");
    case enmDataTypeBool: return XString("bool");
    case enmDataTypeTriBool: return XString("tribool");
    }
    // Reached only by a number outside the enum, such as 9 cast to the type.
    VK_THROW_EXCEPTION_MSG("Missing convertor for datatype[%d] from enum to string.", static_cast<int>(type));
}
} // namespace Orm
} // namespace Velkor
