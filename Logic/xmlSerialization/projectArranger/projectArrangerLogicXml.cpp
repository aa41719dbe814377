/*
 * Folds the XML elements attached to one record into the first of them, so that GetThisElement can
 * then stand for the whole record.
 */
#include "Logic/xmlSerialization/projectArranger/projectArrangerLogicXml.h"

#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

namespace XmlSerialization
{
void CArrangerCustomData::MergeElements()
{
    if (m_elements.size() < 2)
        return;
    Velkor::XmlElement first = m_elements.front();
    // Merged in list order, so the last element to set an attribute wins: values "1", "2" and "3"
    // leave "3" on the first.
    for (auto it = std::next(m_elements.begin()); it != m_elements.end(); ++it)
        MergeElements(first, *it);
    m_elements.erase(std::next(m_elements.begin()), m_elements.end());
}

void CArrangerCustomData::MergeElements(Velkor::XmlElement target, Velkor::XmlElement source)
{
    Velkor::XmlAttributeList attributes = source->GetAttributes();
    if (attributes)
        for (const Velkor::XmlAttribute& attribute : *attributes)
            target->SetAttribute(attribute->GetName().GetString(), attribute->GetValue().GetString());
    Velkor::XmlElementList children = source->GetChildElements();
    if (children)
        for (const Velkor::XmlElement& child : *children)
            child->MoveToAnotherParent(target);
    // Removed last, because children still inside the source would go with it.
    source->RemoveElement();
}

// Gives the first attached element, which is the only one after MergeElements; raises when none is
// attached.
Velkor::XmlElement CArrangerCustomData::GetThisElement() const
{
    if (m_elements.empty())
        VK_THROW_EXCEPTION_MSG("Can't GetThisElement because ArrangerCustomData doesn't have attached any XmlElement");
    return m_elements.front();
}
} // namespace XmlSerialization
