#include "vkLibraries/vkRemoteService/transport/base/iTransportServer.h"

namespace Velkor
{
namespace RemoteService
{
void ITransportServerInterface::ConfigureTransport(XString)
{
    VK_THROW_EXCEPTION_MSG("Not supported by this transport");
}
} // namespace RemoteService
} // namespace Velkor
