#pragma once

// The repository of the table MvcWithOrm: pairings found or created by their two frameworks.

#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrmBaseRepository.h"

namespace OrmModel
{
class CMvcWithOrmRepository : public BaseObjects::CMvcWithOrmBaseRepository
{
public:
    // The pairing, created and persisted when there is none; never empty.
    OrmModel::XMvcWithOrm GetOrCreate(OrmModel::XMvcFramework mvc, OrmModel::XOrmFramework orm);
};
} // namespace OrmModel
