#pragma once

// The repository of the table OrmAndExtension: pairings found or created by their two frameworks.

#include "EditorOrm/OrmModel/applicationConfiguration/COrmAndExtensionBaseRepository.h"

namespace OrmModel
{
class COrmAndExtensionRepository : public BaseObjects::COrmAndExtensionBaseRepository
{
public:
    // The pairing, created and persisted when there is none; never empty.
    OrmModel::XOrmAndExtension GetOrCreate(OrmModel::XExtensionFramework extension, OrmModel::XOrmFramework orm);
};
} // namespace OrmModel
