#pragma once

// The association part of the project loader. Association loading is not part of this build:
// its operations raise "[name] is not available in this build".

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace XmlSerialization
{
class CProjectLoader;

class CProjectLoaderAssociation
{
public:
    explicit CProjectLoaderAssociation(CProjectLoader* loader) : m_loader(loader) {}

    OrmModel::XAssociation LoadAssociation(const Velkor::XmlElement& element, OrmModel::XModule module);
    OrmModel::XAssociationCollection LoadAssociationCollection(const Velkor::XmlElement& element,
                                                               OrmModel::XModule module);

    CProjectLoader* m_loader;
};
} // namespace XmlSerialization
