#pragma once

// Server transports of one shape: a main thread waits for a connection, hands it to a handler
// and repeats until it is stopped. The loop base handles each connection on the main thread,
// the threaded loop on a thread pool.

#include "vkCore/vkParalelExecution/synchronization/mutexVariable.h"
#include "vkCore/vkParalelExecution/threadPoolObsolete/threadPoolV1.h"
#include "vkCore/vkParalelExecution/threadPoolObsolete/threadV1.h"
#include "vkLibraries/vkRemoteService/transport/base/transportServerContainer.h"

#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include <exception>
#include <memory>
#include <mutex>
#include <set>

namespace Velkor
{
namespace RemoteService
{
struct stTransportBaseConnectionInfo
{
    virtual ~stTransportBaseConnectionInfo() = default;
    boost::thread::id threadId;
};

template <class T>
struct stTransportConnectionInfo : public stTransportBaseConnectionInfo
{
    explicit stTransportConnectionInfo(T value) : data(value) {}
    T data;
};

typedef boost::shared_ptr<stTransportBaseConnectionInfo> XTransportConnection;

class CTransportServerLoopBase;

class CTransportServerMainThread : public Paralel::CThreadV1
{
public:
    explicit CTransportServerMainThread(CTransportServerLoopBase& loop) : m_loop(loop) {}
    void onRun() override;
    void onStop() override {}

private:
    CTransportServerLoopBase& m_loop;
};

// A concrete transport stops itself (StopTransport(true)) in its own destructor, while its hooks
// still exist.
class CTransportServerLoopBase : public CTransportServerBase
{
public:
    using CTransportServerBase::CTransportServerBase;
    ~CTransportServerLoopBase() override;

    bool IsTransportRunning() const override;
    bool IsTransportStarted() const override;
    // Returns once the loop runs; raises the failure of onServerInitialization.
    void RunTransport() override;
    void StopTransport(bool wait) override;

    // For the destructors of concrete transports.
    void StopAndJoin();
    void SetTransportIsRunning(bool running);
    bool IsStopRequested() const;
    // The body of the main thread.
    void onServerLoop();

    virtual void onServerHandleConnection(XTransportConnection connection) = 0;
    virtual void onServerIncommingConnection(XTransportConnection connection);
    virtual void onServerClosedConnection(XTransportConnection connection) {}
    virtual void onServerInitialization() = 0;
    // Blocks until a connection comes, or returns an empty pointer.
    virtual XTransportConnection onServerWaitForConnection() = 0;
    // Makes a blocked wait return.
    virtual void onWakeupServer() = 0;
    virtual void onServerDenitialization() = 0;

protected:
    friend class CTransportServerMainThread;
    // An exception the main thread ended with that no handler took.
    void OnMainThreadFailed(std::exception_ptr failure, bool duringInitialization);

    mutable Synchronization::CMutexVariable<bool> m_stopRequest;
    mutable Synchronization::CMutexVariable<bool> m_started;
    mutable Synchronization::CMutexVariable<bool> m_running;

private:
    void JoinMainThread();

    std::mutex m_controlLock;
    std::unique_ptr<CTransportServerMainThread> m_mainThread;
    std::mutex m_failureLock;
    std::exception_ptr m_initializationFailure;
    bool m_loopEnded = false;
};

class CTransportServerThreadedLoopBase;

class CTransportServerConnectionHandlerThread : public Paralel::CThreadV1
{
public:
    CTransportServerConnectionHandlerThread(XTransportConnection connection, CTransportServerThreadedLoopBase& loop)
        : m_connection(std::move(connection)), m_loop(loop)
    {
    }
    void onRun() override;

private:
    XTransportConnection m_connection;
    CTransportServerThreadedLoopBase& m_loop;
};

class CTransportServerThreadedLoopBase : public CTransportServerLoopBase
{
public:
    // The pool is the container's unnamed IThreadPoolV1, or one of its own with poolSize threads.
    explicit CTransportServerThreadedLoopBase(const DI::CContainer& container, unsigned long poolSize = 50);
    explicit CTransportServerThreadedLoopBase(unsigned long poolSize = 50);
    // Waits for the handlers still running.
    ~CTransportServerThreadedLoopBase() override;

    void onServerIncommingConnection(XTransportConnection connection) override;
    void onServerClosedConnection(XTransportConnection connection) override;

    bool IsAnyThreadRunning() const;
    void WaitForWorkingThreads() const;
    void WaitForAllClientThreads();
    // How many connections are handed on and not yet closed.
    long GetActiveConnectionsCount() const;

protected:
    friend class CTransportServerConnectionHandlerThread;
    // For the destructors of concrete transports: stops the loop and waits for every handler,
    // while the hooks the handlers call still exist.
    void StopAndWaitForHandlers();
    // Called on the pool thread when the handler starts.
    void OnHandlerStarted(const XTransportConnection& connection);

    Paralel::CThreadStateSetV1 m_threadStates;
    // Threads that run a handler now.
    mutable Synchronization::CMutexRecursiveLock m_runningThreadsLock;
    std::multiset<boost::thread::id> m_runningThreads;
    // Connections handed to the pool and not closed yet.
    mutable Synchronization::CMutexRecursiveLock m_pendingLock;
    std::set<const stTransportBaseConnectionInfo*> m_pendingConnections;
    DI::CInjectedWithCreatedDefault<Paralel::IThreadPoolV1, Paralel::CThreadPoolV1> m_threadPool;
};
} // namespace RemoteService
} // namespace Velkor
