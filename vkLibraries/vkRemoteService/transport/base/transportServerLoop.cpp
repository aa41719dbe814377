#include "vkLibraries/vkRemoteService/transport/base/transportServerLoop.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkParalelExecution/events/sleeper.h"
#include "vkCore/vkTime/time/timeHelper.h"

namespace Velkor
{
namespace RemoteService
{
namespace
{
XString MessageOf(std::exception_ptr failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const CException& exception)
    {
        return exception.GetMessage();
    }
    catch (const std::exception& exception)
    {
        return XString(exception.what());
    }
    catch (...)
    {
    }
    return XString("Unknown failure");
}
} // namespace

// ---- CTransportServerMainThread ----

void CTransportServerMainThread::onRun()
{
    try
    {
        m_loop.onServerLoop();
    }
    catch (...)
    {
        const std::exception_ptr failure = std::current_exception();
        if (HasCustomExceptionHandler() || HasGlobalExceptionHandler())
        {
            try
            {
                ProceedException();
            }
            catch (...)
            {
                m_loop.OnMainThreadFailed(failure, false);
            }
        }
        else
            m_loop.OnMainThreadFailed(failure, false);
    }
}

// ---- CTransportServerLoopBase ----

CTransportServerLoopBase::~CTransportServerLoopBase()
{
    JoinMainThread();
}

bool CTransportServerLoopBase::IsTransportRunning() const
{
    return m_running.GetValueLocked();
}

bool CTransportServerLoopBase::IsTransportStarted() const
{
    return m_started.GetValueLocked();
}

bool CTransportServerLoopBase::IsStopRequested() const
{
    return m_stopRequest.GetValueLocked();
}

void CTransportServerLoopBase::SetTransportIsRunning(bool running)
{
    if (running)
        m_started.SetValueLocked(true);
    m_running.SetValueLocked(running);
}

void CTransportServerLoopBase::JoinMainThread()
{
    if (m_mainThread)
        m_mainThread->WaitForThread();
}

void CTransportServerLoopBase::RunTransport()
{
    std::lock_guard<std::mutex> control(m_controlLock);
    if (IsTransportRunning())
        return;
    JoinMainThread();
    m_stopRequest.SetValueLocked(false);
    m_running.SetValueLocked(false);
    m_started.SetValueLocked(false);
    {
        std::lock_guard<std::mutex> hold(m_failureLock);
        m_initializationFailure = nullptr;
        m_loopEnded = false;
    }
    m_mainThread.reset(new CTransportServerMainThread(*this));
    if (HasCustomExceptionHandler())
        m_mainThread->SetCustomExceptionHandler(GetCustomExceptionHandler());
    m_mainThread->StartThread();
    for (;;)
    {
        if (IsTransportRunning() || IsTransportStarted())
            return;
        {
            std::lock_guard<std::mutex> hold(m_failureLock);
            if (m_initializationFailure)
                std::rethrow_exception(m_initializationFailure);
            if (m_loopEnded)
                VK_THROW_EXCEPTION_MSG("Transport [%ts] ended before it ran", ReadableTypeName(typeid(*this)));
        }
        CTimeHelper::Sleep(5);
    }
}

void CTransportServerLoopBase::StopTransport(bool wait)
{
    std::lock_guard<std::mutex> control(m_controlLock);
    if (!IsTransportRunning())
        return;
    m_stopRequest.SetValueLocked(true);
    m_mainThread->StopThread(false);
    onWakeupServer();
    if (wait)
        JoinMainThread();
}

void CTransportServerLoopBase::StopAndJoin()
{
    StopTransport(true);
    std::lock_guard<std::mutex> control(m_controlLock);
    JoinMainThread();
}

void CTransportServerLoopBase::OnMainThreadFailed(std::exception_ptr failure, bool duringInitialization)
{
    SetErrorState(MessageOf(failure));
    std::lock_guard<std::mutex> hold(m_failureLock);
    if (duringInitialization)
        m_initializationFailure = failure;
    m_loopEnded = true;
}

void CTransportServerLoopBase::onServerLoop()
{
    try
    {
        onServerInitialization();
    }
    catch (...)
    {
        OnMainThreadFailed(std::current_exception(), true);
        return;
    }
    SetTransportIsRunning(true);
    try
    {
        for (;;)
        {
            XTransportConnection connection = onServerWaitForConnection();
            if (IsStopRequested())
                break;
            if (connection)
                onServerIncommingConnection(connection);
        }
    }
    catch (...)
    {
        try
        {
            onServerDenitialization();
        }
        catch (...)
        {
        }
        SetTransportIsRunning(false);
        throw;
    }
    onServerDenitialization();
    SetTransportIsRunning(false);
    std::lock_guard<std::mutex> hold(m_failureLock);
    m_loopEnded = true;
}

void CTransportServerLoopBase::onServerIncommingConnection(XTransportConnection connection)
{
    connection->threadId = boost::this_thread::get_id();
    onServerHandleConnection(connection);
    onServerClosedConnection(connection);
}

// ---- CTransportServerConnectionHandlerThread ----

void CTransportServerConnectionHandlerThread::onRun()
{
    m_loop.OnHandlerStarted(m_connection);
    try
    {
        m_loop.onServerHandleConnection(m_connection);
        m_loop.onServerClosedConnection(m_connection);
    }
    catch (...)
    {
        const std::exception_ptr failure = std::current_exception();
        try
        {
            m_loop.onServerClosedConnection(m_connection);
        }
        catch (...)
        {
        }
        m_connection.reset();
        try
        {
            std::rethrow_exception(failure);
        }
        catch (...)
        {
            // The routine's handler (the transport's own when it has one); without one the
            // pool reports it.
            ProceedException();
        }
    }
    m_connection.reset();
}

// ---- CTransportServerThreadedLoopBase ----

CTransportServerThreadedLoopBase::CTransportServerThreadedLoopBase(const DI::CContainer& container,
                                                                   unsigned long poolSize)
    : CTransportServerLoopBase(container), m_threadPool(container, poolSize)
{
}

CTransportServerThreadedLoopBase::CTransportServerThreadedLoopBase(unsigned long poolSize)
    : CTransportServerLoopBase(), m_threadPool(GetDiContainer(), poolSize)
{
}

CTransportServerThreadedLoopBase::~CTransportServerThreadedLoopBase()
{
    while (IsAnyThreadRunning())
        CTimeHelper::Sleep(10);
    m_threadStates.WaitForThreads();
}

void CTransportServerThreadedLoopBase::StopAndWaitForHandlers()
{
    StopAndJoin();
    WaitForWorkingThreads();
    m_threadStates.WaitForThreads();
}

void CTransportServerThreadedLoopBase::onServerIncommingConnection(XTransportConnection connection)
{
    {
        Synchronization::CMutexLockGuard guard(m_pendingLock);
        m_pendingConnections.insert(connection.get());
    }
    auto* routine = new CTransportServerConnectionHandlerThread(connection, *this);
    if (HasCustomExceptionHandler())
        routine->SetCustomExceptionHandler(GetCustomExceptionHandler());
    try
    {
        m_threadStates.Add(m_threadPool.Get().Execute(routine, true));
    }
    catch (...)
    {
        Synchronization::CMutexLockGuard guard(m_pendingLock);
        m_pendingConnections.erase(connection.get());
        throw;
    }
}

void CTransportServerThreadedLoopBase::OnHandlerStarted(const XTransportConnection& connection)
{
    Synchronization::CMutexLockGuard guard(m_runningThreadsLock);
    connection->threadId = boost::this_thread::get_id();
    m_runningThreads.insert(connection->threadId);
}

void CTransportServerThreadedLoopBase::onServerClosedConnection(XTransportConnection connection)
{
    {
        Synchronization::CMutexLockGuard guard(m_runningThreadsLock);
        const auto found = m_runningThreads.find(connection->threadId);
        if (found != m_runningThreads.end())
            m_runningThreads.erase(found);
    }
    Synchronization::CMutexLockGuard guard(m_pendingLock);
    m_pendingConnections.erase(connection.get());
}

bool CTransportServerThreadedLoopBase::IsAnyThreadRunning() const
{
    {
        Synchronization::CMutexLockGuard guard(m_pendingLock);
        if (!m_pendingConnections.empty())
            return true;
    }
    Synchronization::CMutexLockGuard guard(m_runningThreadsLock);
    return !m_runningThreads.empty();
}

long CTransportServerThreadedLoopBase::GetActiveConnectionsCount() const
{
    Synchronization::CMutexLockGuard guard(m_pendingLock);
    return static_cast<long>(m_pendingConnections.size());
}

void CTransportServerThreadedLoopBase::WaitForWorkingThreads() const
{
    while (IsAnyThreadRunning())
        CTimeHelper::Sleep(10);
}

void CTransportServerThreadedLoopBase::WaitForAllClientThreads()
{
    for (;;)
    {
        {
            Synchronization::CMutexLockGuard guard(m_runningThreadsLock);
            if (m_runningThreads.empty())
                return;
        }
        Synchronization::CSleeper::SleepMiliseconds(100);
    }
}
} // namespace RemoteService
} // namespace Velkor
