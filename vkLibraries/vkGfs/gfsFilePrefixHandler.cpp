/*
 * Checks that a path carries the handler's own prefix, then opens it as an entry of the loader's
 * store. The prefix stays on the path because the loader strips it itself.
 */
#include "vkLibraries/vkGfs/gfsFilePrefixHandler.h"
#include "vkLibraries/vkGfs/gfsFile.h"

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{

CGfsFilePrefixHandler::CGfsFilePrefixHandler(XString prefix, CGfsLoader& loader)
    : IFilePrefixHandler(prefix), m_loader(loader)
{
}

CGfsFilePrefixHandler::~CGfsFilePrefixHandler() {}

CFilePath CGfsFilePrefixHandler::GetComputedFullPath(CFilePath path) const
{
    if (!path.HasUriPrefix())
        VK_THROW_EXCEPTION_MSG("Missing [%s] prefix", m_prefix);
    XString prefix = path.GetUriPrefix();
    if (!(prefix == m_prefix))
        VK_THROW_EXCEPTION_MSG("Invalid file prefix. Supported [%s] different than passed [%s]", m_prefix, prefix);
    return path;
}

// A wrong prefix raises, while an entry the loader does not know comes back as a file that is not
// open.
XAbstractFile CGfsFilePrefixHandler::OpenFileForRead(CFilePath path) const
{
    return CGfsFile::CreateGfsFile(GetComputedFullPath(path), m_loader);
}

vkListPaths CGfsFilePrefixHandler::EnumerateFiles(CFilePath, int) const
{
    VK_THROW_EXCEPTION_MSG("Enumerating in GFS file isn't implemented");
}

} // namespace Velkor
