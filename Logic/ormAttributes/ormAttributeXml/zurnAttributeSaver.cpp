/*
 * Walks an attribute tree depth first and mirrors it as nested "attribute" elements. SaveAttribute
 * makes the holder element and starts the recursion; SaveAttributeChilds adds an element per
 * child, lets SaveAttributeHelper fill in its own data and then descends. The two constructor
 * flags choose the child order and the amount of type data for the whole walk. An attribute below
 * the root that has no type stops the save with an exception.
 */
#include "Logic/ormAttributes/ormAttributeXml/zurnAttributeSaver.h"

#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeRepository.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeType.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "Logic/ormAttributes/ormAttributeDataType.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

namespace XmlSerialization
{
namespace
{
// Null and empty differ: null leaves the XML attribute out, an empty text is still written.
void SetIfNotNull(Velkor::XmlElement& element, const char* name, const XString& value)
{
    if (!value.IsNull())
        element->SetAttribute(name, value.GetString());
}
} // namespace

CZurnAttributeSaver::CZurnAttributeSaver(Velkor::Orm::IOrmEntityManager& entityManager, bool orderedChildren,
                                         bool typeDetails)
    : m_entityManager(entityManager), m_bOrderedChildren(orderedChildren), m_bTypeDetails(typeDetails)
{
}

bool CZurnAttributeSaver::SaveAttribute(OrmModel::XAttribute root, const Velkor::XmlElement& parent)
{
    Velkor::XmlElement element = parent->AddElement("orm-attributes");
    SaveAttributeChilds(element, root);
    // The holder has to exist before the walk adds children to it, so an unused one is taken out
    // again here.
    if (!element->HasAnyChildElement())
        element->RemoveElement();
    return true;
}

void CZurnAttributeSaver::SaveAttributeChilds(Velkor::XmlElement element, OrmModel::XAttribute attribute)
{
    try
    {
        OrmModel::XAttributeArray children;
        if (m_bOrderedChildren)
            children = OrmModel::RepositoryList(m_entityManager)
                           .GetAttributeRepository()
                           .GetCorrectlyOrderedChildAttributes(attribute);
        else
            children = attribute->GetChildAttributes(false);
        for (OrmModel::CAttribute* child : *children)
        {
            OrmModel::XAttribute childHandle;
            childHandle.Attach(child);
            Velkor::XmlElement childElement = element->AddElement("attribute");
            // The element's own text is set before nested elements are added, so setting the
            // content cannot disturb them.
            SaveAttributeHelper(childElement, childHandle);
            SaveAttributeChilds(childElement, childHandle);
        }
    }
    catch (Velkor::CException& e)
    {
        // Each recursion level adds its own attribute's name and rethrows the same exception. If
        // saving b fails in root / a / b, the trace names a first and then the root. The name
        // stays null for an attribute without a type.
        XString name;
        if (attribute->HasAttributeType())
            name = attribute->GetAttributeType(false)->GetName();
        e.AppendTraceData("Save AttributesChilds in <attribute name='%ts'>", name);
        throw;
    }
}

void CZurnAttributeSaver::SaveAttributeHelper(Velkor::XmlElement element, OrmModel::XAttribute attribute)
{
    if (!attribute->HasAttributeType())
        VK_THROW_EXCEPTION_MSG("Integrity error, can't get attribute type for passed Attribute");
    OrmModel::XAttributeType type = attribute->GetAttributeType(false);
    if (type.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Integrity error, can't get attribute type for passed Attribute");
    const Logic::COrmAttributeDataType dataType = type->GetAttributeTypeTranslated();

    SetIfNotNull(element, "name", type->GetName());
    if (m_bTypeDetails)
    {
        // COrmAttributeXmlHelper reads "class", "type" and "class-kind" back to tell containers
        // and scalars apart; without them it treats an attribute as untyped text.
        SetIfNotNull(element, "class", type->GetClass());
        SetIfNotNull(element, "type", type->GetType());
        SetIfNotNull(element, "class-kind", dataType.GetClassKindAsString());
        SetIfNotNull(element, "type-kind", dataType.GetTypeKindAsString());
        SetIfNotNull(element, "export-tag", type->GetExportTag());
        SetIfNotNull(element, "section", type->GetSection());
    }
    // The parent attribute's type decides, as in the reader: an item whose type is a referred
    // structure has no parent type of its own.
    if (attribute->HasParentAttribute())
    {
        OrmModel::XAttribute parent = attribute->GetParentAttribute(false);
        if (parent->HasAttributeType() &&
            parent->GetAttributeType(false)->GetAttributeTypeTranslated().IsContainerClassIndexed())
            SetIfNotNull(element, "key", attribute->GetKey());
    }
    // Other classes carry their content in child elements, so they get no text.
    if (dataType.IsScalarClass())
    {
        const XString value = attribute->GetValue();
        element->SetInnerContent(value.GetString(), true);
    }
}
} // namespace XmlSerialization
