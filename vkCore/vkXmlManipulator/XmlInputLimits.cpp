/*
 * Keeps the process-wide list of places whose documents count as the tool's own, and bounds the
 * entity expansion of all others. A live COwnDocumentPlace holds an entry, and IsOwnDocumentPath
 * compares a path with the entries, both under one mutex. ExpandEntityReferences works on a tree
 * parsed without entity substitution, in two passes: the first measures the expansion and changes
 * nothing, the second replaces the reference nodes. The measure has to come first, since the
 * second pass allocates all the text the references stand for.
 */
#include "vkCore/vkXmlManipulator/XmlInputLimits.h"

#include "vkCore/vkExceptions/exception.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <boost/filesystem/path.hpp>
#include <boost/filesystem/operations.hpp>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace Velkor
{
namespace Xml
{
namespace
{
std::mutex g_placesLock;
// A multiset, so two live objects for the same path hold an entry each and the place stays known
// until both are gone. Callers hold g_placesLock while they use the reference.
std::multiset<std::string>& Places()
{
    static std::multiset<std::string> places;
    return places;
}

// Brings places and queries to one absolute form for comparison. The normalisation works on the
// path's text, so it also serves for a file that does not exist yet.
std::string Normalised(const CFilePath& path)
{
    const CFilePath plain = path.HasUriPrefix() ? path.GetPathWithoutUriPrefix() : path;
    boost::system::error_code ec;
    boost::filesystem::path absolute = boost::filesystem::absolute(plain.GetAsBoostPath(), ec);
    if (ec)
        absolute = plain.GetAsBoostPath();
    return absolute.lexically_normal().string();
}

// Compares whole path elements, not characters: /tmp/run contains /tmp/run/a.xml and /tmp/run
// itself, but not /tmp/run2/a.xml.
bool Contains(const std::string& place, const std::string& path)
{
    const boost::filesystem::path base(place), inner(path);
    auto b = base.begin(), i = inner.begin();
    for (; b != base.end(); ++b, ++i)
    {
        if (b->string().empty() || *b == ".")
            continue; // a trailing separator
        if (i == inner.end() || *b != *i)
            return false;
    }
    return true;
}

// Expands the references of outside documents within a budget.
class CEntityExpander
{
public:
    CEntityExpander(xmlDoc* document, const CFilePath& path) : m_document(document), m_path(path) {}

    // The bytes every reference of the document expands to, and the document's own text.
    void Measure(xmlNode* node)
    {
        for (; node; node = node->next)
        {
            // The total is capped at a quarter of the size_t range, so a sum cannot wrap round and
            // slip under the limit.
            if (node->type == XML_ENTITY_REF_NODE)
                m_expansion =
                    std::min(m_expansion + EntitySize(xmlGetDocEntity(m_document, node->name), 0), size_t(-1) / 4);
            else if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE ||
                      node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE) &&
                     node->content)
                m_ownText += size_t(xmlStrlen(node->content));
            if (node->type == XML_ELEMENT_NODE)
            {
                // Markup counts too: the name twice plus five signs for the brackets and the
                // slash, so an element named a counts 7 bytes. An attribute adds its name and four
                // signs, then its value.
                m_ownText += 2 * size_t(xmlStrlen(node->name)) + 5;
                for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
                {
                    m_ownText += size_t(xmlStrlen(attribute->name)) + 4;
                    Measure(attribute->children);
                }
                Measure(node->children);
            }
        }
    }

    size_t Expansion() const { return m_expansion; }
    size_t OwnText() const { return m_ownText; }

    // The next node is fetched before the current one is touched, because a replacement frees it.
    // The walk then resumes at the first copied node, so references inside the copy are replaced
    // in turn.
    void Expand(xmlNode* parent)
    {
        bool spliced = false;
        for (xmlNode* node = parent->children; node;)
        {
            xmlNode* next = node->next;
            if (node->type == XML_ENTITY_REF_NODE)
            {
                next = Replace(node);
                spliced = true;
            }
            else if (node->type == XML_ELEMENT_NODE)
            {
                for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
                    ExpandAttribute(attribute);
                Expand(node);
            }
            node = next;
        }
        // Replacing leaves text nodes side by side; they are joined only after the walk, because
        // joining frees nodes.
        if (spliced)
            MergeTexts(parent);
    }

private:
    // The bytes an entity's text expands to, nested references included.
    size_t EntitySize(xmlEntity* entity, int depth)
    {
        if (!entity || !entity->content || entity->etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY ||
            entity->etype == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY)
            return 0;
        // A size once found is used again. Ten levels of ten references each stand for ten
        // thousand million copies, yet each entity's text is scanned once.
        auto known = m_sizes.find(entity);
        if (known != m_sizes.end())
            return known->second;
        // libxml2 refuses loops; a chain this deep only serves to blow the budget.
        if (depth > 40)
            return size_t(-1) / 4;
        size_t size = 0;
        const std::string text(reinterpret_cast<const char*>(entity->content));
        // For the text a&b;c with b ten bytes long the sum is 1 + 10 + 1 = 12. A character
        // reference counts at its written length, and an ampersand with no semicolon after it
        // makes the rest plain text.
        for (size_t at = 0; at < text.size();)
        {
            const size_t amp = text.find('&', at);
            const size_t end = amp == std::string::npos ? std::string::npos : text.find(';', amp);
            if (amp == std::string::npos || end == std::string::npos)
            {
                size += text.size() - at;
                break;
            }
            size += amp - at;
            const std::string name = text.substr(amp + 1, end - amp - 1);
            if (!name.empty() && name[0] != '#')
                size = std::min(size + EntitySize(xmlGetDocEntity(m_document, BAD_CAST name.c_str()), depth + 1),
                                size_t(-1) / 4);
            else
                size += end + 1 - amp;
            at = end + 1;
        }
        m_sizes[entity] = size;
        return size;
    }

    // The entity's parsed content, made from its text when libxml2 did not parse it.
    xmlNode* Content(xmlEntity* entity, bool& owned)
    {
        // Tells the caller who frees the list: parsed children belong to the entity and stay, a
        // list made from text is the caller's.
        owned = false;
        if (entity->children)
            return entity->children;
        owned = true;
        return xmlStringGetNodeList(m_document, entity->content);
    }

    // Puts a copy of the entity's content in place of the reference (nothing for an external
    // entity); the walk goes on with the copy, whose own references follow.
    xmlNode* Replace(xmlNode* reference)
    {
        xmlEntity* entity = xmlGetDocEntity(m_document, reference->name);
        xmlNode* first = nullptr;
        if (entity && entity->content && entity->etype != XML_EXTERNAL_GENERAL_PARSED_ENTITY &&
            entity->etype != XML_EXTERNAL_GENERAL_UNPARSED_ENTITY)
        {
            bool owned = false;
            xmlNode* content = Content(entity, owned);
            first = content ? xmlDocCopyNodeList(m_document, content) : nullptr;
            if (owned)
                xmlFreeNodeList(content);
        }
        // Parent and neighbours are pointed at the ends of the copy before the reference is freed,
        // as xmlFreeNode does not unlink a node. Without a copy the neighbours are joined to each
        // other.
        xmlNode* parent = reference->parent;
        xmlNode* next = reference->next;
        if (first)
        {
            xmlNode* last = first;
            for (xmlNode* node = first; node; node = node->next)
            {
                node->parent = parent;
                last = node;
            }
            first->prev = reference->prev;
            last->next = next;
            (reference->prev ? reference->prev->next : parent->children) = first;
            (next ? next->prev : parent->last) = last;
        }
        else
        {
            (reference->prev ? reference->prev->next : parent->children) = next;
            (next ? next->prev : parent->last) = reference->prev;
        }
        reference->prev = reference->next = reference->parent = nullptr;
        xmlFreeNode(reference);
        return first ? first : next;
    }

    void ExpandAttribute(xmlAttr* attribute)
    {
        bool references = false;
        for (xmlNode* child = attribute->children; child; child = child->next)
            references |= child->type == XML_ENTITY_REF_NODE;
        if (!references)
            return;
        // The value is read before the old children are freed; a null value becomes an empty text.
        xmlChar* value = xmlNodeListGetString(m_document, attribute->children, 1);
        xmlFreeNodeList(attribute->children);
        xmlNode* text = xmlNewDocText(m_document, value ? value : BAD_CAST "");
        xmlFree(value);
        text->parent = reinterpret_cast<xmlNode*>(attribute);
        attribute->children = attribute->last = text;
    }

    static void MergeTexts(xmlNode* parent)
    {
        for (xmlNode* node = parent->children; node && node->next;)
        {
            // The name pointers tell ordinary text from text written without escaping, so only
            // texts of one kind are joined. After a join the walk stays on the node, and three
            // texts in a row become one.
            if (node->type == XML_TEXT_NODE && node->next->type == XML_TEXT_NODE && node->name == node->next->name)
            {
                xmlNode* second = node->next;
                xmlNodeAddContent(node, second->content);
                xmlUnlinkNode(second);
                xmlFreeNode(second);
            }
            else
                node = node->next;
        }
    }

    xmlDoc* m_document;
    CFilePath m_path;
    size_t m_expansion = 0;
    size_t m_ownText = 0;
    std::unordered_map<xmlEntity*, size_t> m_sizes;
};

bool DeclaresEntities(xmlDoc* document)
{
    return document && ((document->intSubset && document->intSubset->entities) ||
                        (document->extSubset && document->extSubset->entities));
}
} // namespace

// Normalised once and kept, so the destructor finds the same entry even if the current folder has
// changed since.
COwnDocumentPlace::COwnDocumentPlace(const CFilePath& path) : m_path(Normalised(path))
{
    std::lock_guard<std::mutex> lock(g_placesLock);
    Places().insert(m_path);
}

COwnDocumentPlace::~COwnDocumentPlace()
{
    std::lock_guard<std::mutex> lock(g_placesLock);
    // Erases one entry through the iterator; erasing by value would also drop those of other live
    // objects with this path.
    auto found = Places().find(m_path);
    if (found != Places().end())
        Places().erase(found);
}

bool IsOwnDocumentPath(const CFilePath& path)
{
    if (path.IsEmpty())
        return false;
    const std::string normalised = Normalised(path);
    std::lock_guard<std::mutex> lock(g_placesLock);
    for (const std::string& place : Places())
        if (Contains(place, normalised))
            return true;
    return false;
}

int ParseOptions(bool ownDocument)
{
    // XML_PARSE_NOENT is left out, so references stay in the tree as nodes for
    // ExpandEntityReferences to measure.
    return XML_PARSE_NONET | (ownDocument ? XML_PARSE_HUGE : 0);
}

size_t EntityExpansionLimit(size_t documentBytes)
{
    // A document of 200,000 bytes may expand to 1,048,576 + 2,000,000 = 3,048,576 bytes.
    return (size_t(1) << 20) + 10 * documentBytes;
}

void ExpandEntityReferences(xmlDoc* document, size_t documentBytes, const CFilePath& path)
{
    if (!DeclaresEntities(document))
        return;
    CEntityExpander expander(document, path);
    expander.Measure(document->children);
    // OwnText is filled by Measure, so it has no value to give before that call. An expansion
    // equal to the limit still passes.
    const size_t limit = EntityExpansionLimit(documentBytes ? documentBytes : expander.OwnText());
    if (expander.Expansion() > limit)
    {
        CException exception;
        exception.SetMessage(XString("XmlManipulator error, entity expansion"));
        exception.SetLocationFile(path.IsEmpty() ? XString("") : path.GetAsString());
        exception.SetDynamicParam(XString(kReasonParam),
                                  XString(String::CSmartStringFormat::FromFormat(
                                      "the entity references expand to more than %d bytes, over %d bytes of document",
                                      limit, documentBytes ? documentBytes : expander.OwnText())));
        VK_THROW_EXCEPTION(exception);
    }
    // xmlDoc starts with the same fields as xmlNode, so the document can stand as the parent of
    // its top-level nodes.
    expander.Expand(reinterpret_cast<xmlNode*>(document));
}
} // namespace Xml
} // namespace Velkor
