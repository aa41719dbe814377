#pragma once

// Text helpers beside the item models, shared with the model layer.

#include "vkCore/vkString/vkString.h"

namespace String
{
// The texts of [first, last) in set order with the separator between them; an empty range gives
// the default unchanged.
XString JoinRange(std::setEx<XString>::const_iterator first, std::setEx<XString>::const_iterator last,
                  const XString& separator, const XString& defaultText);
} // namespace String
