/*
 * Rewrites documents by moving or copying referring elements into the elements they name, and by
 * removing selected elements. A merge first groups the referring elements by their "ref-" value,
 * then visits each possible target and takes its group out of the map; a group left over is an
 * error. Each XPath result is a list fixed before the edits start, so later handles in it may have
 * lost their nodes and are tested before use.
 */
#include "vkCore/vkXmlManipulator/XmlTransformations.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"

namespace Velkor
{

namespace
{
// A handle whose node went with an element removed earlier.
bool IsGone(const XmlElement& element)
{
    return !element || !element->GetNode();
}
} // namespace

CXmlTransformations::TmapUuidToElement CXmlTransformations::CreateMapOfElementsToMerge(CXmlManipulator& document,
                                                                                       XString xpath, XString attribute)
{
    TmapUuidToElement map;
    // For the attribute "uuid" the reference is "ref-uuid". Several elements with the same
    // reference value share one map entry, in the order of the query result.
    const XString reference = XString("ref-") + attribute;
    XmlElementList elements = document.GetXPathAsElements(xpath.GetString(), XmlNamespaceList2());
    if (elements)
        for (const XmlElement& element : *elements)
            map[element->GetAttribute(reference.GetString())].push_back(element);
    return map;
}

bool CXmlTransformations::MergeElements(CXmlManipulator& document, XString attribute, TmapUuidToElement& map,
                                        TenmMergeMode mode, bool keepElement)
{
    const XString reference = XString("ref-") + attribute;
    const XString expression = XString("//*[@") + attribute + "]";
    XmlElementList targets = document.GetXPathAsElements(expression.GetString(), XmlNamespaceList2());
    if (targets)
        for (const XmlElement& target : *targets)
        {
            if (IsGone(target))
                continue;
            // If two targets carry the same value, the first takes the whole group: its entry is
            // erased below, and the second finds nothing.
            auto found = map.find(target->GetAttribute(attribute.GetString()));
            if (found == map.end())
                continue;
            for (const XmlElement& referring : found->second)
            {
                // Referring elements inside one already merged went with it.
                if (IsGone(referring))
                    continue;
                if (mode == enmMergeMove)
                {
                    if (keepElement)
                    {
                        referring->MoveToAnotherParent(target);
                        // Once the element sits in its target, the reference has done its work and
                        // is dropped. In copy mode only the copy loses it, so the source document
                        // keeps its own.
                        referring->RemoveAttribute(reference.GetString());
                    }
                    else
                        referring->MoveAllChildsToAnotherParent(target, true);
                }
                else if (keepElement)
                {
                    XmlElement copy = referring->CopyElementAndAllChildToAnotherParent(target);
                    if (copy)
                        copy->RemoveAttribute(reference.GetString());
                }
                else
                    referring->CopyAllChildToAnotherParent(target);
            }
            map.erase(found);
        }
    // With groups "a" and "b" but a target only for "a", "b" remains and the exception is thrown.
    // What was merged for "a" stays merged. Failure is thus reported by exception, and a normal
    // return yields true.
    if (!map.empty())
        VK_THROW_EXCEPTION_MSG("Not all elements to merge were merged. Uuid integrity error");
    return true;
}

void CXmlTransformations::MergeElementsInSingleXml(CXmlManipulator& document, XString xpath, XString attribute,
                                                   bool keepElement)
{
    TmapUuidToElement map = CreateMapOfElementsToMerge(document, xpath, attribute);
    MergeElements(document, attribute, map, enmMergeMove, keepElement);
}

void CXmlTransformations::MergeElementsFromTwoXml(CXmlManipulator& target, CXmlManipulator& source, XString xpath,
                                                  XString attribute, bool keepElement)
{
    // The map holds handles into the source document, so the source must stay open until the
    // copying is done.
    TmapUuidToElement map = CreateMapOfElementsToMerge(source, xpath, attribute);
    MergeElements(target, attribute, map, enmMergeCopy, keepElement);
}

void CXmlTransformations::RemoveSpecificElement(CXmlManipulator& document, XString xpath)
{
    XmlElementList elements = document.GetXPathAsElements(xpath.GetString(), XmlNamespaceList2());
    if (elements)
        for (const XmlElement& element : *elements)
            if (!IsGone(element))
                element->RemoveElement();
}

void CXmlTransformations::RemoveSpecificElementAndKeepChildren(CXmlManipulator& document, XString xpath)
{
    XmlElementList elements = document.GetXPathAsElements(xpath.GetString(), XmlNamespaceList2());
    if (elements)
        for (const XmlElement& element : *elements)
        {
            if (IsGone(element))
                continue;
            // An element without a parent element is left as it is, because its children would
            // have nowhere to go.
            XmlElement parent = element->GetParent();
            if (parent)
                element->MoveAllChildsToAnotherParent(parent, true);
        }
}

} // namespace Velkor
