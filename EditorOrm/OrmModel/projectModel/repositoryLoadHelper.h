#pragma once

// Look-up helpers shared by the project model's repositories.

#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace Orm
{
class IOrmEntityManager;
}
} // namespace Velkor

namespace OrmModel
{
namespace RepositoryLoadHelper
{
// Whether the name is free among the children (objectType) of one parent (parentType) in the
// store: the children of parentId for a new object (objectId 0x7FFFFFFE), else the other
// children of the object's stored parent. The store's collation of the name column decides.
bool CheckModelNameUniqueness(Velkor::Orm::IOrmEntityManager& manager, const char* objectType, const char* parentType,
                              long parentId, long objectId, const XString& name);
} // namespace RepositoryLoadHelper
} // namespace OrmModel
