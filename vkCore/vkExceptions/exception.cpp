#include "vkCore/vkExceptions/exception.h"

#include <boost/core/demangle.hpp>
#include <boost/exception/diagnostic_information.hpp>

#include <sstream>
#include <typeinfo>

namespace Velkor
{
namespace
{
// While set, the fields of this class give no line of their own in
// Boost's field text, so that only other tags' fields remain.
thread_local bool t_skipOwnFields = false;

std::string FieldLine(const char* label, const XString& value)
{
    if (t_skipOwnFields)
        return std::string();
    std::string line(label);
    line += ": ";
    line += value.GetString();
    line += '\n';
    return line;
}

std::string FieldLine(const char* label, long value)
{
    if (t_skipOwnFields)
        return std::string();
    return std::string(label) + ": " + std::to_string(value) + '\n';
}

template <class TInfo>
XString GetText(const CException& e)
{
    if (const XString* value = boost::get_error_info<TInfo>(e))
        return *value;
    return String::NullString();
}

template <class TInfo>
long GetNumber(const CException& e)
{
    if (const long* value = boost::get_error_info<TInfo>(e))
        return *value;
    return 0;
}

template <class TInfo>
void AppendField(std::ostringstream& out, const CException& e, const char* label)
{
    if (const auto* value = boost::get_error_info<TInfo>(e))
        out << FieldLine(label, *value);
}

struct SkipOwnFieldsScope
{
    SkipOwnFieldsScope() { t_skipOwnFields = true; }
    ~SkipOwnFieldsScope() { t_skipOwnFields = false; }
};
} // namespace

std::string to_string(const exception_message& v)
{
    return FieldLine("exception_message", v.value());
}
std::string to_string(const exception_trace_data& v)
{
    return FieldLine("exception_trace_data", v.value());
}
std::string to_string(const exception_debug_data& v)
{
    return FieldLine("exception_debug_data", v.value());
}
std::string to_string(const exception_location& v)
{
    return FieldLine("exception_location", v.value());
}
std::string to_string(const exception_location_file& v)
{
    return FieldLine("exception_location_file", v.value());
}
std::string to_string(const exception_location_line& v)
{
    return FieldLine("exception_location_line", v.value());
}
std::string to_string(const exception_owner& v)
{
    return FieldLine("exception_owner", v.value());
}
std::string to_string(const exception_error_number& v)
{
    return FieldLine("exception_error_number", v.value());
}
std::string to_string(const exception_error_code& v)
{
    return FieldLine("exception_error_code", v.value());
}

CException::CException() = default;
CException::CException(const CException& other) = default;
CException& CException::operator=(const CException& other) = default;
CException::~CException() noexcept = default;

const char* CException::what() const noexcept
{
    return std::exception::what();
}

void CException::SetMessage(const XString& message)
{
    *this << exception_message(message);
}
XString CException::GetMessage() const
{
    return GetText<exception_message>(*this);
}

void CException::SetTraceDataText(const XString& text)
{
    *this << exception_trace_data(text);
}

void CException::AppendTraceDataText(const XString& line)
{
    XString text = GetTraceData();
    if (text.IsNull())
        text = XString("");
    text.AppendWithDelimiter(line.GetString(), "\n", String::CSmartStringManipulation::AppendModeJoin);
    SetTraceDataText(text);
}

XString CException::GetTraceData() const
{
    return GetText<exception_trace_data>(*this);
}

void CException::SetDebugData(const XString& data)
{
    *this << exception_debug_data(data);
}

void CException::AppendDebugData(const XString& data)
{
    XString text = GetDebugData();
    if (text.IsNull())
        text = XString("");
    text.AppendWithDelimiter(data.GetString(), "\n\n", String::CSmartStringManipulation::AppendModeJoin);
    SetDebugData(text);
}

XString CException::GetDebugData() const
{
    return GetText<exception_debug_data>(*this);
}

void CException::SetLocation(XString location)
{
    *this << exception_location(location);
}
XString CException::GetLocation() const
{
    return GetText<exception_location>(*this);
}
void CException::SetLocationFile(XString file)
{
    *this << exception_location_file(file);
}
XString CException::GetLocationFile() const
{
    return GetText<exception_location_file>(*this);
}
void CException::SetLocationLine(long line)
{
    *this << exception_location_line(line);
}
long CException::GetLocationLine() const
{
    return GetNumber<exception_location_line>(*this);
}
void CException::SetExceptionOwner(XString owner)
{
    *this << exception_owner(owner);
}
XString CException::GetExceptionOwner() const
{
    return GetText<exception_owner>(*this);
}
void CException::SetErrorNumber(long number)
{
    *this << exception_error_number(number);
}
long CException::GetErrorNumber() const
{
    return GetNumber<exception_error_number>(*this);
}
void CException::SetErrorCode(XString code)
{
    *this << exception_error_code(code);
}
XString CException::GetErrorCode() const
{
    return GetText<exception_error_code>(*this);
}

void CException::SetDynamicParam(XString name, XString value)
{
    m_dynamicParams[name] = value;
}

XString CException::GetDynamicParam(XString name) const
{
    auto it = m_dynamicParams.find(name);
    if (it == m_dynamicParams.end())
        return String::NullString();
    return it->second;
}

XString CException::GetDiagnosticInformation() const
{
    std::ostringstream out;

    const char* const* file = boost::get_error_info<boost::throw_file>(*this);
    const int* line = boost::get_error_info<boost::throw_line>(*this);
    const char* const* function = boost::get_error_info<boost::throw_function>(*this);
    if (!file && !line && !function)
        out << "Throw location unknown (consider using BOOST_THROW_EXCEPTION)\n";
    else
    {
        if (file)
        {
            out << *file;
            if (line)
                out << '(' << *line << "): ";
        }
        out << "Throw in function " << (function ? *function : "(unknown)") << '\n';
    }

    out << "Dynamic exception type: " << boost::core::demangle(typeid(*this).name()) << '\n';
    const char* whatText = what();
    out << "std::exception::what: " << (whatText ? whatText : "(null)") << '\n';

    AppendField<exception_message>(out, *this, "exception_message");
    AppendField<exception_trace_data>(out, *this, "exception_trace_data");
    AppendField<exception_debug_data>(out, *this, "exception_debug_data");
    AppendField<exception_location>(out, *this, "exception_location");
    AppendField<exception_location_file>(out, *this, "exception_location_file");
    AppendField<exception_location_line>(out, *this, "exception_location_line");
    AppendField<exception_owner>(out, *this, "exception_owner");
    AppendField<exception_error_number>(out, *this, "exception_error_number");
    AppendField<exception_error_code>(out, *this, "exception_error_code");

    // Fields of other subsystems' tags, in Boost's order.
    {
        SkipOwnFieldsScope skip;
        if (const char* others = boost::exception_detail::get_diagnostic_information(*this, ""))
            out << others;
    }

    const std::string text = out.str();
    return XString(text.c_str(), text.size());
}
} // namespace Velkor
