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
typedef SmartObject3::CSingleContainer<IOrmObject, SmartObject3::CMemoryManagerGraphImpl, SmartObject3::ISmartObject,
                                       SmartObject3::ObjectAccessTraits::ThrowExceptionIfMissing>
    XOrmObjectBase;
typedef SmartObject3::CInnerContainerStl<IOrmObject, IOrmObject, std::vector, SmartObject3::CMemoryManagerGraphImpl>
    COrmObjectBaseArray;
typedef SmartObject3::CCollectionContainer<IOrmObject, SmartObject3::CInnerContainerStl, std::vector,
                                           SmartObject3::CMemoryManagerGraphImpl, IOrmObject>
    XOrmObjectBaseArray;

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
