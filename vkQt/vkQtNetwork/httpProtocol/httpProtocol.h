#pragma once

// GET and POST over QtNetwork, the answer delivered as text or into a file. A request blocks
// its caller in a nested event loop, so the thread's other events (the caller's progress
// slots among them) keep flowing; one request at a time.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>

class QIODevice;
class QSslError;

namespace Velkor
{
namespace QtExt
{

class CHttpProtocol : public QObject
{
    Q_OBJECT
public:
    // Header name to value, ordered by name; request headers are sent in that order.
    typedef std::mapEx<XString, XString> TmapHttpHeaders;
    struct stHttpProtocolData;

    // Without data for this long a request ends with the time-out error.
    static constexpr int DEFAULT_TRANSFER_TIMEOUT_MS = 60000;

    CHttpProtocol();
    ~CHttpProtocol() override;

    // Every failure raises "Can't download HTTP data. Error: %ts"; an abort raises nothing.
    QString GetToStringQString(const XString& url, const TmapHttpHeaders& headers = TmapHttpHeaders(),
                               TmapHttpHeaders* answerHeaders = nullptr);
    XString GetToStringAnsi(const XString& url, const TmapHttpHeaders& headers = TmapHttpHeaders(),
                            TmapHttpHeaders* answerHeaders = nullptr);
    XString GetToStringUtf(const XString& url, const TmapHttpHeaders& headers = TmapHttpHeaders(),
                           TmapHttpHeaders* answerHeaders = nullptr);
    // A target that can't be opened raises "Can't open [%ts] for writing" before anything is sent.
    void GetToFile(const XString& url, const CFilePath& path, const TmapHttpHeaders& headers = TmapHttpHeaders(),
                   TmapHttpHeaders* answerHeaders = nullptr);
    void GetToFile(const QUrl& url, const CFilePath& path, const TmapHttpHeaders& headers = TmapHttpHeaders(),
                   TmapHttpHeaders* answerHeaders = nullptr);

    QString PostToStringQString(const XString& url, const XString& body,
                                const TmapHttpHeaders& headers = TmapHttpHeaders(),
                                TmapHttpHeaders* answerHeaders = nullptr);
    XString PostToStringAnsi(const XString& url, const XString& body,
                             const TmapHttpHeaders& headers = TmapHttpHeaders(),
                             TmapHttpHeaders* answerHeaders = nullptr);
    XString PostToStringUtf(const XString& url, const XString& body, const TmapHttpHeaders& headers = TmapHttpHeaders(),
                            TmapHttpHeaders* answerHeaders = nullptr);
    void PostToFile(const XString& url, const CFilePath& path, const XString& body,
                    const TmapHttpHeaders& headers = TmapHttpHeaders(), TmapHttpHeaders* answerHeaders = nullptr);

    // Aborts the current request; nothing before the first one.
    void AbortDownloading();
    bool IsLastError404() const;
    XString GetLastError() const;
    // Milliseconds without data after which a request fails (DEFAULT_TRANSFER_TIMEOUT_MS).
    void SetTransferTimeout(int milliseconds);

    // Process-wide: every later request uses, or stops using, the system's proxy configuration.
    static void SetupProxyUsage(bool useSystemConfiguration);
    // The display form of an encoded URL ("%20" shown as a blank).
    static XString DecodeUrl(XString url);
    // The URL a request goes to: http (or no scheme) without port gets port 80, no scheme gets http.
    static QUrl ApplyUrlDefaults(const QUrl& url);

    // The two steps of every request: send and wait, the answer written to device (owned from
    // here on); then release the device and raise the request's failure.
    void WebRequestToDevice(QIODevice* device, XString method, QUrl url, const TmapHttpHeaders& headers,
                            const XString& body, TmapHttpHeaders* answerHeaders);
    void FreeOutputDevice();

signals:
    void onHttpDownload(qint64 received, qint64 total);
    void onHttpDownloadComplete();
    void onHttpDownloadAborted();

private slots:
    void onDownloadProgress(qint64 received, qint64 total);
    void onUploadProgress(qint64 sent, qint64 total);
    void onFinished(QNetworkReply* reply);
    void onReadyRead();
    void onError(QNetworkReply::NetworkError code);
    void onSslErrorHandler(QNetworkReply* reply, const QList<QSslError>& errors);

private:
    QByteArray RequestToBuffer(const XString& method, const XString& url, const XString& body,
                               const TmapHttpHeaders& headers, TmapHttpHeaders* answerHeaders);
    void RequestToFile(const XString& method, const QUrl& url, const CFilePath& path, const XString& body,
                       const TmapHttpHeaders& headers, TmapHttpHeaders* answerHeaders);

    stHttpProtocolData* m_pData;

public:
    // Set by the callers that ask: raising on failed requests, and whether a user follows the
    // download (only traced).
    bool m_bRaiseErrors;
    bool m_bUserInteract;
};

} // namespace QtExt
} // namespace Velkor
