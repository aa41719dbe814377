#pragma once

// Requests and responses as encoded text over shared-memory channels: the client connects
// through the server's handshake channel on its first message; the server's loop watches all
// channels of its address and hands each ready one to a pool thread. The meta hands out both.

#include "vkLibraries/vkRemoteService/communication/encoders/structToStringBufferEncoder.h"
#include "vkLibraries/vkRemoteService/transport/base/transportClientBase.h"
#include "vkLibraries/vkRemoteService/transport/base/transportServerLoop.h"
#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemoryChannel.h"

#include <set>

namespace Velkor
{
namespace RemoteService
{
class CTransportBufferedClient : public CTransportClientBase
{
public:
    bool SendRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const override;
    bool SendNotification(const stRemoteServiceRequest& request) const override;
    virtual bool SendBufferRequest(const XString& request, XString& answer) const = 0;
    virtual bool SendBufferNotification(const XString& text) const = 0;

protected:
    const IBufferEncoder* m_encoder = nullptr;
};

class CTransportBufferedServer : public CTransportServerThreadedLoopBase
{
public:
    using CTransportServerThreadedLoopBase::CTransportServerThreadedLoopBase;
    bool ProceedBufferRequest(const XString& request, XString& answer, XString clientIdentification) const;

protected:
    const IBufferEncoder* m_encoder = nullptr;
};

class CTransportSharedMemoryClient : public CTransportBufferedClient, public IMemoryTransport
{
public:
    // A null address leaves the client unconfigured.
    CTransportSharedMemoryClient(IMemoryProvider& provider, XString address);
    ~CTransportSharedMemoryClient() override;

    void ConfigureTransport(XString address) override;
    XString GetTransportConfiguration() override { return m_address; }
    void ConnectTransport() override {}
    void DisconnectTransport() override;
    bool IsConnected() const override;
    bool bIsRunning() const override { return true; }
    ITransportClientInterface* Duplicate() override;
    // Connects through the handshake when there is no data channel yet; raises "Data Channel
    // not configured" without an address.
    XMemoryTransportDataChannel GetTransportDataChannel() const;
    bool SendBufferRequest(const XString& request, XString& answer) const override;
    bool SendBufferNotification(const XString& text) const override;

private:
    mutable XMemoryTransportDataChannel m_dataChannel;
    XString m_address;
    CStructToStringBufferEncoder3 m_ownEncoder;
};

class CTransportSharedMemoryServer : public CTransportBufferedServer, public IMemoryTransport
{
public:
    // A null address leaves the server unconfigured.
    CTransportSharedMemoryServer(const DI::CContainer& container, IMemoryProvider& provider, XString address,
                                 unsigned long poolSize = 50);
    ~CTransportSharedMemoryServer() override;

    // A second configuration gives back the earlier handshake channel and connection block.
    void ConfigureTransport(XString address) override;
    bool IsTransportConfigured() const override;
    XString GetVisualConnectionInfo() const override;
    void onServerInitialization() override;
    XTransportConnection onServerWaitForConnection() override;
    void onServerHandleConnection(XTransportConnection connection) override;
    void onWakeupServer() override;
    void onServerDenitialization() override {}
    void DisconnectChannel(boost::shared_ptr<CMemoryTransportChannel> channel);

    XString onGenerateUniqueChanelId() const override;
    XString onProceedRequest(XString request) const override;
    void onClientConnected(XString id) const override;

    long GetChannelsCount() const;

private:
    void ReleaseConfiguration();

    mutable std::set<boost::shared_ptr<CMemoryTransportChannel>> m_channels;
    boost::shared_ptr<CMemoryTransportChannel> m_handshakeChannel;
    XString m_address;
    mutable unsigned long long m_channelCounter = 0;
    CStructToStringBufferEncoder3 m_ownEncoder;
    stConnectionMemorySharedBlock* m_connectionBlock = nullptr;
    mutable Synchronization::CMutexRecursiveLock m_lock;
};

class ITransportMeta
{
public:
    virtual boost::shared_ptr<ITransportClientInterface> CreateClientInterface() const = 0;
    virtual boost::shared_ptr<ITransportServerInterface>
    CreateServerInterface(const DI::CContainer& container) const = 0;
    virtual ~ITransportMeta() = default;
};

class CTransportSharedMemoryMeta : public ITransportMeta
{
public:
    explicit CTransportSharedMemoryMeta(IMemoryProvider& provider) : m_provider(&provider) {}
    boost::shared_ptr<ITransportClientInterface> CreateClientInterface() const override;
    boost::shared_ptr<ITransportServerInterface> CreateServerInterface(const DI::CContainer& container) const override;

    IMemoryProvider* m_provider;
    unsigned long long m_connectionTimeout = 10000;
    unsigned long long m_dataTimeout = 10000;
};
} // namespace RemoteService
} // namespace Velkor
