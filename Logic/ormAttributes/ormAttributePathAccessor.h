#pragma once

// Finds an attribute in an attribute tree by a "/"-separated path of attribute-type names with
// optional container indexes («columns['id']», «items[#0]», «..»), optionally creating what
// is missing; finds attribute types by path.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

namespace Logic
{
class COrmAttributePathAccessor
{
public:
    enum TenmContainerIndexType
    {
        enmContainerIndexKey = 0,
        enmContainerIndexPosition = 1,
        enmContainerIndexAt = 2,
        enmContainerIndexDollar = 3,
    };

    explicit COrmAttributePathAccessor(Velkor::Orm::IOrmEntityManager& em);

    static OrmModel::XAttribute GetAttributeByPath(Velkor::Orm::IOrmEntityManager& em, OrmModel::XAttribute start,
                                                   XString path);
    static OrmModel::XAttribute UTCreateAttributePath(Velkor::Orm::IOrmEntityManager& em, OrmModel::XAttribute start,
                                                      XString path);
    static OrmModel::XAttributeType GetAttributeTypeByPath(Velkor::Orm::IOrmEntityManager& em,
                                                           OrmModel::XProjectCfg cfg, XString path);
    static OrmModel::XAttributeType GetAttributeTypeByPath(Velkor::Orm::IOrmEntityManager& em,
                                                           OrmModel::XAttributeType start, XString path);

    // Empty when a step is not found (and create is false).
    OrmModel::XAttribute ProceedPathAndFindAttribute(OrmModel::XAttribute start, XString path, bool create);
    // «name[index]»: the index is the text up to the last "]", null without a "]".
    bool ParsePathElement(XString element, XString& name, XString& index);
    OrmModel::XAttribute GetChildAttributeBySinglePathElement(OrmModel::XAttribute current, XString name);
    OrmModel::XAttribute GetChildAttributeByContainerIndex(OrmModel::XAttribute container, XString index);
    // False for an empty index; raises for an index of unknown kind.
    bool ParseContainerIndex(XString index, TenmContainerIndexType& kind, XString& value, long& number);

private:
    Velkor::Orm::IOrmEntityManager& m_em;
};
} // namespace Logic
