#pragma once

// Text helpers beside the item models: joining a set of texts (String::JoinRange), which the
// string helpers implement for the lower layers too.

#include "vkCore/vkString/Helpers/StringJoin.h"
