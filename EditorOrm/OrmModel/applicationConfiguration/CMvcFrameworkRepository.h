#pragma once

// The repository of the table MvcFramework: rows found or created by name.

#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFrameworkBaseRepository.h"

namespace OrmModel
{
class CMvcFrameworkRepository : public BaseObjects::CMvcFrameworkBaseRepository
{
public:
    // The row of that name, created and persisted when there is none; never empty.
    OrmModel::XMvcFramework GetOrCreate(XString name);
    // The first framework by name; with skipBuiltIn, one other than "Without MVC" and "Other MVC"
    // when there is one.
    OrmModel::XMvcFramework GetFirstMvcFramework(bool skipBuiltIn);
    // "Without MVC", or else the first framework by name.
    OrmModel::XMvcFramework GetWithoutMvcFramework();
};
} // namespace OrmModel
