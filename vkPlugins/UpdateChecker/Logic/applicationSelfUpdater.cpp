/*
 * Swaps an application's files for those of an update by renaming the old ones beside the new, so
 * that a revert needs only renames. The work folder holds "update" and "backup", through which one
 * run hands its result to the next. The expected order is extract, back up, rename, copy, then
 * permissions; the rename step raises if either folder is missing. The backup suffix on a file
 * name is the only record of what was set aside, and the permissions, revert and cleanup steps
 * find their files by walking the application folder for it.
 */
#include "vkPlugins/UpdateChecker/Logic/applicationSelfUpdater.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/directoryComparer/directoryComparer.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkLibraries/vkCompression/vkCompression.h"
#include "vkPlugins/UpdateChecker/Logic/updaterLog.h"
#include "vkPlugins/UpdateChecker/Logic/updateSignature.h"

#include <boost/filesystem.hpp>

#include <string>
#include <vector>

namespace fs = boost::filesystem;

namespace Velkor
{
namespace
{
// Changing this suffix would hide files set aside under the old one from revert and cleanup.
const char kBackupExtension[] = ".updater-backup";

bool EndsWithBackupExtension(const std::string& name)
{
    // The size without the terminating zero, 15 characters. A name must be longer than that, so an
    // entry called just ".updater-backup" doesn't count, as it would leave an empty original name.
    const size_t length = sizeof(kBackupExtension) - 1;
    return name.size() > length && name.compare(name.size() - length, length, kBackupExtension) == 0;
}

// Something at the path, a dangling link included.
bool Exists(const fs::path& path)
{
    boost::system::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The set-aside entries below a folder, without entering links or set-aside folders.
void CollectSetAside(const fs::path& folder, std::vector<fs::path>& files, std::vector<fs::path>& folders)
{
    // A folder that can't be read ends its own walk without an error, so its entries are missing
    // from the result. The status call shares ec, but the increment sets it anew before the loop
    // tests it.
    boost::system::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        const fs::path entry = it->path();
        const fs::file_status status = fs::symlink_status(entry, ec);
        // The status is that of the entry itself, so a link to a folder is not a folder here: it
        // is never entered, and with the suffix it lands among the files. A set-aside folder is
        // listed whole, since its contents move or vanish with it.
        const bool isFolder = fs::is_directory(status);
        if (EndsWithBackupExtension(entry.filename().string()))
            (isFolder ? folders : files).push_back(entry);
        else if (isFolder)
            CollectSetAside(entry, files, folders);
    }
}

// Expects a path that ends with the suffix, as CollectSetAside delivers: "lib/a.so.updater-backup"
// becomes "lib/a.so". The last 15 characters are cut without a test.
fs::path WithoutBackupExtension(const fs::path& path)
{
    const std::string text = path.string();
    return fs::path(text.substr(0, text.size() - (sizeof(kBackupExtension) - 1)));
}

// In bundle mode the application folder's own name is a level inside the update and backup
// folders: for "/opt/Tool.app", "update" becomes "update/Tool.app". Otherwise the folder itself
// holds the files.
CFilePath SubFolder(const CFilePath& folder, bool includeApp, const CFilePath& appDir)
{
    return includeApp ? CFilePath(folder, appDir.GetFilename()) : folder;
}

// The message must hold exactly one %ts, which receives the folder.
void RequireFolder(const CFilePath& folder, const char* message)
{
    if (!CDirectoryHelper::CheckIfDirectoryExists(folder))
        VK_THROW_EXCEPTION_MSG(message, folder);
}
} // namespace

CApplicationSelfUpdater::CApplicationSelfUpdater(CFilePath workDir, CFilePath appDir, bool includeApp)
    : m_workDir(workDir), m_appDir(appDir), m_includeApp(includeApp)
{
    VK_UPDATER_LOG("Application self updater. WorkDir: %ts, app: %ts, includeApp:%d\n", m_workDir, m_appDir,
                   m_includeApp ? 1 : 0);
    // The work folder is created before the application folder is checked, so it remains even when
    // the constructor raises.
    CDirectoryHelper::CreateDirectoryPath(m_workDir);
    if (!CDirectoryHelper::CheckIfDirectoryExists(m_appDir))
        VK_THROW_EXCEPTION_MSG("Application path [%ts] doesn't exist", m_appDir);
}

// Derived from the work folder alone: the apply run finds the unpacked update only if it is given
// the same work folder.
CFilePath CApplicationSelfUpdater::GetUpdatePath() const
{
    return CFilePath(m_workDir, CFilePath("update"));
}

CFilePath CApplicationSelfUpdater::GetBackupPath() const
{
    return CFilePath(m_workDir, CFilePath("backup"));
}

XString CApplicationSelfUpdater::GetUpdaterBackupExtension()
{
    return XString(kBackupExtension);
}

bool CApplicationSelfUpdater::IsApplicationBundle(const CFilePath& appDir)
{
    const XString text = appDir.GetPathInUniversalFormat();
    // A null text becomes an empty string first, because building a std::string from a null
    // pointer is undefined. The ending is compared with case, so "Tool.APP" is no bundle.
    const std::string path = text.IsNullOrEmpty() ? std::string() : std::string(text.GetString(), text.GetLength());
    const bool endsWithApp = path.size() >= 4 && path.compare(path.size() - 4, 4, ".app") == 0;
    return endsWithApp && CDirectoryHelper::CheckIfDirectoryExists(CFilePath(appDir, CFilePath("Contents/MacOS")));
}

void CApplicationSelfUpdater::ExtractZipWithApplication(CFilePath zip, XString signature, XString publicKey)
{
    const CFilePath update = GetUpdatePath();
    VK_UPDATER_LOG("Extract update zip %ts to %ts\n", zip, update);
    if (!CFileHelper::CheckIfFileExists(zip))
        VK_THROW_EXCEPTION_MSG("Can't find zip [%ts] with application updates", zip);
    // The whole archive is loaded into memory and checked before the old update folder is removed,
    // so a refused archive leaves that folder as it was.
    CheckUpdateArchiveSignature(CFileHelper::LoadStringFromFileA(zip), signature, publicKey);

    // Files of an earlier update left here would be copied into the application along with the new
    // ones.
    CDirectoryHelper::RemoveDirectory(update);
    CDirectoryHelper::CreateDirectoryPath(update);
    CCompressionHelper::ExtractZipArchiveEx(zip, update, nullptr);
}

void CApplicationSelfUpdater::BackupApplication()
{
    const CFilePath backup = GetBackupPath();
    VK_UPDATER_LOG("Backup application from %ts to %ts\n", m_appDir, backup);
    // An old backup is dropped first, because RenameAllExistingFilesToTemporary compares the
    // update with this folder and stale files would distort the result.
    CDirectoryHelper::RemoveDirectory(backup);
    const CFilePath target = SubFolder(backup, m_includeApp, m_appDir);
    CDirectoryHelper::CreateDirectoryPath(target);
    CDirectoryHelper::CopyDirectory(m_appDir, target, true, false);
}

void CApplicationSelfUpdater::RenameAllExistingFilesToTemporary()
{
    CFilePath backup = GetBackupPath();
    CFilePath update = GetUpdatePath();
    VK_UPDATER_LOG("Rename all existing files to temporary backup:%ts, update: %ts\n", backup, update);
    RequireFolder(backup, "Application backup directory doesn't exist [%ts]");
    RequireFolder(update, "Application update directory doesn't exist [%ts]");
    backup = SubFolder(backup, m_includeApp, m_appDir);
    update = SubFolder(update, m_includeApp, m_appDir);

    CDirectoryComparer comparer;
    // The backup stands in for the application folder, having the same layout. The paths found are
    // relative, so they can be joined to the application folder below.
    comparer.CompareDirectories(update, backup);
    std::vector<CFilePath> replaced;
    for (const CDirectoryComparer::stFileStatus& status : comparer.m_listFileStatuses)
        if (status.nStatus == 1)
            replaced.push_back(status.pathSource);
    for (const CDirectoryComparer::stFileStatus& status : comparer.m_listKindMismatches)
        replaced.push_back(status.pathSource);

    for (const CFilePath& relative : replaced)
    {
        const CFilePath target(m_appDir, relative);
        // The entry itself is moved, a link as a link.
        if (!Exists(target.GetAsBoostPath()))
            continue;
        // The first free name is taken: "tool.updater-backup", then "tool-2.updater-backup", then
        // "tool-3.updater-backup". A name can still be taken because cleanup ignores failed
        // deletions. The suffix stays at the end in each case, so CollectSetAside recognizes the
        // entry.
        CFilePath aside(target.GetAsString() + XString(kBackupExtension));
        for (int number = 2; Exists(aside.GetAsBoostPath()); ++number)
            aside = CFilePath(target.GetPath(),
                              CFilePath(target.GetFilename().GetAsString() +
                                        XString(("-" + std::to_string(number) + kBackupExtension).c_str())));
        // A rename keeps the file's content and identity, so on Unix-like systems a program still
        // running from it is undisturbed while a new file takes the old name.
        CFileHelper::RenameFile(target, aside);
    }
}

void CApplicationSelfUpdater::UpdateApplicationFromUpdateDirectory()
{
    RequireFolder(GetUpdatePath(), "Application update directory doesn't exist [%ts]");
    const CFilePath source = SubFolder(GetUpdatePath(), m_includeApp, m_appDir);
    VK_UPDATER_LOG("Update application from update directory app: %ts\n", m_appDir);
    // Runs after the renames, so the old files are kept under their set-aside names and not
    // written over.
    CDirectoryHelper::CopyDirectory(source, m_appDir, true, false);
}

void CApplicationSelfUpdater::SetupNewFilesPermissionsBasedOnOriginalOnes()
{
    VK_UPDATER_LOG("Setup new file permissions based original ones app: %ts\n", m_appDir);
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    CollectSetAside(m_appDir.GetAsBoostPath(), files, folders);
    for (const fs::path& original : files)
    {
        const fs::path replacement = WithoutBackupExtension(original);
        boost::system::error_code ec;
        const fs::file_status from = fs::symlink_status(original, ec);
        const fs::file_status to = fs::symlink_status(replacement, ec);
        // Links are left alone: a mode change would reach whatever they point at.
        if (!fs::is_regular_file(from) || !fs::is_regular_file(to))
            continue;
        // Only the nine read, write and execute bits are carried over: 04755 becomes 0755, without
        // the set-user-ID bit. An error is ignored, and the replacement then keeps the mode it was
        // copied with.
        fs::permissions(replacement, from.permissions() & fs::all_all, ec);
    }
}

// Works from the set-aside entries alone, so a file that the update added without replacing
// anything stays in place.
void CApplicationSelfUpdater::RevertBackToExistingVersion()
{
    VK_UPDATER_LOG("Revert back to existing version. app: %ts\n", m_appDir);
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    CollectSetAside(m_appDir.GetAsBoostPath(), files, folders);
    files.insert(files.end(), folders.begin(), folders.end());
    for (const fs::path& aside : files)
    {
        const fs::path earlier = WithoutBackupExtension(aside);
        boost::system::error_code ec;
        // The new entry has to go before the old one can take its name back. If it can't be
        // deleted, the exception stops the loop: entries already handled are restored and the rest
        // remain set aside, so a later call can pick them up.
        if (Exists(earlier))
            fs::remove_all(earlier, ec);
        if (ec)
            VK_THROW_EXCEPTION_MSG("Can't delete [%ts]. Error: %ts", CFilePath(earlier), XString(ec.message().c_str()));
        CFileHelper::RenameFile(CFilePath(aside), CFilePath(earlier));
    }
}

void CApplicationSelfUpdater::CleanUpUpdaterFiles()
{
    CleanUpUpdaterFiles(m_appDir);
}

// Static, so that a completed run can clean up without constructing an updater, which would create
// a work folder. Deletion errors are ignored; whatever is left is found again by the next cleanup.
void CApplicationSelfUpdater::CleanUpUpdaterFiles(CFilePath folder)
{
    VK_UPDATER_LOG("Clean up updater files: %ts\n", folder);
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    CollectSetAside(folder.GetAsBoostPath(), files, folders);
    boost::system::error_code ec;
    for (const fs::path& file : files)
        fs::remove(file, ec);
    for (const fs::path& setAside : folders)
        fs::remove_all(setAside, ec);
}
} // namespace Velkor
