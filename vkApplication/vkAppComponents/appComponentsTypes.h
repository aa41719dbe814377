#pragma once

// Names shared by the application components.

#include "vkCore/vkString/vkString.h"

namespace AppComponents
{
// A UUID as text: 36 characters with dashes, or 32 without them in the short form.
typedef XString XUuid;
} // namespace AppComponents
