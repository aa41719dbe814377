#pragma once

// The editing service of many-to-many associations: creation and update from the
// configuration's templates, the data datapack, the alias check, removal with or without the
// join entity, and the choice lists. A controller: it finds the association service among the
// controllers of the collection that owns it.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkApplication/vkControllers/controllerBase.h"
#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

namespace Services
{
class CModelObjectTemplateService;

// Which element of a many-to-many template a value is read from.
enum TenmTemplateType
{
    enmTemplateRoot = 0,
    enmTemplateInverseSide = 1,
    enmTemplateOwningSide = 2,
};

// The owning and the inverse side elements of the document; with createMissing, missing ones
// are appended to the root. Two sides without "owning-side" make the first the owning one.
void GetCorrectOwnerAndInverseSide(Velkor::CXmlManipulator& xml, Velkor::XmlElement& owner, Velkor::XmlElement& inverse,
                                   bool createMissing);
// The attribute of the root or of one side element; empty when it is missing.
XString GetManyToManyValueFromTemplate(Velkor::CXmlManipulator& xml, XString attribute, TenmTemplateType type);

class CManyToManyModelService : public Velkor::Controllers::CVkOrmControllerBase, public ICoreAttributesService
{
public:
    explicit CManyToManyModelService(Velkor::Orm::IOrmEntityManager& entityManager)
        : CVkOrmControllerBase(entityManager)
    {
    }
    ~CManyToManyModelService() override {}

    // The join entity is looked up in the owner's project by name, then by local name, and
    // created from the "many-to-many" entity template when missing.
    OrmModel::XManyToManyAssociation CreateNewManyToManyByTemplate(long ownerEntityId, long inverseEntityId,
                                                                   XString mnEntityName);
    OrmModel::XManyToManyAssociation CreateNewManyToManyByTemplate(OrmModel::XEntity owner, OrmModel::XEntity inverse,
                                                                   XString mnEntityName);
    void LoadXmlForNewManyToMany(Velkor::CXmlManipulator& xml, OrmModel::XEntity owner, OrmModel::XEntity inverse,
                                 XString mnEntityName);
    // Raises "Invalid template function loader. Integrity error..." when the template made
    // another object than a side or the association.
    void UpdateManyToManyByTemplate(OrmModel::XManyToManyAssociation association);

    Velkor::XDatapack GetManyToManyData(long manyToManyId);
    Velkor::XDatapack GetNewManyToManyData(long projectId, long ownerEntityId, long inverseEntityId,
                                           XString mnEntityName, XString associationKind);

    // Raises "Invalid project id" for a join entity name without a project.
    Velkor::XValidatorResult ValidateManyToManyDatapack(Velkor::XDatapack data);
    Velkor::XValidatorResult ValidateManyToManyFieldsDatapack(Velkor::XDatapack fields, XString associationKind);
    // Validates through the validator resolver, then commits the relation, its join fields and,
    // for "polymorphic", its polymorphic record.
    bool UpdateManyToManyData(Velkor::XDatapack data, Velkor::XDatapack fields);
    // Raises "ManyToMany is NULL. ..." for a relation or side that is missing.
    long CommitManyToManyDatapack(Velkor::XDatapack data);
    // Every row is checked (side word, entity, referenced field) before the first field is made.
    bool CommitManyToManyFieldsDatapack(Velkor::XDatapack fields, long manyToManyId, XString associationKind);
    bool CommitManyToManyPolymorphicDatapack(Velkor::XDatapack data, long manyToManyId);

    // Proposed join-field rows: the owner side's keys, then (unless polymorphic) the inverse
    // side's, with owner field names from the "many-to-many-field" template.
    Velkor::XDatapack GenerateNewManyToManyFieldsDatapack(long manyToManyId, long ownerEntityId, long inverseEntityId,
                                                          XString associationKind);
    bool GenerateEntitySettingsAndFieldsForMN(Velkor::XDatapack datapack, long manyToManyId, long entityId,
                                              XString postfix, XString side);
    void RecalculateCurrentOwnerField(CModelObjectTemplateService& templates, Velkor::XDatapack row);
    void RecalculateCurrentOwnerField(Velkor::XDatapack row);
    Velkor::XDatapack GenerateManyToManyFieldsDatapack(long manyToManyId);
    Velkor::XDatapack GenerateManyToManyFieldsDatapackTwoColumns(long manyToManyId);
    Velkor::XDatapack GenerateManyToManyMorphableDatapack(long manyToManyId);
    // Raises "Error, can't get owner entity [%d]".
    bool AddEmptyFieldToDatapack(Velkor::XDatapack datapack, long entityId, bool ownerSide);
    bool RemoveFieldFromDatapack(Velkor::XDatapack row);

    void ValidateAssociationAliasUniqueness(long ownerEntityId, long inverseEntityId, XString ownerAlias,
                                            XString inverseAlias, long manyToManyId, Velkor::XValidatorResult& result);
    // Raise "Can't find ManyToMany with ID = %d".
    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(long manyToManyId);
    // Empty when another association shares the join entity.
    Velkor::Services::XDataCommandResult GetRemoveAlsoMnEntityParams(long manyToManyId);
    bool RemoveManyToMany(long manyToManyId, bool alsoMnEntity);
    long GetProjectIdFromAssociationId(long manyToManyId);
    Velkor::XDatapack GenerateListOfEntitiesProjectId(long projectId, bool withEmptyRow);
    Velkor::XDatapack GenerateListOfAssociationKinds(long projectId, bool withEmptyRow);
    bool InitEntityManyToManyAssociationsDatapack(Velkor::CDatapack& datapack);
    // The associations with a side towards the entity or using it as join entity, appended
    // unless cleared.
    bool GenerateEntityManyToManyAssociationsDatapack(Velkor::CDatapack& datapack, long entityId, bool clear);

    using ICoreAttributesService::CommitCoreAttributesDatapack;
    using ICoreAttributesService::GenerateCoreAttributesDatapack;
    using ICoreAttributesService::ValidateCoreAttributesDatapack;
    void GenerateCoreAttributesDatapack(Velkor::CDatapack& coreAttributes, long id) override;
    // Raise "Entity datapack doesn't containd data" for an id that names no relation.
    Velkor::XValidatorResult ValidateCoreAttributesDatapack(Velkor::CDatapack& edited, long id) override;
    bool CommitCoreAttributesDatapack(Velkor::CDatapack& edited, long id) override;
};

// The core attributes of a relation's side: those of its relation, through the many-to-many
// service of the same controller collection.
class CManyToManyEntityModelService : public Velkor::Controllers::CVkOrmControllerBase, public ICoreAttributesService
{
public:
    explicit CManyToManyEntityModelService(Velkor::Orm::IOrmEntityManager& entityManager)
        : CVkOrmControllerBase(entityManager)
    {
    }
    ~CManyToManyEntityModelService() override {}

    long GetManyToManyParentId(long manyToManyEntityId);

    using ICoreAttributesService::CommitCoreAttributesDatapack;
    using ICoreAttributesService::GenerateCoreAttributesDatapack;
    using ICoreAttributesService::ValidateCoreAttributesDatapack;
    void GenerateCoreAttributesDatapack(Velkor::CDatapack& coreAttributes, long id) override;
    // Raise "Entity datapack doesn't containd data" for an id that names no relation.
    Velkor::XValidatorResult ValidateCoreAttributesDatapack(Velkor::CDatapack& edited, long id) override;
    bool CommitCoreAttributesDatapack(Velkor::CDatapack& edited, long id) override;
};
} // namespace Services
