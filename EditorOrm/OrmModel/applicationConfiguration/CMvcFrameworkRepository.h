#pragma once

// The repository of the table MvcFramework: rows found or created by name.

#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFrameworkBaseRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/namedRowRepository.h"

#include <vector>

namespace OrmModel
{
class CMvcFrameworkRepository
    : public CNamedRowRepository<CMvcFrameworkRepository, BaseObjects::CMvcFrameworkBaseRepository, CMvcFramework,
                                 XMvcFramework>
{
public:
    // The first framework by name; with skipBuiltIn, one other than "Without MVC" and "Other MVC"
    // when there is one.
    OrmModel::XMvcFramework GetFirstMvcFramework(bool skipBuiltIn);
    // "Without MVC", or else the first framework by name.
    OrmModel::XMvcFramework GetWithoutMvcFramework();
    // The names of the MVC frameworks other than "Without MVC", by name.
    std::vector<XString> GetMvcFrameworkNames();
};
} // namespace OrmModel
