#pragma once

// The server side of a transport.

#include "vkCore/vkExceptions/exceptionHandlerInClass/exceptionHandler.h"
#include "vkLibraries/vkRemoteService/transport/base/iTransportClient.h"

namespace Velkor
{
namespace RemoteService
{
class IRemoteTransportsServerContainer;

class ITransportServerInterface : public IClassWithCustomExceptionHandler
{
public:
    // Raises "Not supported by this transport".
    virtual void ConfigureTransport(XString configuration);
    virtual bool IsTransportConfigured() const = 0;
    virtual bool IsTransportRunning() const = 0;
    virtual bool IsTransportStarted() const = 0;
    virtual bool IsTransportFinalizing() const = 0;
    virtual void RunTransport() = 0;
    virtual void StopTransport(bool wait) = 0;
    virtual XString GetVisualConnectionInfo() const = 0;
    virtual bool HasErrorState() const = 0;
    virtual XString GetLastError() const = 0;
    virtual void AttachTransportsContainer(IRemoteTransportsServerContainer* container) = 0;
    virtual void DetachTransportsContainer() = 0;
};
} // namespace RemoteService
} // namespace Velkor
