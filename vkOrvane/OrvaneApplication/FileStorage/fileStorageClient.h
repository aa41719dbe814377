#pragma once

// Uploads one file from disk to the temporary file storage registered in the container.

#include "vkCore/vkDependencyInjection/diContainer.h"
#include "vkOrvane/OrvaneApplication/FileStorage/iFileStorageServerPublic.h"

namespace Orvane
{
class CFileStorageClient
{
public:
    explicit CFileStorageClient(Velkor::DI::CContainer& container);

    // Return the storage's identifier of the file; raise before sending when the file can't be
    // read, and with the proxy's errors.
    XString UploadFile(Velkor::CFilePath path);
    XString UploadFileZipped(Velkor::CFilePath path);

private:
    Velkor::DI::CInjected<IFileStorageServerPublic, Velkor::DI::InjectedLazy> m_fileStorage;
};
} // namespace Orvane
