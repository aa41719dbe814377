#pragma once

// A client transport for a client without a server: it sends nothing and is always connected.

#include "vkLibraries/vkRemoteService/transport/base/iTransportClient.h"

namespace Velkor
{
namespace RemoteService
{
class CTransportClientNone : public ITransportClientInterface
{
public:
    bool SendRequest(const stRemoteServiceRequest&, stRemoteServiceResponse&) const override { return false; }
    bool SendNotification(const stRemoteServiceRequest&) const override { return false; }
    ITransportClientInterface* Duplicate() override { return new CTransportClientNone(); }
    XString GetTransportConfiguration() override { return XString("none"); }
    void ConnectTransport() override {}
    void DisconnectTransport() override {}
    bool IsConnected() const override { return true; }
    bool bIsRunning() const override { return true; }
    bool HasErrorState() const override { return false; }
    XString GetLastError() const override { return XString(""); }
    void AttachTransportsContainer(IRemoteTransportsClientContainer*) override {}
    void DetachTransportsContainer() override {}
};
} // namespace RemoteService
} // namespace Velkor
