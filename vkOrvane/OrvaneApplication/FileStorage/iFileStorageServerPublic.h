#pragma once

// The temporary file storage of the maker's services as its clients see it: uploads return the
// identifier under which the service keeps the file.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkTime/time/time.h"

namespace Orvane
{
class IFileStorageServerPublic
{
public:
    virtual ~IFileStorageServerPublic() = default;

    virtual XString UploadFileContentToTemporaryStorage(XString fileName, XString content, Velkor::CTime fileTime) = 0;
    // The content travels as one gzip stream.
    virtual XString UploadZippedFileContentToTemporaryStorage(XString fileName, XString content,
                                                              Velkor::CTime fileTime) = 0;
    virtual Velkor::CFilePath GetServerSideFilePath(XString uuid) = 0;
    virtual Velkor::CFilePath MoveFileToDifferentLocation(XString uuid, Velkor::CFilePath destination) = 0;
    virtual void DeleteFile(XString uuid) = 0;
};
} // namespace Orvane
