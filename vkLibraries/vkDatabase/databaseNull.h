#pragma once

// The integer that stands for null: unset ports, no open main transaction, no single value.

#include "vkCore/vkString/nullInteger.h"

namespace Velkor
{
namespace Database
{
const long NullInteger = Velkor::kNullInteger;
} // namespace Database
} // namespace Velkor
