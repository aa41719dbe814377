/*
 * Turns annotation elements back into code and registers their properties for introspection. An
 * annotation writes either its stored source text or its parts, and the conversion methods must
 * agree on which. Values and key-values put their encapsuler, the text set around a value or key,
 * on both sides.
 */
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementAnnotations.h"

#include "vkCore/vkExceptions/exception.h"

namespace ProgramParser2
{

CAstAnnotations::CAstAnnotations(int annotationsType)
    : CAstHierachyElement(NullText()), m_annotationsType(annotationsType)
{
}

void CAstAnnotations::InitObject(Velkor::Containers::CObjectIntrospection& introspection)
{
    CAstHierachyElement::InitObject(introspection);
    introspection.RegisterProperty(m_annotationsIndex, "annotations-index");
    introspection.RegisterProperty(m_inDeclaration, "in-declaration");
}

// Only 0, 1 and 2 have a name. The constructor and SetAnnotationsType accept any number, so a
// wrong one shows up here as an exception.
XString CAstAnnotations::GetElementType() const
{
    switch (m_annotationsType)
    {
    case 0: return XString("annotations-raw");
    case 1: return XString("annotations");
    case 2: return XString("annotations-standalone");
    default: VK_THROW_EXCEPTION_MSG("Unknown annotations type");
    }
}

void CAstAnnotations::AdjustGroupContent(XString&, XString& groupEnd)
{
    groupEnd = XString(" ") + CodeText(groupEnd);
}

CAstAnnotation::CAstAnnotation(const XString& name) : CAstHierachyElement(name) {}

void CAstAnnotation::InitObject(Velkor::Containers::CObjectIntrospection& introspection)
{
    CAstHierachyElement::InitObject(introspection);
    introspection.RegisterProperty(m_originalContent, "original-content");
}

// The stored text covers the whole annotation, so it is written here in one piece, while
// ConvertToCodeAfter() adds nothing and the children are held back.
XString CAstAnnotation::ConvertToCodeBefore()
{
    if (WritesOriginal())
        return m_originalContent.Get();
    return CAstHierachyElement::ConvertToCodeBefore();
}

XString CAstAnnotation::ConvertToCodeAfter()
{
    if (WritesOriginal())
        return XString("");
    return CAstHierachyElement::ConvertToCodeAfter();
}

// The exact opposite of WritesOriginal(): children count only when the annotation writes itself
// from its parts. Otherwise they would appear a second time after the stored text. The answer can
// be true even with no children.
bool CAstAnnotation::HasAnyConvertableChildElementsToCode()
{
    if (m_modified)
        return true;
    return m_originalContent.Get().IsNull();
}

XString CAstAnnotation::ConvertToCodeBetweenChilds()
{
    // In long-line mode the comma carries no trailing space.
    return XString(GetElementInLongLineMode() ? "," : ", ");
}

CAstAnnotationValue::CAstAnnotationValue(const XString& value) : CAstElement(NullText())
{
    m_value.Set(value);
}

void CAstAnnotationValue::InitObject(Velkor::Containers::CObjectIntrospection& introspection)
{
    CAstElement::InitObject(introspection);
    introspection.RegisterProperty(m_value, "value");
    introspection.RegisterProperty(m_encapsuler, "encapsuler");
}

XString CAstAnnotationValue::ConvertToCodeBefore()
{
    // A value in braces is written bare: {1,2} stays {1,2}, while abc with the encapsuler ' comes
    // out as 'abc'. Both braces are needed for this. ConvertToCodeAfter() calls this method too,
    // so the two sides match.
    const XString& value = m_value.Get();
    if (!value.IsNull() && value.StartsWith('{') && value.EndsWith('}'))
        return XString("");
    return CodeText(m_encapsuler.Get());
}

CAstAnnotationKeyValue::CAstAnnotationKeyValue(const XString& key, const XString& divider)
    : CAstHierachyElement(NullText())
{
    // The key is kept as the element's name, which is why no separate key property is registered
    // below.
    m_name.Set(key);
    m_divider.Set(divider);
}

void CAstAnnotationKeyValue::InitObject(Velkor::Containers::CObjectIntrospection& introspection)
{
    CAstHierachyElement::InitObject(introspection);
    introspection.RegisterProperty(m_encapsuler, "encapsuler");
    introspection.RegisterProperty(m_divider, "divider");
}

XString CAstAnnotationKeyValue::ConvertToCodeBefore()
{
    // Writes the key up to and including the divider: name with the encapsuler " and the divider :
    // gives "name":, and the children follow as the value.
    XString text(CodeText(m_encapsuler.Get()));
    text += CodeText(m_name.Get());
    text += CodeText(m_encapsuler.Get());
    text += CodeText(m_divider.Get());
    return text;
}

} // namespace ProgramParser2
