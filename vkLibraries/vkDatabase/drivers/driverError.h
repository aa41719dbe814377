#pragma once

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
namespace Database
{
// Gives an engine's failure the engine's own words as the exception's "reason" (trailing
// blanks and line ends dropped), which the command line prints after the message.
CException& AttachEngineReason(CException& exception, const char* text);
} // namespace Database
} // namespace Velkor
