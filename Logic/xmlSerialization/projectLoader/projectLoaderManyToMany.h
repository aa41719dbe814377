#pragma once

// The many-to-many part of the project loader. Many-to-many loading is not part of this build:
// its operations raise "[name] is not available in this build"; the pre-load pass accepts a
// document without many-to-many elements.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace Velkor
{
class CXmlManipulator;
}

namespace XmlSerialization
{
class CProjectLoader;

class CProjectLoaderManyToMany
{
public:
    explicit CProjectLoaderManyToMany(CProjectLoader* loader) : m_loader(loader) {}

    OrmModel::XManyToManyAssociation LoadManyToManyAssociation(const Velkor::XmlElement& element,
                                                               OrmModel::XModule module);
    OrmModel::XManyToManyAssociationEntity LoadManyToManyAssociationEntity(const Velkor::XmlElement& element,
                                                                           OrmModel::XManyToManyAssociation relation);
    void PostLoadManyToManyAssociationsProcessing(OrmModel::XManyToManyAssociation relation);
    void PreLoadManyToManyAssociationsProcesing(Velkor::CXmlManipulator& document);

    CProjectLoader* m_loader;
};
} // namespace XmlSerialization
