#include "vkQt/vkQtNetwork/networkProtocol/networkQtTcp.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <QByteArray>
#include <QDataStream>
#include <QTcpSocket>
#include <QThreadPool>

#include <algorithm>

namespace Velkor
{
namespace QtExt
{
using MessageCenter::g_channelMessage;
using MessageCenter::g_channelTrace;

namespace
{
const size_t kRetries = 3;
const qint64 kStringPiece = 10240;

XString Text(const QString& text)
{
    return XString(text.toUtf8().constData());
}

XString Bytes(const QByteArray& bytes)
{
    return XString(bytes.constData(), static_cast<size_t>(bytes.size()));
}
} // namespace

CNetworkQtTcp::CNetworkQtTcp(long connectionTimeout, long readWriteTimeout)
    : m_socket(new QTcpSocket()), m_pDataStream(nullptr), m_connectionTimeout(connectionTimeout),
      m_readWriteTimeout(readWriteTimeout), m_maximumBlockTotal(kDefaultMaximumBlockTotal)
{
}

CNetworkQtTcp::~CNetworkQtTcp()
{
    Disconnect();
    delete m_pDataStream;
    delete m_socket;
}

void CNetworkQtTcp::ConnectToHost(XString host, long port)
{
    m_socket->connectToHost(QString::fromUtf8(host.GetString()), static_cast<quint16>(port), QIODevice::ReadWrite,
                            QAbstractSocket::AnyIPProtocol);
    if (!m_socket->waitForConnected(static_cast<int>(m_connectionTimeout)))
    {
        CException exception;
        exception.SetMessageFmt("Timeout [%d ms]. Can't connect to server [%ts] and port [%d]. Error: [%d - %ts]",
                                static_cast<int>(m_connectionTimeout), host, static_cast<int>(port),
                                static_cast<int>(m_socket->error()), Text(m_socket->errorString()));
        exception.SetErrorCode("NETWORK-CONNECTION-TIMEOUT");
        m_socket->abort();
        m_socket->close();
        VK_THROW_EXCEPTION(exception);
    }
}

void CNetworkQtTcp::ConnectToDescriptor(int descriptor)
{
    if (!m_socket->setSocketDescriptor(descriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite))
        VK_THROW_EXCEPTION_MSG("Error connection to socket descriptor [%d]. Error: %d - %ts", descriptor,
                               static_cast<int>(m_socket->error()), Text(m_socket->errorString()));
}

void CNetworkQtTcp::Disconnect()
{
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
    {
        m_socket->disconnectFromHost();
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->waitForDisconnected(30000);
    }
    m_socket->abort();
}

bool CNetworkQtTcp::IsConnected() const
{
    return m_socket->isOpen();
}

QDataStream& CNetworkQtTcp::CreateTcpSocketDataStream()
{
    if (!m_pDataStream)
    {
        m_pDataStream = new QDataStream(m_socket);
        SetupDataStream(*m_pDataStream);
    }
    return *m_pDataStream;
}

void CNetworkQtTcp::SetupDataStream(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_4_0);
}

XString CNetworkQtTcp::GetRemoteIdentification(bool) const
{
    XString name;
    if (!m_socket->peerName().isEmpty())
        name = XString(" (") + Text(m_socket->peerName()) + ")";
    else
        name = XString("");
    XString text;
    text.Format("%ts:%d%ts", Text(m_socket->peerAddress().toString()), static_cast<int>(m_socket->peerPort()), name);
    return text;
}

XString CNetworkQtTcp::GetLocalIdentification(bool) const
{
    XString text;
    text.Format("%ts:%d", Text(m_socket->localAddress().toString()), static_cast<int>(m_socket->localPort()));
    return text;
}

void CNetworkQtTcp::WaitForDataRead(size_t count, XString what, size_t retries)
{
    if (static_cast<size_t>(m_socket->bytesAvailable()) >= count)
        return;
    WaitForSocket(true, count, what, retries);
}

void CNetworkQtTcp::WaitForDataWritten(size_t count, XString what, size_t retries)
{
    WaitForSocket(false, count, what, retries);
}

void CNetworkQtTcp::WaitForSocket(bool read, size_t count, XString what, size_t retries)
{
    size_t left = retries;
    for (;;)
    {
        const int timeout = static_cast<int>(m_readWriteTimeout);
        if (read ? m_socket->waitForReadyRead(timeout) : m_socket->waitForBytesWritten(timeout))
            return;
        if (left == 0)
            VK_THROW_EXCEPTION_MSG("Timeout [%d ms]. Can't %s data (%ts) [size: %d] %s server [%ts]. Error: [%d - %ts]",
                                   timeout, read ? "read" : "write", what, static_cast<int>(count),
                                   read ? "from" : "to", GetRemoteIdentification(false),
                                   static_cast<int>(m_socket->error()), Text(m_socket->errorString()));
        --left;
        VK_TRACE(g_channelTrace, "%s connection timeout [%d ms], waiting %d-more times\n", read ? "Read" : "Write",
                 timeout, static_cast<int>(left));
        if (read && static_cast<size_t>(m_socket->bytesAvailable()) >= count)
            return;
    }
}

// Data may arrive in pieces: a read waits again as long as each wait brings more.
void CNetworkQtTcp::WaitForAvailable(size_t count, const char* what)
{
    while (static_cast<size_t>(m_socket->bytesAvailable()) < count)
        WaitForDataRead(count, what, kRetries);
}

// Nothing stays buffered: every pending byte reaches the socket before the call returns.
void CNetworkQtTcp::WaitAllWritten(size_t count, const char* what)
{
    while (m_socket->bytesToWrite() > 0)
        WaitForDataWritten(count, what, kRetries);
}

void CNetworkQtTcp::RaiseShortRead(size_t expected, size_t got) const
{
    VK_THROW_EXCEPTION_MSG("Read data error. Original size was [%db] but [%db] was retreived.",
                           static_cast<int>(expected), static_cast<int>(got));
}

void CNetworkQtTcp::WriteBufferWithSize(const char* data, size_t length)
{
    if (length > 65535)
        VK_THROW_EXCEPTION_MSG("A sized buffer holds at most 65535 bytes, not [%d]", static_cast<int>(length));
    QDataStream& stream = CreateTcpSocketDataStream();
    stream << static_cast<quint16>(length);
    WaitAllWritten(2, "write buffer size");
    if (length == 0)
        return;
    m_socket->write(data, static_cast<qint64>(length));
    WaitAllWritten(length, "write buffer content");
}

XString CNetworkQtTcp::ReadBufferWithSize()
{
    QDataStream& stream = CreateTcpSocketDataStream();
    WaitForAvailable(2, "read buffer size");
    quint16 length = 0;
    stream >> length;
    if (length == 0)
        return XString("");
    WaitForAvailable(length, "read buffer content");
    QByteArray bytes = m_socket->read(length);
    if (bytes.size() != length)
        RaiseShortRead(length, static_cast<size_t>(bytes.size()));
    return Bytes(bytes);
}

void CNetworkQtTcp::WriteBufferBlocks(const char* data, quint32 total, quint32 blockSize)
{
    if (blockSize == 0)
        VK_THROW_EXCEPTION_MSG("The block size of a block buffer is 0");
    QDataStream& stream = CreateTcpSocketDataStream();
    stream << total << blockSize;
    WaitAllWritten(8, "write buffer and block size");
    const quint32 blocks = std::max<quint32>(1, total / blockSize);
    const bool progress = total / blockSize > 5;
    const quint32 tick = std::max<quint32>(1, blocks / 50);
    const quint32 mark = std::max<quint32>(1, blocks / 10);
    if (progress)
        VK_TRACE(g_channelTrace, "Transfering %d KB per %d KB blocks [", static_cast<int>(total / 1024),
                 static_cast<int>(blockSize / 1024));
    quint32 offset = 0;
    while (offset < total)
    {
        const quint32 piece = std::min(blockSize, total - offset);
        const qint64 written = m_socket->write(data + offset, piece);
        if (written <= 0)
            VK_THROW_EXCEPTION_MSG(
                "Can't write data (write buffer block) [size: %d] to server [%ts]. Error: [%d - %ts]",
                static_cast<int>(piece), GetRemoteIdentification(false), static_cast<int>(m_socket->error()),
                Text(m_socket->errorString()));
        WaitAllWritten(piece, "write buffer block");
        offset += static_cast<quint32>(written);
        const quint32 done = std::max<quint32>(1, offset / blockSize);
        if (progress && done % tick == 0 && done % mark == 0)
            VK_TRACE(g_channelTrace, "|");
    }
    if (progress)
        VK_TRACE(g_channelTrace, "] done.\n");
}

XString CNetworkQtTcp::ReadBufferBlocks()
{
    QDataStream& stream = CreateTcpSocketDataStream();
    WaitForAvailable(8, "read buffer and block size");
    quint32 total = 0;
    quint32 blockSize = 0;
    stream >> total >> blockSize;
    if (total > 0 && blockSize == 0)
        VK_THROW_EXCEPTION_MSG("Read data error. The block buffer of [%db] from [%ts] announces blocks of 0 bytes",
                               static_cast<int>(total), GetRemoteIdentification(false));
    if (total > m_maximumBlockTotal)
        VK_THROW_EXCEPTION_MSG(
            "Read data error. The block buffer of [%ts b] from [%ts] is larger than the limit of [%ts b]",
            XString(std::to_string(total).c_str()), GetRemoteIdentification(false),
            XString(std::to_string(m_maximumBlockTotal).c_str()));
    QByteArray bytes;
    bytes.reserve(static_cast<int>(total));
    while (static_cast<quint32>(bytes.size()) < total)
    {
        const quint32 piece = std::min(blockSize, total - static_cast<quint32>(bytes.size()));
        WaitForDataRead(piece, "read buffer block", kRetries);
        const QByteArray got = m_socket->read(piece);
        if (got.isEmpty() && m_socket->state() != QAbstractSocket::ConnectedState)
            RaiseShortRead(total, static_cast<size_t>(bytes.size()));
        bytes.append(got);
    }
    return Bytes(bytes);
}

void CNetworkQtTcp::WriteInt32(int value)
{
    QDataStream& stream = CreateTcpSocketDataStream();
    stream << static_cast<qint32>(value);
    WaitAllWritten(4, "write int32");
}

int CNetworkQtTcp::ReadInt32()
{
    QDataStream& stream = CreateTcpSocketDataStream();
    WaitForAvailable(4, "read int32");
    qint32 value = 0;
    stream >> value;
    return value;
}

void CNetworkQtTcp::WriteBufferDirect(const char* data, size_t length)
{
    if (length == 0)
        return;
    m_socket->write(data, static_cast<qint64>(length));
    WaitAllWritten(length, "write buffer content");
}

XString CNetworkQtTcp::ReadBufferDirect(size_t length)
{
    // Bytes already received are read even when the peer has closed since.
    if (m_socket->bytesAvailable() == 0)
        WaitForDataRead(length, "answer from server", kRetries);
    QByteArray bytes;
    while (static_cast<size_t>(bytes.size()) < length)
    {
        const qint64 step = std::min<qint64>(static_cast<qint64>(length) - bytes.size(), m_socket->bytesAvailable());
        if (step > 0)
        {
            const QByteArray got = m_socket->read(step);
            if (got.size() != step)
                RaiseShortRead(static_cast<size_t>(step), static_cast<size_t>(got.size()));
            bytes.append(got);
        }
        if (static_cast<size_t>(bytes.size()) >= length)
            break;
        if (m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(0))
            break;
    }
    return Bytes(bytes);
}

void CNetworkQtTcp::WriteString(XString text)
{
    WriteBufferDirect(text.GetString(), text.GetLength());
}

XString CNetworkQtTcp::ReadString()
{
    if (m_socket->bytesAvailable() == 0)
        WaitForDataRead(static_cast<size_t>(kStringPiece), "answer from server", kRetries);
    QByteArray bytes;
    for (;;)
    {
        if (m_socket->bytesAvailable() > 0)
            bytes.append(m_socket->read(std::min(kStringPiece, m_socket->bytesAvailable())));
        if (m_socket->state() != QAbstractSocket::ConnectedState && m_socket->bytesAvailable() == 0)
            break;
        if (m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(0))
            break;
    }
    return Bytes(bytes);
}

CNetworkQtTcpClient::CNetworkQtTcpClient(XString host, long port, long connectionTimeout, long readWriteTimeout,
                                         QObject* parent)
    : QObject(parent), m_host(host), m_port(port), m_connectionTimeout(connectionTimeout),
      m_readWriteTimeout(readWriteTimeout)
{
}

int CNetworkQtTcpClient::Connect(INetworkClientHandler& handler, void* userData)
{
    CNetworkQtTcp connection(m_connectionTimeout, m_readWriteTimeout);
    connection.ConnectToHost(m_host, m_port);
    const int result = handler.ProcessConnection(connection, userData);
    connection.Disconnect();
    return result;
}

CNetworkQtTcpServer::CNetworkQtTcpServer(INetworkServerHandler* handler, long connectionTimeout, long readWriteTimeout,
                                         QObject* parent)
    : QTcpServer(parent), m_pHandler(handler), m_connectionTimeout(static_cast<qint32>(connectionTimeout)),
      m_readWriteTimeout(static_cast<qint32>(readWriteTimeout)), m_bBlocking(false), m_bStop(false), m_threadsCount(0),
      m_bListening(false)
{
    QThreadPool::globalInstance()->setMaxThreadCount(20);
}

void CNetworkQtTcpServer::Listen(quint16 port, const QHostAddress& address)
{
    m_bBlocking = false;
    if (!listen(address, port))
        VK_THROW_EXCEPTION_MSG("Can't listen on address [%ts] and port [%d]. Error: [%ts]", Text(address.toString()),
                               static_cast<int>(port), Text(errorString()));
    m_bListening = true;
}

bool CNetworkQtTcpServer::ListenBlocking(quint16 port, const QHostAddress& address)
{
    m_bBlocking = true;
    m_bStop = false;
    if (!listen(address, port))
        VK_THROW_EXCEPTION_MSG("Can't listen on address [%ts] and port [%d]. Error: [%ts]", Text(address.toString()),
                               static_cast<int>(port), Text(errorString()));
    m_bListening = true;
    while (!m_bStop)
        waitForNewConnection(500);
    close();
    m_bListening = false;
    return true;
}

void CNetworkQtTcpServer::Stop()
{
    if (m_bBlocking)
    {
        m_bStop = true;
    }
    else
    {
        close();
        m_bListening = false;
    }
    while (m_threadsCount.load() != 0)
        QThread::msleep(500);
}

void CNetworkQtTcpServer::ChangeCurrentThreadCount(int delta)
{
    if (delta > 0)
        ++m_threadsCount;
    else
        --m_threadsCount;
}

void CNetworkQtTcpServer::incomingConnection(qintptr descriptor)
{
    // Counted before the pool starts it, so that Stop waits for a connection still queued.
    ChangeCurrentThreadCount(1);
    QThreadPool::globalInstance()->start(
        new CNetworkQtTcpServerThread(this, descriptor, m_connectionTimeout, m_readWriteTimeout));
}

CNetworkQtTcpServerThread::CNetworkQtTcpServerThread(CNetworkQtTcpServer* server, qintptr socketDescriptor,
                                                     long connectionTimeout, long readWriteTimeout)
    : m_pServer(server), m_socketDescriptor(socketDescriptor), m_connectionTimeout(connectionTimeout),
      m_readWriteTimeout(readWriteTimeout)
{
    setAutoDelete(true);
}

void CNetworkQtTcpServerThread::run()
{
    struct stCountGuard
    {
        CNetworkQtTcpServer* server;
        ~stCountGuard() { server->ChangeCurrentThreadCount(-1); }
    } guard{m_pServer};
    INetworkServerHandler* handler = m_pServer->GetHandler();
    if (!VK_CHECK(handler != nullptr, "CNetworkQtTcpServerThread::run"))
        return;
    try
    {
        try
        {
            CNetworkQtTcp connection(m_connectionTimeout, m_readWriteTimeout);
            connection.ConnectToDescriptor(static_cast<int>(m_socketDescriptor));
            handler->ProcessConnection(connection);
        }
        catch (const CException& exception)
        {
            if (XString(exception.GetDynamicParam("hide-exception")) != "true")
                handler->ProcessException(exception);
        }
        catch (const std::exception& exception)
        {
            handler->ProcessException(exception);
        }
    }
    catch (...)
    {
        // A handler's own failure while reporting ends this connection only.
    }
}

void CNetworkQtTcpServerThread::operator()()
{
    run();
    delete this;
}

CNetworkQtTcpServerStandaloneThread::CNetworkQtTcpServerStandaloneThread(INetworkServerHandler* handler, int timeout,
                                                                         bool deleteHandler, quint16 port,
                                                                         const QHostAddress& address)
    : m_pHandler(handler), m_pServer(nullptr), m_timeout(timeout), m_bDeleteHandler(deleteHandler), m_port(port),
      m_address(address)
{
}

CNetworkQtTcpServerStandaloneThread*
CNetworkQtTcpServerStandaloneThread::CreateServerThread(INetworkServerHandler* handler, int timeout, bool deleteHandler,
                                                        quint16 port, const QHostAddress& address)
{
    auto* thread = new CNetworkQtTcpServerStandaloneThread(handler, timeout, deleteHandler, port, address);
    thread->start(QThread::InheritPriority);
    while (!thread->IsTransportInitialized())
    {
        if (thread->wait(100))
        {
            // The thread ended without listening.
            const XString error = thread->m_error;
            thread->m_bDeleteHandler = false;
            delete thread;
            VK_THROW_EXCEPTION_MSG("The TCP server thread could not start: %ts", error);
        }
    }
    return thread;
}

CNetworkQtTcpServerStandaloneThread::~CNetworkQtTcpServerStandaloneThread()
{
    if (isRunning())
    {
        if (CNetworkQtTcpServer* server = m_pServer.load())
            server->Stop();
        wait();
    }
    delete m_pServer.load();
    if (m_bDeleteHandler)
        delete m_pHandler;
}

bool CNetworkQtTcpServerStandaloneThread::IsTransportInitialized() const
{
    CNetworkQtTcpServer* server = m_pServer.load();
    return server != nullptr && server->IsListeningNow();
}

void CNetworkQtTcpServerStandaloneThread::run()
{
    auto* server = new CNetworkQtTcpServer(m_pHandler, m_timeout, m_timeout);
    m_pServer = server;
    try
    {
        server->ListenBlocking(m_port, m_address);
    }
    catch (const CException& exception)
    {
        m_error = exception.GetMessage();
        VK_TRACE(g_channelMessage, "#ERROR in TestServerThread: %ts\n", m_error);
    }
    catch (const std::exception& exception)
    {
        m_error = XString(exception.what());
        VK_TRACE(g_channelMessage, "#ERROR in TestServerThread: %ts\n", m_error);
    }
}

void CNetworkQtTcpServerStandaloneThread::Stop()
{
    if (CNetworkQtTcpServer* server = m_pServer.load())
    {
        server->Stop();
        while (server->IsListeningNow() || isRunning())
        {
            if (wait(1000))
                break;
        }
    }
    deleteLater();
}
} // namespace QtExt
} // namespace Velkor
