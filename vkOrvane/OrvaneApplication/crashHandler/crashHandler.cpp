/*
 * Owns one signal dump writer and relays its requested dumps to an event sink. The writer's
 * callback is a plain function, so it finds the sink through the global instance pointer, which
 * the constructor sets and the destructor clears. Reporter commands and private roots pass
 * straight on to the writer.
 */
#include "vkOrvane/OrvaneApplication/crashHandler/crashHandler.h"

#include "vkOrvane/OrvaneApplication/crashHandler/dumpWriter.h"

namespace Orvane
{

CCrashHandler* g_pCrashHandlerInstance = nullptr;

CCrashHandler::CCrashHandler(Velkor::CFilePath dumpFolder, ICrashHandlerEvent& event)
    : m_dumpFolder(dumpFolder), m_event(event)
{
    g_pCrashHandlerInstance = this;
    const XString folder = m_dumpFolder.GetAsString();
    m_exceptionHandler.reset(
        new Velkor::CSignalDumpWriter(std::string(folder.GetString(), folder.GetLength()), &DumpCallback, nullptr));
}

CCrashHandler::~CCrashHandler()
{
    // The writer is torn down while the instance pointer is still set; the check below leaves a
    // handler constructed later in place.
    m_exceptionHandler.reset();
    if (g_pCrashHandlerInstance == this)
        g_pCrashHandlerInstance = nullptr;
}

bool CCrashHandler::WriteMinidump()
{
    return m_exceptionHandler ? m_exceptionHandler->WriteMinidump() : false;
}

void CCrashHandler::SetCrashReporterCommand(const std::vector<std::string>& arguments)
{
    if (m_exceptionHandler)
        m_exceptionHandler->SetCrashCommand(arguments);
}

void CCrashHandler::SetPrivateRoot(const Velkor::CFilePath& root)
{
    const XString text = root.GetAsString();
    if (m_exceptionHandler)
        m_exceptionHandler->SetPrivateRoot(std::string(text.GetString(), text.GetLength()));
}

bool DumpCallback(const char* dumpPath, const char* minidumpId, void*, bool)
{
    const Velkor::CFilePath dumpFile(Velkor::CFilePath(XString(dumpPath)),
                                     Velkor::CFilePath(XString(minidumpId) + XString(".dmp")));
    if (g_pCrashHandlerInstance)
        g_pCrashHandlerInstance->GetEvent().onCrashReportGenerated(dumpFile);
    return true;
}

} // namespace Orvane
