/*
 * Switches file logging on and off by registering file outputs with the global message center and
 * releasing them again. TurnLoggingOnOff works out a new file name and hands it to the overridable
 * onTurnLoggingOnOf, which gets the output from GetLoggingOutput and pipes the channels into it.
 * The names registered on the way are remembered, so that switching off releases those outputs and
 * no others. The channel set is shared by every logging object of the process, while the on/off
 * state belongs to the single object.
 */
#include "vkApplication/vkApp/applicationLogging.h"

#include "vkApplication/vkApp/applicationMessageCenterTrace.h"
#include "vkCore/vkApplication/IVelkorApplication.h"
#include "vkCore/vkFileSystem/fileEnumerator/fileEnumerator.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkLogger/fileLogOutput.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"

#include <cstring>
#include <set>

#include <unistd.h>

namespace Velkor
{
using namespace MessageCenter;

void CApplicationMessageCenterChannels::onInitChannels()
{
    CMessageCenterChannels::onInitChannels();
}

namespace
{
// The channels, filters and outputs exist once per process: the message center refuses a
// second registration of their names.
CApplicationMessageCenterChannels& ProcessChannels()
{
    // The static makes the set on the first call only, and the object is never deleted, so
    // references to it stay valid even for logging objects destroyed late at process end.
    static CApplicationMessageCenterChannels* channels = [] {
        CApplicationMessageCenterChannels* created = new CApplicationMessageCenterChannels();
        created->InitChannels();
        return created;
    }();
    return *channels;
}
} // namespace

struct CApplicationLogging::stApplicationLoggingImpl
{
    // Members are initialised in the order of their declaration, so channels must stay declared
    // before trace, which is built from it.
    stApplicationLoggingImpl() : channels(ProcessChannels()), trace(channels) {}

    bool loggingOn = false;
    std::set<XString> registeredOutputs;
    // The file of the last switch on.
    XString logFile;
    CApplicationMessageCenterChannels& channels;
    CApplicationMessageCenterTrace trace;
};

CApplicationLogging::CApplicationLogging() : m_pImpl(new stApplicationLoggingImpl()) {}

CApplicationLogging::~CApplicationLogging()
{
    delete m_pImpl;
}

void CApplicationLogging::InitApplicationLogging(ICommandLineParser& parser, boost::shared_ptr<QSettings>)
{
    if (parser.ExistOption(XString("log")))
    {
        // Logging goes on before the warning is written: the warning names logFile, which is set
        // while the output is being made, and it can then reach the new log through the "error"
        // channel.
        TurnLoggingOnOff(true);
        // The option is a switch: a value given to it (a path, say) is said to be passed over.
        const XString value = parser.GetNammedValue(XString("log"), 0);
        if (!value.IsNullOrEmpty() && IsChannelActive(g_channelError))
            VK_TRACE(g_channelError,
                     "Warning: Option [-log] takes no value; [%ts] is not read. The log is written to [%ts]\n", value,
                     m_pImpl->logFile);
        // The option decides alone: with it given, a false "/system/log" is not even looked at.
        return;
    }
    const XString value =
        CSettingsSingleton::Instance().GetValue(XString("/system/log"), XString(XString::GetNullString()));
    if (value.AsBool(false))
        TurnLoggingOnOff(true);
}

void CApplicationLogging::TurnLoggingOnOff(bool on)
{
    // A repeated call with the same state ends here; otherwise a second switch on would start
    // another file and pipe the channels into both.
    if (on == m_pImpl->loggingOn)
        return;
    m_pImpl->loggingOn = on;
    // The process id after the time: runs started in the same second each write a file of their own.
    const XString name = CFileHelper::GenerateTimeStamp() + XString(XString::FromFormat("-%d", long(::getpid())));
    const CFilePath path(GetLoggingOutputPath(), CFilePath(name));
    // The path counts only for switching on; switching off works from the remembered names.
    onTurnLoggingOnOf(on, path);
}

bool CApplicationLogging::IsLoggingTurnedOn() const
{
    return m_pImpl->loggingOn;
}

CFilePath CApplicationLogging::GetLoggingOutputPath()
{
    const XString configured =
        CSettingsSingleton::Instance().GetValue(XString("/system/log-path"), XString(XString::GetNullString()));
    if (!configured.IsNullOrEmpty())
        return CFilePath(configured);
    return CFilePath(IVelkorApplication::Instance().GetApplicationTemporaryPath(), CFilePath("log"));
}

IMessageOutput& CApplicationLogging::GetLoggingOutput(CFilePath path)
{
    // The comparison is case-sensitive: "run.vklog" stays as it is, "run" becomes "run.vklog" and
    // "run.VKLOG" becomes "run.VKLOG.vklog".
    if (std::strcmp(path.GetExtension(true).GetString(), ".vklog") != 0)
        path = CFilePath(path.GetAsString() + ".vklog");
    const XString name = path.GetAsString();
    m_pImpl->logFile = name;
    CMessageCenter& center = *vkGlobalMessageCenter();
    // An output already registered under this path is handed back, as its name can't be registered
    // twice. It isn't added to registeredOutputs here, so an output made elsewhere is not released
    // by this object.
    if (center.ExistsOutput(name))
        return center.GetOutput(name);
    m_pImpl->registeredOutputs.insert(name);
    return center.RegisterOutput(new CMessageOutputFileLog(path, true), name);
}

void CApplicationLogging::onTurnLoggingOnOf(bool on, CFilePath path)
{
    CMessageCenter& center = *vkGlobalMessageCenter();
    if (on)
    {
        IMessageFilter& direct = center.GetFilter(XString("direct"));
        IMessageOutput& output = GetLoggingOutput(path);
        for (const char* name : {"message", "error", "trace", "progress", "exception", "log", "private"})
            center.GetChannel(XString(name)).CreatePipe(direct, output);
        return;
    }
    // An output may have been released by other code since it was registered, so each name is
    // looked up before GetOutput is asked for it.
    for (const XString& name : m_pImpl->registeredOutputs)
        if (center.ExistsOutput(name))
            center.ReleaseOutput(center.GetOutput(name));
    m_pImpl->registeredOutputs.clear();
}

vkListPaths CApplicationLogging::GetLogFiles()
{
    const bool wasOn = IsLoggingTurnedOn();
    if (wasOn)
        TurnLoggingOnOff(false);
    vkListPaths files;
    const CFilePath folder = GetLoggingOutputPath();
    if (CDirectoryHelper::CheckIfDirectoryExists(folder))
    {
        CFileEnumerator enumerator;
        enumerator.SetDirectory(folder);
        enumerator.SetRuleFileMask(XString("*.vklog"), true);
        enumerator.Enumerate(true);
        files = enumerator.m_storageLists.m_listFiles;
    }
    // The new file is started after the listing and so is missing from the result, while the one
    // closed above can be in it. A folder that doesn't exist gives an empty list.
    if (wasOn)
        TurnLoggingOnOff(true);
    return files;
}

CMessageCenterChannels& CApplicationLogging::GetMessageCenterChannels()
{
    return m_pImpl->channels;
}

CApplicationMessageCenterTrace& CApplicationLogging::GetMessageCenterTrace()
{
    return m_pImpl->trace;
}

} // namespace Velkor
