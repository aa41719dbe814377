/*
 * Adapts QFile to the CAbstractFile interface for reading. Open puts a new QFile into the
 * descriptor and raises when it can't be opened; reads, seeks and queries then go to that object.
 * Before Open there is no QFile: reading raises, while the size is 0 and the end counts as
 * reached.
 */
#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkCore/vkExceptions/exception.h"

#include <QFile>

namespace Velkor
{
namespace QtExt
{

struct CQtResourceFile::stQtResourceFileDescriptor
{
    TenmFileMode mode = enmRead;
    std::unique_ptr<QFile> file;
};

CQtResourceFile::CQtResourceFile() : m_descriptor(new stQtResourceFileDescriptor) {}

CQtResourceFile::CQtResourceFile(CFilePath path) : m_descriptor(new stQtResourceFileDescriptor)
{
    // Open raises on failure, so this constructor either yields an open file or throws.
    Open(path, enmRead);
}

CQtResourceFile::~CQtResourceFile()
{
    Close();
}

XAbstractFile CQtResourceFile::CreateQtResourceFile(CFilePath path)
{
    return XAbstractFile(new CQtResourceFile(path));
}

bool CQtResourceFile::Open(CFilePath path, TenmFileMode mode)
{
    // Replaced before the open is tried, so after a failure the descriptor holds the new, unopened
    // QFile and the earlier one is gone.
    m_descriptor->file.reset(new QFile(path.GetAsQString()));
    // Modes other than the two tested below open read-only.
    QIODevice::OpenMode openMode = QIODevice::ReadOnly;
    if (mode == enmReadAppend)
        openMode = QIODevice::ReadWrite;
    else if (mode == enmWrite)
        openMode = QIODevice::WriteOnly;
    if (!m_descriptor->file->open(openMode))
        VK_THROW_EXCEPTION_MSG("Can't open QtResourceFile [%ts]", path);
    m_descriptor->mode = mode;
    return m_descriptor->file->isOpen();
}

bool CQtResourceFile::Close()
{
    // The QFile is closed but kept, so GetFileIdentificator can still name it.
    if (m_descriptor->file)
        m_descriptor->file->close();
    return true;
}

size_t CQtResourceFile::Read(const char** data, size_t size)
{
    char* buffer = GetInternalBuffer(size);
    // A failed read gives size_t(-1), which is passed on as the count, so callers must test for it
    // before using the data.
    const size_t count = Read(buffer, size);
    *data = buffer;
    return count;
}

size_t CQtResourceFile::Read(char* destination, size_t size)
{
    if (!m_descriptor->file)
        VK_THROW_EXCEPTION_MSG("Can't read from unopened CQtResourceFile");
    const qint64 count = m_descriptor->file->read(destination, qint64(size));
    return count < 0 ? size_t(-1) : size_t(count);
}

bool CQtResourceFile::Seek(int offset, TenmSeekMode origin)
{
    if (!m_descriptor->file)
        return true;
    qint64 target = offset;
    // The offset counts back from the end: size 100 and offset 10 give 90.
    if (origin == enmEnd)
        target = qint64(GetSize()) - offset;
    else if (origin == enmCurrent)
        target = m_descriptor->file->pos() + offset;
    m_descriptor->file->seek(target);
    return true;
}

size_t CQtResourceFile::GetPosition() const
{
    // The end is reported as all ones, not as the size. An empty file is there from the start, as
    // both values are 0.
    if (!m_descriptor->file || m_descriptor->file->pos() == m_descriptor->file->size())
        return size_t(-1);
    return size_t(m_descriptor->file->pos());
}

bool CQtResourceFile::IsEndOfFile() const
{
    return !m_descriptor->file || m_descriptor->file->atEnd();
}

void CQtResourceFile::Write(const char*, size_t)
{
    VK_THROW_EXCEPTION_MSG("Write operation isn't supported on memory mapped files");
}

size_t CQtResourceFile::GetSize() const
{
    return m_descriptor->file ? size_t(m_descriptor->file->size()) : 0;
}

bool CQtResourceFile::IsOpen() const
{
    return m_descriptor->file && m_descriptor->file->isOpen();
}

XString CQtResourceFile::GetFileIdentificator()
{
    if (!m_descriptor->file)
        return XString("");
    return CFilePath(m_descriptor->file->fileName()).GetAsString();
}

} // namespace QtExt
} // namespace Velkor
