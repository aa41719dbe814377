#pragma once

// The editing service of associations between two entities: creation from the configuration's
// templates, the association datapack with its validation and commit, the commits of the
// association fields and of the polymorphic part, removal, the choice lists, the fields and
// morphable datapacks, an entity's associations and core attributes. A controller: registered in
// a controller collection it hands validation results to the validator resolver found there.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkApplication/vkControllers/controllerBase.h"
#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

namespace Services
{
class CModelObjectTemplateService;

// The attribute's text on the document's root element; empty when it is missing.
XString GetAssociationValueFromTemplate(Velkor::CXmlManipulator& document, XString attribute);

class CAssociationModelService : public Velkor::Controllers::CVkOrmControllerBase, public ICoreAttributesService
{
public:
    explicit CAssociationModelService(Velkor::Orm::IOrmEntityManager& entityManager)
        : CVkOrmControllerBase(entityManager)
    {
    }
    ~CAssociationModelService() override {}

    OrmModel::XAssociation CreateNewAssociationByTemplate(long ownerEntityId, long inverseEntityId);
    OrmModel::XAssociation CreateNewAssociationByTemplate(OrmModel::XEntity owner, OrmModel::XEntity inverse);
    // The create template of the two entities with "from" and "to" set, "many-owner" true
    // unless the template says otherwise; a bare "template" element when an entity is missing.
    void LoadXmlForNewAssociation(Velkor::CXmlManipulator& document, OrmModel::XEntity owner,
                                  OrmModel::XEntity inverse);
    // Raises "Invalid template function loader. Integrity error..." when the template made
    // another object than the association.
    void UpdateAssociationByTemplate(OrmModel::XAssociation association);

    Velkor::XDatapack GetNewAssociationData(long projectId, long ownerEntityId, long inverseEntityId);
    Velkor::XDatapack GetAssociationData(long associationId);
    Velkor::XValidatorResult ValidateAssociationDatapack(Velkor::XDatapackRow association);
    void ValidateAssociationAliasUniqueness(long ownerEntityId, long inverseEntityId, XString ownerAlias,
                                            XString inverseAlias, long associationId, Velkor::XValidatorResult& result);
    // Raises "Association is NULL. Invalid Association ID = [%s]".
    long CommitAssociationDatapack(Velkor::XDatapackRow association);
    // Rewrites the owner fields' unique and required columns after a change of type or parent
    // connection, in the store directly.
    bool CommitAssociationTypeFromDatapack(Velkor::XDatapack association, long associationId);
    // Validates both datapacks through the validator resolver, then commits the association and
    // its fields ("standard") or its polymorphic part ("polymorphic").
    bool UpdateAssociationData(Velkor::XDatapack association, Velkor::XDatapack details);

    Velkor::XValidatorResult ValidateAssociationFieldsDatapack(Velkor::XDatapack fields);
    // Raises "Can't find Association with ID = %d", and "Can't find Field with ID = %d" for a
    // row whose inverse field is missing, before anything is written.
    bool CommitAssociationFieldsDatapack(Velkor::XDatapack fields, long associationId, XString associationType,
                                         XString parentConnection);
    bool CommitAssociationPolymorphicDatapack(Velkor::XDatapack morphable, long associationId,
                                              XString parentConnection);

    // Raise "Can't find Association with ID = %d".
    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(long associationId);
    Velkor::Services::XDataCommandResult GetRemoveAlsoAssociationFieldsParams(long associationId);
    // With the flag, the owner fields go too, and the morph fields when no other polymorphic
    // part uses the morph id field.
    bool RemoveAssociation(long associationId, bool removeFields);
    long GetProjectIdFromAssociationId(long associationId);
    Velkor::XDatapack GenerateListOfFromEntitiesProjectId(long projectId, bool withEmptyRow);
    Velkor::XDatapack GenerateListOfToEntitiesProjectId(long projectId, bool withEmptyRow);
    Velkor::XDatapack GenerateListOfAssociationTypesProjectId(long projectId, bool withEmptyRow, bool withManyToOne);
    Velkor::XDatapack GenerateListOfParentConnectionTypesProjectId(long projectId, bool withEmptyRow);
    Velkor::XDatapack GenerateListOfAssociationKinds(long projectId, bool withEmptyRow);

    // The primary-key fields of the inverse entity and of its bases, each name once, with
    // proposed owner field names.
    Velkor::XDatapack GenerateAssociationFieldsDatapack(long inverseEntityId, long ownerEntityId);
    Velkor::XDatapack GenerateAssociationFieldsDatapack(long associationId);
    void RecalculateCurrentOwnerField(CModelObjectTemplateService& templates, Velkor::XDatapack row);
    void RecalculateCurrentOwnerField(Velkor::XDatapack row);
    // Raises "Error, can't get owner entity [%d]".
    bool AddEmptyFieldToDatapack(Velkor::XDatapack fields, long entityId);
    bool RemoveFieldFromDatapack(Velkor::XDatapack row);
    Velkor::XDatapack GenerateAssociationMorphableDatapack(long associationId);

    bool InitEntityAssociationsDatapack(Velkor::CDatapack& datapack);
    // Local, then foreign, then recursive associations of the entity, appended unless cleared.
    bool GenerateEntityAssociationsDatapack(Velkor::CDatapack& datapack, long entityId, bool clear);

    using ICoreAttributesService::CommitCoreAttributesDatapack;
    using ICoreAttributesService::GenerateCoreAttributesDatapack;
    using ICoreAttributesService::ValidateCoreAttributesDatapack;
    void GenerateCoreAttributesDatapack(Velkor::CDatapack& coreAttributes, long id) override;
    Velkor::XValidatorResult ValidateCoreAttributesDatapack(Velkor::CDatapack& edited, long id) override;
    bool CommitCoreAttributesDatapack(Velkor::CDatapack& edited, long id) override;
};
} // namespace Services
