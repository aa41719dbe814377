/*
 * Turns a missing entity manager into an exception, so that callers get a reference they need not
 * test.
 */
#include "vkLibraries/vkOrm/ormObject/baseObject/ormObjectBase.h"

namespace Velkor
{
namespace Orm
{
IOrmEntityManager& COrmObjectBase::GetOwnerEntityManagerRef() const
{
    IOrmEntityManager* manager = GetOwnerEntityManager();
    if (!manager)
        VK_THROW_EXCEPTION_MSG("Object doesn't have EntityManager");
    return *manager;
}
} // namespace Orm
} // namespace Velkor
