#pragma once

// The serving side of a call: services registered under their definitions' names, and the
// dispatch that checks security, validates, runs the command and turns failures into the
// error JSON.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkExceptions/keepAliveDeallocator.h"
#include "vkLibraries/vkRemoteService/security/transportSecurity.h"
#include "vkLibraries/vkRemoteService/serviceDefinition/serviceDefinition.h"
#include "vkLibraries/vkRemoteService/utils/exceptionHandler/remoteExceptionHandler.h"

#include <boost/shared_ptr.hpp>

#include <map>

namespace Velkor
{
namespace RemoteService
{
class IRemoteService
{
public:
    virtual ~IRemoteService() = default;
    // Runs one command of a request that has passed the checks.
    virtual void ProceedCommand(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) = 0;
    virtual const IRemoteDefinition& GetRemoteDefinition() const;

    // Raises "Can't use non-initialized service sercurity" while unset.
    const ITransportSecurityService& GetServiceSecurity() const;
    // Not owned: the caller keeps the security alive.
    void SetServiceSecurity(const ITransportSecurityService* security) { m_serviceSecurity = security; }

protected:
    const ITransportSecurityService* m_serviceSecurity = nullptr;
    const IRemoteDefinition* m_definition = nullptr;
};

// Base of the services: the security and the definition outlive the service.
class IRemoteServiceWithDefinition : public IRemoteService
{
public:
    IRemoteServiceWithDefinition(const ITransportSecurityService& security, const IRemoteDefinition& definition)
    {
        m_serviceSecurity = &security;
        m_definition = &definition;
    }
};

typedef boost::shared_ptr<IRemoteService> XRemoteService;

class CRemoteServiceContainer
{
public:
    CRemoteServiceContainer();
    // The handler sees every exception a request raised; the caller keeps it alive.
    explicit CRemoteServiceContainer(const ICustomExceptionHandler& handler);
    VK_NO_COPY(CRemoteServiceContainer);
    ~CRemoteServiceContainer();

    void ClearRemoteServicePool();

    // Every registered service gets the new default as its security.
    void SetDefaultSecurity(ITransportSecurityService& security);
    void SetDefaultSecurity(const boost::shared_ptr<ITransportSecurityService>& security);
    // Raises "Default service security not configured" while unset.
    ITransportSecurityService& GetDefaultSecurity() const;

    // Raises on a definition without a name and on a name already registered.
    void RegisterRemoteService(IRemoteService& service);
    void RegisterRemoteService(const XRemoteService& service);
    bool HasService(const XString& name) const;

    XString GenerateServiceDefinitionXml() const;

    // Raises every failure.
    void ProceedCommand(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const;
    // Answers failures with the error JSON and status 500 or the exception's return code, and
    // logs the call to the "remoteservice" channel when it exists.
    void ProceedCommandAndHandleExceptions(const stRemoteServiceRequest& request,
                                           stRemoteServiceResponse& response) const;

private:
    std::map<XString, XRemoteService> m_servicePool;
    boost::shared_ptr<ITransportSecurityService> m_defaultSecurity;
    CExceptionHandlerEmpty m_builtInHandler;
    const ICustomExceptionHandler* m_exceptionHandler;
};

// The error JSON of a failed request: "state", "message", "exceptionInfo", "debug".
XString BuildRemoteErrorJson(const XString& message, const XString& exceptionInfo, const XString& debug);
} // namespace RemoteService
} // namespace Velkor
