#pragma once

// Channels over a channel block: a message split into parts that fit the block, and the
// request, notification and handshake exchanges between a client and a server side.

#include "vkCore/vkDebug/noCopy.h"
#include "vkLibraries/vkRemoteService/transport/sharedMemory/transportSharedMemoryInterfaces.h"

#include <boost/shared_ptr.hpp>

namespace Velkor
{
namespace RemoteService
{
class CMemoryTransportChannel
{
public:
    enum TenmCommunicationSide
    {
        ServerSide = 0,
        ClientSide = 1,
    };

    CMemoryTransportChannel(IMemoryTransport& transport, XString connectionName, XString channelName,
                            unsigned long connectionTimeout, unsigned long dataTimeout);
    VK_NO_COPY(CMemoryTransportChannel);
    virtual ~CMemoryTransportChannel();

    virtual bool IsDisconnected() const;
    virtual bool IsDataReadyForServer() const;
    // Handles one message on the server side.
    virtual bool ProceedDataChanelRequest() = 0;
    virtual void MarkChannelIsInProcess(bool inProcess);
    virtual bool IsChannelProcessByServer() const;

    void PutDataToChannel(TenmCommunicationSide side, XString text, char type);
    // Raises when a part's length exceeds the block's capacity.
    XString ReadDataFromChannel(TenmCommunicationSide side);
    void NotifyDataReady(TenmCommunicationSide side, bool wakeServer);
    void NotifyMultiPartDataWaitForMore(TenmCommunicationSide side, bool wakeServer);
    void NotifyDataReceived(TenmCommunicationSide side);
    void Disconnect();

    stChannelMemorySharedBlock* GetChannelBlock() const { return m_channelBlock; }
    stConnectionMemorySharedBlock* GetConnectionBlock() const { return m_connectionBlock; }

protected:
    void SetState(std::uint32_t state);
    std::uint32_t GetState() const;
    // Throws the data time-out exception when the server's first part does not come.
    void WaitForServerAnswer();

    IMemoryTransport* m_transport;
    stConnectionMemorySharedBlock* m_connectionBlock = nullptr;
    stChannelMemorySharedBlock* m_channelBlock = nullptr;
    unsigned long long m_connectionTimeout;
    unsigned long long m_dataTimeout;
};

class CMemoryTransportDataChannel : public CMemoryTransportChannel
{
public:
    using CMemoryTransportChannel::CMemoryTransportChannel;

    XString SendRequestToServer(XString request);
    void SendNotificationToServer(XString notification);
    bool ProceedDataChanelRequest() override;
};
typedef boost::shared_ptr<CMemoryTransportDataChannel> XMemoryTransportDataChannel;

class CMemoryTransportHandshakeChannel : public CMemoryTransportChannel
{
public:
    CMemoryTransportHandshakeChannel(IMemoryTransport& transport, XString connectionName,
                                     unsigned long connectionTimeout, unsigned long dataTimeout);

    XString GetDataChannelUniqueAddress();
    // Raises "Invalid handshake action [%s]" for a text that does not begin with "HNDSHK".
    bool ProceedDataChanelRequest() override;
};
} // namespace RemoteService
} // namespace Velkor
