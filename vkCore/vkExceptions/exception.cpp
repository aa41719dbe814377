/*
 * Stores the fields of an exception as Boost error_info records attached to the object, one record
 * per tag, and turns them into text. Setters attach a record, and getters look it up again with a
 * fallback for a field that was not set. Dynamic parameters live apart from the records in a plain
 * map. The diagnostic text is built in two passes: the class's own fields in a fixed order, then
 * Boost's own listing with those fields muted through a thread-local flag, so that no field
 * appears twice.
 */
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"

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

// One line of a text field, or an empty string while the flag is set. Both the fixed-order pass
// and Boost's to_string hooks come through here, so the flag must be clear during the first and
// set during the second.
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

// The number form: label "exception_error_number" with 5 gives "exception_error_number: 5\n".
std::string FieldLine(const char* label, long value)
{
    if (t_skipOwnFields)
        return std::string();
    return std::string(label) + ": " + std::to_string(value) + '\n';
}

// An unset field reads as the null string, which lets Appended tell it apart by IsNull.
template <class TInfo>
XString GetText(const CException& e)
{
    if (const XString* value = boost::get_error_info<TInfo>(e))
        return *value;
    return String::NullString();
}

// An unset number reads as 0, the same as a number set to 0; only the diagnostic text shows the
// difference.
template <class TInfo>
long GetNumber(const CException& e)
{
    if (const long* value = boost::get_error_info<TInfo>(e))
        return *value;
    return 0;
}

// Writes nothing for an unset field, while a number set to 0 still gets its line. The record's
// value type picks the FieldLine overload.
template <class TInfo>
void AppendField(std::ostringstream& out, const CException& e, const char* label)
{
    if (const auto* value = boost::get_error_info<TInfo>(e))
        out << FieldLine(label, *value);
}

// The text, a null one read as empty, with the line joined on after the delimiter.
XString Appended(XString text, const XString& line, const char* delimiter)
{
    if (text.IsNull())
        text = XString("");
    text.AppendWithDelimiter(line.GetString(), delimiter, String::CSmartStringManipulation::AppendModeJoin);
    return text;
}

// Clears the flag on every way out, including an exception thrown while Boost builds its text; a
// flag left set would blank the own fields of later texts on this thread.
struct SkipOwnFieldsScope
{
    SkipOwnFieldsScope() { t_skipOwnFields = true; }
    ~SkipOwnFieldsScope() { t_skipOwnFields = false; }
};
} // namespace

// Boost's text of a field: its record's name and its value.
#define VK_EXCEPTION_FIELD_TEXT(Info)                                                                                  \
    std::string to_string(const Info& v)                                                                               \
    {                                                                                                                  \
        return FieldLine(#Info, v.value());                                                                            \
    }
// These overloads must stay in the namespace of the tags, where Boost's look-up finds them. The
// macro's argument becomes the label, so renaming a record changes the text.
VK_EXCEPTION_FIELD_TEXT(exception_message)
VK_EXCEPTION_FIELD_TEXT(exception_trace_data)
VK_EXCEPTION_FIELD_TEXT(exception_debug_data)
VK_EXCEPTION_FIELD_TEXT(exception_location)
VK_EXCEPTION_FIELD_TEXT(exception_location_file)
VK_EXCEPTION_FIELD_TEXT(exception_location_line)
VK_EXCEPTION_FIELD_TEXT(exception_owner)
VK_EXCEPTION_FIELD_TEXT(exception_error_number)
VK_EXCEPTION_FIELD_TEXT(exception_error_code)
#undef VK_EXCEPTION_FIELD_TEXT

CException::CException() = default;
CException::CException(const CException& other) = default;
CException& CException::operator=(const CException& other) = default;
CException::~CException() noexcept = default;

// Gives the standard base's text and not the message; callers that want the message use GetMessage
// or the diagnostic text.
const char* CException::what() const noexcept
{
    return std::exception::what();
}

// Attaching a record replaces an earlier one with the same tag, so the last message set wins.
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

// Reads the whole text, joins the line on and stores the result as a new record.
void CException::AppendTraceDataText(const XString& line)
{
    SetTraceDataText(Appended(GetTraceData(), line, "\n"));
}

XString CException::GetTraceData() const
{
    return GetText<exception_trace_data>(*this);
}

void CException::SetDebugData(const XString& data)
{
    *this << exception_debug_data(data);
}

// Works like the trace data, but with a blank line between the blocks instead of a single line
// break.
void CException::AppendDebugData(const XString& data)
{
    SetDebugData(Appended(GetDebugData(), data, "\n\n"));
}

XString CException::GetDebugData() const
{
    return GetText<exception_debug_data>(*this);
}

// The records set and read as they stand: the accessors' name, the value type, the record and
// its reader.
#define VK_EXCEPTION_RECORDS(X)                                                                                        \
    X(Location, XString, exception_location, GetText)                                                                  \
    X(LocationFile, XString, exception_location_file, GetText)                                                         \
    X(LocationLine, long, exception_location_line, GetNumber)                                                          \
    X(ExceptionOwner, XString, exception_owner, GetText)                                                               \
    X(ErrorNumber, long, exception_error_number, GetNumber)                                                            \
    X(ErrorCode, XString, exception_error_code, GetText)

// Writes one setter and getter pair for each row of the table. The row for ErrorNumber gives
// SetErrorNumber, which attaches exception_error_number, and GetErrorNumber, which reads it with
// GetNumber and so returns 0 when unset.
#define VK_EXCEPTION_ACCESSORS(Name, Type, Info, Read)                                                                 \
    void CException::Set##Name(Type value)                                                                             \
    {                                                                                                                  \
        *this << Info(value);                                                                                          \
    }                                                                                                                  \
    Type CException::Get##Name() const                                                                                 \
    {                                                                                                                  \
        return Read<Info>(*this);                                                                                      \
    }
VK_EXCEPTION_RECORDS(VK_EXCEPTION_ACCESSORS)
#undef VK_EXCEPTION_ACCESSORS
#undef VK_EXCEPTION_RECORDS

void CException::SetDynamicParam(XString name, XString value)
{
    // A name already present gets the new value. The map is no Boost record, so these parameters
    // do not show up in the diagnostic text.
    m_dynamicParams[name] = value;
}

XString CException::GetDynamicParam(XString name) const
{
    // Uses find because operator[] would insert an empty entry, which a const method cannot do.
    auto it = m_dynamicParams.find(name);
    if (it == m_dynamicParams.end())
        return String::NullString();
    return it->second;
}

XString CException::GetDiagnosticInformation() const
{
    std::ostringstream out;

    // The raise macros attach the throw location after logging, so text built for the log of a
    // freshly made exception takes the "unknown" branch, while text built in a catch block can
    // name the place.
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

    // typeid on the object yields its run-time type, so a class derived from CException is shown
    // under its own name.
    out << "Dynamic exception type: " << boost::core::demangle(typeid(*this).name()) << '\n';
    const char* whatText = what();
    out << "std::exception::what: " << (whatText ? whatText : "(null)") << '\n';

    // The order of these calls is the order of the fields in the text. A new field needs a line
    // here as well as its to_string, since the second pass mutes every field that goes through
    // FieldLine.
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
        // Boost calls to_string for each attached record; the own ones now return empty strings.
        // The scope must start after the calls above, which would otherwise write nothing.
        SkipOwnFieldsScope skip;
        if (const char* others = boost::exception_detail::get_diagnostic_information(*this, ""))
            out << others;
    }

    const std::string text = out.str();
    return XString(text.c_str(), text.size());
}

XString PlaceText(const XString& file, long line)
{
    if (line <= 0 || line == kNullInteger)
        return file;
    return XString(XString::FromFormat("%ts:%d", file, line));
}
} // namespace Velkor
