#include "Services/ModelObjects/serviceModelField.h"

#include "Services/ModelObjects/serviceConfigurationModels.h"
#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfgRepository.h"
#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationField.h"
#include "EditorOrm/OrmModel/projectModel/CAssociationRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "Logic/xmlSerialization/elementTemplates/elementCopyPaste.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <map>
#include <set>
#include <string>

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;
typedef OrmModel::ProjectModel::Field FieldTable;

OrmModel::XEntity FieldEntityById(Velkor::Orm::IOrmEntityManager& entityManager, long entityId)
{
    return Load<OrmModel::XEntity>(entityManager, OrmModel::RepositoryList(entityManager).GetEntityRepository(),
                                   entityId);
}

OrmModel::XField FieldById(Velkor::Orm::IOrmEntityManager& entityManager, long fieldId)
{
    return Load<OrmModel::XField>(entityManager, OrmModel::RepositoryList(entityManager).GetFieldRepository(), fieldId);
}

OrmModel::XField ExistingField(Velkor::Orm::IOrmEntityManager& entityManager, long fieldId)
{
    return Existing(FieldById(entityManager, fieldId), "Can't find Field with ID = %d", fieldId);
}

std::string PlainText(const XString& text)
{
    return text.IsNull() ? std::string() : std::string(text.GetString());
}

// The name as the store compares Field.name: ASCII letters folded.
std::string StoreKey(const XString& text)
{
    std::string key = PlainText(text);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

bool SettingOn(Velkor::Orm::IOrmEntityManager& entityManager, long projectId, const char* name)
{
    OrmModel::CProjectCfgRepository& repository = OrmModel::RepositoryList(entityManager).GetProjectCfgRepository();
    repository.SetEntityManager(&entityManager);
    const long cfgId = repository.GetProjectCfgIdFromProjectId(projectId);
    return Flag(repository.GetConfigurationValueForProjectAndName(cfgId, XString(name), NullText()));
}

std::map<XString, XString> EntityMarks(OrmModel::XEntity entity)
{
    std::map<XString, XString> marks;
    marks[XString("entity")] = entity.IsEmpty() ? NullText() : entity->GetLocalName();
    marks[XString("entity-full")] = entity.IsEmpty() ? NullText() : entity->GetName();
    return marks;
}
} // namespace

OrmModel::XField CFieldModelService::CreateNewFieldByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                              long entityId, XString name, XString useCase,
                                                              XString selector)
{
    OrmModel::XEntity entity = FieldEntityById(entityManager, entityId);
    if (entity.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't create field without correct entity object");
    const std::map<XString, XString> marks = EntityMarks(entity);
    if (name.IsNullOrEmpty())
        name = VK_SERVICE_TR("Unnamed Field");
    if (useCase.IsNullOrEmpty())
        useCase = XString("create");
    if (selector.IsNullOrEmpty())
        selector = XString("none");
    CModelObjectTemplateService templates(entityManager, Base(entity));
    templates.SetTemplateMarksMap(marks);
    OrmModel::XField field;
    field.Attach(templates.CreateObjectByTemplate(XString("field"), useCase, selector, name).GetPtr());
    return field;
}

void CFieldModelService::UpdateFieldByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XField field)
{
    OrmModel::XEntity entity = field->GetEntity(false);
    std::map<XString, XString> marks = EntityMarks(entity);
    marks[XString("field")] = field->GetName();
    UpdateUnder(entityManager, Base(entity), marks, "field", Base(field));
}

bool CFieldModelService::GenerateFieldTemplatesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                        Velkor::CDatapack& datapack, long entityId)
{
    OrmModel::XEntity entity = FieldEntityById(entityManager, entityId);
    if (entity.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't create field without correct entity object");
    CModelObjectTemplateService templates(entityManager, Base(entity));
    Velkor::XDatapack available = templates.GetAvailableCustomTemplates(XString("field"));
    datapack.Clear(true);
    XString group("");
    for (const Velkor::XDatapackRow& row : available->GetNumberedRows())
    {
        const XString rowGroup = row->GetValue(XString("group"));
        const bool same = rowGroup.IsNull() == group.IsNull() && PlainText(rowGroup) == PlainText(group);
        if (!same)
        {
            if (rowGroup.IsNull() || !rowGroup.IsEmpty())
                datapack.AddRow()->SetValueString(XString("caption"), XString("---"));
            group = rowGroup;
        }
        Velkor::XDatapackRow added = datapack.AddRow();
        added->SetValueString(XString("name"), row->GetValue(XString("name")));
        added->SetValueString(XString("caption"), row->GetValue(XString("caption")));
    }
    return true;
}

OrmModel::XField CFieldModelService::DuplicateFieldById(Velkor::Orm::IOrmEntityManager& entityManager, long fieldId)
{
    OrmModel::XField field = FieldById(entityManager, fieldId);
    if (field.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't fidn field [%d] to duplicate", static_cast<int>(fieldId));
    XmlSerialization::CElementCopyPaste copier(entityManager);
    const XString text = copier.CopyToString(Base(field));
    Velkor::Orm::XOrmObjectBaseArray pasted = copier.PasteFromString(text, Base(field->GetEntity(false)));
    if (pasted->GetCount() == 0)
        VK_THROW_EXCEPTION_MSG("Duplicate field [%d] failed", static_cast<int>(fieldId));
    OrmModel::XField copy;
    copy.Attach(pasted->GetAt(0));
    return copy;
}

bool CFieldModelService::RemoveField(Velkor::Orm::IOrmEntityManager& entityManager, long fieldId)
{
    return Remove(entityManager, ExistingField(entityManager, fieldId));
}

Velkor::Services::XDataCommandResult
CFieldModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager, long fieldId)
{
    return RemoveQuestion(XString("Field Remove"), VK_SERVICE_TR("Do you want to remove field [%ts] from your model?"),
                          ExistingField(entityManager, fieldId)->GetName());
}

bool CFieldModelService::InitializeEntityFieldsDatapack(Velkor::CDatapack& datapack, bool showContainer, bool readOnly,
                                                        bool showForeignKey, bool showUnsigned)
{
    const DatapackColumnType shown = readOnly ? DatapackColumnType::ReadOnly : DatapackColumnType::Editable;
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("deleted"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("name"), DatapackDataType::String, shown);
    datapack.DefineColumn(XString("type"), DatapackDataType::String, shown);
    datapack.DefineColumn(XString("container"), DatapackDataType::String,
                          showContainer ? shown : DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("size"), DatapackDataType::Integer, shown);
    datapack.DefineColumn(XString("pk"), DatapackDataType::Boolean, shown);
    datapack.DefineColumn(XString("fk"), DatapackDataType::Boolean,
                          showForeignKey ? DatapackColumnType::ReadOnly : DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("ai"), DatapackDataType::Boolean, shown);
    datapack.DefineColumn(XString("nn"), DatapackDataType::Boolean, shown);
    datapack.DefineColumn(XString("uq"), DatapackDataType::Boolean, shown);
    datapack.DefineColumn(XString("un"), DatapackDataType::Boolean, showUnsigned ? shown : DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("default"), DatapackDataType::String, shown);
    datapack.DefineColumn(XString("description"), DatapackDataType::String, shown);
    datapack.DefineColumn(XString("enumValues"), DatapackDataType::String, shown);
    datapack.DefineColumn(XString("sortOrder"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.VisibleColumnSettings(XString("name"), VK_SERVICE_TR("Field Name"), VK_SERVICE_TR("Field name."), 100,
                                   false);
    datapack.VisibleColumnSettings(XString("type"), VK_SERVICE_TR("Type"), VK_SERVICE_TR("Field data type."), 40,
                                   false);
    datapack.VisibleColumnSettings(XString("container"), VK_SERVICE_TR("Container"),
                                   VK_SERVICE_TR("Container data type."), 40, false);
    datapack.VisibleColumnSettings(XString("size"), VK_SERVICE_TR("Size"),
                                   VK_SERVICE_TR("Maximum size of the data type."), 40, false);
    datapack.VisibleColumnSettings(XString("pk"), VK_SERVICE_TR("PK"), VK_SERVICE_TR("Field is primary key."), -30,
                                   false);
    datapack.VisibleColumnSettings(XString("fk"), VK_SERVICE_TR("FK"), VK_SERVICE_TR("Field is a foreign key."), -30,
                                   false);
    datapack.VisibleColumnSettings(XString("ai"), VK_SERVICE_TR("AI"),
                                   VK_SERVICE_TR("Automatically incremented field value."), -30, false);
    datapack.VisibleColumnSettings(XString("nn"), VK_SERVICE_TR("NN"), VK_SERVICE_TR("Value must be not null."), -30,
                                   false);
    datapack.VisibleColumnSettings(XString("uq"), VK_SERVICE_TR("UQ"), VK_SERVICE_TR("Field values must be unique."),
                                   -30, false);
    datapack.VisibleColumnSettings(XString("un"), VK_SERVICE_TR("UN"), VK_SERVICE_TR("Field type is unsigned."), -30,
                                   false);
    datapack.VisibleColumnSettings(
        XString("default"), VK_SERVICE_TR("Default"),
        VK_SERVICE_TR("Field value that will be automatically assigned during the creation."), 40, false);
    datapack.VisibleColumnSettings(XString("description"), VK_SERVICE_TR("Description"),
                                   VK_SERVICE_TR("Comment. Is not exported to the definition files."), 100, false);
    datapack.VisibleColumnSettings(XString("enumValues"), VK_SERVICE_TR("Enum"),
                                   VK_SERVICE_TR("Enumeration type. Values must be separated by comma."), 30, true);
    return true;
}

bool CFieldModelService::GenerateEntityFieldsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                      Velkor::CDatapack& datapack, long entityId, bool showContainer,
                                                      long fieldId, bool readOnly)
{
    OrmModel::XEntity entity;
    if (entityId != Velkor::kNullInteger)
        entity = FieldEntityById(entityManager, entityId);
    else if (fieldId != Velkor::kNullInteger)
    {
        OrmModel::XField field = FieldById(entityManager, fieldId);
        if (!field.IsEmpty())
            entity = field->GetEntity(false);
    }
    const long projectId = entity.IsEmpty() ? Velkor::kNullInteger : entity->GetOwnerProjectId();
    const bool showForeignKey = SettingOn(entityManager, projectId, "Model/Association/AllowAssociationFields");
    const bool showUnsigned = SettingOn(entityManager, projectId, "Model/Field/AllowUnsignedTypes");
    if (!datapack.IsInitialized())
        InitializeEntityFieldsDatapack(datapack, showContainer, readOnly, showForeignKey, showUnsigned);
    datapack.Clear(true);

    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<FieldTable::Id>("f", "id");
    builder.SelectField<FieldTable::Name>("f", "name");
    builder.SelectField<FieldTable::Type>("f", "type");
    builder.SelectField<FieldTable::ContainerType>("f", "container");
    builder.SelectField<FieldTable::Size>("f", "size");
    builder.SelectField<FieldTable::PrimaryKey>("f", "pk");
    builder.SelectField<FieldTable::AutoIncrement>("f", "ai");
    builder.SelectField<FieldTable::Unsigned>("f", "un");
    builder.SelectField<FieldTable::Required>("f", "nn");
    builder.SelectField<FieldTable::Unique>("f", "uq");
    builder.SelectField<FieldTable::DefaultValue>("f", "default");
    builder.SelectField<FieldTable::Description>("f", "description");
    builder.SelectField<FieldTable::EnumValues>("f", "enumValues");
    builder.SelectField<FieldTable::SortOrder>("f", "sortOrder");
    builder.SelectExpression("CASE WHEN (count(aff.id) + count(mff.id)) > 0 THEN 'true' else 'false' END", "fk");
    builder.FromEntity<FieldTable>("f");
    builder.JoinEntity<FieldTable::Associations::AssociationFromField>("aff", "f");
    builder.JoinEntity<FieldTable::Associations::ManyToManyFromField>("mff", "f");
    builder.AddGroupBy(typeid(FieldTable::Id).name(), "f");
    builder.AddOrderBy<FieldTable::SortOrder>("f", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    if (entityId != Velkor::kNullInteger)
        builder.GetConditions().AddFieldCondition<FieldTable::EntityId>("f", XString::FromLong(entityId),
                                                                        Velkor::Orm::enmOperatorEqual);
    if (fieldId != Velkor::kNullInteger)
        builder.GetConditions().AddFieldCondition<FieldTable::Id>("f", XString::FromLong(fieldId),
                                                                  Velkor::Orm::enmOperatorEqual);
    AppendQueryRows(builder, datapack);
    return true;
}

Velkor::XValidatorResult CFieldModelService::ValidateEntityFieldsDatapack(Velkor::Orm::IOrmEntityManager&,
                                                                          Velkor::CDatapack& datapack)
{
    Velkor::XValidatorResult result;
    const bool validationHack = Flag(datapack.GetValue(XString("validationHack")));
    bool havePrimaryKey = false;
    bool firstPrimaryKeyAi = false;
    std::set<std::string> names;
    for (const Velkor::XDatapackRow& row : datapack.GetNumberedRows())
    {
        const XString name = row->GetValue(XString("name"));
        const XString type = row->GetValue(XString("type"));
        const bool pk = Flag(row->GetValue(XString("pk")));
        const bool ai = Flag(row->GetValue(XString("ai")));
        const bool deleted = Flag(row->GetValue(XString("deleted")));
        if (deleted)
            continue;
        if (pk)
        {
            if (!havePrimaryKey)
            {
                havePrimaryKey = true;
                firstPrimaryKeyAi = ai;
            }
            else if (ai || firstPrimaryKeyAi)
                AddError(
                    result, "name",
                    VK_SERVICE_TR("Invalid primary keys. AutoIncrement can be used only with single primary key."));
        }
        if (name.IsNullOrEmpty())
            AddError(result, "name", VK_SERVICE_TR("Missing field name"));
        if (!validationHack && type.IsNullOrEmpty())
            AddError(result, "type", Formatted(VK_SERVICE_TR("Missing field type for column[%s]"), name));
        // Names compared as the store keeps them apart (one per entity, ASCII case folded).
        if (!names.insert(StoreKey(name)).second)
            AddError(result, "name",
                     VK_SERVICE_TR("Duplicated field name") + XString(" [") + (name.IsNull() ? XString("") : name) +
                         XString("]"));
    }
    return result;
}

bool CFieldModelService::CommitEntityFieldsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                    Velkor::CDatapack& datapack, long entityId)
{
    CommitModifiedRows(
        entityManager, datapack,
        [&](Velkor::CDatapackRow& row) {
            OrmModel::XField field = CreateNewFieldByTemplate(entityManager, entityId, row.GetValue(XString("name")),
                                                              NullText(), NullText());
            if (field.IsEmpty())
                VK_THROW_EXCEPTION_MSG("Template [field/create/none] created no object");
            row.SetValueString(XString("name"), field->GetName());
            CommitEntityFieldFromDatapackRow(entityManager, row, field);
            return field->GetId();
        },
        [&](Velkor::CDatapackRow& row, long id, const XString&) {
            OrmModel::XField field = FieldById(entityManager, id);
            if (field.IsEmpty())
                VK_THROW_EXCEPTION_MSG("Field is NULL. Invalid Field ID = [%s]", XString::FromLong(id));
            CommitEntityFieldFromDatapackRow(entityManager, row, field);
        },
        [&](long id) { RemoveField(entityManager, id); });
    return true;
}

bool CFieldModelService::CommitEntityFieldFromDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                          Velkor::CDatapackRow& row, OrmModel::XField field)
{
    const bool stored = IdOf(row.GetValue(XString("id"))) != Velkor::kNullInteger;
    const bool unique = Flag(row.GetValue(XString("uq")));
    const bool required = Flag(row.GetValue(XString("nn")));
    const bool recalculate = unique != field->GetUnique() || required != field->GetRequired();
    // A field just made from its template keeps the template's values where the row has none.
    auto text = [&](const char* column, void (OrmModel::CField::*set)(XString)) {
        const XString value = row.GetValue(XString(column));
        if (stored || !value.IsNullOrEmpty())
            (field.GetPtr()->*set)(value);
    };
    auto flag = [&](const char* column, void (OrmModel::CField::*set)(bool)) {
        const XString value = row.GetValue(XString(column));
        if (stored || !value.IsNullOrEmpty())
            (field.GetPtr()->*set)(Flag(value));
    };
    text("name", &OrmModel::CField::SetName);
    text("description", &OrmModel::CField::SetDescription);
    flag("pk", &OrmModel::CField::SetPrimaryKey);
    flag("uq", &OrmModel::CField::SetUnique);
    flag("nn", &OrmModel::CField::SetRequired);
    flag("ai", &OrmModel::CField::SetAutoIncrement);
    flag("un", &OrmModel::CField::SetUnsigned);
    text("type", &OrmModel::CField::SetType);
    text("container", &OrmModel::CField::SetContainerType);
    const XString size = row.GetValue(XString("size"));
    if (stored || !size.IsNullOrEmpty())
        field->SetSize(static_cast<int>(IdOf(size)));
    text("default", &OrmModel::CField::SetDefaultValue);
    text("enumValues", &OrmModel::CField::SetEnumValues);
    // The store keeps a sort order for every field: a row without one leaves the field's own
    // (a new field has the one its creation gave it).
    const XString sortOrder = row.GetValue(XString("sortOrder"));
    if (!sortOrder.IsNullOrEmpty())
        field->SetSortOrder(static_cast<int>(IdOf(sortOrder)));
    entityManager.Persist(field.GetPtr());
    if (recalculate)
    {
        OrmModel::CAssociationRepository& associations =
            OrmModel::RepositoryList(entityManager).GetAssociationRepository();
        associations.SetEntityManager(&entityManager);
        OrmModel::XAssociationFieldArray pairs = field->GetAssociationFromField(false);
        for (size_t i = 0; i < pairs->GetCount(); ++i)
        {
            OrmModel::XAssociationField pair;
            pair.Attach(pairs->GetAt(i));
            associations.RecalculateAssociationTypeIfNecessary(pair->GetAssociation(false));
        }
    }
    UpdateFieldByTemplate(entityManager, field);
    return true;
}

bool CFieldModelService::AddEmptyFieldToDatapack(Velkor::CDatapack&, int)
{
    return false;
}

bool CFieldModelService::RemoveFieldFromDatapack(Velkor::CDatapack&, Velkor::CDatapackRow& row)
{
    row.SetValueString(XString("deleted"), XString("true"));
    return true;
}

bool CFieldModelService::DuplicateFieldInDatapack(Velkor::Orm::IOrmEntityManager&, Velkor::CDatapack&,
                                                  Velkor::CDatapackRow&)
{
    return false;
}

bool CFieldModelService::GenerateEntityFieldsChooserDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                             Velkor::CDatapack& datapack, long entityId)
{
    datapack.Clear(true);
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("entityId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("name"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<FieldTable::Id>("f", "id");
    builder.SelectField<FieldTable::EntityId>("f", "entityId");
    builder.SelectField<FieldTable::Name>("f", "name");
    builder.FromEntity<FieldTable>("f");
    builder.GetConditions().AddFieldCondition<FieldTable::EntityId>("f", XString::FromLong(entityId),
                                                                    Velkor::Orm::enmOperatorEqual);
    builder.AddOrderBy<FieldTable::SortOrder>("f", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    AppendQueryRows(builder, datapack);
    return true;
}

void CFieldModelService::GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                        Velkor::CDatapack& coreAttributes, long id)
{
    Velkor::CDatapack local;
    GenerateEntityFieldsDatapack(entityManager, local, Velkor::kNullInteger, true, id, false);
    const bool unsignedHidden = local.GetColumnStructure(XString("un")).m_columnType == DatapackColumnType::Hidden;
    OrmModel::CFieldRepository& fields = OrmModel::RepositoryList(entityManager).GetFieldRepository();
    fields.SetEntityManager(&entityManager);
    Velkor::CDatapack dataTypes;
    CProjectCfgModelService().GenerateDataTypesDatapackByProjectId(entityManager, dataTypes, fields.GetProjectId(id),
                                                                   false);
    CreateCoreAttributesRowFromServiceDatapackData(local, coreAttributes, XString("name"), XString("string"),
                                                   NullText(), VK_SERVICE_TR("Field name."));
    CreateCoreAttributesRowFromServiceDatapackData(
        local, coreAttributes, XString("description"), XString("string"), NullText(),
        VK_SERVICE_TR("Field description. It is not exported to the schema definition files."));
    Velkor::XDatapackRow type = CreateCoreAttributesRowFromServiceDatapackData(
        local, coreAttributes, XString("type"), XString("enum"), NullText(), VK_SERVICE_TR("Field data type."));
    SetupEnumValuesFromDatapack(type, dataTypes, XString("name"));
    CreateCoreAttributesRowFromServiceDatapackData(local, coreAttributes, XString("size"), XString("integer"),
                                                   NullText(), VK_SERVICE_TR("Maximum field value size."));
    CreateCoreAttributesRowFromServiceDatapackData(local, coreAttributes, XString("pk"), XString("bool-nn"),
                                                   XString("primary-key"), VK_SERVICE_TR("Defines primary key."));
    CreateCoreAttributesRowFromServiceDatapackData(local, coreAttributes, XString("ai"), XString("bool-nn"),
                                                   XString("auto-increment"),
                                                   VK_SERVICE_TR("Autoincremmentation settings."));
    CreateCoreAttributesRowFromServiceDatapackData(local, coreAttributes, XString("nn"), XString("bool-nn"),
                                                   XString("not-null"),
                                                   VK_SERVICE_TR("Defines if the field requires not null value."));
    CreateCoreAttributesRowFromServiceDatapackData(
        local, coreAttributes, XString("uq"), XString("bool-nn"), XString("unique"),
        VK_SERVICE_TR("Defines, if the field value is required to be unique."));
    if (!unsignedHidden)
        CreateCoreAttributesRowFromServiceDatapackData(local, coreAttributes, XString("un"), XString("bool-nn"),
                                                       XString("unsigned"),
                                                       VK_SERVICE_TR("Defines, if field type is unsigned."));
    CreateCoreAttributesRowFromServiceDatapackData(local, coreAttributes, XString("default"), XString("string"),
                                                   NullText(), VK_SERVICE_TR("Default field value."));
    CreateCoreAttributesRowFromServiceDatapackData(local, coreAttributes, XString("enumValues"), XString("string"),
                                                   XString("enum-values"), VK_SERVICE_TR("List of enum values."));
}

Velkor::XValidatorResult
CFieldModelService::ValidateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   Velkor::CDatapack& edited, long id)
{
    Velkor::CDatapack local;
    GenerateEntityFieldsDatapack(entityManager, local, Velkor::kNullInteger, true, id, false);
    CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(edited, local);
    return ValidateEntityFieldsDatapack(entityManager, local);
}

bool CFieldModelService::CommitCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                      Velkor::CDatapack& edited, long id)
{
    Velkor::CDatapack local;
    GenerateEntityFieldsDatapack(entityManager, local, Velkor::kNullInteger, true, id, false);
    CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(edited, local);
    CommitEntityFieldsDatapack(entityManager, local, id);
    return true;
}
} // namespace Services
