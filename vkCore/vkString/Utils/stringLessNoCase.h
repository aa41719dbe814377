#pragma once

#include "vkCore/vkString/SmartString/SmartString.h"

// Key ordering of parameter and header maps: letter case ignored.
typedef String::CLessNoCase less_XString_NoCase;
