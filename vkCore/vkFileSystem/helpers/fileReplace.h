#pragma once

// Writing a file through a temporary file in the same folder that is renamed
// over the target once it is complete.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkFileSystem/helpers/temporaryCleanup.h"

#include <boost/filesystem/path.hpp>

#include <string>

namespace Velkor
{
namespace FileDetail
{

// Writes length bytes to target. On failure the target is untouched, the
// temporary file is gone and error holds the system's reason.
bool WriteFileReplacing(const boost::filesystem::path& target, const char* data, size_t length, std::string& error);

// Writes a file piece by piece the same way: Open makes the temporary file beside the target (an
// unnamed file where the filesystem has them, so that even a killed run leaves nothing; else
// ".NAME.XXXXXXXXXX.tmp"), Write appends, Commit syncs, names the file, closes and renames it over
// the target. Until Commit succeeds the target is untouched; a writer that is not committed removes
// its temporary file. Every 8 MiB written to a file that Commit syncs, Write asks the system to
// start writing them out, so that the sync waits for little more than the last of them. A target
// that is a device or a pipe is written into directly; a folder, and
// a file the user may not write or whose write bits are all off, are refused. A named temporary
// file is locked while it is written and removed on the stopping signals (TemporaryCleanup); Open
// first removes the target's temporary files that no live process holds.
class CReplacingFileWriter
{
public:
    explicit CReplacingFileWriter(const boost::filesystem::path& target);
    ~CReplacingFileWriter();
    VK_NO_COPY(CReplacingFileWriter);

    bool Open(std::string& error);
    // False from the first failure on; Error() tells the reason.
    bool Write(const char* data, size_t length);
    bool Commit(std::string& error);
    // Drops what was written; the target stays as it was.
    void Abort();
    const std::string& Error() const { return m_error; }

private:
    boost::filesystem::path m_target;
    boost::filesystem::path m_resolved;
    boost::filesystem::path m_temporary;
    TemporaryCleanup::CRegistration m_registration;
    int m_fd = -1;
    bool m_special = false;
    // Whether written stretches are handed to the system's writeback, the bytes written, and
    // those handed so far.
    bool m_writeback = false;
    unsigned long long m_written = 0;
    unsigned long long m_handed = 0;
    bool m_failed = false;
    std::string m_error;
};

// A folder whose files never outlive the run (a CTemporaryDirectory's), while the object lives:
// a file written below it is renamed into place without a sync to disk first and without the
// search for stale temporary files, which only files meant to survive a crash, in folders other
// runs share, need. The rename still leaves no half-written file.
class CScratchFolder
{
public:
    explicit CScratchFolder(const boost::filesystem::path& folder);
    ~CScratchFolder();
    VK_NO_COPY(CScratchFolder);

private:
    std::string m_folder;
};

// Whether the file lies below a live scratch folder.
bool IsInScratchFolder(const boost::filesystem::path& file);

// Whether writers make unnamed temporary files where the filesystem has them (the default); off,
// every temporary file is a named one, as on filesystems without them.
void SetUnnamedTemporaries(bool allowed);

// Copies the content and permission bits of source to target the same way.
bool CopyFileReplacing(const boost::filesystem::path& source, const boost::filesystem::path& target,
                       std::string& error);

// Creates a new file exclusively (it must not exist yet) with the given mode
// (the process's umask applies). EEXIST is reported through alreadyExists.
bool CreateFileExclusive(const boost::filesystem::path& path, unsigned mode, bool& alreadyExists, std::string& error);

} // namespace FileDetail
} // namespace Velkor
