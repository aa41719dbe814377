#pragma once

// The ORM core's configurations and entity manager, as the application frame uses them. The
// project model's entry points (OrmModel::Get, GetModelFactory,
// GetModelRepositories) are the generated model's (EditorBase/OrmModel).

#include "vkLibraries/vkOrm/configuration/application/applicationDatabaseConfiguration.h"
#include "vkLibraries/vkOrm/entityManager/entityManager.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkOrm/interfaces/iOrmObjectRepository.h"
#include "vkLibraries/vkOrm/interfaces/ormHandles.h"
#include "vkLibraries/vkOrm/modelMap/modelObjects/modelMap.h"
