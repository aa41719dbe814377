#include "Services/ModelObjects/serviceModelUniversalObject.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceModelPlacedObjects.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObject.h"
#include "EditorOrm/OrmModel/projectModel/CUniversalObjectRepository.h"
#include "Logic/modelLogic/namespaceHelper.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"

#include <map>

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;

OrmModel::XUniversalObject FindUniversalObject(Velkor::Orm::IOrmEntityManager& entityManager, long objectId)
{
    return Load<OrmModel::XUniversalObject>(
        entityManager, OrmModel::RepositoryList(entityManager).GetUniversalObjectRepository(), objectId);
}

OrmModel::XUniversalObject GetUniversalObject(Velkor::Orm::IOrmEntityManager& entityManager, long objectId)
{
    return Existing(FindUniversalObject(entityManager, objectId), "Can't find UniversalObject with ID = %d", objectId);
}

// The default name, or the first one after it that no object of the project holds, plain or
// under the object's namespace (the update template makes the full name of a plain one).
XString FreeDefaultName(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::CUniversalObject& object, XString name)
{
    OrmModel::CUniversalObjectRepository& objects =
        OrmModel::RepositoryList(entityManager).GetUniversalObjectRepository();
    objects.SetEntityManager(&entityManager);
    const int project = object.GetOwnerProjectId();
    const auto taken = [&](const XString& candidate) {
        return !objects.GetByNameAndProject(candidate, project).IsEmpty() ||
               !objects
                    .GetByNameAndProject(Logic::CNamespaceHelper::ConcatNamespaces(object.GetNamespace(), candidate),
                                         project)
                    .IsEmpty();
    };
    while (taken(name))
        name = String::CStringNameHelper::GetNextNameInRow(name, 2);
    return name;
}

// The core attributes: column, editor type, caption (null: the column) and help.
const std::vector<stCoreAttribute> kUniversalObjectAttributes = {
    {"local-name", "string", "name", "Universal object name"},
    {"local-namespace", "string", "namespace", "Universal object namespace"},
    {"type", "string", nullptr, "Universal object type."},
    {"class", "string", nullptr, "Universal object class."},
    {"description", "string", nullptr,
     "UniversalObject description. It is not exported to the schema definition files."},
};
} // namespace

const SEditedObjectRow<CUniversalObjectModelService> CUniversalObjectModelService::kEditedObjectRow(
    &CUniversalObjectModelService::InitializeUniversalObjectDatapack,
    &CUniversalObjectModelService::GenerateUniversalObjectDatapack, nullptr,
    &CUniversalObjectModelService::ValidateUniversalObjectDatapackRow,
    &CUniversalObjectModelService::CommitUniversalObjectDatapackRow, "Entity datapack doesn't containd data", false,
    &kUniversalObjectAttributes);

OrmModel::XUniversalObject
CUniversalObjectModelService::CreateNewUniversalObjectByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                 long moduleId, long regionId)
{
    stPlacement placement = PlacementOf(entityManager, moduleId, regionId);
    // A region id that names no region would hand the template service an empty parent.
    if (!placement.Found(regionId))
        VK_THROW_EXCEPTION_MSG("Can't create UniversalObject without correct module/region object");
    OrmModel::XUniversalObject object;
    object.Attach(
        CreateUnder(entityManager, placement.Parent(), ModuleMarks(placement.module), "universal-object", NullText())
            .GetPtr());
    return object;
}

void CUniversalObjectModelService::UpdateUniversalObjectByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                   OrmModel::XUniversalObject object)
{
    OrmModel::XModule module = object->GetModule(false);
    OrmModel::XRegion region = object->GetRegion(false);
    std::map<XString, XString> marks = ModuleMarks(module);
    marks[XString("universal-object")] = object->GetLocalName();
    marks[XString("universal-object-full")] = object->GetName();
    marks[XString("class")] = object->GetClass();
    marks[XString("type")] = object->GetType();
    UpdateUnder(entityManager, region.IsEmpty() ? Base(module) : Base(region), marks, "universal-object", Base(object));
}

bool CUniversalObjectModelService::InitializeUniversalObjectDatapack(Velkor::CDatapack& datapack)
{
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("moduleId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("regionId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    for (const char* column :
         {"name", "local-name", "namespace", "local-namespace", "parent-namespace", "class", "type", "description"})
        datapack.DefineColumn(XString(column), DatapackDataType::String, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("color-text"), DatapackDataType::Integer, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("color-background"), DatapackDataType::Integer, DatapackColumnType::Editable);
    return true;
}

bool CUniversalObjectModelService::GenerateUniversalObjectDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                   Velkor::CDatapack& datapack, long objectId,
                                                                   bool fillDefaults)
{
    datapack.Clear(true);
    OrmModel::XUniversalObject object = GetUniversalObject(entityManager, objectId);
    if (fillDefaults)
    {
        if (object->GetName().IsNullOrEmpty())
            object->SetName(FreeDefaultName(entityManager, *object, VK_SERVICE_TR("Unnamed UniversalObject")));
        if (object->GetVisTxtColor().IsNullOrEmpty())
            object->SetVisTxtColor(CColorsService().GetDefaultUniversalObjectTextColor());
        if (object->GetVisBgColor().IsNullOrEmpty())
            object->SetVisBgColor(CColorsService().GetDefaultUniversalObjectBackgroundColor());
    }
    OrmModel::XModule module = object->GetModule(false);
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), XString::FromLong(objectId));
    row->SetInitialValueString(XString("moduleId"), module.IsEmpty() ? NullText() : XString::FromLong(module->GetId()));
    ReadNames(object, *row);
    row->SetInitialValueString(XString("class"), object->GetClass());
    row->SetInitialValueString(XString("type"), object->GetType());
    row->SetInitialValueString(XString("color-text"), object->GetVisTxtColor());
    row->SetInitialValueString(XString("color-background"), object->GetVisBgColor());
    return true;
}

long CUniversalObjectModelService::CommitUniversalObjectDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                    Velkor::CDatapackRow& row)
{
    OrmModel::XUniversalObject object = RowObject(entityManager, row, FindUniversalObject,
                                                  "UniversalObject is NULL. Invalid UniversalObject ID = [%s]");
    WriteNames(object, row);
    object->SetClass(row.GetValue(XString("class")));
    object->SetType(row.GetValue(XString("type")));
    object->SetVisTxtColor(row.GetValue(XString("color-text")));
    object->SetVisBgColor(row.GetValue(XString("color-background")));
    return StoreAndUpdate(entityManager, *this, &CUniversalObjectModelService::UpdateUniversalObjectByTemplate, object);
}

Velkor::XValidatorResult
CUniversalObjectModelService::ValidateUniversalObjectDatapackRow(Velkor::Orm::IOrmEntityManager&,
                                                                 Velkor::CDatapackRow& row)
{
    Velkor::XValidatorResult result;
    if (row.GetValue(XString("name")).IsNullOrEmpty())
        AddError(result, "name", VK_SERVICE_TR("Please enter Universal object name"));
    if (row.GetValue(XString("class")).IsNullOrEmpty())
        AddError(result, "class", VK_SERVICE_TR("Please enter Universal object class"));
    return result;
}

Velkor::Services::XDataCommandResult
CUniversalObjectModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager, long objectId)
{
    return RemoveQuestion(VK_SERVICE_TR("Remove UniversalObject"),
                          VK_SERVICE_TR("Do you want to remove UniversalObject [%ts] from your model?"),
                          GetUniversalObject(entityManager, objectId)->GetName());
}

bool CUniversalObjectModelService::RemoveUniversalObject(Velkor::Orm::IOrmEntityManager& entityManager, long objectId)
{
    return Remove(entityManager, GetUniversalObject(entityManager, objectId));
}
} // namespace Services
