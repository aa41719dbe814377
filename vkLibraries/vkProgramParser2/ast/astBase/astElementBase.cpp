#include "vkLibraries/vkProgramParser2/ast/astBase/astElementBase.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringJoin.h"

namespace ProgramParser2
{

void CAstElementBase::InitObject(Velkor::Containers::CObjectIntrospection& introspection)
{
    Velkor::Containers::CObject::InitObject(introspection);
}

XString CAstElementBase::GetElementType() const
{
    VK_THROW_EXCEPTION_MSG("Not implemented");
}

CAstElementBase* CAstElementBase::Duplicate() const
{
    VK_THROW_EXCEPTION_MSG("Not implemented");
}

bool CAstElementBase::IsElementType(const char* kind) const
{
    return GetElementType() == kind;
}

XString CAstElementBase::GetDebugRepresentation(bool withEmptyValues) const
{
    XString result("`");
    result += GetElementType();
    result += "` [";
    result += GetDebugObjectValues(withEmptyValues);
    result += "]";
    return result;
}

XString CAstElementBase::GetDebugObjectValues(bool withEmptyValues) const
{
    // The introspection is filled on first demand; the object itself does not change.
    auto& self = const_cast<CAstElementBase&>(*this);
    XString result("");
    for (const auto& entry : self.GetIntrospection().GetPropertiesList())
    {
        if (entry.m_name == "content-before" || entry.m_name == "content-after" || entry.m_name == "group-begin" ||
            entry.m_name == "group-end")
            continue;
        const XString value = entry.m_property->GetValueAsString();
        if (!withEmptyValues && value.IsNullOrEmpty())
            continue;
        if (!result.IsEmpty())
            result += ",";
        result.AppendFormat("%ts='%ts'", entry.m_name, value);
    }
    return result;
}

CAstElement::CAstElement(const XString& name)
{
    m_name.Set(name);
    m_fullName.Set(name);
}

void CAstElement::InitObject(Velkor::Containers::CObjectIntrospection& introspection)
{
    CAstElementBase::InitObject(introspection);
    introspection.RegisterProperty(m_contentAfter, "content-after");
    introspection.RegisterProperty(m_contentBefore, "content-before");
    introspection.RegisterProperty(m_content, "content");
    introspection.RegisterProperty(m_name, "name");
    introspection.RegisterProperty(m_fullName, "full-name");
    introspection.RegisterProperty(m_memberAccessModifier, "member-access-modifier");
}

CAstElementBase* CAstElement::Duplicate() const
{
    VK_THROW_EXCEPTION_MSG("Not implemented");
}

XString CAstElement::GetContent() const
{
    return m_content.Get();
}

void CAstElement::SetContent(XString content)
{
    m_content.Set(content);
}

void CAstElement::SetModifiedFlag(bool modified)
{
    m_modified = modified;
}

XString CAstElement::ConvertToCodeBefore()
{
    return CodeText(m_contentBefore.Get());
}

XString CAstElement::ConvertToCodeAfter()
{
    return CodeText(m_contentAfter.Get());
}

XString CAstElement::ConvertToCode()
{
    return CodeText(m_content.Get());
}

XString CAstElement::GetCustomElementHash(bool) const
{
    XString hash = GetElementType();
    if (!m_fullName.Get().IsNullOrEmpty())
        return hash + ":" + m_fullName.Get();
    if (!m_name.Get().IsNullOrEmpty())
        return hash + ":" + m_name.Get();
    return hash;
}

XString CAstElement::GetNamespace() const
{
    const XString& fullName = m_fullName.Get();
    if (fullName.IsNullOrEmpty())
        return XString("");
    const size_t last = fullName.ReverseFind("\\");
    if (last == size_t(-1))
        return XString("");
    return XString(fullName.Left(last));
}

CAstHierachyElement::CAstHierachyElement(const XString& name) : CAstElement(name) {}

void CAstHierachyElement::InitObject(Velkor::Containers::CObjectIntrospection& introspection)
{
    CAstElement::InitObject(introspection);
    introspection.RegisterProperty(m_groupBegin, "group-begin");
    introspection.RegisterProperty(m_groupEnd, "group-end");
    introspection.RegisterChild(m_elements, "Elements");
}

CAstElementBase* CAstHierachyElement::Duplicate() const
{
    VK_THROW_EXCEPTION_MSG("Not implemented");
}

XString CAstHierachyElement::GetContent() const
{
    VK_CHECK(false, "CAstHierachyElement::GetContent is not meant to be called");
    return XString("");
}

void CAstHierachyElement::SetContent(XString)
{
    VK_CHECK(false, "CAstHierachyElement::SetContent is not meant to be called");
}

void CAstHierachyElement::SetModifiedFlag(bool modified)
{
    CAstElement::SetModifiedFlag(modified);
    for (auto& child : m_elements)
        child->SetModifiedFlag(modified);
}

XString CAstHierachyElement::ConvertToCodeBefore()
{
    XString text(CodeText(m_contentBefore.Get()));
    text += CodeText(m_groupBegin.Get());
    return text;
}

XString CAstHierachyElement::ConvertToCodeAfter()
{
    XString text(CodeText(m_groupEnd.Get()));
    text += CodeText(m_contentAfter.Get());
    return text;
}

XString CAstHierachyElement::GetCustomElementHash(bool withChilds) const
{
    XString hash = CAstElement::GetCustomElementHash(withChilds);
    if (!withChilds || m_elements.empty())
        return hash;
    std::setEx<XString> hashes;
    for (const auto& child : m_elements)
        hashes.insert(child->GetCustomElementHash(true));
    hash += "(";
    hash += String::JoinRange(hashes.begin(), hashes.end(), ",", "");
    hash += ")";
    return hash;
}

void CAstHierachyElement::onChildElementAddedToChildList(CAstElement& child)
{
    NotifyEvent(1, &child);
}

TAstElementsIterator CAstHierachyElement::GetIteratorForChild(CAstElement& child)
{
    for (auto it = m_elements.begin(); it != m_elements.end(); ++it)
        if (it->get() == &child)
            return it;
    VK_THROW_EXCEPTION_MSG("Can't find passed element[%ts] in parent element [%ts]",
                           child.GetDebugRepresentation(false), GetDebugRepresentation(false));
}

CAstElement& CAstHierachyElement::AddAstElementByIterator(TAstElementsIterator position, CAstElement& element)
{
    CAstElement& stored = **m_elements.InsertDuplicate(position, element);
    stored.SetModifiedFlag(true);
    onChildElementAddedToChildList(stored);
    return stored;
}

bool CAstHierachyElement::ReplaceAstElementByIterator(TAstElementsIterator position, CAstElement& element)
{
    CAstElement& stored = **m_elements.InsertDuplicate(position, element);
    m_elements.Erase(position);
    stored.SetModifiedFlag(true);
    onChildElementAddedToChildList(stored);
    return true;
}

bool CAstHierachyElement::RemoveAstElementByIterator(TAstElementsIterator position)
{
    m_elements.Erase(position);
    return true;
}

} // namespace ProgramParser2
