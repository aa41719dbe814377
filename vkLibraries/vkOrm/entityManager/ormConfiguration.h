#pragma once

// The model's configuration: the generated model with its factory and repositories, and the
// static map and write-priority levels built from the model.

#include "vkLibraries/vkOrm/modelMap/modelObjects/modelEntityPriorityLevel.h"
#include "vkLibraries/vkOrm/utility/modelObjectStaticMap.h"

namespace Velkor
{
namespace Orm
{
class IOrmObjectFactory;
class IOrmObjectRepositoryMap;

class OrmConfiguration
{
public:
    OrmConfiguration(const ModelMap::CModelMap& model, const IOrmObjectFactory* factory,
                     const IOrmObjectRepositoryMap* repositories)
        : modelMap(&model), objectFactory(factory), repositoryMap(repositories), staticMap(model),
          priorityLevels(model), shareConnection(false)
    {
    }
    OrmConfiguration(const OrmConfiguration&) = delete;
    OrmConfiguration& operator=(const OrmConfiguration&) = delete;

    const ModelMap::CModelMap* modelMap;
    const IOrmObjectFactory* objectFactory;
    const IOrmObjectRepositoryMap* repositoryMap;
    ModelMap::CModelObjectStaticMap staticMap;
    ModelMap::CModelEntityPriorityLevel priorityLevels;
    // All threads use one connection; the model store keeps it off.
    bool shareConnection;
};
} // namespace Orm
} // namespace Velkor
