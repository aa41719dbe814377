#pragma once

// The calling side of a remote service: a proxy validates a request against the service's
// definition, lets its security sign it, sends it through a transport and turns an error
// answer into an exception.

#include "vkCore/vkExceptions/keepAliveDeallocator.h"
#include "vkCore/vkExceptions/exceptionHandlerInClass/exceptionHandler.h"
#include "vkLibraries/vkRemoteService/security/transportSecurity.h"
#include "vkLibraries/vkRemoteService/serviceDefinition/serviceDefinition.h"
#include "vkLibraries/vkRemoteService/transport/base/iTransportClient.h"

#include <boost/shared_ptr.hpp>

#include <type_traits>

namespace Velkor
{
namespace RemoteService
{
class IRemoteProxy : public IClassWithCustomExceptionHandler
{
public:
    ~IRemoteProxy() override = default;
    virtual const CServiceDefinition& GetRemoteDefinition() const = 0;
    virtual const ITransportConnectionInterface& GetTransportClient() const = 0;
    virtual const ITransportSecurityProxy& GetProxySecurity() const = 0;
    virtual XString SendRequestToServer(stRemoteServiceRequest& request, stRemoteServiceResponse& response) const = 0;
    virtual bool SendNotificationToServer(stRemoteServiceRequest& request) const = 0;
    // Always throws.
    virtual void DecodeResponseToException(const stRemoteServiceRequest& request,
                                           const stRemoteServiceResponse& response) const = 0;
};

// Objects given by reference are only referred to: the caller keeps them alive.
class CRemoteProxy : public IRemoteProxy
{
public:
    CRemoteProxy(ITransportConnectionInterface& transport, ITransportSecurityProxy& security);
    CRemoteProxy(const boost::shared_ptr<ITransportConnectionInterface>& transport,
                 const boost::shared_ptr<ITransportSecurityProxy>& security);

    void SetTransportClient(ITransportClientInterface& transport);
    void SetProxySecurity(ITransportSecurityProxy& security);

    // Raise "Can't use not-initialized proxy" while unset.
    const ITransportConnectionInterface& GetTransportClient() const override;
    const ITransportSecurityProxy& GetProxySecurity() const override;

    XString SendRequestToServer(stRemoteServiceRequest& request, stRemoteServiceResponse& response) const override;
    bool SendNotificationToServer(stRemoteServiceRequest& request) const override;
    void DecodeResponseToException(const stRemoteServiceRequest& request,
                                   const stRemoteServiceResponse& response) const override;

private:
    boost::shared_ptr<ITransportConnectionInterface> m_transport;
    boost::shared_ptr<ITransportSecurityProxy> m_security;
};

// Base of every service proxy: D is the service's definition class.
template <class D>
class CRemoteProxyWithDefinition : public CRemoteProxy
{
    static_assert(std::is_base_of<IRemoteDefinition, D>::value, "the definition derives from IRemoteDefinition");

public:
    CRemoteProxyWithDefinition(ITransportConnectionInterface& transport, ITransportSecurityProxy& security)
        : CRemoteProxy(transport, security)
    {
    }
    CRemoteProxyWithDefinition(const boost::shared_ptr<ITransportConnectionInterface>& transport,
                               const boost::shared_ptr<ITransportSecurityProxy>& security)
        : CRemoteProxy(transport, security)
    {
    }

    const CServiceDefinition& GetRemoteDefinition() const override { return m_definition; }

private:
    D m_definition;
};

// The default transport and security an endpoint gives to the proxies it creates.
class CRemoteProxyContainer
{
public:
    CRemoteProxyContainer();

    // Raises "Default proxy security not configured" while unset.
    ITransportSecurityProxy& GetDefaultSecurity() const;
    void SetDefaultSecurity(ITransportSecurityProxy& security);
    void SetDefaultSecurity(const boost::shared_ptr<ITransportSecurityProxy>& security);
    // Raises "Default proxy transports not configured" while unset.
    ITransportConnectionInterface& GetDefaultTransport() const;
    void SetDefaultTransport(ITransportConnectionInterface& transport);

private:
    boost::shared_ptr<ITransportSecurityProxy> m_defaultSecurity;
    boost::shared_ptr<ITransportConnectionInterface> m_defaultTransport;
};
} // namespace RemoteService
} // namespace Velkor
