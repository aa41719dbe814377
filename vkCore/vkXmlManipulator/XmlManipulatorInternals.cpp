#include "vkCore/vkXmlManipulator/XmlManipulatorInternals.h"
#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"
#include "vkCore/vkDebug/assertHook.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <cctype>
#include <cmath>
#include <cstring>

namespace Velkor
{
namespace XmlManipulatorInternals
{
namespace
{
bool SameName(const char* a, const char* b, bool caseSensitive)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    if (caseSensitive)
        return std::strcmp(a, b) == 0;
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

bool HasAttributeValue(xmlNode* node, const char* name, const char* value)
{
    if (!name || !xmlHasProp(node, BAD_CAST name))
        return false;
    if (!value)
        return false;
    xmlChar* actual = xmlGetProp(node, BAD_CAST name);
    bool equal = actual && std::strcmp(reinterpret_cast<const char*>(actual), value) == 0;
    xmlFree(actual);
    return equal;
}
} // namespace

bool stSearchElementsParams::CheckIfMatchingParams(xmlNode* node) const
{
    if (checkType && int(node->type) != type)
        return false;
    if (checkName && !SameName(reinterpret_cast<const char*>(node->name), name, caseSensitive))
        return false;
    if (checkAttribute && !HasAttributeValue(node, attributeName, attributeValue))
        return false;
    if (checkAttribute2 && !HasAttributeValue(node, attribute2Name, attribute2Value))
        return false;
    return true;
}

bool stSearchElementsParams::CheckIfMatchingAttribute(xmlNode* node, bool check, const char* name, const char* value)
{
    return !check || HasAttributeValue(node, name, value);
}

void RegisterNamespacesToXPathContext(xmlXPathContext* context, XmlNamespaceList2 namespaces)
{
    if (!namespaces)
        return;
    for (size_t i = 0; i < namespaces->GetSize(); ++i)
    {
        xmlNs* ns = namespaces->GetNamespaceObject(i);
        const xmlChar* prefix = ns->prefix ? ns->prefix : BAD_CAST DEFAULT_NAMESPACE_PREFIX;
        int result = xmlXPathRegisterNs(context, prefix, ns->href);
        VK_CHECK(result == 0, "RegisterNamespacesToXPathContext");
    }
}

namespace
{
// One evaluation context a thread, made once: making a context registers every XPath function
// anew, which cost more than most evaluations. A nested evaluation on the same thread makes a
// context of its own.
class CXPathContextLease
{
public:
    explicit CXPathContextLease(xmlDoc* doc)
    {
        Slot& slot = ThreadSlot();
        if (!slot.busy)
        {
            if (!slot.context)
                slot.context = xmlXPathNewContext(doc);
            if (slot.context)
            {
                slot.busy = true;
                m_slot = &slot;
                m_context = slot.context;
                m_context->doc = doc;
                return;
            }
        }
        m_context = xmlXPathNewContext(doc);
    }
    ~CXPathContextLease()
    {
        if (!m_slot)
        {
            if (m_context)
                xmlXPathFreeContext(m_context);
            return;
        }
        // Back as a new context stands: no namespaces, no node, no document.
        xmlXPathRegisteredNsCleanup(m_context);
        m_context->doc = nullptr;
        m_context->node = nullptr;
        m_context->contextSize = -1;
        m_context->proximityPosition = -1;
        m_slot->busy = false;
    }
    VK_NO_COPY(CXPathContextLease);

    xmlXPathContextPtr Get() const { return m_context; }

private:
    struct Slot
    {
        xmlXPathContextPtr context = nullptr;
        bool busy = false;
        ~Slot()
        {
            if (context)
                xmlXPathFreeContext(context);
        }
    };
    static Slot& ThreadSlot()
    {
        thread_local Slot slot;
        return slot;
    }

    Slot* m_slot = nullptr;
    xmlXPathContextPtr m_context = nullptr;
};
} // namespace

xmlXPathObject* EvaluateXPath(CXmlManipulator* document, const char* expression, xmlNode* node,
                              XmlNamespaceList2 namespaces)
{
    if (!node && !document)
        VK_THROW_EXCEPTION_MSG("Can't executed Xpath without DOC or StartNode");
    // Each evaluation reports only its own errors.
    CXmlManipulatorInniter::Instance()->BeginCheckedOperation();
    xmlDoc* doc = node ? node->doc : document->GetDocument();
    CXPathContextLease lease(doc);
    xmlXPathContextPtr context = lease.Get();
    if (!context)
        return nullptr;
    context->node = node;
    RegisterNamespacesToXPathContext(context, namespaces);
    return xmlXPathEvalExpression(BAD_CAST(expression ? expression : ""), context);
}

XString EvaluateXPathResultAsString(CXmlManipulator* document, const char* expression, xmlNode* node,
                                    XmlNamespaceList2 namespaces)
{
    xmlXPathObjectPtr result = EvaluateXPath(document, expression, node, namespaces);
    if (!result)
        return String::NullString();
    XString text = String::NullString();
    switch (result->type)
    {
    case XPATH_UNDEFINED: break;
    case XPATH_NODESET:
        if (!result->nodesetval || result->nodesetval->nodeNr == 0)
            text = XString("");
        else
        {
            xmlChar* content = xmlNodeGetContent(result->nodesetval->nodeTab[0]);
            if (content)
            {
                text = XString(reinterpret_cast<const char*>(content));
                xmlFree(content);
            }
        }
        break;
    case XPATH_BOOLEAN: text = XString::FromBool(result->boolval != 0); break;
    case XPATH_NUMBER: text = XString::FromDouble(result->floatval); break;
    case XPATH_STRING: text = XString(reinterpret_cast<const char*>(result->stringval)); break;
    case XPATH_POINT: text = XString("XPATH_POINT"); break;
    case XPATH_RANGE: text = XString("XPATH_RANGE"); break;
    case XPATH_LOCATIONSET: text = XString("XPATH_LOCATIONSET"); break;
    case XPATH_USERS: text = XString("XPATH_USERS"); break;
    case XPATH_XSLT_TREE: text = XString("XPATH_XSLT_TREE"); break;
    default: xmlXPathFreeObject(result); VK_THROW_EXCEPTION_MSG("Unknown xslt type");
    }
    xmlXPathFreeObject(result);
    return text;
}

template <class T>
boost::shared_ptr<CXmlAbstractList<boost::shared_ptr<T>>>
EvaluateXPathResultAsNodeSet(CXmlManipulator* document, xmlXPathObject* result, bool freeResult)
{
    boost::shared_ptr<CXmlAbstractList<boost::shared_ptr<T>>> list(new CXmlAbstractList<boost::shared_ptr<T>>);
    if (result && result->type == XPATH_NODESET && result->nodesetval)
    {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
        {
            xmlNode* node = result->nodesetval->nodeTab[i];
            if (!node)
                continue;
            boost::shared_ptr<CXmlNode> handle(CXmlNode::CreateNodeByType(document, node));
            if (!handle)
                continue;
            boost::shared_ptr<T> typed = boost::dynamic_pointer_cast<T>(handle);
            if (typed)
                list->push_back(typed);
        }
    }
    if (freeResult && result)
        xmlXPathFreeObject(result);
    return list;
}

template boost::shared_ptr<CXmlAbstractList<boost::shared_ptr<CXmlNode>>>
EvaluateXPathResultAsNodeSet<CXmlNode>(CXmlManipulator*, xmlXPathObject*, bool);
template boost::shared_ptr<CXmlAbstractList<boost::shared_ptr<CXmlElement>>>
EvaluateXPathResultAsNodeSet<CXmlElement>(CXmlManipulator*, xmlXPathObject*, bool);

XString MakeXPathStringLiteral(const XString& text)
{
    const char* chars = text.GetString();
    const bool hasApostrophe = std::strchr(chars, '\'') != nullptr;
    const bool hasQuote = std::strchr(chars, '"') != nullptr;
    XString result;
    if (!hasApostrophe)
    {
        result = XString("'");
        result += text;
        result += "'";
        return result;
    }
    if (!hasQuote)
    {
        result = XString("\"");
        result += text;
        result += "\"";
        return result;
    }
    // Both quote characters: pieces without apostrophes in '...', apostrophes in "'".
    result = XString("concat(");
    bool first = true;
    const char* piece = chars;
    for (const char* c = chars;; ++c)
    {
        if (*c == '\'' || *c == '\0')
        {
            if (c > piece)
            {
                if (!first)
                    result += ", ";
                result += "'";
                result += XString(piece, size_t(c - piece));
                result += "'";
                first = false;
            }
            if (*c == '\0')
                break;
            if (!first)
                result += ", ";
            result += "\"'\"";
            first = false;
            piece = c + 1;
        }
    }
    result += ")";
    return result;
}
} // namespace XmlManipulatorInternals
} // namespace Velkor
