/*
 * Converts in both directions by selecting nodes with XPath and walking the result. Towards the
 * "orm-attributes" form, the entry methods put the selection into cfg,
 * ConvertXmlNodeListToOrmAttributes dispatches by node type, and nested elements come back through
 * the same entry methods. In the other direction ConvertOrmAttributesToXmlNodes steps through the
 * holders and ConvertOrmAttributeToXml writes XML attributes or child elements. The cfg record is
 * passed by reference and changed on the way, so a caller that reuses one has to set its fields
 * again.
 */
#include "Logic/ormAttributes/ormAttributeXmlHelper.h"

#include "Logic/ormAttributes/ormAttributeDataType.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNode.h"

#include <libxml/tree.h>

#include <cstring>

namespace Logic
{
namespace
{
const char* const s_rootTag = "orm-attributes";
const char* const s_attributeTag = "attribute";

// An element of that name in no namespace, as a name test of XPath without prefix selects it.
bool IsPlainElement(Velkor::CXmlElement& element, const char* name)
{
    xmlNode* node = element.GetNode();
    return node && node->type == XML_ELEMENT_NODE && !node->ns &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The null test comes first because strcmp needs a real string; a null text equals nothing, not
// even "".
bool SameText(const XString& text, const char* expected)
{
    return !text.IsNull() && std::strcmp(text.GetString(), expected) == 0;
}

bool EndsWith(const XString& text, const char* suffix)
{
    if (text.IsNull())
        return false;
    const size_t length = std::strlen(text.GetString());
    const size_t suffixLength = std::strlen(suffix);
    // The length test keeps the pointer from starting before the text. For "a/orm-attributes" (16
    // characters) and the suffix "orm-attributes" (14), the comparison starts at offset 2.
    return length >= suffixLength && std::strcmp(text.GetString() + length - suffixLength, suffix) == 0;
}

// Builds the XPath for one step: "@*" with the mask "name()='id'" gives "@*[name()='id']". An
// empty mask must add nothing, since "[]" is not valid XPath. The predicate binds to the last step
// of the expression.
XString Selection(const XString& xpath, const XString& mask)
{
    XString selection = xpath;
    if (!mask.IsNullOrEmpty())
    {
        selection += "[";
        selection += mask;
        selection += "]";
    }
    return selection;
}

// The data type of an "attribute" element from its "class" and "type"; an element without
// them (the "orm-attributes" element, say) has no class.
COrmAttributeDataType DataTypeOf(Velkor::CXmlElement& element)
{
    // The saver writes "class" and "type" only when its type details are switched on, so container
    // detection and the kind filters depend on a document saved that way.
    return COrmAttributeDataType(element.GetAttribute("class"), element.GetAttribute("type"));
}

// The "attribute" children of the element's "orm-attributes" children whose name is that text;
// compared here, so that no name ever becomes part of an XPath expression.
Velkor::XmlElement FindOrmAttribute(Velkor::CXmlElement& element, const XString& name)
{
    // Holders and their attributes are searched in document order and the first match wins. Deeper
    // "attribute" elements are not searched.
    Velkor::XmlElementList holders = element.GetChildElements();
    for (Velkor::XmlElement& holder : *holders)
    {
        if (!IsPlainElement(*holder, s_rootTag))
            continue;
        Velkor::XmlElementList attributes = holder->GetChildElements();
        // HasAttribute is asked first so that an element without a "name" never matches, whatever
        // name is looked for.
        for (Velkor::XmlElement& attribute : *attributes)
            if (IsPlainElement(*attribute, s_attributeTag) && attribute->HasAttribute("name") &&
                attribute->GetAttribute("name") == name)
                return attribute;
    }
    return Velkor::XmlElement();
}
} // namespace

stConvertFromOrmAttributesCfg stConvertFromOrmAttributesCfg::ChildCfg() const
{
    // Works on a copy, so the changes made while converting the children do not reach the caller's
    // record. convertType and lastAsAttribute carry over; mask and filters are cleared and
    // therefore choose attributes at the first level only, while everything below a chosen one is
    // a candidate.
    stConvertFromOrmAttributesCfg child = *this;
    child.xpath = XString(s_attributeTag);
    child.mask = XString("");
    child.classKindFilter = XString("");
    child.typeKindFilter = XString("");
    return child;
}

bool COrmAttributeXmlHelper::ConvertAttributesToOrmAttributes(Velkor::CXmlElement& source, Velkor::CXmlElement& target,
                                                              stConvertToOrmAttributesCfg& cfg,
                                                              Velkor::XmlNamespaceList2 ns)
{
    // Replaces any selection the caller had set; the mask stays in force.
    cfg.xpath = XString("@*");
    return ConvertXpathItemsToOrmAttributes(source, target, cfg, ns);
}

bool COrmAttributeXmlHelper::ConvertChildElementsToOrmAttributes(Velkor::CXmlElement& source,
                                                                 Velkor::CXmlElement& target,
                                                                 stConvertToOrmAttributesCfg& cfg,
                                                                 Velkor::XmlNamespaceList2 ns)
{
    // Also the recursion step for nested elements. The mask is still in cfg then, so with
    // "not(self::note)" the next level selects "*[not(self::note)]" and leaves out nested note
    // elements too.
    cfg.xpath = XString("*");
    return ConvertXpathItemsToOrmAttributes(source, target, cfg, ns);
}

bool COrmAttributeXmlHelper::ConvertXpathItemsToOrmAttributes(Velkor::CXmlElement& source, Velkor::CXmlElement& target,
                                                              stConvertToOrmAttributesCfg& cfg,
                                                              Velkor::XmlNamespaceList2 ns)
{
    Velkor::XmlNodeList nodes = source.GetXPath(Selection(cfg.xpath, cfg.mask).GetString(), ns);
    return ConvertXmlNodeListToOrmAttributes(nodes, target, cfg, ns);
}

bool COrmAttributeXmlHelper::ConvertXmlNodeListToOrmAttributes(Velkor::XmlNodeList& nodes, Velkor::CXmlElement& target,
                                                               stConvertToOrmAttributesCfg& cfg,
                                                               Velkor::XmlNamespaceList2 ns)
{
    // Points at the element that receives the results. The wrapper handle is declared outside the
    // block below so that its element object lives until the loop ends.
    Velkor::CXmlElement* into = &target;
    Velkor::XmlElement wrapper;
    if (cfg.encapsule)
    {
        wrapper = target.AddElement(s_rootTag);
        into = wrapper.get();
        // Cleared before any node is converted, because nested elements come back here with the
        // same cfg and would otherwise get a holder of their own.
        cfg.encapsule = false;
    }
    // No result is not an error. A requested wrapper has been added by now and stays, even if
    // empty.
    if (!nodes)
        return true;
    // Nested calls overwrite cfg.xpath, which does no harm here: the node list was evaluated
    // before the loop.
    for (Velkor::XmlNode& node : *nodes)
    {
        switch (node->GetNodeType())
        {
        case XML_ELEMENT_NODE: ConvertXmlElementToOrmAttribute(node, *into, cfg, ns); break;
        case XML_ATTRIBUTE_NODE: ConvertXmlAttributeToOrmAttribute(node, *into, cfg, ns); break;
        // A selection must yield elements or XML attributes; "text()", for example, ends here with
        // node type 3.
        default: VK_THROW_EXCEPTION_MSG("Unknown node type for conversion [%d]", node->GetNodeType());
        }
    }
    return true;
}

bool COrmAttributeXmlHelper::ConvertXmlAttributeToOrmAttribute(Velkor::XmlNode node, Velkor::CXmlElement& target,
                                                               stConvertToOrmAttributesCfg&, Velkor::XmlNamespaceList2)
{
    return CreateOrmAttributeByNameAndValue(target, node->GetName(), node->GetInnerContent());
}

bool COrmAttributeXmlHelper::ConvertXmlElementToOrmAttribute(Velkor::XmlNode node, Velkor::CXmlElement& target,
                                                             stConvertToOrmAttributesCfg& cfg,
                                                             Velkor::XmlNamespaceList2 ns)
{
    // The node has to be held as a CXmlElement; ConvertXmlNodeListToOrmAttributes comes here for
    // element nodes only.
    Velkor::XmlElement handle = boost::dynamic_pointer_cast<Velkor::CXmlElement>(node);
    Velkor::CXmlElement& element = *handle;
    const XString name = element.GetName();
    // Child elements take precedence. An element a that holds b with text 1 becomes an attribute a
    // holding an attribute b with text 1.
    if (element.HasAnyChildElement())
    {
        Velkor::XmlElement attribute = target.AddElement(s_attributeTag);
        attribute->SetAttribute("name", name.GetString());
        return ConvertChildElementsToOrmAttributes(element, *attribute, cfg, ns);
    }
    if (!element.HasAnyAttribute())
        return CreateOrmAttributeByNameAndValue(target, name, element.GetInnerContent());
    // A leaf with XML attributes becomes a group of them: a with x="1" gives an attribute a
    // holding an attribute x with text 1.
    Velkor::XmlElement attribute = target.AddElement(s_attributeTag);
    attribute->SetAttribute("name", name.GetString());
    return ConvertAttributesToOrmAttributes(element, *attribute, cfg, ns);
}

bool COrmAttributeXmlHelper::CreateOrmAttributeByNameAndValue(Velkor::CXmlElement& target, XString name, XString value)
{
    // Skipping an empty value counts as success, so an empty source element without XML attributes
    // leaves no trace in the target.
    if (value.IsNullOrEmpty())
        return true;
    Velkor::XmlElement attribute = target.AddElement(s_attributeTag);
    attribute->SetAttribute("name", name.GetString());
    attribute->SetInnerContent(value.GetString(), true);
    return true;
}

bool COrmAttributeXmlHelper::CreateOrmAttributeByNameAndXpath(Velkor::CXmlElement& source, Velkor::CXmlElement& target,
                                                              XString name, XString xpath, Velkor::XmlNamespaceList2 ns)
{
    // An expression that yields no text creates no attribute, by the rule of
    // CreateOrmAttributeByNameAndValue.
    return CreateOrmAttributeByNameAndValue(target, name, source.GetXPathOneAsString(xpath.GetString(), ns));
}

bool COrmAttributeXmlHelper::ConvertOrmAttributesToAttributes(Velkor::CXmlElement& source, Velkor::CXmlElement& target,
                                                              stConvertFromOrmAttributesCfg& cfg,
                                                              Velkor::XmlNamespaceList2 ns)
{
    cfg.convertType = stConvertFromOrmAttributesCfg::enmConvertToAttributes;
    return ConvertOrmAttributesToXmlNodes(source, target, cfg, ns);
}

bool COrmAttributeXmlHelper::ConvertOrmAttributesToChildElements(Velkor::CXmlElement& source,
                                                                 Velkor::CXmlElement& target,
                                                                 stConvertFromOrmAttributesCfg& cfg,
                                                                 Velkor::XmlNamespaceList2 ns)
{
    cfg.convertType = stConvertFromOrmAttributesCfg::enmConvertToChildElements;
    return ConvertOrmAttributesToXmlNodes(source, target, cfg, ns);
}

bool COrmAttributeXmlHelper::ConvertOrmAttributesToXmlNodes(Velkor::CXmlElement& source, Velkor::CXmlElement& target,
                                                            stConvertFromOrmAttributesCfg& cfg,
                                                            Velkor::XmlNamespaceList2 ns)
{
    // The mask is meant for attributes, not for their holder. With xpath "orm-attributes" and mask
    // "@name='a'", the first pass selects "orm-attributes" and the nested pass
    // "attribute[@name='a']".
    const XString selection = EndsWith(cfg.xpath, s_rootTag) ? cfg.xpath : Selection(cfg.xpath, cfg.mask);
    Velkor::XmlElementList elements = source.GetXPathAsElements(selection.GetString(), ns);
    if (!elements)
        return true;
    for (Velkor::XmlElement& element : *elements)
    {
        const XString name = element->GetName();
        if (SameText(name, s_rootTag))
        {
            // The nested pass is relative to the holder. Elements of this pass are already
            // selected, so changing the shared cfg does not affect the loop, but the caller sees
            // the new xpath afterwards.
            cfg.xpath = XString(s_attributeTag);
            ConvertOrmAttributesToXmlNodes(*element, target, cfg, ns);
        }
        else if (SameText(name, s_attributeTag))
            ConvertOrmAttributeToXml(*element, target, cfg, ns);
        else
            VK_THROW_EXCEPTION_MSG("Can't convert OrmAttributes to * from unknown element [%ts]", name);
    }
    return true;
}

bool COrmAttributeXmlHelper::ConvertOrmAttributeToXml(Velkor::CXmlElement& attribute, Velkor::CXmlElement& target,
                                                      stConvertFromOrmAttributesCfg& cfg, Velkor::XmlNamespaceList2 ns)
{
    const XString name = attribute.GetAttribute("name");
    const COrmAttributeDataType dataType = DataTypeOf(attribute);
    Velkor::XmlElement parent = attribute.GetParent();
    // An attribute may have no parent element; it then counts as a child of something without a
    // class, hence not as a container item.
    const COrmAttributeDataType parentDataType =
        parent ? DataTypeOf(*parent) : COrmAttributeDataType(String::NullString(), String::NullString());

    // An attribute that fails a filter is skipped together with its children, and the result is
    // still true.
    if (!cfg.classKindFilter.IsNullOrEmpty() && !(dataType.GetClassKindAsString() == cfg.classKindFilter))
        return true;
    if (!cfg.typeKindFilter.IsNullOrEmpty() && !(dataType.GetTypeKindAsString() == cfg.typeKindFilter))
        return true;

    switch (cfg.convertType)
    {
    case stConvertFromOrmAttributesCfg::enmConvertToChildElements:
    {
        const bool hasChildren = attribute.HasAnyChildElement();
        // Three cases demand an element: nested content, which an XML attribute cannot hold; a
        // container item, since items may share a name and an element cannot have two XML
        // attributes of one name; and a caller that did not ask for lastAsAttribute.
        if (hasChildren || parentDataType.IsContainerClass() || !cfg.lastAsAttribute)
        {
            Velkor::XmlElement element = target.AddElement(name.GetString());
            if (hasChildren)
            {
                stConvertFromOrmAttributesCfg child = cfg.ChildCfg();
                ConvertOrmAttributesToXmlNodes(attribute, *element, child, ns);
            }
            else
                element->SetInnerContent(ConvertOrmAttributeToString(attribute, cfg, ns).GetString(), true);
        }
        else
        {
            // Runs the same attribute again in attribute mode on the same target. The filters are
            // cleared in this record, but the attribute has passed them already.
            stConvertFromOrmAttributesCfg child = cfg.ChildCfg();
            child.convertType = stConvertFromOrmAttributesCfg::enmConvertToAttributes;
            ConvertOrmAttributeToXml(attribute, target, child, ns);
        }
        return true;
    }
    case stConvertFromOrmAttributesCfg::enmConvertToAttributes:
    {
        // This mode does not descend: a struct, group or container gives null and is left out, as
        // is an empty scalar.
        const XString value = ConvertOrmAttributeToString(attribute, cfg, ns);
        if (!value.IsNullOrEmpty())
            target.SetAttribute(name.GetString(), value.GetString());
        return true;
    }
    }
    // Reached only with a convertType outside the enumeration, because both cases above return.
    VK_THROW_EXCEPTION_MSG("Unkown enmConvertType");
}

XString COrmAttributeXmlHelper::ConvertOrmAttributeToString(Velkor::CXmlElement& attribute,
                                                            stConvertFromOrmAttributesCfg&, Velkor::XmlNamespaceList2)
{
    // Without a "class-kind" the attribute counts as untyped and its content is taken as it
    // stands.
    if (!attribute.HasAttribute("class-kind"))
        return attribute.GetInnerContent();
    const XString kind = attribute.GetAttribute("class-kind");
    if (SameText(kind, "scalar"))
        return attribute.GetInnerContent();
    // A group holds children like a struct or a container: it has no text of its own.
    if (SameText(kind, "struct") || SameText(kind, "container") || SameText(kind, "group"))
        return String::NullString();
    // An unknown kind, including an empty one, is reported with the element's path instead of
    // being taken for text.
    VK_THROW_EXCEPTION_MSG("Unknown attribute type to convert it to string [%ts] in element [%ts]", kind,
                           attribute.DebugGetElementPathAsString());
}

bool COrmAttributeXmlHelper::ExistsOrmAttributeByFullName(Velkor::CXmlElement& element, XString name,
                                                          Velkor::XmlNamespaceList2)
{
    return static_cast<bool>(FindOrmAttribute(element, name));
}

bool COrmAttributeXmlHelper::CreateAttributeFromOrmAttribute(Velkor::CXmlElement& source, Velkor::CXmlElement& target,
                                                             XString ormAttributeName, XString attributeName,
                                                             Velkor::XmlNamespaceList2)
{
    // A missing or empty ORM attribute leaves the target as it was and still returns true, so the
    // result does not tell whether anything was set.
    Velkor::XmlElement found = FindOrmAttribute(source, ormAttributeName);
    if (!found)
        return true;
    const XString text = found->GetInnerContent();
    if (!text.IsNullOrEmpty())
        target.SetAttribute(attributeName.GetString(), text.GetString());
    return true;
}
} // namespace Logic
