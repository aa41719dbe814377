#pragma once

// Namespaces: one namespace, and an owned list of namespaces handed to XPath queries.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <vector>

namespace Velkor
{
class CXmlNamespace
{
public:
    CXmlNamespace(xmlNs* ns, xmlDoc* document);
    // A namespace made by DefineNewNamespace belongs to no node and is freed with its handle.
    ~CXmlNamespace();
    VK_NO_COPY(CXmlNamespace);

    void SetNamespace(xmlNs* ns) { m_ns = ns; }
    xmlNs* GetNamespaceObject() const { return m_ns; }
    XString GetPrefix();
    XString GetUrl();
    // The namespace to reference from a node of document: a declaration is used as it is; a
    // namespace of no node (DefineNewNamespace) is copied into the document, which then owns
    // the copy, so the node never points at the handle's own namespace.
    xmlNs* GetNamespaceForDocument(xmlDoc* document);

    static XmlNamespace DefineNewNamespace(XString prefix, XString url);

private:
    xmlNs* m_ns;
    xmlDoc* m_document;
    bool m_owned = false;
};

class CXmlNamespaceList2
{
public:
    CXmlNamespaceList2(xmlNode* node, xmlDoc* document);
    CXmlNamespaceList2(xmlNs** chain, xmlDoc* document);
    CXmlNamespaceList2() : m_document(nullptr), m_chain(nullptr) {}
    ~CXmlNamespaceList2();
    VK_NO_COPY(CXmlNamespaceList2);

    void CreateNsListFromSource(xmlNs** chain);
    size_t GetSize() const { return m_entries.size(); }
    xmlNs* GetNamespaceObject(size_t index) const;
    // Note the order: the URI first, the prefix second.
    void AddNamespace(XString url, XString prefix);

private:
    std::vector<xmlNs*> m_entries;
    xmlDoc* m_document;
    xmlNs* m_chain;
};
} // namespace Velkor
