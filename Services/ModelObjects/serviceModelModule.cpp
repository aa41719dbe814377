/*
 * Carries modules between the object model and the datapack rows that editors and dialogs work on.
 * For an edit, the columns are defined, one row is filled from the module, then checked and
 * written back; the check and the commit each find the module again from the row's id. The same
 * steps are handed to the core attributes base through a static table. New modules come from a
 * template run under their project, and a commit ends with a template refresh of the stored
 * module. The export list is a separate read-only datapack, whose hidden validity column is filled
 * first and read back by its own check.
 */
#include "Services/ModelObjects/serviceModelModule.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"
#include "Services/ModelObjects/serviceTranslation.h"

#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormat.h"
#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormatRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "Logic/modelLogic/namespaceHelper.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"

#include <map>

namespace Services
{
namespace
{
using namespace ModelObjectHelpers;
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;

// A missing module comes back as an empty handle, which the row check and the commit test so that
// they can raise their own message.
OrmModel::XModule FindModule(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId)
{
    return Load<OrmModel::XModule>(entityManager, OrmModel::RepositoryList(entityManager).GetModuleRepository(),
                                   moduleId);
}

// For callers that can't go on without the module: it turns the empty handle of FindModule into an
// exception naming the id.
OrmModel::XModule GetModule(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId)
{
    return Existing(FindModule(entityManager, moduleId), "Can't find module with ID = %d", moduleId);
}

// An empty result is a legal answer here and means that no export format is set, so callers test
// for it or pass it on instead of raising.
OrmModel::XImportExportFormat FindFormat(Velkor::Orm::IOrmEntityManager& entityManager, long formatId)
{
    return Load<OrmModel::XImportExportFormat>(
        entityManager, OrmModel::RepositoryList(entityManager).GetImportExportFormatRepository(), formatId);
}

// The folder a module's export path is relative to, for a storage path.
Velkor::CFilePath ExportBase(const Velkor::CFilePath& root, const Velkor::CFilePath& storage)
{
    // Without a storage path the base is the project root itself. Otherwise it is the folder part
    // of the storage path below that root.
    return Velkor::CFilePath(root, storage.IsEmpty() ? Velkor::CFilePath() : storage.GetPath());
}

// Marks the cell through its custom data and leaves its value alone. It is used for the
// placeholder texts that stand in for a missing setting.
void SetItalic(Velkor::CDatapackRow& row, const char* column)
{
    row.SetCustomData(XString(column), XString("FontItalic"), XString("true"));
}

// The core attributes: column, editor type, caption (null: the column) and help.
const std::vector<stCoreAttribute> kModuleAttributes = {
    {"local-name", "string", "name", "{{Module}} name"},
    {"local-namespace", "string", "namespace", "{{Module}} namespace"},
    {"description", "string", nullptr, "{{Module}} description. It is not exported to schema definition files."},
    {"relativeStoragePath", "string", "storage-path",
     "{{Module}} storage path. Relative path to location where is module stored. If value is empty, module is stored "
     "together with project file"},
    {"relativeImportExportPath", "string", "export-path",
     "{{Module}} export path. Relative path to location where to export this module."},
};
} // namespace

// The arguments are positional, in the order define, fill, a slot left null here, check and
// commit. Each column named in kModuleAttributes is also defined by InitializeModuleDatapack, so
// rename a column in both places.
const SEditedObjectRow<CModuleModelService> CModuleModelService::kEditedObjectRow(
    &CModuleModelService::InitializeModuleDatapack, &CModuleModelService::GenerateModuleDatapack, nullptr,
    &CModuleModelService::ValidateModuleDatapackRow, &CModuleModelService::CommitModuleDatapackRow,
    "Entity datapack doesn't containd data", false, &kModuleAttributes);

// The project is both the object the template runs under and the source of the "project" mark, so
// it has to be loaded before anything else.
OrmModel::XModule CModuleModelService::CreateNewModuleByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                 long projectId)
{
    OrmModel::XProject project = Load<OrmModel::XProject>(
        entityManager, OrmModel::RepositoryList(entityManager).GetProjectRepository(), projectId);
    if (project.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't create module without correct project object");
    std::map<XString, XString> marks;
    // The marks are set before the template runs, because its texts may refer to them while the
    // object is being made.
    marks[XString("project")] = project->GetName();
    CModelObjectTemplateService templates(entityManager, Base(project));
    templates.SetTemplateMarksMap(marks);
    OrmModel::XModule module;
    // The template service returns a general object, which is rewrapped here as a module. The
    // temporary handle lives until the end of the full statement, so its pointer is still held
    // while Attach runs.
    module.Attach(templates
                      .CreateObjectByTemplate(XString("module"), XString("create"), XString("none"),
                                              VK_SERVICE_TR("Unnamed {{Module}}"))
                      .GetPtr());
    return module;
}

// Runs as the last part of a commit, through StoreAndUpdate. Its marks are read from the module,
// so the new names must already be set on it.
void CModuleModelService::UpdateModuleByTemplate(Velkor::Orm::IOrmEntityManager& entityManager,
                                                 OrmModel::XModule module)
{
    OrmModel::XProject project = module->GetProject(false);
    std::map<XString, XString> marks;
    marks[XString("module")] = module->GetLocalName();
    marks[XString("module-full")] = module->GetName();
    // A module without a project is accepted: the mark becomes a null text instead of the call
    // failing on an empty handle.
    marks[XString("project")] = project.IsEmpty() ? NullText() : project->GetName();
    UpdateUnder(entityManager, Base(project), marks, "module", Base(module));
}

// Has to run before GenerateModuleDatapack, which sets values but defines no columns. The commit
// doesn't read projectId, parent-namespace, exportFormat or projectRootPath, so a change to those
// cells is not stored.
bool CModuleModelService::InitializeModuleDatapack(Velkor::CDatapack& datapack)
{
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("projectId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    for (const char* column :
         {"name", "namespace", "local-name", "local-namespace", "parent-namespace", "description", "exportFormat"})
        datapack.DefineColumn(XString(column), DatapackDataType::String, DatapackColumnType::Editable);
    // The format is checked and stored by this id; the exportFormat column only carries its
    // caption for display.
    datapack.DefineColumn(XString("exportFormatId"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    datapack.DefineColumn(XString("relativeImportExportPath"), DatapackDataType::String, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("relativeStoragePath"), DatapackDataType::String, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("color-background"), DatapackDataType::Integer, DatapackColumnType::Editable);
    datapack.DefineColumn(XString("projectRootPath"), DatapackDataType::String, DatapackColumnType::Editable);
    return true;
}

bool CModuleModelService::GenerateModuleDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                 Velkor::CDatapack& datapack, long moduleId, bool nameTheUnnamed)
{
    // The rows go before the module is looked up, so an unknown id raises with the datapack
    // already emptied.
    datapack.Clear(true);
    OrmModel::XModule module = GetModule(entityManager, moduleId);
    // The defaults are set before the row is filled so that the row carries them too. Name and
    // colour are tested separately: a named module without a colour keeps its name and gets just
    // the colour.
    if (nameTheUnnamed)
    {
        if (module->GetName().IsNullOrEmpty())
            module->SetName(VK_SERVICE_TR("Unnamed {{Module}}"));
        if (module->GetVisBgColor().IsNullOrEmpty())
            module->SetVisBgColor(CColorsService().GetRandomBackgroundColor());
    }
    OrmModel::XImportExportFormat format = module->GetImportExportFormat(false);
    OrmModel::XProject project = module->GetProject(false);
    Velkor::XDatapackRow row = datapack.AddRow();
    row->SetInitialValueString(XString("id"), XString::FromLong(module->GetId()));
    row->SetInitialValueString(XString("projectId"), XString::FromLong(module->GetProjectId()));
    row->SetInitialValueString(XString("name"), module->GetName());
    row->SetInitialValueString(XString("namespace"), module->GetNamespace());
    row->SetInitialValueString(XString("local-name"), module->GetLocalName());
    row->SetInitialValueString(XString("local-namespace"), module->GetLocalNamespace());
    // A single backslash for every module. The name check asks the module for its parent namespace
    // and doesn't use this cell.
    row->SetInitialValueString(XString("parent-namespace"), XString("\\"));
    row->SetInitialValueString(XString("description"), module->GetDescription());
    row->SetInitialValueString(XString("exportFormat"), format.IsEmpty() ? NullText() : format->GetCaption());
    row->SetInitialValueString(XString("exportFormatId"),
                               format.IsEmpty() ? NullText() : XString::FromLong(format->GetId()));
    // A path stored as null is shown as empty text; the commit turns empty back into null, so an
    // untouched empty path makes the round trip unchanged.
    row->SetInitialValueString(XString("relativeImportExportPath"),
                               EmptyForNull(module->GetRelativeImportExportPath()));
    row->SetInitialValueString(XString("relativeStoragePath"), EmptyForNull(module->GetRelativeStoragePath()));
    row->SetInitialValueString(XString("color-background"), module->GetVisBgColor());
    row->SetInitialValueString(XString("projectRootPath"),
                               project.IsEmpty() ? NullText() : project->GetRootDirectory().GetAsString());
    return true;
}

// Only a missing module raises. Other problems are collected without stopping, so one call can
// report several columns at once.
Velkor::XValidatorResult CModuleModelService::ValidateModuleDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                        Velkor::CDatapackRow& row)
{
    const long moduleId = IdOf(row.GetValue(XString("id")));
    OrmModel::XModule module = FindModule(entityManager, moduleId);
    if (module.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Module is NULL. Invalid module ID = [%d]", static_cast<int>(moduleId));
    Velkor::XValidatorResult result;
    const XString localName = row.GetValue(XString("local-name"));
    if (localName.IsNullOrEmpty())
        AddError(result, "local-name", VK_SERVICE_TR("Please enter {{module}} name"));
    // The name to be checked is built from the module's parent namespace and the edited local
    // parts, not from the row's "name" cell.
    const XString fullName = Logic::CNamespaceHelper::ConcatNamespaces(
        module->GetParentNamespace(), row.GetValue(XString("local-namespace")), localName);
    OrmModel::CModuleRepository& modules = OrmModel::RepositoryList(entityManager).GetModuleRepository();
    modules.SetEntityManager(&entityManager);
    // This runs even when the local name is empty, so that column can receive two errors.
    if (!modules.CheckNameUniqueness(Velkor::kNullInteger, moduleId, fullName))
        AddError(result, "local-name",
                 Formatted(VK_SERVICE_TR("Model already contains {{module}} with name [%ts]."), fullName));

    // Null becomes empty text before the path is built. The commit does the same, so both see the
    // same path.
    const XString exportText = row.GetValue(XString("relativeImportExportPath"));
    Velkor::CFilePath exportPath(exportText.IsNull() ? XString("") : exportText);
    // Goes by the id in the row, before the format is looked up. A path without a format passes,
    // and so does a row with neither.
    if (exportPath.IsEmpty() && IdOrZero(row.GetValue(XString("exportFormatId"))) != 0)
        AddError(result, "relativeImportExportPath",
                 VK_SERVICE_TR("Export format selected but export path is missing."));
    OrmModel::XImportExportFormat format = FindFormat(entityManager, IdOf(row.GetValue(XString("exportFormatId"))));
    if (!format.IsEmpty() && !exportPath.IsEmpty())
    {
        // The type test below looks at the disk, where a relative path would be taken from the
        // process's working directory, so it is first joined to the module's parent export folder.
        if (!exportPath.IsAbsolutePath())
            exportPath = Velkor::CFilePath(module->GetAbsoluteParentExportPath(), exportPath);
        const int type = Velkor::CFileHelper::GetFileSystemElementType(exportPath);
        // Only a clash with what is already on disk is an error: a directory where the format
        // writes a file, or a regular file where it needs a directory. A path of another type,
        // such as one not created yet, passes.
        if (format->GetIsFile() && type == Velkor::CFileHelper::enmDirectory)
            AddError(result, "relativeImportExportPath",
                     VK_SERVICE_TR("Export format requires complete file path, not directory path."));
        else if (!format->GetIsFile() && type == Velkor::CFileHelper::enmRegularFile)
            AddError(result, "relativeImportExportPath",
                     VK_SERVICE_TR("Export format requires directory path, not path to specific file."));
    }
    return result;
}

// Both paths are worked out before the first setter runs, storage before export, because the
// export path is measured from the new storage path.
long CModuleModelService::CommitModuleDatapackRow(Velkor::Orm::IOrmEntityManager& entityManager,
                                                  Velkor::CDatapackRow& row)
{
    const XString idText = row.GetValue(XString("id"));
    OrmModel::XModule module = FindModule(entityManager, IdOf(idText));
    if (module.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Module is NULL. Invalid module ID = [%s]", idText);
    OrmModel::XProject owner = module->GetOwnerProject(false);
    // A module without an owner project gets an empty root, and the path steps below then work
    // from that.
    const Velkor::CFilePath root = owner.IsEmpty() ? Velkor::CFilePath() : owner->GetRootDirectory();

    const XString storageText = row.GetValue(XString("relativeStoragePath"));
    Velkor::CFilePath storage(storageText.IsNull() ? XString("") : storageText);
    // Only an absolute path is converted, measured from the project root as a path to a file. A
    // relative one is kept as entered.
    if (!storage.IsEmpty() && storage.IsAbsolutePath())
        storage = root.GetRelativePathDirectoryToFile(storage);
    const XString exportText = row.GetValue(XString("relativeImportExportPath"));
    Velkor::CFilePath exportPath(exportText.IsNull() ? XString("") : exportText);
    // The base is the storage folder, not the root. With root /work/app and storage mods/a.xml, an
    // absolute export path is measured from /work/app/mods.
    if (!exportPath.IsEmpty() && exportPath.IsAbsolutePath())
        exportPath = ExportBase(root, storage).GetRelativePathDirectoryToDirectory(exportPath, true);

    // Full name and namespace are taken from the row as they stand; they are not rebuilt from the
    // local parts.
    module->SetName(row.GetValue(XString("name")));
    module->SetLocalName(row.GetValue(XString("local-name")));
    module->SetNamespace(row.GetValue(XString("namespace")));
    module->SetLocalNamespace(row.GetValue(XString("local-namespace")));
    module->SetDescription(row.GetValue(XString("description")));
    // An empty path is stored as none, as the loader and the module's own setter store it.
    module->SetRelativeImportExportPath(exportPath.IsEmpty() ? NullText() : exportPath.GetAsString());
    module->SetRelativeStoragePath(storage.IsEmpty() ? NullText() : storage.GetAsString());
    module->SetVisBgColor(row.GetValue(XString("color-background")));
    // An id that finds no format passes an empty handle to the setter.
    module->SetImportExportFormat(FindFormat(entityManager, IdOf(row.GetValue(XString("exportFormatId")))));
    // Must follow all the setters, since the template refresh takes its marks from the module's
    // current names.
    return StoreAndUpdate(entityManager, *this, &CModuleModelService::UpdateModuleByTemplate, module);
}

// Unlike the module datapack, this one defines its own columns, so a caller can pass a fresh
// datapack or one from an earlier call.
bool CModuleModelService::GenerateExportAsDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                   Velkor::CDatapack& datapack, long projectId)
{
    // On a repeated call the columns are already there and only the rows are rebuilt.
    if (!datapack.IsInitialized())
    {
        datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
        datapack.DefineColumn(XString("name"), DatapackDataType::String, DatapackColumnType::ReadOnly);
        datapack.DefineColumn(XString("exportFormat"), DatapackDataType::String, DatapackColumnType::ReadOnly);
        datapack.DefineColumn(XString("relativeImportExportPath"), DatapackDataType::String,
                              DatapackColumnType::ReadOnly);
        // Holds the text "true" or "false" for ValidateExportAsDatapack and is hidden from the
        // user.
        datapack.DefineColumn(XString("exportValid"), DatapackDataType::String, DatapackColumnType::Hidden);
        datapack.VisibleColumnSettings(XString("name"), VK_SERVICE_TR("{{Module}} Name"),
                                       VK_SERVICE_TR("{{Module}} name"), 90, false);
        datapack.VisibleColumnSettings(XString("exportFormat"), VK_SERVICE_TR("Format"),
                                       VK_SERVICE_TR("Result export format of the definition schema files."), 90,
                                       false);
        datapack.VisibleColumnSettings(
            XString("relativeImportExportPath"), VK_SERVICE_TR("Export Path"),
            VK_SERVICE_TR("Location where the definition files of the specified {{module}} will be exported."), 250,
            true);
    }
    datapack.Clear(true);
    OrmModel::XProject project = Load<OrmModel::XProject>(
        entityManager, OrmModel::RepositoryList(entityManager).GetProjectRepository(), projectId);
    // An unknown project is not an error here: the list stays empty, and the export check then
    // rejects it because no row is valid.
    if (project.IsEmpty())
        return true;
    const Velkor::CFilePath root = project->GetRootDirectory();
    OrmModel::XModuleArray modules = project->GetModules(false);
    for (size_t i = 0; i < modules->GetCount(); ++i)
    {
        OrmModel::XModule module;
        module.Attach(modules->GetAt(i));
        Velkor::XDatapackRow row = datapack.AddRow();
        row->SetInitialValueString(XString("id"), XString::FromLong(module->GetId()));
        row->SetInitialValueString(XString("name"), module->GetName());
        // Starts as "true" and is only ever lowered. A missing format and a missing path are
        // tested independently, so a module with a format but no path ends as "false".
        row->SetInitialValueString(XString("exportValid"), XString("true"));
        OrmModel::XImportExportFormat format = module->GetImportExportFormat(false);
        if (!format.IsEmpty())
            row->SetInitialValueString(XString("exportFormat"), format->GetCaption());
        else
        {
            row->SetInitialValueString(XString("exportValid"), XString("false"));
            row->SetInitialValueString(XString("exportFormat"), VK_SERVICE_TR("missing export format"));
            SetItalic(*row, "exportFormat");
        }
        const Velkor::CFilePath exportPath = module->GetAbsoluteExportPath();
        if (exportPath.IsEmpty())
        {
            row->SetInitialValueString(XString("exportValid"), XString("false"));
            row->SetInitialValueString(XString("relativeImportExportPath"), VK_SERVICE_TR("missing export path"));
            SetItalic(*row, "relativeImportExportPath");
        }
        else
        {
            // Without a format the path is treated as a directory.
            const bool isFile = !format.IsEmpty() && format->GetIsFile();
            // Shown from the project root, while the commit stores the path from the module's
            // storage folder. An export to /work/app/mods/out is therefore listed relative to
            // /work/app.
            const Velkor::CFilePath relative = isFile ? root.GetRelativePathDirectoryToFile(exportPath)
                                                      : root.GetRelativePathDirectoryToDirectory(exportPath, true);
            row->SetInitialValueString(XString("relativeImportExportPath"), relative.GetAsString());
        }
    }
    return true;
}

// One valid row is enough, and the search stops there; modules with incomplete settings don't
// block the export. An empty datapack fails. The error is filed under "module", which is not a
// column of this datapack.
Velkor::XValidatorResult CModuleModelService::ValidateExportAsDatapack(Velkor::Orm::IOrmEntityManager&,
                                                                       Velkor::CDatapack& datapack)
{
    for (const Velkor::XDatapackRow& row : datapack.GetNumberedRows())
        if (row->GetValue(XString("exportValid")).AsBool(false))
            return Velkor::XValidatorResult();
    Velkor::XValidatorResult result;
    AddError(result, "module", VK_SERVICE_TR("You have to configure export settings for at least one {{module}}."));
    return result;
}

// Only builds the question and removes nothing. An unknown id raises before there is anything to
// ask.
Velkor::Services::XDataCommandResult
CModuleModelService::GetRemoveConfirmationParams(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId)
{
    return RemoveQuestion(XString("Module Remove"),
                          VK_SERVICE_TR("Do you want to remove {{module}} [%ts] from your model?"),
                          GetModule(entityManager, moduleId)->GetName());
}

// The module is looked up again by id, so one that has gone since the question was asked raises
// here.
bool CModuleModelService::RemoveModule(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId)
{
    return Remove(entityManager, GetModule(entityManager, moduleId));
}
} // namespace Services
