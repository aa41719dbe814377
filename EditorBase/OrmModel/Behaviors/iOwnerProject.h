#pragma once

// The project a model object belongs to.

#include "EditorBase/OrmModel/ormModelHandles.h"

namespace Logic
{
class IOwnerProject
{
public:
    virtual OrmModel::XProject GetVirtualOwnerProject() = 0;

protected:
    ~IOwnerProject() = default;
};
} // namespace Logic
