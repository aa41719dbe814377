#include "vkCore/vkXmlManipulator/XmlManipulatorHelper.h"
#include "vkCore/vkXmlManipulator/XsltStringRules.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Velkor
{
namespace
{
XString NodeName(xmlNode* node)
{
    return XString(reinterpret_cast<const char*>(node->name));
}

XString AttributeValue(xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    XString text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

XString SelectionExpression(const XString& condition)
{
    XString expression("//*");
    if (!condition.IsNull() && !condition.IsEmpty())
    {
        expression += "[";
        expression += condition;
        expression += "]";
    }
    return expression;
}

XmlManipulator AdoptHtml(htmlDocPtr document)
{
    // The HTML parser's complaints about a malformed page are not errors of the caller.
    CXmlManipulatorInniter::Instance()->ResetException();
    CXmlManipulatorInniter::Instance()->GetAndResetErrors();
    return XmlManipulator(new CXmlManipulator(document));
}
} // namespace

XString CXmlManipulatorHelper::ConvertCamelCaseToXmlName(const char* name)
{
    if (!name)
        return XsltStringRules::ConvertCamelCaseToUnderline(XString(name), '-', true, false);
    // The names are the few of the object kinds, converted thousands of times a query: each
    // thread keeps the ones it met (up to a bound) and hands out copies of its own.
    thread_local std::unordered_map<std::string, std::string> converted;
    const auto found = converted.find(name);
    if (found != converted.end())
        return XString(found->second.c_str());
    const XString result = XsltStringRules::ConvertCamelCaseToUnderline(XString(name), '-', true, false);
    if (converted.size() < 1024 && !result.IsNull())
        converted.emplace(name, result.GetString());
    return result;
}

bool CXmlManipulatorHelper::UnifyXmlFile(CXmlManipulator& document, int flags)
{
    UnifyXmlFileRecursiveHelper(document, document.GetRootElement(), 0, flags);
    return true;
}

bool CXmlManipulatorHelper::UnifyXmlFile(CFilePath input, CFilePath output, int flags)
{
    if (!CFileHelper::CheckIfFileExists(input))
        return false;
    CXmlManipulator document;
    document.LoadFromFile(input);
    UnifyXmlFile(document, flags);
    return document.SaveToFile(output);
}

void CXmlManipulatorHelper::UnifyXmlFileRecursiveHelper(CXmlManipulator& document, XmlElement element, long depth,
                                                        int flags)
{
    if (!element || !element->GetNode())
        return;
    if (flags & enmUnifyGroupElements)
        GroupSameElementsToOne(document, element);
    for (XmlElement child = element->GetFirstChildElement(); child; child = child->GetNextElement())
        UnifyXmlFileRecursiveHelper(document, child, depth + 1, flags);
    if (flags & enmUnifyGroupElements)
        GroupSameElementsToOne(document, element);
    if (flags & enmUnifyOrderAttributes)
        OrderAttributesByName(document, element);
    if (flags & enmUnifyOrderElements)
        OrderElementsByTagNameAndAttributeName(document, element);
}

void CXmlManipulatorHelper::GroupSameElementsToOne(CXmlManipulator&, XmlElement element)
{
    std::map<XString, XmlElement> firstByKey;
    XmlElementList children = element->GetChildElements();
    for (XmlElement& child : *children)
    {
        XString key = NodeName(child->GetNode()) + "#";
        for (xmlAttr* attribute = child->GetNode()->properties; attribute; attribute = attribute->next)
        {
            key += XString(reinterpret_cast<const char*>(attribute->name));
            key += "#";
            key += AttributeValue(child->GetNode(), reinterpret_cast<const char*>(attribute->name));
            key += "#";
        }
        auto found = firstByKey.find(key);
        if (found == firstByKey.end())
            firstByKey.emplace(key, child);
        else
            child->MoveAllChildsToAnotherParent(found->second, false);
    }
}

void CXmlManipulatorHelper::OrderAttributesByName(CXmlManipulator&, XmlElement element)
{
    std::vector<std::pair<XString, XString>> attributes;
    XmlAttributeList list = element->GetAttributes();
    for (XmlAttribute& attribute : *list)
    {
        attributes.emplace_back(attribute->GetName(), attribute->GetInnerContent());
        attribute->RemoveNode();
    }
    std::stable_sort(
        attributes.begin(), attributes.end(),
        [](const std::pair<XString, XString>& a, const std::pair<XString, XString>& b) { return a.first < b.first; });
    for (const auto& attribute : attributes)
        element->SetAttribute(attribute.first.GetString(), attribute.second.GetString(), nullptr);
}

void CXmlManipulatorHelper::OrderElementsByTagNameAndAttributeName(CXmlManipulator&, XmlElement element)
{
    std::multimap<XString, xmlNode*> ordered;
    xmlNode* parent = element->GetNode();
    for (xmlNode* child = parent->children; child;)
    {
        if (child->type != XML_ELEMENT_NODE)
        {
            child = child->next;
            continue;
        }
        XString second("");
        if (xmlHasProp(child, BAD_CAST "name"))
            second = AttributeValue(child, "name");
        else if (child->properties)
            second = AttributeValue(child, reinterpret_cast<const char*>(child->properties->name));
        XString key(String::CSmartStringFormat::FromFormat("%ts#%ts", NodeName(child), second));
        xmlNode* next = child->next;
        xmlUnlinkNode(child);
        ordered.emplace(key, child);
        child = next;
    }
    for (auto& entry : ordered)
        xmlAddChild(parent, entry.second);
}

bool CXmlManipulatorHelper::CompareTwoXmlManipulators(CXmlManipulator& first, CXmlManipulator& second)
{
    UnifyXmlFile(first, enmUnifyOrderAttributes);
    UnifyXmlFile(second, enmUnifyOrderAttributes);
    XString a = first.SaveToBuffer(true);
    XString b = second.SaveToBuffer(true);
    return a.GetLength() == b.GetLength() && std::equal(a.GetString(), a.GetString() + a.GetLength(), b.GetString());
}

bool CXmlManipulatorHelper::CompareTwoXmls(XString first, XString second)
{
    CXmlManipulator a, b;
    a.LoadFromBuffer(first, CFilePath());
    b.LoadFromBuffer(second, CFilePath());
    return CompareTwoXmlManipulators(a, b);
}

bool CXmlManipulatorHelper::CompareTwoXmlFiles(CFilePath first, CFilePath second)
{
    CXmlManipulator a, b;
    a.LoadFromFile(first);
    b.LoadFromFile(second);
    return CompareTwoXmlManipulators(a, b);
}

XString CXmlManipulatorHelper::GetFullElementPath(XmlElement element)
{
    XString path = element->GetName();
    for (xmlNode* parent = element->GetNode()->parent; parent; parent = parent->parent)
    {
        if (parent->type == XML_DOCUMENT_NODE || parent->type == XML_HTML_DOCUMENT_NODE || !parent->name)
            continue;
        path = NodeName(parent) + "/" + path;
    }
    return path;
}

XString CXmlManipulatorHelper::ConvertToSafeXmlString(XString text)
{
    text.Replace("&", "&amp;");
    text.Replace("<", "&lt;");
    text.Replace(">", "&gt;");
    text.Replace("'", "&apos;");
    text.Replace("\"", "&quot;");
    return text;
}

XmlManipulator CXmlManipulatorHelper::ParseHtmlFromFile(CFilePath path)
{
    if (!path.HasUriPrefix())
        path.SetPrefix("file");
    CXmlManipulatorInniter::Instance()->BeginCheckedOperation();
    htmlDocPtr document = htmlReadFile(path.GetAsPCXSTR(), nullptr, HTML_PARSE_NONET);
    return AdoptHtml(document);
}

XmlManipulator CXmlManipulatorHelper::ParseHtmlFromBuffer(XString html)
{
    CXmlManipulatorInniter::Instance()->BeginCheckedOperation();
    htmlDocPtr document = htmlReadMemory(html.GetString(), int(html.GetLength()), nullptr, nullptr, HTML_PARSE_NONET);
    return AdoptHtml(document);
}

bool CXmlManipulatorHelper::AddUuidToAllElements(CXmlManipulator& document, XString attribute, XString condition)
{
    XmlElementList elements =
        document.GetXPathAsElements(SelectionExpression(condition).GetString(), XmlNamespaceList2());
    size_t number = 0;
    for (XmlElement& element : *elements)
        element->SetAttribute(attribute.GetString(), XString(XString::FromSizeT(++number)).GetString(), nullptr);
    return true;
}

XString CXmlManipulatorHelper::AddUuidToAllElements(XString xml, XString attribute, XString condition)
{
    CXmlManipulator document;
    document.LoadFromBuffer(xml, CFilePath());
    AddUuidToAllElements(document, attribute, condition);
    return document.SaveToBuffer(false);
}

bool CXmlManipulatorHelper::RemoveUuidFromAllElements(CXmlManipulator& document, XString attribute, XString condition)
{
    XmlElementList elements =
        document.GetXPathAsElements(SelectionExpression(condition).GetString(), XmlNamespaceList2());
    for (XmlElement& element : *elements)
        element->RemoveAttribute(attribute.GetString());
    return true;
}

bool CXmlManipulatorHelper::RemoveUuidFromAllElements(CFilePath path, XString attribute, XString condition)
{
    if (!CFileHelper::CheckIfFileExists(path))
        return false;
    CXmlManipulator document;
    document.LoadFromFile(path);
    RemoveUuidFromAllElements(document, attribute, condition);
    return document.SaveToFile(path);
}

XString CXmlManipulatorHelper::RemoveUuidFromAllElements(XString xml, XString attribute, XString condition)
{
    CXmlManipulator document;
    document.LoadFromBuffer(xml, CFilePath());
    RemoveUuidFromAllElements(document, attribute, condition);
    return document.SaveToBuffer(true);
}

bool CXmlManipulatorHelper::RemoveNodesByXpath(CXmlManipulator& document, XString expression)
{
    XmlNodeList nodes = document.GetXPath(expression.GetString(), XmlNamespaceList2());
    std::unordered_set<xmlNode*> selected;
    for (XmlNode& node : *nodes)
        selected.insert(node->GetNode());
    // A node inside another selected node goes with that one: decide before removing anything.
    std::vector<XmlNode> outermost;
    for (XmlNode& node : *nodes)
    {
        bool insideSelected = false;
        for (xmlNode* up = node->GetNode()->parent; up && !insideSelected; up = up->parent)
            insideSelected = selected.count(up) > 0;
        if (!insideSelected)
            outermost.push_back(node);
    }
    for (XmlNode& node : outermost)
        node->RemoveNode();
    return true;
}

XString CXmlManipulatorHelper::RemoveNodesByXpath(XString xml, XString expression)
{
    CXmlManipulator document;
    document.LoadFromBuffer(xml, CFilePath());
    RemoveNodesByXpath(document, expression);
    return document.SaveToBuffer(true);
}

bool CXmlManipulatorHelper::RemoveNodesByXpath(CFilePath path, XString expression)
{
    if (!CFileHelper::CheckIfFileExists(path))
        return false;
    CXmlManipulator document;
    document.LoadFromFile(path);
    RemoveNodesByXpath(document, expression);
    return document.SaveToFile(path);
}

XString CXmlManipulatorHelper::GetAsOneLineForCppTest(CXmlManipulator& document)
{
    return GetAsOneLineForCppTest(document.SaveToBuffer(true));
}

XString CXmlManipulatorHelper::GetAsOneLineForCppTest(XString xml)
{
    xml.Replace("\"", "'");
    xml.Replace("<?xml version='1.0'?>\n", "");
    xml.Replace("\n", "");
    return xml;
}
} // namespace Velkor
