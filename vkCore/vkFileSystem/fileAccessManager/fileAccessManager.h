/*
 * Declares the interface for prefix-based file access and its map-backed implementation. Managers
 * can be chained: one that has no handler for a path asks its parent, so a local manager can add
 * or override prefixes without changing the shared one.
 */
#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkFileSystem/fileAccessManager/filePrefixHandlers.h"

#include <map>

#include "vkCore/vkExceptions/keepAliveDeallocator.h"

namespace Velkor
{

// Opens and lists files through the handler registered for the path's prefix.
class IFileAccessManager
{
public:
    virtual ~IFileAccessManager();
    virtual XAbstractFile OpenFileForRead(CFilePath path) const = 0;
    virtual vkListPaths EnumerateFiles(CFilePath path, int flags) const = 0;
    virtual XFilePrefixHandler RegisterPrefixHandler(IFilePrefixHandler* handler, bool takeOwnership) = 0;
    // Makes the handler serve paths without a prefix, besides registering it under its own.
    virtual XFilePrefixHandler RegisterDefaultPrefixHandler(IFilePrefixHandler* handler, bool takeOwnership) = 0;
    // Accepts the prefix with or without a trailing "://".
    virtual void UnregisterPrefixHandler(XString prefix) = 0;
    virtual XFilePrefixHandler GetCorrectPrefixHandler(CFilePath path) const = 0;
};

class CFileAccessManager : public IFileAccessManager
{
public:
    CFileAccessManager();
    // The parent is kept by address, not copied, so it must outlive this manager or be replaced
    // first.
    explicit CFileAccessManager(const IFileAccessManager& parent);
    ~CFileAccessManager() override;
    VK_NO_COPY(CFileAccessManager);

    void SetParentFileAccessManager(const IFileAccessManager& parent);

    XAbstractFile OpenFileForRead(CFilePath path) const override;
    vkListPaths EnumerateFiles(CFilePath path, int flags) const override;
    XFilePrefixHandler RegisterPrefixHandler(IFilePrefixHandler* handler, bool takeOwnership) override;
    XFilePrefixHandler RegisterDefaultPrefixHandler(IFilePrefixHandler* handler, bool takeOwnership) override;
    void UnregisterPrefixHandler(XString prefix) override;
    // Raises "Unknown prefix [%s]" when neither this manager nor a parent serves the path.
    XFilePrefixHandler GetCorrectPrefixHandler(CFilePath path) const override;

private:
    // Keyed by what GetPrefix returned at registration.
    std::map<XString, XFilePrefixHandler> m_handlers;
    // Shares ownership with the map entry; empty until a default is registered.
    XFilePrefixHandler m_defaultHandler;
    // Not owned; null when there is no parent to ask.
    const IFileAccessManager* m_parent;
};

} // namespace Velkor
