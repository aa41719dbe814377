/*
 * Parses text into a rapidjson document and reads it through light handles.
 * CJsonManipulator_rapidJson owns the document, and a handle holds a bare pointer into it, so it
 * is usable until that document is reloaded, reset or destroyed. Navigation starts at GetRoot()
 * and makes a new handle for each child found, without copying the value. A whole document and a
 * single subtree are written by the same WriteValue(). The path functions at the end work on the
 * general CJsonValue interface and use no rapidjson types.
 */
#include "vkCore/vkJsonManipulator/JsonManipulator_rapidJson.h"

#include "vkCore/vkExceptions/exception.h"

#include <cstring>

namespace Velkor
{
namespace Json
{

namespace
{

// The shared null value handed out for missing children.
const TRapidValue& SharedNull()
{
    // Static because handles keep its address without owning it.
    static const TRapidValue nullValue;
    return nullValue;
}

template <class TWriter>
XString WriteValue(const TRapidValue& value)
{
    rapidjson::StringBuffer buffer;
    TWriter writer(buffer);
    // Accept() walks the value and its children and reports them to the writer, so a subtree is
    // written just like a whole document.
    value.Accept(writer);
    return XString(buffer.GetString(), buffer.GetSize());
}

XString WriteValue(const TRapidValue& value, bool compact)
{
    if (compact)
        return WriteValue<rapidjson::Writer<rapidjson::StringBuffer>>(value);
    return WriteValue<rapidjson::PrettyWriter<rapidjson::StringBuffer>>(value);
}
} // namespace

// The null allocator makes the document create its own; 1024 is the starting capacity of the parse
// stack. The document begins as null, which counts as not created.
CJsonManipulator_rapidJson::CJsonManipulator_rapidJson(CJsonManipulator* owner)
    : m_owner(owner), m_document(nullptr, 1024)
{
}

void CJsonManipulator_rapidJson::NewDocument()
{
    m_root.reset();
    // An empty object, not null, so that IsDocumentCreated() turns true.
    m_document.SetObject();
}

bool CJsonManipulator_rapidJson::LoadFromBuffer(XString text)
{
    m_root.reset();
    m_text = text;
    // The iterative reader accepts the same texts as the default one, but deep nesting in a
    // loaded file cannot exhaust the stack.
    m_document.Parse<rapidjson::kParseIterativeFlag>(m_text.GetString(), m_text.GetLength());
    m_parseResult = rapidjson::ParseResult(m_document.GetParseError(), m_document.GetErrorOffset());
    if (m_document.HasParseError())
    {
        // Null marks the document as absent, so the owner can try another load after a failure.
        m_document.SetNull();
        return false;
    }
    return true;
}

XString CJsonManipulator_rapidJson::SaveToBuffer(bool compact)
{
    return WriteValue(m_document, compact);
}

XString CJsonManipulator_rapidJson::GetErrorMessage()
{
    if (!m_parseResult.IsError())
        return XString("");
    XString message;
    message.Format("%s (%u)", rapidjson::GetParseError_En(m_parseResult.Code()),
                   static_cast<unsigned>(m_parseResult.Offset()));
    return message;
}

XJsonValue CJsonManipulator_rapidJson::GetRoot()
{
    // Built on first use and shared by later calls until the next load or NewDocument().
    if (!m_root)
        m_root.reset(new CJsonValue_rapidJson(m_owner, &m_document, XString("")));
    return m_root;
}

XJsonValue CJsonManipulator_rapidJson::GetRoot() const
{
    if (!m_root)
        m_root.reset(new CJsonValue_rapidJson(m_owner, &m_document, XString("")));
    return m_root;
}

// ---------------------------------------------------------------------------------------------

void CJsonValue_rapidJson::Refuse()
{
    VK_THROW_EXCEPTION_MSG("RapidJson doesn't support inserting new nodes");
}

XString CJsonValue_rapidJson::SaveToBuffer(bool compact) const
{
    return WriteValue(*m_value, compact);
}

int CJsonValue_rapidJson::GetValueType() const
{
    switch (m_value->GetType())
    {
    case rapidjson::kObjectType: return enmJsonObject;
    case rapidjson::kArrayType: return enmJsonArray;
    case rapidjson::kStringType: return enmJsonString;
    // rapidjson has separate types for false and true; both map to one here.
    case rapidjson::kFalseType:
    case rapidjson::kTrueType: return enmJsonBool;
    case rapidjson::kNumberType: return enmJsonNumber;
    default: return enmJsonNull;
    }
}

unsigned long CJsonValue_rapidJson::GetChildsCount() const
{
    if (m_value->IsObject())
        return m_value->MemberCount();
    if (m_value->IsArray())
        return m_value->Size();
    return 0;
}

XJsonValue CJsonValue_rapidJson::Missing(bool emptyIfMissing) const
{
    if (emptyIfMissing)
        return XJsonValue();
    // Lets a caller go on reading without a pointer test, since this handle behaves as a JSON null
    // with no children.
    return XJsonValue(new CJsonValue_rapidJson(m_manipulator, &SharedNull(), XString("")));
}

XJsonValue CJsonValue_rapidJson::GetChild(unsigned long index, bool emptyIfMissing) const
{
    // An index past the end is treated as a missing child.
    if (index >= GetChildsCount())
        return Missing(emptyIfMissing);
    if (m_value->IsObject())
    {
        // Members count in document order: in {"a":1,"b":2} index 1 gives the value 2 with the
        // name "b", and index 2 was turned away above.
        const auto member = m_value->MemberBegin() + static_cast<rapidjson::SizeType>(index);
        return XJsonValue(new CJsonValue_rapidJson(m_manipulator, &member->value,
                                                   XString(member->name.GetString(), member->name.GetStringLength())));
    }
    // Scalars have a count of 0 and never get here, so this value is an array.
    return XJsonValue(
        new CJsonValue_rapidJson(m_manipulator, &(*m_value)[static_cast<rapidjson::SizeType>(index)], XString("")));
}

XJsonValue CJsonValue_rapidJson::GetChild(const char* name, bool emptyIfMissing) const
{
    if (!name || !m_value->IsObject())
        return Missing(emptyIfMissing);
    const size_t length = std::strlen(name);
    // The first match wins, so {"a":1,"a":2} gives 1 for "a". Lengths are compared first so that
    // memcmp stays inside the member's name.
    for (auto member = m_value->MemberBegin(); member != m_value->MemberEnd(); ++member)
        if (member->name.GetStringLength() == length && std::memcmp(member->name.GetString(), name, length) == 0)
            return XJsonValue(new CJsonValue_rapidJson(m_manipulator, &member->value, XString("")));
    return Missing(emptyIfMissing);
}

XString CJsonValue_rapidJson::OwnText(const TRapidValue& value)
{
    if (value.IsFalse())
        return XString("false");
    if (value.IsTrue())
        return XString("true");
    if (value.IsString())
        return XString(value.GetString(), value.GetStringLength());
    if (value.IsNumber())
        return XString(XString::FromDouble(value.GetDouble()));
    // Objects, arrays and null have no text of their own.
    return String::NullString();
}

XString CJsonValue_rapidJson::GetStringValue(const char* name)
{
    if (!name)
        return OwnText(*m_value);
    XJsonValue child = GetChild(name, true);
    if (!child)
        return String::NullString();
    // GetChild() of this class creates no other handle type, so the static cast holds.
    return OwnText(*static_cast<CJsonValue_rapidJson&>(*child).m_value);
}

} // namespace Json

// ---------------------------------------------------------------------------------------------

XJsonValue CJsonValue::GetChildByPath(const char* path)
{
    // The empty deleter keeps this pointer from deleting an object it does not own; it is valid
    // only while this value lives.
    XJsonValue current(this, [](CJsonValue*) {});
    std::string rest = path ? path : "";
    if (!rest.empty() && rest[0] == '/')
        rest.erase(0, 1);
    if (rest.empty())
        return current;
    size_t start = 0;
    // For "/a/b" the leading slash is already gone, so "a" is looked up from position 0 and "b"
    // from position 2. A missing step, or a named step into an array, gives an empty pointer and
    // ends the loop.
    while (current)
    {
        const size_t slash = rest.find('/', start);
        const std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        current = current->GetChild(part.c_str(), true);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return current;
}

XString CJsonValue::GetStringValuePath(const char* path)
{
    XJsonValue found = GetChildByPath(path);
    if (!found)
        return XString(XString::GetNullString());
    return found->GetStringValue(nullptr);
}

} // namespace Velkor
