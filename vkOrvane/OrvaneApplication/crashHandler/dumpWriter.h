#pragma once

// The process's own crash-dump writer. A crash by SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT
// writes a small record "<id>.dmp" (docs/crash-dump-record.md) into the dump folder, starts the
// prepared crash command detached, and ends the process by the same signal. Everything the
// signal handler uses is prepared beforehand, on the caller's thread: the handler itself calls
// only async-signal-safe functions.

#include <string>
#include <vector>

namespace Velkor
{

class CSignalDumpWriter
{
public:
    // Called after WriteMinidump with the folder, the dump id, the context and whether the
    // record was written; its result is WriteMinidump's (with the write's success).
    typedef bool (*TDumpCallback)(const char* dumpPath, const char* dumpId, void* context, bool succeeded);

    // Installs the signal handlers for the whole process (the last writer made wins) and an
    // alternate signal stack for the calling thread.
    CSignalDumpWriter(const std::string& folder, TDumpCallback callback, void* context);
    // Restores the signal actions found at installation.
    ~CSignalDumpWriter();
    CSignalDumpWriter(const CSignalDumpWriter&) = delete;
    CSignalDumpWriter& operator=(const CSignalDumpWriter&) = delete;

    // The program (first item, a full path) and arguments that a crash starts, each item as it
    // stands; empty: a crash starts nothing. Published atomically; callable at any time.
    void SetCrashCommand(const std::vector<std::string>& arguments);

    // Makes the folder only when a dump is written: its components from root (the folder or an
    // ancestor of it) down are made then, mode 0700. Root must be the user's own folder open to no
    // one else, and each component below it the user's own folder and no link; else no record is
    // written. Empty root (the default): the folder must exist.
    void SetPrivateRoot(const std::string& root);

    // Writes a record of the calling thread now (signal 0), then calls the callback. False when
    // the record could not be written or the callback answered false.
    bool WriteMinidump();

    const std::string& GetFolder() const { return m_folder; }
    // The id that the next dump takes: made in advance, a new one after each WriteMinidump.
    std::string GetNextDumpId() const;

private:
    void Publish();

    std::string m_folder;
    TDumpCallback m_callback;
    void* m_context;
    std::string m_nextId;
    std::vector<std::string> m_command;
    std::vector<std::string> m_folders; // to make before a dump, root first
};

} // namespace Velkor
