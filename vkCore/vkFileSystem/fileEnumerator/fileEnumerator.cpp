#include "vkCore/vkFileSystem/fileEnumerator/fileEnumerator.h"

#include "vkCore/vkExceptions/exception.h"

#include <boost/filesystem.hpp>

namespace fs = boost::filesystem;

namespace Velkor
{

CFileEnumeratorBase::CFileEnumeratorBase(IFileEnumeratorStorage& storage)
    : m_nMaxDepth(uint64_t(-1)), m_pNotifier(nullptr), m_storage(storage)
{
}

CFileEnumeratorBase::~CFileEnumeratorBase()
{
    ResetAllRules();
}

void CFileEnumeratorBase::SetDirectory(CFilePath folder)
{
    m_directory = folder;
    m_rulesDirectories.m_pathBaseDirectory = folder;
    m_rulesFiles.m_pathBaseDirectory = folder;
}

void CFileEnumeratorBase::SetRuleDirRegEx(XString expression, bool include)
{
    m_rulesDirectories.SetFileNameRegExRule(expression, include);
}

void CFileEnumeratorBase::SetRuleDirMask(XString mask, bool include)
{
    m_rulesDirectories.SetFileNameMaskRule(mask, include);
}

void CFileEnumeratorBase::SetRuleFullDirPathRegEx(XString expression, bool include)
{
    m_rulesDirectories.SetFilePathRegExRule(expression, include);
}

void CFileEnumeratorBase::SetRuleFullDirPathMask(XString mask, bool include)
{
    m_rulesDirectories.SetFilePathMaskRule(mask, include);
}

void CFileEnumeratorBase::SetRuleFileRegEx(XString expression, bool include)
{
    m_rulesFiles.SetFileNameRegExRule(expression, include);
}

void CFileEnumeratorBase::SetRuleFileMask(XString mask, bool include)
{
    m_rulesFiles.SetFileNameMaskRule(mask, include);
}

void CFileEnumeratorBase::SetRuleFullFilePathRegEx(XString expression, bool include)
{
    m_rulesFiles.SetFilePathRegExRule(expression, include);
}

void CFileEnumeratorBase::SetRuleFullFilePathMask(XString mask, bool include)
{
    m_rulesFiles.SetFilePathMaskRule(mask, include);
}

void CFileEnumeratorBase::SetRuleRelativeFilePathMask(XString mask, bool include)
{
    m_rulesFiles.SetRelativePathMaskRule(mask, include);
}

void CFileEnumeratorBase::SetRuleFileSize(long limit, IFileRuleSetter::TenmFileSizeType type)
{
    m_rulesFiles.SetFileSizeRule(limit, type);
}

void CFileEnumeratorBase::ResetAllRules()
{
    m_rulesDirectories.ClearRules();
    m_rulesFiles.ClearRules();
}

bool CFileEnumeratorBase::Enumerate(CFilePath folder, bool clearStorage)
{
    SetDirectory(folder);
    return Enumerate(clearStorage);
}

bool CFileEnumeratorBase::Enumerate(bool clearStorage)
{
    if (clearStorage)
        m_storage.Clear();
    boost::system::error_code ec;
    if (m_directory.IsEmpty() || !fs::is_directory(m_directory.GetAsBoostPath(), ec))
        VK_THROW_EXCEPTION_MSG("Directory [%ts] for enumeration doesn't exists.", m_directory);
    std::set<std::string> descent;
    ListFolder(m_directory, m_nMaxDepth, descent);
    return true;
}

// descent holds the canonical paths of the folders being listed, from the start folder down to
// this one's parent: a link back to one of them would never end, every other folder is entered.
void CFileEnumeratorBase::ListFolder(CFilePath folder, uint64_t depth, std::set<std::string>& descent)
{
    if (m_pNotifier)
        m_pNotifier->onDirectory(folder);
    std::string canonicalPath;
    {
        boost::system::error_code ec;
        const fs::path canonical = fs::canonical(folder.GetAsBoostPath(), ec);
        if (!ec)
        {
            canonicalPath = canonical.string();
            if (!descent.insert(canonicalPath).second)
                return;
        }
    }
    struct stLeave
    {
        std::set<std::string>& descent;
        const std::string& path;
        ~stLeave()
        {
            if (!path.empty())
                descent.erase(path);
        }
    } leave{descent, canonicalPath};
    try
    {
        const fs::path base = folder.GetAsBoostPath();
        for (fs::directory_iterator it(base), end; it != end; ++it)
        {
            const CFilePath entry(it->path());
            boost::system::error_code ec;
            const fs::file_status status = fs::status(it->path(), ec);
            if (ec && ec != boost::system::errc::no_such_file_or_directory)
                fs::status(it->path()); // raises: ends this folder's listing
            if (fs::is_directory(status))
            {
                const int verdict = m_rulesDirectories.EvaluateRule(entry);
                if (verdict == CFileRules::enmVerdictExcluded)
                    continue;
                if (verdict != CFileRules::enmVerdictNotIncluded)
                    m_storage.AddDirectory(entry);
                if (depth != 0)
                    ListFolder(entry, depth == uint64_t(-1) ? depth : depth - 1, descent);
            }
            else
            {
                const int verdict = m_rulesFiles.EvaluateRule(entry);
                if (verdict == CFileRules::enmVerdictIncluded || verdict == CFileRules::enmVerdictNoRule)
                    m_storage.AddFile(entry);
            }
        }
    }
    catch (...)
    {
        // a folder that cannot be listed ends its own listing silently
    }
}

CFileEnumerator::CFileEnumerator() : CFileEnumeratorBase(m_storageLists) {}

} // namespace Velkor
