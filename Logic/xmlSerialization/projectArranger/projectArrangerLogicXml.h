#pragma once

// Custom data of the arranger's records: the XML elements that stand for a module, namespace
// or object, and the merging of several elements of one thing into the first.

#include "Logic/xmlSerialization/projectArranger/projectArrangerLogicStructures.h"

#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <list>

namespace XmlSerialization
{
class CArrangerCustomData : public IInfoCustomData
{
public:
    // Merges every attached element into the first and keeps only that one.
    void MergeElements();
    // Copies the source's attributes onto the target (the source's values win), moves its
    // child elements to the end of the target's, then removes the source.
    static void MergeElements(Velkor::XmlElement target, Velkor::XmlElement source);
    Velkor::XmlElement GetThisElement() const;

    std::list<Velkor::XmlElement> m_elements;
};
} // namespace XmlSerialization
