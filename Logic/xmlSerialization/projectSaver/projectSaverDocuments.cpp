// The frame of a save: the project document and one document per module kept apart, written to
// their files through temporary files with ".bak" copies while the save runs, or one document in
// memory; the attribute cache around the writers and the flush of gathered visual data.

#include "Logic/xmlSerialization/projectSaver/projectSaver.h"

#include "Logic/xmlSerialization/projectSaver/projectSaverInternals.h"

#include "Logic/migrations/migrationMaroka.h"

#include "EditorBase/OrmModel/ormAttribute/CAttribute.h"
#include "EditorBase/OrmModel/ormAttribute/CAttributeRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/xmlSerialization/projectFormat/progressText.h"
#include "Logic/xmlSerialization/projectFormat/projectDocumentFormat.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/fileReplace.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

#include <boost/filesystem.hpp>

#include <memory>
#include <set>
#include <vector>

using Velkor::CFilePath;
using Velkor::XmlElement;

namespace XmlSerialization
{
namespace Element = ProjectDocument::Element;
namespace Attribute = ProjectDocument::Attribute;
using SaverDetail::NameOf;

namespace
{
// The suffix goes after the whole name, extension included: "shop.xml" gives "shop.xml.bak" in the
// same folder. SaveToFolder stores no backup path beside its files but calls this again at each
// step, so the same path must give the same result every time.
CFilePath BackupOf(const CFilePath& path)
{
    XString text = path.GetAsString();
    text += ".bak";
    return CFilePath(text);
}

// Creates every missing level of the file's folder; a folder that already exists is not an error.
// The error_code form of create_directories is used so that a failure leaves as an exception
// naming both the folder and the file.
void CreateFolderOf(const CFilePath& file)
{
    const CFilePath folder = file.GetPath();
    // A bare file name has no folder part, so there is nothing to create.
    if (folder.IsEmpty())
        return;
    boost::system::error_code error;
    boost::filesystem::create_directories(folder.GetAsBoostPath(), error);
    if (error)
        VK_THROW_EXCEPTION_MSG("Can't create folder [%ts] for file [%ts]. Error: %ts", folder, file,
                               XString(error.message().c_str()));
}

// Turns the writer's false result and error text into an exception. That exception also ends
// SaveToFolder before its last loop, so the ".bak" copies made by then stay on disk.
void WriteDocument(const CFilePath& file, const XString& text)
{
    std::string error;
    if (!Velkor::FileDetail::WriteFileReplacing(file.GetAsBoostPath(), text.GetString(), text.GetLength(), error))
        VK_THROW_EXCEPTION_MSG("Can't write file [%ts]. Error: %ts", file, XString(error.c_str()));
}

// The format must hold exactly one %ts, in its translations too, because the path is the only
// argument passed.
void SendProgressWithPath(const XString& format, const CFilePath& path)
{
    XString text;
    text.Format(format.GetString(), path.GetAsString());
    SendProgressText("status", text);
}
} // namespace

// Works in passes over one list: serialize everything, resolve the paths, back up, write, clean
// up. No file is touched before the backup pass, so an exception while serializing or checking
// paths leaves the disk as it was. The list ends with the project document, so the project file is
// written after the module files it names.
void CProjectSaver::SaveToFolder(OrmModel::XProject project, Velkor::vkPath projectFile)
{
    // Tested before the costly serialization; the folder for all module files is derived from this
    // path.
    if (projectFile.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Can't save project [%ts]: it has no project file", project->GetName());
    SendProgressText("status", VK_PROJECT_TR("Serializing project to XML files"));
    TlstStoredFiles files;
    SaveToListOfFiles(project, files);

    SendProgressText("status", VK_PROJECT_TR("Calculating storage paths"));
    // absolute() resolves a relative project file against the current directory first. With
    // "shop.xml" and the current directory /work the folder becomes /work, where parent_path() of
    // the bare name would be empty.
    const CFilePath folder =
        Velkor::ConvertBoostPathToVelkorPath(boost::filesystem::absolute(projectFile.GetAsBoostPath()).parent_path());
    for (auto& file : files)
    {
        // The project document takes the caller's path as given and skips the folder check, since
        // the folder comes from that very path.
        if (file.first.IsEmpty())
        {
            file.first = projectFile;
            continue;
        }
        // A copy, because file.first is overwritten below while the exception text should show the
        // path as the module stores it.
        const CFilePath stored = file.first;
        // With the folder /work, "modules/a.xml" becomes /work/modules/a.xml. An absolute path is
        // kept as it is but must still pass the check that follows.
        if (!stored.IsAbsolutePath())
            file.first = CFilePath(folder, stored);
        // A module file stays in the project's folder, whatever its document says.
        if (!ProjectDocument::LiesInsideFolder(folder, file.first))
            VK_THROW_EXCEPTION_MSG("Module file [%ts] of project file [%ts] lies outside the project's folder", stored,
                                   projectFile);
    }

    SendProgressText("status", VK_PROJECT_TR("Backing up old project files"));
    // Records which files got a copy in this run. Files written for the first time have none, so
    // the cleanup skips them.
    std::set<CFilePath> backups;
    for (const auto& file : files)
        if (Velkor::CFileHelper::CheckIfFileExists(file.first))
        {
            Velkor::CFileHelper::CopyFile(file.first, BackupOf(file.first));
            backups.insert(BackupOf(file.first));
        }

    SendProgressText("status", VK_PROJECT_TR("Saving to project files"));
    // The folder is created before each write, because a module's storage path may name a
    // subfolder that does not exist yet.
    for (const auto& file : files)
    {
        SendProgressWithPath(VK_PROJECT_TR("Saving XML file %ts"), file.first);
        CreateFolderOf(file.first);
        WriteDocument(file.first, file.second);
    }
    // The callback is optional, and calling an empty std::function would throw
    // std::bad_function_call.
    if (m_onFilesWritten)
        m_onFilesWritten(files);

    // Only the copies this save made: a ".bak" of the user's own stays.
    SendProgressText("status", VK_PROJECT_TR("Removing backup files"));
    for (const auto& file : files)
        if (backups.count(BackupOf(file.first)) != 0)
            Velkor::CFileHelper::DeleteFile(BackupOf(file.first), true);
}

// Entries are appended to the caller's list, which is not cleared first. The document tree lives
// only for this call; what remains is its text.
void CProjectSaver::SaveToListOfFiles(OrmModel::XProject project, TlstStoredFiles& files)
{
    Velkor::CXmlManipulator document;
    SaveInternal(project, document, files);
}

// Forces the inline option for this one call, so every module lands in the caller's document. With
// options 0x08 the save runs with 0x0C. Both the normal and the exception path put the old value
// back, so later calls on the same saver behave as configured.
void CProjectSaver::SaveToXmlManipulator(OrmModel::XProject project, Velkor::CXmlManipulator& document)
{
    const int options = m_saveOptions;
    m_saveOptions |= SaveOptionModulesInline;
    try
    {
        // Receives just the project document's text, which is dropped: the caller wants the tree,
        // not the text.
        TlstStoredFiles files;
        SaveInternal(project, document, files);
    }
    catch (...)
    {
        m_saveOptions = options;
        throw;
    }
    m_saveOptions = options;
}

XString CProjectSaver::GetCorrectRelativePath(Velkor::vkPath path)
{
    return path.NormalizePath().GetPathInUniversalFormat();
}

// The order matters. Attributes are cached before the writers run, the root must exist before
// SaveProject fills it, and visual data must be in the tree before it is turned into text. Module
// documents are added to the list inside SaveModules, which puts the project document at the end.
void CProjectSaver::SaveInternal(OrmModel::XProject project, Velkor::CXmlManipulator& document, TlstStoredFiles& files)
{
    PreSaveOptimizations(project);
    SetupXmlDocument(document, project);
    const XmlElement root = document.GetRootElement();
    SaveProject(root, project);
    SaveModules(files, root, project);
    PostSaveOptimizations(project);
    // FlushVisualDataToXml tests the same option itself; the test here also keeps the progress
    // text from appearing when there is nothing to save.
    if (!HasSaveOption(SaveOptionNoVisualData))
    {
        SendProgressText("status", VK_PROJECT_TR("Saving visual data"));
        FlushVisualDataToXml(root);
    }
    SerializeXmlToListOfFiles(files, document, XString(""));
}

void CProjectSaver::PreSaveOptimizations(OrmModel::XProject project)
{
    SendProgressText("status", VK_PROJECT_TR("Caching all attributes"));
    OrmModel::CAttributeRepository& attributes =
        m_entityManager.GetRepositoriesMap().GetRepository<OrmModel::CAttributeRepository>();
    // The repository gets this saver's entity manager before the query that follows.
    attributes.SetEntityManager(&m_entityManager);
    // One query for the whole project; the container then holds the result until
    // PostSaveOptimizations clears it.
    OrmModel::XAttributeArray all = attributes.GetAllAttributesLinkedAndOrdered(project);
    m_savedObjects.AddObjects(all);
}

void CProjectSaver::PostSaveOptimizations(OrmModel::XProject)
{
    m_savedObjects.Clear();
}

// Used for the project document and for each module document, so every file carries the format
// version and the framework names by itself.
void CProjectSaver::SetupXmlDocument(Velkor::CXmlManipulator& document, OrmModel::XProject project)
{
    document.NewDocument(Element::kMaroka, Velkor::XmlNamespace());
    const XmlElement root = document.GetRootElement();
    // The format's version, which a reader takes as current: no update step runs on it.
    root->SetAttribute(Attribute::kVersion, ProjectDocument::kCurrentFormatVersion);
    // A project without a configuration gets the null string for both names, and so does a
    // configuration without the framework, through NameOf.
    OrmModel::XProjectCfg cfg = project->GetProjectCfg(false);
    ProjectDocument::WriteText(*root, Attribute::kMvc,
                               cfg.IsEmpty() ? String::NullString() : NameOf(cfg->GetMvc(false)));
    ProjectDocument::WriteText(*root, Attribute::kOrm,
                               cfg.IsEmpty() ? String::NullString() : NameOf(cfg->GetOrm(false)));
}

// A module takes one of three ways: inline under the project root, into its own document
// serialized at once, or, when changes are exported, into its own document kept open until
// SaveMigrationsForExport has added them.
void CProjectSaver::SaveModules(TlstStoredFiles& files, const XmlElement& root, OrmModel::XProject project)
{
    // In the export form a module document stays open until its module's changes are in it.
    const bool exportsMigrations = HasSaveOption(SaveOptionExport) && !HasSaveOption(SaveOptionNoMigrations);
    // Owns the open documents while m_moduleDocumentRoots refers to their root elements, so it has
    // to outlive the export below.
    std::list<std::pair<std::unique_ptr<Velkor::CXmlManipulator>, XString>> moduleDocuments;
    OrmModel::XModuleArray modules = project->GetModules(false);
    for (size_t i = 0; i < modules->GetCount(); ++i)
    {
        OrmModel::XModule module = SaverDetail::ItemOf<OrmModel::XModule>(modules, i);
        const XString storagePath = module->GetRelativeStoragePath();
        // A null or empty storage path means that the module has no file of its own.
        if (ProjectDocument::IsNullValue(storagePath) || storagePath.IsEmpty() ||
            HasSaveOption(SaveOptionModulesInline))
        {
            SaveModule(root, module);
            continue;
        }
        m_visualSerializer.ConfigureVisualDataDestination(false);
        // The project document keeps only this element with the normalized path; the module's
        // content goes into the other document.
        XmlElement external = root->AddElement(Element::kExternalModule);
        external->SetAttribute(Attribute::kStoragePath, GetCorrectRelativePath(CFilePath(storagePath)).GetString());
        auto moduleDocument = std::make_unique<Velkor::CXmlManipulator>();
        SetupXmlDocument(*moduleDocument, project);
        const XmlElement moduleRoot = moduleDocument->GetRootElement();
        SaveModule(moduleRoot, module);
        // Has to come before serialization, which takes the tree as it stands at that moment.
        FlushVisualDataToXml(moduleRoot);
        if (!exportsMigrations)
        {
            // The list gets the storage path as the module stores it, while the attribute above
            // holds the normalized form.
            SerializeXmlToListOfFiles(files, *moduleDocument, storagePath);
            continue;
        }
        m_moduleDocumentRoots.push_back(moduleRoot);
        moduleDocuments.emplace_back(std::move(moduleDocument), storagePath);
    }
    // Called for inline modules as well; it returns at once when no export is wanted. The roots
    // are cleared on both ways out, so that a later save with this saver does not search the
    // documents of this one.
    try
    {
        SaveMigrationsForExport(root, project);
    }
    catch (...)
    {
        m_moduleDocumentRoots.clear();
        throw;
    }
    m_moduleDocumentRoots.clear();
    // Only now do the trees hold the exported changes. If modules 1 and 3 of three have their own
    // files, the list receives 1, then 3, and SaveInternal adds the project after them.
    for (auto& moduleDocument : moduleDocuments)
        SerializeXmlToListOfFiles(files, *moduleDocument.first, moduleDocument.second);
}

void CProjectSaver::FlushVisualDataToXml(XmlElement element)
{
    // SaveModules calls this without looking at the option, so the test belongs here.
    if (!HasSaveOption(SaveOptionNoVisualData))
        m_visualSerializer.FlushVisualDataToXml(element);
}

void CProjectSaver::SerializeXmlToListOfFiles(TlstStoredFiles& files, Velkor::CXmlManipulator& document, XString path)
{
    files.emplace_back(CFilePath(path), document.SaveToBuffer(false));
}

// ---------------------------------------------------------------------------------------------
// Module change logs

void CProjectSaver::SaveMigrations(const XmlElement& moduleElement, OrmModel::XModule module)
{
    // Copies the stored log as it is. The export form is excluded, because SaveMigrationsForExport
    // writes the changes in its verbose form instead.
    const XString log = module->GetChangelogs();
    if (HasSaveOption(SaveOptionNoMigrations) || HasSaveOption(SaveOptionExport) || ProjectDocument::IsNullValue(log) ||
        log.IsEmpty())
        return;
    // The log is itself an XML document. Its root is copied with all children under the module's
    // element, since this local document ends with the function.
    Velkor::CXmlManipulator document;
    document.LoadFromBuffer(log, CFilePath());
    document.GetRootElement()->CopyElementAndAllChildToAnotherParent(moduleElement);
}

void CProjectSaver::SaveMigrationsForExport(const XmlElement& root, OrmModel::XProject project)
{
    if (!HasSaveOption(SaveOptionExport) || HasSaveOption(SaveOptionNoMigrations))
        return;
    // One object collects the logs of all modules in a first pass; the second pass exports them
    // module by module through a uuid filter.
    Logic::Migrations::CMarokaMigrations migrations;
    OrmModel::XModuleArray modules = project->GetModules(false);
    for (size_t i = 0; i < modules->GetCount(); ++i)
    {
        OrmModel::XModule module = SaverDetail::ItemOf<OrmModel::XModule>(modules, i);
        migrations.LoadModuleMigrationLogFromString(module->GetUuid(), module->GetChangelogs());
    }
    // A module's element is in the project document or, kept in a file of its own, in its own
    // module document; uuids are compared as texts, whatever they hold.
    std::vector<XmlElement> roots{root};
    // The project root stays first, so an element there is found before one in a module document.
    roots.insert(roots.end(), m_moduleDocumentRoots.begin(), m_moduleDocumentRoots.end());
    for (size_t i = 0; i < modules->GetCount(); ++i)
    {
        OrmModel::XModule module = SaverDetail::ItemOf<OrmModel::XModule>(modules, i);
        const XString uuid = module->GetUuid();
        // Without a uuid the module's changes can't be told from the others'.
        if (ProjectDocument::IsNullValue(uuid) || uuid.IsEmpty())
            continue;
        XmlElement element = FindModuleElement(roots, uuid);
        // A module whose uuid no element carries is passed over without an error.
        if (!element)
            continue;
        Logic::Migrations::stExportFilters filters;
        filters.m_moduleUuid = uuid;
        migrations.VerboseExportToXml(element, filters);
    }
}

// Scans the roots in the given order and stops at the first match, so with a repeated uuid the
// earlier element wins. No match gives an empty handle, which the caller has to test.
XmlElement CProjectSaver::FindModuleElement(const std::vector<XmlElement>& roots, const XString& uuid)
{
    for (const XmlElement& root : roots)
    {
        Velkor::XmlElementList modules = root->GetChildElementsByTagName(Element::kModule);
        for (const XmlElement& module : *modules)
            if (module->HasAttribute(Attribute::kUuid) && module->GetAttribute(Attribute::kUuid) == uuid)
                return module;
    }
    return XmlElement();
}

} // namespace XmlSerialization
