#pragma once

// Text helpers beside the item models: joining a set of texts (String::JoinRange), which the
// string helpers implement for the lower layers too, and a QString as UTF-8 text.

#include "vkCore/vkString/Helpers/StringJoin.h"

class QString;

namespace Velkor
{
namespace QtExt
{
// All bytes of the text's UTF-8 form; a null or empty QString gives the empty, not the null,
// text.
XString QStringToXStringUtf8(const QString& text);
} // namespace QtExt
} // namespace Velkor
