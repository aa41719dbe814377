#pragma once

// Look-up helpers shared by the project model's repositories.

#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

namespace OrmModel
{
namespace RepositoryLoadHelper
{
// Whether the name is free among the children (objectType) of one parent (parentType) in the
// store: the children of parentId for a new object (objectId 0x7FFFFFFE), else the other
// children of the object's stored parent. The store's collation of the name column decides.
bool CheckModelNameUniqueness(Velkor::Orm::IOrmEntityManager& manager, const char* objectType, const char* parentType,
                              long parentId, long objectId, const XString& name);

// The object found, else a new one that `fill` sets up, persisted (not flushed).
template <class THandle, class TFill>
THandle FoundOrPersisted(Velkor::Orm::IOrmEntityManager& manager, THandle found, TFill fill)
{
    if (!found.IsEmpty())
        return found;
    THandle made;
    fill(made);
    manager.Persist(made.GetPtr());
    return made;
}

// The name, else the first of its successors in row ("name2", "name3", ...) that is not taken.
template <class TTaken>
XString FreeName(XString name, TTaken taken)
{
    while (taken(name))
        name = String::CStringNameHelper::GetNextNameInRow(name, 2);
    return name;
}
} // namespace RepositoryLoadHelper
} // namespace OrmModel
