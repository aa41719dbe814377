/*
 * Builds a store in one forward pass: a blank header, the transformed bytes of each listed file,
 * the descriptor table, then a jump back to fill in the header. The entry list is the shared
 * state: it starts with paths, the data step records offsets and sizes in it, and the table step
 * serializes them, so the steps must run in that order. Failures while writing raise exceptions,
 * and a guard object removes the half-written file.
 */
#include "vkLibraries/vkGfs/gfsCreator.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/file/memoryMappedFile.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkString/qtText.h"
#include "vkCore/vkTime/time/time.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Velkor
{

namespace
{
// Offsets and sizes are stored as 32-bit numbers, so no position past 4294967295 can be recorded.
const uint64_t s_maxOffset = std::numeric_limits<uint32_t>::max();

// Stream errors stick: after a failed write the later ones do nothing, so one check after a group
// of writes catches a failure in any of them. The step name only goes into the message.
void CheckStream(std::ofstream& out, const char* step)
{
    if (!out.good())
        VK_THROW_EXCEPTION_MSG("Error writing GFS file (%s)", step);
}

uint64_t StreamPosition(std::ofstream& out)
{
    // tellp gives -1 on a failed stream; without the test below, the cast would turn that into a
    // huge offset.
    std::streamoff position = out.tellp();
    if (position < 0)
        VK_THROW_EXCEPTION_MSG("Error writing GFS file (position)");
    return static_cast<uint64_t>(position);
}

// Removes the temporary file unless it has been renamed.
class CTemporaryOutput
{
public:
    // Construct it only once the file exists; from then on every exception that unwinds the scope
    // deletes the file.
    explicit CTemporaryOutput(const std::string& path) : m_path(path), m_keep(false) {}
    ~CTemporaryOutput()
    {
        if (!m_keep)
            ::unlink(m_path.c_str());
    }
    void Keep() { m_keep = true; }

private:
    std::string m_path;
    bool m_keep;
};
} // namespace

CGfsCreator::CGfsCreator(const IGfsEncoderDecoder& transformation) : m_header(), m_transformation(transformation)
{
    std::memset(&m_header, 0, sizeof(m_header));
}

bool CGfsCreator::SetGfsRoot(CFilePath root)
{
    m_root = root;
    return true;
}

// Sizes and offsets are provisional here. The file is read only when the store is generated, so it
// must still exist then.
bool CGfsCreator::AddFile(CFilePath source, CFilePath pathInStore)
{
    if (!VK_CHECK(CFileHelper::CheckIfFileExists(source), "AddFile"))
        return false;
    if (pathInStore.IsEmpty())
    {
        pathInStore = source;
        if (!m_root.IsEmpty())
            pathInStore = m_root.GetRelativePathDirectoryToFile(source);
    }
    gfsFileInfo info;
    info.sourcePath = source.GetPathInUniversalFormat();
    info.pathInStore = pathInStore.GetPathInUniversalFormat();
    // GenerateGfsData replaces this value with the size it actually maps.
    info.plainSize = static_cast<uint32_t>(CFileHelper::GetFileSize(source));
    m_files.push_back(info);
    return true;
}

// For a descriptor /p/list.xml with root "data" and a file "data/x.txt", the root becomes /p/data,
// the source /p/data/x.txt and the stored path x.txt. File paths are resolved against the
// descriptor's folder, not against the root.
bool CGfsCreator::LoadFilesFromXmlDescriptor(CFilePath descriptor)
{
    descriptor.MakeAbsolutePath();
    const CFilePath base = descriptor.GetPath();

    QFile file(descriptor.GetAsQString());
    if (!file.open(QIODevice::ReadOnly))
        VK_THROW_EXCEPTION_MSG("Can't open GFS descriptor [%ts]", descriptor);
    // QXmlStreamReader neither loads external DTDs nor substitutes external entities.
    QXmlStreamReader reader(&file);

    XString rootText;
    bool rootSeen = false;
    // Paths are collected first and added after the parse has succeeded, so a malformed descriptor
    // leaves the entry list and the root as they were.
    std::vector<XString> filePaths;
    while (!reader.atEnd())
    {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!rootSeen)
        {
            // The first start element is the root whatever its name, so even one called "file" is
            // not taken as an entry.
            rootSeen = true;
            rootText = String::FromQt(reader.attributes().value(QLatin1String("root")).toString());
            continue;
        }
        if (reader.name() == QLatin1String("file"))
            filePaths.push_back(String::FromQt(reader.readElementText(QXmlStreamReader::IncludeChildElements)));
    }
    if (reader.hasError() || !rootSeen)
        VK_THROW_EXCEPTION_MSG("Error loading GFS descriptor [%ts]: %ts", descriptor,
                               String::FromQt(rootSeen ? reader.errorString() : QString("no root element")));

    CFilePath root;
    root.SetFilePath(rootText, true);
    if (root.IsEmpty())
        root = base;
    else if (!root.IsAbsolutePath())
        root = CFilePath(base, root);
    // Root and files are both made canonical before the relative path is computed; differing
    // spellings of one folder would otherwise give different stored paths.
    root.MakeCanonicalPath();
    SetGfsRoot(root);

    for (const XString& text : filePaths)
    {
        CFilePath path;
        path.SetFilePath(text, true);
        if (path.IsEmpty())
            continue;
        if (!path.IsAbsolutePath())
            path = CFilePath(base, path);
        // A file that does not exist is skipped.
        if (!CFileHelper::CheckIfFileExists(path))
            continue;
        path.MakeCanonicalPath();
        AddFile(path, root.GetRelativePathDirectoryToFile(path));
    }
    return true;
}

bool CGfsCreator::GenerateGfs(CFilePath output)
{
    output.MakeAbsolutePath();
    const std::string target = output.GetAsString().GetString();
    std::string folder = output.GetPath().GetAsString().GetString();
    // An output directly under the file system's root may yield an empty folder, which would make
    // the pattern below relative if it had no slash.
    if (folder.empty())
        folder = "/";
    std::string name = output.GetFilename().GetAsString().GetString();
    std::vector<char> pattern;
    {
        // The temporary file sits beside the output because rename cannot cross file systems.
        // mkstemp replaces the six X characters in place, hence the writable, NUL-terminated
        // vector.
        std::string text = folder + "/." + name + ".XXXXXX";
        pattern.assign(text.begin(), text.end());
        pattern.push_back(0);
    }
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        VK_THROW_EXCEPTION_MSG("Can't create GFS file [%ts]: %s", output, std::strerror(errno));
    ::close(fd);
    const std::string temporary(pattern.data());
    CTemporaryOutput guard(temporary);

    {
        // The inner scope ends the stream's life before the file is synced and renamed.
        std::ofstream out(temporary, std::ios::out | std::ios::binary | std::ios::trunc);
        if (!out.is_open())
            VK_THROW_EXCEPTION_MSG("Can't create GFS file [%ts]", output);
        GenerateGfsHeader(out);
        GenerateGfsData(out);
        GenerateGfsDescriptors(out);
        UpdateGfsHeader(out);
        out.flush();
        CheckStream(out, "flush");
        out.close();
        // Closing can still fail while writing buffered bytes, so the state is tested once more.
        if (out.fail())
            VK_THROW_EXCEPTION_MSG("Error writing GFS file [%ts]", output);
    }

    // The data reach the disk before the name does; the mode follows the umask.
    fd = ::open(temporary.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0)
    {
        // errno is saved first because close may overwrite it.
        int error = errno;
        if (fd >= 0)
            ::close(fd);
        VK_THROW_EXCEPTION_MSG("Error writing GFS file [%ts]: %s", output, std::strerror(error));
    }
    ::close(fd);
    // The mask can only be read by setting it, so it is restored at once. mkstemp creates the file
    // with mode 0600; with a mask of 022 the chmod gives 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temporary.c_str(), 0666 & ~mask);

    if (::rename(temporary.c_str(), target.c_str()) != 0)
        VK_THROW_EXCEPTION_MSG("Can't replace GFS file [%ts]: %s", output, std::strerror(errno));
    // After the rename the temporary name is gone, so the guard has nothing left to remove.
    guard.Keep();
    return true;
}

bool CGfsCreator::GenerateGfsHeader(std::ofstream& out)
{
    // The zeros reserve the first 40 bytes, so the first entry starts at offset 40. They also
    // clear values from a former run, and a file cut short here has no valid magic.
    std::memset(&m_header, 0, sizeof(m_header));
    char bytes[g_gfsHeaderSize];
    GfsWriteHeader(m_header, bytes);
    out.write(bytes, sizeof(bytes));
    CheckStream(out, "header");
    return true;
}

void CGfsCreator::GenerateGfsData(std::ofstream& out)
{
    // A file without mapped data is passed on as a valid pointer with size 0 instead of a null
    // pointer.
    static const char empty[1] = {0};
    for (gfsFileInfo& info : m_files)
    {
        // The stored size is measured from stream positions because the transformation may change
        // the length. An entry starting at 40 that writes 100 bytes gets offset 40 and storedSize
        // 100, and the next one starts at 140.
        const uint64_t start = StreamPosition(out);
        CMemoryMappedFile mapping;
        if (!mapping.Open(CFilePath(info.sourcePath), CAbstractFile::enmRead, 0))
            VK_THROW_EXCEPTION_MSG("Can't read file [%ts] for GFS", info.sourcePath);
        const char* data = mapping.GetMemMappedDataNotTerminatedByNull();
        const size_t size = data ? mapping.GetSize() : 0;
        if (size > s_maxOffset)
            VK_THROW_EXCEPTION_MSG("File [%ts] is too large for GFS", info.sourcePath);
        m_transformation.CryptData(data ? data : empty, size, out);
        mapping.Close();
        CheckStream(out, "data");
        const uint64_t end = StreamPosition(out);
        // This limit is what makes the 32-bit casts below lossless.
        if (end > s_maxOffset)
            VK_THROW_EXCEPTION_MSG("GFS file would exceed 4 GiB");
        // The size written is the size mapped now, so descriptor and data agree.
        info.plainSize = static_cast<uint32_t>(size);
        info.offset = static_cast<uint32_t>(start);
        info.storedSize = static_cast<uint32_t>(end - start);
    }
}

// Must agree with what FillFileDescriptorInfo writes, since the buffer is sized from it. Stored
// paths of 5 and 1 bytes need 18 + 14 = 32 bytes.
size_t CGfsCreator::CalculateGfsFileDescriptorsSize()
{
    size_t total = 0;
    for (const gfsFileInfo& info : m_files)
        total += info.CalculateFileDescriptorSize();
    return total;
}

bool CGfsCreator::GenerateGfsDescriptors(std::ofstream& out)
{
    const size_t n = CalculateGfsFileDescriptorsSize();
    if (n > s_maxOffset)
        VK_THROW_EXCEPTION_MSG("GFS descriptor table too large");
    m_header.descriptorsPlainSize = static_cast<uint32_t>(n);
    std::vector<char> buffer;
    try
    {
        // At least one byte, so that an empty list still yields a usable pointer.
        buffer.resize(n ? n : 1);
    }
    catch (const std::bad_alloc&)
    {
        VK_THROW_EXCEPTION_MSG("Error allocating memory buffer for GFS");
    }
    size_t position = 0;
    for (const gfsFileInfo& info : m_files)
        position += info.FillFileDescriptorInfo(reinterpret_cast<gfsFileDescriptor*>(buffer.data() + position));

    // The table must be the last thing in the file: the loader finds it by counting
    // descriptorsStoredSize back from the end.
    const uint64_t start = StreamPosition(out);
    m_transformation.CryptData(buffer.data(), n, out);
    CheckStream(out, "descriptors");
    const uint64_t end = StreamPosition(out);
    if (end > s_maxOffset)
        VK_THROW_EXCEPTION_MSG("GFS file would exceed 4 GiB");
    m_header.descriptorsStoredSize = static_cast<uint32_t>(end - start);
    return true;
}

// Runs last because both table sizes are known only after the table is written.
void CGfsCreator::UpdateGfsHeader(std::ofstream& out)
{
    m_header.magic = g_gfsMagic;
    m_header.version = g_gfsVersion;
    m_header.entriesCount = static_cast<uint32_t>(m_files.size());
    m_header.headerSize = g_gfsHeaderSize;
    // The loader rejects a header whose two size fields differ.
    m_header.headerSize2 = g_gfsHeaderSize;
    m_header.reserved = 0;
    m_header.createdAt = static_cast<uint64_t>(CTime::GetNow().GetTimestampLong(CTime::TimestampUtc));
    char bytes[g_gfsHeaderSize];
    GfsWriteHeader(m_header, bytes);
    // Overwrites the 40 reserved bytes in place, so the file's length and the recorded offsets
    // stay valid.
    out.seekp(0);
    out.write(bytes, sizeof(bytes));
    CheckStream(out, "header update");
}

} // namespace Velkor
