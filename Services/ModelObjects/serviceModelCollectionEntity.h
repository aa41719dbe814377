#pragma once

// The editing service of collection members: the links of a collection in a datapack whose
// rows an editor adds, edits and marks deleted, its commit, the link of a collection and an
// entity, removal, and core attributes of one link.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"

namespace Services
{
class CCollectionEntityModelService : public Velkor::Services::CService, public ICoreAttributesService
{
public:
    // The link of the pair, made, persisted and flushed when missing. Raises "Can't create
    // collection entity without correct collection object" or "... entity object" before
    // anything is written.
    OrmModel::XCollectionEntity CreateNewCollectionEntityByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                    long collectionId, long entityId);
    // Links have no template.
    void UpdateCollectionEntityByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                          OrmModel::XCollectionEntity link);

    // The discriminator value and split columns are read-only with the flag.
    bool InitializeCollectionEntityDatapack(Velkor::CDatapack& datapack, bool readOnly);
    // The links of the collection, or the one link, or both filters (null ids filter nothing),
    // by entity name. A datapack that has columns keeps them.
    bool GenerateCollectionEntitiesDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                            long collectionId, long collectionEntityId, bool readOnly);
    // The modified rows: a new row links its entity to the collection given, a stored row is
    // written, a stored row marked deleted is removed and its "id" becomes null. Raises
    // "Collection entity is NULL. Invalid collection entity ID = [%s]" for a stored row whose
    // link is gone.
    long CommitCollectionEntitiesDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                          long collectionId);
    long CommitCollectionEntitiesDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& row,
                                             OrmModel::XCollectionEntity link);
    // Both raise "Can't find CollectionEntity with ID = %d".
    bool RemoveCollectionEntity(Velkor::Orm::IOrmEntityManager& entityManager, long collectionEntityId);
    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long collectionEntityId);
    // Nothing is checked.
    Velkor::XValidatorResult ValidateCollectionEntitiesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                Velkor::CDatapack& datapack);
    // Does nothing and returns false.
    bool AddEntityToCollectionEntitiesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                               Velkor::CDatapack& datapack, long entityId);
    // Marks the row deleted; the link goes at the next commit.
    bool RemoveCollectionEntityFromDatapack(Velkor::CDatapack& datapack, Velkor::CDatapack& row);

    using ICoreAttributesService::CommitCoreAttributesDatapack;
    using ICoreAttributesService::GenerateCoreAttributesDatapack;
    using ICoreAttributesService::ValidateCoreAttributesDatapack;
    void GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                        Velkor::CDatapack& coreAttributes, long id) override;
    Velkor::XValidatorResult ValidateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                            Velkor::CDatapack& edited, long id) override;
    bool CommitCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& edited,
                                      long id) override;

private:
    void PrepareEditedDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& service,
                               Velkor::CDatapack& edited, long id);
};
} // namespace Services
