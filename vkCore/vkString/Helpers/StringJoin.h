#pragma once

// Joining a set of texts (vkQt/vkQtModelView/textHelpers.h offers it beside the item models).

#include "vkCore/vkString/vkString.h"

namespace String
{
// The texts of [first, last) in set order with the separator between them; an empty range gives
// the default unchanged.
XString JoinRange(std::setEx<XString>::const_iterator first, std::setEx<XString>::const_iterator last,
                  const XString& separator, const XString& defaultText);
} // namespace String
