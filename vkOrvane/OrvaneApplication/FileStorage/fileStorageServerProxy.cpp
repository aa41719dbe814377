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

// The answer of one command of the service.
XString Send(const CFileStorageServerProxy& proxy, const char* command, TenmCommandType type, stParams params,
             const XString& data)
{
    stRemoteServiceRequest request(20140725, 1);
    stRemoteServiceResponse response(20140725, 1);
    request.commandType = type;
    request.service = proxy.GetRemoteDefinition().GetName();
    request.command = command;
    request.params = params;
    request.strRequestData = data;
    return proxy.SendRequestToServer(request, response);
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

CFileStorageServerProxy::CFileStorageServerProxy(ITransportClientInterface& transport,
                                                 ITransportSecurityProxy& security)
    : CRemoteProxyWithDefinition(transport, security)
{
}

XString CFileStorageServerProxy::UploadFileContentToTemporaryStorage(XString fileName, XString content,
                                                                     Velkor::CTime fileTime)
{
    return Send(*this, "upload-temporary-file", POST, UploadParams(fileName, fileTime), content);
}

XString CFileStorageServerProxy::UploadFileToTemporaryStorage(Velkor::CFilePath path)
{
    return UploadFileFromDisk(path, &IFileStorageServerPublic::UploadFileContentToTemporaryStorage, *this);
}

XString CFileStorageServerProxy::UploadZippedFileContentToTemporaryStorage(XString fileName, XString content,
                                                                           Velkor::CTime fileTime)
{
    return Send(*this, "upload-temporary-file-zipped", POST, UploadParams(fileName, fileTime),
                Velkor::CCryptoHelper::ZipBuffer(content, 9));
}

XString CFileStorageServerProxy::UploadZippedFileToTemporaryStorage(Velkor::CFilePath path)
{
    return UploadFileFromDisk(path, &IFileStorageServerPublic::UploadZippedFileContentToTemporaryStorage, *this);
}

Velkor::CFilePath CFileStorageServerProxy::GetServerSideFilePath(XString uuid)
{
    stParams params;
    params.values["uuid"] = uuid;
    return Velkor::CFilePath(Send(*this, "get-file-path", GET, params, XString()));
}

Velkor::CFilePath CFileStorageServerProxy::MoveFileToDifferentLocation(XString uuid, Velkor::CFilePath destination)
{
    stParams params;
    params.values["uuid"] = uuid;
    params.values["destination"] = destination.GetPathInUniversalFormat();
    return Velkor::CFilePath(Send(*this, "move-file", POST, params, XString()));
}

void CFileStorageServerProxy::DeleteFile(XString uuid)
{
    stParams params;
    params.values["uuid"] = uuid;
    Send(*this, "delete-file", POST, params, XString());
}
} // namespace RemoteService
} // namespace Orvane
