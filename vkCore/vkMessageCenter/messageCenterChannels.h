#pragma once

#include "vkCore/vkMessageCenter/messageCenter.h"

namespace Velkor
{
namespace MessageCenter
{

// The seven default channels; they exist from program load and are silent until piped.
extern IMessageChannel* const g_channelTrace;
extern IMessageChannel* const g_channelMessage;
extern IMessageChannel* const g_channelError;
extern IMessageChannel* const g_channelLog;
extern IMessageChannel* const g_channelProgress;
extern IMessageChannel* const g_channelException;
extern IMessageChannel* const g_channelLogPrivate;

} // namespace MessageCenter

// Fills the global message center with the default filters and outputs (constructor) and
// registers and pipes the seven channels (InitChannels). Made once per process.
class CMessageCenterChannels
{
public:
    CMessageCenterChannels();

    void CreateDefaultChannels();
    void InitChannels();

    MessageCenter::IMessageChannel& GetChannelTrace();
    MessageCenter::IMessageChannel& GetChannelMessage();
    MessageCenter::IMessageChannel& GetChannelError();
    MessageCenter::IMessageChannel& GetChannelLog();
    MessageCenter::IMessageChannel& GetChannelProgress();
    MessageCenter::IMessageChannel& GetChannelException();

    MessageCenter::IMessageFilter& GetFilterDirect();
    MessageCenter::IMessageFilter& GetFilterDebugTrace();
    MessageCenter::IMessageFilter& GetFilterProgress();
    MessageCenter::IMessageOutput& GetOutputConsole();
    MessageCenter::IMessageOutput& GetOutputIde();
    MessageCenter::IMessageOutput& GetOutputBuffer();

    // Lets every code-location message of the "trace" channel through the "debugTrace" filter.
    void DebugEnableAllTrace();

protected:
    virtual void onInitChannels();
};

} // namespace Velkor
