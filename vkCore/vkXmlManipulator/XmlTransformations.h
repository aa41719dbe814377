#pragma once

// In-place rewrites of XML documents: merging elements into the elements they refer to by a
// "ref-" attribute, and removing the elements an XPath expression selects.

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <list>
#include <map>

namespace Velkor
{

class CXmlTransformations
{
public:
    typedef std::map<XString, std::list<XmlElement>> TmapUuidToElement;

    enum TenmMergeMode
    {
        enmMergeMove = 0,
        enmMergeCopy = 1,
    };

    static void MergeElementsInSingleXml(CXmlManipulator& document, XString xpath, XString attribute, bool keepElement);
    static void MergeElementsFromTwoXml(CXmlManipulator& target, CXmlManipulator& source, XString xpath,
                                        XString attribute, bool keepElement);
    static TmapUuidToElement CreateMapOfElementsToMerge(CXmlManipulator& document, XString xpath, XString attribute);
    static bool MergeElements(CXmlManipulator& document, XString attribute, TmapUuidToElement& map, TenmMergeMode mode,
                              bool keepElement);
    static void RemoveSpecificElement(CXmlManipulator& document, XString xpath);
    static void RemoveSpecificElementAndKeepChildren(CXmlManipulator& document, XString xpath);
};

} // namespace Velkor
