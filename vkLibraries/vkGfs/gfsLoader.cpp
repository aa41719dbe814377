#include "vkLibraries/vkGfs/gfsLoader.h"

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkFileSystem/fileEnumerator/fileRules.h"
#include "vkLibraries/vkGfs/gfsCreator.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/file/memoryMappedFile.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <cctype>
#include <cstring>
#include <strings.h>
#include <memory>

namespace Velkor
{

namespace
{
const char* const s_gfsPrefix = "gfs://";
const size_t s_gfsPrefixLength = 6;

// No store the framework writes comes near this; a forged header must not
// make the loader allocate gigabytes for its table.
const uint64_t s_maxDescriptorTablePlainSize = 64u * 1024u * 1024u;

bool StartsWithGfsPrefix(const XString& text)
{
    return text.GetLength() >= s_gfsPrefixLength && strncasecmp(text.GetString(), s_gfsPrefix, s_gfsPrefixLength) == 0;
}

// Returns false so that callers can log and leave in one statement.
bool InvalidTable(const char* reason)
{
    VK_TRACE(MessageCenter::g_channelTrace, "Invalid GFS descriptor table: %s\n", reason);
    return false;
}

// Releases a read state on every way out.
class CReadStateGuard
{
public:
    CReadStateGuard(const IGfsEncoderDecoder& transformation, IGfsDecoderDescriptor* state)
        : m_transformation(transformation), m_state(state)
    {
    }
    ~CReadStateGuard() { m_transformation.DeinitDecryptDataDescriptor(m_state); }
    VK_NO_COPY(CReadStateGuard);

private:
    const IGfsEncoderDecoder& m_transformation;
    IGfsDecoderDescriptor* m_state;
};
} // namespace

CGfsLoader::CGfsLoader(const IGfsEncoderDecoder& transformation)
    : m_header(), m_transformation(transformation), m_mode(enmModeNone)
{
    std::memset(&m_header, 0, sizeof(m_header));
}

// This mapping serves only to read the table. The container's path is kept because each opened
// entry maps the file again.
bool CGfsLoader::LoadFromGfs(CFilePath storeFile)
{
    if (!CFileHelper::CheckIfFileExists(storeFile))
        VK_THROW_EXCEPTION_MSG("Can't find GFS file [%ts]", storeFile);

    CMemoryMappedFile mapping;
    m_mode = enmModeStore;
    m_containerPath = storeFile;
    if (!mapping.Open(storeFile, CAbstractFile::enmRead, 0))
        VK_THROW_EXCEPTION_MSG("Can't open GFS file [%ts]", storeFile);
    const char* data = mapping.GetMemMappedDataNotTerminatedByNull();
    // Without mapped data the size is 0, which the header check rejects by raising.
    const size_t size = data ? mapping.GetSize() : 0;
    bool result = LoadFromGfsData(data, size);
    mapping.Close();
    return result;
}

bool CGfsLoader::LoadFromGfsData(const char* data, size_t size)
{
    m_mode = enmModeStore;
    CheckHeader(data, size);
    return ReadDescriptorTable(data, size);
}

// Header problems raise, whereas a damaged table makes the load return false.
void CGfsLoader::CheckHeader(const char* data, size_t size)
{
    // Also keeps the subtraction in the table size check below from wrapping.
    if (!data || size < g_gfsHeaderSize)
        VK_THROW_EXCEPTION_MSG("Data too small for load whole GFS header");
    GfsReadHeader(data, m_header);
    if (m_header.magic != g_gfsMagic)
        VK_THROW_EXCEPTION_MSG("Unknown gfs header");
    if (m_header.version != g_gfsVersion)
        VK_THROW_EXCEPTION_MSG("Unknown gfs version");
    if (m_header.headerSize != m_header.headerSize2)
        VK_THROW_EXCEPTION_MSG("Invalid gfs header size");
    // The table is counted back from the end of the file and follows the header.
    if (m_header.descriptorsStoredSize > size - g_gfsHeaderSize)
        VK_THROW_EXCEPTION_MSG("Invalid gfs descriptor table size");
}

// Decodes the table into memory, then walks it one descriptor at a time, checking each against the
// table's end and the file's end.
bool CGfsLoader::ReadDescriptorTable(const char* data, size_t size)
{
    const size_t storedSize = m_header.descriptorsStoredSize;
    const size_t plainSize = m_header.descriptorsPlainSize;
    const uint64_t entries = m_header.entriesCount;

    if (plainSize > s_maxDescriptorTablePlainSize)
        return InvalidTable("too large");
    // Each descriptor takes at least 13 bytes, so a plain size of 32 allows 2 entries (26) but not
    // 3 (39). The product is computed in 64 bits and cannot overflow for a 32-bit count.
    if (entries * (g_gfsDescriptorFixedSize + 1) > plainSize)
        return InvalidTable("more entries than the table holds");

    // Not zero-filled: only a table decoded to its whole plain size is read.
    std::unique_ptr<char[]> buffer(new char[plainSize ? plainSize : 1]);
    try
    {
        // The table is the tail of the data: with 1000 bytes and a stored size of 200 it starts at
        // 800.
        IGfsDecoderDescriptor* state =
            m_transformation.InitDecryptDataDescriptor(data + size - storedSize, storedSize, plainSize);
        CReadStateGuard guard(m_transformation, state);
        const size_t produced = m_transformation.DecryptData(state, buffer.get(), plainSize);
        // Fewer bytes than the plain size would leave part of the table unset.
        if (produced < plainSize)
            return InvalidTable("shorter than its plain size");
    }
    catch (const CException& e)
    {
        VK_TRACE(MessageCenter::g_channelTrace, "Exception: %s\n", e.GetDiagnosticInformation());
        return false;
    }

    // Entries gather in a local map, so a table that turns out to be damaged halfway leaves
    // m_files unchanged.
    std::map<XString, gfsFileInfo> files;
    size_t position = 0;
    for (uint64_t i = 0; i < entries; ++i)
    {
        gfsFileInfo info;
        // The length returned never exceeds the bytes offered, so the position stays within the
        // table and the remainder cannot wrap.
        const size_t length = gfsFileInfo::LoadFileInfoFromDescriptor(
            reinterpret_cast<const gfsFileDescriptor*>(buffer.get() + position), plainSize - position, info);
        if (length == 0)
            return InvalidTable("descriptor beyond the table's end");
        // Widened to 64 bits because the sum of two 32-bit values could wrap: 0xFFFFFFFF + 2 would
        // become 1 and pass.
        if (static_cast<uint64_t>(info.offset) + info.storedSize > size)
            return InvalidTable("entry beyond the file's end");
        position += length;
        // If a path occurs twice in the table, the later descriptor wins.
        files[info.pathInStore] = info;
    }
    // Merges into what is already loaded: equal paths are replaced, others remain.
    for (auto& item : files)
        m_files[item.first] = item.second;
    return true;
}

// The creator serves only as the parser here; no store is generated.
bool CGfsLoader::LoadFromDescriptor(CFilePath descriptor)
{
    if (!CFileHelper::CheckIfFileExists(descriptor))
        VK_THROW_EXCEPTION_MSG("Can't find descriptor file [%ts]", descriptor);
    CGfsCreator creator(m_transformation);
    if (!creator.LoadFilesFromXmlDescriptor(descriptor))
        return false;
    for (const gfsFileInfo& file : creator.GetFileList())
    {
        gfsFileInfo& info = m_files[file.pathInStore];
        info = file;
        // Each entry is a whole file on disk, so its data starts at 0.
        info.offset = 0;
    }
    // In this mode the container path is the root folder, to which GetFullHddPath appends the
    // stored path.
    m_containerPath = creator.GetGfsRoot();
    m_mode = enmModeDescriptor;
    return true;
}

XString CGfsLoader::GetTrimmedGfsPath(CFilePath path)
{
    XString text = path.GetPathInUniversalFormat();
    if (!VK_CHECK(StartsWithGfsPrefix(text), "GetTrimmedGfsPath"))
        return XString(static_cast<const char*>(nullptr));
    return XString(text.GetString() + s_gfsPrefixLength, text.GetLength() - s_gfsPrefixLength);
}

bool CGfsLoader::IsGfsFileName(CFilePath path)
{
    return StartsWithGfsPrefix(path.GetPathInUniversalFormat());
}

bool CGfsLoader::ExistsFile(CFilePath path)
{
    XString inner = GetTrimmedGfsPath(path);
    if (inner.IsNull() || m_files.find(inner) == m_files.end())
        return false;
    // The disk is asked again, since the file may have been removed after the descriptor was
    // loaded.
    if (m_mode == enmModeDescriptor)
        return CFileHelper::CheckIfFileExists(GetFullHddPath(path));
    return true;
}

CFilePath CGfsLoader::GetFullHddPath(CFilePath path)
{
    if (!VK_CHECK(m_mode == enmModeDescriptor, "GetFullHddPath"))
        return CFilePath();
    XString inner = GetTrimmedGfsPath(path);
    if (inner.IsNull())
        return CFilePath();
    return CFilePath(m_containerPath, CFilePath(inner));
}

bool CGfsLoader::GetGfsFileInfo(CFilePath path, size_t& plainSize, size_t& storedSize, size_t& offset,
                                CFilePath& container)
{
    if (m_mode == enmModeDescriptor)
    {
        CFilePath file = GetFullHddPath(path);
        if (file.IsEmpty() || !CFileHelper::CheckIfFileExists(file))
            return false;
        // The size is read from disk now rather than taken from the map, so a file edited since
        // loading is reported correctly. Plain and stored sizes match because no transformation is
        // involved.
        plainSize = storedSize = CFileHelper::GetFileSize(file);
        offset = 0;
        container = file;
        return true;
    }
    if (m_mode == enmModeStore)
    {
        XString inner = GetTrimmedGfsPath(path);
        auto it = inner.IsNull() ? m_files.end() : m_files.find(inner);
        if (it == m_files.end())
            return false;
        plainSize = it->second.plainSize;
        storedSize = it->second.storedSize;
        offset = it->second.offset;
        container = m_containerPath;
        return true;
    }
    // Reached when nothing has been loaded yet.
    VK_THROW_EXCEPTION_MSG("GFS mode not set");
}

std::listEx<CFilePath> CGfsLoader::GetFilteredListOfFiles(XString mask)
{
    std::listEx<CFilePath> result;
    const char* maskText = mask.IsNull() ? "" : mask.GetString();
    const size_t maskLength = mask.IsNull() ? 0 : mask.GetLength();
    for (const auto& item : m_files)
    {
        XString full = XString(s_gfsPrefix) + item.first;
        const char* text = full.GetString();
        const char* slash = std::strrchr(text, '/');
        const char* fileName = slash ? slash + 1 : text;
        bool listed = WildcardMatch(maskText, fileName);
        // The length test keeps the start of the compared tail from falling before the text.
        if (!listed && maskLength <= full.GetLength())
            listed = std::memcmp(text + full.GetLength() - maskLength, maskText, maskLength) == 0;
        if (listed)
            result.push_back(CFilePath(full));
    }
    return result;
}

XString CGfsLoader::GetInnerFileList()
{
    XString result("");
    // One line per entry in the map's order, such as "a.txt (12B)", with the size before the
    // transformation.
    for (const auto& item : m_files)
        result += XString(String::CSmartStringFormat::FromFormat("%ts (%dB)\n", item.first, item.second.plainSize));
    return result;
}

// The header is filled only by loading a store; until then this gives the start of 1970 and the
// version is 0.
CTime CGfsLoader::GetCreatedAt()
{
    return CTime::FromTimestamp(static_cast<time_t>(m_header.createdAt), CTime::TimestampUtc);
}

uint32_t CGfsLoader::GetGfsVersion()
{
    return m_header.version;
}

bool CGfsLoader::IsEmpty() const
{
    // Also true after a successful load of a store without entries.
    return m_files.empty();
}

} // namespace Velkor
