#pragma once

// The embedded-relation part of the project loader. Embedded loading is not part of this
// build: its operations raise "[name] is not available in this build".

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace XmlSerialization
{
class CProjectLoader;

class CProjectLoaderEmbedded
{
public:
    explicit CProjectLoaderEmbedded(CProjectLoader* loader) : m_loader(loader) {}

    OrmModel::XEmbedded LoadEmbedded(const Velkor::XmlElement& element, OrmModel::XModule module);
    OrmModel::XEmbeddedCollection LoadEmbeddedCollection(const Velkor::XmlElement& element, OrmModel::XModule module);

    CProjectLoader* m_loader;
};
} // namespace XmlSerialization
