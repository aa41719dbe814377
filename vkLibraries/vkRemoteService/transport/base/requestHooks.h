#pragma once

// The pushed requests and notifications of a transports container: the callbacks registered
// for them, then the container's handlers, which the debug containers of the client and the
// server side make replaceable functions.

#include "vkCore/vkLogger/callbackHandleHolder.h"
#include "vkCore/vkLogger/callbackList.h"
#include "vkLibraries/vkRemoteService/communication/remoteServiceStructs.h"

#include <functional>

namespace Velkor
{
namespace RemoteService
{
// TInterface the container interface whose pushed requests and notifications go to every
// registered callback first, then to the container's handler.
template <class TInterface>
class CIncommingCommands : public TInterface
{
public:
    typedef std::function<void(const stRemoteServiceRequest&)> TIncommingCommandCallback;

    virtual void OnRequestReceived(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const = 0;
    virtual void OnNotificationReceived(const stRemoteServiceRequest& request) const = 0;

    void ProceedIncommingRequest(const stRemoteServiceRequest& request,
                                 stRemoteServiceResponse& response) const override
    {
        if (!m_incommingCommands.empty())
            m_incommingCommands(request);
        OnRequestReceived(request, response);
    }
    void ProceedIncommingNotification(const stRemoteServiceRequest& request) const override
    {
        if (!m_incommingCommands.empty())
            m_incommingCommands(request);
        OnNotificationReceived(request);
    }
    Events::CallbackHandleHolder SetIncommingCommandCallback(TIncommingCommandCallback callback)
    {
        auto handle = m_incommingCommands.append(std::move(callback));
        return Events::CallbackHandleHolder(m_incommingCommands, handle);
    }

private:
    eventpp::CallbackList<void(const stRemoteServiceRequest&), Events::MultipleThreadsPolicy> m_incommingCommands;
};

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
