#pragma once

// Formatting mixin of XString: printf syntax through fmt ("%ts" passes an XString), fmt's
// "{}" syntax (the Ex family) and the C library's vsnprintf (the Cpp family).

#include "vkCore/vkString/UniversalCore/StringBase.h"

#include <fmt/core.h>
#include <fmt/printf.h>

#include <cstdarg>
#include <type_traits>

namespace String
{
namespace FMT
{
// Extension point: a type formats as a text ("%s", "%ts", "{}") once TextArgument is
// specialised for it, e.g.
//
//   template <> struct String::FMT::TextArgument<Velkor::CFilePath>
//   {
//       static constexpr bool enabled = true;
//       static const XString& Get(const Velkor::CFilePath& path) { return path.GetAsStringRef(); }
//   };
//
// Get returns a string (or holder); it prints up to its first NUL. Types without such a
// specialisation are handed to fmt unchanged, so an fmt::printf_formatter (printf family) or
// fmt::formatter (Ex family) specialisation works for them as well.
template <typename T, typename Enable = void>
struct TextArgument
{
    static constexpr bool enabled = false;
};

// Every string of the kernel (XString, CSafeString, holders) is a text argument.
template <typename T>
struct TextArgument<T, std::enable_if_t<std::is_base_of<CStringHolder<string_trait<char>>, T>::value>>
{
    static constexpr bool enabled = true;
    static const CStringHolder<string_trait<char>>& Get(const T& value) { return value; }
};

// A text argument held for the duration of one formatting call. Holding a reference to
// the block keeps it shared, so the target string (which may be the argument itself)
// writes into a private copy.
class CHeldText
{
public:
    explicit CHeldText(const CStringHolder<string_trait<char>>& text) : m_text(text) {}
    fmt::string_view View() const
    {
        const char* chars = m_text.GetString();
        return fmt::string_view(chars, std::strlen(chars));
    }

private:
    CStringHolder<string_trait<char>> m_text;
};

template <typename T>
inline decltype(auto) Hold(const T& value)
{
    if constexpr (TextArgument<T>::enabled)
        return CHeldText(TextArgument<T>::Get(value));
    else
        return (value);
}

inline fmt::string_view View(const CHeldText& text)
{
    return text.View();
}

template <typename T>
inline decltype(auto) View(const T& value)
{
    if constexpr (std::is_enum<T>::value)
        return static_cast<std::underlying_type_t<T>>(value);
    else if constexpr (std::is_array<T>::value)
        return static_cast<const std::remove_extent_t<T>*>(value);
    else if constexpr (std::is_pointer<T>::value &&
                       !std::is_same<std::remove_cv_t<std::remove_pointer_t<T>>, char>::value &&
                       !std::is_same<std::remove_cv_t<std::remove_pointer_t<T>>, wchar_t>::value)
        return static_cast<const void*>(value); // "%p" of any pointer
    else
        return (value);
}
} // namespace FMT

class CSmartStringFormat
{
public:
    typedef CStringHolder<string_trait<char>> holder_type;

    // Made by CSmartString with itself.
    explicit CSmartStringFormat(holder_type*) {}
    CSmartStringFormat(const CSmartStringFormat&) = delete;
    CSmartStringFormat& operator=(const CSmartStringFormat&) { return *this; }

    // printf syntax. A format that fmt rejects raises fmt::format_error.
    template <typename... Args>
    void Format(const char* format, const Args&... args)
    {
        HeldFormat(false, nullptr, format, FMT::Hold(args)...);
    }
    template <typename... Args>
    void FormatOld(const char* format, const Args&... args)
    {
        HeldFormat(false, nullptr, format, FMT::Hold(args)...);
    }
    template <typename... Args>
    void AppendFormat(const char* format, const Args&... args)
    {
        HeldFormat(true, nullptr, format, FMT::Hold(args)...);
    }
    template <typename... Args>
    void AppendFormatOld(const char* format, const Args&... args)
    {
        HeldFormat(true, nullptr, format, FMT::Hold(args)...);
    }
    // A non-null delimiter is appended first when the text is not empty.
    template <typename... Args>
    void AppendFormatWithDelimiter(const char* format, const char* delimiter, const Args&... args)
    {
        HeldFormat(true, delimiter, format, FMT::Hold(args)...);
    }
    template <typename... Args>
    void AppendFormatWithDelimiterOld(const char* format, const char* delimiter, const Args&... args)
    {
        HeldFormat(true, delimiter, format, FMT::Hold(args)...);
    }
    template <typename... Args>
    static holder_type FromFormat(const char* format, const Args&... args)
    {
        holder_type result;
        HeldFormatTo(result, false, nullptr, format, FMT::Hold(args)...);
        return result;
    }
    template <typename... Args>
    static holder_type FromFormatOld(const char* format, const Args&... args)
    {
        return FromFormat(format, args...);
    }

    // fmt's "{}" syntax.
    template <typename... Args>
    void FormatEx(const char* format, const Args&... args)
    {
        HeldFormatEx(false, nullptr, format, FMT::Hold(args)...);
    }
    template <typename... Args>
    void AppendFormatEx(const char* format, const Args&... args)
    {
        HeldFormatEx(true, nullptr, format, FMT::Hold(args)...);
    }
    template <typename... Args>
    void AppendFormatWithDelimiterEx(const char* format, const char* delimiter, const Args&... args)
    {
        HeldFormatEx(true, delimiter, format, FMT::Hold(args)...);
    }
    template <typename... Args>
    static holder_type FromFormatEx(const char* format, const Args&... args)
    {
        holder_type result;
        HeldFormatExTo(result, false, nullptr, format, FMT::Hold(args)...);
        return result;
    }

    // The C library's formatting; "%ts" is read as "%s" (pass the characters, const char*).
    // A null format leaves the text unchanged.
    void FormatVCpp(const char* format, va_list args);
    void FormatCpp(const char* format, ...);
    static holder_type FromFormatCpp(const char* format, ...);
    void AppendFormatVCpp(const char* format, va_list args, const char* delimiter);
    void AppendFormatCpp(const char* format, ...);
    void AppendFormatWithDelimiterCpp(const char* format, const char* delimiter, ...);

    // A copy of the format (CStringMemoryManagerImpl) with every "%ts" written as "% s";
    // null gives null. Free it with DeleteUpdatedFormatString.
    static char* CreateUpdatedFormatString(const char* format);
    static void DeleteUpdatedFormatString(char* format);

    // The non-template operations behind the templates.
    static void VFormatTo(holder_type& target, bool append, const char* delimiter, const char* format,
                          fmt::printf_args args);
    static void VFormatExTo(holder_type& target, bool append, const char* delimiter, const char* format,
                            fmt::format_args args);

private:
    // The string this part of: every one is a base of CSmartString, which holds the text; no
    // pointer of its own is kept (each string would carry three).
    holder_type* OwnText() const;

    template <typename... Held>
    void HeldFormat(bool append, const char* delimiter, const char* format, const Held&... held)
    {
        VFormatTo(*OwnText(), append, delimiter, format, fmt::make_printf_args(FMT::View(held)...));
    }
    template <typename... Held>
    static void HeldFormatTo(holder_type& target, bool append, const char* delimiter, const char* format,
                             const Held&... held)
    {
        VFormatTo(target, append, delimiter, format, fmt::make_printf_args(FMT::View(held)...));
    }
    template <typename... Held>
    void HeldFormatEx(bool append, const char* delimiter, const char* format, const Held&... held)
    {
        VFormatExTo(*OwnText(), append, delimiter, format, fmt::make_format_args(FMT::View(held)...));
    }
    template <typename... Held>
    static void HeldFormatExTo(holder_type& target, bool append, const char* delimiter, const char* format,
                               const Held&... held)
    {
        VFormatExTo(target, append, delimiter, format, fmt::make_format_args(FMT::View(held)...));
    }
};
} // namespace String
