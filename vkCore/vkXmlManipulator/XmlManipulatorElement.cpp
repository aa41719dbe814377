/*
 * Walks and edits a libxml2 tree through handles that pair a document with a raw node. Searches
 * describe their match in a stSearchElementsParams, run it along a chain of sibling nodes and wrap
 * the hits in new handles, so several handles can stand over one node. Tree operations test the
 * node with VK_CHECK first and return an empty result when it is null. Where nodes or attributes
 * are freed here, the document first empties the handles over them, and only then does libxml2
 * release the memory.
 */
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorInternals.h"
#include "vkCore/vkDebug/assertHook.h"

#include <libxml/tree.h>

#include <cstring>
#include <vector>

namespace Velkor
{
using XmlManipulatorInternals::stSearchElementsParams;

namespace
{
// The visitor returns true to go on and false to stop. The next link is read after the visit, so a
// visitor must leave the node alive and in its place; a loop that frees nodes has to save the link
// itself.
template <class TVisit>
void ForEachMatchingChild(xmlNode* first, const stSearchElementsParams& params, TVisit visit)
{
    for (xmlNode* node = first; node; node = node->next)
        if (params.CheckIfMatchingParams(node))
            if (!visit(node))
                return;
}

// A null name leaves the name test off, so the search accepts every element; GetChildElements and
// GetNextElement rely on this. The type test skips text, comments and other nodes that lie between
// elements.
stSearchElementsParams ElementSearch(const char* name, bool caseSensitive)
{
    stSearchElementsParams params;
    params.checkType = true;
    params.type = XML_ELEMENT_NODE;
    if (name)
    {
        params.checkName = true;
        params.name = name;
        params.caseSensitive = caseSensitive;
    }
    return params;
}

// The first node from first on (following the next links) that matches, as an element of the
// document; none where no node matches.
XmlElement FirstMatching(CXmlManipulator* document, xmlNode* first, const stSearchElementsParams& params)
{
    XmlElement found;
    ForEachMatchingChild(first, params, [&](xmlNode* node) {
        found.reset(new CXmlElement(document, node));
        return false;
    });
    return found;
}
} // namespace

CXmlElement::CXmlElement(CXmlManipulator* document, xmlNode* node) : CXmlNode(document, node) {}
CXmlElement::CXmlElement(const CXmlElement& other) : CXmlNode(other) {}
CXmlElement::~CXmlElement() = default;

XmlElement CXmlElement::GetRootParent()
{
    if (!VK_CHECK(m_node, "GetRootParent"))
        return XmlElement();
    return XmlElement(new CXmlElement(m_document, xmlDocGetRootElement(m_node->doc)));
}

// For the root element this gives a handle over the document node, not an empty one, because
// libxml2 links the root's parent to its document. A node without a parent link, such as the
// document node itself, gives an empty handle.
XmlElement CXmlElement::GetParent()
{
    if (!VK_CHECK(m_node, "GetParent"))
        return XmlElement();
    if (!m_node->parent)
        return XmlElement();
    return XmlElement(new CXmlElement(m_document, m_node->parent));
}

XmlElementList CXmlElement::GetChildElements()
{
    return GetChildElementsByTagName(nullptr, true);
}

// A null node gives a null list, while a search without matches gives a real list of size zero, so
// callers here check the node before they dereference the result. The list is complete on return,
// which lets them move or remove the listed nodes while looping.
XmlElementList CXmlElement::GetChildElementsByTagName(const char* name, bool caseSensitive)
{
    if (!VK_CHECK(m_node, name ? "GetChildElementsByTagName" : "GetChildElements"))
        return XmlElementList();
    XmlElementList list(new CXmlAbstractList<XmlElement>);
    ForEachMatchingChild(m_node->children, ElementSearch(name, caseSensitive), [&](xmlNode* node) {
        list->push_back(XmlElement(new CXmlElement(m_document, node)));
        return true;
    });
    return list;
}

XmlElement CXmlElement::GetFirstChildElement()
{
    return GetFirstChildElemenByTagName(nullptr, true);
}

XmlElement CXmlElement::GetFirstChildElemenByTagName(const char* name, bool caseSensitive)
{
    if (!VK_CHECK(m_node, "GetFirstChildElemenByTagName"))
        return XmlElement();
    return FirstMatching(m_document, m_node->children, ElementSearch(name, caseSensitive));
}

XmlElement CXmlElement::GetFirstChildElemenByTagNameAndAttrValue(XString name, XString attribute, XString value,
                                                                 bool caseSensitive)
{
    return GetFirstChildElemenByTagNameAndAttrValue(name, attribute, value, XString(""), XString(""), caseSensitive);
}

XmlElement CXmlElement::GetFirstChildElemenByTagNameAndAttrValue(XString name, XString attribute, XString value,
                                                                 XString attribute2, XString value2, bool caseSensitive)
{
    if (!VK_CHECK(m_node, "GetFirstChildElemenByTagNameAndAttrValue"))
        return XmlElement();
    stSearchElementsParams params = ElementSearch(name.GetString(), caseSensitive);
    params.checkAttribute = true;
    params.attributeName = attribute.GetString();
    params.attributeValue = value.GetString();
    // A null or empty attribute2 leaves the second test off, and a null or empty value2 is passed
    // on as a null pointer instead of empty text.
    if (!attribute2.IsNull() && !attribute2.IsEmpty())
    {
        params.checkAttribute2 = true;
        params.attribute2Name = attribute2.GetString();
        params.attribute2Value = (value2.IsNull() || value2.IsEmpty()) ? nullptr : value2.GetString();
    }
    return FirstMatching(m_document, m_node->children, params);
}

XmlElement CXmlElement::GetNextElement()
{
    return GetNextElementByTagName(nullptr, true);
}

XmlElement CXmlElement::GetNextElementByTagName(const char* name, bool caseSensitive)
{
    if (!VK_CHECK(m_node, "GetNextElementByTagName"))
        return XmlElement();
    // The search starts at the following sibling, so the element itself can't match, and earlier
    // siblings are not looked at.
    return FirstMatching(m_document, m_node->next, ElementSearch(name, caseSensitive));
}

XmlElement CXmlElement::AddElement(const char* name, XString text)
{
    return AddElement(name, XmlNamespace(), text);
}

XmlElement CXmlElement::AddElement(const char* name, XmlNamespace ns, XString text)
{
    if (!VK_CHECK(m_node, "AddElement"))
        return XmlElement();
    xmlNs* namespaceObject = ns ? ns->GetNamespaceForDocument(m_node->doc) : nullptr;
    XString localName(name);
    const char* colon = name ? std::strchr(name, ':') : nullptr;
    // A prefix in the name overrides the ns argument. For "p:item" the colon is at offset 1, so
    // the prefix is "p" and the local name "item". The prefix must resolve to a namespace from
    // this element; otherwise the exception is raised before a child is created.
    if (colon)
    {
        XString prefix(name, size_t(colon - name));
        localName = XString(colon + 1);
        XmlNamespace bound = GetNamespace(prefix.GetString());
        if (!bound || !bound->GetNamespaceObject())
            VK_THROW_EXCEPTION_MSG("Can't add element[%s] with invalid namespace [%s]", localName, prefix);
        namespaceObject = bound->GetNamespaceObject();
    }
    // With a null namespace, xmlNewChild gives the child the namespace of its parent. It would
    // also parse entity references in a content argument and misread a bare ampersand, so the text
    // is set separately below.
    xmlNode* child = xmlNewChild(m_node, namespaceObject, BAD_CAST localName.GetString(), nullptr);
    XmlElement element(new CXmlElement(m_document, child));
    if (!text.IsNull() && !text.IsEmpty())
        element->SetInnerContent(text.GetString(), true);
    return element;
}

// Changes the name alone: the element keeps its namespace, and a colon becomes part of the stored
// name instead of being resolved as in AddElement.
bool CXmlElement::RenameElement(const char* name)
{
    if (!VK_CHECK(m_node, "RenameElement"))
        return false;
    xmlNodeSetName(m_node, BAD_CAST name);
    return true;
}

bool CXmlElement::DeleteAllChilds()
{
    if (!VK_CHECK(m_node, "DeleteAllChilds"))
        return false;
    // Only child elements are listed, so text and comments stay. Taking the list first matters
    // because removing a node breaks the sibling chain that a live walk would follow.
    XmlElementList children = GetChildElements();
    for (XmlElement& child : *children)
        child->RemoveNode();
    return true;
}

size_t CXmlElement::RemoveChildElementsByTagName(const char* name)
{
    if (!VK_CHECK(m_node, "RemoveChildElementsByTagName"))
        return 0;
    const stSearchElementsParams params = ElementSearch(name, true);
    size_t removed = 0;
    for (xmlNode* node = m_node->children; node;)
    {
        // The link is saved before the node can be freed. Removing "a" from the children a, b, a
        // frees the first and third and returns 2.
        xmlNode* next = node->next;
        if (params.CheckIfMatchingParams(node))
        {
            // The handles are emptied while the subtree still exists, since finding them means
            // walking it; later they would point to freed memory.
            if (m_document)
                m_document->ReleaseHandlesOfSubtree(node);
            xmlUnlinkNode(node);
            xmlFreeNode(node);
            ++removed;
        }
        node = next;
    }
    return removed;
}

bool CXmlElement::HasAnyChildElement() const
{
    return GetChildElementsCount() > 0;
}

size_t CXmlElement::GetChildElementsCount() const
{
    if (!VK_CHECK(m_node, "GetChildElementsCount"))
        return 0;
    size_t count = 0;
    for (xmlNode* child = m_node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            ++count;
    return count;
}

// Looks two levels down: an element that holds only an empty b gives false, and once b holds an
// element c the result is true.
bool CXmlElement::HasChildAnyChildElement() const
{
    if (!VK_CHECK(m_node, "HasChildAnyChildElement"))
        return false;
    for (xmlNode* child = m_node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            for (xmlNode* grandChild = child->children; grandChild; grandChild = grandChild->next)
                if (grandChild->type == XML_ELEMENT_NODE)
                    return true;
    return false;
}

bool CXmlElement::ExistsAnyChildWithTagName(const char* name)
{
    return GetFirstChildElemenByTagName(name, true) != nullptr;
}

bool CXmlElement::HasAttribute(const char* name)
{
    if (!VK_CHECK(m_node, "HasAttribute"))
        return false;
    // xmlHasProp ignores namespaces and also finds a default declared in the document type, so
    // true does not prove that the attribute is in the element's own list.
    return xmlHasProp(m_node, BAD_CAST name) != nullptr;
}

XString CXmlElement::GetAttribute(const char* name, const char* defaultValue)
{
    if (!VK_CHECK(m_node, "GetAttribute"))
        return String::NullString();
    // The usual cases are answered from the element: the first attribute of the name (with or
    // without a namespace) is the one xmlHasProp and xmlGetProp find, and a single text of it is
    // what xmlGetProp would copy out; without an internal document type (whose declarations could
    // give a default) a name no attribute has is absent.
    if (m_node->type == XML_ELEMENT_NODE)
    {
        bool named = false;
        for (xmlAttr* attribute = m_node->properties; attribute && !named; attribute = attribute->next)
            if (xmlStrEqual(attribute->name, BAD_CAST name))
            {
                const xmlNode* text = attribute->children;
                // A value with an entity reference can be split over several child nodes; it fails
                // this test and is left to xmlGetProp, which joins the parts.
                if (text && !text->next && (text->type == XML_TEXT_NODE || text->type == XML_CDATA_SECTION_NODE) &&
                    text->content)
                    return XString(reinterpret_cast<const char*>(text->content));
                named = true;
            }
        if (!named && (!m_node->doc || !m_node->doc->intSubset))
            return defaultValue ? XString(defaultValue) : String::NullString();
    }
    if (xmlHasProp(m_node, BAD_CAST name))
    {
        // xmlGetProp returns an allocated string, which must be released with xmlFree once the
        // text has been built from it.
        xmlChar* value = xmlGetProp(m_node, BAD_CAST name);
        if (value)
        {
            XString text(reinterpret_cast<const char*>(value));
            xmlFree(value);
            return text;
        }
    }
    // Only an absent attribute gets here with a default to return; one that is present but empty
    // has already been returned as empty text.
    return defaultValue ? XString(defaultValue) : String::NullString();
}

CXmlElement* CXmlElement::SetAttribute(const char* name, const char* value, const char* defaultValue)
{
    if (!VK_CHECK(m_node, "SetAttribute"))
        return nullptr;
    // A value equal to the default is not written: "0" with default "0" adds no attribute, and
    // GetAttribute with the same default still answers "0".
    if (defaultValue && value && (value == defaultValue || std::strcmp(value, defaultValue) == 0))
        return this;
    if (!value || std::strcmp(value, String::NullString().GetString()) == 0)
        return this;
    xmlSetProp(m_node, BAD_CAST name, BAD_CAST value);
    return this;
}

bool CXmlElement::RemoveAttribute(const char* name)
{
    if (!VK_CHECK(m_node, "RemoveAttribute"))
        return false;
    // With a null namespace, xmlHasNsProp looks for the attribute without a namespace, the same
    // one xmlUnsetProp frees below. The method returns true even if there was none.
    if (m_document)
        if (xmlAttr* attribute = xmlHasNsProp(m_node, BAD_CAST name, nullptr))
            m_document->ReleaseHandlesOfSubtree(reinterpret_cast<xmlNode*>(attribute));
    xmlUnsetProp(m_node, BAD_CAST name);
    return true;
}

void CXmlElement::RemoveAttributes()
{
    if (!VK_CHECK(m_node, "RemoveAttributes"))
        return;
    if (m_node->type != XML_ELEMENT_NODE) // only elements carry attributes
        return;
    // xmlRemoveProp unlinks and frees the head of the list, so each pass sees a new head until the
    // list is empty.
    while (m_node->properties)
    {
        if (m_document)
            m_document->ReleaseHandlesOfSubtree(reinterpret_cast<xmlNode*>(m_node->properties));
        xmlRemoveProp(m_node->properties);
    }
}

bool CXmlElement::RenameAttribute(const char* oldName, const char* newName)
{
    if (!HasAttribute(oldName))
        return false;
    XString value = GetAttribute(oldName, nullptr);
    // Removing before setting keeps the attribute when both names are equal; the reverse order
    // would delete the value just written.
    RemoveAttribute(oldName);
    SetAttribute(newName, value.GetString(), nullptr);
    return true;
}

XmlAttributeList CXmlElement::GetAttributes()
{
    if (!VK_CHECK(m_node, "GetAttributes"))
        return XmlAttributeList();
    XmlAttributeList list(new CXmlAbstractList<XmlAttribute>);
    if (m_node->type != XML_ELEMENT_NODE)
        return list;
    // xmlAttr begins with the same fields as xmlNode, which is what makes the cast usable for a
    // node handle.
    for (xmlAttr* attribute = m_node->properties; attribute; attribute = attribute->next)
        list->push_back(XmlAttribute(new CXmlAttribute(m_document, reinterpret_cast<xmlNode*>(attribute))));
    return list;
}

bool CXmlElement::HasAnyAttribute()
{
    if (!VK_CHECK(m_node, "HasAnyAttribute"))
        return false;
    return m_node->type == XML_ELEMENT_NODE && m_node->properties != nullptr;
}

XmlNode CXmlElement::GetAsXmlNode()
{
    return XmlNode(new CXmlNode(m_document, m_node));
}

XmlElement CXmlElement::GetAsXmlElement()
{
    return XmlElement(new CXmlElement(m_document, m_node));
}

void CXmlElement::MoveToAnotherParent(XmlElement parent)
{
    if (!VK_CHECK(m_node && parent && parent->GetNode(), "MoveToAnotherParent"))
        return;
    // Both the owning object and the libxml2 document must match;
    // CopyElementAndAllChildToAnotherParent is the way to bring an element into another document.
    if (m_document != parent->GetXmlManipulator() || m_node->doc != parent->GetNode()->doc)
        VK_THROW_EXCEPTION_MSG("Fatal error. Current version of libxml doesn't allow to move elements between two "
                               "different docs. Bug in `dict` freeing. ");
    // A node cannot become a child of itself or of its own descendant.
    for (xmlNode* up = parent->GetNode(); up; up = up->parent)
        if (!VK_CHECK(up != m_node, "MoveToAnotherParent"))
            return;
    // xmlAddChild appends, so moving a to its present parent with children a, b gives b, a. The
    // node is not freed, and handles over it stay usable.
    xmlUnlinkNode(m_node);
    xmlAddChild(parent->GetNode(), m_node);
}

XmlElement CXmlElement::CopyElementAndAllChildToAnotherParent(XmlElement parent)
{
    if (!VK_CHECK(m_node && parent && parent->GetNode(), "CopyElementAndAllChildToAnotherParent"))
        return XmlElement();
    // The last argument asks for a deep copy, with attributes and descendants, made for the
    // target's document, so the source may belong to another one.
    xmlNode* copy = xmlDocCopyNode(m_node, parent->GetNode()->doc, 1);
    xmlNode* added = xmlAddChild(parent->GetNode(), copy);
    return XmlElement(new CXmlElement(parent->GetXmlManipulator(), added));
}

void CXmlElement::CopyAllChildToAnotherParent(XmlElement parent)
{
    if (!VK_CHECK(m_node, "CopyAllChildToAnotherParent"))
        return;
    // The list is fixed before copying, so even with this element as the parent the loop ends:
    // children a, b become a, b, a, b.
    XmlElementList children = GetChildElements();
    for (XmlElement& child : *children)
        child->CopyElementAndAllChildToAnotherParent(parent);
}

void CXmlElement::MoveAllChildsToAnotherParent(XmlElement parent, bool removeThis)
{
    if (!VK_CHECK(m_node, "MoveAllChildsToAnotherParent"))
        return;
    // Only elements are moved; text and comments stay behind and go with this element if
    // removeThis is set.
    XmlElementList children = GetChildElements();
    for (XmlElement& child : *children)
        child->MoveToAnotherParent(parent);
    if (removeThis)
        RemoveNode();
}

XString CXmlElement::DebugIdentifyThisElement()
{
    XString name = m_node ? XString(reinterpret_cast<const char*>(m_node->name)) : String::NullString();
    if (name.IsNull() || name.IsEmpty())
        return XString("");
    // The path walk also calls this on the document node, which has no attributes, hence the type
    // test. An item whose name attribute is x gives "item[name='x']".
    if (m_node->type == XML_ELEMENT_NODE && HasAttribute("name"))
        name.AppendFormat("[name='%ts']", GetAttribute("name", nullptr));
    return name;
}

XString CXmlElement::DebugGetElementPathAsString()
{
    XString path = DebugIdentifyThisElement();
    XmlElement parent = GetParent();
    while (parent)
    {
        // The walk includes the document node, whose null name adds an empty step and so the
        // leading slash: b inside the root a gives "/a/b".
        path = parent->DebugIdentifyThisElement() + "/" + path;
        parent = parent->GetNode()->parent ? parent->GetParent() : XmlElement();
    }
    return path;
}
} // namespace Velkor
