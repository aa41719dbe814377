#pragma once

// The public string interface: XString and its lists and maps.

#include "vkCore/vkString/SmartString/SmartString.h"
#include "vkCore/vkString/SmartString/SafeString.h"
#include "vkCore/vkString/UniversalCore/StringBuffer.h"
#include "vkCore/vkString/Utils/containersEx.h"

typedef std::listEx<XString> vkListString;

namespace String
{
typedef std::mapEx<XString, XString> mapString;
}
