#pragma once

// The editing service of an entity's indexes: creation and refresh from the configuration's
// templates, the index datapack with its validation and commit, the fields an index can cover
// with their indexed state, the entity's indexes, removal, and core attributes.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"

namespace Services
{
class CIndexModelService : public CEditedObjectCoreAttributes<CIndexModelService>
{
public:
    ~CIndexModelService() override {}

    // Raises "Can't create index without correct entity object".
    OrmModel::XIndex CreateNewIndexByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, long entityId);
    // Raises "Invalid template function loader. Integrity error..." when the template made
    // another object than the index.
    void UpdateIndexByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XIndex index);

    bool InitializeIndexDatapack(Velkor::CDatapack& datapack);
    // Raises "Can't find Index with ID = %d".
    bool GenerateIndexDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack, long indexId,
                               bool nameTheUnnamed);
    Velkor::XValidatorResult ValidateIndexDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                      Velkor::CDatapackRow& row);
    // Raises "Index is NULL. Invalid Index ID = [%s]".
    long CommitIndexDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row);

    bool InitializeIndexFieldsDatapack(Velkor::CDatapack& datapack, bool readOnly);
    // The fields of the index's entity and of its base entities, up the chain.
    bool GenerateIndexFieldsDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                     long indexId);
    // The modified rows' "indexed" flags written as index fields.
    bool CommitIndexFieldsDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                   long indexId);
    bool GenerateEntityIndexesDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                       long entityId);

    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long indexId);
    bool RemoveIndex(Velkor::Orm::IOrmEntityManager& entityManager, long indexId);

    // What the core attributes' check and commit go through.
    static const SEditedObjectRow<CIndexModelService> kEditedObjectRow;
};
} // namespace Services
