#pragma once

// The one place where attribute trees are edited: root types, children, values, keys, removal
// with the pruning of emptied parents, moves among siblings, and the look-up of a child by type.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/ormTypes.h"

namespace Logic
{
class COrmAttributeManipulator
{
public:
    enum TenmMoveType
    {
        enmMoveUp = 0,
        enmMoveDown = 1,
        enmMoveBottom = 2,
        enmMoveTop = 3,
    };

    // The configuration's root type of that kind of object, created and written when missing.
    static OrmModel::XAttributeType GetRootAttributeType(Velkor::Orm::IOrmEntityManager& manager,
                                                         OrmModel::XProjectCfg cfg,
                                                         Velkor::Orm::StaticObjectType objectType);

    // A new child of that type under the parent; no key, no value.
    static OrmModel::XAttribute AddChildAttribute(Velkor::Orm::IOrmEntityManager& manager, OrmModel::XAttribute parent,
                                                  OrmModel::XAttributeType type, bool flush);
    static OrmModel::XAttribute AddChildAttribute(Velkor::Orm::IOrmEntityManager& manager, long parentId, long typeId,
                                                  bool flush);
    // A new chain of children, one per attribute-type id of the "/"-separated path; the deepest.
    static OrmModel::XAttribute AddChildAttributePath(Velkor::Orm::IOrmEntityManager& manager,
                                                      OrmModel::XAttribute start, XString path, bool flush);
    static OrmModel::XAttribute AddChildAttributePath(Velkor::Orm::IOrmEntityManager& manager, long attributeId,
                                                      XString path, bool flush);
    // The attribute's id (the null id while it is not written).
    static long SetAttributeValue(Velkor::Orm::IOrmEntityManager& manager, OrmModel::XAttribute attribute,
                                  XString value, bool flush);
    static long SetAttributeValue(Velkor::Orm::IOrmEntityManager& manager, long attributeId, XString value, bool flush);
    static long SetChildAttributeValuePath(Velkor::Orm::IOrmEntityManager& manager, OrmModel::XAttribute start,
                                           XString path, XString value, bool flush);
    static long SetChildAttributeValuePath(Velkor::Orm::IOrmEntityManager& manager, long attributeId, XString path,
                                           XString value, bool flush);
    static bool SetAttributeKey(Velkor::Orm::IOrmEntityManager& manager, OrmModel::XAttribute attribute, XString key);
    static bool SetAttributeKey(Velkor::Orm::IOrmEntityManager& manager, long attributeId, XString key);
    // Removes the attribute (and its subtree), then the parents it leaves empty.
    static bool RemoveAttributeValue(Velkor::Orm::IOrmEntityManager& manager, OrmModel::XAttribute attribute,
                                     bool keepRoot);
    static bool RemoveAttributeValue(Velkor::Orm::IOrmEntityManager& manager, long attributeId, bool keepRoot);
    static bool RemoveChildAttribute(Velkor::Orm::IOrmEntityManager& manager, OrmModel::XAttribute attribute);
    // False when the attribute stays because it is a container item.
    static bool TestAndRemoveEmptyParents(Velkor::Orm::IOrmEntityManager& manager, OrmModel::XAttribute attribute,
                                          bool keepRoot);
    // Exchanges keys with the siblings on the way; the attributes stay where they are.
    static bool MoveWithAtribute(Velkor::Orm::IOrmEntityManager& manager, OrmModel::XAttribute attribute,
                                 TenmMoveType move);
    static bool MoveWithAtribute(Velkor::Orm::IOrmEntityManager& manager, long attributeId, TenmMoveType move);

    // The parent's child of that very type: from the loaded child list when there is one, else
    // by a query unless the parent is not stored yet; empty when there is none.
    static OrmModel::XAttribute FindChildAttributeByTypeCachedVersion(Velkor::Orm::IOrmEntityManager& manager,
                                                                      OrmModel::XAttribute parent,
                                                                      OrmModel::XAttributeType type);
};
} // namespace Logic
