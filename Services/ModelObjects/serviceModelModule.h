#pragma once

// The editing service of a project's modules: creation and refresh from the configuration's
// templates, the module datapack of a module editor with its validation and commit, the export
// settings of the project's modules for an export dialog, removal, and core attributes.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"

namespace Services
{
class CModuleModelService : public CEditedObjectCoreAttributes<CModuleModelService>
{
public:
    // Raises "Can't create module without correct project object".
    OrmModel::XModule CreateNewModuleByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, long projectId);
    // Raises "Invalid template function loader. Integrity error..." when the template made
    // another object than the module.
    void UpdateModuleByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XModule module);

    bool InitializeModuleDatapack(Velkor::CDatapack& datapack);
    // Raises "Can't find module with ID = %d". With the flag, a module without name or colour
    // gets the defaults on the object, unflushed.
    bool GenerateModuleDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                long moduleId, bool nameTheUnnamed);
    // Raises "Module is NULL. Invalid module ID = [%d]".
    Velkor::XValidatorResult ValidateModuleDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                       Velkor::CDatapackRow& row);
    // Raises "Module is NULL. Invalid module ID = [%s]". Absolute paths are stored relative.
    long CommitModuleDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row);

    bool GenerateExportAsDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                  long projectId);
    Velkor::XValidatorResult ValidateExportAsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                      Velkor::CDatapack& datapack);

    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long moduleId);
    bool RemoveModule(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId);

    // What the core attributes' check and commit go through.
    static const SEditedObjectRow<CModuleModelService> kEditedObjectRow;
};
} // namespace Services
