#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

#include <libxml/tree.h>

namespace Velkor
{
CXmlNamespace::CXmlNamespace(xmlNs* ns, xmlDoc* document) : m_ns(ns), m_document(document) {}

CXmlNamespace::~CXmlNamespace()
{
    if (m_owned && m_ns)
        xmlFreeNs(m_ns);
}

XString CXmlNamespace::GetPrefix()
{
    if (!VK_CHECK(m_ns, "GetPrefix"))
        return String::NullString();
    return XString(reinterpret_cast<const char*>(m_ns->prefix));
}

XString CXmlNamespace::GetUrl()
{
    if (!VK_CHECK(m_ns, "GetUrl"))
        return String::NullString();
    return XString(reinterpret_cast<const char*>(m_ns->href));
}

xmlNs* CXmlNamespace::GetNamespaceForDocument(xmlDoc* document)
{
    if (!m_owned || !m_ns || !document)
        return m_ns;
    for (xmlNs* ns = document->oldNs; ns; ns = ns->next)
        if (xmlStrEqual(ns->href, m_ns->href) && xmlStrEqual(ns->prefix, m_ns->prefix))
            return ns;
    // The document's list of namespaces that belong to no node, freed with the document.
    // libxml2 takes its first entry for the xml namespace: that one is made first and stays first.
    xmlNs* xmlNamespace = xmlSearchNsByHref(document, reinterpret_cast<xmlNode*>(document), XML_XML_NAMESPACE);
    if (!xmlNamespace)
        return nullptr;
    xmlNs* copy = xmlCopyNamespace(m_ns);
    if (!copy)
        return nullptr;
    copy->next = xmlNamespace->next;
    xmlNamespace->next = copy;
    return copy;
}

XmlNamespace CXmlNamespace::DefineNewNamespace(XString prefix, XString url)
{
    const xmlChar* usedPrefix = (prefix.IsNull() || prefix.IsEmpty()) ? nullptr : BAD_CAST prefix.GetString();
    XmlNamespace ns(new CXmlNamespace(xmlNewNs(nullptr, BAD_CAST url.GetString(), usedPrefix), nullptr));
    // It belongs to no node: the handle frees it. Elements that use it must not outlive it.
    ns->m_owned = true;
    return ns;
}

CXmlNamespaceList2::CXmlNamespaceList2(xmlNode* node, xmlDoc* document) : m_document(document), m_chain(nullptr)
{
    // The nearest element (from node upwards) that declares namespaces gives the list.
    for (xmlNode* current = node; current; current = current->parent)
    {
        if (current->type == XML_ELEMENT_NODE && current->nsDef)
        {
            CreateNsListFromSource(&current->nsDef);
            return;
        }
    }
}

CXmlNamespaceList2::CXmlNamespaceList2(xmlNs** chain, xmlDoc* document) : m_document(document), m_chain(nullptr)
{
    CreateNsListFromSource(chain);
}

CXmlNamespaceList2::~CXmlNamespaceList2()
{
    if (m_chain)
        xmlFreeNsList(m_chain);
}

void CXmlNamespaceList2::CreateNsListFromSource(xmlNs** chain)
{
    if (!chain || !*chain || !VK_CHECK(!m_chain, "CreateNsListFromSource"))
        return;
    m_chain = xmlCopyNamespaceList(*chain);
    for (xmlNs* ns = m_chain; ns; ns = ns->next)
        m_entries.push_back(ns);
}

xmlNs* CXmlNamespaceList2::GetNamespaceObject(size_t index) const
{
    if (index >= m_entries.size())
        VK_THROW_EXCEPTION_MSG("Invalid namespace index");
    return m_entries[index];
}

void CXmlNamespaceList2::AddNamespace(XString url, XString prefix)
{
    const xmlChar* usedPrefix = (prefix.IsNull() || prefix.IsEmpty()) ? nullptr : BAD_CAST prefix.GetString();
    xmlNs* ns = xmlNewNs(nullptr, BAD_CAST url.GetString(), usedPrefix);
    if (!VK_CHECK(ns, "AddNamespace"))
        return;
    if (m_entries.empty())
    {
        if (!VK_CHECK(!m_chain, "AddNamespace"))
        {
            xmlFreeNs(ns);
            return;
        }
        m_chain = ns;
    }
    else
    {
        if (!VK_CHECK(!m_entries.back()->next, "AddNamespace"))
        {
            xmlFreeNs(ns);
            return;
        }
        m_entries.back()->next = ns;
    }
    m_entries.push_back(ns);
}
} // namespace Velkor
