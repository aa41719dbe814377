#pragma once

// The object-graph handles of one mapped object and of a list of them; an empty handle is
// "not found".

#include "vkLibraries/vkOrm/interfaces/iOrmObject.h"
#include "vkCore/vkDataStructures/smartObject/smartObject.h"

#include <vector>

namespace Velkor
{
namespace Orm
{
// Creates the empty objects and object lists of the model's entity classes.
class IOrmObjectFactory
{
public:
    virtual ~IOrmObjectFactory() {}
    virtual IOrmObject* CreateOrmObject(StaticObjectType type) const = 0;
    virtual COrmObjectBaseArray* CreateOrmObjectArray(StaticObjectType type) const = 0;
};
} // namespace Orm
} // namespace Velkor
