#pragma once

// The integer that stands for "no value" in the model store's rows, project documents, settings
// and datapacks (a string made from it is the null string; see String::NullString()).

namespace Velkor
{
constexpr int kNullInteger = 0x7FFFFFFE;
} // namespace Velkor
