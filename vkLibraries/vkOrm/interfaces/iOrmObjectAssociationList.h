#pragma once

// The to-many side of a link: the association holders that keep a list of related objects
// implement it as their association interface, and the unit of work walks the list through it.
// One interface, so that a list holder carries one table pointer.

#include "vkLibraries/vkOrm/interfaces/iOrmObjectProperty.h"

#include <vector>

namespace Velkor
{
namespace Orm
{
class IOrmObject;

class IOrmObjectAssociationList : public IOrmObjectAssociation
{
public:
    // The related objects in list order. A list not loaded yet is loaded (through the
    // repositories) unless it already is; forceReload loads it again. A link without
    // related objects gives an empty list.
    virtual std::vector<IOrmObject*> GetAssociatedObjectList(bool forceReload) = 0;

protected:
    ~IOrmObjectAssociationList() {}
};
} // namespace Orm
} // namespace Velkor
