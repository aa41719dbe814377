#pragma once

// The client side of a transport: what a proxy sends through, and the container that receives
// requests the server pushes.

#include "vkLibraries/vkRemoteService/communication/remoteServiceStructs.h"

namespace Velkor
{
namespace RemoteService
{
class IRemoteTransportsClientContainer
{
public:
    virtual ~IRemoteTransportsClientContainer() = default;
    virtual void ProceedIncommingRequest(const stRemoteServiceRequest& request,
                                         stRemoteServiceResponse& response) const = 0;
    virtual void ProceedIncommingNotification(const stRemoteServiceRequest& request) const = 0;
};

class ITransportConnectionInterface
{
public:
    virtual ~ITransportConnectionInterface() = default;
    virtual bool SendRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const = 0;
    virtual bool SendNotification(const stRemoteServiceRequest& request) const = 0;
};

class ITransportClientInterface : public ITransportConnectionInterface
{
public:
    virtual ITransportClientInterface* Duplicate() = 0;
    // Raises "Not supported by this transport".
    virtual void ConfigureTransport(XString configuration);
    virtual XString GetTransportConfiguration() = 0;
    virtual void ConnectTransport() = 0;
    virtual void DisconnectTransport() = 0;
    virtual bool IsConnected() const = 0;
    virtual bool bIsRunning() const = 0;
    virtual bool HasErrorState() const = 0;
    virtual XString GetLastError() const = 0;
    // Raises "Not implemented".
    virtual void SetBasicAuthentization(const XString& user, const XString& password);
    // Raises "Not implemented".
    virtual bool WaitForServerIsReady(long limit) const;
    virtual void AttachTransportsContainer(IRemoteTransportsClientContainer* container) = 0;
    virtual void DetachTransportsContainer() = 0;
};

// One client connected to a server transport; the server pushes requests through it.
class ITransportServerInterface;
class ITransportServerClientInterface : public ITransportConnectionInterface
{
public:
    virtual ITransportServerInterface* GetTransportServer() = 0;
};
} // namespace RemoteService
} // namespace Velkor
