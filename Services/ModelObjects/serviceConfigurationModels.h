#pragma once

// The lists that the configurations define, as datapacks for combo boxes and list views: the
// data types, container types, formats and inheritance types of a project's configuration, and
// the frameworks and extensions of the application configuration.

#include "Services/ModelObjects/serviceModelObjectBase.h"

namespace Services
{
// Filters of the framework lists.
enum TenmOrmMvcFilterType
{
    // The ORM list leaves out "Without ORM".
    enmFilterRealFrameworks = 0,
    // The ORM list holds only frameworks that support import.
    enmFilterImportSupported = 1,
    // Every framework, after one empty first row.
    enmFilterAllWithEmptyRow = 2,
};

class CProjectCfgModelService : public Velkor::Services::CService
{
public:
    bool GenerateImportExportFormatsDatapackByProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                                        Velkor::CDatapack& datapack, long projectId, bool addEmptyRow);
    bool GenerateInheritanceTypesDatapackByProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                                     Velkor::CDatapack& datapack, long projectId, bool addEmptyRow);
    bool GenerateDataTypesDatapackByProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                              Velkor::CDatapack& datapack, long projectId, bool addEmptyRow);
    // Always starts with the empty row.
    bool GenerateContainerTypesDatapackByProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   Velkor::CDatapack& datapack, long projectId);
};

class CZurnCfgModelService : public Velkor::Services::CService
{
public:
    // With an ORM id other than the null id 0x7FFFFFFE, only the MVC frameworks paired with it.
    bool GenerateAvailableMvcDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                      long ormFrameworkId, TenmOrmMvcFilterType filter);
    // With an MVC id other than the null id, only the ORM frameworks paired with it.
    bool GenerateAvailableOrmDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                      long mvcFrameworkId, TenmOrmMvcFilterType filter);
    bool GenerateAvailableExtensionsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                             Velkor::CDatapack& datapack);
};
} // namespace Services
