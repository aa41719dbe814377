#pragma once

// Static operations over whole documents: XML names from camel case, unification (grouping,
// attribute and element order), comparison, element paths, escaping, HTML parsing, numbering
// of elements, removal by XPath and the one-line form of a document.

#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

namespace Velkor
{
class CXmlManipulatorHelper
{
public:
    enum
    {
        enmUnifyOrderAttributes = 1,
        enmUnifyOrderElements = 2,
        enmUnifyGroupElements = 4
    };

    CXmlManipulatorHelper() = delete;

    static XString ConvertCamelCaseToXmlName(const char* name);

    static bool UnifyXmlFile(CXmlManipulator& document, int flags);
    // False when the input does not exist or the output could not be written.
    static bool UnifyXmlFile(CFilePath input, CFilePath output, int flags);
    static void UnifyXmlFileRecursiveHelper(CXmlManipulator& document, XmlElement element, long depth, int flags);
    static void GroupSameElementsToOne(CXmlManipulator& document, XmlElement element);
    static void OrderAttributesByName(CXmlManipulator& document, XmlElement element);
    static void OrderElementsByTagNameAndAttributeName(CXmlManipulator& document, XmlElement element);

    static bool CompareTwoXmlManipulators(CXmlManipulator& first, CXmlManipulator& second);
    static bool CompareTwoXmls(XString first, XString second);
    static bool CompareTwoXmlFiles(CFilePath first, CFilePath second);

    static XString GetFullElementPath(XmlElement element);
    static XString ConvertToSafeXmlString(XString text);

    // HTML pages are parsed without network access; their errors are discarded.
    static XmlManipulator ParseHtmlFromFile(CFilePath path);
    static XmlManipulator ParseHtmlFromBuffer(XString html);

    static bool AddUuidToAllElements(CXmlManipulator& document, XString attribute, XString condition);
    static XString AddUuidToAllElements(XString xml, XString attribute, XString condition);
    static bool RemoveUuidFromAllElements(CXmlManipulator& document, XString attribute, XString condition);
    static bool RemoveUuidFromAllElements(CFilePath path, XString attribute, XString condition);
    static XString RemoveUuidFromAllElements(XString xml, XString attribute, XString condition);

    // Removes every selected node; a node inside another selected node goes with that one.
    static bool RemoveNodesByXpath(CXmlManipulator& document, XString expression);
    static XString RemoveNodesByXpath(XString xml, XString expression);
    static bool RemoveNodesByXpath(CFilePath path, XString expression);

    static XString GetAsOneLineForCppTest(CXmlManipulator& document);
    static XString GetAsOneLineForCppTest(XString xml);
};
} // namespace Velkor
