#pragma once

// A model object's place in the diagram: its direct parent and related objects.

#include "vkLibraries/vkOrm/interfaces/ormBaseHandles.h"

namespace Logic
{
class IModelDiagramObject
{
public:
    // The parent object (empty at the top and for an empty link).
    virtual Velkor::Orm::XOrmObjectBase GetModelDirectParent() = 0;
    // A related object of that type; relations use the hint to pick one of their ends.
    virtual Velkor::Orm::XOrmObjectBase GetModelRelatedObject(const char* type, XString hint);
    virtual long GetModelObjectUid() = 0;

protected:
    ~IModelDiagramObject() = default;
};
} // namespace Logic
