#pragma once

// The editing service of embedded relations, an owner entity that holds one or a list of objects
// of another entity: the provisional relation of a new editor and the datapack of an existing
// one, made and refreshed from the configuration's templates, validation with the alias and
// self-reference checks, commit, removal, the choosers, an entity's embedded list and core
// attributes.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

namespace Services
{
// The attribute's text on the document's root element; empty when it is missing.
XString GetEmbeddedValueFromTemplate(Velkor::CXmlManipulator& document, XString attribute);

class CEmbeddedModelService : public CEditedObjectCoreAttributes<CEmbeddedModelService>
{
public:
    OrmModel::XEmbedded CreateNewEmbeddedByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, long ownerEntityId,
                                                    long inverseEntityId);
    OrmModel::XEmbedded CreateNewEmbeddedByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                    OrmModel::XEntity owner, OrmModel::XEntity inverse);
    // The create template with "from" and "to" set and "many" true unless the template says
    // otherwise; a bare "template" element when an entity is missing.
    void LoadXmlForNewEmbedded(Velkor::CXmlManipulator& document, Velkor::Orm::IOrmEntityManager& entityManager,
                               OrmModel::XEntity owner, OrmModel::XEntity inverse);
    // Raises "Invalid template function loader. Integrity error..." when the template made
    // another object.
    void UpdateEmbeddedByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XEmbedded embedded);

    bool InitializeEmbeddedDatapack(Velkor::CDatapack& datapack);
    // Removes the provisional relation and, with both entities chosen, stores a new one from the
    // template. Entities that name nothing, or a template that makes nothing, raise "Template
    // [embedded/create/none] created no object"; entities are checked before the provisional
    // relation goes.
    bool GenerateEmbeddedDatapack_New(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                      long temporaryId, long projectId, long ownerEntityId, long inverseEntityId);
    bool GenerateEmbeddedDatapack_Exist(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                        long embeddedId);
    // Raises "Embedded is NULL. Invalid Embedded ID = [%s]". Never changes the entities of an
    // existing relation.
    long CommitEmbeddedDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row);
    Velkor::XValidatorResult ValidateEmbeddedDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                         Velkor::CDatapackRow& row);
    void ValidateEmbeddedAliasUniqueness(Velkor::Orm::IOrmEntityManager& entityManager, long ownerEntityId,
                                         long inverseEntityId, XString ownerAlias, XString inverseAlias,
                                         long embeddedId, Velkor::XValidatorResult& result);

    // Both raise "Can't find Embedded with ID = %d".
    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long embeddedId);
    bool RemoveEmbedded(Velkor::Orm::IOrmEntityManager& entityManager, long embeddedId);

    bool GenerateListOfFromEntitiesProjectId(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                             long projectId, bool withEmptyRow);
    bool GenerateListOfToEntitiesProjectId(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                           long projectId, bool withEmptyRow);
    bool GenerateListOfEmbeddedTypesProjectId(Velkor::Orm::IOrmEntityManager& entityManager,
                                              Velkor::CDatapack& datapack, long projectId, bool withEmptyRow,
                                              bool withOneToMany);

    bool InitEntityEmbeddedsDatapack(Velkor::CDatapack& datapack);
    // The relations that embed into the entity, then those that embed it, then those from the
    // entity to itself, appended unless cleared.
    bool GenerateEntityEmbeddedsDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                         long entityId, bool clear);

    using ICoreAttributesService::GenerateCoreAttributesDatapack;
    void GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                        Velkor::CDatapack& coreAttributes, long id) override;
    // What the core attributes' check and commit go through.
    static const SEditedObjectRow<CEmbeddedModelService> kEditedObjectRow;
};
} // namespace Services
