#pragma once

// The editing service of a project's entities: creation in a module or a region and refresh
// from the configuration's templates, the join entity of a many-to-many relation, the entity
// datapack of an entity editor with its validation and commit, the entities of a project,
// removal, and core attributes.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"

namespace Services
{
class CEntityModelService : public CEditedObjectCoreAttributes<CEntityModelService>
{
public:
    // Without the module, the region's module; raises "Can't create entity without correct
    // module/region object" when there is neither.
    OrmModel::XEntity CreateNewEntityByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId,
                                                long regionId);
    // Raises "Invalid template function loader. Integrity error..." when the template made
    // another object than the entity.
    void UpdateEntityByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XEntity entity);
    // The join entity of a many-to-many relation, with exactly the given name.
    OrmModel::XEntity CreateNewManyToManyEntity(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId,
                                                XString name);
    OrmModel::XEntity CreateNewManyToManyEntity(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XModule module,
                                                XString name);

    bool InitializeEntityDatapack(Velkor::CDatapack& datapack);
    // Raises "Can't find Entity with ID = %d". With the flag, an entity without name or colours
    // gets the defaults on the object, unflushed.
    bool GenerateEntityDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                long entityId, bool nameTheUnnamed);
    // Raises "Entity is NULL. Invalid entity ID = [%d]".
    Velkor::XValidatorResult ValidateEntityDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                       Velkor::CDatapackRow& row);
    // Raises "Entity is NULL. Invalid Entity ID = [%s]".
    long CommitEntityDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row);

    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long entityId);
    bool RemoveEntity(Velkor::Orm::IOrmEntityManager& entityManager, long entityId);
    // The project's entities by name, after an empty row when asked.
    bool GenerateProjectEntitiesDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                         long projectId, bool emptyFirstRow);

    // What the core attributes' check and commit go through.
    static const SEditedObjectRow<CEntityModelService> kEditedObjectRow;
};
} // namespace Services
