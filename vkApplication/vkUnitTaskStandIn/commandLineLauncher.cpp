#include "vkApplication/vkUnitTaskStandIn/commandLineLauncher.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

namespace Velkor
{
namespace UnitTask
{
int CCommandLineLauncher::ExecuteByCommandLine(ICommandLineParser&)
{
    VK_TRACE(MessageCenter::g_channelMessage, "Task tree is empty\n");
    return 1;
}
} // namespace UnitTask
} // namespace Velkor
