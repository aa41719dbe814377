/*
 * Reads and writes zip archives through minizip, and decides by text alone whether an entry name
 * or path stays inside a folder. The reader holds one archive with a current entry: the GoTo
 * methods select it, and the info, read and extract methods work on it. In the writer, files,
 * buffers, folders and links all pass through AddEntry, while AddRawEntry copies data that is
 * already compressed. A new archive grows in a temporary file beside its target until Commit
 * renames it into place or Discard deletes it, and a single extracted file takes the same route.
 * Reader and writer methods report failure as false; GetEntryTarget throws.
 */
#include "vkLibraries/vkCompression/zipArchive.h"

#include "vkCore/vkExceptions/exception.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <boost/filesystem.hpp>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Velkor
{
namespace Zip
{

namespace fs = boost::filesystem;

namespace
{
// These are the file type bits of a Unix mode, which zip entries carry in the upper 16 bits of
// their external attributes.
const unsigned kUnixTypeMask = 0170000;
const unsigned kUnixTypeFile = 0100000;
const unsigned kUnixTypeDirectory = 0040000;
const unsigned kUnixTypeSymlink = 0120000;
// The high byte names the host system, 3 for Unix, and the low byte the format version, 20 for
// 2.0. GetCurrentEntry tests the same high byte.
const uLong kMadeByUnix = (3u << 8) | 20u;
const size_t kChunk = 64 * 1024;

// Both slashes separate and empty elements vanish, so "a//b\c/" gives a, b, c. Because a backslash
// separates too, the checks built on this also see the ".." in "..\x".
std::vector<std::string> SplitElements(const std::string& text)
{
    std::vector<std::string> elements;
    std::string current;
    for (char c : text)
    {
        if (c == '/' || c == '\\')
        {
            if (!current.empty())
                elements.push_back(current);
            current.clear();
        }
        else
            current += c;
    }
    if (!current.empty())
        elements.push_back(current);
    return elements;
}

// Elements of an absolute path with "." and ".." resolved; false when ".." climbs above the root.
bool NormalizeElements(const std::string& text, std::vector<std::string>& result)
{
    // This works on the text and never looks at the disk, so links are not followed. "/out/a/../b"
    // becomes out, b, while "/../x" fails because nothing is left to pop.
    result.clear();
    for (const std::string& element : SplitElements(text))
    {
        if (element == ".")
            continue;
        if (element == "..")
        {
            if (result.empty())
                return false;
            result.pop_back();
            continue;
        }
        result.push_back(element);
    }
    return true;
}

// A new empty file next to target (mode 0600); empty path on failure.
fs::path CreateTemporaryNextTo(const fs::path& target)
{
    // For /out/a.txt the pattern is /out/.a.txt.XXXXXX. Staying in the folder of the target keeps
    // both on one file system, which the later rename needs. mkstemp writes the final name into
    // its argument, hence the writable, terminated copy.
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return fs::path();
    ::close(fd);
    return fs::path(name.data());
}

void RemoveQuietly(const fs::path& path)
{
    // The overload with an error code doesn't throw, so cleanup can't hide the failure that led to
    // it.
    boost::system::error_code error;
    fs::remove(path, error);
}

std::time_t DosStampToTime(const tm_unz& stamp)
{
    std::tm t{};
    t.tm_sec = static_cast<int>(stamp.tm_sec);
    t.tm_min = static_cast<int>(stamp.tm_min);
    t.tm_hour = static_cast<int>(stamp.tm_hour);
    t.tm_mday = static_cast<int>(stamp.tm_mday);
    t.tm_mon = static_cast<int>(stamp.tm_mon);
    // minizip gives the full year and std::tm counts from 1900: 2024 becomes 124. Months start at
    // 0 in both.
    t.tm_year = static_cast<int>(stamp.tm_year) - 1900;
    // A zip stamp is local time without a daylight saving mark; -1 lets mktime work that out.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

void TimeToDosStamp(std::time_t value, tm_zip& stamp)
{
    std::tm t{};
    localtime_r(&value, &t);
    // DOS stamps start in 1980, which is 80 here. Earlier times become midnight on 1 January 1980.
    if (t.tm_year < 80)
    {
        t = std::tm{};
        t.tm_year = 80;
        t.tm_mday = 1;
    }
    stamp.tm_sec = static_cast<uInt>(t.tm_sec);
    stamp.tm_min = static_cast<uInt>(t.tm_min);
    stamp.tm_hour = static_cast<uInt>(t.tm_hour);
    stamp.tm_mday = static_cast<uInt>(t.tm_mday);
    stamp.tm_mon = static_cast<uInt>(t.tm_mon);
    stamp.tm_year = static_cast<uInt>(t.tm_year + 1900);
}
} // namespace

bool IsSafeEntryName(const XString& name)
{
    // Building the string by length keeps an embedded '\0' visible to the test below; a C string
    // would end there.
    const std::string text(name.GetString(), name.GetLength());
    if (text.empty() || text.find('\0') != std::string::npos)
        return false;
    if (text[0] == '/' || text[0] == '\\')
        return false;
    // This refuses names that start like a drive, such as "C:x".
    if (text.size() >= 2 && text[1] == ':')
        return false;
    int depth = 0;
    for (const std::string& element : SplitElements(text))
    {
        if (element == ".")
            continue;
        if (element == "..")
        {
            // The depth may return to 0 but never drop below it: "a/../b" runs 1, 0, 1 and passes,
            // "a/../../b" runs 1, 0, -1 and is refused.
            if (--depth < 0)
                return false;
        }
        else
            ++depth;
    }
    return true;
}

CFilePath GetEntryTarget(const CFilePath& folder, const XString& name)
{
    // Folder entries end with "/"; the joined path keeps no trailing separator.
    XString text = name;
    // Turns "docs/" into "docs". A name made only of slashes ends up empty and is refused below,
    // as it would mean the folder itself.
    while (text.GetLength() > 0 && text.GetString()[text.GetLength() - 1] == '/')
        text = XString(text.GetString(), text.GetLength() - 1);
    if (!IsSafeEntryName(name) || text.IsEmpty())
        VK_THROW_EXCEPTION_MSG("Zip entry [%s] lies outside the extraction folder", name);
    const CFilePath target(folder, CFilePath(text));
    // The first test saw the entry name alone; this one tests the path that results from joining
    // it to folder.
    if (!IsPathInsideFolder(target, folder))
        VK_THROW_EXCEPTION_MSG("Zip entry [%s] lies outside the extraction folder", name);
    return target;
}

bool IsPathInsideFolder(const CFilePath& path, const CFilePath& folder)
{
    std::vector<std::string> pathElements;
    std::vector<std::string> folderElements;
    const XString pathText = path.GetAsString();
    const XString folderText = folder.GetAsString();
    // Comparing whole elements instead of characters keeps /out2/x from counting as inside /out.
    // The folder itself counts as inside, and a path that climbs above the root does not.
    if (!NormalizeElements(std::string(pathText.GetString(), pathText.GetLength()), pathElements) ||
        !NormalizeElements(std::string(folderText.GetString(), folderText.GetLength()), folderElements))
        return false;
    // The loop below indexes pathElements by the length of folderElements, so the shorter case
    // must leave first.
    if (pathElements.size() < folderElements.size())
        return false;
    for (size_t i = 0; i < folderElements.size(); ++i)
        if (pathElements[i] != folderElements[i])
            return false;
    return true;
}

// ---- reader ------------------------------------------------------------------------------

CZipReader::CZipReader() : m_handle(nullptr) {}
CZipReader::~CZipReader()
{
    Close();
}

bool CZipReader::Open(CFilePath archive)
{
    // Reusing a reader must first release the archive it holds, or that handle would be lost.
    Close();
    const std::string path = archive.GetAsBoostPath().string();
    m_handle = unzOpen64(path.c_str());
    return m_handle != nullptr;
}

void CZipReader::Close()
{
    if (m_handle)
        unzClose(static_cast<unzFile>(m_handle));
    // Clearing the handle lets Close run again, from Open or the destructor, without closing
    // twice.
    m_handle = nullptr;
}

bool CZipReader::IsOpen() const
{
    return m_handle != nullptr;
}

bool CZipReader::GoToFirstEntry()
{
    return m_handle && unzGoToFirstFile(static_cast<unzFile>(m_handle)) == UNZ_OK;
}
bool CZipReader::GoToNextEntry()
{
    // minizip reports the end of the list with a code other than UNZ_OK, so callers can loop until
    // this returns false.
    return m_handle && unzGoToNextFile(static_cast<unzFile>(m_handle)) == UNZ_OK;
}

bool CZipReader::GetCurrentEntry(stZipEntry& entry)
{
    if (!m_handle)
        return false;
    unz_file_info64 info;
    // The first call only learns the length of the name; the second fills a buffer of that size,
    // plus one byte for the terminator.
    if (unzGetCurrentFileInfo64(static_cast<unzFile>(m_handle), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // The name length is a 16-bit field of the entry.
    std::vector<char> name(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(static_cast<unzFile>(m_handle), &info, name.data(), name.size(), nullptr, 0, nullptr,
                                0) != UNZ_OK)
        return false;
    // Resetting first keeps values of a previous entry out of an object the caller reuses.
    entry = stZipEntry();
    entry.m_name = XString(name.data(), info.size_filename);
    entry.m_size = info.uncompressed_size;
    entry.m_compressedSize = info.compressed_size;
    entry.m_modified = DosStampToTime(info.tmu_date);
    // The Unix mode sits in the upper half: attributes 0xA1FF0000 give 0xA1FF, which is 0120777,
    // and its top four bits, 0xA, mark a symbolic link.
    const unsigned unixAttributes = static_cast<unsigned>(info.external_fa >> 16);
    const bool madeOnUnix = (info.version >> 8) == 3;
    const unsigned unixType = unixAttributes & kUnixTypeMask;
    entry.m_isSymlink = (unixAttributes >> 12) == 0xA;
    // Archivers mark folders in different ways, so a trailing "/", the DOS directory bit 0x10 or
    // the Unix type will each do. A link is never a folder as well, since ExtractZipArchiveEx asks
    // for folders first.
    entry.m_isDirectory = !entry.m_isSymlink && ((info.size_filename > 0 && name[info.size_filename - 1] == '/') ||
                                                 (info.external_fa & 0x10) != 0 || unixType == kUnixTypeDirectory);
    // 0 means that no permissions are known; ExtractCurrentToFile then falls back to 0644.
    entry.m_unixMode = (madeOnUnix || unixType != 0) ? (unixAttributes & 07777) : 0;
    return true;
}

bool CZipReader::GetCurrentPosition(stZipPosition& position)
{
    unz64_file_pos place;
    if (!m_handle || unzGetFilePos64(static_cast<unzFile>(m_handle), &place) != UNZ_OK)
        return false;
    // The offset in the central directory and the entry number together let GoToPosition return
    // here without stepping through the list.
    position.m_offset = place.pos_in_zip_directory;
    position.m_number = place.num_of_file;
    return true;
}

namespace
{
// The facts of the current entry of an open archive; false without an archive or when they
// can't be read.
bool ReadCurrentInfo(unzFile handle, unz_file_info64& info)
{
    return handle && unzGetCurrentFileInfo64(handle, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK;
}
} // namespace

bool CZipReader::GoToPosition(const stZipPosition& position)
{
    unz64_file_pos place;
    // Both numbers are handed to minizip as they are, so a position has meaning only for the
    // archive it was taken from.
    place.pos_in_zip_directory = position.m_offset;
    place.num_of_file = position.m_number;
    return m_handle && unzGoToFilePos64(static_cast<unzFile>(m_handle), &place) == UNZ_OK;
}

bool CZipReader::GetEntryCount(uint64_t& count)
{
    unz_global_info64 info;
    if (!m_handle || unzGetGlobalInfo64(static_cast<unzFile>(m_handle), &info) != UNZ_OK)
        return false;
    count = info.number_entry;
    return true;
}

bool CZipReader::ReadCurrentRaw(stZipRawEntry& entry)
{
    unzFile handle = static_cast<unzFile>(m_handle);
    unz_file_info64 info;
    if (!ReadCurrentInfo(handle, info))
        return false;
    // The additional byte keeps the buffers non-empty even when the entry has no extra field or
    // comment.
    std::vector<char> name(info.size_filename + 1, '\0');
    std::vector<char> extra(info.size_file_extra + 1, '\0');
    std::vector<char> comment(info.size_file_comment + 1, '\0');
    if (unzGetCurrentFileInfo64(handle, &info, name.data(), name.size(), extra.data(), extra.size(), comment.data(),
                                comment.size()) != UNZ_OK)
        return false;
    entry = stZipRawEntry();
    entry.m_name = XString(name.data(), info.size_filename);
    // The writer adds its own zip64 block where the sizes need one.
    std::string kept;
    // Each block is a two-byte id, a two-byte length, both low byte first, and then its data. The
    // bytes 01 00 10 00 mean id 1 and length 16, so this zip64 block takes 20 bytes and is left
    // out of kept. Fewer than four bytes at the end can't form a header and are dropped.
    for (size_t at = 0; at + 4 <= info.size_file_extra;)
    {
        const unsigned id = static_cast<unsigned char>(extra[at]) | (static_cast<unsigned char>(extra[at + 1]) << 8);
        const size_t length =
            static_cast<unsigned char>(extra[at + 2]) | (static_cast<unsigned char>(extra[at + 3]) << 8);
        // A length that runs past the field is cut to its end. The result is still at least at +
        // 4, so the loop always advances.
        const size_t end = std::min<size_t>(at + 4 + length, info.size_file_extra);
        if (id != 0x0001)
            kept.append(extra.data() + at, end - at);
        at = end;
    }
    entry.m_extraField = XString(kept.data(), kept.size());
    entry.m_comment = XString(comment.data(), info.size_file_comment);
    entry.m_versionMadeBy = info.version;
    entry.m_flag = info.flag;
    entry.m_method = static_cast<int>(info.compression_method);
    entry.m_dosDate = info.dosDate;
    entry.m_internalAttributes = info.internal_fa;
    entry.m_externalAttributes = info.external_fa;
    entry.m_crc = info.crc;
    entry.m_size = info.uncompressed_size;
    int method = 0;
    int level = 0;
    // The final 1 asks for raw reading: the bytes come as stored, without inflating, so
    // compressed_size is the exact amount to expect.
    if (unzOpenCurrentFile2(handle, &method, &level, 1) != UNZ_OK)
        return false;
    std::string data;
    data.resize(info.compressed_size);
    bool good = true;
    size_t done = 0;
    while (good && done < data.size())
    {
        // unzReadCurrentFile returns its count as an int, so a request stays at 1 GiB or less; an
        // entry of 3 GiB takes at least three reads.
        const size_t chunk = std::min<size_t>(data.size() - done, 1u << 30);
        const int read = unzReadCurrentFile(handle, &data[done], static_cast<unsigned>(chunk));
        // A read of 0 is a failure here too, because the loop runs only while bytes are still due.
        if (read <= 0)
            good = false;
        else
            done += static_cast<size_t>(read);
    }
    // Raw reading checks no CRC: closing reports only a failure of the stream.
    const int closed = unzCloseCurrentFile(handle);
    if (closed != UNZ_OK && closed != UNZ_CRCERROR)
        good = false;
    // The other fields are already filled at this point, so after a false result entry is only
    // partly valid.
    if (good)
        entry.m_data = XString(data.data(), data.size());
    return good;
}

bool CZipReader::ExtractCurrentToFile(CFilePath target, const stZipEntry& entry)
{
    if (!m_handle)
        return false;
    unzFile handle = static_cast<unzFile>(m_handle);
    const fs::path targetPath = target.GetAsBoostPath();
    // The folder of target must already exist, since the temporary file is created in it.
    const fs::path temporary = CreateTemporaryNextTo(targetPath);
    if (temporary.empty())
        return false;
    if (unzOpenCurrentFile(handle) != UNZ_OK)
    {
        RemoveQuietly(temporary);
        return false;
    }
    bool good = true;
    FILE* out = std::fopen(temporary.string().c_str(), "wb");
    if (!out)
        good = false;
    std::vector<char> buffer(kChunk);
    // If the file could not be opened, good is already false and the loop is skipped, so fwrite
    // never gets a null stream.
    while (good)
    {
        const int read = unzReadCurrentFile(handle, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0)
            good = false;
        else if (read == 0)
            break;
        else if (std::fwrite(buffer.data(), 1, static_cast<size_t>(read), out) != static_cast<size_t>(read))
            good = false;
    }
    // Closing checks the CRC of the whole entry.
    if (unzCloseCurrentFile(handle) != UNZ_OK)
        good = false;
    // fclose writes out what is still buffered and may be the first call to notice a full disk, so
    // its result counts and it must come before the rename.
    if (out && std::fclose(out) != 0)
        good = false;
    if (good)
    {
        // mkstemp created the file with 0600, which the result would otherwise keep. The mask
        // drops the setuid, setgid and sticky bits: 04755 becomes 0755.
        const unsigned mode = entry.m_unixMode ? (entry.m_unixMode & 0777) : 0644;
        ::chmod(temporary.string().c_str(), mode);
        boost::system::error_code error;
        // A time that can't be set doesn't fail the extraction, as rename sets the same error
        // object anew.
        fs::last_write_time(temporary, entry.m_modified, error);
        // The rename replaces an existing target in one step. If target is a symbolic link, the
        // link itself is replaced and not the file it points to.
        fs::rename(temporary, targetPath, error);
        good = !error;
    }
    if (!good)
        RemoveQuietly(temporary);
    return good;
}

bool CZipReader::ReadCurrent(XString& content, size_t maxSize, const char* password)
{
    unzFile handle = static_cast<unzFile>(m_handle);
    // Only an encrypted entry takes the password (Debian's minizip refuses any password, since
    // it is built without the cipher).
    unz_file_info64 info;
    if (!ReadCurrentInfo(handle, info))
        return false;
    // Bit 0 of the flags marks an encrypted entry.
    if (unzOpenCurrentFilePassword(handle, (info.flag & 1) ? password : nullptr) != UNZ_OK)
        return false;
    std::string data;
    std::vector<char> buffer(4096);
    bool good = true;
    for (;;)
    {
        const int read = unzReadCurrentFile(handle, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (read < 0)
        {
            good = false;
            break;
        }
        if (read == 0)
            break;
        // The limit applies to the bytes really unpacked, not to the size the entry announces, and
        // is tested before they are kept. With a maxSize of 4096, 4096 bytes pass and one more
        // fails.
        if (data.size() + static_cast<size_t>(read) > maxSize)
        {
            good = false;
            break;
        }
        data.append(buffer.data(), static_cast<size_t>(read));
    }
    // The entry is closed after an early stop as well, or it would stay open in the reader.
    if (unzCloseCurrentFile(handle) != UNZ_OK)
        good = false;
    // content is assigned only on success; otherwise the caller's string keeps its value.
    if (good)
        content = XString(data.data(), data.size());
    return good;
}

// ---- writer ------------------------------------------------------------------------------

CZipWriter::CZipWriter() : m_handle(nullptr) {}
CZipWriter::~CZipWriter()
{
    // A writer that goes away without Commit leaves no temporary file, and its target stays
    // untouched.
    Discard();
}

bool CZipWriter::Create(CFilePath archive)
{
    return Start(archive, false);
}

bool CZipWriter::Append(CFilePath archive)
{
    return Start(archive, true);
}

bool CZipWriter::Start(CFilePath archive, bool copyArchive)
{
    // An archive begun earlier with this writer and not committed is dropped here.
    Discard();
    const fs::path target = archive.GetAsBoostPath();
    const fs::path temporary = CreateTemporaryNextTo(target);
    if (temporary.empty())
        return false;
    boost::system::error_code error;
    // Appending works on a copy, so the old archive stays whole until Commit. The temporary file
    // already exists, which is why overwriting must be allowed.
    if (copyArchive)
        fs::copy_file(target, temporary, fs::copy_option::overwrite_if_exists, error);
    if (!error)
        m_handle = zipOpen64(temporary.string().c_str(), copyArchive ? APPEND_STATUS_ADDINZIP : APPEND_STATUS_CREATE);
    // Discard has set the handle to null, so this also catches a failed copy, after which
    // zipOpen64 was not called.
    if (!m_handle)
    {
        RemoveQuietly(temporary);
        return false;
    }
    // The paths are stored only on success; after a failed start Discard has nothing left to
    // delete.
    m_target = archive;
    m_temporary = CFilePath(temporary);
    return true;
}

bool CZipWriter::AddRawEntry(const stZipRawEntry& entry)
{
    if (!m_handle || entry.m_name.IsEmpty())
        return false;
    zipFile handle = static_cast<zipFile>(m_handle);
    zip_fileinfo info;
    std::memset(&info, 0, sizeof(info));
    info.dosDate = entry.m_dosDate;
    info.internal_fa = entry.m_internalAttributes;
    info.external_fa = entry.m_externalAttributes;
    const std::string name(entry.m_name.GetString(), entry.m_name.GetLength());
    const std::string comment(entry.m_comment.GetString(), entry.m_comment.GetLength());
    // The plain size fields have 32 bits, and 0xFFFFFFFF in them refers to the zip64 block, so
    // that value itself already needs zip64.
    const bool zip64 = entry.m_size >= 0xFFFFFFFFull || entry.m_data.GetLength() >= 0xFFFFFFFFull;
    // The sizes and the CRC go into the local header: no data descriptor follows.
    const uLong flag = entry.m_flag & ~0x0008ul;
    // The 1 after the compression level selects raw mode: minizip stores the data as given and
    // only records m_method.
    if (zipOpenNewFileInZip4_64(handle, name.c_str(), &info, nullptr, 0, entry.m_extraField.GetString(),
                                static_cast<uInt>(entry.m_extraField.GetLength()),
                                comment.empty() ? nullptr : comment.c_str(), entry.m_method, Z_DEFAULT_COMPRESSION, 1,
                                -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, entry.m_versionMadeBy, flag,
                                zip64 ? 1 : 0) != ZIP_OK)
        return false;
    bool good = true;
    for (size_t done = 0; good && done < entry.m_data.GetLength();)
    {
        const size_t chunk = std::min<size_t>(entry.m_data.GetLength() - done, 1u << 30);
        good = zipWriteInFileInZip(handle, entry.m_data.GetString() + done, static_cast<unsigned>(chunk)) == ZIP_OK;
        done += chunk;
    }
    // In raw mode minizip sees only compressed bytes, so the uncompressed size and the CRC must
    // come from the entry.
    if (zipCloseFileInZipRaw64(handle, entry.m_size, entry.m_crc) != ZIP_OK)
        good = false;
    return good;
}

bool CZipWriter::AddEntry(const XString& name, unsigned unixType, unsigned unixMode, std::time_t modified,
                          bool directory, const std::function<bool(void*)>& writeContent)
{
    if (!m_handle || name.IsEmpty())
        return false;
    zipFile handle = static_cast<zipFile>(m_handle);
    zip_fileinfo info;
    std::memset(&info, 0, sizeof(info));
    TimeToDosStamp(modified, info.tmz_date);
    // The Unix mode goes into the upper 16 bits and the DOS directory bit into the lower ones. A
    // file with 0644 gives 0x81A40000, a folder with 0755 gives 0x41ED0010.
    info.external_fa = (static_cast<uLong>(unixType | (unixMode & 07777)) << 16) | (directory ? 0x10u : 0u);
    const std::string entryName(name.GetString(), name.GetLength());
    if (zipOpenNewFileInZip4_64(handle, entryName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                directory ? 0 : Z_DEFLATED, directory ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix, 0, 0) != ZIP_OK)
        return false;
    // An empty function means an entry without content. After a failure the entry is still closed
    // and remains in the temporary file, so the caller should give up the archive, as
    // CompressFilesToZipArchive does.
    bool good = !writeContent || writeContent(handle);
    if (zipCloseFileInZip(handle) != ZIP_OK)
        good = false;
    return good;
}

bool CZipWriter::AddFile(const XString& name, CFilePath source)
{
    const std::string path = source.GetAsBoostPath().string();
    struct stat status;
    // stat follows symbolic links, so a link to a file is stored as that file's content. Folders,
    // pipes and devices are refused before anything is opened.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    const bool added = AddEntry(name, kUnixTypeFile, status.st_mode & 0777, status.st_mtime, false, [in](void* h) {
        std::vector<char> buffer(kChunk);
        for (;;)
        {
            const size_t read = std::fread(buffer.data(), 1, buffer.size(), in);
            if (read > 0 &&
                zipWriteInFileInZip(static_cast<zipFile>(h), buffer.data(), static_cast<unsigned>(read)) != ZIP_OK)
                return false;
            // A short read means the end or an error, and ferror tells which. A file of exactly 64
            // KiB takes a second read, which returns 0 and writes nothing.
            if (read < buffer.size())
                return std::ferror(in) == 0;
        }
    });
    std::fclose(in);
    return added;
}

bool CZipWriter::AddBuffer(const XString& name, const XString& content, unsigned unixMode)
{
    // Capturing content by reference works because AddEntry calls the function before it returns.
    return AddEntry(name, kUnixTypeFile, unixMode, std::time(nullptr), false, [&content](void* h) {
        return content.GetLength() == 0 || zipWriteInFileInZip(static_cast<zipFile>(h), content.GetString(),
                                                               static_cast<unsigned>(content.GetLength())) == ZIP_OK;
    });
}

bool CZipWriter::AddDirectory(const XString& name)
{
    XString folderName = name;
    // The trailing "/" marks a folder by name, so "docs" is stored as "docs/".
    if (folderName.IsEmpty() || folderName.GetString()[folderName.GetLength() - 1] != '/')
        folderName += "/";
    return AddEntry(folderName, kUnixTypeDirectory, 0755, std::time(nullptr), true, nullptr);
}

bool CZipWriter::AddSymlink(const XString& name, const XString& linkText)
{
    // The link text becomes the content of the entry and the type bits mark it as a link, which is
    // the form ExtractZipArchiveEx reads back.
    return AddEntry(name, kUnixTypeSymlink, 0777, std::time(nullptr), false, [&linkText](void* h) {
        return zipWriteInFileInZip(static_cast<zipFile>(h), linkText.GetString(),
                                   static_cast<unsigned>(linkText.GetLength())) == ZIP_OK;
    });
}

bool CZipWriter::Commit()
{
    if (!m_handle)
        return false;
    // zipClose writes the central directory, without which the file is no readable archive. It
    // releases the handle even when it fails, so the handle is cleared before Discard could close
    // it again.
    const int closed = zipClose(static_cast<zipFile>(m_handle), nullptr);
    m_handle = nullptr;
    boost::system::error_code error;
    if (closed == ZIP_OK)
    {
        const fs::path target = m_target.GetAsBoostPath();
        // A replaced archive passes its permissions on to the new one; a new target gets 0644
        // instead of the 0600 from mkstemp.
        fs::file_status status = fs::status(target, error);
        const unsigned mode = (!error && fs::is_regular_file(status)) ? (status.permissions() & 0777) : 0644;
        ::chmod(m_temporary.GetAsBoostPath().string().c_str(), mode);
        // Asking for the status of a target that doesn't exist yet sets error, which must not
        // count as a failed rename.
        error.clear();
        fs::rename(m_temporary.GetAsBoostPath(), target, error);
    }
    if (closed != ZIP_OK || error)
    {
        Discard();
        return false;
    }
    // With both paths empty, a later Discard, also the one in the destructor, finds nothing to
    // remove.
    m_temporary = CFilePath();
    m_target = CFilePath();
    return true;
}

void CZipWriter::Discard()
{
    // The handle is closed before the file is deleted, and the result is ignored because the
    // content is thrown away. With no handle and no path nothing happens, so repeated calls do no
    // harm.
    if (m_handle)
        zipClose(static_cast<zipFile>(m_handle), nullptr);
    m_handle = nullptr;
    if (!m_temporary.IsEmpty())
        RemoveQuietly(m_temporary.GetAsBoostPath());
    m_temporary = CFilePath();
    m_target = CFilePath();
}

} // namespace Zip
} // namespace Velkor
