/*
 * Opens one entry by asking the loader where its bytes lie, mapping that container and starting a
 * decoder on the entry's range. Reads then take one of two ways: through the transformation for a
 * packed store, or straight from the mapping when the loader works from a descriptor and the entry
 * is an ordinary disk file. Access is forward only. The loader is kept by pointer and used by
 * reads and by closing, so it must outlive the open file.
 */
#include "vkLibraries/vkGfs/gfsFile.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{

CGfsFile::CGfsFile() : m_descriptor(new stGfsFileDescriptor()), m_mapped(false) {}

CGfsFile::~CGfsFile()
{
    Close();
}

XAbstractFile CGfsFile::CreateGfsFile(CFilePath path, CGfsLoader& loader)
{
    CGfsFile* file = new CGfsFile();
    // The handle takes the object before Open runs, because Open can throw.
    XAbstractFile result(file);
    file->Open(path, loader);
    return result;
}

bool CGfsFile::Open(CFilePath path, CGfsLoader& loader)
{
    // A former entry is released first, while the descriptor still points to the loader whose
    // transformation made its read state.
    Close();
    if (!loader.ExistsFile(path))
        return false;
    stGfsFileDescriptor& d = *m_descriptor;
    d.requestedPath = path;
    d.loader = &loader;
    if (!loader.GetGfsFileInfo(path, d.plainSize, d.storedSize, d.offset, d.container))
        return false;
    // The data file is there: what keeps it from opening is the system's (too many open files).
    // The failure's place is the data file, not a document the caller was reading.
    if (!d.mapping.Open(d.container, CAbstractFile::enmRead, 0))
        VK_THROW_EXCEPTION(CException() << exception_formatted_message("Can't read [%ts] from the data file: %s", path,
                                                                       d.mapping.GetOpenError().c_str())
                                        << exception_location_file(d.container.GetAsString()));
    // Set before the checks below, so that Close also unmaps when they fail.
    m_mapped = true;

    const char* base = d.mapping.GetMemMappedDataNotTerminatedByNull();
    // The offset is tested before it is subtracted, so the difference cannot wrap. With a size of
    // 100, an entry at offset 90 with 20 stored bytes fails because only 10 remain.
    const size_t size = base ? d.mapping.GetSize() : 0;
    // The container may have changed since it was loaded: the entry must lie inside it.
    if (d.offset > size || d.storedSize > size - d.offset)
    {
        Close();
        return false;
    }
    static const char empty[1] = {0};
    const char* stored = base ? base + d.offset : empty;
    d.readState = loader.GetTransformation().InitDecryptDataDescriptor(stored, d.storedSize, d.plainSize);
    return true;
}

// Can be called repeatedly, as Open and the destructor do. The read state goes before the mapping
// because it was set up on a pointer into the mapped bytes.
bool CGfsFile::Close()
{
    stGfsFileDescriptor& d = *m_descriptor;
    if (d.readState && d.loader)
        d.loader->GetTransformation().DeinitDecryptDataDescriptor(d.readState);
    d.readState = nullptr;
    if (m_mapped)
        d.mapping.Close();
    m_mapped = false;
    return true;
}

size_t CGfsFile::Read(char* destination, size_t size)
{
    stGfsFileDescriptor& d = *m_descriptor;
    if (!IsOpen())
        return 0;
    // In this mode the file on disk was never transformed, so its bytes are handed out as they
    // are.
    if (d.loader->GetMode() == CGfsLoader::enmModeDescriptor)
        return d.mapping.Read(destination, size);
    return d.loader->GetTransformation().DecryptData(d.readState, destination, size);
}

// In store mode the bytes are decoded into the object's internal buffer and *data points there. On
// a closed file *data is left untouched.
size_t CGfsFile::Read(const char** data, size_t size)
{
    stGfsFileDescriptor& d = *m_descriptor;
    if (!IsOpen())
        return 0;
    if (d.loader->GetMode() == CGfsLoader::enmModeDescriptor)
        return d.mapping.Read(data, size);
    char* buffer = GetInternalBuffer(size);
    size_t read = Read(buffer, size);
    *data = buffer;
    return read;
}

// Nothing is repositioned: even offset 0 from the beginning, which passes the check, returns
// false.
bool CGfsFile::Seek(int offset, TenmSeekMode origin)
{
    VK_CHECK(offset == 0 && origin == enmBegin, "GfsFileSeek");
    return false;
}

size_t CGfsFile::GetPosition() const
{
    VK_CHECK(false, "GfsFileGetPosition");
    return 0;
}

// No position is tracked, so this fails the check and answers true whatever has been read.
bool CGfsFile::IsEndOfFile() const
{
    VK_CHECK(false, "GfsFileIsEndOfFile");
    return true;
}

void CGfsFile::Write(const char*, size_t)
{
    VK_THROW_EXCEPTION_MSG("Write operation isn't supported on GFS files");
}

size_t CGfsFile::GetSize() const
{
    // The entry's size before the transformation, not the bytes it takes up in the store.
    return m_descriptor->plainSize;
}

bool CGfsFile::IsOpen() const
{
    // Both are needed, since a mapping without a read state cannot be decoded.
    return m_mapped && m_descriptor->readState != nullptr;
}

XString CGfsFile::GetFileIdentificator()
{
    return m_descriptor->requestedPath.GetAsString();
}

} // namespace Velkor
