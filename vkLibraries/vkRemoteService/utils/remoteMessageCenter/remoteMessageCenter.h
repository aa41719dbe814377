#pragma once

// Messages of one process's "error" and "message" channels forwarded to a remote service that
// writes them to its own "trace" channel.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkMessageCenter/messageCenter.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"
#include "vkLibraries/vkRemoteService/serviceProxy/remoteEndpoints.h"

namespace Velkor
{
namespace RemoteService
{
class CRemoteMessageDefinition : public IRemoteDefinition
{
public:
    CRemoteMessageDefinition();
    static const CRemoteMessageDefinition& Get();
};

class CRemoteMessageProxy : public CRemoteProxyWithDefinition<CRemoteMessageDefinition>
{
public:
    CRemoteMessageProxy(ITransportConnectionInterface& transport, ITransportSecurityProxy& security)
        : CRemoteProxyWithDefinition(transport, security)
    {
    }
    void sendMessage(XString text);
};
} // namespace RemoteService

namespace MessageCenter
{
class CRemoteMessageClientSide : public IMessageOutput
{
public:
    // The transport is not owned.
    explicit CRemoteMessageClientSide(RemoteService::ITransportConnectionInterface& transport);
    // Leaves the message center it registered with.
    ~CRemoteMessageClientSide() override;
    VK_NO_COPY(CRemoteMessageClientSide);

    // A null center is the process-wide one.
    void RegisterToMessageCenter(CMessageCenter* center);
    void UnregisterFromMessageCenter();

protected:
    void onWriteMessage(const IMessage& message, const IMessageChannel& channel) override;

private:
    RemoteService::CRemoteMessageProxy m_proxy;
    CMessageCenter* m_center = nullptr;
    XString m_prefix;
    Synchronization::CMutexLock m_sendLock;
};

class CRemoteMessageServerSide : public RemoteService::IRemoteServiceWithDefinition
{
public:
    CRemoteMessageServerSide();

    void SetDebugHideMessages() { m_hideMessages = true; }
    void RegisterToServer(RemoteService::CRemoteServer& server);
    void ProceedCommand(const RemoteService::stRemoteServiceRequest& request,
                        RemoteService::stRemoteServiceResponse& response) override;

private:
    bool m_hideMessages = false;
};
} // namespace MessageCenter
} // namespace Velkor
