#pragma once

// The editing service of regions: creation in a module or inside a region and refresh from the
// configuration's templates, the region datapack of an editor with its validation and commit
// (an absolute export path is stored relative to the region's parent), removal, and core
// attributes that offer the export path only where the module's format and the configuration
// allow it.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"

namespace Services
{
class CRegionModelService : public CEditedObjectCoreAttributes<CRegionModelService>
{
public:
    // The region is the template's parent when a region id is given, else the module. Raises
    // "Can't create region without correct module/region object" when no module is found, or
    // when the region id names no region, before anything is written.
    OrmModel::XRegion CreateNewRegionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId,
                                                long regionId);
    // The owner region is the template's parent when there is one, else the module. Raises
    // "Invalid template function loader. Integrity error..." when the template made another
    // object than the region.
    void UpdateRegionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XRegion region);

    bool InitializeRegionDatapack(Velkor::CDatapack& datapack);
    // Raises "Can't find Region with ID = %d". With the flag, a region without caption or colour
    // gets the defaults on the object, unflushed.
    bool GenerateRegionDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                long regionId, bool fillDefaults);
    // Raises "Region is NULL. Invalid Region ID = [%s]"; never creates or moves a region.
    long CommitRegionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row);
    Velkor::XValidatorResult ValidateRegionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                       Velkor::CDatapackRow& row);

    // Both raise "Can't find Region with ID = %d".
    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long regionId);
    bool RemoveRegion(Velkor::Orm::IOrmEntityManager& entityManager, long regionId);

    // What the core attributes' check and commit go through.
    static const SEditedObjectRow<CRegionModelService> kEditedObjectRow;
};
} // namespace Services
