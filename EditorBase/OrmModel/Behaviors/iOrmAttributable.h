#pragma once

// A model object that carries a tree of ORM attributes, and its label in messages.

#include "EditorBase/OrmModel/ormModelHandles.h"

namespace Logic
{
class IOrmAttributable
{
public:
    virtual void AttachOrmAttribute(OrmModel::XAttribute attribute) = 0;
    virtual OrmModel::XAttribute GetRootOrmAttribute() = 0;
    // The translated kind of the object, followed by " '", its name and "'" where it has one.
    virtual XString GetOrmObjectIdentification() = 0;

protected:
    ~IOrmAttributable() = default;
};
} // namespace Logic
