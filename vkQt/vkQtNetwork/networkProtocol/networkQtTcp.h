#pragma once

// Blocking framed TCP over QtNetwork: one connection with length-prefixed buffers, block-wise
// buffers, 32-bit integers and raw text, waits retried a fixed number of times; a client that
// lets a handler talk over a connection; a server that serves each connection on Qt's global
// thread pool, and a thread that runs such a server.

#include "vkCore/vkString/SmartString/SmartString.h"

#include <QHostAddress>
#include <QObject>
#include <QRunnable>
#include <QTcpServer>
#include <QThread>

#include <atomic>
#include <exception>

class QDataStream;
class QTcpSocket;

namespace Velkor
{
namespace QtExt
{
class CNetworkQtTcp;

class INetworkClientHandler
{
public:
    virtual ~INetworkClientHandler() = default;
    virtual int ProcessConnection(CNetworkQtTcp& connection, void* userData) = 0;
};

class INetworkServerHandler
{
public:
    virtual ~INetworkServerHandler() = default;
    virtual void ProcessConnection(CNetworkQtTcp& connection) = 0;
    virtual void ProcessException(const std::exception& exception) = 0;
};

class CNetworkQtTcp
{
public:
    // The largest block-buffer total a reader accepts unless told otherwise.
    static constexpr quint32 kDefaultMaximumBlockTotal = 64u * 1024u * 1024u;

    CNetworkQtTcp(long connectionTimeout, long readWriteTimeout);
    ~CNetworkQtTcp();
    CNetworkQtTcp(const CNetworkQtTcp&) = delete;
    CNetworkQtTcp& operator=(const CNetworkQtTcp&) = delete;

    void ConnectToHost(XString host, long port);
    void ConnectToDescriptor(int descriptor);
    void Disconnect();
    bool IsConnected() const;

    // At most 65535 bytes.
    void WriteBufferWithSize(const char* data, size_t length);
    XString ReadBufferWithSize();
    // blockSize is not 0.
    void WriteBufferBlocks(const char* data, quint32 total, quint32 blockSize);
    // A header with block size 0 or a total over the maximum is refused before anything is
    // reserved.
    XString ReadBufferBlocks();
    void WriteInt32(int value);
    int ReadInt32();
    void WriteBufferDirect(const char* data, size_t length);
    XString ReadBufferDirect(size_t length);
    void WriteString(XString text);
    // Everything that arrives until the peer closes or nothing more is ready.
    XString ReadString();

    void WaitForDataRead(size_t count, XString what, size_t retries);
    void WaitForDataWritten(size_t count, XString what, size_t retries);
    // Waits for the socket to read (until count bytes are available) or to write, retrying after
    // each timeout; raises once the retries are spent.
    void WaitForSocket(bool read, size_t count, XString what, size_t retries);

    XString GetRemoteIdentification(bool detailed) const;
    XString GetLocalIdentification(bool detailed) const;

    QDataStream& CreateTcpSocketDataStream();
    static void SetupDataStream(QDataStream& stream);

    void SetMaximumBlockTotal(quint32 total) { m_maximumBlockTotal = total; }
    quint32 GetMaximumBlockTotal() const { return m_maximumBlockTotal; }

private:
    // Waits (each wait with its retries) until count bytes are available.
    void WaitForAvailable(size_t count, const char* what);
    void WaitAllWritten(size_t count, const char* what);
    [[noreturn]] void RaiseShortRead(size_t expected, size_t got) const;

    QTcpSocket* m_socket;
    QDataStream* m_pDataStream;
    long m_connectionTimeout;
    long m_readWriteTimeout;
    quint32 m_maximumBlockTotal;
};

class CNetworkQtTcpClient : public QObject
{
    Q_OBJECT
public:
    CNetworkQtTcpClient(XString host, long port, long connectionTimeout, long readWriteTimeout,
                        QObject* parent = nullptr);

    // Connects, lets the handler talk, disconnects; the handler's result.
    int Connect(INetworkClientHandler& handler, void* userData);

private:
    XString m_host;
    long m_port;
    long m_connectionTimeout;
    long m_readWriteTimeout;
};

class CNetworkQtTcpServer : public QTcpServer
{
    Q_OBJECT
public:
    // Sets the global thread pool's maximum to 20 threads, for the whole process.
    CNetworkQtTcpServer(INetworkServerHandler* handler, long connectionTimeout, long readWriteTimeout,
                        QObject* parent = nullptr);

    void Listen(quint16 port, const QHostAddress& address);
    // Serves until Stop, waiting for connections in steps of 500 ms.
    bool ListenBlocking(quint16 port, const QHostAddress& address);
    // Returns once every connection thread has ended.
    void Stop();
    int GetCurrentThreadsCount() const { return m_threadsCount.load(); }
    void ChangeCurrentThreadCount(int delta);
    INetworkServerHandler* GetHandler() const { return m_pHandler; }
    // Readable from any thread: the server listens (set after listen succeeded, cleared on close).
    bool IsListeningNow() const { return m_bListening.load(); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    INetworkServerHandler* m_pHandler;
    qint32 m_connectionTimeout;
    qint32 m_readWriteTimeout;
    std::atomic<bool> m_bBlocking;
    std::atomic<bool> m_bStop;
    std::atomic<int> m_threadsCount;
    std::atomic<bool> m_bListening;
};

class CNetworkQtTcpServerThread : public QRunnable
{
public:
    CNetworkQtTcpServerThread(CNetworkQtTcpServer* server, qintptr socketDescriptor, long connectionTimeout,
                              long readWriteTimeout);
    void run() override;
    void operator()();

private:
    CNetworkQtTcpServer* m_pServer;
    qintptr m_socketDescriptor;
    long m_connectionTimeout;
    long m_readWriteTimeout;
};

class CNetworkQtTcpServerStandaloneThread : public QThread
{
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 12345;

    // Starts the thread and returns once its server listens; raises with the server's error
    // when it cannot listen.
    static CNetworkQtTcpServerStandaloneThread* CreateServerThread(INetworkServerHandler* handler, int timeout,
                                                                   bool deleteHandler, quint16 port = kDefaultPort,
                                                                   const QHostAddress& address = QHostAddress::Any);
    ~CNetworkQtTcpServerStandaloneThread() override;

    bool IsTransportInitialized() const;
    // Stops the server, waits for the thread and deletes it later through the event loop.
    void Stop();

protected:
    void run() override;

private:
    CNetworkQtTcpServerStandaloneThread(INetworkServerHandler* handler, int timeout, bool deleteHandler, quint16 port,
                                        const QHostAddress& address);

    INetworkServerHandler* m_pHandler;
    std::atomic<CNetworkQtTcpServer*> m_pServer;
    int m_timeout;
    bool m_bDeleteHandler;
    quint16 m_port;
    QHostAddress m_address;
    XString m_error;
};
} // namespace QtExt
} // namespace Velkor
