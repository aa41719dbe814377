#pragma once

// A fake update server on 127.0.0.1 and the update client wired to it through a container, as
// the update-check plug-in wires them.

#include "vkLibraries/vkCurlNetworkHelper/tests/fakeHttpServer.h"
#include "vkLibraries/vkRemoteService/security/transportSecurity.h"
#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"
#include "vkLibraries/vkRemoteService/transport/rest/transportClient/transportRestClient.h"
#include "vkOrvane/OrvaneApplication/UpdateServer/updateClient.h"
#include "vkOrvane/OrvaneApplication/UpdateServer/updateServerProxy.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace VkOrvaneTest
{
class CFixedApplication : public Orvane::IApplication
{
public:
    std::string version = "1.4.2";
    XString GetApplicationCode() override { return "vantor"; }
    XString GetApplicationVersion() override { return version.c_str(); }
    Velkor::CTime GetReleaseDate() override { return Velkor::CTime(); }
};

class CFixedDevice : public Orvane::IDeviceClient
{
public:
    std::string machineCode = "0123456789abcdef0123456789abcdef";
    XString GetMachineCode() override { return machineCode.c_str(); }
    XString GetPcUuid() override { return "5d3c1f0a-1111-4222-8333-944455556666"; }
    XString GetOs() override { return "lin"; }
    int GetOsBit() override { return 64; }
    long GetOsVersion() override { return 0; }
    XString GetOsDetails(bool) override { return "Debian GNU/Linux 12 (bookworm) 6.1.0"; }
    XString GetIpAddress() override { return "localhost"; }
};

// A fake server on 127.0.0.1, the transport to it (or to the address given) and a container
// holding the fixed application and device.
struct stFakeServiceBase
{
    VkTest::CFakeHttpServer server;
    Velkor::RemoteService::CTransportRestClient transport;
    Velkor::RemoteService::CNoSecurity security;
    CFixedApplication application;
    CFixedDevice device;
    Velkor::DI::CContainer container;

    explicit stFakeServiceBase(const std::string& address)
        : transport(XString((address.empty() ? server.Url() : address).c_str())),
          container(Velkor::DI::CContainer::ConfigurationDeferred)
    {
        container.Store<Orvane::IApplication>(application);
        container.Store<Orvane::IDeviceClient>(device);
    }
};

// Answers every check with the current status and body, after the current delay.
struct stFakeUpdateService : stFakeServiceBase
{
    std::atomic<int> status{200};
    std::string body = "{}";
    std::atomic<int> delayMs{0};
    Orvane::RemoteService::CUpdateServerProxy proxy;
    std::unique_ptr<Orvane::CUpdateClient> client;

    explicit stFakeUpdateService(const std::string& address = std::string())
        : stFakeServiceBase(address), proxy(transport, security)
    {
        server.Server().Post(".*", [this](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
            response.status = status;
            response.set_content(body, "application/json");
        });
        container.Store<Orvane::IUpdateServerPublic>(proxy);
        client.reset(new Orvane::CUpdateClient(container));
    }
};

} // namespace VkOrvaneTest
