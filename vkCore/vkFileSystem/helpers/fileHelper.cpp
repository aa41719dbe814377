#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/file/diskFile.h"
#include "vkCore/vkFileSystem/file/memoryMappedFile.h"
#include "vkCore/vkFileSystem/filePath/pathText.h"
#include "vkCore/vkFileSystem/helpers/fileReplace.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Conversion/StringConversionBuffers.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"
#include "vkCore/vkTime/time/time.h"
#include "vkCore/vkTime/time/timeHelper.h"

#include <boost/filesystem.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = boost::filesystem;

namespace Velkor
{

using FsText::Str;
using FsText::X;

namespace
{

bool IsCodePageCopied(const char* codePage)
{
    return codePage && (std::strcmp(codePage, "UTF-8") == 0 || std::strcmp(codePage, "ASCII") == 0);
}

// The bytes as they stand for "UTF-8" and "ASCII"; any other name is a failed check.
XString ConvertBytes(const char* bytes, size_t count, const char* codePage)
{
    if (!VK_CHECK(IsCodePageCopied(codePage), "ConvertToXString"))
        return XString("");
    if (!bytes || count == 0)
        return XString("");
    return XString(bytes, count);
}

XString Separator(const XString& extension)
{
    if (extension.IsNull())
        return XString("");
    const std::string ext = Str(extension);
    if (!ext.empty() && ext[0] == '.')
        return XString("");
    return XString(".");
}

XString ExtensionText(const XString& extension)
{
    return extension.IsNull() ? XString("") : extension;
}

// Creates the file exclusively at the first free candidate; raises when the
// file cannot be created for another reason than an existing name.
template <class TCandidate>
CFilePath CreateFirstFree(TCandidate candidate)
{
    for (unsigned long attempt = 0;; ++attempt)
    {
        const CFilePath path = candidate(attempt);
        boost::system::error_code ec;
        const CFilePath folder = path.GetPath();
        if (!folder.IsEmpty())
            fs::create_directories(folder.GetAsBoostPath(), ec);
        bool exists = false;
        std::string error;
        if (FileDetail::CreateFileExclusive(path.GetAsBoostPath(), 0666, exists, error))
            return path;
        if (!exists || attempt > 100000)
            VK_THROW_EXCEPTION_MSG("Can't create new file [%ts].", path);
    }
}

bool SameFile(const CFilePath& a, const CFilePath& b)
{
    boost::system::error_code ec;
    return fs::equivalent(a.GetAsBoostPath(), b.GetAsBoostPath(), ec) && !ec;
}

} // namespace

bool CFileHelper::CheckIfFileExists(CFilePath path)
{
    if (path.IsEmpty())
        return false;
    // A path that cannot be resolved (a loop of links, say) names no file; it does not raise.
    boost::system::error_code error;
    return fs::is_regular_file(fs::status(path.GetAsBoostPath(), error));
}

bool CFileHelper::CheckIfPathExists(CFilePath path)
{
    if (path.IsEmpty())
        return false;
    boost::system::error_code error;
    return fs::exists(fs::status(path.GetAsBoostPath(), error));
}

CFileHelper::stReadability CFileHelper::GetReadability(CFilePath path)
{
    if (path.IsEmpty())
        return {enmMissing, ENOENT};
    const std::string onDisk = path.GetPathOnDisk();
    const char* text = onDisk.c_str();
    struct stat info;
    if (::stat(text, &info) != 0)
    {
        const int error = errno;
        struct stat own;
        if (error == ENOENT && ::lstat(text, &own) == 0 && S_ISLNK(own.st_mode))
            return {enmDanglingLink, error};
        if (error == ENOENT)
            return {enmMissing, error};
        return {error == ENOTDIR ? enmUnderNonFolder : enmUnresolvable, error};
    }
    if (S_ISDIR(info.st_mode))
        return {enmFolder, 0};
    if (!S_ISREG(info.st_mode))
        return {enmNotRegularFile, 0};
    const int descriptor = ::open(text, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return {enmNotOpenable, errno};
    ::close(descriptor);
    return {enmReadable, 0};
}

bool CFileHelper::CheckIfFileIsSymlink(CFilePath path)
{
    if (path.IsEmpty())
        return false;
    return fs::is_symlink(fs::symlink_status(path.GetAsBoostPath()));
}

int CFileHelper::GetFileSystemElementType(CFilePath path)
{
    if (path.IsEmpty())
        return enmNotExists;
    const fs::file_status status = fs::status(path.GetAsBoostPath());
    if (fs::is_regular_file(status))
        return enmRegularFile;
    if (fs::is_directory(status))
        return enmDirectory;
    if (!fs::exists(status))
        return enmNotExists;
    return enmOther;
}

unsigned long CFileHelper::GetFileSize(CFilePath path)
{
    if (!CheckIfPathExists(path))
        return 0;
    const unsigned long size = (unsigned long)fs::file_size(path.GetAsBoostPath());
    if (size == 0 && CheckIfFileIsSymlink(path))
        return GetFileSize(CFilePath(fs::read_symlink(path.GetAsBoostPath())));
    return size;
}

bool CFileHelper::CompareFiles(CFilePath path1, CFilePath path2)
{
    if (!CheckIfFileExists(path1) || !CheckIfFileExists(path2))
        return false;
    const unsigned long size = GetFileSize(path1);
    if (size != GetFileSize(path2))
        return false;
    if (size == 0 || path1 == path2)
        return true;
    CMemoryMappedFile first(path1);
    CMemoryMappedFile second(path2);
    bool equal = first.GetSize() == second.GetSize();
    if (equal)
    {
        const char* a = first.GetMemMappedDataNotTerminatedByNull();
        const char* b = second.GetMemMappedDataNotTerminatedByNull();
        equal = a && b && std::memcmp(a, b, first.GetSize()) == 0;
    }
    first.Close();
    second.Close();
    return equal;
}

CTime CFileHelper::GetLastModifiedTime(CFilePath path)
{
    const std::time_t seconds = fs::last_write_time(path.GetAsBoostPath());
    return CTime::FromTimestamp(seconds, CTime::TimestampUtc);
}

void CFileHelper::SetLastModifiedTime(CFilePath path, const CTime& time)
{
    fs::last_write_time(path.GetAsBoostPath(), std::time_t(time.GetTimestamp(CTime::TimestampUtc)));
}

bool CFileHelper::CopyFile(CFilePath source, CFilePath target)
{
    std::string error;
    if (!FileDetail::CopyFileReplacing(source.GetAsBoostPath(), target.GetAsBoostPath(), error))
        VK_THROW_EXCEPTION_MSG("Can't copy file [%ts] to [%ts]. Error: %ts", source, target, XString(error.c_str()));
    return true;
}

bool CFileHelper::MoveFile(CFilePath source, CFilePath target)
{
    // Moving a file onto itself must not end in deleting it.
    if (SameFile(source, target))
        return true;
    std::string error;
    if (!FileDetail::CopyFileReplacing(source.GetAsBoostPath(), target.GetAsBoostPath(), error))
        VK_THROW_EXCEPTION_MSG("Can't move file [%ts] to [%ts]. Error: %ts", source, target, XString(error.c_str()));
    DeleteFile(source, true);
    return true;
}

bool CFileHelper::RenameFile(CFilePath source, CFilePath target)
{
    // rename() replaces a file at the target in one step; a folder there makes it fail.
    boost::system::error_code ec;
    fs::rename(source.GetAsBoostPath(), target.GetAsBoostPath(), ec);
    if (ec)
        VK_THROW_EXCEPTION_MSG("Can't rename file [%ts] to [%ts]. Error: %ts", source, target,
                               XString(ec.message().c_str()));
    return true;
}

bool CFileHelper::AppendFile(CFilePath source, CFilePath target)
{
    if (!CheckIfFileExists(source))
        return false;
    if (!CheckIfFileExists(target))
        return CopyFile(source, target);
    if (GetFileSize(source) == 0 && !CheckIfFileIsSymlink(source))
        return true;
    CMemoryMappedFile input(source);
    const char* data = input.GetMemMappedDataNotTerminatedByNull();
    const size_t size = input.GetSize();
    if (!data || size == 0)
        return true;
    CDiskFile output(target, CAbstractFile::enmReadAppend);
    if (!output.IsOpen())
        return false;
    output.Seek(0, CAbstractFile::enmEnd);
    output.Write(data, size);
    output.Flush();
    const bool ok = output.IsGood();
    output.Close();
    return ok;
}

void CFileHelper::ReplaceFileContent(CFilePath source, CFilePath destination)
{
    if (!CheckIfFileExists(source))
        VK_THROW_EXCEPTION_MSG("Can't replace content of destination file[%s] when source file [%s] doesn't exist",
                               destination, source);
    if (!CheckIfFileExists(destination))
        VK_THROW_EXCEPTION_MSG("Can't replace destination file content. Destination file [%s] doesn't exists.",
                               destination);
    // Truncating the file that is mapped for reading would pull the pages away.
    if (SameFile(source, destination))
        return;
    CMemoryMappedFile input(source);
    CDiskFile output(destination, CAbstractFile::enmWrite);
    if (!output.IsOpen())
        VK_THROW_EXCEPTION_MSG("Can't open destination file [%s] for write", destination);
    output.Seek(0, CAbstractFile::enmBegin);
    const char* data = input.GetMemMappedDataNotTerminatedByNull();
    if (data && input.GetSize())
        output.Write(data, input.GetSize());
    output.Close();
}

bool CFileHelper::DeleteFile(CFilePath path, bool raiseOnError)
{
    if (!CheckIfPathExists(path))
        return true;
    boost::system::error_code ec;
    const bool removed = fs::remove(path.GetAsBoostPath(), ec);
    if (ec)
    {
        if (raiseOnError)
            VK_THROW_EXCEPTION_MSG("Can't delete file [%ts]. Error: %ts", path, XString(ec.message().c_str()));
        return false;
    }
    return removed;
}

bool CFileHelper::CreateEmptyFile(CFilePath path)
{
    const CFilePath folder = path.GetPath();
    if (!folder.IsEmpty())
        fs::create_directories(folder.GetAsBoostPath());
    CDiskFile file(path, CAbstractFile::enmWrite);
    const bool open = file.IsOpen();
    file.Close();
    return open;
}

bool CFileHelper::CreateNullFile(CFilePath path, unsigned long size)
{
    if (!CreateEmptyFile(path))
        return false;
    fs::resize_file(path.GetAsBoostPath(), size);
    return true;
}

bool CFileHelper::CreateSymlink(CFilePath link, CFilePath target)
{
    boost::system::error_code ec;
    if (fs::is_directory(target.GetAsBoostPath(), ec))
        fs::create_directory_symlink(target.GetAsBoostPath(), link.GetAsBoostPath());
    else
        fs::create_symlink(target.GetAsBoostPath(), link.GetAsBoostPath());
    return true;
}

void CFileHelper::SetFilePermissions(CFilePath path, int owner, int group, int others)
{
    auto bits = [](int flags, int shift) {
        int mode = 0;
        if (flags & 1)
            mode |= 4;
        if (flags & 2)
            mode |= 2;
        if (flags & 4)
            mode |= 1;
        return mode << shift;
    };
    const int mode = bits(owner, 6) | bits(group, 3) | bits(others, 0);
    fs::permissions(path.GetAsBoostPath(), fs::perms(mode));
}

bool CFileHelper::SaveBufferToFile(CFilePath path, const char* buffer, unsigned long length)
{
    if (path.IsEmpty())
        return false;
    if (length == 0)
    {
        const CFilePath folder = path.GetPath();
        boost::system::error_code ec;
        if (!folder.IsEmpty())
            fs::create_directories(folder.GetAsBoostPath(), ec);
        if (ec)
            return false;
    }
    std::string error;
    return FileDetail::WriteFileReplacing(path.GetAsBoostPath(), buffer, length, error);
}

CFilePath CFileHelper::CreateFileName(CFilePath folder, XString name, XString extension)
{
    XString text;
    text.Format("%ts%ts%ts", name, Separator(extension), ExtensionText(extension));
    return CFilePath(folder, CFilePath(text));
}

CFilePath CFileHelper::GetUniqueFileOrdered(CFilePath folder, XString name, XString extension)
{
    CFilePath candidate = CreateFileName(folder, name, extension);
    for (int counter = 2; CheckIfFileExists(candidate); ++counter)
    {
        XString text;
        text.Format("%ts-%d%ts%ts", name, counter, Separator(extension), ExtensionText(extension));
        candidate = CFilePath(folder, CFilePath(text));
    }
    return candidate;
}

CFilePath CFileHelper::GetUniqueFile(CFilePath folder, XString name, XString extension)
{
    for (;;)
    {
        XString text;
        text.Format("%ts-%lld%ts%ts", name, (long long)CTimeHelper::GetTickCount64(), Separator(extension),
                    ExtensionText(extension));
        const CFilePath candidate(folder, CFilePath(text));
        if (!CheckIfFileExists(candidate))
            return candidate;
    }
}

CFilePath CFileHelper::CreateUniqueFileOrdered(CFilePath folder, XString name, XString extension)
{
    return CreateFirstFree([&](unsigned long attempt) {
        if (attempt == 0)
            return GetUniqueFileOrdered(folder, name, extension);
        XString text;
        text.Format("%ts-%d%ts%ts", name, int(attempt + 1), Separator(extension), ExtensionText(extension));
        return CFilePath(folder, CFilePath(text));
    });
}

CFilePath CFileHelper::CreateUniqueFile(CFilePath folder, XString name, XString extension)
{
    return CreateFirstFree([&](unsigned long) { return GetUniqueFile(folder, name, extension); });
}

CFilePath CFileHelper::CreateUniqueTemporaryFile(XString prefix, XString extension)
{
    const XString name = prefix.IsNull() ? XString("tmp") : prefix;
    XString suffix;
    suffix.Format("%ts%ts", Separator(extension), ExtensionText(extension));
    const CFilePath folder(fs::temp_directory_path());
    const std::string pattern = Str(CFilePath(folder, CFilePath(name + "-XXXXXX" + suffix)).GetAsStringRef());
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    const int fd = ::mkstemps(buffer.data(), int(Str(suffix).size()));
    if (fd < 0)
        VK_THROW_EXCEPTION_MSG("Can't create new file [%ts].", CFilePath(pattern.c_str()));
    ::close(fd);
    return CFilePath(buffer.data());
}

XString CFileHelper::GenerateTimeStamp()
{
    return CTime::GetNow().ToString("%Y%m%d-%H%M%S");
}

namespace
{
// The file's first length bytes (all with (unsigned long)-1) as text; taken
// unchanged, or through ConvertBytes when convert is set.
XString LoadMappedText(CFilePath path, bool convert, const char* codePage, unsigned long length)
{
    if (!CFileHelper::CheckIfFileExists(path))
        return XString("");
    if (CFileHelper::GetFileSize(path) == 0 && !CFileHelper::CheckIfFileIsSymlink(path))
        return XString("");
    CMemoryMappedFile file(path);
    const char* data = file.GetMemMappedDataNotTerminatedByNull();
    size_t count = file.GetSize();
    if (length != (unsigned long)-1 && length < count)
        count = length;
    XString result =
        convert ? ConvertBytes(data, count, codePage) : (data && count ? XString(data, count) : XString(""));
    file.Close();
    return result;
}
} // namespace

void CFileHelper::RequireReadableFile(CFilePath path, const char* kind)
{
    if (!CheckIfFileExists(path))
        VK_THROW_EXCEPTION_MSG("Error loading %s file [%ts], file not found", kind, path);
    const int descriptor = ::open(path.GetPathOnDisk().c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        VK_THROW_EXCEPTION_MSG("Can't read %s file [%ts]: %s", kind, path, std::strerror(errno));
    ::close(descriptor);
}

XString CFileHelper::LoadStringFromFileA(CFilePath path, unsigned long length)
{
    return LoadMappedText(path, false, nullptr, length);
}

XString CFileHelper::LoadStringFromFileA2W(CFilePath path, const char* codePage, unsigned long length)
{
    return LoadMappedText(path, true, codePage, length);
}

XString CFileHelper::LoadStringFromFileUTF8(CFilePath path, unsigned long length)
{
    return LoadStringFromFileA2W(path, "UTF-8", length);
}

XString CFileHelper::LoadStringFromFileANSI(CFilePath path, unsigned long length)
{
    return LoadStringFromFileA2W(path, "ASCII", length);
}

XString CFileHelper::LoadStringFromFileA2W(XAbstractFile file, const char* codePage, unsigned long length)
{
    if (!file || file->GetSize() == 0)
        return XString("");
    const char* data = nullptr;
    const size_t read = file->Read(&data, file->GetSize());
    if (read == size_t(-1))
        return XString("");
    size_t count = read;
    if (length != (unsigned long)-1 && length < count)
        count = length;
    return ConvertBytes(data, count, codePage);
}

XString CFileHelper::LoadStringFromFileUTF8(XAbstractFile file, unsigned long length)
{
    return LoadStringFromFileA2W(file, "UTF-8", length);
}

XString CFileHelper::LoadStringFromFileANSI(XAbstractFile file, unsigned long length)
{
    return LoadStringFromFileA2W(file, "ASCII", length);
}

XString CFileHelper::LoadStringFromFileUnicode(CFilePath path)
{
    if (!CheckIfFileExists(path))
        return XString("");
    if (GetFileSize(path) == 0 && !CheckIfFileIsSymlink(path))
        return XString("");
    CMemoryMappedFile file(path);
    const char* data = file.GetMemMappedDataNotTerminatedByNull();
    const size_t size = file.GetSize();
    if (!data || size == 0)
        return XString("");
    // Every UTF-16 unit gives at most three UTF-8 bytes.
    std::vector<char> buffer((size / 2) * 3 + 4);
    const size_t count =
        String::CStringConversionBuffers::ConvertBuffer(data, size, "UTF-16", buffer.data(), buffer.size(), "UTF-8");
    file.Close();
    return count ? XString(buffer.data(), count) : XString("");
}

bool CFileHelper::SaveStringToFileA(CFilePath path, const XString& text)
{
    const std::string bytes = Str(text);
    return SaveBufferToFile(path, bytes.data(), (unsigned long)bytes.size());
}

bool CFileHelper::SaveStringToFileANSI(CFilePath path, const XString& text)
{
    return SaveStringToFileA(path, text);
}

bool CFileHelper::SaveStringToFileUTF8(CFilePath path, const XString& text)
{
    return SaveStringToFileA(path, text);
}

bool CFileHelper::SaveStringToFileUnicode(CFilePath path, const XString& text, bool writeByteOrderMark)
{
    const std::string bytes = Str(text);
    // Every UTF-8 byte gives at most one UTF-16 unit.
    std::vector<char> buffer(bytes.size() * 2 + 4);
    size_t offset = 0;
    if (writeByteOrderMark)
    {
        buffer[0] = char(0xFF);
        buffer[1] = char(0xFE);
        offset = 2;
    }
    size_t units = 0;
    if (!bytes.empty())
        units = String::CStringConversionBuffers::ConvertBuffer(
            bytes.data(), bytes.size(), "UTF-8", buffer.data() + offset, buffer.size() - offset, "UTF-16");
    return SaveBufferToFile(path, buffer.data(), (unsigned long)(units * 2 + offset));
}

bool CFileHelper::AppendStringToFile(CFilePath path, const XString& text)
{
    const std::string content = Str(LoadStringFromFileA(path, (unsigned long)-1)) + Str(text);
    return SaveBufferToFile(path, content.data(), (unsigned long)content.size());
}

std::listEx<CFilePath> CFileHelper::ParseEnvironemntSearchPaths(const XString& text)
{
    std::listEx<CFilePath> result;
    if (text.IsNull())
        return result;
    CStringTokenizer tokenizer;
    tokenizer.ParseString(text.GetString(), ";", "\"", true);
    const vkListString items = tokenizer.GetAsListString(false);
    for (const XString& item : items)
    {
        if (!item.IsNullOrEmpty())
            result.push_back(CFilePath(item));
    }
    return result;
}

CFilePath CFileHelper::FindRelativeFileNameInSearchPaths(CFilePath name, const std::listEx<CFilePath>& paths)
{
    for (const CFilePath& folder : paths)
    {
        const CFilePath candidate(folder, name);
        if (CheckIfFileExists(candidate))
            return candidate;
    }
    return CFilePath();
}

} // namespace Velkor
