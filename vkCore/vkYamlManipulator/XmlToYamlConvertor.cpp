/*
 * Writes an XML tree of "YAML", "element", "sequence" and "item" nodes as YAML text.
 * ConvertToBuffer starts TraverseXmlTree at the root; it picks a Visit method by the node's name
 * and calls it before and after the node's children. Text and depth are shared by the whole walk,
 * while each node has a context of its own that its children read as their parent's, so layout
 * flags have to be set on entering. QuoteScalar and QuoteKey decide which text needs double
 * quotes.
 */
#include "vkCore/vkYamlManipulator/XmlToYamlConvertor.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNode.h"

#include <cstring>
#include <string>
#include <vector>

namespace Velkor
{

namespace
{
std::string Text(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

// Looks through sequences and items at any depth: a list of lists of scalars gives false, one
// mapping deep inside gives true. VisitSequence chooses flow style by it.
bool HasDescendantElement(const XmlElement& element)
{
    XmlElementList children = element->GetChildElements();
    if (!children)
        return false;
    for (const XmlElement& child : *children)
        if (child->GetName() == "element" || HasDescendantElement(child))
            return true;
    return false;
}

size_t ChildCount(const XmlElement& element)
{
    return element->GetChildElementsCount();
}

bool AllChildrenAreLeaves(const XmlElement& element)
{
    XmlElementList children = element->GetChildElements();
    if (!children)
        return true;
    for (const XmlElement& child : *children)
        if (child->GetName() != "element" || child->HasAnyChildElement())
            return false;
    return true;
}

XString DoubleQuoted(const std::string& value)
{
    std::string out = "\"";
    // As signed char, UTF-8 bytes from 0x80 up would be negative and would be escaped one by one
    // as control characters.
    for (unsigned char c : value)
    {
        switch (c)
        {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof(escaped), "\\x%02X", c);
                out += escaped;
            }
            else
                out += static_cast<char>(c);
        }
    }
    out += "\"";
    return XString(out.c_str(), out.size());
}

bool StartsWithIndicator(const std::string& value)
{
    if (value.empty())
        return false;
    const char first = value[0];
    if (std::strchr(",[]{}#&*!|>'\"%@`", first))
        return true;
    // These three are indicators only alone or before a blank: "- a" is quoted, "-5" stays plain.
    if (std::strchr("-?:", first) && (value.size() == 1 || value[1] == ' ' || value[1] == '\t'))
        return true;
    return value.compare(0, 3, "---") == 0 || value.compare(0, 3, "...") == 0;
}

bool HasOuterSpace(const std::string& value)
{
    return !value.empty() && (value.front() == ' ' || value.back() == ' ');
}
} // namespace

// A colon or hash in the middle counts only where YAML gives it a meaning: "a: b" and "a #b" are
// quoted, "12:30" and "a#b" stay plain.
XString vkYamlInXmlTreeVisitor::QuoteScalar(const XString& value, bool flow)
{
    const std::string text = Text(value);
    // Two quote characters are the mark for an empty string that ValueRule in YamlToXmlConvertor
    // stores. Put in double quotes, they would read back as two characters.
    if (text == "''")
        return value;
    bool quote = StartsWithIndicator(text) || HasOuterSpace(text) || text.find(": ") != std::string::npos ||
                 text.find(" #") != std::string::npos || (!text.empty() && text.back() == ':') ||
                 text.find_first_of("\t\r\n") != std::string::npos;
    // Inside brackets or braces these separate entries or end the collection, so they count
    // anywhere in the text.
    if (flow && text.find_first_of(",[]{}") != std::string::npos)
        quote = true;
    return quote ? DoubleQuoted(text) : value;
}

// Stricter than QuoteScalar, as a colon anywhere forces quotes: YamlToXmlHandler::KeyRule cuts a
// plain key at its first colon, so a plain a:b would come back as key a.
XString vkYamlInXmlTreeVisitor::QuoteKey(const XString& key)
{
    const std::string text = Text(key);
    const bool quote = text.empty() || StartsWithIndicator(text) || HasOuterSpace(text) ||
                       text.find_first_of(":#,[]{}\"'\t\r\n") != std::string::npos;
    return quote ? DoubleQuoted(text) : key;
}

void vkYamlInXmlTreeVisitor::NewLine(long depth)
{
    m_text += "\n";
    // The depth is -1 while only the root is open, and as size_t that would ask for a huge run of
    // spaces.
    if (depth > 0)
        m_text += XString(' ', static_cast<size_t>(2 * depth));
}

// Entries of a braced item all stand on its line; in a block mapping item only the first.
bool vkYamlInXmlTreeVisitor::SameLine(const TContext& parent) const
{
    return parent.m_bSameLine && (parent.m_bFlowMapping || parent.m_childIndex == 0);
}

// The root writes no line of its own, so it takes one level back: the increment in TraverseXmlTree
// then brings its children from -1 to 0, the left margin.
bool vkYamlInXmlTreeVisitor::VisitRoot(XmlElement, bool entering, TContext&, TContext&)
{
    if (entering)
        --m_depth;
    else
    {
        if (!m_text.IsEmpty())
            m_text += "\n";
        ++m_depth;
    }
    return true;
}

// Only the items indent, not the sequence: under a key at depth 0 it arrives at depth 1, goes back
// to 0, and its items stand at 1, two spaces in.
bool vkYamlInXmlTreeVisitor::VisitSequence(XmlElement element, bool entering, TContext& own, TContext&)
{
    if (entering)
    {
        --m_depth;
        // Kept in own because the leaving call needs it for the closing bracket and the items read
        // it as their parent's. An empty sequence takes this way too and becomes [].
        own.m_bFlowSequence = !HasDescendantElement(element);
        if (own.m_bFlowSequence)
            m_text += " [";
        else if (!m_text.IsEmpty())
            m_text += "\n";
        return true;
    }
    ++m_depth;
    if (own.m_bFlowSequence)
        m_text += "]";
    return true;
}

// In a block sequence, an item with two or more leaves and nothing else goes on one line in
// braces: a=1 and b=2 give "-  { a: 1, b: 2 } ". Any other item with children lets its first entry
// share the line with the dash, as in "- a: 1".
bool vkYamlInXmlTreeVisitor::VisitItem(XmlElement element, bool entering, TContext& own, TContext& parent)
{
    const size_t children = ChildCount(element);
    const bool braces = children > 1 && AllChildrenAreLeaves(element);
    if (!entering)
    {
        if (braces && !parent.m_bFlowSequence)
            m_text += " } ";
        return true;
    }
    if (parent.m_bFlowSequence)
    {
        if (parent.m_childIndex > 0)
            m_text += ", ";
        if (children == 0)
        {
            XString text = element->GetContent();
            if (text.IsNullOrEmpty() && element->HasAttribute("name"))
                text = element->GetAttribute("name");
            // Null and empty stay apart: ~ reads back as null, two quotes as an empty string.
            if (text.IsNull())
                m_text += "~";
            else if (text.IsEmpty())
                m_text += "''";
            else
                m_text += QuoteScalar(text, true);
        }
        return true;
    }
    if (parent.m_childIndex > 0)
        m_text += "\n";
    if (m_depth > 0)
        m_text += XString(' ', static_cast<size_t>(2 * m_depth));
    m_text += "- ";
    if (children == 0)
    {
        const XString text = element->GetContent();
        if (text.IsNull())
            m_text += "~";
        else if (text.IsEmpty())
            m_text += "''";
        else
            m_text += QuoteScalar(text, false);
        return true;
    }
    if (braces)
        m_text += " { ";
    // SameLine reads this for the children. Later entries start one depth further in, two columns,
    // which puts them right under the first one after the dash.
    own.m_bSameLine = true;
    own.m_bFlowMapping = braces;
    return true;
}

// Writes only the key and its colon; the child adds what follows, a line break or the space and
// bracket of a flow sequence.
bool vkYamlInXmlTreeVisitor::VisitBranchElement(XmlElement element, bool entering, TContext&, TContext& parent)
{
    if (!entering)
        return true;
    if (!SameLine(parent))
    {
        if (!m_text.IsEmpty())
            m_text += "\n";
        if (m_depth > 0)
            m_text += XString(' ', static_cast<size_t>(2 * m_depth));
    }
    m_text += QuoteKey(element->GetAttribute("name"));
    m_text += ":";
    return true;
}

bool vkYamlInXmlTreeVisitor::VisitLeafElement(XmlElement element, bool entering, TContext&, TContext& parent)
{
    if (!entering)
        return true;
    if (!SameLine(parent) && !m_text.IsEmpty())
        NewLine(m_depth);
    if (parent.m_bFlowMapping && parent.m_childIndex > 0)
        m_text += ", ";
    XString value = element->GetContent();
    const bool hasName = element->HasAttribute("name");
    if (hasName)
        m_text += QuoteKey(element->GetAttribute("name"));
    if (value.IsNullOrEmpty())
    {
        if (hasName && !parent.m_bFlowMapping)
            m_text += ":";
        return true;
    }
    if (hasName)
        m_text += ": ";
    value.Replace("\r\n", "\n");
    std::vector<std::string> parts;
    const std::string text = Text(value);
    size_t start = 0;
    // Empty pieces are kept, so "a\n\nb" gives three parts and its blank line survives.
    while (true)
    {
        const size_t end = text.find('\n', start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // A block literal cannot stand inside braces; there QuoteScalar writes the line breaks as
    // escapes on one line.
    if (parts.size() > 1 && !parent.m_bFlowMapping)
    {
        m_text += "|";
        for (const std::string& part : parts)
        {
            NewLine(m_depth + 1);
            m_text += XString(part.c_str(), part.size());
        }
        return true;
    }
    m_text += QuoteScalar(value, parent.m_bFlowMapping);
    return true;
}

bool vkYamlInXmlTreeVisitor::TraverseXmlTree(vkYamlInXmlTreeVisitor& visitor, XmlElement element, TContext& parent)
{
    // Serves both visits of this node, so what the entering call stores is still there for the
    // leaving one.
    TContext own;
    const XString name = element->GetName();
    bool (vkYamlInXmlTreeVisitor::*visit)(XmlElement, bool, TContext&, TContext&) = nullptr;
    if (name == "YAML")
        visit = &vkYamlInXmlTreeVisitor::VisitRoot;
    else if (name == "element")
        visit = element->HasAnyChildElement() ? &vkYamlInXmlTreeVisitor::VisitBranchElement
                                              : &vkYamlInXmlTreeVisitor::VisitLeafElement;
    else if (name == "sequence")
        visit = &vkYamlInXmlTreeVisitor::VisitSequence;
    else if (name == "item")
        visit = &vkYamlInXmlTreeVisitor::VisitItem;
    else
    {
        VK_CHECK(false, "TraverseXmlTree");
        return false;
    }
    if (!(visitor.*visit)(element, true, own, parent))
        return false;
    XmlElementList children = element->GetChildElements();
    if (children)
    {
        long index = 0;
        for (const XmlElement& child : *children)
        {
            // Set before the child's visit, which decides by it whether a separator or line break
            // is due.
            own.m_childIndex = index++;
            ++visitor.m_depth;
            const bool result = TraverseXmlTree(visitor, child, own);
            --visitor.m_depth;
            if (!result)
                return false;
        }
    }
    return (visitor.*visit)(element, false, own, parent);
}

XString CXmlToYamlConvertor::ConvertToBuffer()
{
    vkYamlInXmlTreeVisitor visitor;
    vkYamlInXmlTreeVisitorContext parent;
    XmlElement root = m_document.GetRootElement();
    if (root)
        vkYamlInXmlTreeVisitor::TraverseXmlTree(visitor, root, parent);
    return visitor.GetText();
}

} // namespace Velkor
