/*
 * Gives the crash tests their scaffolding: a parser that turns a dump file into a structure to
 * query, a fork wrapper for code that kills its process, and small file utilities. A typical test
 * makes a folder, crashes a child into it, then parses or lists what is there. Trouble shows in
 * plain results, such as an empty path or an invalid record, and the caller does the asserting.
 */
#pragma once

// Helpers of the crash tests: temporary folders, forked children, the recorder's files and the
// dump record read back as docs/crash-dump-record.md describes it.

#include "testing/vkTestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace VkCrashTests
{

// One maps line as the record keeps it; the range runs from m_start up to, but not including,
// m_end.
struct stMapping
{
    uintptr_t m_start = 0;
    uintptr_t m_end = 0;
    uintptr_t m_offset = 0;
    std::string m_permissions;
    std::string m_path;
};

struct stDumpRecord
{
    bool m_valid = false;    // starts with the magic line
    bool m_complete = false; // ends with "end"
    long m_signal = -1;
    long m_code = 0;
    uintptr_t m_address = 0;
    long m_thread = 0;
    uintptr_t m_pc = 0;
    uintptr_t m_sp = 0;
    std::vector<uintptr_t> m_frames;
    std::vector<stMapping> m_modules;
    std::vector<std::string> m_unknownLines;

    // The mapping that holds the address, or null.
    const stMapping* FindModule(uintptr_t address) const
    {
        for (const stMapping& module : m_modules)
            if (address >= module.m_start && address < module.m_end)
                return &module;
        return nullptr;
    }
    // The start of the file's mapping at offset 0 (its load base), or 0.
    uintptr_t GetBase(const std::string& path) const
    {
        for (const stMapping& module : m_modules)
            if (module.m_path == path && module.m_offset == 0)
                return module.m_start;
        return 0;
    }
};

// Without the magic first line the result keeps its defaults and m_valid stays false. Lines with
// an unknown key are collected so that a test can spot them. A malformed number throws from
// std::stol or std::stoull.
inline stDumpRecord ReadDumpRecord(const std::string& path)
{
    stDumpRecord record;
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line != "VKDUMP1")
        return record;
    record.m_valid = true;
    while (std::getline(in, line))
    {
        if (line == "end")
        {
            record.m_complete = true;
            continue;
        }
        // Splits at the first blank only: "signal 11" gives key signal and value 11; a line
        // without a blank is all key.
        const size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        if (key == "signal")
            record.m_signal = std::stol(value);
        else if (key == "code")
            record.m_code = std::stol(value);
        else if (key == "thread")
            record.m_thread = std::stol(value);
        else if (key == "address")
            record.m_address = std::stoull(value, nullptr, 16);
        else if (key == "pc")
            record.m_pc = std::stoull(value, nullptr, 16);
        else if (key == "sp")
            record.m_sp = std::stoull(value, nullptr, 16);
        else if (key == "frame")
            record.m_frames.push_back(std::stoull(value, nullptr, 16));
        else if (key == "module")
        {
            // For example, "1000-2000 r-xp 0 08:01 42 /bin/x" gives start 0x1000, end 0x2000,
            // offset 0 and path /bin/x. getline takes the rest of the line, so a path may contain
            // blanks.
            std::istringstream fields(value);
            stMapping module;
            std::string range, offset, device, inode;
            fields >> range >> module.m_permissions >> offset >> device >> inode;
            std::getline(fields >> std::ws, module.m_path);
            module.m_start = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
            module.m_end = std::stoull(range.substr(range.find('-') + 1), nullptr, 16);
            module.m_offset = std::stoull(offset, nullptr, 16);
            record.m_modules.push_back(module);
        }
        else
            record.m_unknownLines.push_back(line);
    }
    return record;
}

// mkdtemp replaces the X characters in place with a unique suffix and makes the folder with mode
// 0700; an empty result means failure. An empty TMPDIR counts as unset.
inline std::string MakeTemporaryFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vk-crash-XXXXXX";
    if (!::mkdtemp(&pattern[0]))
        return std::string();
    return pattern;
}

inline void RemoveFolder(const std::string& folder)
{
    // An empty path stands for a folder that could not be made.
    if (!folder.empty())
        std::system(("rm -rf '" + folder + "'").c_str());
}

inline std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str()))
    {
        while (dirent* entry = ::readdir(dir))
        {
            const std::string name = entry->d_name;
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

// Runs the function in a forked child, which ends with status 0 if it returns; the child's
// wait status.
inline int RunInChild(const std::function<void()>& body)
{
    const pid_t child = ::fork();
    // The child leaves by _exit, which skips destructors and exit handlers, so it does not remove
    // the parent's temporary folder.
    if (child == 0)
    {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Waits up to the bound for the file to exist.
inline bool WaitForFile(const std::string& path, int milliseconds = 30000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    struct stat info;
    // Polls, because the crash command is no child of the test process and cannot be waited for.
    while (::stat(path.c_str(), &info) != 0)
    {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

using VkTest::ReadFile;

// The recorder's items (NUL-separated arguments).
inline std::vector<std::string> ReadRecordedItems(const std::string& path)
{
    std::vector<std::string> items;
    const std::string text = ReadFile(path);
    size_t begin = 0;
    // Each item ends at its null character, so two in a row yield an empty item; text after the
    // last one is ignored.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\0')
        {
            items.push_back(text.substr(begin, i - begin));
            begin = i + 1;
        }
    return items;
}

inline std::string RealPath(const std::string& path)
{
    // realpath allocates its result or returns null, in which case the path comes back unchanged;
    // free accepts null.
    char* resolved = ::realpath(path.c_str(), nullptr);
    const std::string result = resolved ? resolved : path;
    std::free(resolved);
    return result;
}

} // namespace VkCrashTests
