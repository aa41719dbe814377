#pragma once

// A server transport without clients: it delivers each request of its table as a notification
// when the request's interval has passed, on its main thread.

#include "vkCore/vkParalelExecution/events/eventFlag.h"
#include "vkLibraries/vkRemoteService/security/transportSecurity.h"
#include "vkLibraries/vkRemoteService/transport/base/transportServerLoop.h"

#include <list>

namespace Velkor
{
namespace RemoteService
{
class CTransportCron : public CTransportServerLoopBase
{
public:
    struct stCronTable
    {
        unsigned long long lastDelivery = 0;
        long long interval = 0;
        stRemoteServiceRequest request;
    };

    using CTransportServerLoopBase::CTransportServerLoopBase;
    ~CTransportCron() override;

    // Entries are registered before the transport runs; the interval is in milliseconds.
    void RegisterRequest(stRemoteServiceRequest& request, long interval);
    // A request without parameters, signed by the security.
    void RegisterRequest(XString service, XString command, ITransportSecurityService& security, long interval);

    bool IsTransportConfigured() const override;
    XString GetVisualConnectionInfo() const override { return XString("Cron"); }
    void onServerInitialization() override {}
    // Returns the first entry whose interval has passed, else waits the shortest interval or
    // until StopTransport wakes it.
    XTransportConnection onServerWaitForConnection() override;
    void onWakeupServer() override;
    void onServerDenitialization() override {}
    void onServerHandleConnection(XTransportConnection connection) override;

private:
    std::list<stCronTable> m_table;
    long long m_shortestInterval = 0x7FFFFFFE;
    Synchronization::CEventFlag m_wakeUp;
};
} // namespace RemoteService
} // namespace Velkor
