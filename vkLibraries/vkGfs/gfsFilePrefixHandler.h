#pragma once

// Makes every "gfs://" path of a file access manager open an entry of a
// loaded packed file store.

#include "vkLibraries/vkGfs/gfsLoader.h"

#include "vkCore/vkFileSystem/fileAccessManager/filePrefixHandlers.h"

namespace Velkor
{

class CGfsFilePrefixHandler : public IFilePrefixHandler
{
public:
    // The loader outlives the handler.
    CGfsFilePrefixHandler(XString prefix, CGfsLoader& loader);
    ~CGfsFilePrefixHandler() override;

    XAbstractFile OpenFileForRead(CFilePath path) const override;
    // Raises: enumerating a store is not implemented.
    vkListPaths EnumerateFiles(CFilePath path, int flags) const override;

    // Checks the prefix (with case) and returns the path unchanged.
    CFilePath GetComputedFullPath(CFilePath path) const;

private:
    CGfsLoader& m_loader;
};

} // namespace Velkor
