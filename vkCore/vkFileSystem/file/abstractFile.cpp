/*
 * Provides the reusable read buffer and the whole-text read that file classes share.
 */
#include "vkCore/vkFileSystem/file/abstractFile.h"

#include <cstdlib>

namespace Velkor
{

CAbstractFile::CAbstractFile() = default;

CAbstractFile::~CAbstractFile()
{
    std::free(m_readBuffer);
}

char* CAbstractFile::GetInternalBuffer(size_t size)
{
    if (m_readBuffer && m_bufferCapacity >= size)
        return m_readBuffer;
    std::free(m_readBuffer);
    // A request for zero bytes still allocates one, so null means only that memory ran out.
    m_readBuffer = static_cast<char*>(std::malloc(size ? size : 1));
    m_bufferCapacity = m_readBuffer ? size : 0;
    return m_readBuffer;
}

XString CAbstractFile::ReadAsTextFile()
{
    const size_t size = GetSize();
    XString result("");
    if (size == 0 || size == size_t(-1))
        return result;
    // GetSize may count more than is left: at position 4 of 10 bytes, six are read and the text is
    // cut to six.
    char* buffer = result.GetBuffer(size);
    const size_t read = Read(buffer, size);
    result.SetLength(read == size_t(-1) ? 0 : read);
    return result;
}

} // namespace Velkor
