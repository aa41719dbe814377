#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemory.h"

#include "vkCore/vkString/vkString.h"

#include <cstdlib>
#include <cstring>

namespace Velkor
{
namespace RemoteService
{
typedef stTransportConnectionInfo<boost::shared_ptr<CMemoryTransportChannel>> TMemoryConnection;

// ---- CTransportBufferedClient ----

bool CTransportBufferedClient::SendRequest(const stRemoteServiceRequest& request,
                                           stRemoteServiceResponse& response) const
{
    XString answer;
    const bool sent = SendBufferRequest(m_encoder->EncodeRequestToStream(request), answer);
    if (sent && !answer.IsNullOrEmpty())
        m_encoder->DecodeStreamToResponse(answer, response);
    return sent;
}

bool CTransportBufferedClient::SendNotification(const stRemoteServiceRequest& request) const
{
    return SendBufferNotification(m_encoder->EncodeRequestToStream(request));
}

// ---- CTransportBufferedServer ----

bool CTransportBufferedServer::ProceedBufferRequest(const XString& request, XString& answer,
                                                    XString clientIdentification) const
{
    stRemoteServiceRequest record(20140725, 1);
    record.sender = clientIdentification;
    m_encoder->DecodeStreamToRequest(request, record);
    record.metadata.Erase(g_securityKeyRemoteIp);
    stRemoteServiceResponse response(20140725, 1);
    OnRequestReceived(record, response);
    answer = m_encoder->EncodeResponseToStream(response);
    return true;
}

// ---- CTransportSharedMemoryClient ----

CTransportSharedMemoryClient::CTransportSharedMemoryClient(IMemoryProvider& provider, XString address) : m_address("")
{
    m_provider = &provider;
    m_encoder = &m_ownEncoder;
    if (!address.IsNull())
        ConfigureTransport(address);
}

CTransportSharedMemoryClient::~CTransportSharedMemoryClient()
{
    try
    {
        DisconnectTransport();
    }
    catch (...)
    {
        std::abort();
    }
}

void CTransportSharedMemoryClient::ConfigureTransport(XString address)
{
    m_address = address;
}

bool CTransportSharedMemoryClient::IsConnected() const
{
    return m_dataChannel || !m_address.IsNullOrEmpty();
}

void CTransportSharedMemoryClient::DisconnectTransport()
{
    if (m_dataChannel)
    {
        m_dataChannel->Disconnect();
        m_dataChannel.reset();
    }
    m_address = XString("");
}

ITransportClientInterface* CTransportSharedMemoryClient::Duplicate()
{
    auto* copy = new CTransportSharedMemoryClient(*m_provider, String::NullString());
    copy->m_container = m_container;
    copy->m_errorState = m_errorState;
    copy->m_lastError = m_lastError;
    copy->m_connectionTimeout = m_connectionTimeout;
    copy->m_dataTimeout = m_dataTimeout;
    copy->m_address = m_address;
    copy->m_dataChannel = m_dataChannel;
    return copy;
}

XMemoryTransportDataChannel CTransportSharedMemoryClient::GetTransportDataChannel() const
{
    if (m_dataChannel)
        return m_dataChannel;
    if (m_address.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Data Channel not configured");
    auto* self = const_cast<CTransportSharedMemoryClient*>(this);
    XString id;
    {
        CMemoryTransportHandshakeChannel handshake(*self, m_address, static_cast<unsigned long>(m_connectionTimeout),
                                                   static_cast<unsigned long>(m_dataTimeout));
        id = handshake.GetDataChannelUniqueAddress();
        m_dataChannel.reset(new CMemoryTransportDataChannel(*self, m_address, id,
                                                            static_cast<unsigned long>(m_connectionTimeout),
                                                            static_cast<unsigned long>(m_dataTimeout)));
    }
    return m_dataChannel;
}

bool CTransportSharedMemoryClient::SendBufferRequest(const XString& request, XString& answer) const
{
    answer = GetTransportDataChannel()->SendRequestToServer(request);
    return true;
}

bool CTransportSharedMemoryClient::SendBufferNotification(const XString& text) const
{
    GetTransportDataChannel()->SendNotificationToServer(text);
    return true;
}

// ---- CTransportSharedMemoryServer ----

CTransportSharedMemoryServer::CTransportSharedMemoryServer(const DI::CContainer& container, IMemoryProvider& provider,
                                                           XString address, unsigned long poolSize)
    : CTransportBufferedServer(container, poolSize), m_address("")
{
    m_provider = &provider;
    m_encoder = &m_ownEncoder;
    if (!address.IsNull())
        ConfigureTransport(address);
}

CTransportSharedMemoryServer::~CTransportSharedMemoryServer()
{
    StopAndWaitForHandlers();
    Synchronization::CMutexLockGuard guard(m_lock);
    ReleaseConfiguration();
    m_channels.clear();
}

void CTransportSharedMemoryServer::ReleaseConfiguration()
{
    if (m_handshakeChannel)
    {
        m_handshakeChannel->Disconnect();
        m_channels.erase(m_handshakeChannel);
        m_handshakeChannel.reset();
    }
    if (m_connectionBlock)
    {
        m_provider->DeallocateConnectionSharedBlock(m_connectionBlock);
        m_connectionBlock = nullptr;
    }
}

void CTransportSharedMemoryServer::ConfigureTransport(XString address)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    if (IsTransportRunning())
        VK_THROW_EXCEPTION_MSG("Can't configure a running shared memory server [%ts]", m_address);
    ReleaseConfiguration();
    boost::shared_ptr<CMemoryTransportChannel> handshake(new CMemoryTransportHandshakeChannel(
        *this, address, static_cast<unsigned long>(m_connectionTimeout), static_cast<unsigned long>(m_dataTimeout)));
    m_connectionBlock = m_provider->AllocateConnectionSharedBlock(address);
    m_handshakeChannel = handshake;
    m_channels.insert(handshake);
    m_address = address;
}

bool CTransportSharedMemoryServer::IsTransportConfigured() const
{
    Synchronization::CMutexLockGuard guard(m_lock);
    return m_connectionBlock != nullptr;
}

XString CTransportSharedMemoryServer::GetVisualConnectionInfo() const
{
    Synchronization::CMutexLockGuard guard(m_lock);
    const size_t at = m_address.Find('@');
    const XString host = at == size_t(-1) ? String::NullString() : m_address.Left(at);
    return XString("memory://") + (host.IsNull() ? XString("(NULL)") : host);
}

void CTransportSharedMemoryServer::onServerInitialization()
{
    if (!IsTransportConfigured())
        VK_THROW_EXCEPTION_MSG("Shared memory server isn't configured");
}

XTransportConnection CTransportSharedMemoryServer::onServerWaitForConnection()
{
    m_connectionBlock->serverWakeUp.Wait(true, stMemorySharedEvent::kInfinite);
    if (IsStopRequested())
        return XTransportConnection();
    Synchronization::CMutexLockGuard guard(m_lock);
    for (auto it = m_channels.begin(); it != m_channels.end();)
    {
        const boost::shared_ptr<CMemoryTransportChannel> channel = *it;
        if (channel->IsDataReadyForServer())
        {
            m_connectionBlock->serverWakeUp.Notify();
            channel->MarkChannelIsInProcess(true);
            return XTransportConnection(new TMemoryConnection(channel));
        }
        if (channel != m_handshakeChannel && channel->IsDisconnected())
        {
            DisconnectChannel(channel);
            it = m_channels.begin();
            continue;
        }
        ++it;
    }
    return XTransportConnection();
}

void CTransportSharedMemoryServer::onServerHandleConnection(XTransportConnection connection)
{
    auto& info = dynamic_cast<TMemoryConnection&>(*connection);
    try
    {
        info.data->ProceedDataChanelRequest();
    }
    catch (...)
    {
        // A failed exchange does not take the channel (the handshake's included) out of service.
        info.data->MarkChannelIsInProcess(false);
        throw;
    }
    info.data->MarkChannelIsInProcess(false);
}

void CTransportSharedMemoryServer::onWakeupServer()
{
    Synchronization::CMutexLockGuard guard(m_lock);
    if (m_connectionBlock)
        m_connectionBlock->serverWakeUp.Notify();
}

void CTransportSharedMemoryServer::DisconnectChannel(boost::shared_ptr<CMemoryTransportChannel> channel)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    m_channels.erase(channel);
}

long CTransportSharedMemoryServer::GetChannelsCount() const
{
    Synchronization::CMutexLockGuard guard(m_lock);
    return static_cast<long>(m_channels.size());
}

XString CTransportSharedMemoryServer::onGenerateUniqueChanelId() const
{
    Synchronization::CMutexLockGuard guard(m_lock);
    XString id;
    id.Format("%ts##%d", m_address, static_cast<long>(++m_channelCounter));
    return id;
}

void CTransportSharedMemoryServer::onClientConnected(XString id) const
{
    Synchronization::CMutexLockGuard guard(m_lock);
    auto* self = const_cast<CTransportSharedMemoryServer*>(this);
    m_channels.insert(boost::shared_ptr<CMemoryTransportChannel>(
        new CMemoryTransportDataChannel(*self, m_address, id, static_cast<unsigned long>(m_connectionTimeout),
                                        static_cast<unsigned long>(m_dataTimeout))));
}

XString CTransportSharedMemoryServer::onProceedRequest(XString request) const
{
    XString answer;
    ProceedBufferRequest(request, answer, String::NullString());
    return answer;
}

// ---- CTransportSharedMemoryMeta ----

boost::shared_ptr<ITransportClientInterface> CTransportSharedMemoryMeta::CreateClientInterface() const
{
    boost::shared_ptr<CTransportSharedMemoryClient> client(
        new CTransportSharedMemoryClient(*m_provider, String::NullString()));
    client->m_connectionTimeout = m_connectionTimeout;
    client->m_dataTimeout = m_dataTimeout;
    return client;
}

boost::shared_ptr<ITransportServerInterface>
CTransportSharedMemoryMeta::CreateServerInterface(const DI::CContainer& container) const
{
    return boost::shared_ptr<ITransportServerInterface>(
        new CTransportSharedMemoryServer(container, *m_provider, String::NullString()));
}
} // namespace RemoteService
} // namespace Velkor
