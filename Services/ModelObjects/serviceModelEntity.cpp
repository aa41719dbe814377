#include "Services/ModelObjects/serviceModelEntity.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceModelPlacedObjects.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/Entity.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "Logic/modelLogic/namespaceHelper.h"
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

OrmModel::XEntity FindEntity(Velkor::Orm::IOrmEntityManager& entityManager, long entityId)
{
    return Load<OrmModel::XEntity>(entityManager, OrmModel::RepositoryList(entityManager).GetEntityRepository(),
                                   entityId);
}

OrmModel::XEntity GetEntity(Velkor::Orm::IOrmEntityManager& entityManager, long entityId)
{
    return Existing(FindEntity(entityManager, entityId), "Can't find Entity with ID = %d", entityId);
}

OrmModel::XEntity AsEntity(Velkor::Orm::XOrmObjectBase object)
{
    OrmModel::XEntity entity;
    entity.Attach(object.GetPtr());
    return entity;
}

// The core attributes: column, editor type, caption (null: the column) and help.
const std::vector<stCoreAttribute> kEntityAttributes = {
    {"local-name", "string", "name", "Entity name"},
    {"local-namespace", "string", "namespace", "Entity namespace"},
    {"description", "string", nullptr, "Entity description. It is not exported to the schema definition files."},
};
} // namespace

const SEditedObjectRow<CEntityModelService> CEntityModelService::kEditedObjectRow(
    &CEntityModelService::InitializeEntityDatapack, &CEntityModelService::GenerateEntityDatapack, nullptr,
    &CEntityModelService::ValidateEntityDatapackRow, &CEntityModelService::CommitEntityDatapackRow,
    "Entity datapack doesn't containd data", false, &kEntityAttributes);

OrmModel::XEntity CEntityModelService::CreateNewEntityByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                 long moduleId, long regionId)
{
    stPlacement placement = PlacementOf(entityManager, moduleId, regionId);
    if (placement.module.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't create entity without correct module/region object");
    OrmModel::XProject project = placement.module->GetProject(false);
    std::map<XString, XString> marks = ModuleMarks(placement.module);
    marks[XString("project")] = project.IsEmpty() ? NullText() : project->GetName();
    OrmModel::XEntity entity =
        AsEntity(CreateUnder(entityManager, Base(placement.module), marks, "entity", VK_SERVICE_TR("UnnamedEntity")));
    if (!placement.region.IsEmpty() && !entity.IsEmpty())
    {
        entity->SetRegion(placement.region);
        entityManager.Persist(entity.GetPtr());
        entityManager.Flush();
    }
    return entity;
}

void CEntityModelService::UpdateEntityByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                 OrmModel::XEntity entity)
{
    OrmModel::XModule module = entity->GetModule(false);
    OrmModel::XRegion region = entity->GetRegion(false);
    OrmModel::XProject project = entity->GetOwnerProject(false);
    std::map<XString, XString> marks = ModuleMarks(module);
    marks[XString("entity")] = entity->GetLocalName();
    marks[XString("entity-full")] = entity->GetName();
    marks[XString("project")] = project.IsEmpty() ? NullText() : project->GetName();
    UpdateUnder(entityManager, region.IsEmpty() ? Base(module) : Base(region), marks, "entity", Base(entity));
}

OrmModel::XEntity CEntityModelService::CreateNewManyToManyEntity(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                 long moduleId, XString name)
{
    CModelObjectTemplateService templates(entityManager, typeid(OrmModel::ProjectModel::Module).name(), moduleId);
    return AsEntity(
        templates.CreateObjectByTemplateForceName(XString("entity"), XString("create"), XString("many-to-many"), name));
}

OrmModel::XEntity CEntityModelService::CreateNewManyToManyEntity(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                 OrmModel::XModule module, XString name)
{
    CModelObjectTemplateService templates(entityManager, Base(module));
    return AsEntity(
        templates.CreateObjectByTemplateForceName(XString("entity"), XString("create"), XString("many-to-many"), name));
}

bool CEntityModelService::InitializeEntityDatapack(Velkor::CDatapack& datapack)
{
    for (const char* column : {"id", "moduleId", "regionId"})
        datapack.DefineColumn(XString(column), DatapackDataType::Integer, DatapackColumnType::Hidden);
    for (const char* column : {"name", "local-name", "namespace", "local-namespace", "parent-namespace", "description"})
        datapack.DefineColumn(XString(column), DatapackDataType::String, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("location"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("color-header"), DatapackDataType::Integer, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("color-background"), DatapackDataType::Integer, DatapackColumnType::Editable);
    return true;
}

bool CEntityModelService::GenerateEntityDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                 Velkor::CDatapack& datapack, long entityId, bool nameTheUnnamed)
{
    datapack.Clear(true);
    OrmModel::XEntity entity = GetEntity(entityManager, entityId);
    if (nameTheUnnamed)
    {
        Services::CColorsService colors;
        if (entity->GetName().IsNullOrEmpty())
            entity->SetName(VK_SERVICE_TR("UnnamedEntity"));
        if (entity->GetVisHdrColor().IsNullOrEmpty())
            entity->SetVisHdrColor(colors.GetDefaultEntityHeaderColor());
        if (entity->GetVisBgColor().IsNullOrEmpty())
            entity->SetVisBgColor(colors.GetDefaultEntityBackgroundColor());
    }
    OrmModel::XModule module = entity->GetModule(false);
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), XString::FromLong(entityId));
    row->SetInitialValueString(XString("moduleId"), XString::FromLong(entity->GetModuleId()));
    ReadNames(entity, *row);
    row->SetInitialValueString(XString("location"), module.IsEmpty() ? NullText() : module->GetName());
    row->SetInitialValueString(XString("color-header"), entity->GetVisHdrColor());
    row->SetInitialValueString(XString("color-background"), entity->GetVisBgColor());
    return true;
}

Velkor::XValidatorResult CEntityModelService::ValidateEntityDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                        Velkor::CDatapackRow& row)
{
    return ValidateNames<OrmModel::XEntity>(
        entityManager, OrmModel::RepositoryList(entityManager).GetEntityRepository(), row,
        "Entity is NULL. Invalid entity ID = [%d]", VK_SERVICE_TR("Please enter Entity name"), "local-name",
        VK_SERVICE_TR("Model already contains Entity with name [%ts]."));
}

long CEntityModelService::CommitEntityDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                  Velkor::CDatapackRow& row)
{
    OrmModel::XEntity entity = RowObject(entityManager, row, FindEntity, "Entity is NULL. Invalid Entity ID = [%s]");
    WriteNames(entity, row);
    entity->SetVisHdrColor(row.GetValue(XString("color-header")));
    entity->SetVisBgColor(row.GetValue(XString("color-background")));
    const long id = StoreAndUpdate(entityManager, *this, &CEntityModelService::UpdateEntityByTemplate, entity);
    row.SetInitialValueString(XString("id"), XString::FromLong(id));
    return id;
}

Velkor::Services::XDataCommandResult
CEntityModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager, long entityId)
{
    return RemoveQuestion(XString("Entity Remove"),
                          VK_SERVICE_TR("Do you want to remove entity [%ts] from your model?"),
                          GetEntity(entityManager, entityId)->GetName());
}

bool CEntityModelService::RemoveEntity(Velkor::Orm::IOrmEntityManager& entityManager, long entityId)
{
    return Remove(entityManager, GetEntity(entityManager, entityId));
}

bool CEntityModelService::GenerateProjectEntitiesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                          Velkor::CDatapack& datapack, long projectId,
                                                          bool emptyFirstRow)
{
    return ListProjectObjects<OrmModel::ProjectModel::Entity>(entityManager, datapack, projectId, emptyFirstRow);
}
} // namespace Services
