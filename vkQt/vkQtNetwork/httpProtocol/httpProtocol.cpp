#include "vkQt/vkQtNetwork/httpProtocol/httpProtocol.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/qtText.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkRequest>
#include <QSslError>

namespace Velkor
{
namespace QtExt
{
using MessageCenter::g_channelTrace;

struct CHttpProtocol::stHttpProtocolData
{
    QNetworkAccessManager* manager = new QNetworkAccessManager();
    QNetworkReply* reply = nullptr;
    QIODevice* outputDevice = nullptr;
    XString lastError = XString("");
    QNetworkReply::NetworkError lastNetworkError = QNetworkReply::NoError;
    QEventLoop eventLoop;

    int transferTimeout = DEFAULT_TRANSFER_TIMEOUT_MS;
    // From the send until the reply has finished.
    bool underWay = false;
    bool finished = false;
    bool abortRequested = false;
    // Why the answer could not be stored; the request is aborted.
    XString writeError = XString("");

    ~stHttpProtocolData()
    {
        delete outputDevice;
        delete reply;
        delete manager;
    }
};

namespace
{
QByteArray ToBytes(const XString& text)
{
    if (text.IsNull())
        return QByteArray();
    return QByteArray(text.GetString(), static_cast<int>(text.GetLength()));
}

QUrl ToUrl(const XString& text)
{
    return QUrl(QString::fromUtf8(ToBytes(text)), QUrl::TolerantMode);
}

QString DeviceName(QIODevice* device)
{
    QFile* file = qobject_cast<QFile*>(device);
    return file ? file->fileName() : QString("memory buffer");
}

XString TimeoutText(int milliseconds)
{
    XString text;
    if (milliseconds % 1000 == 0)
        text.Format("Operation timed out: no data for %d s", milliseconds / 1000);
    else
        text.Format("Operation timed out: no data for %d ms", milliseconds);
    return text;
}
} // namespace

CHttpProtocol::CHttpProtocol() : m_pData(new stHttpProtocolData()), m_bRaiseErrors(true), m_bUserInteract(false) {}

CHttpProtocol::~CHttpProtocol()
{
    delete m_pData;
}

QUrl CHttpProtocol::ApplyUrlDefaults(const QUrl& url)
{
    QUrl result(url);
    const QString scheme = result.scheme();
    if (result.port() == -1 && (scheme.isEmpty() || scheme == "http"))
        result.setPort(80);
    if (scheme.isEmpty())
        result.setScheme("http");
    return result;
}

void CHttpProtocol::WebRequestToDevice(QIODevice* device, XString method, QUrl url, const TmapHttpHeaders& headers,
                                       const XString& body, TmapHttpHeaders* answerHeaders)
{
    if (!device)
        VK_THROW_EXCEPTION_MSG("Missing output device");
    if (m_pData->underWay)
    {
        delete device;
        VK_THROW_EXCEPTION_MSG("Can't start a HTTP request while another one is under way");
    }
    const bool isGet = method == "GET";
    if (!isGet && method != "POST")
    {
        delete device;
        VK_THROW_EXCEPTION_MSG("Unknown request type [%s]", method);
    }
    // A device a caller left behind (a request that raised before its release).
    if (m_pData->outputDevice && m_pData->outputDevice != device)
        delete m_pData->outputDevice;
    m_pData->outputDevice = device;

    QNetworkRequest request(ApplyUrlDefaults(url));
    for (const auto& header : headers)
        request.setRawHeader(ToBytes(header.first), ToBytes(header.second));
    request.setTransferTimeout(m_pData->transferTimeout);

    m_pData->lastError = XString("");
    m_pData->lastNetworkError = QNetworkReply::NoError;
    m_pData->writeError = XString("");
    m_pData->finished = false;
    m_pData->abortRequested = false;
    delete m_pData->reply;
    m_pData->reply = nullptr;

    QNetworkAccessManager* manager = m_pData->manager;
    connect(manager, &QNetworkAccessManager::finished, this, &CHttpProtocol::onFinished, Qt::UniqueConnection);
    connect(manager, &QNetworkAccessManager::sslErrors, this, &CHttpProtocol::onSslErrorHandler, Qt::UniqueConnection);
    m_pData->underWay = true;
    QNetworkReply* reply = isGet ? manager->get(request) : manager->post(request, ToBytes(body));
    m_pData->reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, &CHttpProtocol::onDownloadProgress);
    connect(reply, &QNetworkReply::uploadProgress, this, &CHttpProtocol::onUploadProgress);
    connect(reply, &QNetworkReply::readyRead, this, &CHttpProtocol::onReadyRead);
    connect(reply, &QNetworkReply::errorOccurred, this, &CHttpProtocol::onError);

    VK_TRACE(g_channelTrace, "before download http loop [user-interact=%d]\n", static_cast<int>(m_bUserInteract));
    VK_TRACE(g_channelTrace, "Fix fo mac-os - proceed user events all in console&&mac\n");
    if (!m_pData->finished)
        m_pData->eventLoop.exec(QEventLoop::AllEvents);
    m_pData->underWay = false;

    QIODevice* output = m_pData->outputDevice;
    if (output && output->isOpen())
        output->close();
    QFile* file = qobject_cast<QFile*>(output);
    if (file && file->error() != QFileDevice::NoError && m_pData->writeError.IsEmpty())
        m_pData->writeError.Format("Can't write to [%ts]: %ts", String::FromQt(file->fileName()),
                                   String::FromQt(file->errorString()));

    if (answerHeaders)
        for (const auto& pair : reply->rawHeaderPairs())
            (*answerHeaders)[XString(pair.first.constData(), static_cast<size_t>(pair.first.size()))] =
                XString(pair.second.constData(), static_cast<size_t>(pair.second.size()));

    if (!m_pData->writeError.IsEmpty())
    {
        m_pData->lastError = m_pData->writeError;
        return;
    }
    // Qt ends a request whose transfer time-out expired as if it had been aborted.
    if (m_pData->lastNetworkError == QNetworkReply::OperationCanceledError && !m_pData->abortRequested)
    {
        m_pData->lastNetworkError = QNetworkReply::TimeoutError;
        m_pData->lastError = TimeoutText(m_pData->transferTimeout);
        VK_TRACE(g_channelTrace, "#ERROR: Can't download http data: %ts\n", m_pData->lastError);
        return;
    }
    if (m_pData->lastNetworkError == QNetworkReply::OperationCanceledError)
        emit onHttpDownloadAborted();
    else if (m_pData->lastNetworkError == QNetworkReply::NoError)
        emit onHttpDownloadComplete();
}

void CHttpProtocol::FreeOutputDevice()
{
    delete m_pData->outputDevice;
    m_pData->outputDevice = nullptr;
    if (!m_pData->lastError.IsEmpty() && m_bRaiseErrors)
        VK_THROW_EXCEPTION_MSG("Can't download HTTP data. Error: %ts", m_pData->lastError);
}

QByteArray CHttpProtocol::RequestToBuffer(const XString& method, const XString& url, const XString& body,
                                          const TmapHttpHeaders& headers, TmapHttpHeaders* answerHeaders)
{
    QBuffer* buffer = new QBuffer();
    buffer->open(QIODevice::WriteOnly);
    WebRequestToDevice(buffer, method, ToUrl(url), headers, body, answerHeaders);
    QByteArray bytes = buffer->data();
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    FreeOutputDevice();
    return bytes;
}

void CHttpProtocol::RequestToFile(const XString& method, const QUrl& url, const CFilePath& path, const XString& body,
                                  const TmapHttpHeaders& headers, TmapHttpHeaders* answerHeaders)
{
    if (m_pData->underWay)
        VK_THROW_EXCEPTION_MSG("Can't start a HTTP request while another one is under way");
    QFile* file = new QFile(path.GetAsQString());
    // Unbuffered: a failing write shows at once and ends the request.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
    {
        const XString reason = String::FromQt(file->errorString());
        delete file;
        VK_THROW_EXCEPTION(
            CException() << exception_formatted_message("Can't open [%ts] for writing", path.GetAsString())
                         << exception_formatted_trace_data(reason));
    }
    WebRequestToDevice(file, method, url, headers, body, answerHeaders);
    FreeOutputDevice();
}

QString CHttpProtocol::GetToStringQString(const XString& url, const TmapHttpHeaders& headers,
                                          TmapHttpHeaders* answerHeaders)
{
    return QString::fromUtf8(RequestToBuffer("GET", url, XString(""), headers, answerHeaders));
}

XString CHttpProtocol::GetToStringAnsi(const XString& url, const TmapHttpHeaders& headers,
                                       TmapHttpHeaders* answerHeaders)
{
    return String::FromQt(GetToStringQString(url, headers, answerHeaders));
}

XString CHttpProtocol::GetToStringUtf(const XString& url, const TmapHttpHeaders& headers,
                                      TmapHttpHeaders* answerHeaders)
{
    return String::FromQt(GetToStringQString(url, headers, answerHeaders));
}

void CHttpProtocol::GetToFile(const XString& url, const CFilePath& path, const TmapHttpHeaders& headers,
                              TmapHttpHeaders* answerHeaders)
{
    RequestToFile("GET", ToUrl(url), path, XString(""), headers, answerHeaders);
}

void CHttpProtocol::GetToFile(const QUrl& url, const CFilePath& path, const TmapHttpHeaders& headers,
                              TmapHttpHeaders* answerHeaders)
{
    RequestToFile("GET", url, path, XString(""), headers, answerHeaders);
}

QString CHttpProtocol::PostToStringQString(const XString& url, const XString& body, const TmapHttpHeaders& headers,
                                           TmapHttpHeaders* answerHeaders)
{
    return QString::fromUtf8(RequestToBuffer("POST", url, body, headers, answerHeaders));
}

XString CHttpProtocol::PostToStringAnsi(const XString& url, const XString& body, const TmapHttpHeaders& headers,
                                        TmapHttpHeaders* answerHeaders)
{
    return String::FromQt(PostToStringQString(url, body, headers, answerHeaders));
}

XString CHttpProtocol::PostToStringUtf(const XString& url, const XString& body, const TmapHttpHeaders& headers,
                                       TmapHttpHeaders* answerHeaders)
{
    return String::FromQt(PostToStringQString(url, body, headers, answerHeaders));
}

void CHttpProtocol::PostToFile(const XString& url, const CFilePath& path, const XString& body,
                               const TmapHttpHeaders& headers, TmapHttpHeaders* answerHeaders)
{
    RequestToFile("POST", ToUrl(url), path, body, headers, answerHeaders);
}

void CHttpProtocol::AbortDownloading()
{
    if (!m_pData->reply)
        return;
    m_pData->abortRequested = true;
    m_pData->reply->abort();
}

bool CHttpProtocol::IsLastError404() const
{
    return m_pData->lastNetworkError == QNetworkReply::ContentNotFoundError;
}

XString CHttpProtocol::GetLastError() const
{
    return m_pData->lastError;
}

void CHttpProtocol::SetTransferTimeout(int milliseconds)
{
    m_pData->transferTimeout = milliseconds;
}

void CHttpProtocol::SetupProxyUsage(bool useSystemConfiguration)
{
    QNetworkProxyFactory::setUseSystemConfiguration(useSystemConfiguration);
}

XString CHttpProtocol::DecodeUrl(XString url)
{
    return String::FromQt(QUrl::fromEncoded(ToBytes(url), QUrl::TolerantMode).toString());
}

void CHttpProtocol::onDownloadProgress(qint64 received, qint64 total)
{
    VK_TRACE(g_channelTrace, "Downloading %ts of %ts\n", XString(String::CSmartStringConvert::FromInt64(received)),
             XString(String::CSmartStringConvert::FromInt64(total)));
    emit onHttpDownload(received, total);
}

void CHttpProtocol::onUploadProgress(qint64 sent, qint64 total)
{
    VK_TRACE(g_channelTrace, "Uploading %ts of %ts\n", XString(String::CSmartStringConvert::FromInt64(sent)),
             XString(String::CSmartStringConvert::FromInt64(total)));
}

void CHttpProtocol::onFinished(QNetworkReply* reply)
{
    if (reply != m_pData->reply)
        return;
    VK_TRACE(g_channelTrace, "onFinished.\n");
    m_pData->lastNetworkError = reply->error();
    m_pData->lastError = XString("");
    if (m_pData->lastNetworkError != QNetworkReply::NoError &&
        m_pData->lastNetworkError != QNetworkReply::OperationCanceledError)
    {
        m_pData->lastError = String::FromQt(reply->errorString());
        VK_TRACE(g_channelTrace, "#ERROR: Can't download http data: %ts\n", m_pData->lastError);
    }
    m_pData->finished = true;
    m_pData->eventLoop.quit();
}

void CHttpProtocol::onReadyRead()
{
    VK_TRACE(g_channelTrace, "onReadyRead...\n");
    QNetworkReply* reply = m_pData->reply;
    if (!reply)
        return;
    const QByteArray bytes = reply->readAll();
    QIODevice* output = m_pData->outputDevice;
    if (!output || !output->isOpen() || !m_pData->writeError.IsEmpty())
        return;
    if (output->write(bytes) != bytes.size())
    {
        m_pData->writeError.Format("Can't write to [%ts]: %ts", String::FromQt(DeviceName(output)),
                                   String::FromQt(output->errorString()));
        m_pData->abortRequested = true;
        reply->abort();
    }
}

void CHttpProtocol::onError(QNetworkReply::NetworkError code)
{
    if (!m_pData->reply)
        return;
    m_pData->lastError = String::FromQt(m_pData->reply->errorString());
    VK_TRACE(g_channelTrace, "#ERROR: Can't download http data: %ts\n", m_pData->lastError);
}

void CHttpProtocol::onSslErrorHandler(QNetworkReply* reply, const QList<QSslError>& errors)
{
    // The errors stay in force: the request fails with the TLS error.
    VK_TRACE(g_channelTrace, "ssl-error-handler\n");
}

} // namespace QtExt
} // namespace Velkor
