#include "vkOrvane/OrvaneApplication/FileStorage/fileStorageClient.h"

#include "vkOrvane/OrvaneApplication/FileStorage/fileStorageServerProxy.h"

namespace Orvane
{
CFileStorageClient::CFileStorageClient(Velkor::DI::CContainer& container) : m_fileStorage(container) {}

XString CFileStorageClient::UploadFile(Velkor::CFilePath path)
{
    return RemoteService::UploadFileFromDisk(path, &IFileStorageServerPublic::UploadFileContentToTemporaryStorage,
                                             m_fileStorage.Get());
}

XString CFileStorageClient::UploadFileZipped(Velkor::CFilePath path)
{
    return RemoteService::UploadFileFromDisk(path, &IFileStorageServerPublic::UploadZippedFileContentToTemporaryStorage,
                                             m_fileStorage.Get());
}
} // namespace Orvane
