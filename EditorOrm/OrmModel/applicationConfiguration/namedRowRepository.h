#pragma once

// The frame of the repositories whose rows are found or created by name.

#include "EditorBase/OrmModel/ormModelHandles.h"

namespace OrmModel
{
// TRepository is the derived repository: the entity manager's own instance of it does the look-up.
template <class TRepository, class TBaseRepository, class TObject, class THandle>
class CNamedRowRepository : public TBaseRepository
{
public:
    // The row of that name, created and persisted when there is none; never empty.
    THandle GetOrCreate(XString name);
};
} // namespace OrmModel
