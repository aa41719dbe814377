#pragma once

// The object-graph handles of one mapped object and of a list of them, over the interface of
// a mapped object; an empty handle is "not found".

#include "vkCore/vkDataStructures/smartObject/smartObject.h"

#include <vector>

namespace Velkor
{
namespace Orm
{
class IOrmObject;

typedef SmartObject3::CSingleContainer<IOrmObject, SmartObject3::CMemoryManagerGraphImpl, SmartObject3::ISmartObject,
                                       SmartObject3::ObjectAccessTraits::ThrowExceptionIfMissing>
    XOrmObjectBase;
typedef SmartObject3::CInnerContainerStl<IOrmObject, IOrmObject, std::vector, SmartObject3::CMemoryManagerGraphImpl>
    COrmObjectBaseArray;
typedef SmartObject3::CCollectionContainer<IOrmObject, SmartObject3::CInnerContainerStl, std::vector,
                                           SmartObject3::CMemoryManagerGraphImpl, IOrmObject>
    XOrmObjectBaseArray;
} // namespace Orm
} // namespace Velkor
