#pragma once

// The request and notification handlers of a transports container as replaceable functions,
// for the debug containers of the client and the server side.

#include "vkLibraries/vkRemoteService/communication/remoteServiceStructs.h"

#include <functional>

namespace Velkor
{
namespace RemoteService
{
// TContainer the container whose handlers the functions replace; an unset function does nothing.
template <class TContainer>
class CRequestHooks : public TContainer
{
public:
    std::function<void(const stRemoteServiceRequest&, stRemoteServiceResponse&)> m_onRequest;
    std::function<void(const stRemoteServiceRequest&)> m_onNotification;

    void OnRequestReceived(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const override
    {
        if (m_onRequest)
            m_onRequest(request, response);
    }
    void OnNotificationReceived(const stRemoteServiceRequest& request) const override
    {
        if (m_onNotification)
            m_onNotification(request);
    }
};
} // namespace RemoteService
} // namespace Velkor
