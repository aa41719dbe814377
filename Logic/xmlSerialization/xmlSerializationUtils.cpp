/*
 * Builds the readable texts that name an element and its place in the document. The path text
 * recurses up through the parents and joins the identification of each level, which in turn falls
 * back on the attribute list when the element has no usable name. Null elements and nodes other
 * than elements give an empty text, and the recursion relies on that to stop.
 */
#include "Logic/xmlSerialization/xmlSerializationUtils.h"

#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNode.h"

#include <libxml/tree.h>

namespace XmlSerialization
{
XString CXmlSerializationUtils::GetSuitableXmlElementAttributeValues(Velkor::XmlElement element)
{
    XString result("");
    if (!element || element->GetNodeType() != XML_ELEMENT_NODE)
        return result;
    bool first = true;
    const Velkor::XmlAttributeList attributes = element->GetAttributes();
    for (const Velkor::XmlAttribute& attribute : *attributes)
    {
        if (!first)
            result += ",";
        result += attribute->GetName();
        result += "='";
        result += attribute->GetValue();
        result += "'";
        first = false;
    }
    return result;
}

// The document node above the root element has no identification.
XString CXmlSerializationUtils::GetXmlElementIdentification(Velkor::XmlElement element)
{
    if (!element || element->GetNodeType() != XML_ELEMENT_NODE)
        return XString("");
    XString result = element->GetName();
    const XString name = element->GetAttribute("name");
    XString description;
    // An empty name counts as no name, so an element with name="" and type="x" reads
    // [name='',type='x'].
    if (!name.IsNullOrEmpty())
        description = XString("name='") + name + XString("'");
    else
        description = GetSuitableXmlElementAttributeValues(element);
    if (!description.IsNullOrEmpty())
        result += XString("[") + description + XString("]");
    return result;
}

XString CXmlSerializationUtils::GetXmlElementPathIdentification(Velkor::XmlElement element)
{
    const XString id = GetXmlElementIdentification(element);
    if (id.IsNullOrEmpty())
        return XString("");
    Velkor::XmlElement parent = element->GetParent();
    // The document node above the root gives an empty text, so a root "project" becomes "/project"
    // and a module named "a" below it "/project/module[name='a']". An element without a parent
    // gets no leading "/".
    if (parent)
        return GetXmlElementPathIdentification(parent) + XString("/") + id;
    return id;
}
} // namespace XmlSerialization
