#pragma once

#include "vkCore/vkMessageCenter/message.h"
#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace MessageCenter
{

// Masks the value of every "password" key (any letter case, blanks before its "=") as the
// connection-string parser reads it: up to the ";" that closes the pair, blanks included, or
// without a ";" up to the next blank or line end. "user=a;password =s e;" gives
// "user=a;password =***;". Every output that shows or stores message texts passes them through
// it.
XString MaskSecretsInText(const XString& text);
// The message's text masked, except for a CMessageStringPlain, whose text holds no secret.
XString MaskSecretsInMessage(const IMessage& message);

} // namespace MessageCenter
} // namespace Velkor
