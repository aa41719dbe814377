#pragma once

// The editing service of universal objects: creation in a module or region and refresh from
// the configuration's templates, the universal-object datapack of an editor with its validation
// and commit, removal, and core attributes.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"

namespace Services
{
class CUniversalObjectModelService : public CEditedObjectCoreAttributes<CUniversalObjectModelService>
{
public:
    // The region is the template's parent when a region id is given, else the module. Raises
    // "Can't create UniversalObject without correct module/region object" when no module is
    // found, or when the region id names no region, before anything is written.
    OrmModel::XUniversalObject CreateNewUniversalObjectByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                  long moduleId, long regionId);
    // Raises "Invalid template function loader. Integrity error..." when the template made
    // another object than the one passed.
    void UpdateUniversalObjectByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                         OrmModel::XUniversalObject object);

    bool InitializeUniversalObjectDatapack(Velkor::CDatapack& datapack);
    // Raises "Can't find UniversalObject with ID = %d". With the flag, an object without name
    // or colours gets the defaults on the object, unflushed.
    bool GenerateUniversalObjectDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                         long objectId, bool fillDefaults);
    // Raises "UniversalObject is NULL. Invalid UniversalObject ID = [%s]"; never creates an
    // object nor moves one to another module or region.
    long CommitUniversalObjectDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row);
    Velkor::XValidatorResult ValidateUniversalObjectDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                Velkor::CDatapackRow& row);

    // Both raise "Can't find UniversalObject with ID = %d".
    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long objectId);
    bool RemoveUniversalObject(Velkor::Orm::IOrmEntityManager& entityManager, long objectId);

    // What the core attributes' check and commit go through.
    static const SEditedObjectRow<CUniversalObjectModelService> kEditedObjectRow;
};
} // namespace Services
