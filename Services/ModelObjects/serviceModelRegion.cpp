/*
 * Creates regions from templates and carries an existing region between the model and an editor's
 * datapack row. GenerateRegionDatapack fills the row, ValidateRegionDatapackRow checks it, and
 * CommitRegionDatapackRow finds the region again by the row's id, sets its values and has
 * StoreAndUpdate work with UpdateRegionByTemplate. Creation and refresh both need a parent, which
 * is a region for nested regions and the module otherwise. Whether export paths may be edited is
 * decided while the row is generated and travels in its hidden "hideImportExportPaths" column,
 * where the core attributes read it.
 */
#include "Services/ModelObjects/serviceModelRegion.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceModelPlacedObjects.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormat.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfgRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CRegionRepository.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <map>

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;

// Doesn't raise for an unknown id. The commit hands this function to RowObject as the loader, so
// its parameters have to keep the form RowObject calls; the exception message for a missing region
// is given there.
OrmModel::XRegion FindRegionById(Velkor::Orm::IOrmEntityManager& entityManager, long regionId)
{
    return Load<OrmModel::XRegion>(entityManager, OrmModel::RepositoryList(entityManager).GetRegionRepository(),
                                   regionId);
}

// For callers that can't go on without the region: the handle returned can be used without a test
// for empty.
OrmModel::XRegion GetRegionById(Velkor::Orm::IOrmEntityManager& entityManager, long regionId)
{
    return Existing(FindRegionById(entityManager, regionId), "Can't find Region with ID = %d", regionId);
}

// Hidden without an export format, when the configuration forbids sub-path editing, or for a
// format that writes one file.
bool ExportPathsHidden(Velkor::Orm::IOrmEntityManager& entityManager, OrmModel::XRegion region,
                       OrmModel::XModule module)
{
    // Stays empty for a region without a module, which then counts as having no export format and
    // hides the paths.
    OrmModel::XImportExportFormat format;
    if (!module.IsEmpty())
        format = module->GetImportExportFormat(false);
    OrmModel::CProjectCfgRepository& configurations = OrmModel::RepositoryList(entityManager).GetProjectCfgRepository();
    configurations.SetEntityManager(&entityManager);
    // The setting belongs to the project's configuration, so the lookup goes from the region to
    // its project id, from there to the configuration id, and then to the named value.
    const bool allowed = configurations
                             .GetConfigurationValueForProjectAndName(
                                 configurations.GetProjectCfgIdFromProjectId(region->GetOwnerProjectId()),
                                 XString("Model/Region/AllowSubPathEditing"), XString("true"))
                             .AsBool(false);
    // The empty test must stay first, because GetIsFile is called through the handle. With a
    // format present and editing allowed, a format that writes one file still hides the paths.
    return format.IsEmpty() || !allowed || format->GetIsFile();
}

// The export path is shown unless the region's paths are hidden.
bool ImportExportPathShown(Velkor::CDatapackRow& row)
{
    // Answers from the row alone, without loading the region, so it depends on
    // GenerateRegionDatapack having filled the column.
    return !row.GetValue(XString("hideImportExportPaths")).AsBool(false);
}

// The core attributes: column, editor type, caption (null: the column) and help.
const std::vector<stCoreAttribute> kRegionAttributes = {
    {"caption", "string", nullptr, "Region name."},
    {"local-namespace", "string", "namespace", "Region namespace"},
    {"description", "string", nullptr, "Region description. It is not exported to the schema definition files."},
    {"relativeImportExportPath", "string", "export-path",
     "Region export path. Relative path to location where to export this region.", ImportExportPathShown},
};
} // namespace

// The region's generator takes the fill-defaults flag and so fills the second slot, leaving the
// third null.
const SEditedObjectRow<CRegionModelService> CRegionModelService::kEditedObjectRow(
    &CRegionModelService::InitializeRegionDatapack, &CRegionModelService::GenerateRegionDatapack, nullptr,
    &CRegionModelService::ValidateRegionDatapackRow, &CRegionModelService::CommitRegionDatapackRow,
    "Entity datapack doesn't containd data", false, &kRegionAttributes);

// Loads the placement, runs the "region" template under its parent with the module's marks, and
// returns the outcome as a region handle.
OrmModel::XRegion CRegionModelService::CreateNewRegionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                 long moduleId, long regionId)
{
    // The module id may be left null when a region is named. With a null module id and region 12,
    // the module is taken from region 12 and the new region is created inside region 12.
    stPlacement placement = PlacementOf(entityManager, moduleId, regionId);
    // A region id that names no region would hand the template service an empty parent.
    if (!placement.Found(regionId))
        VK_THROW_EXCEPTION_MSG("Can't create region without correct module/region object");
    OrmModel::XRegion created;
    created.Attach(
        CreateUnder(entityManager, placement.Parent(), ModuleMarks(placement.module), "region", NullText()).GetPtr());
    return created;
}

// Refreshes the region from its template with the module's two marks and the region's caption as
// the "region" mark. The caption has to be set on the region before this call, as the commit does,
// or the template would work with the old one.
void CRegionModelService::UpdateRegionByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                 OrmModel::XRegion region)
{
    OrmModel::XModule module = region->GetModule(false);
    std::map<XString, XString> marks = ModuleMarks(module);
    marks[XString("region")] = region->GetCaption();
    // The loader computes the namespace under the parent: a nested region keeps its owner's.
    OrmModel::XRegion owner = region->HasOwnerRegion() ? region->GetOwnerRegion(false) : OrmModel::XRegion();
    // An owner region that can't be obtained falls back to the module as parent.
    UpdateUnder(entityManager, owner.IsEmpty() ? Base(module) : Base(owner), marks, "region", Base(region));
}

// The names here have to match those used by the generator, the check and the commit.
// "hideImportExportPaths" is hidden since it steers the display of the export path and is not
// itself a value to edit.
bool CRegionModelService::InitializeRegionDatapack(Velkor::CDatapack& datapack)
{
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("moduleId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("ownerRegionId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    for (const char* column : {"caption", "namespace", "local-namespace", "parent-namespace", "description"})
        datapack.DefineColumn(XString(column), DatapackDataType::String, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("color-background"), DatapackDataType::Integer, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("relativeImportExportPath"), DatapackDataType::String, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("importExportParentPath"), DatapackDataType::String, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("hideImportExportPaths"), DatapackDataType::Boolean, DatapackColumnType::Hidden);
    return true;
}

bool CRegionModelService::GenerateRegionDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                 Velkor::CDatapack& datapack, long regionId, bool fillDefaults)
{
    datapack.Clear(true);
    OrmModel::XRegion region = GetRegionById(entityManager, regionId);
    // The defaults go on the object before the row is filled, so the row shows them too. A caption
    // or colour that is already set is kept; without the flag, empty ones reach the row as they
    // are.
    if (fillDefaults)
    {
        if (region->GetCaption().IsNullOrEmpty())
            region->SetCaption(VK_SERVICE_TR("Unnamed Region"));
        if (region->GetVisBgColor().IsNullOrEmpty())
            region->SetVisBgColor(CColorsService().GetRandomBackgroundColor());
    }
    const XString parentNamespace = ParentNamespace(region->GetNamespace(), region->GetLocalNamespace());
    OrmModel::XModule module = region->GetModule(false);
    // Worked out once here and stored in the row, so later readers of the row need neither the
    // module nor the configuration.
    const bool hidden = ExportPathsHidden(entityManager, region, module);
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), XString::FromLong(regionId));
    // A region without a module still gets a row, with a null text as its module id.
    row->SetInitialValueString(XString("moduleId"), module.IsEmpty() ? NullText() : XString::FromLong(module->GetId()));
    row->SetInitialValueString(XString("caption"), region->GetCaption());
    row->SetInitialValueString(XString("namespace"), region->GetNamespace());
    row->SetInitialValueString(XString("local-namespace"), region->GetLocalNamespace());
    row->SetInitialValueString(XString("parent-namespace"), parentNamespace);
    row->SetInitialValueString(XString("description"), region->GetDescription());
    row->SetInitialValueString(XString("color-background"), region->GetVisBgColor());
    row->SetInitialValueString(XString("relativeImportExportPath"),
                               EmptyForNull(region->GetRelativeImportExportPath()));
    row->SetInitialValueString(XString("importExportParentPath"),
                               EmptyForNull(region->GetAbsoluteParentExportPath().GetAsString()));
    row->SetInitialValueString(XString("hideImportExportPaths"), XString::FromBool(hidden));
    return true;
}

// Writes the row to an existing region, then returns what StoreAndUpdate gives. The ids of module
// and owner region are not read from the row, so editing them has no effect.
long CRegionModelService::CommitRegionDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                  Velkor::CDatapackRow& row)
{
    OrmModel::XRegion region =
        RowObject(entityManager, row, FindRegionById, "Region is NULL. Invalid Region ID = [%s]");
    // Empty and relative paths are stored as entered. An absolute one is rewritten from the
    // region's parent export directory: with the parent at "/exp/shop", entering "/exp/shop/sales"
    // leaves the part below it, "sales". This is done before the setters run, while the region
    // still holds its stored values.
    Velkor::CFilePath path(row.GetValue(XString("relativeImportExportPath")));
    if (!path.IsEmpty() && path.IsAbsolutePath())
        path = region->GetAbsoluteParentExportPath().GetRelativePathDirectoryToDirectory(path, true);
    region->SetCaption(row.GetValue(XString("caption")));
    region->SetNamespace(row.GetValue(XString("namespace")));
    region->SetLocalNamespace(row.GetValue(XString("local-namespace")));
    region->SetDescription(row.GetValue(XString("description")));
    region->SetVisBgColor(row.GetValue(XString("color-background")));
    // The hide flag is not consulted here, so the row has to carry the path along even when the
    // editor doesn't show it; an empty value would replace the stored path.
    region->SetRelativeImportExportPath(path.GetAsString());
    return StoreAndUpdate(entityManager, *this, &CRegionModelService::UpdateRegionByTemplate, region);
}

// The caption is the only value checked. An empty namespace or export path passes, and so does a
// caption another region already has.
Velkor::XValidatorResult CRegionModelService::ValidateRegionDatapackRow(Velkor::Orm::IOrmEntityManager&,
                                                                        Velkor::CDatapackRow& row)
{
    Velkor::XValidatorResult result;
    if (row.GetValue(XString("caption")).IsNullOrEmpty())
        AddError(result, "name", VK_SERVICE_TR("Please enter region caption"));
    return result;
}

// The question names the region by its caption, so the region is loaded first and an unknown id
// raises instead of producing a question.
Velkor::Services::XDataCommandResult
CRegionModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager, long regionId)
{
    return RemoveQuestion(XString("Region Remove"),
                          VK_SERVICE_TR("Do you want to remove region [%ts] from your model?"),
                          GetRegionById(entityManager, regionId)->GetCaption());
}

bool CRegionModelService::RemoveRegion(Velkor::Orm::IOrmEntityManager& entityManager, long regionId)
{
    // The region is looked up before Remove is entered, so Remove is not reached with an id that
    // matches nothing.
    return Remove(entityManager, GetRegionById(entityManager, regionId));
}
} // namespace Services
