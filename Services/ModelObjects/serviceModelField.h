#pragma once

// The editing service of an entity's fields: creation and refresh from the configuration's
// templates, the field templates an editor offers, duplication, removal, the entity-fields
// datapack of the fields grid with its validation and commit, the field chooser, and core
// attributes.

#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkControllers/command/commandContext.h"

namespace Services
{
class CFieldModelService : public Velkor::Services::CService, public ICoreAttributesService
{
public:
    // Empty arguments become the translated "Unnamed Field", "create" and "none". Raises "Can't
    // create field without correct entity object".
    OrmModel::XField CreateNewFieldByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, long entityId,
                                              XString name, XString useCase, XString selector);
    // Raises "Invalid template function loader. Integrity error..." when the template made
    // another object than the field.
    void UpdateFieldByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XField field);
    // The custom field templates, a "---" separator row before each run of a group other than
    // the empty text.
    bool GenerateFieldTemplatesDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                        long entityId);
    // A copy in the same entity, through the clipboard document, under a name made unique.
    OrmModel::XField DuplicateFieldById(Velkor::Orm::IOrmEntityManager& entityManager, long fieldId);
    bool RemoveField(Velkor::Orm::IOrmEntityManager& entityManager, long fieldId);
    Velkor::Services::XDataCommandResult GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                     long fieldId);

    bool InitializeEntityFieldsDatapack(Velkor::CDatapack& datapack, bool showContainer, bool readOnly,
                                        bool showForeignKey, bool showUnsigned);
    // The fields of the entity, or the one field, in sort order; the optional columns follow the
    // project configuration's settings the first time the datapack is declared.
    bool GenerateEntityFieldsDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                      long entityId, bool showContainer, long fieldId, bool readOnly);
    Velkor::XValidatorResult ValidateEntityFieldsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                          Velkor::CDatapack& datapack);
    // New, changed and removed rows written back; raises "Field is NULL. Invalid Field ID = [%s]".
    bool CommitEntityFieldsDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                    long entityId);
    bool CommitEntityFieldFromDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapackRow& row,
                                          OrmModel::XField field);
    bool AddEmptyFieldToDatapack(Velkor::CDatapack& datapack, int position);
    bool RemoveFieldFromDatapack(Velkor::CDatapack& datapack, Velkor::CDatapackRow& row);
    bool DuplicateFieldInDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                  Velkor::CDatapackRow& row);
    bool GenerateEntityFieldsChooserDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& datapack,
                                             long entityId);

    using ICoreAttributesService::CommitCoreAttributesDatapack;
    using ICoreAttributesService::GenerateCoreAttributesDatapack;
    using ICoreAttributesService::ValidateCoreAttributesDatapack;
    void GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                        Velkor::CDatapack& coreAttributes, long id) override;
    Velkor::XValidatorResult ValidateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                            Velkor::CDatapack& edited, long id) override;
    bool CommitCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& edited,
                                      long id) override;
};
} // namespace Services
