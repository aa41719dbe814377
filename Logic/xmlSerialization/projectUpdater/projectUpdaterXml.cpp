#include "Logic/xmlSerialization/projectUpdater/projectUpdaterXml.h"

#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"

using namespace Velkor;

namespace XmlSerialization
{
namespace UpdaterXml
{
namespace
{
TElements Copy(const XmlElementList& list)
{
    return list ? TElements(list->begin(), list->end()) : TElements();
}
} // namespace

TElements Select(CXmlManipulator& document, const char* xpath)
{
    return Copy(document.GetXPathAsElements(xpath, XmlNamespaceList2()));
}

TElements Select(const XmlElement& context, const char* xpath)
{
    if (!context)
        return TElements();
    return Copy(context->GetXPathAsElements(xpath, XmlNamespaceList2()));
}

XmlElement SelectFirst(CXmlManipulator& document, const char* xpath)
{
    const TElements list = Select(document, xpath);
    return list.empty() ? XmlElement() : list.front();
}

XmlElement SelectFirst(const XmlElement& context, const char* xpath)
{
    const TElements list = Select(context, xpath);
    return list.empty() ? XmlElement() : list.front();
}

XmlElement FirstWithAttribute(CXmlManipulator& document, const char* xpath, const char* attribute, const XString& value)
{
    for (const XmlElement& element : Select(document, xpath))
        if (AttributeEquals(element, attribute, value))
            return element;
    return XmlElement();
}

namespace
{
std::string Key(const XString& value)
{
    return value.IsNull() ? std::string() : std::string(value.GetString(), value.GetLength());
}
} // namespace

CElementsByAttribute::CElementsByAttribute(CXmlManipulator& document, const char* xpath, const char* attribute)
    : m_document(document), m_xpath(xpath), m_attribute(attribute)
{
    for (const XmlElement& element : Select(document, xpath))
        if (element->HasAttribute(attribute))
            m_byValue[Key(element->GetAttribute(attribute))].push_back(element);
}

XmlElement CElementsByAttribute::First(const XString& value)
{
    auto found = m_byValue.find(Key(value));
    if (found == m_byValue.end())
        return XmlElement();
    XmlElement live;
    size_t count = 0;
    for (const XmlElement& element : found->second)
        if (element->GetNode() && count++ == 0)
            live = element;
    // Moves may have changed the order of namesakes: ask the document.
    if (count > 1)
        return FirstWithAttribute(m_document, m_xpath.c_str(), m_attribute.c_str(), value);
    return live;
}

TElements CElementsByAttribute::All(const XString& value)
{
    TElements result;
    auto found = m_byValue.find(Key(value));
    if (found != m_byValue.end())
        for (const XmlElement& element : found->second)
            if (element->GetNode())
                result.push_back(element);
    return result;
}

TElements Children(const XmlElement& parent, const char* tag)
{
    XmlElementList list = parent ? parent->GetChildElementsByTagName(tag, true) : XmlElementList();
    return list ? TElements(list->begin(), list->end()) : TElements();
}

XmlElement FindChild(const XmlElement& parent, const char* tag)
{
    return parent ? parent->GetFirstChildElemenByTagName(tag, true) : XmlElement();
}

XmlElement FindOrAddChild(const XmlElement& parent, const char* tag)
{
    XmlElement child = FindChild(parent, tag);
    return child ? child : parent->AddElement(tag);
}

XmlElement AddElementFrom(const XmlElement& parent, const char* tag, const XmlElement& from)
{
    XmlElement added = parent->AddElement(tag);
    if (added && from)
        if (Velkor::CXmlManipulator* document = added->GetXmlManipulator())
            document->TakeLineOf(added->GetNode(), from->GetNode());
    return added;
}

XmlElement FindAttributeElement(const XmlElement& parent, const char* name)
{
    if (!parent)
        return XmlElement();
    return parent->GetFirstChildElemenByTagNameAndAttrValue(XString("attribute"), XString("name"), XString(name), true);
}

XmlElement FindOrAddAttributeElement(const XmlElement& parent, const char* name)
{
    XmlElement found = FindAttributeElement(parent, name);
    if (found)
        return found;
    XmlElement added = parent->AddElement("attribute");
    added->SetAttribute("name", name);
    return added;
}

XmlElement ParentElement(const XmlElement& element)
{
    if (!element)
        return XmlElement();
    XmlElement parent = element->GetParent();
    if (!parent || parent->GetName().IsNull())
        return XmlElement();
    return parent;
}

bool HasTag(const XmlElement& element, const char* tag)
{
    return element && element->GetName() == tag;
}

bool AttributeEquals(const XmlElement& element, const char* attribute, const XString& value)
{
    if (!element || !element->HasAttribute(attribute))
        return false;
    const XString own = element->GetAttribute(attribute);
    const XString wanted = value.IsNull() ? XString("") : value;
    return own == wanted;
}

XString TextOf(const XmlElement& element)
{
    return element ? element->GetInnerContent() : XString();
}

void SetText(const XmlElement& element, const XString& text)
{
    element->SetInnerContent(text.IsNull() ? "" : text.GetString(), true);
}

void RenameAttributeEverywhere(CXmlManipulator& document, const char* xpath, const char* oldName, const char* newName)
{
    for (const XmlElement& element : Select(document, xpath))
        element->RenameAttribute(oldName, newName);
}

void RemoveAll(CXmlManipulator& document, const char* xpath)
{
    for (const XmlElement& element : Select(document, xpath))
        element->RemoveElement();
}
} // namespace UpdaterXml
} // namespace XmlSerialization
