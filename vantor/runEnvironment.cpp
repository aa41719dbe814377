/*
 * Prepares the process's arguments and folders with plain C calls. Password values are overwritten
 * inside the argument strings, so their lengths and positions stay as they were. The folder checks
 * report a problem as returned text and leave it to the caller to end the run; only TMPDIR is
 * changed here, while the runtime folder is just returned.
 */
#include "vantor/runEnvironment.h"

#include "vkCore/vkMessageCenter/secretMask.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace Vantor
{
namespace RunEnvironment
{
namespace
{
const char kSecretKey[] = "password";

bool IsKeyAt(const char* text, size_t length, size_t at)
{
    // sizeof counts the closing zero byte, so the key length is 9 - 1 = 8.
    const size_t keyLength = sizeof(kSecretKey) - 1;
    if (at + keyLength > length)
        return false;
    // The cast matters: std::tolower is undefined for a negative char, which a byte of non-ASCII
    // text can be.
    for (size_t i = 0; i < keyLength; ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != kSecretKey[i])
            return false;
    return true;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int HideIn(char* text)
{
    const size_t length = std::strlen(text);
    int hidden = 0;
    for (size_t at = 0; at < length; ++at)
    {
        if (!IsKeyAt(text, length, at))
            continue;
        // In "Password = abc" the key is at 0, the scan starts at 8, finds '=' at 9, and the value
        // starts at 10.
        size_t equal = at + sizeof(kSecretKey) - 1;
        while (equal < length && IsBlank(text[equal]))
            ++equal;
        if (equal >= length || text[equal] != '=')
            continue;
        const size_t start = equal + 1;
        const Velkor::MessageCenter::stConnectionValue value =
            Velkor::MessageCenter::ReadConnectionValue(text, length, start);
        size_t end = value.end;
        // An unclosed plain value ends at a blank, as the messages mask it.
        if (!value.closed && !value.quoted)
            for (end = start; end < length && !IsBlank(text[end]);)
                ++end;
        // An empty value has nothing to overwrite and isn't counted.
        if (end == start)
            continue;
        std::memset(text + start, 'x', end - start);
        ++hidden;
        // The search goes on behind the value, so a key's name inside a value isn't taken for
        // another key.
        at = end;
    }
    return hidden;
}
} // namespace

int HidePasswords(int argc, char** argv)
{
    int hidden = 0;
    for (int i = 1; i < argc; ++i)
        if (argv[i])
            hidden += HideIn(argv[i]);
    return hidden;
}

std::string PrepareTemporaryFolder()
{
    const char* value = std::getenv("TMPDIR");
    if (!value)
        return std::string();
    if (!*value)
    {
        ::unsetenv("TMPDIR");
        return std::string();
    }
    std::string folder(value);
    const std::string shown = "The temporary folder [" + folder + "] that TMPDIR names can't be used: ";
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0)
        return shown + std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return shown + std::strerror(ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return shown + std::strerror(errno);
    if (folder[0] != '/')
    {
        // With a null buffer glibc allocates the result itself, so it must be freed here.
        char* current = ::getcwd(nullptr, 0);
        if (!current)
            return shown + "it is relative and the current folder is unknown (" + std::strerror(errno) + ")";
        // With TMPDIR "tmp" and the current folder "/work" this gives "/work/tmp", which stays
        // right if the current folder changes later.
        folder = std::string(current) + "/" + folder;
        std::free(current);
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    return std::string();
}

namespace
{
bool IsPrivateFolder(const char* path)
{
    struct stat info;
    // lstat doesn't follow a link, so a link fails the folder test; UsableRuntimeFolder resolves
    // one before it asks.
    return ::lstat(path, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 0777) == 0700;
}
} // namespace

std::string UsableRuntimeFolder(const char* path)
{
    if (!path || path[0] != '/')
        return std::string();
    struct stat info;
    if (::lstat(path, &info) == 0 && S_ISLNK(info.st_mode))
    {
        char* target = ::realpath(path, nullptr);
        // realpath gives null for a broken link; that becomes an empty text, and so an empty
        // result.
        const std::string resolved = target ? target : "";
        std::free(target);
        return !resolved.empty() && IsPrivateFolder(resolved.c_str()) ? resolved : std::string();
    }
    return IsPrivateFolder(path) ? std::string(path) : std::string();
}

std::string CheckCurrentFolder()
{
    char* current = ::getcwd(nullptr, 0);
    if (current)
    {
        std::free(current);
        return std::string();
    }
    return std::string("The current folder can't be read: ") + std::strerror(errno);
}
} // namespace RunEnvironment
} // namespace Vantor
