#pragma once

// The embedded-relation part of the project loader: embedded and embedded-collection elements
// become relations from an entity to an embedded entity or collection.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

namespace XmlSerialization
{
class CProjectLoader;

class CProjectLoaderEmbedded
{
public:
    explicit CProjectLoaderEmbedded(CProjectLoader* loader);

    OrmModel::XEmbedded LoadEmbedded(const Velkor::XmlElement& element, OrmModel::XModule module);
    OrmModel::XEmbedded FindOrCreateEmbedded(const Velkor::XmlElement& element, OrmModel::XModule module);
    OrmModel::XEmbeddedCollection LoadEmbeddedCollection(const Velkor::XmlElement& element, OrmModel::XModule module);
    OrmModel::XEmbeddedCollection FindOrCreateEmbeddedCollection(const Velkor::XmlElement& element,
                                                                 OrmModel::XModule module);

    CProjectLoader* m_loader;
    Velkor::Orm::IOrmEntityManager* m_entityManager;
};
} // namespace XmlSerialization
