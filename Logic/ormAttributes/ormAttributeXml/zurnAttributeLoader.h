#pragma once

// Reads "orm-attributes" elements into attribute trees of the model store: one attribute per
// "attribute" element, its type found (or created) by name under the parent's type, with key
// and value. Accepts a "value" XML attribute for the text, nameless items under a container of
// single values, and the compact list texts of containers.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

namespace XmlSerialization
{
class CZurnAttributeLoader
{
public:
    CZurnAttributeLoader(Velkor::Orm::IOrmEntityManager& entityManager, bool createMissingTypes);

    // A new root of that type, owned by the project of the type's configuration.
    OrmModel::XAttribute LoadAttribute(OrmModel::XAttributeType rootType, Velkor::XmlElement element);
    // Reads the element into an existing root; returns the root.
    OrmModel::XAttribute AppendAttribute(OrmModel::XAttribute root, Velkor::XmlElement element);
    void LoadAttributeChilds(OrmModel::XAttribute parent, Velkor::XmlElement element);
    OrmModel::XAttribute PrepareAttributeByTypeName(XString name, OrmModel::XAttribute parent);
    bool LoadAttributeContentFromElement(OrmModel::XAttribute attribute, Velkor::XmlElement element);
    // "[type,type]": one child of each named type.
    void ConvertChildStringToAttributes(OrmModel::XAttribute attribute, XString text);
    // "a,b" or "[k:v],[k:v]": the items of a container of single values.
    void ConvertChildStringToScalarContainerString(OrmModel::XAttributeType containerType,
                                                   OrmModel::XAttribute attribute, XString text);
    void PostLoadOptimizations() {}

    // Moves the "orm-attributes" children of source to the end of target's children.
    static bool MergeTwoOrmAttributesIfExists(Velkor::XmlElement& target, Velkor::XmlElement& source);

private:
    OrmModel::XAttribute NewAttribute(OrmModel::XAttribute parent, OrmModel::XAttributeType type);

    Velkor::Orm::IOrmEntityManager& m_entityManager;
    // The key of the next item of an ordered container, over all containers this loader reads.
    int m_nOrderedKeyCounter;
    bool m_bCreateMissingTypes;
};
} // namespace XmlSerialization
