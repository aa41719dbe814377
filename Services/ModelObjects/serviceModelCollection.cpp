#include "Services/ModelObjects/serviceModelCollection.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceModelPlacedObjects.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/CCollection.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/Collection.h"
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

OrmModel::XCollection FindCollectionById(Velkor::Orm::IOrmEntityManager& entityManager, long collectionId)
{
    return Load<OrmModel::XCollection>(entityManager, OrmModel::RepositoryList(entityManager).GetCollectionRepository(),
                                       collectionId);
}

OrmModel::XCollection GetCollectionById(Velkor::Orm::IOrmEntityManager& entityManager, long collectionId)
{
    return Existing(FindCollectionById(entityManager, collectionId), "Can't find Collection with ID = %d",
                    collectionId);
}

std::map<XString, XString> CollectionModuleMarks(OrmModel::XModule module, OrmModel::XProject project)
{
    std::map<XString, XString> marks = ModuleMarks(module);
    marks[XString("project")] = project.IsEmpty() ? NullText() : project->GetName();
    return marks;
}

// The core attributes: column, editor type, caption (null: the column) and help.
const std::vector<stCoreAttribute> kCollectionAttributes = {
    {"local-name", "string", "name", "Collection name"},
    {"local-namespace", "string", "namespace", "Collection namespace"},
    {"description", "string", nullptr, "Collection description. It is not exported to the schema definition files."},
};
} // namespace

const SEditedObjectRow<CCollectionModelService> CCollectionModelService::kEditedObjectRow(
    nullptr, &CCollectionModelService::GenerateCollectionDatapack, nullptr,
    &CCollectionModelService::ValidateCollectionDatapackRow, &CCollectionModelService::CommitCollectionDatapackRow,
    "Collection datapack doesn't containd data", false, &kCollectionAttributes);

OrmModel::XCollection
CCollectionModelService::CreateNewCollectionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId,
                                                       long regionId)
{
    stPlacement placement = PlacementOf(entityManager, moduleId, regionId);
    if (placement.module.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't create entity without correct module/region object");
    const std::map<XString, XString> marks =
        CollectionModuleMarks(placement.module, placement.module->GetProject(false));
    // Made under the region, the default name is the first one free in the region's namespace:
    // one free only under the module could be taken there once the collection is placed.
    Velkor::Orm::XOrmObjectBase created =
        CreateUnder(entityManager, placement.Parent(), marks, "collection", VK_SERVICE_TR("UnnamedCollection"));
    // An empty handle would make a default collection that the persist below stores.
    if (!created.GetPtr())
        VK_THROW_EXCEPTION_MSG("Template [collection/create/none] created no object");
    OrmModel::XCollection collection;
    collection.Attach(created.GetPtr());
    if (!placement.region.IsEmpty())
    {
        collection->SetRegion(placement.region);
        entityManager.Persist(collection.GetPtr());
        entityManager.Flush();
    }
    return collection;
}

void CCollectionModelService::UpdateCollectionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                         OrmModel::XCollection collection)
{
    OrmModel::XModule module = collection->GetModule(false);
    OrmModel::XRegion region = collection->GetRegion(false);
    std::map<XString, XString> marks = CollectionModuleMarks(module, collection->GetOwnerProject(false));
    marks[XString("collection")] = collection->GetLocalName();
    marks[XString("collection-full")] = collection->GetName();
    UpdateUnder(entityManager, region.IsEmpty() ? Base(module) : Base(region), marks, "collection", Base(collection));
}

bool CCollectionModelService::InitializeCollectionDatapack(Velkor::CDatapack& datapack)
{
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("moduleId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("regionId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    for (const char* column : {"name", "local-name", "namespace", "local-namespace", "parent-namespace", "description"})
        datapack.DefineColumn(XString(column), DatapackDataType::String, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("location"), DatapackDataType::String, DatapackColumnType::ReadOnly);
    datapack.DefineColumn(XString("color-line"), DatapackDataType::Integer, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("color-background"), DatapackDataType::Integer, DatapackColumnType::Editable);
    return true;
}

bool CCollectionModelService::GenerateCollectionDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                         Velkor::CDatapack& datapack, long collectionId,
                                                         bool fillDefaults)
{
    datapack.Clear(true);
    OrmModel::XCollection collection = GetCollectionById(entityManager, collectionId);
    if (fillDefaults)
    {
        if (collection->GetName().IsNullOrEmpty())
            collection->SetName(VK_SERVICE_TR("UnnamedCollection"));
        if (collection->GetVisLineColor().IsNullOrEmpty())
            collection->SetVisLineColor(CColorsService().GetDefaultCollectionLineColor());
        if (collection->GetVisBgColor().IsNullOrEmpty())
            collection->SetVisBgColor(CColorsService().GetDefaultCollectionBackgroundColor());
    }
    OrmModel::XModule module = collection->GetModule(false);
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), XString::FromLong(collectionId));
    row->SetInitialValueString(XString("moduleId"), module.IsEmpty() ? NullText() : XString::FromLong(module->GetId()));
    ReadNames(collection, *row);
    row->SetInitialValueString(XString("location"), module.IsEmpty() ? NullText() : module->GetName());
    row->SetInitialValueString(XString("color-line"), collection->GetVisLineColor());
    row->SetInitialValueString(XString("color-background"), collection->GetVisBgColor());
    return true;
}

Velkor::XValidatorResult
CCollectionModelService::ValidateCollectionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                       Velkor::CDatapackRow& row)
{
    return ValidateNames<OrmModel::XCollection>(
        entityManager, OrmModel::RepositoryList(entityManager).GetCollectionRepository(), row,
        "Collection is NULL. Invalid collection ID = [%d]", VK_SERVICE_TR("Please enter Collection name"), "name",
        VK_SERVICE_TR("Model already contains Collection with name [%ts]."));
}

long CCollectionModelService::CommitCollectionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                          Velkor::CDatapackRow& row)
{
    OrmModel::XCollection collection =
        RowObject(entityManager, row, FindCollectionById, "Collection is NULL. Invalid Collection ID = [%s]");
    WriteNames(collection, row);
    collection->SetVisLineColor(row.GetValue(XString("color-line")));
    collection->SetVisBgColor(row.GetValue(XString("color-background")));
    const long id =
        StoreAndUpdate(entityManager, *this, &CCollectionModelService::UpdateCollectionByTemplate, collection);
    row.SetInitialValueString(XString("id"), XString::FromLong(id));
    return id;
}

Velkor::Services::XDataCommandResult
CCollectionModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager, long collectionId)
{
    return RemoveQuestion(XString("Collection Remove"),
                          VK_SERVICE_TR("Do you want to remove collection [%ts] from your model?"),
                          GetCollectionById(entityManager, collectionId)->GetName());
}

bool CCollectionModelService::RemoveCollection(Velkor::Orm::IOrmEntityManager& entityManager, long collectionId)
{
    return Remove(entityManager, GetCollectionById(entityManager, collectionId));
}

bool CCollectionModelService::GenerateProjectCollectionsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                 Velkor::CDatapack& datapack, long projectId,
                                                                 bool addEmptyRow)
{
    return ListProjectObjects<OrmModel::ProjectModel::Collection>(entityManager, datapack, projectId, addEmptyRow);
}
} // namespace Services
