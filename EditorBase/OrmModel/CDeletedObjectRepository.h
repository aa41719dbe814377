#pragma once

// The repository of the table DeletedObject: the uids of a project's removed objects, handed
// over once.

#include "EditorBase/OrmModel/CDeletedObjectBaseRepository.h"

#include <list>

namespace OrmModel
{
class CDeletedObjectRepository : public BaseObjects::CDeletedObjectBaseRepository
{
public:
    // Appends the uids recorded for the project in the store and deletes their records;
    // always true.
    bool GetAndClearListOfDeletedObjectUids(std::list<long>& uids, long projectId);
};
} // namespace OrmModel
