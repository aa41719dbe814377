#pragma once

// The editing service of inheritances: the parent record on the base entity and the child
// record on each derived entity, found or created from the configuration's templates and
// refreshed from its update templates, and the base entity's discriminator field.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"
#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkDataStructures/datapack/datapack.h"

namespace Velkor
{
class CXmlManipulator;
}

namespace Services
{
class CInheritanceModelService : public CEditedObjectCoreAttributes<CInheritanceModelService>
{
public:
    // The base entity's record, else one made from the "create" template; nothing changes for
    // an existing record.
    OrmModel::XInheritanceParent GetOrCreateNewInheritanceParent(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                 long baseEntityId);
    OrmModel::XInheritanceParent GetOrCreateNewInheritanceParent(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                 OrmModel::XEntity baseEntity);
    void LoadXmlForNewInheritanceParent(Velkor::CXmlManipulator& document,
                                        Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XEntity baseEntity);
    // The derived entity's record whatever its base, else a new one linked to the base entity's
    // parent record; existed (when given) tells which.
    OrmModel::XInheritanceChild GetOrCreateNewInheritanceChild(Velkor::Orm::IOrmEntityManager& entityManager,
                                                               long baseEntityId, long derivedEntityId,
                                                               bool* existed = nullptr);
    OrmModel::XInheritanceChild GetOrCreateNewInheritanceChild(Velkor::Orm::IOrmEntityManager& entityManager,
                                                               OrmModel::XEntity baseEntity,
                                                               OrmModel::XEntity derivedEntity,
                                                               bool* existed = nullptr);
    void LoadXmlForNewInheritanceChild(Velkor::CXmlManipulator& document, Velkor::Orm::IOrmEntityManager& entityManager,
                                       OrmModel::XEntity baseEntity, OrmModel::XEntity derivedEntity);
    // Raise "Invalid template function loader. Integrity error..." when the template updated
    // another record.
    void UpdateInheritanceParentByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                           OrmModel::XInheritanceParent parent);
    void UpdateInheritanceChildByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                          OrmModel::XInheritanceChild child);

    // The entity's field of that name, else one made from the discriminator-field template
    // (an empty handle when the template names none). Raises "Unknown entity with id [%d]".
    OrmModel::XField GetOrCreateDiscriminatorField(Velkor::Orm::IOrmEntityManager& entityManager, long entityId,
                                                   XString name);
    // The field renamed (when a name is given) and refreshed from its update template.
    OrmModel::XField UpdateDiscriminatorField(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XField field,
                                              XString name);

    // The editor datapack of one inheritance: its nineteen columns, a row for a new inheritance
    // (whose records are made and flushed at once; a previous provisional child record is
    // discarded first) or for an existing child record, its validation and its commit.
    bool InitializeInheritanceDatapack(Velkor::CDatapack& datapack);
    bool GenerateInheritanceDatapack_New(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                         long previousChildId, long projectId, long baseEntityId, long derivedEntityId);
    bool GenerateInheritanceDatapack_Exist(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                           long inheritanceChildId);
    Velkor::XValidatorResult ValidateInheritanceDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                            Velkor::CDatapackRow& row);
    // The id of the child record.
    long CommitInheritanceDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row);

    // Raise "Can't find InheritanceChild with ID = %d". The removal takes the parent record
    // with its last child record; the discriminator field stays.
    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long inheritanceChildId);
    bool RemoveInheritance(Velkor::Orm::IOrmEntityManager& entityManager, long inheritanceChildId);
    // The project's entities by name, with their parent records where they have one.
    bool GenerateInheritanceBaseEntities(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                         long projectId, bool emptyFirstRow);
    bool GenerateInheritanceDerivedEntities(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                            long projectId, bool emptyFirstRow);
    // The entity's inheritances: those it is the base of, then the one it derives from.
    bool GenerateEntityInheritancesDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                            long entityId);

    // What the core attributes' check and commit go through.
    static const SEditedObjectRow<CInheritanceModelService> kEditedObjectRow;
    // Raise "Entity datapack doesn't containd data" for an id without a record.
};

// The root element's attribute of that name; the empty text when it is absent.
XString GetInheritanceValueFromTemplate(Velkor::CXmlManipulator& templateDocument, XString attributeName);
} // namespace Services
