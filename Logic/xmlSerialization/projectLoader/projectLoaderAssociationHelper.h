#pragma once

// Completion of a field pair whose from or to name is missing: the from name from the from
// entity's fields named after the to entity and the to field, the to name from the to
// entity's primary key (an "id" field made from the primary-field template when it has none).

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

namespace XmlSerialization
{
class CProjectLoaderAssociationHelper
{
public:
    // With raise false, a name that can't be completed stays as it was.
    static void ProcessMissingAssociationField(Velkor::Orm::IOrmEntityManager& entityManager,
                                               OrmModel::XEntity fromEntity, OrmModel::XEntity toEntity,
                                               XString& fromName, XString& toName, bool raise);
    static void ProcessMissingAssociationFieldFrom(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   OrmModel::XEntity fromEntity, OrmModel::XEntity toEntity,
                                                   XString& fromName, XString& toName, bool raise);
    static void ProcessMissingAssociationFieldTo(Velkor::Orm::IOrmEntityManager& entityManager,
                                                 OrmModel::XEntity fromEntity, OrmModel::XEntity toEntity,
                                                 XString& fromName, XString& toName, bool raise);
};
} // namespace XmlSerialization
