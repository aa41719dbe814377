#pragma once

// The crash handler of the process: installs the dump writer for the dump folder and tells its
// event sink of every dump written on request. A crash itself starts the prepared reporter
// command from the signal handler (see CSignalDumpWriter): the sink is not called there.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor
{
class CSignalDumpWriter;
}

namespace Orvane
{

class ICrashHandlerEvent
{
public:
    virtual ~ICrashHandlerEvent() = default;
    // A dump file has been written (it may be missing when writing failed).
    virtual void onCrashReportGenerated(Velkor::CFilePath dumpFile) = 0;
};

class CCrashHandler
{
public:
    CCrashHandler(Velkor::CFilePath dumpFolder, ICrashHandlerEvent& event);
    ~CCrashHandler();
    CCrashHandler(const CCrashHandler&) = delete;
    CCrashHandler& operator=(const CCrashHandler&) = delete;

    // A dump of the calling thread now; the sink is called and the process goes on.
    bool WriteMinidump();
    // The program and arguments that a crash starts (the reporter run), items as they stand.
    void SetCrashReporterCommand(const std::vector<std::string>& arguments);

    // The dump folder is made only for a dump, from root down (see CSignalDumpWriter).
    void SetPrivateRoot(const Velkor::CFilePath& root);

    const Velkor::CFilePath& GetDumpFolder() const { return m_dumpFolder; }
    ICrashHandlerEvent& GetEvent() { return m_event; }

private:
    std::unique_ptr<Velkor::CSignalDumpWriter> m_exceptionHandler;
    Velkor::CFilePath m_dumpFolder;
    ICrashHandlerEvent& m_event;
};

// The crash handler constructed last; the dump callback reaches the sink through it.
extern CCrashHandler* g_pCrashHandlerInstance;

// The writer's callback: hands "<dumpPath>/<minidumpId>.dmp" to the sink; always true.
bool DumpCallback(const char* dumpPath, const char* minidumpId, void* context, bool succeeded);

} // namespace Orvane
