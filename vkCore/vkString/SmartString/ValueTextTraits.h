#pragma once

// Construction of an XString from a value (XString(42), XString(true)): a type T takes part
// once ValueTextTraits<T> is specialised with
//     static constexpr bool enabled = true;
//     static String::CStringHolder<String::string_trait<char>> ToText(const T& value);
// (the value conversions provide these next to their members).

namespace String
{
template <typename T, typename Enable = void>
struct ValueTextTraits
{
    static constexpr bool enabled = false;
};
} // namespace String
