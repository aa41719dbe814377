#pragma once

// The diagnostic echo service "echoService": ping, counter, echo and tests of parameters,
// request data, command type, sender and raised errors; its definition and client proxy.

#include "vkLibraries/vkRemoteService/serviceProxy/remoteProxy.h"
#include "vkLibraries/vkRemoteService/serviceProxy/remoteServiceContainer.h"

#include <mutex>

namespace Velkor
{
namespace RemoteService
{
class IEchoServer
{
public:
    virtual ~IEchoServer() = default;
    virtual long GetCounter() = 0;
};

class CEchoDefinition : public IRemoteDefinition
{
public:
    CEchoDefinition();
    static const CEchoDefinition& Get();
};

class CEchoService : public IRemoteServiceWithDefinition, public IEchoServer
{
public:
    CEchoService();
    explicit CEchoService(const ITransportSecurityService& security);

    // A negative "delay" of "counter" is refused.
    void ProceedCommand(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) override;
    long GetCounter() override;

private:
    std::mutex m_counterLock;
    int m_counter = 0;
};

class CEchoClient : public CRemoteProxyWithDefinition<CEchoDefinition>, public IEchoServer
{
public:
    using CRemoteProxyWithDefinition::CRemoteProxyWithDefinition;

    XString Ping();
    long GetCounter() override;
    XString Echo(XString text);
    void ExceptionTest();
    XString RestTest(XString name, XString age, XString sex, XString address);
    XString CommandTypeTest(XString value);
    XString GetThisClientIdentification();

private:
    XString Send(const char* command, TenmCommandType type, stRemoteServiceRequest& request);
};
} // namespace RemoteService
} // namespace Velkor
