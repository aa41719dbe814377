/*
 * Extends the application and user folder search with the folders of one project. Both searches
 * ask the base class first, then the "Maroka" folder without its subfolders, then the project
 * folder with them, so an application or user file wins over a project file of the same name.
 * Until a project folder is set, the results are those of the base class alone.
 */
#include "Logic/xmlSerialization/configurationLoaders/locators/projectConfigurationLocator.h"

namespace XmlSerialization
{
using Velkor::CFilePath;
using Velkor::XAbstractFile;

CProjectConfigurationLocator::CProjectConfigurationLocator() = default;

bool CProjectConfigurationLocator::SearchForConfigurationFiles(TlistConfigurationFiles& files) const
{
    CZurnConfigurationLocator::SearchForConfigurationFiles(files);
    if (m_projectFolder.IsEmpty())
        return true;
    // A document directly in "Maroka" is appended twice, since the recursive pass over the project
    // folder reaches it again.
    SearchForFilesInDirectory(CFilePath(GetProjectSettingsPath(false)), files, false);
    SearchForFilesInDirectory(CFilePath(GetProjectSettingsPath(true)), files, true);
    return true;
}

XAbstractFile CProjectConfigurationLocator::SearchForSpecificFile(CFilePath path) const
{
    XAbstractFile file = CZurnConfigurationLocator::SearchForSpecificFile(path);
    if (file || m_projectFolder.IsEmpty())
        return file;
    file = SearchForSpecificFileInDirectory(CFilePath(GetProjectSettingsPath(false)), path, false);
    if (file)
        return file;
    return SearchForSpecificFileInDirectory(CFilePath(GetProjectSettingsPath(true)), path, true);
}

void CProjectConfigurationLocator::AddSearchableDirectory(const CFilePath& folder)
{
    m_projectFolder = folder;
}

XConfigurationLocator CProjectConfigurationLocator::Duplicate() const
{
    CProjectConfigurationLocator* copy = new CProjectConfigurationLocator();
    // The folder is this class's only state; without copying it the duplicate would skip the
    // project.
    copy->m_projectFolder = m_projectFolder;
    return XConfigurationLocator(copy);
}

void CProjectConfigurationLocator::SetProjectFileName(const XString& projectFile)
{
    AddSearchableDirectory(CFilePath(projectFile).GetPath());
}

XString CProjectConfigurationLocator::GetProjectSettingsPath(bool projectFolder) const
{
    if (projectFolder)
        return m_projectFolder.GetAsString();
    return CFilePath(m_projectFolder, CFilePath("Maroka")).GetAsString();
}
} // namespace XmlSerialization
