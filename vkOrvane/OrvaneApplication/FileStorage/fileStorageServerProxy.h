#pragma once

// The client proxy of the temporary file storage.

#include "vkOrvane/OrvaneApplication/FileStorage/fileStorageServerDefinition.h"
#include "vkOrvane/OrvaneApplication/FileStorage/iFileStorageServerPublic.h"
#include "vkOrvane/OrvaneApplication/serverProxy.h"

namespace Orvane
{
namespace RemoteService
{
class CFileStorageServerProxy : public CServerProxy<CFileStorageServerDefinition, Orvane::IFileStorageServerPublic>
{
public:
    using CServerProxy::CServerProxy;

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
