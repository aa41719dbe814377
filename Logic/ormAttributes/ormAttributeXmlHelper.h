#pragma once

// Conversions between the "orm-attributes" form and other XML: XML attributes, child elements
// or any selected nodes into "attribute" elements, and "attribute" elements back into XML
// attributes or child elements of another element.

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <cstdint>

namespace Logic
{
struct stConvertToOrmAttributesCfg
{
    // Wrap the first level in a new "orm-attributes" element; cleared once it exists.
    bool encapsule = false;
    // An XPath predicate appended to every selection as «[mask]».
    XString mask = XString("");
    // The selection, relative to the source element.
    XString xpath = XString("");
};

struct stConvertFromOrmAttributesCfg
{
    enum enmConvertType : int32_t
    {
        enmConvertToAttributes = 0,
        enmConvertToChildElements = 1,
    };

    XString mask = XString("");
    XString xpath = XString("orm-attributes/attribute");
    XString classKindFilter = XString("");
    XString typeKindFilter = XString("");
    enmConvertType convertType = enmConvertToAttributes;
    // In child-element mode a leaf that is not a container item becomes an XML attribute.
    bool lastAsAttribute = false;

    // The record for the children of an attribute: selection "attribute", no mask, no filters.
    stConvertFromOrmAttributesCfg ChildCfg() const;
};

class COrmAttributeXmlHelper
{
public:
    static bool ConvertAttributesToOrmAttributes(Velkor::CXmlElement& source, Velkor::CXmlElement& target,
                                                 stConvertToOrmAttributesCfg& cfg, Velkor::XmlNamespaceList2 ns);
    static bool ConvertChildElementsToOrmAttributes(Velkor::CXmlElement& source, Velkor::CXmlElement& target,
                                                    stConvertToOrmAttributesCfg& cfg, Velkor::XmlNamespaceList2 ns);
    static bool ConvertXpathItemsToOrmAttributes(Velkor::CXmlElement& source, Velkor::CXmlElement& target,
                                                 stConvertToOrmAttributesCfg& cfg, Velkor::XmlNamespaceList2 ns);
    static bool ConvertXmlNodeListToOrmAttributes(Velkor::XmlNodeList& nodes, Velkor::CXmlElement& target,
                                                  stConvertToOrmAttributesCfg& cfg, Velkor::XmlNamespaceList2 ns);
    static bool ConvertXmlAttributeToOrmAttribute(Velkor::XmlNode node, Velkor::CXmlElement& target,
                                                  stConvertToOrmAttributesCfg& cfg, Velkor::XmlNamespaceList2 ns);
    static bool ConvertXmlElementToOrmAttribute(Velkor::XmlNode node, Velkor::CXmlElement& target,
                                                stConvertToOrmAttributesCfg& cfg, Velkor::XmlNamespaceList2 ns);
    // Nothing for a null or empty value.
    static bool CreateOrmAttributeByNameAndValue(Velkor::CXmlElement& target, XString name, XString value);
    static bool CreateOrmAttributeByNameAndXpath(Velkor::CXmlElement& source, Velkor::CXmlElement& target, XString name,
                                                 XString xpath, Velkor::XmlNamespaceList2 ns);

    static bool ConvertOrmAttributesToAttributes(Velkor::CXmlElement& source, Velkor::CXmlElement& target,
                                                 stConvertFromOrmAttributesCfg& cfg, Velkor::XmlNamespaceList2 ns);
    static bool ConvertOrmAttributesToChildElements(Velkor::CXmlElement& source, Velkor::CXmlElement& target,
                                                    stConvertFromOrmAttributesCfg& cfg, Velkor::XmlNamespaceList2 ns);
    static bool ConvertOrmAttributesToXmlNodes(Velkor::CXmlElement& source, Velkor::CXmlElement& target,
                                               stConvertFromOrmAttributesCfg& cfg, Velkor::XmlNamespaceList2 ns);
    static bool ConvertOrmAttributeToXml(Velkor::CXmlElement& attribute, Velkor::CXmlElement& target,
                                         stConvertFromOrmAttributesCfg& cfg, Velkor::XmlNamespaceList2 ns);
    // The text of a scalar (or untyped) attribute; null for groups, structs and containers.
    static XString ConvertOrmAttributeToString(Velkor::CXmlElement& attribute, stConvertFromOrmAttributesCfg& cfg,
                                               Velkor::XmlNamespaceList2 ns);

    // Whether the element's "orm-attributes" hold an "attribute" of that name (one level).
    static bool ExistsOrmAttributeByFullName(Velkor::CXmlElement& element, XString name, Velkor::XmlNamespaceList2 ns);
    // Sets target's XML attribute from the text of source's ORM attribute, when it has one.
    static bool CreateAttributeFromOrmAttribute(Velkor::CXmlElement& source, Velkor::CXmlElement& target,
                                                XString ormAttributeName, XString attributeName,
                                                Velkor::XmlNamespaceList2 ns);
};
} // namespace Logic
