#include "vkLibraries/vkRemoteService/transport/base/transportServerContainer.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkExceptions/keepAliveDeallocator.h"
#include "vkCore/vkTime/time/timeHelper.h"

#include <boost/core/demangle.hpp>

#include <chrono>

namespace Velkor
{
namespace RemoteService
{
namespace
{
const DI::CContainer& ProcessEmptyContainer()
{
    static DI::CContainer container(DI::CContainer::ConfigurationImmediate);
    return container;
}
} // namespace

XString ReadableTypeName(const std::type_info& type)
{
    return XString(boost::core::demangle(type.name()).c_str());
}

// ---- CTransportServerBase ----

CTransportServerBase::CTransportServerBase(const DI::CContainer& container) : m_diContainer(container) {}

CTransportServerBase::CTransportServerBase() : m_diContainer(ProcessEmptyContainer()) {}

CTransportServerBase::~CTransportServerBase()
{
    if (m_container)
        m_container->UnregisterServerTransport(*this);
}

bool CTransportServerBase::HasErrorState() const
{
    Synchronization::CMutexLockGuard guard(m_errorLock);
    return m_errorState;
}

XString CTransportServerBase::GetLastError() const
{
    Synchronization::CMutexLockGuard guard(m_errorLock);
    return m_lastError;
}

void CTransportServerBase::AttachTransportsContainer(IRemoteTransportsServerContainer* container)
{
    m_container = container;
}

void CTransportServerBase::DetachTransportsContainer()
{
    m_container = nullptr;
}

void CTransportServerBase::OnRequestReceived(const stRemoteServiceRequest& request,
                                             stRemoteServiceResponse& response) const
{
    if (m_container)
        m_container->ProceedIncommingRequest(request, response);
}

void CTransportServerBase::OnNotificationReceived(const stRemoteServiceRequest& request) const
{
    if (m_container)
        m_container->ProceedIncommingNotification(request);
}

bool CTransportServerBase::OnClientAuthentiate(const XString& user, const XString& password) const
{
    return m_container ? m_container->OnClientAuthenticate(this, user, password) : true;
}

void CTransportServerBase::OnClientConnected(ITransportServerClientInterface& client) const
{
    if (m_container)
        m_container->OnClientConnected(client);
}

void CTransportServerBase::OnClientDisconnected(ITransportServerClientInterface& client) const
{
    if (m_container)
        m_container->OnClientDisconnected(client);
}

void CTransportServerBase::SetErrorState(const XString& error)
{
    Synchronization::CMutexLockGuard guard(m_errorLock);
    m_errorState = true;
    m_lastError = error;
}

void CTransportServerBase::ResetErrorState()
{
    Synchronization::CMutexLockGuard guard(m_errorLock);
    m_errorState = false;
    m_lastError = XString("");
}

// ---- CRemoteServerTransportsContainer ----

struct CRemoteServerTransportsContainer::stPrivate
{
    std::map<long long, boost::shared_ptr<ITransportServerInterface>> transports;
    mutable Synchronization::CMutexLock clientsLock;
    std::set<ITransportServerClientInterface*> clients;
    bool allowedBasicAuth = false;
    XString allowedUser;
    XString allowedPassword;
    long long lastHandle = 0;
};

CRemoteServerTransportsContainer::CRemoteServerTransportsContainer() : m_private(new stPrivate) {}

CRemoteServerTransportsContainer::~CRemoteServerTransportsContainer()
{
    UnregisterAllTransports();
}

long CRemoteServerTransportsContainer::RegisterServerTransport(
    const boost::shared_ptr<ITransportServerInterface>& transport)
{
    if (!transport)
        VK_THROW_EXCEPTION_MSG("Can't register a null server transport");
    const long long handle = ++m_private->lastHandle;
    m_private->transports[handle] = transport;
    transport->AttachTransportsContainer(this);
    return static_cast<long>(handle);
}

long CRemoteServerTransportsContainer::RegisterServerTransport(ITransportServerInterface& transport)
{
    return RegisterServerTransport(boost::shared_ptr<ITransportServerInterface>(&transport, KeepAliveDeallocator()));
}

void CRemoteServerTransportsContainer::UnregisterServerTransport(ITransportServerInterface& transport)
{
    for (auto it = m_private->transports.begin(); it != m_private->transports.end(); ++it)
        if (it->second.get() == &transport)
        {
            m_private->transports.erase(it);
            return;
        }
}

void CRemoteServerTransportsContainer::UnregisterAllTransports()
{
    StopTransports(true);
    for (const auto& entry : m_private->transports)
        while (entry.second->IsTransportFinalizing())
            CTimeHelper::Sleep(10);
    // Copied: a transport owned only here unregisters itself again when it goes.
    auto transports = m_private->transports;
    for (const auto& entry : transports)
        entry.second->DetachTransportsContainer();
    m_private->transports.clear();
}

void CRemoteServerTransportsContainer::RunTransports(bool wait, long waitLimitMs)
{
    for (const auto& entry : m_private->transports)
    {
        ITransportServerInterface& transport = *entry.second;
        if (!transport.IsTransportConfigured())
            VK_THROW_EXCEPTION_MSG("Can't run transport [%ts] because isn't configured",
                                   ReadableTypeName(typeid(transport)));
        transport.RunTransport();
    }
    if (!wait)
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitLimitMs);
    while (!IsAllTransportRunning())
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            for (const auto& entry : m_private->transports)
                if (!entry.second->IsTransportRunning())
                    VK_THROW_EXCEPTION_MSG("Transport [%ts] isn't running after %d ms",
                                           ReadableTypeName(typeid(*entry.second)), waitLimitMs);
            return;
        }
        CTimeHelper::Sleep(1);
    }
}

void CRemoteServerTransportsContainer::StopTransports(bool wait)
{
    for (const auto& entry : m_private->transports)
        if (entry.second->IsTransportRunning())
            entry.second->StopTransport(wait);
}

ITransportServerInterface& CRemoteServerTransportsContainer::GetServerTransportInterface(long handle)
{
    const auto found = m_private->transports.find(handle);
    if (found == m_private->transports.end())
        VK_THROW_EXCEPTION_MSG("Transport interface with handle [%d] not exists", handle);
    return *found->second;
}

const ITransportServerInterface& CRemoteServerTransportsContainer::GetServerTransportInterface(long handle) const
{
    return const_cast<CRemoteServerTransportsContainer*>(this)->GetServerTransportInterface(handle);
}

ITransportServerInterface&
CRemoteServerTransportsContainer::GetServerTransportInterfaceByType(const std::type_info& type)
{
    for (const auto& entry : m_private->transports)
        if (typeid(*entry.second) == type)
            return *entry.second;
    VK_THROW_EXCEPTION_MSG("Can't find transport with such type");
}

bool CRemoteServerTransportsContainer::IsAllTransportRunning() const
{
    for (const auto& entry : m_private->transports)
        if (!entry.second->IsTransportRunning())
            return false;
    return true;
}

bool CRemoteServerTransportsContainer::IsAllTransportFinalized() const
{
    for (const auto& entry : m_private->transports)
        if (entry.second->IsTransportRunning() || entry.second->IsTransportFinalizing())
            return false;
    return true;
}

long CRemoteServerTransportsContainer::GetTransportsCount() const
{
    return static_cast<long>(m_private->transports.size());
}

long CRemoteServerTransportsContainer::GetConnectedClientTransportsCount() const
{
    Synchronization::CMutexLockGuard guard(m_private->clientsLock);
    return static_cast<long>(m_private->clients.size());
}

std::list<ITransportServerClientInterface*> CRemoteServerTransportsContainer::GetConnectedClientTransports() const
{
    Synchronization::CMutexLockGuard guard(m_private->clientsLock);
    return std::list<ITransportServerClientInterface*>(m_private->clients.begin(), m_private->clients.end());
}

void CRemoteServerTransportsContainer::SetAllowedBasicAuth(const XString& user, const XString& password)
{
    m_private->allowedBasicAuth = true;
    m_private->allowedUser = user;
    m_private->allowedPassword = password;
}

bool CRemoteServerTransportsContainer::HasErrorState() const
{
    for (const auto& entry : m_private->transports)
        if (entry.second->HasErrorState())
            return true;
    return false;
}

XString CRemoteServerTransportsContainer::GetLastError() const
{
    for (const auto& entry : m_private->transports)
        if (entry.second->HasErrorState())
            return entry.second->GetLastError();
    return String::NullString();
}

bool CRemoteServerTransportsContainer::OnClientAuthenticate(const ITransportServerInterface*, const XString& user,
                                                            const XString& password)
{
    if (!m_private->allowedBasicAuth)
        return true;
    return user == m_private->allowedUser && password == m_private->allowedPassword;
}

void CRemoteServerTransportsContainer::OnClientConnected(ITransportServerClientInterface& client)
{
    Synchronization::CMutexLockGuard guard(m_private->clientsLock);
    m_private->clients.insert(&client);
}

void CRemoteServerTransportsContainer::OnClientDisconnected(ITransportServerClientInterface& client)
{
    Synchronization::CMutexLockGuard guard(m_private->clientsLock);
    m_private->clients.erase(&client);
}
} // namespace RemoteService
} // namespace Velkor
