/*
 * Turns a pair of class and type texts into two numeric codes and answers the descriptive text
 * queries from them. The three constructors all pass through InitFromStringType, which looks both
 * texts up in fixed tables and ends with TestTypeInvariants, so an object that finishes
 * construction holds an allowed pair. The class is read before the type because it may preset the
 * type code, which a type text then replaces.
 */
#include "Logic/ormAttributes/ormAttributeDataType.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <strings.h>

namespace Logic
{
namespace
{
struct stKeyword
{
    const char* text;
    int32_t code;
};

// Searched by keyword and each row carries its own code, so the row order is free here, unlike in
// s_types.
const stKeyword s_classes[] = {
    {"attribute", COrmAttributeDataType::enmClassAttribute}, {"struct", COrmAttributeDataType::enmClassStruct},
    {"group", COrmAttributeDataType::enmClassGroup},         {"unordered", COrmAttributeDataType::enmClassUnordered},
    {"ordered", COrmAttributeDataType::enmClassOrdered},     {"indexed", COrmAttributeDataType::enmClassIndexed},
};

// The position is the type code: "bool-nn" at index 4 gives enmTypeBoolNN. An entry inserted or
// moved without the same change in TenmAttributeType shifts the codes behind it. The 17 entries
// fill 0 to 16, and enmTypeContainer follows at 17 without a keyword.
const char* const s_types[] = {"string",        "integer",          "float",        "bool",         "bool-nn",
                               "color",         "read-only-string", "enum",         "enumEditable", "pathRelative",
                               "pathAbsolute",  "fileRelative",     "fileAbsolute", "entity",       "field",
                               "fieldEditable", "fieldOrAlias"};

bool SameNoCase(const XString& text, const char* keyword)
{
    return strcasecmp(text.GetString(), keyword) == 0;
}
} // namespace

COrmAttributeDataType::COrmAttributeDataType(XString classText, XString typeText)
    : m_typeCode(enmTypeNone), m_classCode(enmClassNone)
{
    InitFromStringType(classText, typeText);
}

COrmAttributeDataType::COrmAttributeDataType(Velkor::CXmlElement& element)
    : m_typeCode(enmTypeNone), m_classCode(enmClassNone)
{
    const XString classText = element.GetAttribute("class");
    InitFromStringType(classText, element.GetAttribute("type"));
}

COrmAttributeDataType::COrmAttributeDataType(boost::shared_ptr<Velkor::CXmlElement> element)
    : m_typeCode(enmTypeNone), m_classCode(enmClassNone)
{
    if (!element)
    {
        InitFromStringType(String::NullString(), String::NullString());
        return;
    }
    const XString classText = element->GetAttribute("class");
    InitFromStringType(classText, element->GetAttribute("type"));
}

void COrmAttributeDataType::InitFromStringType(XString classText, XString typeText)
{
    m_class = classText;
    m_type = typeText;
    // Reset first, because this method is public and may run on an object that already holds a
    // pair.
    m_typeCode = enmTypeNone;
    m_classCode = enmClassNone;

    // Just a null class is skipped. An empty text that is not null enters the search, matches no
    // keyword and raises.
    if (!classText.IsNull())
    {
        bool known = false;
        for (const stKeyword& keyword : s_classes)
        {
            if (!SameNoCase(classText, keyword.text))
                continue;
            m_classCode = keyword.code;
            // Every class but "attribute" presets the container type, which stands if no type text
            // follows. "ordered" alone ends as class 4 and type 17; "ordered" with "integer" ends
            // as class 4 and type 1.
            if (keyword.code != enmClassAttribute)
                m_typeCode = enmTypeContainer;
            known = true;
            break;
        }
        if (!known)
            VK_THROW_EXCEPTION_MSG("Unknown attribute class [%ts]", classText);
    }

    if (!typeText.IsNullOrEmpty())
    {
        bool known = false;
        for (int32_t code = 0; code < static_cast<int32_t>(sizeof(s_types) / sizeof(s_types[0])); ++code)
        {
            if (SameNoCase(typeText, s_types[code]))
            {
                m_typeCode = code;
                known = true;
                break;
            }
        }
        if (!known)
        {
            // The text is not empty here, so its first character can be read. "/x" becomes a
            // reference, "x" raises.
            if (typeText.GetString()[0] != '/')
                VK_THROW_EXCEPTION_MSG("Unknown attribute type [%ts] in class [%ts]", typeText, classText);
            m_typeCode = enmTypeReferenceToAnotherElement;
        }
    }
    TestTypeInvariants();
}

void COrmAttributeDataType::TestTypeInvariants()
{
    // Also true for a reference to another element, which the variable's name does not say.
    const bool containerOrNone =
        m_typeCode == enmTypeContainer || m_typeCode == enmTypeReferenceToAnotherElement || m_typeCode == enmTypeNone;
    // "struct" with "string" raises, and so does "attribute" without a type. The other classes,
    // and no class, accept every type code.
    if ((m_classCode == enmClassStruct && !containerOrNone) || (m_classCode == enmClassAttribute && containerOrNone))
        VK_THROW_EXCEPTION_MSG("Invalid class and type combination [%ts] and [%ts]", m_class, m_type);
}

XString COrmAttributeDataType::GetTypeAsString() const
{
    XString text;
    text.Format("class: [%ts], type: [%ts]", m_class, m_type);
    return text;
}

XString COrmAttributeDataType::GetClassKindAsString() const
{
    switch (m_classCode)
    {
    case enmClassNone: return String::NullString();
    case enmClassAttribute: return XString("scalar");
    case enmClassGroup: return XString("group");
    case enmClassStruct: return XString("struct");
    case enmClassOrdered:
    case enmClassUnordered:
    case enmClassIndexed: return XString("container");
    }
    // Reached only by a class code outside TenmAttributeClass.
    VK_CHECK(false, "GetClassKindAsString");
    return String::NullString();
}

XString COrmAttributeDataType::GetTypeKindAsString() const
{
    if (m_typeCode == enmTypeContainer)
        return XString("container");
    // A reference has no kind text of its own and reads the same as no type.
    if (m_typeCode == enmTypeReferenceToAnotherElement || m_typeCode == enmTypeNone)
        return String::NullString();
    return XString("scalar");
}
} // namespace Logic
