#include "Services/ModelObjects/serviceModelIndex.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CIndex.h"
#include "EditorOrm/OrmModel/projectModel/CIndexField.h"
#include "EditorOrm/OrmModel/projectModel/CIndexFieldRepository.h"
#include "EditorOrm/OrmModel/projectModel/CIndexRepository.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Index.h"
#include "EditorOrm/OrmModel/projectModel/IndexField.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <map>

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;

OrmModel::XIndex IndexById(Velkor::Orm::IOrmEntityManager& entityManager, long indexId)
{
    return Load<OrmModel::XIndex>(entityManager, OrmModel::RepositoryList(entityManager).GetIndexRepository(), indexId);
}

OrmModel::XIndex ExistingIndex(Velkor::Orm::IOrmEntityManager& entityManager, long indexId)
{
    return Existing(IndexById(entityManager, indexId), "Can't find Index with ID = %d", indexId);
}

// The core attributes: column, editor type, caption (null: the column) and help.
const std::vector<stCoreAttribute> kIndexAttributes = {
    {"name", "string", nullptr, "Index name."},
    {"description", "string", nullptr, "Index description. It is not exported to the schema definition files."},
};
} // namespace

const SEditedObjectRow<CIndexModelService> CIndexModelService::kEditedObjectRow(
    &CIndexModelService::InitializeIndexDatapack, &CIndexModelService::GenerateIndexDatapack, nullptr,
    &CIndexModelService::ValidateIndexDatapackRow, &CIndexModelService::CommitIndexDatapackRow, nullptr, false,
    &kIndexAttributes);

OrmModel::XIndex CIndexModelService::CreateNewIndexByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                              long entityId)
{
    OrmModel::XEntity entity =
        Load<OrmModel::XEntity>(entityManager, OrmModel::RepositoryList(entityManager).GetEntityRepository(), entityId);
    if (entity.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't create index without correct entity object");
    std::map<XString, XString> marks;
    marks[XString("entity")] = entity->GetLocalName();
    marks[XString("entity-full")] = entity->GetName();
    CModelObjectTemplateService templates(entityManager, Base(entity));
    templates.SetTemplateMarksMap(marks);
    OrmModel::XIndex index;
    index.Attach(templates
                     .CreateObjectByTemplate(XString("index"), XString("create"), XString("none"),
                                             VK_SERVICE_TR("Unnamed Index"))
                     .GetPtr());
    return index;
}

void CIndexModelService::UpdateIndexByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XIndex index)
{
    OrmModel::XEntity entity = index->GetEntity(false);
    std::map<XString, XString> marks;
    marks[XString("entity")] = entity.IsEmpty() ? NullText() : entity->GetLocalName();
    marks[XString("entity-full")] = entity.IsEmpty() ? NullText() : entity->GetName();
    marks[XString("index")] = index->GetName();
    UpdateUnder(entityManager, Base(entity), marks, "index", Base(index));
}

bool CIndexModelService::InitializeIndexDatapack(Velkor::CDatapack& datapack)
{
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("entityId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("name"), DatapackDataType::String, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("description"), DatapackDataType::String, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("unique"), DatapackDataType::Boolean, DatapackColumnType::Editable);
    return true;
}

bool CIndexModelService::GenerateIndexDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                               Velkor::CDatapack& datapack, long indexId, bool nameTheUnnamed)
{
    datapack.Clear(true);
    OrmModel::XIndex index = ExistingIndex(entityManager, indexId);
    if (nameTheUnnamed && index->GetName().IsNullOrEmpty())
        index->SetName(VK_SERVICE_TR("Unnamed Index"));
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), XString::FromLong(indexId));
    row->SetInitialValueString(XString("entityId"), XString::FromLong(index->GetEntityId()));
    row->SetInitialValueString(XString("name"), index->GetName());
    row->SetInitialValueString(XString("description"), index->GetDescription());
    row->SetInitialValueString(XString("unique"), XString(index->GetUnique() ? "true" : "false"));
    return true;
}

Velkor::XValidatorResult CIndexModelService::ValidateIndexDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                      Velkor::CDatapackRow& row)
{
    const long id = IdOf(row.GetValue(XString("id")));
    const long entityId = IdOf(row.GetValue(XString("entityId")));
    const XString name = row.GetValue(XString("name"));
    Velkor::XValidatorResult result;
    if (name.IsNullOrEmpty())
        AddError(result, "name", VK_SERVICE_TR("Please enter Index name"));
    OrmModel::CIndexRepository& indexes = OrmModel::RepositoryList(entityManager).GetIndexRepository();
    indexes.SetEntityManager(&entityManager);
    if (!indexes.CheckNameUniqueness(entityId, id, name))
        AddError(result, "name", Formatted(VK_SERVICE_TR("Entity already contains Index with name [%ts]."), name));
    return result;
}

long CIndexModelService::CommitIndexDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                Velkor::CDatapackRow& row)
{
    OrmModel::XIndex index = RowObject(entityManager, row, IndexById, "Index is NULL. Invalid Index ID = [%s]");
    index->SetName(row.GetValue(XString("name")));
    index->SetDescription(row.GetValue(XString("description")));
    index->SetUnique(Flag(row.GetValue(XString("unique"))));
    entityManager.Persist(index.GetPtr());
    entityManager.Flush();
    return index->GetId();
}

bool CIndexModelService::InitializeIndexFieldsDatapack(Velkor::CDatapack& datapack, bool readOnly)
{
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("fieldName"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("fieldId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("indexed"), DatapackDataType::Boolean,
                          readOnly ? DatapackColumnType::ReadOnly : DatapackColumnType::Editable);
    datapack.VisibleColumnSettings(XString("fieldName"), VK_SERVICE_TR("Field Name"),
                                   VK_SERVICE_TR("List of fields available to be indexed."), 6, false);
    datapack.VisibleColumnSettings(XString("indexed"), VK_SERVICE_TR("Indexed"),
                                   VK_SERVICE_TR("Checked fields are indexed."), 2, true);
    return true;
}

bool CIndexModelService::GenerateIndexFieldsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                     Velkor::CDatapack& datapack, long indexId)
{
    typedef OrmModel::ProjectModel::Entity EntityTable;
    typedef OrmModel::ProjectModel::Field FieldTable;
    OrmModel::XIndex index = IndexById(entityManager, indexId);
    datapack.Clear(true);
    if (index.IsEmpty())
        return true;
    OrmModel::CEntityRepository& entities = OrmModel::RepositoryList(entityManager).GetEntityRepository();
    entities.SetEntityManager(&entityManager);
    OrmModel::XEntityArray chain = entities.GetBaseEntitiesAndSelf(index->GetEntityId());
    for (size_t i = 0; i < chain->GetCount(); ++i)
    {
        OrmModel::XEntity entity;
        entity.Attach(chain->GetAt(i));
        Velkor::Orm::CQueryBuilder builder(entityManager);
        builder.SelectField<OrmModel::ProjectModel::IndexField::Id>("ixf", "id");
        builder.SelectField<FieldTable::Id>("f", "fieldId");
        builder.SelectField<FieldTable::Name>("f", "fieldName");
        builder.SelectExpression("CASE WHEN ixf.id IS NULL THEN 0 ELSE 1 END", "indexed");
        builder.FromEntity<EntityTable>("e");
        builder.JoinEntity<EntityTable::Associations::Fields>("f", "e");
        builder.JoinEntityExpression<FieldTable::Associations::IndexFields>(
            "ixf", "f", XString::FromFormat("ixf.field_id = f.id AND ixf.index_id = %d", static_cast<int>(indexId)));
        builder.GetConditions().AddFieldCondition<EntityTable::Id>("e", XString::FromLong(entity->GetId()),
                                                                   Velkor::Orm::enmOperatorEqual);
        AppendQueryRows(builder, datapack);
    }
    return true;
}

bool CIndexModelService::CommitIndexFieldsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   Velkor::CDatapack& datapack, long indexId)
{
    OrmModel::XIndex index = IndexById(entityManager, indexId);
    if (index.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Index is NULL. Invalid Index ID = [%d]", static_cast<int>(indexId));
    OrmModel::CFieldRepository& fields = OrmModel::RepositoryList(entityManager).GetFieldRepository();
    OrmModel::CIndexFieldRepository& indexFields = OrmModel::RepositoryList(entityManager).GetIndexFieldRepository();
    boost::shared_ptr<Velkor::CDatapackRowIterator> rows = datapack.GetRowIterator(false);
    while (rows->HasNextModifiedRow())
    {
        Velkor::XDatapackRow row = rows->GetNextModifiedRow();
        const long fieldId = IdOf(row->GetValue(XString("fieldId")));
        OrmModel::XField field = Load<OrmModel::XField>(entityManager, fields, fieldId);
        if (field.IsEmpty())
            VK_THROW_EXCEPTION_MSG("Field is NULL. Invalid field ID = [%d]", static_cast<int>(fieldId));
        const bool indexed = Flag(row->GetValue(XString("indexed")));
        const long id = IdOf(row->GetValue(XString("id")));
        if (indexed == (id != Velkor::kNullInteger))
            continue;
        if (indexed)
        {
            OrmModel::XIndexField indexField(new OrmModel::CIndexField());
            indexField->SetIndex(index);
            indexField->SetField(field);
            entityManager.Persist(indexField.GetPtr());
            entityManager.Flush();
            row->SetValueString(XString("id"), XString::FromLong(indexField->GetId()));
        }
        else
        {
            OrmModel::XIndexField indexField = Load<OrmModel::XIndexField>(entityManager, indexFields, id);
            if (indexField.IsEmpty())
                VK_THROW_EXCEPTION_MSG("IndexField is NULL. Invalid IndexField ID = [%d]", static_cast<int>(id));
            entityManager.Remove(indexField.GetPtr());
            row->SetValueString(XString("id"), NullText());
        }
    }
    entityManager.Flush();
    return true;
}

bool CIndexModelService::GenerateEntityIndexesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                       Velkor::CDatapack& datapack, long entityId)
{
    typedef OrmModel::ProjectModel::Index IndexTable;
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("name"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("type"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("description"), DatapackDataType::String, DatapackColumnType::Hidden);
    datapack.VisibleColumnSettings(XString("name"), VK_SERVICE_TR("Index Name"), VK_SERVICE_TR("Name of the index."),
                                   90, false);
    datapack.VisibleColumnSettings(XString("type"), VK_SERVICE_TR("Index Type"),
                                   VK_SERVICE_TR("Describes if the values used in the index must be unique."), 30,
                                   true);
    datapack.Clear(true);
    Velkor::Orm::CQueryBuilder builder(entityManager);
    builder.SelectField<IndexTable::Id>("ix", "id");
    builder.SelectField<IndexTable::Name>("ix", "name");
    builder.SelectField<IndexTable::Description>("ix", "description");
    builder.SelectExpression("CASE WHEN ix.[unique] = 1 THEN 'Unique' ELSE 'Non-unique' END", "type");
    builder.FromEntity<IndexTable>("ix");
    builder.GetConditions().AddFieldCondition<IndexTable::EntityId>("ix", XString::FromLong(entityId),
                                                                    Velkor::Orm::enmOperatorEqual);
    AppendQueryRows(builder, datapack);
    return true;
}

Velkor::Services::XDataCommandResult
CIndexModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager, long indexId)
{
    return RemoveQuestion(XString("Index Remove"), VK_SERVICE_TR("Do you want to remove index [%ts] from your model?"),
                          ExistingIndex(entityManager, indexId)->GetName());
}

bool CIndexModelService::RemoveIndex(Velkor::Orm::IOrmEntityManager& entityManager, long indexId)
{
    return Remove(entityManager, ExistingIndex(entityManager, indexId));
}
} // namespace Services
