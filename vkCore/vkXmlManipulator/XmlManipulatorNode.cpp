/*
 * Reads, walks, edits and serialises a libxml2 tree through handles that register with their
 * CXmlManipulator. An operation that needs a node tests m_node first and gives an empty result
 * once the handle has been emptied. Navigation and XPath queries wrap the nodes they find in new
 * handles bound to the same document object. Before libxml2 frees nodes, the document must empty
 * the handles over them: SetInnerContent asks for this for an element's children, RemoveNode for
 * its whole subtree. The two layout helpers keep fields from being read on node kinds that lack
 * them.
 */
#include "vkCore/vkXmlManipulator/XmlManipulatorNode.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorInternals.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"

#include <libxml/tree.h>
#include <libxml/entities.h>

namespace Velkor
{
namespace
{
// The kinds that libxml2 keeps in an xmlNode; attributes, documents, DTDs, declarations and
// namespaces have structures of their own that share only the leading fields.
bool HasNodeLayout(const xmlNode* node)
{
    switch (node->type)
    {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_PI_NODE:
    case XML_COMMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE:
    case XML_XINCLUDE_START:
    case XML_XINCLUDE_END: return true;
    default: return false;
    }
}

// The kinds whose namespace field is libxml2's: those of an xmlNode and attributes (xmlAttr).
bool HasNamespaceField(const xmlNode* node)
{
    // An xmlAttr starts with the same fields as an xmlNode up to and including ns, so ns can be
    // read through the cast pointer. The line field comes later and exists only in xmlNode, which
    // is why GetElementLine uses the narrower HasNodeLayout.
    return node->type == XML_ATTRIBUTE_NODE || HasNodeLayout(node);
}
} // namespace

CXmlNode::CXmlNode(CXmlManipulator* document, xmlNode* node) : m_node(node), m_document(document)
{
    // The document may be null. Such a handle is registered nowhere, so nothing empties it when
    // its node is freed, and it must not be used after that.
    if (m_document)
        m_document->RegisterHandle(this);
}

CXmlNode::CXmlNode(const CXmlNode& other) : m_node(other.m_node), m_document(other.m_document)
{
    // The copy registers on its own account because the document is given handle addresses:
    // emptying the original would not reach the copy.
    if (m_document)
        m_document->RegisterHandle(this);
}

// Only handles with a node are registered; an emptied handle does not touch its document.
CXmlNode::~CXmlNode()
{
    if (m_document && m_node)
        m_document->UnregisterHandle(this);
}

void CXmlNode::SetNode(xmlNode* node)
{
    // Unregistering happens while m_node still holds the old node, and registering after it holds
    // the new one, so the document sees the matching node at both calls.
    if (m_document && m_node)
        m_document->UnregisterHandle(this);
    m_node = node;
    if (m_document)
        m_document->RegisterHandle(this);
}

// The caller owns the returned object. Null comes back for a null node and for kinds without a
// case here, such as comments and CDATA sections, so the result needs a test before use.
CXmlNode* CXmlNode::CreateNodeByType(CXmlManipulator* document, xmlNode* node)
{
    if (!node)
        return nullptr;
    switch (node->type)
    {
    case XML_TEXT_NODE: return new CXmlText(document, node);
    case XML_ATTRIBUTE_NODE: return new CXmlAttribute(document, node);
    case XML_ELEMENT_NODE: return new CXmlElement(document, node);
    default: return nullptr;
    }
}

int CXmlNode::GetNodeType() const
{
    // Zero cannot be mistaken for a real kind, as libxml2 numbers its node types from 1
    // (XML_ELEMENT_NODE).
    return m_node ? int(m_node->type) : 0;
}

XString CXmlNode::GetName()
{
    if (!VK_CHECK(m_node, "GetName"))
        return String::NullString();
    return XString(reinterpret_cast<const char*>(m_node->name));
}

XString CXmlNode::GetNameNS()
{
    if (!VK_CHECK(m_node, "GetNameNS"))
        return String::NullString();
    // An element "element" whose namespace has the prefix "xs" gives "xs:element". With a default
    // namespace the prefix is null and the plain name is returned.
    if (HasNamespaceField(m_node) && m_node->ns && m_node->ns->prefix)
        return XString(String::CSmartStringFormat::FromFormat(
            "%s:%s", reinterpret_cast<const char*>(m_node->ns->prefix), reinterpret_cast<const char*>(m_node->name)));
    return GetName();
}

int CXmlNode::GetElementLine()
{
    if (!VK_CHECK(m_node, "GetElementLine"))
        return Velkor::kNullInteger;
    // Other kinds record no line: they answer as a missing node does.
    if (!HasNodeLayout(m_node))
        return Velkor::kNullInteger;
    // The line field of xmlNode has 16 bits and cannot hold a number above 65535, so the
    // document's own record is asked first. If it answers 70000, that is returned; if it answers
    // 0, the field is used.
    if (const long big = m_document ? m_document->BigLineOf(m_node) : 0)
        return int(big);
    return int(static_cast<unsigned short>(m_node->line));
}

XString CXmlNode::GetContent(bool)
{
    if (!VK_CHECK(m_node, "GetContent"))
        return String::NullString();
    return GetInnerContent();
}

XString CXmlNode::GetInnerContent()
{
    if (!m_node)
        return String::NullString();
    // xmlNodeGetContent returns an allocated string that the caller must release, so the text is
    // copied into the XString before xmlFree.
    xmlChar* content = xmlNodeGetContent(m_node);
    if (!content)
        return String::NullString();
    XString text(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

void CXmlNode::SetInnerContent(const char* text, bool escape)
{
    if (!VK_CHECK(m_node, "SetInnerContent"))
        return;
    // Setting the content of an element frees its children, so handles over them are emptied
    // first. This handle stays valid, since its own node is kept.
    if (m_document)
        for (xmlNode* child = m_node->children; child && m_node->type == XML_ELEMENT_NODE; child = child->next)
            m_document->ReleaseHandlesOfSubtree(child);
    // For an element, xmlNodeSetContent reads entity references in the text it is given. With
    // escape, "a & b" is encoded to "a &amp; b" and read back as the literal "a & b"; without it,
    // the caller must pass text that is already encoded.
    if (escape)
    {
        xmlChar* encoded = xmlEncodeSpecialChars(m_node->doc, BAD_CAST(text ? text : ""));
        xmlNodeSetContent(m_node, encoded);
        xmlFree(encoded);
    }
    else
        xmlNodeSetContent(m_node, BAD_CAST(text ? text : ""));
}

XmlNode CXmlNode::GetFirstChildNode()
{
    if (!VK_CHECK(m_node, "GetFirstChildNode"))
        return XmlNode();
    // Text, comments and other kinds are skipped: in "<a>text<b/></a>" the first child node of a
    // is b. GetNextNode steps over siblings in the same way.
    for (xmlNode* child = m_node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            return XmlNode(new CXmlNode(m_document, child));
    return XmlNode();
}

XmlNode CXmlNode::GetNextNode()
{
    if (!VK_CHECK(m_node, "GetNextNode"))
        return XmlNode();
    for (xmlNode* next = m_node->next; next; next = next->next)
        if (next->type == XML_ELEMENT_NODE)
            return XmlNode(new CXmlNode(m_document, next));
    return XmlNode();
}

bool CXmlNode::RemoveNode()
{
    if (!VK_CHECK(m_node, "RemoveNode"))
        return false;
    // The pointer is kept in a local because releasing the subtree's handles can empty this one
    // too. Clearing m_node afterwards covers a handle that has no document.
    xmlNode* node = m_node;
    if (m_document)
        m_document->ReleaseHandlesOfSubtree(node);
    m_node = nullptr;
    // Attributes hang on their element's property list, so xmlRemoveProp unlinks and frees them;
    // other nodes are unlinked from the tree before being freed.
    if (node->type == XML_ATTRIBUTE_NODE)
        xmlRemoveProp(reinterpret_cast<xmlAttr*>(node));
    else
    {
        xmlUnlinkNode(node);
        xmlFreeNode(node);
    }
    return true;
}

XmlNodeList CXmlNode::GetXPath(const char* expression, XmlNamespaceList2 namespaces)
{
    if (!VK_CHECK(m_node, "GetXPath"))
        return XmlNodeList();
    xmlXPathObject* result = XmlManipulatorInternals::EvaluateXPath(m_document, expression, m_node, namespaces);
    // Node queries report failure as an empty result; their errors are not left for others.
    CXmlManipulatorInniter::Instance()->DiscardOperationErrors();
    return XmlManipulatorInternals::EvaluateXPathResultAsNodeSet<CXmlNode>(m_document, result, true);
}

XmlElementList CXmlNode::GetXPathAsElements(const char* expression, XmlNamespaceList2 namespaces)
{
    if (!VK_CHECK(m_node, "GetXPathAsElements"))
        return XmlElementList();
    xmlXPathObject* result = XmlManipulatorInternals::EvaluateXPath(m_document, expression, m_node, namespaces);
    CXmlManipulatorInniter::Instance()->DiscardOperationErrors();
    return XmlManipulatorInternals::EvaluateXPathResultAsNodeSet<CXmlElement>(m_document, result, true);
}

XmlNode CXmlNode::GetXPathOne(const char* expression, XmlNamespaceList2 namespaces)
{
    XmlNodeList list = GetXPath(expression, namespaces);
    return (!list || list->empty()) ? XmlNode() : list->front();
}

XString CXmlNode::GetXPathOneAsString(const char* expression, XmlNamespaceList2 namespaces)
{
    XmlNode node = GetXPathOne(expression, namespaces);
    return node ? node->GetContent(false) : XString("");
}

XmlElement CXmlNode::GetXPathOneAsElement(const char* expression, XmlNamespaceList2 namespaces)
{
    XmlNodeList list = GetXPath(expression, namespaces);
    // Only the first result counts: if it is a text node or an attribute, the answer is empty even
    // when an element follows it.
    if (!list || list->empty() || list->front()->GetNodeType() != XML_ELEMENT_NODE)
        return XmlElement();
    return XmlElement(new CXmlElement(m_document, list->front()->GetNode()));
}

XmlNamespace CXmlNode::AddNamespace(const char* prefix, const char* url)
{
    if (!VK_CHECK(m_node, "AddNamespace"))
        return XmlNamespace();
    // An empty prefix becomes null, which makes libxml2 declare a default namespace. The wrapper
    // is returned even if no declaration was created, so SetNamespace tests its namespace object
    // before applying it.
    const xmlChar* usedPrefix = (prefix && *prefix) ? BAD_CAST prefix : nullptr;
    xmlNs* ns = xmlNewNs(m_node, BAD_CAST url, usedPrefix);
    return XmlNamespace(new CXmlNamespace(ns, m_node->doc));
}

XmlNamespace CXmlNode::SetNamespace(XmlNamespace ns)
{
    if (!VK_CHECK(m_node, "SetNamespace"))
        return ns;
    // A null argument clears the node's namespace. Otherwise the namespace is asked for in terms
    // of this node's document, as the wrapper may have come from another one.
    xmlSetNs(m_node, ns ? ns->GetNamespaceForDocument(m_node->doc) : nullptr);
    return ns;
}

XmlNamespace CXmlNode::SetNamespace(const char* prefix, const char* url)
{
    XmlNamespace ns = AddNamespace(prefix, url);
    if (ns && ns->GetNamespaceObject())
        xmlSetNs(m_node, ns->GetNamespaceObject());
    return ns;
}

XmlNamespace CXmlNode::GetNamespace(const char* prefix)
{
    if (!VK_CHECK(m_node, "GetNamespace"))
        return XmlNamespace();
    // A document or other kind without a namespace field has no namespace of its own.
    xmlNs* ns =
        prefix ? xmlSearchNs(m_node->doc, m_node, BAD_CAST prefix) : (HasNamespaceField(m_node) ? m_node->ns : nullptr);
    if (!ns)
        return XmlNamespace();
    return XmlNamespace(new CXmlNamespace(ns, m_node->doc));
}

XmlNamespaceList2 CXmlNode::GetNamespaces2()
{
    // An emptied handle passes two null pointers instead of failing a check, so the caller still
    // receives a list object.
    return XmlNamespaceList2(new CXmlNamespaceList2(m_node, m_node ? m_node->doc : nullptr));
}

XString CXmlNode::SaveNodeToBufferA(bool compact)
{
    if (!VK_CHECK(m_node, "SaveNodeToBufferA"))
        return String::NullString();
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, m_node->doc, m_node, 0, compact ? 0 : 1);
    // The length is passed along and the bytes are copied before the buffer that owns them is
    // freed.
    XString text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), size_t(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

bool CXmlNode::SaveNodeToFile(const char* file)
{
    CFilePath path(file);
    CDirectoryHelper::CreateDirectoryPath(path.GetPath());
    return CFileHelper::SaveStringToFileA(path, SaveNodeToBufferA(false));
}

CXmlAttribute::CXmlAttribute(CXmlManipulator* document, xmlNode* node) : CXmlNode(document, node) {}
CXmlAttribute::~CXmlAttribute() = default;
void CXmlAttribute::SetNode(xmlAttr* attribute)
{
    // This overload hides the base one, which is not virtual, so a CXmlAttribute accepts only an
    // xmlAttr when used through its own type.
    CXmlNode::SetNode(reinterpret_cast<xmlNode*>(attribute));
}

CXmlText::CXmlText(CXmlManipulator* document, xmlNode* node) : CXmlNode(document, node) {}
CXmlText::~CXmlText() = default;
} // namespace Velkor
