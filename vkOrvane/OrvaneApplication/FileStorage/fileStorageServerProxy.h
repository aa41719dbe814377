#pragma once

// The client proxy of the temporary file storage.

#include "vkLibraries/vkRemoteService/serviceProxy/remoteProxy.h"
#include "vkOrvane/OrvaneApplication/FileStorage/fileStorageServerDefinition.h"
#include "vkOrvane/OrvaneApplication/FileStorage/iFileStorageServerPublic.h"

namespace Orvane
{
namespace RemoteService
{
class CFileStorageServerProxy : public Velkor::RemoteService::CRemoteProxyWithDefinition<CFileStorageServerDefinition>,
                                public Orvane::IFileStorageServerPublic
{
public:
    // The transport and the security are only referred to: the caller keeps them alive.
    CFileStorageServerProxy(Velkor::RemoteService::ITransportClientInterface& transport,
                            Velkor::RemoteService::ITransportSecurityProxy& security);

    virtual XString UploadFileContentToTemporaryStorage(XString fileName, XString content,
                                                        Velkor::CTime fileTime) override;
    // Uploads the file's bytes under its name and last-change time; raises before sending when
    // the file can't be read.
    virtual XString UploadFileToTemporaryStorage(Velkor::CFilePath path);
    virtual XString UploadZippedFileContentToTemporaryStorage(XString fileName, XString content,
                                                              Velkor::CTime fileTime) override;
    virtual XString UploadZippedFileToTemporaryStorage(Velkor::CFilePath path);
    virtual Velkor::CFilePath GetServerSideFilePath(XString uuid) override;
    virtual Velkor::CFilePath MoveFileToDifferentLocation(XString uuid, Velkor::CFilePath destination) override;
    virtual void DeleteFile(XString uuid) override;
};

// Uploads one file from disk, plain or as a gzip stream, through the upload call given; raises
// "Can't read file [%ts] for upload" when the file can't be read.
XString UploadFileFromDisk(const Velkor::CFilePath& path,
                           XString (IFileStorageServerPublic::*upload)(XString, XString, Velkor::CTime),
                           IFileStorageServerPublic& storage);
} // namespace RemoteService
} // namespace Orvane
