#pragma once

// The repository of the table OrmFramework: rows found or created by name.

#include "EditorOrm/OrmModel/applicationConfiguration/COrmFrameworkBaseRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/namedRowRepository.h"

#include <vector>

namespace OrmModel
{
class COrmFrameworkRepository
    : public CNamedRowRepository<COrmFrameworkRepository, BaseObjects::COrmFrameworkBaseRepository, COrmFramework,
                                 XOrmFramework>
{
public:
    // An ORM framework other than "Without ORM", in the store's order; empty when there is none.
    OrmModel::XOrmFramework GetFirstOrmFramework();
    // The names of the ORM frameworks other than "Without ORM", in the store's order.
    std::vector<XString> GetOrmFrameworkNames();
};
} // namespace OrmModel
