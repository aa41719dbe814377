#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkCurlNetworkHelper/curlNetworkHelper.h"
#include "vkLibraries/vkCurlNetworkHelper/tests/fakeHttpServer.h"
#include "vkLibraries/vkCurlNetworkHelper/tests/testCaCertBundle.h"
#include "testing/vkTestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Velkor;

namespace
{
using VkTest::ReadFile;

bool RunQuiet(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// `openssl s_server -www` on 127.0.0.1 and a free port, stopped at destruction.
class COpenSslServer
{
public:
    COpenSslServer(const std::string& cert, const std::string& key)
    {
        m_port = VkTest::ClosedLocalPort();
        const std::string accept = "127.0.0.1:" + std::to_string(m_port);
        m_pid = fork();
        if (m_pid == 0)
        {
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert.c_str(), "-key",
                   key.c_str(), "-www", "-quiet", static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 300 && !Accepts(); ++i)
            usleep(10000);
    }
    ~COpenSslServer()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    bool Accepts() const
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(m_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        close(fd);
        return ok;
    }

    int m_port = 0;
    pid_t m_pid = -1;
};

} // namespace

class TlsVerification : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = VkTest::NewScratchFolder("vk-tls");
        const std::string d = s_dir + "/";
        const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        s_ready = RunQuiet("openssl req -x509" + ec + " -keyout " + d + "ca.key -out " + d +
                           "ca.pem -days 2 -subj '/CN=Vantor Test CA' -addext basicConstraints=critical,CA:TRUE"
                           " -addext keyUsage=critical,keyCertSign,cRLSign") &&
                  RunQuiet("printf 'subjectAltName=IP:127.0.0.1\\n' > " + d + "ip.ext") &&
                  RunQuiet("printf 'subjectAltName=DNS:other.example\\n' > " + d + "other.ext") &&
                  RunQuiet("openssl req" + ec + " -keyout " + d + "ip.key -out " + d + "ip.csr -subj /CN=127.0.0.1") &&
                  RunQuiet("openssl x509 -req -in " + d + "ip.csr -CA " + d + "ca.pem -CAkey " + d +
                           "ca.key -CAcreateserial -out " + d + "ip.pem -days 2 -extfile " + d + "ip.ext") &&
                  RunQuiet("openssl req" + ec + " -keyout " + d + "other.key -out " + d +
                           "other.csr -subj /CN=other.example") &&
                  RunQuiet("openssl x509 -req -in " + d + "other.csr -CA " + d + "ca.pem -CAkey " + d +
                           "ca.key -CAcreateserial -out " + d + "other.pem -days 2 -extfile " + d + "other.ext") &&
                  RunQuiet("openssl req -x509" + ec + " -keyout " + d + "self.key -out " + d +
                           "self.pem -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1");
        const std::string ca = ReadFile(d + "ca.pem");
        VkTest::g_testCaBundle = XString(ca.c_str(), ca.size());
    }
    static void TearDownTestSuite()
    {
        RunQuiet("rm -rf '" + s_dir + "'");
        VkTest::g_testCaBundle = XString();
    }

    static bool Fetch(const std::string& name, std::string& error)
    {
        COpenSslServer server(s_dir + "/" + name + ".pem", s_dir + "/" + name + ".key");
        stHttpRequest request(server.Url().c_str());
        request.timeoutSeconds = 2;
        stHttpResponse response;
        try
        {
            return CCurlNetworkHelper::SendHttpRequest(request, response) && response.statusCode == 200;
        }
        catch (const CException& exception)
        {
            error = std::string(exception.GetMessage().GetString());
            return false;
        }
    }

    static std::string s_dir;
    static bool s_ready;
};
std::string TlsVerification::s_dir;
bool TlsVerification::s_ready = false;

TEST_F(TlsVerification, CertificateOfTheTrustedCaForThisAddressPasses)
{
    ASSERT_TRUE(s_ready);
    std::string error;
    EXPECT_TRUE(Fetch("ip", error)) << error;
}

TEST_F(TlsVerification, SelfSignedAndWrongNameCertificatesFail)
{
    ASSERT_TRUE(s_ready);
    for (const char* name : {"self", "other"})
    {
        std::string error;
        EXPECT_FALSE(Fetch(name, error)) << name;
        EXPECT_NE(std::string::npos, error.find("curl_easy_perform(), url:https://127.0.0.1:")) << name << error;
        EXPECT_NE(std::string::npos, error.find("SSL peer certificate")) << name << error;
    }
    std::string error;
    const XString trusted = VkTest::g_testCaBundle;
    VkTest::g_testCaBundle = XString();
    EXPECT_FALSE(Fetch("ip", error)) << "an empty bundle trusts nothing";
    VkTest::g_testCaBundle = trusted;
}
