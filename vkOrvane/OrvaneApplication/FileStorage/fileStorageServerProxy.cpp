#include "vkOrvane/OrvaneApplication/FileStorage/fileStorageServerProxy.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkLibraries/vkCryptopp/cryptoHelper.h"

#include <fstream>
#include <iterator>
#include <string>

namespace Orvane
{
namespace RemoteService
{
using namespace Velkor::RemoteService;

namespace
{
XString Timestamp(const Velkor::CTime& time)
{
    return XString(std::to_string(time.GetTimestampLong(Velkor::CTime::TimestampUtc)).c_str());
}

stParams UploadParams(const XString& fileName, const Velkor::CTime& fileTime)
{
    stParams params;
    params.values["file-name"] = fileName;
    params.values["file-timestamp"] = Timestamp(fileTime);
    return params;
}
} // namespace

XString UploadFileFromDisk(const Velkor::CFilePath& path,
                           XString (IFileStorageServerPublic::*upload)(XString, XString, Velkor::CTime),
                           IFileStorageServerPublic& storage)
{
    // Read as the bytes stand; a file that can't be opened is not sent as an empty one.
    std::ifstream file(path.GetAsString().GetString(), std::ios::binary);
    if (!Velkor::CFileHelper::CheckIfFileExists(path) || !file)
        VK_THROW_EXCEPTION_MSG("Can't read file [%ts] for upload", path);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        VK_THROW_EXCEPTION_MSG("Can't read file [%ts] for upload", path);
    const Velkor::CTime time = Velkor::CFileHelper::GetLastModifiedTime(path);
    return (storage.*upload)(path.GetFilename().GetAsString(), XString(bytes.data(), bytes.size()), time);
}

XString CFileStorageServerProxy::UploadFileContentToTemporaryStorage(XString fileName, XString content,
                                                                     Velkor::CTime fileTime)
{
    return SendWithParams("upload-temporary-file", POST, UploadParams(fileName, fileTime), content);
}

XString CFileStorageServerProxy::UploadFileToTemporaryStorage(Velkor::CFilePath path)
{
    return UploadFileFromDisk(path, &IFileStorageServerPublic::UploadFileContentToTemporaryStorage, *this);
}

XString CFileStorageServerProxy::UploadZippedFileContentToTemporaryStorage(XString fileName, XString content,
                                                                           Velkor::CTime fileTime)
{
    return SendWithParams("upload-temporary-file-zipped", POST, UploadParams(fileName, fileTime),
                          Velkor::CCryptoHelper::ZipBuffer(content, 9));
}

XString CFileStorageServerProxy::UploadZippedFileToTemporaryStorage(Velkor::CFilePath path)
{
    return UploadFileFromDisk(path, &IFileStorageServerPublic::UploadZippedFileContentToTemporaryStorage, *this);
}

Velkor::CFilePath CFileStorageServerProxy::GetServerSideFilePath(XString uuid)
{
    return Velkor::CFilePath(SendCommand("get-file-path", GET, {{"uuid", uuid}}));
}

Velkor::CFilePath CFileStorageServerProxy::MoveFileToDifferentLocation(XString uuid, Velkor::CFilePath destination)
{
    return Velkor::CFilePath(
        SendCommand("move-file", POST, {{"uuid", uuid}, {"destination", destination.GetPathInUniversalFormat()}}));
}

void CFileStorageServerProxy::DeleteFile(XString uuid)
{
    SendCommand("delete-file", POST, {{"uuid", uuid}});
}
} // namespace RemoteService
} // namespace Orvane
