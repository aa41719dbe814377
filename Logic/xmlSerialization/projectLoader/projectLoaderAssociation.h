#pragma once

// The association part of the project loader: association and association-collection elements
// become associations with their field pairs and polymorph part, found or created between the
// entities (and collections) they name.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

namespace XmlSerialization
{
class CProjectLoader;

class CProjectLoaderAssociation
{
public:
    explicit CProjectLoaderAssociation(CProjectLoader* loader);

    OrmModel::XAssociation LoadAssociation(const Velkor::XmlElement& element, OrmModel::XModule module);
    // `made`, when given, tells whether the association was made (and persisted as it stands) here.
    OrmModel::XAssociation FindOrCreateAssociation(const Velkor::XmlElement& element, OrmModel::XModule module,
                                                   bool* made = nullptr);
    OrmModel::XAssociationCollection LoadAssociationCollection(const Velkor::XmlElement& element,
                                                               OrmModel::XModule module);
    OrmModel::XAssociationCollection FindOrCreateAssociationCollection(const Velkor::XmlElement& element,
                                                                       OrmModel::XModule module);

    CProjectLoader* m_loader;
    Velkor::Orm::IOrmEntityManager& m_entityManager;
};

// The attributes every association element carries besides its ends: texts, flags, the names
// of the polymorph part, uuid, ORM attributes and visual data.
template <class THandle>
void LoadAssociationHelper(CProjectLoader* loader, THandle object, const Velkor::XmlElement& element);
} // namespace XmlSerialization
