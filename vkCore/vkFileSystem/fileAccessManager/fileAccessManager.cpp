/*
 * Routes each open or listing to a handler chosen by the path's URI prefix. Both calls go through
 * GetCorrectPrefixHandler, which tries the default handler for paths without a prefix, then the
 * registered handlers, then the parent manager, and raises if none fits. Handlers must therefore
 * be registered before the paths they serve are used.
 */
#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkCore/vkFileSystem/filePath/pathText.h"

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{

IFileAccessManager::~IFileAccessManager() = default;

CFileAccessManager::CFileAccessManager() : m_parent(nullptr) {}

CFileAccessManager::CFileAccessManager(const IFileAccessManager& parent) : m_parent(&parent) {}

CFileAccessManager::~CFileAccessManager()
{
    m_defaultHandler.reset();
    m_handlers.clear();
}

void CFileAccessManager::SetParentFileAccessManager(const IFileAccessManager& parent)
{
    m_parent = &parent;
}

XAbstractFile CFileAccessManager::OpenFileForRead(CFilePath path) const
{
    return GetCorrectPrefixHandler(path)->OpenFileForRead(path);
}

vkListPaths CFileAccessManager::EnumerateFiles(CFilePath path, int flags) const
{
    return GetCorrectPrefixHandler(path)->EnumerateFiles(path, flags);
}

XFilePrefixHandler CFileAccessManager::RegisterPrefixHandler(IFilePrefixHandler* handler, bool takeOwnership)
{
    if (!handler)
        return XFilePrefixHandler();
    // Without ownership the pointer gets KeepAliveDeallocator in place of the usual delete.
    XFilePrefixHandler pointer =
        takeOwnership ? XFilePrefixHandler(handler) : XFilePrefixHandler(handler, KeepAliveDeallocator());
    // A second handler with the same prefix replaces the first in the map.
    m_handlers[pointer->GetPrefix()] = pointer;
    return pointer;
}

XFilePrefixHandler CFileAccessManager::RegisterDefaultPrefixHandler(IFilePrefixHandler* handler, bool takeOwnership)
{
    // The handler is also entered under its own prefix, so it serves both "a.txt" and paths that
    // name that prefix. A null handler clears the default.
    m_defaultHandler = RegisterPrefixHandler(handler, takeOwnership);
    return m_defaultHandler;
}

void CFileAccessManager::UnregisterPrefixHandler(XString prefix)
{
    std::string text = prefix.IsNull() ? std::string() : FsText::Str(prefix);
    if (text.size() >= 3 && text.compare(text.size() - 3, 3, "://") == 0)
        text.erase(text.size() - 3);
    m_handlers.erase(FsText::X(text));
}

XFilePrefixHandler CFileAccessManager::GetCorrectPrefixHandler(CFilePath path) const
{
    const XString prefix = path.GetUriPrefix();
    if (m_defaultHandler && prefix.IsNullOrEmpty())
        return m_defaultHandler;
    const auto found = m_handlers.find(prefix);
    if (found != m_handlers.end())
        return found->second;
    // Asked last, so a handler registered here wins over the parent's for the same prefix.
    if (m_parent)
    {
        XFilePrefixHandler handler = m_parent->GetCorrectPrefixHandler(path);
        if (handler)
            return handler;
    }
    VK_THROW_EXCEPTION_MSG("Unknown prefix [%s]", prefix);
}

} // namespace Velkor
