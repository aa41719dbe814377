#include "Logic/xmlSerialization/configurationLoaders/locators/configurationLocator.h"

#include "vkCore/vkFileSystem/file/memoryMappedFile.h"
#include "vkCore/vkFileSystem/fileEnumerator/fileEnumerator.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"

namespace XmlSerialization
{
using Velkor::CFilePath;
using Velkor::XAbstractFile;

const char* const g_configurationFileMasks[2] = {"*.zurn2.cfg.xml", "*.maroka.cfg.xml"};

namespace
{
// The folder itself and two levels of subfolders, or the folder alone.
const uint64_t s_recursiveDepth = 2;
} // namespace

IConfigurationLocator::~IConfigurationLocator() = default;

XAbstractFile CBaseConfigurationLocator::SearchForSpecificFile(CFilePath path) const
{
    if (path.IsEmpty() || !path.IsAbsolutePath() || !Velkor::CFileHelper::CheckIfFileExists(path))
        return XAbstractFile();
    return Velkor::CMemoryMappedFile::CreateAbstractFile(path);
}

bool CBaseConfigurationLocator::SearchForFilesInDirectory(CFilePath folder, TlistConfigurationFiles& files,
                                                          bool recursive) const
{
    if (!Velkor::CDirectoryHelper::CheckIfDirectoryExists(folder))
        return false;
    Velkor::CFileEnumerator enumerator;
    enumerator.SetRuleFileMask(XString(g_configurationFileMasks[0]), true);
    enumerator.SetRuleFileMask(XString(g_configurationFileMasks[1]), true);
    enumerator.m_nMaxDepth = recursive ? s_recursiveDepth : 0;
    enumerator.Enumerate(folder, true);
    for (const CFilePath& file : enumerator.m_storageLists.m_listFiles)
        files.push_back(Velkor::CMemoryMappedFile::CreateAbstractFile(file));
    return true;
}

XAbstractFile CBaseConfigurationLocator::SearchForSpecificFileInDirectory(CFilePath folder, CFilePath file,
                                                                          bool recursive) const
{
    if (!Velkor::CDirectoryHelper::CheckIfDirectoryExists(folder))
        return XAbstractFile();
    Velkor::CFileEnumerator enumerator;
    enumerator.SetRuleRelativeFilePathMask(file.GetAsString(), true);
    enumerator.SetRuleFileMask(file.GetAsString(), true);
    enumerator.m_nMaxDepth = recursive ? s_recursiveDepth : 0;
    enumerator.Enumerate(folder, true);
    if (enumerator.m_storageLists.m_listFiles.empty())
        return XAbstractFile();
    return Velkor::CMemoryMappedFile::CreateAbstractFile(enumerator.m_storageLists.m_listFiles.front());
}
} // namespace XmlSerialization
