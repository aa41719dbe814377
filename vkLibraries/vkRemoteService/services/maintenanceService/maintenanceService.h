#pragma once

// The built-in "maintenance-service" of a remote server: liveness, server information, the
// self-description of the server's services, test commands and a universal request forwarded
// to another service of the same server.

#include "vkLibraries/vkRemoteService/serviceProxy/remoteEndpoints.h"

namespace Velkor
{
namespace RemoteService
{
class IMaintenanceServer
{
public:
    virtual bool IsOnline() = 0;
    virtual bool PingRequest() = 0;
    virtual XString GenerateServiceDefinitionXml() = 0;
    virtual XString DelayTest(int sec) = 0;
    virtual XString GetServerInfo() = 0;

protected:
    ~IMaintenanceServer() = default;
};

// The longest "delay-test" in seconds.
constexpr int kMaintenanceMaxDelaySeconds = 2147483;

class CMaintenanceServer : public IMaintenanceServer
{
public:
    explicit CMaintenanceServer(CRemoteServer& server) : m_server(server) {}
    virtual ~CMaintenanceServer() = default;

    bool IsOnline() override { return true; }
    bool PingRequest() override { return true; }
    XString GenerateServiceDefinitionXml() override;
    // Raises for a delay outside 0 to kMaintenanceMaxDelaySeconds.
    XString DelayTest(int sec) override;
    XString GetServerInfo() override;
    void UniversalRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response);

private:
    CRemoteServer& m_server;
};

class CMaintenanceRemoteDefinition : public IRemoteDefinition
{
public:
    CMaintenanceRemoteDefinition();
    static const CMaintenanceRemoteDefinition& Get();
};

class CMaintenanceRemoteService : public IRemoteServiceWithDefinition
{
public:
    CMaintenanceRemoteService(CMaintenanceServer& server, ITransportSecurityService& security);
    void ProceedCommand(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) override;

private:
    void ProceedUniversalRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response);

    CMaintenanceServer& m_server;
};

class CMaintenanceRemoteServiceProxy : public CRemoteProxyWithDefinition<CMaintenanceRemoteDefinition>,
                                       public IMaintenanceServer
{
public:
    CMaintenanceRemoteServiceProxy(ITransportConnectionInterface& transport, ITransportSecurityProxy& security)
        : CRemoteProxyWithDefinition(transport, security)
    {
    }

    bool IsOnline() override;
    bool PingRequest() override;
    XString GenerateServiceDefinitionXml() override;
    XString DelayTest(int sec) override;
    XString GetServerInfo() override;
    virtual XString SendUniversalRequest(XString service, XString command, TenmCommandType type, const stParams& params,
                                         const XString& requestData, stParams& answer);

private:
    XString Send(const char* command, stRemoteServiceRequest& request);
};

class CMaintenanceClient : public IMaintenanceServer
{
public:
    explicit CMaintenanceClient(CMaintenanceRemoteServiceProxy& proxy) : m_proxy(proxy) {}
    virtual ~CMaintenanceClient() = default;

    bool IsOnline() override { return m_proxy.IsOnline(); }
    bool PingRequest() override { return m_proxy.PingRequest(); }
    XString GenerateServiceDefinitionXml() override { return m_proxy.GenerateServiceDefinitionXml(); }
    XString DelayTest(int sec) override { return m_proxy.DelayTest(sec); }
    XString GetServerInfo() override { return m_proxy.GetServerInfo(); }

    // Whole milliseconds a ping took.
    long long PingRequestMeasure();
    XString UniversalRequest(XString service, XString command, TenmCommandType type, const stParams& params);
    XString UniversalRequest(XString service, XString command, TenmCommandType type, const stParams& params,
                             stParams& answer);
    XString UniversalRequestJson(XString service, XString command, TenmCommandType type, const XString& json);
    XString UniversalRequestJson(XString service, XString command, TenmCommandType type, const XString& json,
                                 stParams& answer);

private:
    CMaintenanceRemoteServiceProxy& m_proxy;
};
} // namespace RemoteService
} // namespace Velkor
