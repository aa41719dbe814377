/*
 * Defines the process's standard channels and connects them to the global message center. The
 * channels are static objects that are never destroyed, so the center only refers to them.
 * Constructing CMessageCenterChannels registers the default filters and outputs and installs the
 * writers for exceptions and errors; InitChannels then registers the channels and gives two of
 * them a console pipe. That order matters, since the pipes are built from components looked up by
 * alias.
 */
#include "vkCore/vkMessageCenter/messageCenterChannels.h"

#include "vkCore/vkExceptions/exceptionChannel.h"
#include "vkCore/vkMessageCenter/trace.h"

namespace Velkor
{
namespace MessageCenter
{

namespace
{
// Holds an object that is never destroyed.
template <class T>
union UNeverDestroyed
{
    explicit UNeverDestroyed(const char* name) : value(XString(name)) {}
    // A union with a member that has its own destructor needs one written out. The empty body
    // leaves `value` undestroyed, so the channel also stays in the live-channel list until the
    // process ends.
    ~UNeverDestroyed() {}
    T value;
};

// Built by this unit's static initialisation in this order. They are never destroyed, so a
// write from any exit handler or static destructor stays harmless: once the center is gone
// the channels have no pipes and drop every message.
UNeverDestroyed<CMessageChannelSimple> g_channelTraceImpl("trace");
UNeverDestroyed<CMessageChannelSimple> g_channelMessageImpl("message");
UNeverDestroyed<CMessageChannelSimple> g_channelErrorImpl("error");
UNeverDestroyed<CMessageChannelSimple> g_channelProgressImpl("progress");
UNeverDestroyed<CMessageChannelSimple> g_channelExceptionImpl("exception");
UNeverDestroyed<CMessageChannelSimple> g_channelLogImpl("log");
UNeverDestroyed<CMessageChannelSimple> g_channelLogPrivateImpl("private");
} // namespace

// Each pointer leads into one of the objects above and is const, so a channel is redirected by
// changing its pipes, not by swapping the pointer.
IMessageChannel* const g_channelTrace = &g_channelTraceImpl.value;
IMessageChannel* const g_channelMessage = &g_channelMessageImpl.value;
IMessageChannel* const g_channelError = &g_channelErrorImpl.value;
IMessageChannel* const g_channelLog = &g_channelLogImpl.value;
IMessageChannel* const g_channelProgress = &g_channelProgressImpl.value;
IMessageChannel* const g_channelException = &g_channelExceptionImpl.value;
IMessageChannel* const g_channelLogPrivate = &g_channelLogPrivateImpl.value;

namespace
{

bool IsExceptionChannelActiveImpl()
{
    return IsChannelActive(*g_channelException);
}

// The message lives on the stack and refers to `location` without copying it. Both last for the
// duration of WriteMessage, so an output that needs them later must take its own copy.
void WriteToExceptionChannel(const stLocationInfo& location, const String::CSmartString& text)
{
    CMessageStringWithLocation message(location, XString(text), XString(""));
    g_channelException->WriteMessage(message);
}

// Has no companion that tests for activity; with no pipes on the error channel, WriteMessage
// itself drops the text.
void WriteToErrorChannelImpl(const stLocationInfo& location, const String::CSmartString& text)
{
    CMessageStringWithLocation message(location, XString(text), XString(""));
    g_channelError->WriteMessage(message);
}

} // namespace

} // namespace MessageCenter

using namespace MessageCenter;

// Works on the global center, so a second object in the same process meets the taken alias
// "direct" and throws.
CMessageCenterChannels::CMessageCenterChannels()
{
    CreateDefaultChannels();
}

void CMessageCenterChannels::CreateDefaultChannels()
{
    CMessageCenter& center = *vkGlobalMessageCenter();
    auto registerFilter = [&](IMessageFilter* filter, const char* alias) {
        try
        {
            center.RegisterFilter(filter, XString(alias));
        }
        catch (...)
        {
            // A taken alias makes RegisterFilter throw before the center owns the filter, so it is
            // deleted here.
            delete filter;
            throw;
        }
    };
    auto registerOutput = [&](IMessageOutput* output, const char* alias) {
        try
        {
            center.RegisterOutput(output, XString(alias));
        }
        catch (...)
        {
            delete output;
            throw;
        }
    };
    registerFilter(new CMessageFilterDirect(), "direct");
    registerFilter(
        new CMessageFilterConditionalByMapValues(enmConditionFunction, XString(static_cast<const char*>(nullptr))),
        "debugTrace");
    // Filters and channels have separate alias maps, so this "progress" does not clash with the
    // channel of that name.
    registerFilter(new CMessageFilterConditionalBySettings(enmConditionTopScope, XString("progress-trace")),
                   "progress");
    registerOutput(new CMessageOutputVisualStudioIde(false), "vsIDE");
    registerOutput(new CMessageOutputVisualStudioIde(true), "vsIDENL");
    registerOutput(new CMessageOutputStdConsole(false), "stdConsole");
    registerOutput(new CMessageOutputStdConsole(true), "stdConsoleNL");
    registerOutput(new CMessageOutputStringBuffer(false), "buffer");

    // Raised exceptions are written to the "exception" channel from now on.
    SetExceptionChannelWriter(&IsExceptionChannelActiveImpl, &WriteToExceptionChannel);
    // So are the checks that must not raise (failed inside a destructor).
    SetErrorChannelWriter(&WriteToErrorChannelImpl);
}

void CMessageCenterChannels::InitChannels()
{
    onInitChannels();
}

// Must run once, after the default filters and outputs are registered. A second run would add a
// second console pipe to the message and error channels, and each text would then reach the
// console output twice.
void CMessageCenterChannels::onInitChannels()
{
    CMessageCenter& center = *vkGlobalMessageCenter();
    // Registering by reference leaves the channels out of the center's ownership, as static
    // objects must be. Their own names serve as aliases, so GetChannel("log") finds the object
    // behind g_channelLog.
    for (IMessageChannel* channel : {g_channelTrace, g_channelMessage, g_channelError, g_channelProgress,
                                     g_channelException, g_channelLog, g_channelLogPrivate})
        center.RegisterChannel(*channel, channel->GetName());
    // Only these two channels get a pipe here. The others stay inactive and drop what is written
    // to them until a pipe is created for them.
    g_channelMessage->CreatePipe(GetFilterDirect(), GetOutputConsole());
    g_channelError->CreatePipe(GetFilterDirect(), GetOutputConsole());
}

// Like the other channel getters, returns the static object without asking the center, so it works
// before InitChannels too.
IMessageChannel& CMessageCenterChannels::GetChannelTrace()
{
    return *g_channelTrace;
}
IMessageChannel& CMessageCenterChannels::GetChannelMessage()
{
    return *g_channelMessage;
}
IMessageChannel& CMessageCenterChannels::GetChannelError()
{
    return *g_channelError;
}
IMessageChannel& CMessageCenterChannels::GetChannelLog()
{
    return *g_channelLog;
}
IMessageChannel& CMessageCenterChannels::GetChannelProgress()
{
    return *g_channelProgress;
}
IMessageChannel& CMessageCenterChannels::GetChannelException()
{
    return *g_channelException;
}

// Looked up by alias at each call, which throws if the filter is not registered. This is another
// object than the one behind CreatePipe(output), so DestroyPipe with this filter does not match
// pipes made that way.
IMessageFilter& CMessageCenterChannels::GetFilterDirect()
{
    return vkGlobalMessageCenter()->GetFilter(XString("direct"));
}
IMessageFilter& CMessageCenterChannels::GetFilterDebugTrace()
{
    return vkGlobalMessageCenter()->GetFilter(XString("debugTrace"));
}
IMessageFilter& CMessageCenterChannels::GetFilterProgress()
{
    return vkGlobalMessageCenter()->GetFilter(XString("progress"));
}
IMessageOutput& CMessageCenterChannels::GetOutputConsole()
{
    return vkGlobalMessageCenter()->GetOutput(XString("stdConsole"));
}
IMessageOutput& CMessageCenterChannels::GetOutputIde()
{
    return vkGlobalMessageCenter()->GetOutput(XString("vsIDE"));
}
// Each call gives the same output, so whoever writes to or reads from it shares one buffer.
IMessageOutput& CMessageCenterChannels::GetOutputBuffer()
{
    return vkGlobalMessageCenter()->GetOutput(XString("buffer"));
}

void CMessageCenterChannels::DebugEnableAllTrace()
{
    // GetAs gives access to the concrete filter type, which has ConfigureFilter. The filter is
    // shared, so the change applies to every pipe built with it, whichever channel the pipe
    // belongs to.
    GetFilterDebugTrace().GetAs<CMessageFilterConditionalByMapValues>().ConfigureFilter(XString("/trace"),
                                                                                        Velkor::CBool(true));
}

} // namespace Velkor
