#pragma once

// Velkor::CException, the one exception type, and the raise macros.

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkDebug/locationInfo.h"

#include <boost/current_function.hpp>
#include <boost/exception/exception.hpp>
#include <boost/exception/info.hpp>
#include <boost/exception/get_error_info.hpp>
#include <boost/throw_exception.hpp>

#include <exception>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

namespace Velkor
{
struct tag_exception_message
{
};
struct tag_exception_trace_data
{
};
struct tag_exception_debug_data
{
};
struct tag_exception_location
{
};
struct tag_exception_location_file
{
};
struct tag_exception_location_line
{
};
struct tag_exception_owner
{
};
struct tag_exception_error_number
{
};
struct tag_exception_error_code
{
};

typedef boost::error_info<tag_exception_message, XString> exception_message;
typedef boost::error_info<tag_exception_trace_data, XString> exception_trace_data;
typedef boost::error_info<tag_exception_debug_data, XString> exception_debug_data;
typedef boost::error_info<tag_exception_location, XString> exception_location;
typedef boost::error_info<tag_exception_location_file, XString> exception_location_file;
typedef boost::error_info<tag_exception_location_line, long> exception_location_line;
typedef boost::error_info<tag_exception_owner, XString> exception_owner;
typedef boost::error_info<tag_exception_error_number, long> exception_error_number;
typedef boost::error_info<tag_exception_error_code, XString> exception_error_code;

// Field lines of the diagnostic text ("label: value\n"); found by Boost
// through argument-dependent look-up.
std::string to_string(const exception_message& v);
std::string to_string(const exception_trace_data& v);
std::string to_string(const exception_debug_data& v);
std::string to_string(const exception_location& v);
std::string to_string(const exception_location_file& v);
std::string to_string(const exception_location_line& v);
std::string to_string(const exception_owner& v);
std::string to_string(const exception_error_number& v);
std::string to_string(const exception_error_code& v);

namespace ExceptionDetail
{
template <class... TArgs>
inline XString Format(const char* format, TArgs&&... args)
{
    return XString(String::CSmartStringFormat::FromFormat(format, std::forward<TArgs>(args)...));
}

// Makes the record TInfo of a printf-style format with its arguments, or of a text as it stands.
template <class TInfo>
struct stFormatted
{
    template <class... TArgs>
    TInfo operator()(const char* format, TArgs&&... args) const
    {
        return TInfo(Format(format, std::forward<TArgs>(args)...));
    }
    template <class TFirst, class... TArgs>
    TInfo operator()(const XString& format, TFirst&& first, TArgs&&... args) const
    {
        return TInfo(Format(format.GetString(), std::forward<TFirst>(first), std::forward<TArgs>(args)...));
    }
    TInfo operator()(const XString& text) const { return TInfo(text); }
};
} // namespace ExceptionDetail

inline constexpr ExceptionDetail::stFormatted<exception_message> exception_formatted_message{};
inline constexpr ExceptionDetail::stFormatted<exception_trace_data> exception_formatted_trace_data{};

class CException : public virtual std::exception, public virtual boost::exception
{
public:
    CException();
    CException(const CException& other);
    CException& operator=(const CException& other);
    ~CException() noexcept override;

    const char* what() const noexcept override;

    void SetMessage(const XString& message);
    template <class... TArgs>
    void SetMessageFmt(const XString& format, TArgs&&... args)
    {
        SetMessage(ExceptionDetail::Format(format.GetString(), std::forward<TArgs>(args)...));
    }
    XString GetMessage() const;

    template <class... TArgs>
    void SetTraceData(const XString& format, TArgs&&... args)
    {
        SetTraceDataText(ExceptionDetail::Format(format.GetString(), std::forward<TArgs>(args)...));
    }
    template <class... TArgs>
    void AppendTraceData(const XString& format, TArgs&&... args)
    {
        AppendTraceDataText(ExceptionDetail::Format(format.GetString(), std::forward<TArgs>(args)...));
    }
    XString GetTraceData() const;

    void SetDebugData(const XString& data);
    void AppendDebugData(const XString& data);
    XString GetDebugData() const;

    void SetLocation(XString location);
    XString GetLocation() const;
    void SetLocationFile(XString file);
    XString GetLocationFile() const;
    void SetLocationLine(long line);
    long GetLocationLine() const;
    void SetExceptionOwner(XString owner);
    XString GetExceptionOwner() const;
    void SetErrorNumber(long number);
    long GetErrorNumber() const;
    void SetErrorCode(XString code);
    XString GetErrorCode() const;

    void SetDynamicParam(XString name, XString value);
    XString GetDynamicParam(XString name) const;

    // Boost's verbose diagnostic layout with the fields of this class in
    // their fixed order, followed by fields of other tags.
    XString GetDiagnosticInformation() const;

private:
    void SetTraceDataText(const XString& text);
    void AppendTraceDataText(const XString& line);

    std::map<XString, XString> m_dynamicParams;
};

// A place in a file as messages name it: "file:line", the file alone where the line is not set
// (not positive, or the null integer).
XString PlaceText(const XString& file, long line);

// The dynamic parameter that holds a failure's cause in its own words (a parser's, a server's).
inline constexpr char kReasonParam[] = "reason";

class CExceptionHelper
{
public:
    // Writes the exception once to the "exception" channel; nothing is built
    // when the channel is inactive.
    static const CException& LogException(const CException& exception);
    static const std::exception& LogException(const std::exception& exception);

    // Logs through the overload that fits and hands the object on with its
    // own static type (used by the raise macros).
    template <class E>
    static const E& LogAndPass(const E& exception)
    {
        if constexpr (std::is_base_of<CException, E>::value)
            LogException(static_cast<const CException&>(exception));
        else if constexpr (std::is_base_of<std::exception, E>::value)
            LogException(static_cast<const std::exception&>(exception));
        return exception;
    }

    CExceptionHelper() = delete;
};
} // namespace Velkor

// Builds, logs and throws: the throw location is attached to the thrown copy
// only after the exception has been logged.
#define VK_THROW_EXCEPTION(exceptionExpression)                                                                        \
    ::boost::throw_exception(::Velkor::CExceptionHelper::LogAndPass(exceptionExpression),                              \
                             ::boost::source_location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION))

#define VK_THROW_EXCEPTION_MSG(...)                                                                                    \
    VK_THROW_EXCEPTION(::Velkor::CException() << ::Velkor::exception_formatted_message(__VA_ARGS__))

// Boost code that throws through BOOST_THROW_EXCEPTION after this point is
// logged the same way.
#undef BOOST_THROW_EXCEPTION
#define BOOST_THROW_EXCEPTION(x)                                                                                       \
    ::boost::throw_exception(::Velkor::CExceptionHelper::LogAndPass(x),                                                \
                             ::boost::source_location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION))
