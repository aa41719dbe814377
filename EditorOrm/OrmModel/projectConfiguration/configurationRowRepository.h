#pragma once

// The frame of the repositories whose rows are named within a project configuration.

#include "EditorBase/OrmModel/ormModelHandles.h"

namespace OrmModel
{
template <class TBaseRepository, class TObject, class THandle>
class CConfigurationRowRepository : public TBaseRepository
{
public:
    // The configuration's row of that name (persisted or stored), else a new persisted one.
    THandle GetOrCreate(XProjectCfg configuration, XString name);
};
} // namespace OrmModel
