/*
 * Writes formatted text straight into a string's own buffer. The fmt-based calls meet in
 * FormatInto, which prepares the target, lets a callback print through an adapter buffer and
 * commits the result, while the vsnprintf calls meet in FormatCppInto, which measures first and
 * writes second. Both paths care about one hazard: an argument may point into the block being
 * written, so a second holder keeps the old block alive meanwhile. That holder has to be taken
 * before the target is changed.
 */
#include "vkCore/vkString/SmartString/Extensions/SmartStringFormat.h"
#include "vkCore/vkString/SmartString/SmartString.h"

#include "vkCore/vkString/SmartString/Extensions/fmtAdapter.h"

#include <cstdio>

namespace String
{
namespace
{
typedef CStringHolder<string_trait<char>> holder_type;

// Prepares the target for writing and returns the position the output starts at.
size_t PrepareTarget(holder_type& target, bool append, const char* delimiter)
{
    if (!append)
    {
        if (target.IsSharedBlock())
            target.Empty();
        target.GetBuffer(0);
        return 0;
    }
    // The delimiter goes only between texts, so an empty target gets none. With "a" and "," the
    // output starts at 2.
    if (delimiter && !target.IsEmpty())
        target.Append(delimiter, std::strlen(delimiter));
    const size_t start = target.GetLength();
    target.GetBuffer(start);
    return start;
}

// Tells whether an argument's characters lie in the given block of characters.
struct stPointsInto
{
    const char* begin;
    const char* end;
    bool Inside(const char* p) const
    {
        // std::less orders pointers into unrelated blocks; the built-in < does not guarantee that.
        std::less<const char*> less;
        return p && !less(p, begin) && less(p, end);
    }
    bool operator()(const char* p) const { return Inside(p); }
    bool operator()(fmt::string_view text) const { return Inside(text.data()); }
    // Arguments that are not C text, such as numbers, land here and never count as pointing into
    // the block.
    template <typename T>
    bool operator()(T) const
    {
        return false;
    }
};

// True when a C text argument points into the target's own block (the target then writes
// into a copy, so that the argument stays readable).
template <typename Args>
bool ArgumentsPointInto(const holder_type& target, const Args& args)
{
    const stPointsInto test{target.GetString(), target.GetString() + target.GetCapacity()};
    for (int i = 0;; ++i)
    {
        // fmt returns an empty argument past the last one, which ends the loop.
        const auto arg = args.get(i);
        if (!arg)
            return false;
        if (fmt::visit_format_arg(test, arg))
            return true;
    }
}

template <typename Run>
void FormatInto(holder_type& target, bool append, const char* delimiter, bool pin, Run run)
{
    // Must come before PrepareTarget, which may already empty or rewrite the block, and must
    // outlive run, which reads the arguments.
    const holder_type pinned = pin ? target : holder_type();
    const size_t start = PrepareTarget(target, append, delimiter);
    FMT::xstring_memory_buffer<char> buffer(target, start);
    try
    {
        run(buffer);
    }
    catch (...)
    {
        // Commit runs on the failing path too, so the target is settled before the exception
        // reaches the caller.
        buffer.Commit();
        throw;
    }
    buffer.Commit();
}
} // namespace

CSmartStringFormat::holder_type* CSmartStringFormat::OwnText() const
{
    // Valid only because the mixin is a base of CSmartString: the cast goes down to the full
    // object, then converts to its holder base.
    return static_cast<CSmartString*>(const_cast<CSmartStringFormat*>(this));
}

void CSmartStringFormat::VFormatTo(holder_type& target, bool append, const char* delimiter, const char* format,
                                   fmt::printf_args args)
{
    // Thrown before the target is touched, so a null format leaves the old text in place.
    if (!format)
        throw fmt::format_error("invalid format string");
    FormatInto(target, append, delimiter, ArgumentsPointInto(target, args), [&](fmt::detail::buffer<char>& buffer) {
        FMT::VPrintf(buffer, fmt::string_view(format, std::strlen(format)), args);
    });
}

void CSmartStringFormat::VFormatExTo(holder_type& target, bool append, const char* delimiter, const char* format,
                                     fmt::format_args args)
{
    if (!format)
        throw fmt::format_error("invalid format string");
    FormatInto(target, append, delimiter, ArgumentsPointInto(target, args), [&](fmt::detail::buffer<char>& buffer) {
        FMT::VFormat(buffer, fmt::string_view(format, std::strlen(format)), args);
    });
}

char* CSmartStringFormat::CreateUpdatedFormatString(const char* format)
{
    if (!format)
        return nullptr;
    const size_t length = std::strlen(format);
    char* copy = static_cast<char*>(CStringMemoryManagerImpl::Allocate(length + 1));
    std::memcpy(copy, format, length + 1);
    // The bound leaves out a '%' in last place, which has no following character to inspect.
    for (size_t i = 0; i + 1 < length; ++i)
    {
        if (copy[i] != '%')
            continue;
        // Skipping the pair keeps "%%ts" intact; otherwise its second '%' would be taken for the
        // start of "%ts".
        if (copy[i + 1] == '%')
        {
            ++i; // a literal percent sign
            continue;
        }
        if (i + 2 < length && copy[i + 1] == 't' && copy[i + 2] == 's')
        {
            // "%ts" becomes "% s", which has the same length, so the copy can be edited in place.
            copy[i + 1] = ' ';
            i += 2;
        }
    }
    return copy;
}

void CSmartStringFormat::DeleteUpdatedFormatString(char* format)
{
    CStringMemoryManagerImpl::Free(format);
}

namespace
{
// vsnprintf into the target; the target's old block stays alive (and unchanged) while the
// arguments are read, since they may point into it.
void FormatCppInto(holder_type& target, bool append, const char* delimiter, const char* format, va_list args)
{
    if (!format)
        return;
    char* updated = CSmartStringFormat::CreateUpdatedFormatString(format);
    va_list measureArgs;
    va_copy(measureArgs, args);
    // The measuring pass returns the length without the NUL, or a negative value on error, in
    // which case the target stays unchanged. Each pass needs its own va_copy because vsnprintf
    // uses up the list.
    const int count = std::vsnprintf(nullptr, 0, updated, measureArgs);
    va_end(measureArgs);
    if (count >= 0)
    {
        const holder_type keep(target);
        size_t start = 0;
        if (append)
        {
            if (delimiter && !target.IsEmpty())
                target.Append(delimiter, std::strlen(delimiter));
            start = target.GetLength();
        }
        else
            target.Empty();
        const size_t n = static_cast<size_t>(count);
        char* buffer = target.GetBuffer(start + n);
        va_list writeArgs;
        va_copy(writeArgs, args);
        // The size n + 1 leaves room for the NUL. With target "ab", delimiter ", " and output "7",
        // start is 4, n is 1 and the final length is 5.
        std::vsnprintf(buffer + start, n + 1, updated, writeArgs);
        va_end(writeArgs);
        target.SetLength(start + n);
    }
    CSmartStringFormat::DeleteUpdatedFormatString(updated);
}
} // namespace

void CSmartStringFormat::FormatVCpp(const char* format, va_list args)
{
    // FormatCppInto hands only copies of args to vsnprintf; ending the original list remains the
    // caller's job.
    FormatCppInto(*OwnText(), false, nullptr, format, args);
}

void CSmartStringFormat::FormatCpp(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatCppInto(*OwnText(), false, nullptr, format, args);
    va_end(args);
}

CSmartStringFormat::holder_type CSmartStringFormat::FromFormatCpp(const char* format, ...)
{
    // A null format or a failed measurement returns this string as constructed.
    holder_type result;
    va_list args;
    va_start(args, format);
    FormatCppInto(result, false, nullptr, format, args);
    va_end(args);
    return result;
}

void CSmartStringFormat::AppendFormatVCpp(const char* format, va_list args, const char* delimiter)
{
    FormatCppInto(*OwnText(), true, delimiter, format, args);
}

void CSmartStringFormat::AppendFormatCpp(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatCppInto(*OwnText(), true, nullptr, format, args);
    va_end(args);
}

void CSmartStringFormat::AppendFormatWithDelimiterCpp(const char* format, const char* delimiter, ...)
{
    va_list args;
    // va_start has to name the last fixed parameter, which here is delimiter and not format.
    va_start(args, delimiter);
    FormatCppInto(*OwnText(), true, delimiter, format, args);
    va_end(args);
}
} // namespace String
