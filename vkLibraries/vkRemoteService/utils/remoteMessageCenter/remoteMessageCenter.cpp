#include "vkLibraries/vkRemoteService/utils/remoteMessageCenter/remoteMessageCenter.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <boost/thread/thread.hpp>

#include <sstream>

namespace Velkor
{
namespace RemoteService
{
CRemoteMessageDefinition::CRemoteMessageDefinition() : IRemoteDefinition("remote-message", SecurityWithValidation)
{
    AddCommand("sendMessage").AddParam("text");
}

const CRemoteMessageDefinition& CRemoteMessageDefinition::Get()
{
    static const CRemoteMessageDefinition definition;
    return definition;
}

void CRemoteMessageProxy::sendMessage(XString text)
{
    stRemoteServiceRequest request(20140725, 1);
    stRemoteServiceResponse response(20140725, 1);
    request.service = GetRemoteDefinition().GetName();
    request.command = "sendMessage";
    request.params["text"] = text;
    SendRequestToServer(request, response);
}
} // namespace RemoteService

namespace MessageCenter
{
CRemoteMessageClientSide::CRemoteMessageClientSide(RemoteService::ITransportConnectionInterface& transport)
    : IMessageOutput(true), m_proxy(transport, RemoteService::CNoSecurity::GetStatic()), m_prefix("")
{
}

CRemoteMessageClientSide::~CRemoteMessageClientSide()
{
    if (m_center)
        m_center->ReleaseOutput(*this);
}

void CRemoteMessageClientSide::RegisterToMessageCenter(CMessageCenter* center)
{
    // A second registration replaces the first.
    if (m_center)
        m_center->ReleaseOutput(*this);
    m_center = center ? center : vkGlobalMessageCenter();
    m_prefix = "DLL: ";
    m_center->RegisterOutput(*this, String::NullString());
    for (const char* name : {"error", "message"})
        if (m_center->ExistsChannel(name))
            m_center->GetChannel(name).CreatePipe(m_center->GetFilter("direct"), *this);
}

void CRemoteMessageClientSide::UnregisterFromMessageCenter()
{
    if (!m_center)
        return;
    for (const char* name : {"message", "error", "trace"})
        if (m_center->ExistsChannel(name))
            m_center->GetChannel(name).DestroyPipe(*this);
}

void CRemoteMessageClientSide::onWriteMessage(const IMessage& message, const IMessageChannel&)
{
    std::ostringstream thread;
    thread << boost::this_thread::get_id();
    XString text;
    text.Format("[%s|%s]", "-not avail-", thread.str().c_str());
    text += m_prefix;
    text += message.GetText();
    Synchronization::CMutexLockGuard guard(m_sendLock);
    m_proxy.sendMessage(text);
}

CRemoteMessageServerSide::CRemoteMessageServerSide()
    : IRemoteServiceWithDefinition(RemoteService::CNoSecurity::GetStatic(),
                                   RemoteService::CRemoteMessageDefinition::Get())
{
}

void CRemoteMessageServerSide::RegisterToServer(RemoteService::CRemoteServer& server)
{
    server.RegisterRemoteService(*this);
}

void CRemoteMessageServerSide::ProceedCommand(const RemoteService::stRemoteServiceRequest& request,
                                              RemoteService::stRemoteServiceResponse&)
{
    if (request.command != "sendMessage")
        VK_THROW_EXCEPTION_MSG("Unknown command");
    const XString text = request.params.GetWithDefault("text", XString(""));
    if (!m_hideMessages && IsChannelActive(g_channelTrace))
        VK_TRACE(g_channelTrace, "%ts", text);
}
} // namespace MessageCenter
} // namespace Velkor
