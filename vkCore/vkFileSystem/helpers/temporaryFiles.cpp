#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/fileReplace.h"

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{

CTemporaryDirectory::CTemporaryDirectory(XString namePart)
    : m_path(CDirectoryHelper::CreateUniqueDirectory(CDirectoryHelper::GetTempPath(), namePart)),
      m_scratch(new FileDetail::CScratchFolder(boost::filesystem::path(m_path.GetAsPCXSTR()))),
      m_registration(boost::filesystem::path(m_path.GetAsPCXSTR()), true)
{
}

CTemporaryDirectory::~CTemporaryDirectory()
{
    m_registration.Release();
    m_scratch.reset();
    try
    {
        CDirectoryHelper::RemoveDirectory(m_path);
    }
    catch (...)
    {
    }
}

CFilePath CTemporaryDirectory::GetFileName() const
{
    return m_path;
}

CAutoDeletedFile::CAutoDeletedFile(CFilePath path, XString content)
    : m_path(path), m_deleteOnDestruction(true),
      m_registration(boost::filesystem::path(m_path.GetAsStringRef().IsNull() ? "" : m_path.GetAsPCXSTR()), false)
{
    // A failed write leaves the target as it was (it is replaced only once the new content
    // is complete), so nothing is deleted: what stands there may be the caller's.
    if (!content.IsNull() && !CFileHelper::SaveStringToFileANSI(m_path, content))
        VK_THROW_EXCEPTION_MSG("Can't write file [%ts]", m_path);
}

CAutoDeletedFile::~CAutoDeletedFile()
{
    m_registration.Release();
    if (!m_deleteOnDestruction)
        return;
    try
    {
        CFileHelper::DeleteFile(m_path, false);
    }
    catch (...)
    {
    }
}

CFilePath CAutoDeletedFile::GetFileName() const
{
    return m_path;
}

CTemporaryFile::CTemporaryFile(XString namePart, XString extension, XString content)
    : CAutoDeletedFile(CFileHelper::CreateUniqueTemporaryFile(namePart, extension), content)
{
}

} // namespace Velkor
