#pragma once

// Node handles: a view of one libxml2 node, bound to the document object it was reached
// through. A handle never owns its node. Removing a node through a handle (or replacing or
// closing the document) empties every registered handle over the freed nodes; an emptied
// handle fails its checks instead of touching freed memory.

#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace Velkor
{
class CXmlNode
{
public:
    CXmlNode(CXmlManipulator* document, xmlNode* node);
    CXmlNode(const CXmlNode& other);
    CXmlNode& operator=(const CXmlNode&) = delete;
    virtual ~CXmlNode();

    static CXmlNode* CreateNodeByType(CXmlManipulator* document, xmlNode* node);

    xmlNode* GetNode() const { return m_node; }
    void SetNode(xmlNode* node);
    CXmlManipulator* GetXmlManipulator() const { return m_document; }
    int GetNodeType() const;

    XString GetName();
    XString GetNameNS();
    int GetElementLine();
    XString GetContent(bool unused = false);
    XString GetInnerContent();
    void SetInnerContent(const char* text, bool escape);

    XmlNode GetFirstChildNode();
    XmlNode GetNextNode();
    bool RemoveNode();

    XmlNodeList GetXPath(const char* expression, XmlNamespaceList2 namespaces);
    XmlElementList GetXPathAsElements(const char* expression, XmlNamespaceList2 namespaces);
    XmlNode GetXPathOne(const char* expression, XmlNamespaceList2 namespaces);
    XString GetXPathOneAsString(const char* expression, XmlNamespaceList2 namespaces);
    XmlElement GetXPathOneAsElement(const char* expression, XmlNamespaceList2 namespaces);

    XmlNamespace AddNamespace(const char* prefix, const char* url);
    XmlNamespace SetNamespace(XmlNamespace ns);
    XmlNamespace SetNamespace(const char* prefix, const char* url);
    XmlNamespace GetNamespace(const char* prefix);
    XmlNamespaceList2 GetNamespaces2();

    XString SaveNodeToBufferA(bool compact);
    XString SaveNodeToBuffer(bool compact) { return SaveNodeToBufferA(compact); }
    bool SaveNodeToFile(const char* file);

    // Called by the document object when the node is freed.
    void OnNodeReleased() { m_node = nullptr; }
    // Called by the document object when it is destroyed: the handle is left empty and unbound.
    void OnDocumentReleased()
    {
        m_node = nullptr;
        m_document = nullptr;
    }

protected:
    xmlNode* m_node;
    CXmlManipulator* m_document;
};

class CXmlAttribute : public CXmlNode
{
public:
    CXmlAttribute(CXmlManipulator* document, xmlNode* node);
    ~CXmlAttribute() override;
    void SetNode(xmlAttr* attribute);
    XString GetValue() { return GetInnerContent(); }
};

class CXmlText : public CXmlNode
{
public:
    CXmlText(CXmlManipulator* document, xmlNode* node);
    ~CXmlText() override;
};
} // namespace Velkor
