#pragma once

// The integer that stands for null: unset ports, no open main transaction, no single value.

namespace Velkor
{
namespace Database
{
const long NullInteger = 0x7FFFFFFE;
} // namespace Database
} // namespace Velkor
