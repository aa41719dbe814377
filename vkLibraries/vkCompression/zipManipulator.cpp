/*
 * Edits a zip archive through one cached CZipReader and an index of its entries, both filled when
 * first needed, and through CZipWriter objects that build a whole new archive and commit it over
 * the old one. Open probes the file and records the mode and password that later calls test. An
 * add looks its name up in the index: a new name goes behind a copy of the archive, a known one
 * leads to a rewrite that copies the other entries raw. Both ways drop the reader before the
 * commit, so the next access opens the new file.
 */
#include "vkLibraries/vkCompression/zipManipulator.h"

#include "vkLibraries/vkCompression/zipArchive.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"

#include <cerrno>
#include <cstdio>
#include <limits>

namespace Velkor
{
namespace
{
// minizip's status of a file that is no zip archive.
const int kBadZipFile = -103;

// Probes the file by opening and closing it. The mode decides what is tested: "r+b" needs write
// access but keeps the content.
int OpenError(const vkPath& archive, const char* mode)
{
    // fopen need not set errno when it fails, so an old value is cleared first and -1 is returned
    // when no code was set; 0 then means only that the file opened.
    errno = 0;
    FILE* file = std::fopen(archive.GetAsBoostPath().string().c_str(), mode);
    if (!file)
        return errno ? errno : -1;
    std::fclose(file);
    return 0;
}

// An archive of no entries: only the end record (and its comment). minizip opens none.
bool IsEmptyArchive(const vkPath& archive)
{
    const XString bytes = CFileHelper::LoadStringFromFileA(archive, 65535 + 22);
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.GetString());
    const size_t size = bytes.GetLength();
    // The size test stands first because it guards the reads up to data[21]. The comment length is
    // stored low byte first: 5 and 1 give 5 + 256 = 261, so such a file must be exactly 283 bytes
    // long.
    return size >= 22 && data[0] == 'P' && data[1] == 'K' && data[2] == 5 && data[3] == 6 &&
           static_cast<size_t>(data[20] | (data[21] << 8)) == size - 22;
}

// The offset of the first entry's record: positions are kept relative to it, since the
// central directory moves when entries are added before it.
uint64_t FirstRecordOffset(Zip::CZipReader& reader)
{
    // Moves the reader's cursor, so a caller must set its own position afterwards.
    Zip::stZipPosition first;
    if (reader.GoToFirstEntry() && reader.GetCurrentPosition(first))
        return first.m_offset;
    return 0;
}
} // namespace

CZipManipulator::CZipManipulator() : m_password(String::NullString()), m_open(false), m_openMode(enmRead) {}

CZipManipulator::~CZipManipulator()
{
    Close();
}

int CZipManipulator::GetOpenMode(EnmMode mode)
{
    switch (mode)
    {
    case enmRead: return 0x01;
    case enmCreate: return 0x0A;
    case enmAppend: return 0x07;
    }
    VK_CHECK(false, "GetOpenMode");
    return 0;
}

void CZipManipulator::Open(vkPath archive, EnmMode mode, const XString& password)
{
    if (!VK_CHECK(!m_open, "Open"))
        return;
    if (mode == enmAppend && !CFileHelper::CheckIfFileExists(archive))
        mode = enmCreate;
    if (mode == enmCreate)
    {
        Zip::CZipWriter writer;
        if (!writer.Create(archive) || !writer.Commit())
            VK_THROW_EXCEPTION_MSG("Can't open zip file [%s] with error [%d]", archive, OpenError(archive, "ab"));
    }
    else
    {
        const int error = OpenError(archive, mode == enmRead ? "rb" : "r+b");
        if (error)
            VK_THROW_EXCEPTION_MSG("Can't open zip file [%s] with error [%d]", archive, error);
        std::unique_ptr<Zip::CZipReader> reader(new Zip::CZipReader());
        // minizip also refuses an archive without entries, so that case is told apart from a file
        // that is no zip; it opens with m_reader left null.
        if (!reader->Open(archive) && !IsEmptyArchive(archive))
            VK_THROW_EXCEPTION_MSG("Can't open zip stream with error [%d]", kBadZipFile);
        if (reader->IsOpen())
            m_reader = std::move(reader);
    }
    // Set after the last check, so an exception above leaves the object closed and ready for
    // another Open.
    m_openMode = mode;
    m_archivePath = archive;
    m_password = password;
    m_open = true;
}

void CZipManipulator::Close()
{
    if (!m_open)
        return;
    m_index.clear();
    m_reader.reset();
    m_archivePath = vkPath();
    m_password = String::NullString();
    m_open = false;
}

Zip::CZipReader* CZipManipulator::Reader()
{
    if (!m_reader)
    {
        // Stored in m_reader only once it is open, so an empty archive is tried anew on each call.
        // A closed manipulator raises here.
        std::unique_ptr<Zip::CZipReader> reader(new Zip::CZipReader());
        if (!m_open || (!reader->Open(m_archivePath) && !IsEmptyArchive(m_archivePath)))
            VK_THROW_EXCEPTION_MSG("Can't open zip stream with error [%d]", kBadZipFile);
        if (!reader->IsOpen())
            return nullptr;
        m_reader = std::move(reader);
    }
    return m_reader.get();
}

// An empty m_index stands for "not built yet", so an archive without entries is looked at again on
// each call.
void CZipManipulator::BuildFileIndexIfNotExists()
{
    if (!m_index.empty())
        return;
    Zip::CZipReader* opened = Reader();
    if (!opened)
        return;
    Zip::CZipReader& reader = *opened;
    // With records at 5000 and 5080 the second is kept as 80; when an added entry moves the
    // directory to 7000, it is found at 7080.
    const uint64_t base = FirstRecordOffset(reader);
    for (bool more = reader.GoToFirstEntry(); more; more = reader.GoToNextEntry())
    {
        Zip::stZipEntry entry;
        Zip::stZipPosition position;
        if (!reader.GetCurrentEntry(entry) || !reader.GetCurrentPosition(position))
            VK_THROW_EXCEPTION_MSG("Can't read the entries of zip file [%s]", m_archivePath);
        stInnerFile record;
        record.m_path = vkPath(entry.m_name);
        record.m_entryPosition = static_cast<int64_t>(position.m_offset - base);
        record.m_uncompressedSize = static_cast<int64_t>(entry.m_size);
        record.m_entryNumber = static_cast<int64_t>(position.m_number);
        m_index.push_back(record);
    }
    // The loop also ends when GoToNextEntry fails early. With 10 entries stated and 7 read, the
    // index is emptied before the exception, since a filled one would pass for complete on the
    // next call.
    uint64_t count = 0;
    if (reader.GetEntryCount(count) && count != m_index.size())
    {
        m_index.clear();
        VK_THROW_EXCEPTION_MSG("Can't read the entries of zip file [%s]", m_archivePath);
    }
}

const std::vector<CZipManipulator::stInnerFile>& CZipManipulator::GetInnerFiles()
{
    BuildFileIndexIfNotExists();
    return m_index;
}

// Takes the count from the central directory and not from m_index, so entries added after the
// index was built are included.
size_t CZipManipulator::GetInnerFilesCount()
{
    uint64_t count = 0;
    if (Zip::CZipReader* reader = Reader())
        reader->GetEntryCount(count);
    return static_cast<size_t>(count);
}

// Returns the first match in archive order. The pointer leads into m_index and is dead after Close
// or a rewrite.
const CZipManipulator::stInnerFile* CZipManipulator::FindFile(vkPath name)
{
    BuildFileIndexIfNotExists();
    for (const stInnerFile& record : m_index)
        if (record.m_path == name)
            return &record;
    return nullptr;
}

XString CZipManipulator::ExtractToBuffer(size_t index)
{
    BuildFileIndexIfNotExists();
    const int place = static_cast<int>(index);
    if (index >= m_index.size())
        VK_THROW_EXCEPTION_MSG("Can't go to position [%d]", place);
    const stInnerFile& record = m_index[index];
    Zip::CZipReader& reader = *Reader();
    Zip::stZipPosition position;
    // FirstRecordOffset has to run before GoToPosition, as it leaves the cursor on the first
    // entry. The path comparison below catches an index that no longer fits the archive.
    position.m_offset = FirstRecordOffset(reader) + static_cast<uint64_t>(record.m_entryPosition);
    position.m_number = static_cast<uint64_t>(record.m_entryNumber);
    Zip::stZipEntry entry;
    if (!reader.GoToPosition(position) || !reader.GetCurrentEntry(entry) || !(vkPath(entry.m_name) == record.m_path))
        VK_THROW_EXCEPTION_MSG("Can't go to position [%d]", place);
    XString content;
    if (!reader.ReadCurrent(content, static_cast<size_t>(record.m_uncompressedSize), GetZipPassword()))
        VK_THROW_EXCEPTION_MSG("can't read zip entry [%d]", place);
    return content;
}

void CZipManipulator::ExtractFile(size_t index, vkPath output, EnmOutputPathMode mode)
{
    BuildFileIndexIfNotExists();
    vkPath target = output;
    // An index out of range skips the join and is reported by ExtractToBuffer below.
    if (mode != enmExactPath && index < m_index.size())
    {
        // Both joins are checked: a file name may still be ".." or empty.
        const XString inner = mode == enmKeepInnerPath ? m_index[index].m_path.GetAsString()
                                                       : m_index[index].m_path.GetFilename().GetAsString();
        target = Zip::GetEntryTarget(output, inner);
        // Here the output folder is tested against the target: true means the target is that
        // folder or one of its parents, as with the inner path "a/..", and so cannot be a file in
        // it.
        if (Zip::IsPathInsideFolder(output, target))
            VK_THROW_EXCEPTION_MSG("Zip entry [%s] lies outside the extraction folder", inner);
    }
    // The content is read in full before a folder is made, so a wrong password or a damaged entry
    // leaves nothing on disk.
    const XString content = ExtractToBuffer(index);
    const vkPath folder = target.GetPath();
    if (!folder.IsEmpty())
        CDirectoryHelper::CreateDirectoryPath(folder);
    if (!CFileHelper::SaveStringToFileANSI(target, content))
        VK_THROW_EXCEPTION_MSG("Can't extract zip entry [%d] to [%s]", static_cast<int>(index), target);
}

// Create and append mode both pass. RemoveFile makes its own mode test instead, so entries can be
// removed while a password is set.
void CZipManipulator::CheckWritable(const vkPath& name) const
{
    if (!m_open || m_openMode == enmRead)
        VK_THROW_EXCEPTION_MSG("Can't add [%s] to zip file [%s] opened for reading", name, m_archivePath);
    // Debian's minizip writes no WinZip AES entries, and the traditional cipher protects nothing.
    if (GetZipPassword())
        VK_THROW_EXCEPTION_MSG("Can't add [%s] to zip file [%s]: encrypted entries cannot be written", name,
                               m_archivePath);
}

void CZipManipulator::AddFile(vkPath source, vkPath name)
{
    stInternalFileRef reference;
    reference.m_sourcePath = source;
    InternalAddFileOrBuffer(reference, name);
}

void CZipManipulator::AddBuffer(const XString& data, vkPath name)
{
    AddBuffer(data.GetString(), data.GetLength(), name);
}

void CZipManipulator::AddBuffer(const char* data, size_t size, vkPath name)
{
    stInternalFileRef reference;
    // A null m_data would select the file source, so null data becomes an empty string. The
    // pointer is only borrowed for the length of this call.
    reference.m_data = data ? data : "";
    reference.m_size = static_cast<int64_t>(size);
    InternalAddFileOrBuffer(reference, name);
}

namespace
{
bool WriteSource(Zip::CZipWriter& writer, const CZipManipulator::stInternalFileRef& source, const vkPath& name)
{
    const XString entryName = name.GetAsString();
    if (source.m_data)
        return writer.AddBuffer(entryName, XString(source.m_data, static_cast<size_t>(source.m_size)));
    return writer.AddFile(entryName, source.m_sourcePath);
}
} // namespace

void CZipManipulator::InternalAddFileOrBuffer(stInternalFileRef& source, vkPath name)
{
    CheckWritable(name);
    if (!source.m_data && !CFileHelper::CheckIfFileExists(source.m_sourcePath))
        VK_THROW_EXCEPTION_MSG("Can't add [%s] to zip file [%s]: no file [%s]", name, m_archivePath,
                               source.m_sourcePath);
    if (const stInnerFile* found = FindFile(name))
    {
        // The number is passed by value, because the rewrite clears m_index and with it the record
        // behind found.
        InternalRemoveOrReplaceFile(found->m_entryNumber, &source, name);
        return;
    }
    m_reader.reset();
    Zip::CZipWriter writer;
    // Append must open the existing archive, which minizip refuses when it has no entries, so an
    // empty one is created anew.
    const bool started = IsEmptyArchive(m_archivePath) ? writer.Create(m_archivePath) : writer.Append(m_archivePath);
    if (!started || !WriteSource(writer, source, name) || !writer.Commit())
        VK_THROW_EXCEPTION_MSG("Can't add [%s] to zip file [%s]", name, m_archivePath);
}

// A name that is not in the archive raises nothing and causes no rewrite.
void CZipManipulator::RemoveFile(vkPath name)
{
    if (!m_open || m_openMode == enmRead)
        VK_THROW_EXCEPTION_MSG("Can't remove [%s] from zip file [%s] opened for reading", name, m_archivePath);
    if (const stInnerFile* found = FindFile(name))
        InternalRemoveOrReplaceFile(found->m_entryNumber, nullptr, name);
}

// Leaves out the entry with the given number; a source, when given, is written after the copied
// entries, so a replaced entry moves to the end.
void CZipManipulator::InternalRemoveOrReplaceFile(int64_t entryNumber, stInternalFileRef* source, const vkPath& name)
{
    // A rewrite follows a look-up in the index, so the archive holds entries.
    Zip::CZipReader& reader = *Reader();
    Zip::CZipWriter writer;
    // The reader can go on reading this same path, since the writer fills a temporary file until
    // Commit.
    if (!writer.Create(m_archivePath))
        VK_THROW_EXCEPTION_MSG("Can't open zip stream with error [%d]", OpenError(m_archivePath, "ab"));
    // Every other entry is copied as it is stored, without decompressing it.
    int64_t number = 0;
    // The number advances for the skipped entry too: removing entry 1 of 4 copies 0, 2 and 3 and
    // ends at 4.
    for (bool more = reader.GoToFirstEntry(); more; more = reader.GoToNextEntry(), ++number)
    {
        if (number == entryNumber)
            continue;
        Zip::stZipRawEntry entry;
        if (!reader.ReadCurrentRaw(entry) || !writer.AddRawEntry(entry))
            VK_THROW_EXCEPTION_MSG("Can't copy entry [%d] of zip file [%s]", static_cast<int>(number), m_archivePath);
    }
    // If the walk broke off early, a commit would lose the entries not yet reached.
    uint64_t count = 0;
    if (!reader.GetEntryCount(count) || count != static_cast<uint64_t>(number))
        VK_THROW_EXCEPTION_MSG("Can't read the entries of zip file [%s]", m_archivePath);
    if (source && !WriteSource(writer, *source, name))
        VK_THROW_EXCEPTION_MSG("Can't add [%s] to zip file [%s]", name, m_archivePath);
    // The reference reader is dead from here on.
    m_reader.reset();
    if (!writer.Commit())
        VK_THROW_EXCEPTION_MSG("Can't add [%s] to zip file [%s]", name, m_archivePath);
    // Offsets and numbers behind the left-out entry have changed, so the next look-up must build
    // the index again.
    m_index.clear();
    if (m_openMode == enmCreate)
        m_openMode = enmAppend;
}

// Null for an empty password is what lets CheckWritable allow an add. The pointer belongs to
// m_password and does not outlast Close.
const char* CZipManipulator::GetZipPassword() const
{
    return m_password.IsNullOrEmpty() ? nullptr : m_password.GetString();
}
} // namespace Velkor
