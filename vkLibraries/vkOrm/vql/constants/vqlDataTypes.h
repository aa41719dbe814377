#pragma once

// The column data types of the query language and their texts.

#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace Orm
{
namespace DataTypes
{
enum TenmColumnDataType
{
    enmDataTypeNone = 0,
    enmDataTypeString = 1,
    enmDataTypeText = 2,
    enmDataTypeInteger = 3,
    enmDataTypeDouble = 4,
    enmDataTypeDateTime = 5,
    enmDataTypeDate = 6,
    enmDataTypeBool = 7,
    enmDataTypeTriBool = 8,
};
}

// Exact, case-sensitive; the null string reads as "string"; anything else raises.
DataTypes::TenmColumnDataType TranslateColumnDataTypeStringToEnum(const char* text);
// The canonical text; enmDataTypeNone gives the null string; other values raise.
XString TranslateColumnDataTypeEnumToString(DataTypes::TenmColumnDataType type);
} // namespace Orm
} // namespace Velkor
