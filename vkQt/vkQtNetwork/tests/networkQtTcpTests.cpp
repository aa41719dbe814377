// Framed TCP over Qt network against a raw Python peer on 127.0.0.1 (the frames byte for byte)
// and between the toolkit's own client and server.
#include <gtest/gtest.h>

#include "vkQt/vkQtNetwork/networkProtocol/networkQtTcp.h"

#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"
#include "testing/vkQtTestApplication.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Velkor;
using namespace Velkor::QtExt;

namespace FramedTcpTest
{
// Takes the length from the string, so zero bytes inside a frame survive.
std::string Str(const XString& text)
{
    return std::string(text.GetString(), text.GetLength());
}

// Two lower-case digits per byte, the form in which frames are exchanged with the Python peer. The
// loop variable is unsigned so that 0xfe gives indexes 15 and 14; a negative char would index
// outside the table.
std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes)
    {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// Returns a copy of the exception, so a test can look at its message and its error code
// afterwards. Exceptions of other types pass through, and the placeholder text makes a missing
// exception readable in a failed check.
template <class F>
CException Raised(F&& action)
{
    try
    {
        action();
    }
    catch (const CException& e)
    {
        return e;
    }
    CException none;
    none.SetMessage("<no exception>");
    return none;
}

// The Python framing peer, started for one connection.
class CPeer
{
public:
    explicit CPeer(const QStringList& arguments, const std::string& input = std::string())
    {
        m_process.setProgram("python3");
        m_process.setArguments(QStringList{VK_SOURCE_DIR "/vkQt/vkQtNetwork/tests/framingPeer.py"} + arguments);
        m_process.start();
        m_process.waitForStarted(30000);
        m_process.write(input.data(), static_cast<qint64>(input.size()));
        // Closing the channel gives the peer end of input, so one that reads its frames from
        // standard input knows it has them all.
        m_process.closeWriteChannel();
        m_process.waitForReadyRead(30000);
        // The peer's first line is its port. If it fails to start or prints something else, the
        // port is 0 and the connection attempt fails.
        m_port = QString::fromUtf8(m_process.readLine()).trimmed().toInt();
    }
    ~CPeer()
    {
        // Killed at once, since a peer may still be holding its connection open when the test is
        // done with it.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int Port() const { return m_port; }
    // What a recording peer received, once the connection has closed.
    std::string Recorded()
    {
        // Waits for the peer to exit, so the caller must have closed its connection first; the
        // tests do that with Disconnect or by ending the connection's scope.
        m_process.waitForFinished(30000);
        const QString out = QString::fromUtf8(m_process.readAllStandardOutput()).trimmed();
        // Drops the 7 characters of "RECORD ". Any other output is returned inside the
        // placeholder, so a failed comparison shows what the peer said.
        return out.startsWith("RECORD ") ? out.mid(7).toStdString() : "<nothing: " + out.toStdString() + ">";
    }

private:
    QProcess m_process;
    int m_port = 0;
};

// Collects the trace channel's texts while it lives.
class CTraceCapture : public Velkor::MessageCenter::IMessageOutput
{
public:
    CTraceCapture() : IMessageOutput(true) { Velkor::MessageCenter::g_channelTrace->CreatePipe(*this); }
    ~CTraceCapture() override { Velkor::MessageCenter::g_channelTrace->DestroyPipe(*this); }
    std::vector<std::string> Texts()
    {
        // Returns a copy made under the lock, so callers can loop over it while messages are still
        // being added.
        std::lock_guard<std::mutex> lock(m_lock);
        return m_texts;
    }

protected:
    void onWriteMessage(const Velkor::MessageCenter::IMessage& message,
                        const Velkor::MessageCenter::IMessageChannel&) override
    {
        // The lock is needed because a message may be written from a thread other than the one
        // reading the texts.
        std::lock_guard<std::mutex> lock(m_lock);
        m_texts.push_back(Str(message.GetText()));
    }

private:
    std::mutex m_lock;
    std::vector<std::string> m_texts;
};

quint16 FreePort()
{
    // Port 0 makes the system pick one. The probe closes on return, so the number is unused at
    // that moment but not reserved.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

const ::testing::Environment* const g_application = VkTest::AddQtApplication<QCoreApplication>("vkQtNetwork_tests");

TEST(FramedTcp, FramesGoOutByteForByte)
{
    CPeer peer({"record"});
    // 65535 is the largest length the two-byte prefix can express, "ffff" on the wire. The period
    // of 251 doesn't divide any power of two, so a block repeated or lost at such a boundary would
    // show.
    std::string big(65535, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i % 251);
    {
        CTraceCapture trace;
        // The first timeout is for connecting, the second for reading, as the timeout tests below
        // show, both in milliseconds.
        CNetworkQtTcp tcp(5000, 5000);
        tcp.ConnectToHost("127.0.0.1", peer.Port());
        // The name the connection was made with follows the address.
        EXPECT_EQ(Str(tcp.GetRemoteIdentification(false)), "127.0.0.1:" + std::to_string(peer.Port()) + " (127.0.0.1)");
        // An empty buffer is still a frame: its prefix "0000" goes out without data.
        tcp.WriteBufferWithSize("", 0);
        tcp.WriteBufferWithSize(big.data(), big.size());
        // Goes out as two 32-bit big-endian numbers, total 10 and block size 4
        // ("0000000a00000004"), followed by the ten bytes with nothing between the blocks.
        tcp.WriteBufferBlocks("0123456789", 10, 4);
        tcp.WriteInt32(-2);
        // Has no length prefix, so a reader can't tell where it ends; it comes last for that
        // reason.
        tcp.WriteString("tail");
        // Over the frame's limit: refused, nothing sent.
        std::string tooBig(65536, 'x');
        EXPECT_NE(Str(Raised([&] { tcp.WriteBufferWithSize(tooBig.data(), tooBig.size()); }).GetMessage())
                      .find("at most 65535 bytes"),
                  std::string::npos);
        tcp.Disconnect();
        // Two blocks are no progress to trace.
        for (const auto& text : trace.Texts())
            EXPECT_EQ(text.find("Transfering"), std::string::npos) << text;
    }
    // In order: the empty frame, the full one, the block transfer, -2 in two's complement as
    // "fffffffe", and the bare text. The refused buffer leaves no trace.
    const std::string expected =
        "0000" + std::string("ffff") + Hex(big) + "0000000a00000004" + Hex("0123456789") + "fffffffe" + Hex("tail");
    EXPECT_EQ(peer.Recorded(), expected);
}

TEST(FramedTcp, LargeBlockTransfersTraceTheirProgress)
{
    CPeer peer({"record"});
    // 12288 bytes in blocks of 1024 make twelve blocks, hence the twelve bars expected below and
    // the header "0000300000000400" (0x3000 and 0x400).
    std::string data(12 * 1024, 'b');
    CTraceCapture trace;
    {
        // The scope destroys the connection before Recorded waits for the peer to finish.
        CNetworkQtTcp tcp(5000, 5000);
        tcp.ConnectToHost("127.0.0.1", peer.Port());
        tcp.WriteBufferBlocks(data.data(), static_cast<quint32>(data.size()), 1024);
    }
    // Joined because the progress line may be written in several pieces; only the resulting text
    // matters.
    std::string joined;
    for (const auto& text : trace.Texts())
        joined += text;
    EXPECT_EQ(joined, "Transfering 12 KB per 1 KB blocks [||||||||||||] done.\n");
    EXPECT_EQ(peer.Recorded(), "0000300000000400" + Hex(data));
}

TEST(FramedTcp, FramesComeInAndAreReadBack)
{
    std::string big(65535, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 7) % 256);
    const std::string frames =
        "ffff" + Hex(big) + "0000000a00000004" + Hex("abcdefghij") + "fffffffe" + "0000" + Hex("the rest");
    // The frames go through standard input because their 131138 hex digits exceed what Linux
    // usually accepts as a single argument (128 KiB).
    CPeer peer({"send", "-"}, frames);
    CNetworkQtTcp tcp(5000, 5000);
    // Catching here reports the exception's own text as the failure.
    try
    {
        tcp.ConnectToHost("127.0.0.1", peer.Port());
        // Nothing on the wire tells one kind of frame from another, so the reads must follow the
        // order in which the frames were put together.
        EXPECT_EQ(Str(tcp.ReadBufferWithSize()), big);
        EXPECT_EQ(Str(tcp.ReadBufferBlocks()), "abcdefghij");
        EXPECT_EQ(tcp.ReadInt32(), -2);
        EXPECT_EQ(Str(tcp.ReadBufferWithSize()), "");
        // Takes what is left on the connection, as this text has no length in front of it.
        EXPECT_EQ(Str(tcp.ReadString()), "the rest");
    }
    catch (const CException& e)
    {
        ADD_FAILURE() << Str(e.GetMessage());
    }
}

TEST(FramedTcp, AReadWithNothingArrivingGivesUpAfterFourWaits)
{
    CPeer peer({"send", "", "10"});
    // Connecting may take 5 s, but each wait for data only 100 ms.
    CNetworkQtTcp tcp(5000, 100);
    tcp.ConnectToHost("127.0.0.1", peer.Port());
    CTraceCapture trace;
    const auto start = std::chrono::steady_clock::now();
    const CException e = Raised([&] { tcp.ReadInt32(); });
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // rfind with position 0 tests for a prefix; the port that follows differs from run to run.
    EXPECT_EQ(Str(e.GetMessage())
                  .rfind("Timeout [100 ms]. Can't read data (read int32) [size: 4] from server [127.0.0.1:", 0),
              0u)
        << Str(e.GetMessage());
    // Four waits of 100 ms make about 400 ms; the 10 ms of slack allow for timer rounding.
    EXPECT_GE(elapsed, std::chrono::milliseconds(390));
    std::vector<std::string> waits;
    for (const auto& text : trace.Texts())
        if (text.find("Read connection timeout") != std::string::npos)
            waits.push_back(text);
    // The first three waits each trace how many remain (2, 1, 0); the fourth raises instead.
    EXPECT_EQ(waits, (std::vector<std::string>{"Read connection timeout [100 ms], waiting 2-more times\n",
                                               "Read connection timeout [100 ms], waiting 1-more times\n",
                                               "Read connection timeout [100 ms], waiting 0-more times\n"}));
}

TEST(FramedTcp, BadBlockHeadersAreRefusedAtOnce)
{
    // Each header is a total and a block size. The first announces 10 bytes in blocks of 0, which
    // could never make progress; the second announces 4294967295 bytes, far over the default limit
    // of 64 MiB.
    const struct
    {
        const char* header;
        const char* message;
    } cases[] = {
        {"0000000a00000000", "announces blocks of 0 bytes"},
        {"ffffffff00001000", "is larger than the limit of [67108864 b]"},
    };
    for (const auto& c : cases)
    {
        CPeer peer({"send", c.header, "10"});
        CNetworkQtTcp tcp(5000, 5000);
        tcp.ConnectToHost("127.0.0.1", peer.Port());
        const auto start = std::chrono::steady_clock::now();
        const CException e = Raised([&] { tcp.ReadBufferBlocks(); });
        EXPECT_NE(Str(e.GetMessage()).find(c.message), std::string::npos) << Str(e.GetMessage());
        // Well under the 5 s read timeout, so the refusal comes from the header alone and not from
        // waiting for data.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.header;
    }
    // The limit is the caller's.
    CPeer peer({"send", "0000001000000004" + QString::fromStdString(Hex(std::string(16, 'z'))), "10"});
    CNetworkQtTcp tcp(5000, 5000);
    // The peer announces 0x10 = 16 bytes, twice this limit, though far below the default one.
    tcp.SetMaximumBlockTotal(8);
    tcp.ConnectToHost("127.0.0.1", peer.Port());
    EXPECT_NE(Str(Raised([&] { tcp.ReadBufferBlocks(); }).GetMessage()).find("limit of [8 b]"), std::string::npos);
}

TEST(FramedTcp, ConnectingToAClosedPortCarriesTheTimeoutCode)
{
    // The probe that found this port is closed again, so nothing is expected to listen on it.
    const quint16 port = FreePort();
    CNetworkQtTcp tcp(2000, 1000);
    const CException e = Raised([&] { tcp.ConnectToHost("127.0.0.1", port); });
    EXPECT_EQ(Str(e.GetErrorCode()), "NETWORK-CONNECTION-TIMEOUT");
    // Compared only up to the opening bracket, because the error text after it comes from the
    // system.
    EXPECT_EQ(Str(e.GetMessage())
                  .rfind("Timeout [2000 ms]. Can't connect to server [127.0.0.1] and port [" + std::to_string(port) +
                             "]. Error: [",
                         0),
              0u)
        << Str(e.GetMessage());
    EXPECT_FALSE(tcp.IsConnected());
}

// Answers each connection's sized buffer in upper case; a text "hide" or "fail" raises.
class CUpperHandler : public INetworkServerHandler
{
public:
    void ProcessConnection(CNetworkQtTcp& connection) override
    {
        {
            // The lock is released before the read below, which can block, so another connection's
            // handler isn't held up by it.
            std::lock_guard<std::mutex> lock(m_lock);
            peer = Str(connection.GetRemoteIdentification(false));
        }
        std::string text = Str(connection.ReadBufferWithSize());
        if (text == "slow")
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            // Set only after the sleep, so it tells whether Stop waited for this handler to get
            // that far.
            finishedSlow = true;
        }
        if (text == "hide" || text == "fail")
        {
            CException e;
            e.SetMessage(text.c_str());
            // The server leaves exceptions carrying this parameter out of ProcessException; the
            // pool test proves it by expecting only "fail" to be reported.
            if (text == "hide")
                e.SetDynamicParam("hide-exception", "true");
            throw e;
        }
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        connection.WriteBufferWithSize(text.data(), text.size());
    }
    void ProcessException(const std::exception& exception) override
    {
        // The pointer form of dynamic_cast gives null for other exception types, whose what() text
        // is used instead.
        const auto* e = dynamic_cast<const CException*>(&exception);
        std::lock_guard<std::mutex> lock(m_lock);
        reported.push_back(e ? Str(e->GetMessage()) : std::string(exception.what()));
    }
    std::vector<std::string> Reported()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return reported;
    }
    // Set on a server thread and read by the test's thread, hence atomic.
    std::atomic<bool> finishedSlow{false};
    std::string peer;

private:
    std::mutex m_lock;
    std::vector<std::string> reported;
};

class CAsk : public INetworkClientHandler
{
public:
    int ProcessConnection(CNetworkQtTcp& connection, void* userData) override
    {
        // The caller's pointer must lead to a std::string that lives until Connect returns.
        const std::string& text = *static_cast<const std::string*>(userData);
        connection.WriteBufferWithSize(text.data(), text.size());
        // The handler raises for these two texts and sends no answer, so reading would find
        // nothing.
        if (text == "hide" || text == "fail")
            return 0;
        answer = Str(connection.ReadBufferWithSize());
        // Connect passes this value on to its caller: "hello" gives 5.
        return static_cast<int>(answer.size());
    }
    std::string answer;
};

TEST(FramedTcpServer, ServesConnectionsOnThePoolAndReportsTheirFailures)
{
    CUpperHandler handler;
    const quint16 port = FreePort();
    CNetworkQtTcpServerStandaloneThread* thread =
        CNetworkQtTcpServerStandaloneThread::CreateServerThread(&handler, 5000, false, port, QHostAddress::LocalHost);
    ASSERT_TRUE(thread->IsTransportInitialized());

    CNetworkQtTcpClient client("127.0.0.1", port, 5000, 5000);
    CAsk ask;
    std::string text = "hello";
    EXPECT_EQ(client.Connect(ask, &text), 5);
    EXPECT_EQ(ask.answer, "HELLO");
    // An accepted connection's peer has no name: address and port alone.
    EXPECT_EQ(handler.peer.rfind("127.0.0.1:", 0), 0u);
    EXPECT_EQ(handler.peer.find(' '), std::string::npos) << handler.peer;

    for (const char* raise : {"hide", "fail"})
    {
        std::string what = raise;
        client.Connect(ask, &what);
    }
    // A connection still running when Stop is called is waited for.
    std::string slow = "slow";
    // Runs on its own thread because Connect blocks until the answer comes, and Stop has to be
    // called meanwhile.
    std::thread slowClient([&] {
        CAsk slowAsk;
        CNetworkQtTcpClient(XString("127.0.0.1"), port, 5000, 5000).Connect(slowAsk, &slow);
    });
    // Gives the connection time to reach its handler, which sleeps for 800 ms, so Stop is called
    // with roughly 600 ms still to go.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    thread->Stop();
    EXPECT_TRUE(handler.finishedSlow.load());
    // Joined before the locals it captured by reference go out of scope.
    slowClient.join();
    // No event loop is running here, so objects waiting for deleteLater are deleted by this call.
    // The thread pointer must not be used after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Checked after Stop, when the handlers have finished, so a late report of "hide" could not be
    // missed.
    EXPECT_EQ(handler.Reported(), std::vector<std::string>{"fail"});
}

TEST(FramedTcpServer, APortTakenIsAnErrorNotAWait)
{
    // Keeps listening until the test ends, so the port stays occupied throughout.
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    CUpperHandler handler;
    const auto start = std::chrono::steady_clock::now();
    const CException e = Raised([&] {
        CNetworkQtTcpServerStandaloneThread::CreateServerThread(&handler, 1000, false, taken.serverPort(),
                                                                QHostAddress::LocalHost);
    });
    EXPECT_NE(Str(e.GetMessage())
                  .find("Can't listen on address [127.0.0.1] and port [" + std::to_string(taken.serverPort()) + "]"),
              std::string::npos)
        << Str(e.GetMessage());
    // A generous bound: the point is that a failed listen reaches the caller as an exception
    // instead of leaving it waiting for the server.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
} // namespace FramedTcpTest
