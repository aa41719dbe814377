#pragma once

// The editing service of the project object: a new project filled from its configuration's
// template, its refresh from the "update" template, and the datapack, validation, commit,
// removal and core attributes of a project editor.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"

namespace Services
{
class CProjectModelService : public CEditedObjectCoreAttributes<CProjectModelService>
{
public:
    bool InitializeNewProjectByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XProject project);
    // Raises "Invalid template function loader. Integrity error..." when the template made
    // another object than the project.
    void UpdateProjectByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XProject project);

    bool InitializeProjectDatapack(Velkor::CDatapack& datapack);
    bool GenerateProjectDatapack_New(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack);
    // Raises "Can't find Project with ID = %d".
    bool GenerateProjectDatapack_Exist(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                       long projectId);
    Velkor::XValidatorResult ValidateProjectDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                        Velkor::CDatapackRow& row);
    // Raises "Project is NULL. Invalid Project ID = [%s]".
    long CommitProjectDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row);
    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long projectId);
    bool RemoveProject(Velkor::Orm::IOrmEntityManager& entityManager, long projectId);
    // The null id 0x7FFFFFFE when there is no such project.
    long GetProjectCfgId(Velkor::Orm::IOrmEntityManager& entityManager, long projectId);

    // What the core attributes' check and commit go through.
    static const SEditedObjectRow<CProjectModelService> kEditedObjectRow;
};
} // namespace Services
