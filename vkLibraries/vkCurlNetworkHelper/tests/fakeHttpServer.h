#pragma once

// An HTTP server on 127.0.0.1 and a free port, run inside the test program; it records every
// raw request it gets.

#include "testing/vkTestCommand.h"

#include <httplib.h>
// <arpa/nameser_compat.h>, which httplib brings in, defines DELETE; the records name a command type so.
#undef DELETE

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VkTest
{
struct stRecordedRequest
{
    std::string method;
    std::string target;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    int remotePort = -1;

    std::string Header(const std::string& name) const
    {
        for (const auto& h : headers)
            if (strcasecmp(h.first.c_str(), name.c_str()) == 0)
                return h.second;
        return std::string();
    }
};

class CFakeHttpServer
{
public:
    CFakeHttpServer()
    {
        m_server.set_keep_alive_timeout(1);
        // The logger runs after the answer was written: a request counts as pending until then.
        m_server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++m_started;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        m_server.set_logger([this](const httplib::Request& request, const httplib::Response&) { Record(request); });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this]() { m_server.listen_after_bind(); });
        for (int i = 0; i < 200 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~CFakeHttpServer()
    {
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    httplib::Server& Server() { return m_server; }
    int Port() const { return m_port; }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // The requests received so far, once those being answered are recorded (up to 2 s).
    std::vector<stRecordedRequest> Requests()
    {
        for (int i = 0; i < 200; ++i)
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_requests.size() >= static_cast<size_t>(m_started.load()))
                    return m_requests;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void Record(const httplib::Request& request)
    {
        stRecordedRequest recorded;
        recorded.method = request.method;
        recorded.target = request.target;
        recorded.path = request.path;
        for (const auto& h : request.headers)
            recorded.headers.emplace_back(h.first, h.second);
        recorded.body = request.body;
        recorded.remotePort = request.remote_port;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(recorded);
    }

    httplib::Server m_server;
    int m_port = -1;
    std::thread m_thread;
    std::mutex m_mutex;
    std::atomic<int> m_started{0};
    std::vector<stRecordedRequest> m_requests;
};

// Runs a shell command and returns what it printed.
inline std::string RunCommand(const std::string& command)
{
    return VkTest::CommandOutput(command);
}

// A TCP port on 127.0.0.1 that nothing listens on.
inline int ClosedLocalPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}
} // namespace VkTest
