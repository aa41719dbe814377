#pragma once

// Writes a model object's attribute tree as one "orm-attributes" child of the object's
// element: one "attribute" element per attribute below the root, with the type's name, the
// key of indexed-container items and the value of single values.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

namespace XmlSerialization
{
class CZurnAttributeSaver
{
public:
    // orderedChildren: children in the repository's defined order instead of the child list's;
    // typeDetails: also the descriptive XML attributes of each attribute's type.
    CZurnAttributeSaver(Velkor::Orm::IOrmEntityManager& entityManager, bool orderedChildren, bool typeDetails);

    // Nothing is left in the document when the root has no children; always true.
    bool SaveAttribute(OrmModel::XAttribute root, const Velkor::XmlElement& parent);
    void SaveAttributeChilds(Velkor::XmlElement element, OrmModel::XAttribute attribute);
    void SaveAttributeHelper(Velkor::XmlElement element, OrmModel::XAttribute attribute);

private:
    Velkor::Orm::IOrmEntityManager& m_entityManager;
    bool m_bOrderedChildren;
    bool m_bTypeDetails;
};
} // namespace XmlSerialization
