#pragma once

// The one place where attribute trees are edited: root types, children, values, keys, removal
// with the pruning of emptied parents, moves among siblings, and the look-up of a child by type.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObject.h"
#include "vkLibraries/vkOrm/interfaces/ormTypes.h"

namespace Logic
{
class COrmAttributeManipulator
{
public:
    // Of a fixed type: a value outside the four kinds is a valid value that the move refuses.
    enum TenmMoveType : int
    {
        enmMoveUp = 0,
        enmMoveDown = 1,
        enmMoveBottom = 2,
        enmMoveTop = 3,
    };

    // The object's root attribute; a missing one is created, written and linked to the object
    // inside one transaction.
    static OrmModel::XAttribute GetOrCreateObjectRootAttribute(Velkor::Orm::IOrmEntityManager& manager,
                                                               Velkor::Orm::IOrmObject* object);
    static OrmModel::XAttribute GetOrCreateObjectRootAttribute(Velkor::Orm::IOrmEntityManager& manager,
                                                               Velkor::Orm::StaticObjectType objectType, long objectId);
    // The root attribute the object links to, or an empty handle; nothing is created.
    static OrmModel::XAttribute GetObjectRootAttribute(Velkor::Orm::IOrmEntityManager& manager,
                                                       Velkor::Orm::IOrmObject* object);

    // The root type of the object's kind in its project's configuration (or in the given one),
    // created and written when missing.
    static OrmModel::XAttributeType GetRootAttributeType(Velkor::Orm::IOrmEntityManager& manager,
                                                         Velkor::Orm::IOrmObject* object);
    static OrmModel::XAttributeType GetRootAttributeType(Velkor::Orm::IOrmEntityManager& manager,
                                                         OrmModel::XProjectCfg cfg, Velkor::Orm::IOrmObject* object);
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
