#include "vkLibraries/vkOrmStandIn/ormStandIn.h"

#include "vkLibraries/vkOrm/repository/repository.h"
#include "vkCore/vkExceptions/exception.h"

namespace
{
class CStandInObjectFactory : public Velkor::Orm::IOrmObjectFactory
{
public:
    Velkor::Orm::IOrmObject* CreateOrmObject(Velkor::Orm::StaticObjectType) const override
    {
        VK_THROW_EXCEPTION_MSG("[%s] is not available in this build", "CreateOrmObject");
    }
    Velkor::Orm::COrmObjectBaseArray* CreateOrmObjectArray(Velkor::Orm::StaticObjectType) const override
    {
        VK_THROW_EXCEPTION_MSG("[%s] is not available in this build", "CreateOrmObjectArray");
    }
};
} // namespace

namespace OrmModel
{
const Velkor::Orm::IOrmObjectFactory& GetModelFactory()
{
    static const CStandInObjectFactory factory;
    return factory;
}
const Velkor::Orm::IOrmObjectRepositoryMap& GetModelRepositories()
{
    static const Velkor::Orm::CRepositoryMap repositories;
    return repositories;
}
} // namespace OrmModel
