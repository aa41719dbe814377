#pragma once

// The editing service of collections: creation in a module or region and refresh from the
// configuration's templates, the collection datapack of an editor with its name check and
// commit, removal, the project's collections for choosers, and core attributes.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"

namespace Services
{
class CCollectionModelService : public CEditedObjectCoreAttributes<CCollectionModelService>
{
public:
    // Made under the region when the region id names one (its module without a module id),
    // placed in it and flushed; else under the module. Raises "Can't create entity without correct
    // module/region object" without a module, and "Template [collection/create/none] created no
    // object" when the template makes nothing, both before anything is written.
    OrmModel::XCollection CreateNewCollectionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId,
                                                        long regionId);
    // The region is the template's parent when the collection has one, else the module. Raises
    // "Invalid template function loader. Integrity error..." when the template made another
    // object than the collection.
    void UpdateCollectionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XCollection collection);

    bool InitializeCollectionDatapack(Velkor::CDatapack& datapack);
    // Raises "Can't find Collection with ID = %d". With the flag, a collection without name or
    // colours gets the defaults on the object, unflushed.
    bool GenerateCollectionDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                    long collectionId, bool fillDefaults);
    // Raises "Collection is NULL. Invalid collection ID = [%d]".
    Velkor::XValidatorResult ValidateCollectionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                           Velkor::CDatapackRow& row);
    // Raises "Collection is NULL. Invalid Collection ID = [%s]"; never creates or moves one.
    long CommitCollectionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row);

    // Both raise "Can't find Collection with ID = %d".
    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long collectionId);
    bool RemoveCollection(Velkor::Orm::IOrmEntityManager& entityManager, long collectionId);

    // "id", "projectId" and "name" of the project's collections by name.
    bool GenerateProjectCollectionsDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                            long projectId, bool addEmptyRow);

    // What the core attributes' check and commit go through.
    static const SEditedObjectRow<CCollectionModelService> kEditedObjectRow;
};
} // namespace Services
