#pragma once

// What the client proxies of the maker's services share: the constructor over a transport and a
// security, and one request of a command of the service.

#include "vkLibraries/vkRemoteService/serviceProxy/remoteProxy.h"

#include <initializer_list>
#include <utility>

namespace Orvane
{
namespace RemoteService
{
// TDefinition the service's definition, TPublic the interface the proxy implements.
template <class TDefinition, class TPublic>
class CServerProxy : public Velkor::RemoteService::CRemoteProxyWithDefinition<TDefinition>, public TPublic
{
public:
    // The transport and the security are only referred to: the caller keeps them alive.
    CServerProxy(Velkor::RemoteService::ITransportClientInterface& transport,
                 Velkor::RemoteService::ITransportSecurityProxy& security)
        : Velkor::RemoteService::CRemoteProxyWithDefinition<TDefinition>(transport, security)
    {
    }

protected:
    typedef std::initializer_list<std::pair<const char*, XString>> param_list;

    // The answer of the command, sent with the params and, as the request's body, the data.
    XString SendWithParams(const char* command, Velkor::RemoteService::TenmCommandType type,
                           const Velkor::RemoteService::stParams& params, const XString& data = XString()) const
    {
        Velkor::RemoteService::stRemoteServiceRequest request(20140725, 1);
        Velkor::RemoteService::stRemoteServiceResponse response(20140725, 1);
        request.commandType = type;
        request.service = this->GetRemoteDefinition().GetName();
        request.command = command;
        request.params = params;
        request.strRequestData = data;
        return this->SendRequestToServer(request, response);
    }
    XString SendCommand(const char* command, Velkor::RemoteService::TenmCommandType type, param_list values,
                        const XString& data = XString()) const
    {
        Velkor::RemoteService::stParams params;
        for (const auto& value : values)
            params.values[value.first] = value.second;
        return SendWithParams(command, type, params, data);
    }
};
} // namespace RemoteService
} // namespace Orvane
