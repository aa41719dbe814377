#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemoryChannel.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Velkor
{
namespace RemoteService
{
XString IMemoryTransport::onGenerateUniqueChanelId() const
{
    VK_THROW_EXCEPTION_MSG("Not implemented");
}

XString IMemoryTransport::onProceedRequest(XString) const
{
    VK_THROW_EXCEPTION_MSG("Not implemented");
}

void IMemoryTransport::onClientConnected(XString) const
{
    VK_THROW_EXCEPTION_MSG("Not implemented");
}

namespace
{
void WaitOrThrowConnectionTimeout(stMemorySharedEvent& event, unsigned long long timeout)
{
    if (!event.Wait(true, static_cast<unsigned long>(timeout)))
        throw CTransportSharedMemoryConnectionTimeoutException();
}

// Tells the other side that this side's data is ready (waking the server when asked, from the
// client side), then waits for the other side's answer: the event of the server's answer on the
// client side, of the client's on the server side.
void NotifyAndWait(stChannelMemorySharedBlock& channel, stConnectionMemorySharedBlock& connection,
                   CMemoryTransportChannel::TenmCommunicationSide side, bool wakeServer,
                   stMemorySharedEvent stChannelMemorySharedBlock::*serverAnswer,
                   stMemorySharedEvent stChannelMemorySharedBlock::*clientAnswer, unsigned long long timeout)
{
    if (side == CMemoryTransportChannel::ClientSide)
    {
        channel.clientDataReady.Notify();
        if (wakeServer)
            connection.serverWakeUp.Notify();
        WaitOrThrowConnectionTimeout(channel.*serverAnswer, timeout);
        return;
    }
    channel.serverDataReady.Notify();
    WaitOrThrowConnectionTimeout(channel.*clientAnswer, timeout);
}

// Releases the channel lock unless the exchange hands it on.
class CChannelLockHolder
{
public:
    explicit CChannelLockHolder(stChannelMemorySharedBlock& block) : m_block(block)
    {
        m_block.lock.WaitForExclusiveAccess();
    }
    ~CChannelLockHolder()
    {
        if (m_held)
            m_block.lock.UnlockExclusiveAccess();
    }
    void Keep() { m_held = false; }

private:
    stChannelMemorySharedBlock& m_block;
    bool m_held = true;
};
} // namespace

CMemoryTransportChannel::CMemoryTransportChannel(IMemoryTransport& transport, XString connectionName,
                                                 XString channelName, unsigned long connectionTimeout,
                                                 unsigned long dataTimeout)
    : m_transport(&transport), m_connectionTimeout(connectionTimeout), m_dataTimeout(dataTimeout)
{
    IMemoryProvider* provider = transport.GetMemoryProvider();
    if (!provider)
        VK_THROW_EXCEPTION_MSG("Shared memory transport without a memory provider");
    m_connectionBlock = provider->AllocateConnectionSharedBlock(connectionName);
    try
    {
        m_channelBlock = provider->AllocateChannelSharedBlock(channelName, kChannelCapacity);
    }
    catch (...)
    {
        provider->DeallocateConnectionSharedBlock(m_connectionBlock);
        throw;
    }
}

CMemoryTransportChannel::~CMemoryTransportChannel()
{
    IMemoryProvider* provider = m_transport->GetMemoryProvider();
    provider->DeallocateConnectionSharedBlock(m_connectionBlock);
    m_connectionBlock = nullptr;
    provider->DeallocateChannelSharedBlock(m_channelBlock);
    m_channelBlock = nullptr;
}

void CMemoryTransportChannel::SetState(std::uint32_t state)
{
    __atomic_store_n(&m_channelBlock->state, state, __ATOMIC_SEQ_CST);
}

std::uint32_t CMemoryTransportChannel::GetState() const
{
    return __atomic_load_n(&m_channelBlock->state, __ATOMIC_SEQ_CST);
}

bool CMemoryTransportChannel::IsDisconnected() const
{
    return GetState() == ChannelDisconnected;
}

bool CMemoryTransportChannel::IsDataReadyForServer() const
{
    return m_channelBlock->clientDataReady.IsSet() && IsChannelProcessByServer() == false;
}

bool CMemoryTransportChannel::IsChannelProcessByServer() const
{
    return __atomic_load_n(&m_channelBlock->inProcess, __ATOMIC_SEQ_CST) != 0;
}

void CMemoryTransportChannel::MarkChannelIsInProcess(bool inProcess)
{
    if (inProcess)
    {
        WaitOrThrowConnectionTimeout(m_channelBlock->clientDataReady, m_connectionTimeout);
        __atomic_store_n(&m_channelBlock->inProcess, std::uint8_t(1), __ATOMIC_SEQ_CST);
        return;
    }
    const bool pending = m_channelBlock->clientDataReady.IsSet();
    __atomic_store_n(&m_channelBlock->inProcess, std::uint8_t(0), __ATOMIC_SEQ_CST);
    if (pending)
        m_connectionBlock->serverWakeUp.Notify();
}

void CMemoryTransportChannel::NotifyDataReady(TenmCommunicationSide side, bool wakeServer)
{
    NotifyAndWait(*m_channelBlock, *m_connectionBlock, side, wakeServer,
                  &stChannelMemorySharedBlock::serverDataReceived, &stChannelMemorySharedBlock::clientDataReceived,
                  m_connectionTimeout);
}

void CMemoryTransportChannel::NotifyMultiPartDataWaitForMore(TenmCommunicationSide side, bool wakeServer)
{
    NotifyAndWait(*m_channelBlock, *m_connectionBlock, side, wakeServer, &stChannelMemorySharedBlock::serverDataReady,
                  &stChannelMemorySharedBlock::clientDataReady, m_connectionTimeout);
}

void CMemoryTransportChannel::NotifyDataReceived(TenmCommunicationSide side)
{
    if (side == ClientSide)
        m_channelBlock->clientDataReceived.Notify();
    else
        m_channelBlock->serverDataReceived.Notify();
}

void CMemoryTransportChannel::Disconnect()
{
    SetState(ChannelDisconnected);
    m_connectionBlock->serverWakeUp.Notify();
}

void CMemoryTransportChannel::PutDataToChannel(TenmCommunicationSide side, XString text, char type)
{
    SetState(ChannelBusy);
    const size_t total = text.GetLength();
    if (total == 0)
        return;
    const size_t capacity = m_channelBlock->header.capacity;
    char* data = m_channelBlock->Data();
    size_t offset = 0;
    bool first = true;
    for (;;)
    {
        const size_t part = std::min(total - offset, capacity);
        std::memcpy(data, text.GetString() + offset, part);
        m_channelBlock->header.length = static_cast<std::uint32_t>(part);
        m_channelBlock->type = type;
        offset += part;
        if (offset == total)
        {
            SetState(ChannelReady);
            NotifyDataReady(side, first);
            return;
        }
        SetState(ChannelMore);
        NotifyMultiPartDataWaitForMore(side, first);
        first = false;
    }
}

XString CMemoryTransportChannel::ReadDataFromChannel(TenmCommunicationSide side)
{
    std::string text;
    const std::uint32_t capacity = m_channelBlock->header.capacity;
    for (;;)
    {
        const std::uint32_t length = m_channelBlock->header.length;
        if (length > capacity)
            VK_THROW_EXCEPTION_MSG("Shared memory channel [%s] holds a part of %d bytes over its capacity of %d",
                                   m_channelBlock->header.name, static_cast<long>(length), static_cast<long>(capacity));
        text.append(m_channelBlock->Data(), length);
        if (GetState() != ChannelMore)
            break;
        SetState(ChannelBusy);
        NotifyMultiPartDataWaitForMore(side, false);
    }
    SetState(ChannelIdle);
    NotifyDataReceived(side);
    return XString(text.data(), text.size());
}

void CMemoryTransportChannel::WaitForServerAnswer()
{
    if (!m_channelBlock->serverDataReady.Wait(true, static_cast<unsigned long>(m_dataTimeout)))
        throw CTransportSharedMemoryDataTimeoutException();
}

XString CMemoryTransportDataChannel::SendRequestToServer(XString request)
{
    CChannelLockHolder lock(*m_channelBlock);
    PutDataToChannel(ClientSide, request, 'S');
    WaitForServerAnswer();
    return ReadDataFromChannel(ClientSide);
}

void CMemoryTransportDataChannel::SendNotificationToServer(XString notification)
{
    CChannelLockHolder lock(*m_channelBlock);
    PutDataToChannel(ClientSide, notification, 'N');
    // The server side releases the lock once it has handled the notification.
    lock.Keep();
}

bool CMemoryTransportDataChannel::ProceedDataChanelRequest()
{
    const XString text = ReadDataFromChannel(ServerSide);
    const char type = m_channelBlock->type;
    if (type == 'N')
    {
        struct CRelease
        {
            stChannelMemorySharedBlock& block;
            ~CRelease() { block.lock.UnlockExclusiveAccess(); }
        } release{*m_channelBlock};
        m_transport->onProceedRequest(text);
        return true;
    }
    const XString answer = m_transport->onProceedRequest(text);
    if (type == 'S')
        PutDataToChannel(ServerSide, answer, 'R');
    return true;
}

CMemoryTransportHandshakeChannel::CMemoryTransportHandshakeChannel(IMemoryTransport& transport, XString connectionName,
                                                                   unsigned long connectionTimeout,
                                                                   unsigned long dataTimeout)
    : CMemoryTransportChannel(transport, connectionName, connectionName + "#Handshake", connectionTimeout, dataTimeout)
{
}

XString CMemoryTransportHandshakeChannel::GetDataChannelUniqueAddress()
{
    CChannelLockHolder lock(*m_channelBlock);
    PutDataToChannel(ClientSide, XString("HNDSHK"), 0);
    WaitForServerAnswer();
    return ReadDataFromChannel(ClientSide);
}

bool CMemoryTransportHandshakeChannel::ProceedDataChanelRequest()
{
    const XString text = ReadDataFromChannel(ServerSide);
    if (std::strncmp(text.GetString(), "HNDSHK", 6) != 0)
        VK_THROW_EXCEPTION_MSG("Invalid handshake action [%ts]", text);
    const XString id = m_transport->onGenerateUniqueChanelId();
    m_transport->onClientConnected(id);
    PutDataToChannel(ServerSide, id, 0);
    return true;
}
} // namespace RemoteService
} // namespace Velkor
