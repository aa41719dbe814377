#pragma once

// The ORM core's configurations and entity manager, and stand-ins of the project model's
// entry points until the generated model is linked: an empty model map, an object factory
// that makes nothing and an empty repository map.

#include "vkLibraries/vkOrm/configuration/application/applicationDatabaseConfiguration.h"
#include "vkLibraries/vkOrm/entityManager/entityManager.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"
#include "vkLibraries/vkOrm/interfaces/ormHandles.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/modelMap.h"

namespace OrmModel
{
const Velkor::Orm::ModelMap::CModelMap& Get();
const Velkor::Orm::IOrmObjectFactory& GetModelFactory();
const Velkor::Orm::IOrmObjectRepositoryMap& GetModelRepositories();
} // namespace OrmModel
