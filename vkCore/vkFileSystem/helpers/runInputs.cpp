#include "vkCore/vkFileSystem/helpers/runInputs.h"

#include "vkCore/vkExceptions/exception.h"

#include <mutex>
#include <set>
#include <utility>

#include <sys/stat.h>

namespace Velkor
{

namespace
{
typedef std::pair<dev_t, ino_t> TFileId;

std::mutex g_lock;
std::set<TFileId>& Inputs()
{
    static std::set<TFileId> inputs;
    return inputs;
}

bool FileId(const CFilePath& path, TFileId& id)
{
    struct stat info;
    if (path.GetAsStringRef().IsNullOrEmpty() || ::stat(path.GetPathOnDisk().c_str(), &info) != 0)
        return false;
    id = TFileId(info.st_dev, info.st_ino);
    return true;
}
} // namespace

void CRunInputs::Register(const CFilePath& path)
{
    TFileId id;
    if (!FileId(path, id))
        return;
    std::lock_guard<std::mutex> lock(g_lock);
    Inputs().insert(id);
}

bool CRunInputs::IsInput(const CFilePath& path)
{
    TFileId id;
    if (!FileId(path, id))
        return false;
    std::lock_guard<std::mutex> lock(g_lock);
    return Inputs().count(id) != 0;
}

void CRunInputs::RequireNotInput(const CFilePath& output)
{
    if (IsInput(output))
        VK_THROW_EXCEPTION_MSG("The output file [%ts] is an input of this run", output);
}

void CRunInputs::Clear()
{
    std::lock_guard<std::mutex> lock(g_lock);
    Inputs().clear();
}

} // namespace Velkor
