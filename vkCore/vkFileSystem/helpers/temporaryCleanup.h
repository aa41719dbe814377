#pragma once

// Temporary files and folders that a run leaves behind when it is stopped: the paths registered
// here are removed when the process ends on SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM,
// SIGUSR1 or SIGUSR2, and a temporary is marked as held
// by an exclusive lock on an open descriptor, so that a later run removes only the ones no live
// process holds.

#include "vkCore/vkDebug/noCopy.h"

#include <boost/filesystem/path.hpp>

#include <string>

namespace Velkor
{
namespace TemporaryCleanup
{

// A path removed by the signal handlers while the object lives (a folder with everything in
// it). At most a few dozen paths are registered at once; one past that, or a path longer
// than the handlers keep, is not registered.
class CRegistration
{
public:
    CRegistration() = default;
    CRegistration(const boost::filesystem::path& path, bool folder);
    ~CRegistration();
    CRegistration(CRegistration&& other) noexcept;
    CRegistration& operator=(CRegistration&& other) noexcept;
    VK_NO_COPY(CRegistration);

    bool IsRegistered() const { return m_slot >= 0; }
    // The path is no longer removed on a signal (it was renamed or removed).
    void Release();

private:
    int m_slot = -1;
};

// A new folder "<system temporary folder>/PREFIX-PID-XXXXXX" (mode 0700), held by a locked file
// in it while the object lives, removed with everything in it when the object goes and by the
// signal handlers. Making one first removes the folders of that prefix that belong to this user
// and that no live process holds: what stopped runs left.
class CHeldTemporaryFolder
{
public:
    explicit CHeldTemporaryFolder(const std::string& prefix);
    ~CHeldTemporaryFolder();
    VK_NO_COPY(CHeldTemporaryFolder);

    bool IsValid() const { return !m_path.empty(); }
    // Why the folder could not be made.
    const std::string& GetError() const { return m_error; }
    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
    std::string m_error;
    int m_lock = -1;
    CRegistration m_registration;
};

// Removes the folders PREFIX-PID-XXXXXX in `base` that belong to this user and that no live
// process holds (a folder without its lock file only once it is a few seconds old).
void RemoveStaleHeldFolders(const boost::filesystem::path& base, const std::string& prefix);

// SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1 and SIGUSR2 remove the registered
// paths (files first, then folders) and then end the process by the signal's default action. A
// signal that the process was started ignoring stays ignored. SIGXFSZ is ignored, so a write past
// `ulimit -f` fails with EFBIG ("File too large"). Installed once; later calls do nothing.
void InstallSignalCleanup();

// True when the path is a registered temporary or lies in a registered folder: a file of the
// run's own, gone after it, which no message to the user should name.
bool IsRunTemporary(const std::string& path);

// Takes an exclusive lock on the descriptor without waiting; false when another open file
// holds one.
bool LockDescriptor(int fd);

// True when a live process holds the lock on the file; false for a file without one and for
// a file that cannot be opened.
bool IsHeld(const boost::filesystem::path& file);

// Removes a folder with everything in it, links not followed; false when something stays.
bool RemoveTree(const boost::filesystem::path& folder);

} // namespace TemporaryCleanup
} // namespace Velkor
