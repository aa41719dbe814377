#include "vkCore/vkFileSystem/fileEnumerator/fileEnumerator.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <boost/filesystem.hpp>

#include <sys/stat.h>
#include <sys/statfs.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace fs = boost::filesystem;

namespace Velkor
{
namespace
{
// The device and inode of the file at the path (links followed); false where they can't be read.
bool FileId(const std::string& path, std::pair<uint64_t, uint64_t>& id)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return false;
    id = {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    return true;
}
} // namespace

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
    m_warningCount = 0;
    boost::system::error_code ec;
    if (m_directory.IsEmpty() || !fs::is_directory(m_directory.GetAsBoostPath(), ec))
        VK_THROW_EXCEPTION_MSG("Directory [%ts] for enumeration doesn't exists.", m_directory);
    stListing listing;
    listing.root = fs::canonical(m_directory.GetAsBoostPath(), ec).string();
    // Listing a folder that holds the enumerated one would list it again and everything beside it.
    if (!ec)
        for (fs::path up = fs::path(listing.root).parent_path(); !up.empty(); up = up.parent_path())
        {
            TFolderId id;
            if (FileId(up.string(), id))
                listing.above.insert(id);
            if (up == up.root_path())
                break;
        }
    ListFolder(m_directory, m_nMaxDepth, listing);
    m_warningCount = listing.warnings;
    return true;
}

namespace
{
// Each is told to the user as the import's own warnings are, on the error channel, and counted.
void Warn(size_t& count, const char* format, const CFilePath& path, const std::string& other)
{
    ++count;
    if (IsChannelActive(MessageCenter::g_channelError))
        VK_TRACE(MessageCenter::g_channelError, format, path, other.c_str());
}
// The kernel's pseudo filesystems: their files are no project's sources, and reading some of
// them never ends.
bool IsPseudoFilesystem(const std::string& canonical)
{
    for (const char* top : {"/proc", "/sys", "/dev"})
    {
        const size_t length = std::strlen(top);
        if (canonical.compare(0, length, top) == 0 && (canonical.size() == length || canonical[length] == '/'))
            return true;
    }
    struct statfs info;
    if (::statfs(canonical.c_str(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type))
    {
    case 0x9fa0UL:     // proc
    case 0x62656572UL: // sysfs
    case 0x1cd1UL:     // devpts
    case 0x64626720UL: // debugfs
    case 0x74726163UL: // tracefs
    case 0x27e0ebUL:   // cgroup
    case 0x63677270UL: // cgroup2
    case 0x73636673UL: // securityfs
    case 0xcafe4a11UL: // bpf
    case 0x6165676cUL: // pstore
    case 0x62656570UL: // configfs
    case 0x65735543UL: // fusectl
    case 0x19800202UL: // mqueue
    case 0x42494e4dUL: // binfmt_misc
        return true;
    default: return false;
    }
}

bool Inside(const std::string& path, const std::string& folder)
{
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || folder == "/" || path[folder.size()] == '/');
}

const char* SpecialKind(const fs::file_status& status)
{
    switch (status.type())
    {
    case fs::fifo_file: return "a FIFO";
    case fs::socket_file: return "a socket";
    case fs::block_file: return "a block device";
    case fs::character_file: return "a character device";
    default: return nullptr;
    }
}

// Records the links of a loop of links; false when one of them was recorded before, so that a
// loop is named once whichever of its links the listing meets.
bool NewLoop(const fs::path& link, std::set<std::string>& warned)
{
    std::vector<std::string> chain;
    fs::path at = link;
    for (int step = 0; step < 64; ++step)
    {
        boost::system::error_code ec;
        const std::string name = fs::absolute(at, ec).lexically_normal().string();
        if (warned.count(name))
            return false;
        if (std::find(chain.begin(), chain.end(), name) != chain.end())
            break;
        chain.push_back(name);
        if (!fs::is_symlink(at, ec))
            break;
        const fs::path target = fs::read_symlink(at, ec);
        if (ec)
            break;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    warned.insert(chain.begin(), chain.end());
    return true;
}
} // namespace

// Every folder is listed once, by its device and inode: a link to a folder listed before is stored
// by the rules but not entered again; a link back to a folder being listed is a loop, and so is a
// link that resolves to itself: each is named in one warning, and the listing goes on. A link to a
// folder that holds the enumerated one is named each time and not entered. A folder of
// a pseudo filesystem is not entered, a link out of the listed folder is named where it leads,
// and FIFOs, sockets and devices are left out, each named. A folder that can't be listed, or an
// entry whose kind can't be read, ends that folder's listing and is named.
void CFileEnumeratorBase::ListFolder(CFilePath folder, uint64_t depth, stListing& listing)
{
    if (m_pNotifier)
        m_pNotifier->onDirectory(folder);
    bool identified = false;
    TFolderId id;
    {
        boost::system::error_code ec;
        const std::string canonicalPath = fs::canonical(folder.GetAsBoostPath(), ec).string();
        if (!ec && FileId(canonicalPath, id))
        {
            identified = true;
            if (listing.listed.count(id))
            {
                if (listing.descent.count(id) && listing.warned.insert(folder.GetAsString().GetString()).second)
                    Warn(listing.warnings,
                         "Warning: The link [%ts] leads back to the folder [%s], which is being listed; it is not "
                         "listed again\n",
                         folder, canonicalPath);
                return;
            }
            if (listing.above.count(id))
            {
                Warn(listing.warnings,
                     "Warning: The link [%ts] leads to the folder [%s], which holds the listed folder; it is not "
                     "listed\n",
                     folder, canonicalPath);
                return;
            }
            listing.listed.insert(id);
            if (IsPseudoFilesystem(canonicalPath))
            {
                Warn(listing.warnings, "Warning: The folder [%ts] is the system's [%s], which is not listed\n", folder,
                     canonicalPath);
                return;
            }
            if (!listing.root.empty() && !Inside(canonicalPath, listing.root) &&
                fs::is_symlink(folder.GetAsBoostPath(), ec))
                Warn(listing.warnings,
                     "Warning: The link [%ts] leads to the folder [%s], outside the listed folder; what it holds is "
                     "listed too\n",
                     folder, canonicalPath);
            listing.descent.insert(id);
        }
    }
    struct stLeave
    {
        std::set<TFolderId>& descent;
        bool identified;
        TFolderId id;
        ~stLeave()
        {
            if (identified)
                descent.erase(id);
        }
    } leave{listing.descent, identified, id};
    const fs::path base = folder.GetAsBoostPath();
    try
    {
        for (fs::directory_iterator it(base), end; it != end; ++it)
        {
            const CFilePath entry(it->path());
            boost::system::error_code ec;
            const fs::file_status status = fs::status(it->path(), ec);
            if (ec == boost::system::errc::too_many_symbolic_link_levels)
            {
                if (NewLoop(it->path(), listing.warned))
                    Warn(listing.warnings, "Warning: The link [%ts] is a loop of links (%s); it is left out\n", entry,
                         ec.message());
                continue;
            }
            if (ec && ec != boost::system::errc::no_such_file_or_directory)
            {
                Warn(listing.warnings,
                     "Warning: [%ts] can't be read (%s); it and the rest of its folder are left out\n", entry,
                     ec.message());
                return;
            }
            if (fs::is_directory(status))
            {
                const int verdict = m_rulesDirectories.EvaluateRule(entry);
                if (verdict == CFileRules::enmVerdictExcluded)
                    continue;
                if (verdict != CFileRules::enmVerdictNotIncluded)
                    m_storage.AddDirectory(entry);
                if (depth != 0)
                    ListFolder(entry, depth == uint64_t(-1) ? depth : depth - 1, listing);
            }
            else if (const char* kind = SpecialKind(status))
            {
                Warn(listing.warnings, "Warning: [%ts] is %s, which is no source file; it is left out\n", entry, kind);
            }
            else
            {
                const int verdict = m_rulesFiles.EvaluateRule(entry);
                if (verdict == CFileRules::enmVerdictIncluded || verdict == CFileRules::enmVerdictNoRule)
                    m_storage.AddFile(entry);
            }
        }
    }
    catch (const fs::filesystem_error& error)
    {
        // A folder that cannot be opened or read on ends its own listing; what it holds is missed, so it is named.
        Warn(listing.warnings, "Warning: The folder [%ts] can't be listed (%s); what it holds is left out\n", folder,
             error.code().message());
    }
    catch (const CException& error)
    {
        // A rule or the storage that raises ends this folder's listing; the rest of it is missed.
        Warn(listing.warnings, "Warning: Listing the folder [%ts] failed (%s); the rest of it is left out\n", folder,
             std::string(error.GetMessage().GetString()));
    }
    catch (const std::exception& error)
    {
        Warn(listing.warnings, "Warning: Listing the folder [%ts] failed (%s); the rest of it is left out\n", folder,
             error.what());
    }
    catch (...)
    {
        Warn(listing.warnings, "Warning: Listing the folder [%ts] failed (%s); the rest of it is left out\n", folder,
             "unknown failure");
    }
}

CFileEnumerator::CFileEnumerator() : CFileEnumeratorBase(m_storageLists) {}

} // namespace Velkor
