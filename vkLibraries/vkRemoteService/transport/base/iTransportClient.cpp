#include "vkLibraries/vkRemoteService/transport/base/iTransportClient.h"

namespace Velkor
{
namespace RemoteService
{
void ITransportClientInterface::ConfigureTransport(XString)
{
    VK_THROW_EXCEPTION_MSG("Not supported by this transport");
}

void ITransportClientInterface::SetBasicAuthentization(const XString&, const XString&)
{
    VK_THROW_EXCEPTION_MSG("Not implemented");
}

bool ITransportClientInterface::WaitForServerIsReady(long) const
{
    VK_THROW_EXCEPTION_MSG("Not implemented");
}
} // namespace RemoteService
} // namespace Velkor
