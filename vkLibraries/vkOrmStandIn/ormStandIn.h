#pragma once

// The ORM core's configurations and entity manager, and stand-ins of the project model's
// object factory (it makes nothing) and repository map (empty) until the generated objects
// are linked. The model map is the complete model (EditorBase/OrmModel).

#include "vkLibraries/vkOrm/configuration/application/applicationDatabaseConfiguration.h"
#include "vkLibraries/vkOrm/entityManager/entityManager.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"
#include "vkLibraries/vkOrm/interfaces/ormHandles.h"

namespace OrmModel
{
const Velkor::Orm::IOrmObjectFactory& GetModelFactory();
const Velkor::Orm::IOrmObjectRepositoryMap& GetModelRepositories();
} // namespace OrmModel
