/*
 * Runs CHttpProtocol against real local peers: a Python HTTP server shared by the whole fixture
 * and, for the TLS case, an openssl server started by that test. The Python server prints its port
 * first and records the requests it gets in a file, so a test can check both what the client
 * returned and what was sent. The counting wrapper collects the signals of one protocol object,
 * and VkTest::MessageOf turns a raised exception into text to compare. The record file is common
 * to the tests, which therefore look at its last entry or compare its length with a count taken
 * earlier.
 */
#include <gtest/gtest.h>

#include "vkQt/vkQtNetwork/httpProtocol/httpProtocol.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "testing/vkQtTestApplication.h"
#include "testing/vkTestExceptions.h"
#include "testing/vkTestStrings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

using Velkor::CFilePath;
using Velkor::QtExt::CHttpProtocol;
using VkTest::S;

namespace
{
// The initialiser does the work: it registers the Qt application environment during static
// initialisation, before the tests run. The pointer is not read again.
const ::testing::Environment* const g_application = VkTest::AddQtApplication<QCoreApplication>("vkQtNetwork_tests");

std::string Bytes(const QByteArray& bytes)
{
    // The size is passed explicitly because the data holds zero bytes: Pattern has one at index
    // 219, where 219 * 7 + 3 = 1536 = 6 * 256.
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// What the test server's /file?size=N answers.
std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    // Gives 3, 10, 17 and so on, repeating after 256 bytes, so lost or shifted data usually shows.
    // A shorter pattern is a prefix of a longer one, which the abort test uses to check a partial
    // file.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) % 256);
    return bytes;
}

// The "<missing>" text tells a file that can't be opened from one that is empty; the TLS test
// relies on the difference.
std::string ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Bytes(file.readAll()) : std::string("<missing>");
}

// A program run for the length of a test that prints what it listens on first; it ends when
// its standard input closes, or is killed.
class CServerProcess
{
public:
    // Raises nothing when the program fails to start. LineStartingWith then returns an empty
    // string, and it is the caller that has to check for it.
    CServerProcess(const QString& program, const QStringList& arguments, const QString& workingDirectory = QString())
    {
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        if (!workingDirectory.isEmpty())
            m_process.setWorkingDirectory(workingDirectory);
        // Error output stays out of the lines read below, so a diagnostic can't be mistaken for
        // the announced port.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        m_process.waitForStarted(30000);
    }
    ~CServerProcess()
    {
        // Asks first and kills only after 5 s. The second wait lets the process end before its
        // QProcess is destroyed.
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
        {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // The first line of its output that begins with prefix (up to 30 s).
    QString LineStartingWith(const QString& prefix)
    {
        for (;;)
        {
            // Lines already buffered are used up before waiting again. A line without its newline
            // yet stays in the buffer until the rest arrives, and lines that don't match are
            // dropped for good.
            while (m_process.canReadLine())
            {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line.startsWith(prefix))
                    return line;
            }
            // The limit applies to each wait for more output, not to the whole call. An exit of
            // the program also ends the wait, giving an empty result.
            if (!m_process.waitForReadyRead(30000))
                return QString();
        }
    }

private:
    QProcess m_process;
};

// The Python server of tests/httpTestServer.py, recording the requests it gets.
class CTestHttpServer
{
public:
    explicit CTestHttpServer(const QString& folder)
        : m_record(folder + "/requests.jsonl"),
          m_process("python3", {VK_SOURCE_DIR "/vkQt/vkQtNetwork/tests/httpTestServer.py", m_record})
    {
        // An empty prefix matches any line, so this takes the very first one. Text that isn't a
        // number, or no line at all, gives port 0, which SetUp rejects.
        m_port = m_process.LineStartingWith("").toInt();
    }
    int Port() const { return m_port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // The requests recorded so far, oldest first.
    std::vector<QJsonObject> Requests() const
    {
        // The file is read anew on each call, so the result is a snapshot. Splitting at newlines
        // leaves an empty last piece, which is skipped; a file that can't be opened gives an empty
        // list.
        std::vector<QJsonObject> requests;
        QFile file(m_record);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    requests.push_back(QJsonDocument::fromJson(line).object());
        return requests;
    }
    // Headers are recorded as an array of [name, value] pairs, which keeps repeated names. The
    // first match wins, and case is ignored as HTTP header names require.
    static std::string Header(const QJsonObject& request, const QString& name)
    {
        for (const QJsonValue& pair : request["headers"].toArray())
            if (pair.toArray()[0].toString().compare(name, Qt::CaseInsensitive) == 0)
                return pair.toArray()[1].toString().toStdString();
        return "<none>";
    }

private:
    // Must stay declared before m_process: members are initialised in declaration order, and the
    // server's argument list is built from this path.
    QString m_record;
    CServerProcess m_process;
    int m_port = 0;
};

// The trace channel while it lives.
struct stTraceCapture
{
    // The destructor body runs before members are destroyed, so the pipe is taken off the channel
    // while the buffer still exists.
    Velkor::MessageCenter::CMessageOutputStringBuffer buffer;
    stTraceCapture() { Velkor::MessageCenter::g_channelTrace->CreatePipe(buffer); }
    ~stTraceCapture() { Velkor::MessageCenter::g_channelTrace->DestroyPipe(buffer); }
    std::string Text() const { return S(buffer.GetBuffer()); }
};

// A protocol object counting its signals.
struct stProtocol
{
    CHttpProtocol http;
    int completed = 0;
    int aborted = 0;
    std::vector<std::pair<qint64, qint64>> progress;

    stProtocol()
    {
        // The slots capture this, so the object has to stay where it was constructed. They are
        // called directly during the emit, so the counts are up to date once a request returns.
        QObject::connect(&http, &CHttpProtocol::onHttpDownloadComplete, [this]() { ++completed; });
        QObject::connect(&http, &CHttpProtocol::onHttpDownloadAborted, [this]() { ++aborted; });
        QObject::connect(&http, &CHttpProtocol::onHttpDownload,
                         [this](qint64 received, qint64 total) { progress.emplace_back(received, total); });
    }
};

class HttpProtocol : public ::testing::Test
{
protected:
    // One server serves all tests of the suite, which saves starting Python for each of them.
    static void SetUpTestSuite()
    {
        s_dir.reset(new QTemporaryDir());
        s_server.reset(new CTestHttpServer(s_dir->path()));
    }
    static void TearDownTestSuite()
    {
        // The server goes first because its record file lies in the directory removed next.
        s_server.reset();
        s_dir.reset();
    }
    // A fatal failure in SetUp keeps the test body from running, so a server that didn't start
    // gives one clear message per test.
    void SetUp() override { ASSERT_GT(s_server->Port(), 0) << "the test server did not start"; }

    static XString Url(const std::string& path) { return XString(s_server->Url(path).c_str()); }
    static QString Path(const char* name) { return s_dir->path() + "/" + name; }

    static std::unique_ptr<QTemporaryDir> s_dir;
    static std::unique_ptr<CTestHttpServer> s_server;
};
std::unique_ptr<QTemporaryDir> HttpProtocol::s_dir;
std::unique_ptr<CTestHttpServer> HttpProtocol::s_server;
} // namespace

TEST(HttpProtocolUrl, DefaultsOfSchemeAndPort)
{
    // Port -1 is QUrl's value for "no port given". Only http gets an explicit 80; https and ftp
    // stay at -1, and a port in the URL is kept. A missing scheme becomes http, and QUrl itself
    // lowers "HTTP".
    struct
    {
        const char* url;
        const char* scheme;
        int port;
    } cases[] = {
        {"http://example.org/a.zip", "http", 80},
        {"https://example.org/a.zip", "https", -1},
        {"//example.org/a.zip", "http", 80},
        {"http://example.org:8080/a", "http", 8080},
        {"https://example.org:8443/a", "https", 8443},
        {"//example.org:81/a", "http", 81},
        {"ftp://example.org/a", "ftp", -1},
        {"HTTP://example.org/a", "http", 80},
    };
    for (const auto& c : cases)
    {
        const QUrl url = CHttpProtocol::ApplyUrlDefaults(QUrl(c.url, QUrl::TolerantMode));
        EXPECT_EQ(c.scheme, url.scheme().toStdString()) << c.url;
        EXPECT_EQ(c.port, url.port()) << c.url;
        EXPECT_EQ("example.org", url.host().toStdString()) << c.url;
    }
    EXPECT_EQ("http://example.org/a b", S(CHttpProtocol::DecodeUrl("http://example.org/a%20b")));
}

TEST_F(HttpProtocol, DownloadsIntoAFileWithProgressAndCompletionOnceTheFileIsWhole)
{
    const QString target = Path("download.zip");
    {
        // The target starts with 500000 bytes, more than the 300000 to come, so a download that
        // overwrote without truncating would leave a tail of 'x'.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(500000, 'x'));
    }
    stProtocol p;
    std::string onDiskAtCompletion;
    // Reads the file through a second handle from inside the signal, which proves the data has
    // left the writer's buffers before completion is announced.
    QObject::connect(&p.http, &CHttpProtocol::onHttpDownloadComplete, [&]() { onDiskAtCompletion = ReadFile(target); });
    stTraceCapture trace;
    CHttpProtocol::TmapHttpHeaders answer;
    // No scheme: the request goes over http.
    const std::string url = "//127.0.0.1:" + std::to_string(s_server->Port()) + "/file?size=300000";
    p.http.GetToFile(XString(url.c_str()), CFilePath(target), CHttpProtocol::TmapHttpHeaders(), &answer);

    // EXPECT_TRUE on a comparison keeps 300000 binary bytes out of the failure output.
    EXPECT_TRUE(ReadFile(target) == Pattern(300000)) << "the old, longer file is replaced";
    EXPECT_TRUE(onDiskAtCompletion == Pattern(300000));
    EXPECT_EQ(1, p.completed);
    EXPECT_EQ(0, p.aborted);
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(p.progress.empty());
    // Only the last report is fixed; how many come before it depends on how the data arrives.
    EXPECT_EQ(std::make_pair(qint64(300000), qint64(300000)), p.progress.back());
    EXPECT_EQ("300000", S(answer["Content-Length"]));
    EXPECT_EQ("application/zip", S(answer["Content-Type"]));
    EXPECT_EQ("", S(p.http.GetLastError()));
    EXPECT_FALSE(p.http.IsLastError404());
    const std::string traced = trace.Text();
    // Looks for single lines instead of comparing the whole trace, since the number of reads
    // varies from run to run.
    for (const char* line : {"before download http loop [user-interact=0]\n", "onReadyRead...\n", "onFinished.\n",
                             "Downloading 300000 of 300000\n"})
        EXPECT_NE(std::string::npos, traced.find(line)) << line;
}

TEST_F(HttpProtocol, TextFormsSendHeadersAndBodyAndCutTheAnswerAtNul)
{
    stProtocol p;
    // Non-ASCII UTF-8 text, so a conversion through a narrower encoding in any of the three return
    // forms would show.
    const std::string text = "\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88";
    EXPECT_EQ(text, S(p.http.GetToStringAnsi(Url("/text"))));
    EXPECT_EQ(text, S(p.http.GetToStringUtf(Url("/text"))));
    EXPECT_EQ(QString::fromUtf8(text.c_str()), p.http.GetToStringQString(Url("/text")));

    CHttpProtocol::TmapHttpHeaders headers;
    headers["X-Alpha"] = "one";
    headers["X-Beta"] = "two words";
    CHttpProtocol::TmapHttpHeaders answer;
    const std::string echoed = S(p.http.GetToStringAnsi(Url("/headers"), headers, &answer));
    EXPECT_NE(std::string::npos, echoed.find("X-Alpha=one\n")) << echoed;
    EXPECT_NE(std::string::npos, echoed.find("X-Beta=two words\n")) << echoed;
    // Qt joins the values of a repeated header as HTTP reads them.
    EXPECT_EQ("first, second", S(answer["X-Repeat"]));

    const std::string body = "{\"a\": \"\xC5\xBE\"}";
    EXPECT_EQ("posted:" + body, S(p.http.PostToStringUtf(Url("/echo"), XString(body.c_str()))));
    EXPECT_EQ("posted:x=1", p.http.PostToStringQString(Url("/echo"), "x=1").toStdString());
    p.http.PostToFile(Url("/echo"), CFilePath(Path("posted.txt")), "file body");
    EXPECT_EQ("posted:file body", ReadFile(Path("posted.txt")));
    const auto requests = s_server->Requests();
    // The three posts above are the least that can be recorded. The check is fatal because back()
    // needs an entry.
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ("POST", requests.back()["method"].toString().toStdString());
    EXPECT_EQ("file body", requests.back()["body"].toString().toStdString());
    // Three reads of /text, one of /headers and three posts: each successful request signals
    // completion exactly once, whether it goes to a string or a file.
    EXPECT_EQ(7, p.completed);
}

TEST_F(HttpProtocol, MissingResourceRaisesWithTheReplyTextAndIsTold404)
{
    stProtocol p;
    const std::string message = VkTest::MessageOf([&] { p.http.GetToFile(Url("/missing"), CFilePath(Path("m"))); });
    const std::string prefix = "Can't download HTTP data. Error: ";
    // Fatal, because the next line's substr throws if the message is shorter than the prefix.
    ASSERT_EQ(prefix, message.substr(0, prefix.size())) << message;
    EXPECT_EQ(message.substr(prefix.size()), S(p.http.GetLastError()));
    EXPECT_NE(std::string::npos, message.find("Not Found")) << message;
    EXPECT_TRUE(p.http.IsLastError404());
    // A failed request is reported by the exception alone; neither signal is emitted.
    EXPECT_EQ(0, p.completed + p.aborted);

    // A redirect is an answer like any other; a failure that is not a 404 is not told as one.
    EXPECT_EQ("moved", S(p.http.GetToStringAnsi(Url("/redirect"))));
    // The request before this one ended in a 404, so this shows that a success clears both the
    // flag and the error text.
    EXPECT_FALSE(p.http.IsLastError404());
    EXPECT_EQ("", S(p.http.GetLastError()));
    const std::string closed = VkTest::MessageOf([&] { p.http.GetToStringAnsi("http://127.0.0.1:1/"); });
    EXPECT_NE(std::string::npos, closed.find("Connection refused")) << closed;
    EXPECT_FALSE(p.http.IsLastError404());
}

TEST_F(HttpProtocol, AbortFromAProgressSlotEndsTheRequestWithoutRaising)
{
    stProtocol p;
    std::string nested;
    QObject::connect(&p.http, &CHttpProtocol::onHttpDownload, [&](qint64 received, qint64) {
        // Waits for real data before aborting, so that the file has a beginning to check.
        if (received == 0)
            return;
        // A second request while one is under way is refused; the first goes on.
        if (nested.empty())
            nested = VkTest::MessageOf([&] { p.http.GetToStringAnsi(Url("/text")); });
        p.http.AbortDownloading();
    });
    const QString target = Path("aborted.zip");
    EXPECT_EQ("<no exception>",
              VkTest::MessageOf([&] { p.http.GetToFile(Url("/slow?size=200000"), CFilePath(target)); }));
    EXPECT_EQ("Can't start a HTTP request while another one is under way", nested);
    EXPECT_EQ(1, p.aborted);
    EXPECT_EQ(0, p.completed);
    EXPECT_EQ("", S(p.http.GetLastError()));
    // What arrived before the abort stays on disk: more than nothing, less than the full 200000
    // bytes, and an exact prefix of the pattern.
    const std::string kept = ReadFile(target);
    EXPECT_TRUE(!kept.empty() && kept.size() < 200000 && kept == Pattern(kept.size())) << kept.size();

    // The object serves the next request.
    EXPECT_EQ("posted:again", S(p.http.PostToStringAnsi(Url("/echo"), "again")));
}

TEST_F(HttpProtocol, ArgumentFaultsRaiseBeforeAnythingIsSent)
{
    CHttpProtocol http;
    // Other tests may have used the server already, so the check at the end compares counts
    // instead of expecting zero.
    const size_t before = s_server->Requests().size();
    // Method names are case-sensitive, so "get" is refused just like the unsupported "PUT". The
    // last case has a valid method and a null device.
    struct
    {
        const char* method;
        bool device;
        const char* message;
    } cases[] = {
        {"get", true, "Unknown request type [get]"},
        {"PUT", true, "Unknown request type [PUT]"},
        {"GET", false, "Missing output device"},
    };
    for (const auto& c : cases)
    {
        QBuffer* device = c.device ? new QBuffer() : nullptr;
        if (device)
            device->open(QIODevice::WriteOnly);
        EXPECT_EQ(c.message, VkTest::MessageOf([&] {
                      http.WebRequestToDevice(device, c.method, QUrl(QString::fromStdString(s_server->Url("/file"))),
                                              CHttpProtocol::TmapHttpHeaders(), "", nullptr);
                  }));
    }
    // The parent folder doesn't exist, so opening fails whatever rights the user running the tests
    // has.
    const QString unwritable = Path("no-such-folder/update.zip");
    EXPECT_EQ("Can't open [" + unwritable.toStdString() + "] for writing",
              VkTest::MessageOf([&] { http.GetToFile(Url("/file?size=10"), CFilePath(unwritable)); }));
    EXPECT_EQ(before, s_server->Requests().size());
}

TEST_F(HttpProtocol, AnswerThatCannotBeStoredOrStallsRaises)
{
    stProtocol p;
    // On Linux /dev/full opens normally but fails every write with "no space left", so the error
    // comes while storing the answer, not on opening the target.
    const std::string full =
        VkTest::MessageOf([&] { p.http.GetToFile(Url("/file?size=100000"), CFilePath("/dev/full")); });
    EXPECT_EQ("Can't download HTTP data. Error: Can't write to [/dev/full]: No space left on device", full);

    // Short enough to keep the test quick; the message below repeats this value. The default is
    // checked as a constant at the end instead of being waited for.
    p.http.SetTransferTimeout(300);
    const std::string stalled =
        VkTest::MessageOf([&] { p.http.GetToFile(Url("/stall?size=100000"), CFilePath(Path("stalled"))); });
    EXPECT_EQ("Can't download HTTP data. Error: Operation timed out: no data for 300 ms", stalled);
    EXPECT_EQ(0, p.completed + p.aborted);
    EXPECT_EQ(60000, CHttpProtocol::DEFAULT_TRANSFER_TIMEOUT_MS);
}

TEST_F(HttpProtocol, SelfSignedServerFailsWithTheTlsError)
{
    const QString d = s_dir->path();
    QProcess req;
    req.setWorkingDirectory(d);
    req.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                          "-keyout", "self.key", "-out", "self.pem", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                          "subjectAltName=IP:127.0.0.1"});
    ASSERT_TRUE(req.waitForFinished(30000) && req.exitCode() == 0) << req.readAllStandardError().toStdString();
    // Port 0 lets the system choose; the chosen one is read from the ACCEPT line.
    CServerProcess server("openssl",
                          {"s_server", "-accept", "127.0.0.1:0", "-cert", "self.pem", "-key", "self.key", "-www"}, d);
    const QString accept = server.LineStartingWith("ACCEPT 127.0.0.1:");
    ASSERT_FALSE(accept.isEmpty()) << "openssl s_server did not start";
    const std::string url = "https://" + accept.mid(7).toStdString() + "/";

    stProtocol p;
    stTraceCapture trace;
    const std::string message =
        VkTest::MessageOf([&] { p.http.GetToFile(XString(url.c_str()), CFilePath(Path("tls.zip"))); });
    EXPECT_NE(std::string::npos, message.find("Can't download HTTP data. Error: SSL handshake failed")) << message;
    EXPECT_NE(std::string::npos, trace.Text().find("ssl-error-handler\n"));
    // Empty, not "<missing>": the target is created even though the handshake fails and no data
    // arrives.
    EXPECT_EQ("", ReadFile(Path("tls.zip")));
    EXPECT_FALSE(p.http.IsLastError404());
    EXPECT_EQ(0, p.completed + p.aborted);
}
