#pragma once

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkFileSystem/helpers/temporaryCleanup.h"

#include <memory>

namespace Velkor
{
namespace FileDetail
{
class CScratchFolder;
}

// A new folder (mode 0700, unpredictable name) in the system temporary folder,
// removed with everything in it when the object goes, and by the stopping signals
// (TemporaryCleanup). Its files are the run's scratch: they are written without a sync to disk
// (FileDetail::CScratchFolder).
class CTemporaryDirectory
{
public:
    explicit CTemporaryDirectory(XString namePart);
    ~CTemporaryDirectory();
    VK_NO_COPY(CTemporaryDirectory);

    CFilePath GetFileName() const;

private:
    CFilePath m_path;
    std::unique_ptr<FileDetail::CScratchFolder> m_scratch;
    TemporaryCleanup::CRegistration m_registration;
};

// Deletes the file when the object goes, or when a stopping signal ends the run first; a non-null
// content is written into it first.
class CAutoDeletedFile
{
public:
    CAutoDeletedFile(CFilePath path, XString content);
    virtual ~CAutoDeletedFile();
    VK_NO_COPY(CAutoDeletedFile);

    CFilePath GetFileName() const;

protected:
    CFilePath m_path;
    bool m_deleteOnDestruction;
    TemporaryCleanup::CRegistration m_registration;
};

// A new file (mode 0600, unpredictable name) in the system temporary folder.
class CTemporaryFile : public CAutoDeletedFile
{
public:
    CTemporaryFile(XString namePart, XString extension, XString content);
};

} // namespace Velkor
