#pragma once

// Replaces the installed application's files by those of a downloaded update, in place, keeping
// a way back. The run that found the update unpacks and backs up; the apply run sets aside the
// files the update replaces, copies the update in and restores their permissions.

#include "vkCore/vkFileSystem/filePath/filePath.h"

namespace Velkor
{
class CApplicationSelfUpdater
{
public:
    // Creates the work folder; raises "Application path [%ts] doesn't exist".
    CApplicationSelfUpdater(CFilePath workDir, CFilePath appDir, bool includeApp);

    // Checks the detached Ed25519 signature (Base64) of the archive's bytes against the public key
    // (Base64 DER SubjectPublicKeyInfo) and only then unpacks it into the update folder. A missing
    // signature or key, or one that does not match, raises before anything is extracted.
    void ExtractZipWithApplication(CFilePath zip, XString signature, XString publicKey);
    void BackupApplication();
    void RenameAllExistingFilesToTemporary();
    void UpdateApplicationFromUpdateDirectory();
    void SetupNewFilesPermissionsBasedOnOriginalOnes();
    void RevertBackToExistingVersion();
    void CleanUpUpdaterFiles();
    static void CleanUpUpdaterFiles(CFilePath folder);

    CFilePath GetUpdatePath() const;
    CFilePath GetBackupPath() const;
    static XString GetUpdaterBackupExtension();
    // The folder-name mode: a folder whose text ends in ".app" and that contains "Contents/MacOS".
    static bool IsApplicationBundle(const CFilePath& appDir);

private:
    CFilePath m_workDir;
    CFilePath m_appDir;
    bool m_includeApp;
};
} // namespace Velkor
