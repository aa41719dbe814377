#pragma once

// The editing service of association collections, the relations from an owner entity to a
// collection: the provisional object of a new editor and the datapack of an existing one, made
// and refreshed from the configuration's templates, validation with the alias check, commit,
// removal, the choosers, an entity's relation list and core attributes.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

namespace Services
{
// The attribute's text on the document's root element; empty when it is missing.
XString GetAssociationCollectionValueFromTemplate(Velkor::CXmlManipulator& document, XString attribute);

class CAssociationCollectionModelService : public CEditedObjectCoreAttributes<CAssociationCollectionModelService>
{
public:
    OrmModel::XAssociationCollection
    CreateNewAssociationCollectionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, long ownerEntityId,
                                             long collectionId);
    OrmModel::XAssociationCollection
    CreateNewAssociationCollectionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XEntity owner,
                                             OrmModel::XCollection collection);
    // The create template with "from" and "to" set and "many-inverse" true unless the template
    // says otherwise; a bare "template" element when an end is missing.
    void LoadXmlForNewAssociationCollection(Velkor::CXmlManipulator& document,
                                            Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XEntity owner,
                                            OrmModel::XCollection collection);
    // Raises "Invalid template function loader. Integrity error..." when the template made
    // another object.
    void UpdateAssociationCollectionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                               OrmModel::XAssociationCollection association);

    bool InitializeAssociationCollectionDatapack(Velkor::CDatapack& datapack);
    // Removes the provisional object and, with both ends chosen, stores a new one from the
    // template. Ends that name nothing, or a template that makes nothing, raise "Template
    // [association-collection/create/none] created no object"; ends are checked before the
    // provisional object goes.
    bool GenerateAssociationCollectionDatapack_New(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   Velkor::CDatapack& datapack, long provisionalId, long projectId,
                                                   long ownerEntityId, long collectionId);
    bool GenerateAssociationCollectionDatapack_Exist(Velkor::Orm::IOrmEntityManager& entityManager,
                                                     Velkor::CDatapack& datapack, long associationCollectionId);
    // Raises "AssociationCollection is NULL. Invalid AssociationCollection ID = [%s]". Never
    // changes the ends of an existing object.
    long CommitAssociationCollectionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                Velkor::CDatapackRow& row);
    Velkor::XValidatorResult ValidateAssociationCollectionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                      Velkor::CDatapackRow& row);
    // The second entity id is not used: a collection is no entity.
    void ValidateAssociationCollectionAliasUniqueness(Velkor::Orm::IOrmEntityManager& entityManager, long ownerEntityId,
                                                      long secondEntityId, XString ownerAlias, XString inverseAlias,
                                                      long associationCollectionId, Velkor::XValidatorResult& result);

    // Both raise "Can't find AssociationCollection with ID = %d".
    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long associationCollectionId);
    bool RemoveAssociationCollection(Velkor::Orm::IOrmEntityManager& entityManager, long associationCollectionId);

    bool GenerateListOfFromEntitiesProjectId(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                             long projectId, bool withEmptyRow);
    bool GenerateListOfToCollectionsProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                              Velkor::CDatapack& datapack, long projectId, bool withEmptyRow);
    bool GenerateListOfAssociationCollectionTypesProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                                           Velkor::CDatapack& datapack, long projectId,
                                                           bool withEmptyRow);

    bool InitEntityAssociationCollectionsDatapack(Velkor::CDatapack& datapack);
    // The association collections the entity owns, appended unless cleared.
    bool GenerateEntityAssociationCollectionsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                      Velkor::CDatapack& datapack, long entityId, bool clear);

    using ICoreAttributesService::GenerateCoreAttributesDatapack;
    void GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                        Velkor::CDatapack& coreAttributes, long id) override;
    // What the core attributes' check and commit go through.
    static const SEditedObjectRow<CAssociationCollectionModelService> kEditedObjectRow;
};
} // namespace Services
