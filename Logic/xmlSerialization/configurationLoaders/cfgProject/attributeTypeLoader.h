#pragma once

// Reads the attribute-types trees of configuration sections into the attribute types of one
// project configuration: one type per element, nested elements as children, "inherit" taking
// over another element's definition and "/..." types referring to another type by path.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

#include <set>

namespace XmlSerialization
{
class CZurnAttributeTypeLoader
{
public:
    CZurnAttributeTypeLoader(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XProjectCfg configuration);

    // Every top-level type of the "attribute-types" elements below the sections the query selects,
    // in document order, post-processed once all are loaded.
    OrmModel::XAttributeTypeArray LoadAttributeTypes(Velkor::XmlElement const& root, XString query);
    // One element as a top-level type with its subtree, post-processed.
    OrmModel::XAttributeType LoadAttributeTypes(Velkor::XmlElement const& element);

private:
    OrmModel::XAttributeType LoadAttributeTypesRecursively(Velkor::XmlElement const& element,
                                                           OrmModel::XAttributeType parent);
    void LoadInheritedBase(Velkor::XmlElement const& element, OrmModel::XAttributeType attributeType, XString inherit);
    void LoadAttributeTypeProperties(Velkor::XmlElement const& element, OrmModel::XAttributeType attributeType);
    void ConsolidateDataType(XString& attributeClass, XString& type, Velkor::XmlElement const& element);
    bool ValidateAttributeSettings(OrmModel::XAttributeType attributeType, XString attributeClass, XString type);
    void PostLoadProcessing(OrmModel::XAttributeType attributeType);
    void TestAndFillReferredAttribute(OrmModel::XAttributeType attributeType);

    Velkor::Orm::IOrmEntityManager& m_entityManager;
    OrmModel::XProjectCfg m_configuration;
    // The elements being applied, innermost last: an inherit base that leads back to one of
    // them would repeat without end.
    std::set<const void*> m_applying;
};
} // namespace XmlSerialization
