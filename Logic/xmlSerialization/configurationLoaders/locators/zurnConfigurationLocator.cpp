/*
 * Searches two "Configurations" folders, first the one beside the application and then the one in
 * the user's data, each two levels deep. Both locations are asked from the application object on
 * every search, so it must exist by then, and a change of its folders takes effect at once. For a
 * single file, an existing path is tried before either folder.
 */
#include "Logic/xmlSerialization/configurationLoaders/locators/zurnConfigurationLocator.h"

#include "vkCore/vkApplication/IVelkorApplication.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"

namespace XmlSerialization
{
using Velkor::CFilePath;
using Velkor::XAbstractFile;

CZurnConfigurationLocator::CZurnConfigurationLocator() = default;

bool CZurnConfigurationLocator::SearchForConfigurationFiles(TlistConfigurationFiles& files) const
{
    SearchForFilesInDirectory(GetApplicationSettingsPath(), files, true);
    SearchForFilesInDirectory(GetUserSettingsPath(), files, true);
    return true;
}

XAbstractFile CZurnConfigurationLocator::SearchForSpecificFile(CFilePath path) const
{
    XAbstractFile file = CBaseConfigurationLocator::SearchForSpecificFile(path);
    if (file)
        return file;
    file = SearchForSpecificFileInDirectory(GetApplicationSettingsPath(), path, true);
    if (file)
        return file;
    const CFilePath userFolder = GetUserSettingsPath();
    // Reached only after the earlier places have missed, so a hit there leaves the disk untouched,
    // as does listing.
    Velkor::CDirectoryHelper::CreateDirectoryPath(userFolder);
    return SearchForSpecificFileInDirectory(userFolder, path, true);
}

void CZurnConfigurationLocator::AddSearchableDirectory(const CFilePath&) {}

// There is no state to copy, so a new object is equivalent.
XConfigurationLocator CZurnConfigurationLocator::Duplicate() const
{
    return XConfigurationLocator(new CZurnConfigurationLocator());
}

CFilePath CZurnConfigurationLocator::GetApplicationSettingsPath()
{
    const CFilePath executableFolder = Velkor::IVelkorApplication::Instance().GetApplicationExecutablePath(false);
    // In a macOS bundle the executable sits in "Contents/MacOS", and the ".." leads from there to
    // "Contents/Resources".
    return CFilePath(executableFolder, CFilePath("../Resources"), CFilePath("Configurations"));
}

CFilePath CZurnConfigurationLocator::GetUserSettingsPath()
{
    return CFilePath(Velkor::IVelkorApplication::Instance().GetApplicationUserDataPath(true),
                     CFilePath("Configurations"));
}

CFilePath CZurnConfigurationLocator::GetDeveloperApplicationSettingsPath()
{
    return CFilePath();
}
} // namespace XmlSerialization
