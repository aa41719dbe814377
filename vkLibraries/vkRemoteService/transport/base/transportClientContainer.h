#pragma once

// Holds the one client transport of a remote client and fans pushed requests out to registered
// callbacks before its own handler.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkLogger/callbackHandleHolder.h"
#include "vkCore/vkLogger/callbackList.h"
#include "vkLibraries/vkRemoteService/transport/base/iTransportClient.h"
#include "vkLibraries/vkRemoteService/transport/base/requestHooks.h"

#include <functional>
#include <memory>

namespace Velkor
{
namespace RemoteService
{
class CRemoteClientTransportsContainer : public CIncommingCommands<IRemoteTransportsClientContainer>
{
public:
    typedef std::function<void(ITransportClientInterface&)> TTransportChangedCallback;

    CRemoteClientTransportsContainer() = default;
    VK_NO_COPY(CRemoteClientTransportsContainer);
    ~CRemoteClientTransportsContainer() override;

    void SetClientTransport(std::shared_ptr<ITransportClientInterface> transport);
    // The caller keeps owning the transport and keeps it alive while it is held.
    void SetClientTransport(ITransportClientInterface& transport);
    void UnregisterClientTransport();
    void Connect(bool wait);
    void Disconnect();
    bool IsConnected() const;
    bool bIsRunning() const;
    bool HasErrorState() const;
    XString GetLastError() const;
    void SetBasicAuth(const XString& user, const XString& password);
    void SetTransportChangedCallback(TTransportChangedCallback callback);

protected:
    std::shared_ptr<ITransportClientInterface> m_transport;
    TTransportChangedCallback m_transportChanged;
};

// A container whose handlers are replaceable functions.
class CRemoteClientTransportsDebugContainer : public CRequestHooks<CRemoteClientTransportsContainer>
{
};
} // namespace RemoteService
} // namespace Velkor
