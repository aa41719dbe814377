#pragma once

// The editing service of embedded collections, the relations that embed the documents of a
// collection into an owner entity: the provisional object of a new editor and the datapack of an
// existing one, made and refreshed from the configuration's templates, validation with the alias
// check, commit, removal, the choosers, an entity's list and core attributes.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

namespace Services
{
// The attribute's text on the document's root element; empty when it is missing.
XString GetEmbeddedCollectionValueFromTemplate(Velkor::CXmlManipulator& document, XString attribute);

class CEmbeddedCollectionModelService : public CEditedObjectCoreAttributes<CEmbeddedCollectionModelService>
{
public:
    OrmModel::XEmbeddedCollection CreateNewEmbeddedCollectionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                        long ownerEntityId, long collectionId);
    OrmModel::XEmbeddedCollection CreateNewEmbeddedCollectionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                        OrmModel::XEntity owner,
                                                                        OrmModel::XCollection collection);
    // The create template with "from" and "to" set and "many" true unless the template says
    // otherwise; a bare "template" element when an end is missing.
    void LoadXmlForNewEmbeddedCollection(Velkor::CXmlManipulator& document,
                                         Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XEntity owner,
                                         OrmModel::XCollection collection);
    // Raises "Invalid template function loader. Integrity error..." when the template made
    // another object.
    void UpdateEmbeddedCollectionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                            OrmModel::XEmbeddedCollection embedded);

    bool InitializeEmbeddedCollectionDatapack(Velkor::CDatapack& datapack);
    // Removes the provisional object and, with both ends chosen, stores a new one from the
    // template. Ends that name nothing, or a template that makes nothing, raise "Template
    // [embedded-collection/create/none] created no object"; ends are checked before the
    // provisional object goes.
    bool GenerateEmbeddedCollectionDatapack_New(Velkor::Orm::IOrmEntityManager& entityManager,
                                                Velkor::CDatapack& datapack, long id, long projectId,
                                                long ownerEntityId, long collectionId);
    bool GenerateEmbeddedCollectionDatapack_Exist(Velkor::Orm::IOrmEntityManager& entityManager,
                                                  Velkor::CDatapack& datapack, long id);
    // Raises "EmbeddedCollection is NULL. Invalid EmbeddedCollection ID = [%s]". Never changes
    // the ends of an existing object.
    long CommitEmbeddedCollectionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row);
    Velkor::XValidatorResult ValidateEmbeddedCollectionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                   Velkor::CDatapackRow& row);
    // The second entity id is not used: a collection is no entity.
    void ValidateEmbeddedCollectionAliasUniqueness(Velkor::Orm::IOrmEntityManager& entityManager, long ownerEntityId,
                                                   long secondEntityId, XString ownerAlias, XString inverseAlias,
                                                   long id, Velkor::XValidatorResult& result);

    // Both raise "Can't find EmbeddedCollection with ID = %d".
    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long id);
    bool RemoveEmbeddedCollection(Velkor::Orm::IOrmEntityManager& entityManager, long id);

    bool GenerateListOfFromEntitiesProjectId(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                             long projectId, bool withEmptyRow);
    bool GenerateListOfToCollectionsProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                              Velkor::CDatapack& datapack, long projectId, bool withEmptyRow);
    bool GenerateListOfEmbeddedCollectionTypesProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                                        Velkor::CDatapack& datapack, long projectId, bool withEmptyRow);

    bool InitEntityEmbeddedCollectionsDatapack(Velkor::CDatapack& datapack);
    // The embedded collections the entity owns, appended unless cleared.
    bool GenerateEntityEmbeddedCollectionsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   Velkor::CDatapack& datapack, long entityId, bool clear);

    using ICoreAttributesService::GenerateCoreAttributesDatapack;
    void GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                        Velkor::CDatapack& coreAttributes, long id) override;
    // What the core attributes' check and commit go through.
    static const SEditedObjectRow<CEmbeddedCollectionModelService> kEditedObjectRow;
};
} // namespace Services
