#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkRemoteService/transport/base/transportClientContainer.h"
#include "vkLibraries/vkRemoteService/transport/rest/transportClient/transportRestClient.h"
#include "vkLibraries/vkRemoteService/tests/remoteServiceTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velkor;
using namespace Velkor::RemoteService;
using VkTest::Jq;
using VkTest::MessageOf;
using VkTest::Text;
using VkTest::WorkedRequest;

namespace
{
// A client transport whose server pushes requests on demand.
class CPushingTransport : public CTransportClientBase
{
public:
    explicit CPushingTransport(std::vector<std::string>& log) : m_log(log) {}
    bool SendRequest(const stRemoteServiceRequest&, stRemoteServiceResponse&) const override { return true; }
    bool SendNotification(const stRemoteServiceRequest&) const override { return true; }
    ITransportClientInterface* Duplicate() override { return new CPushingTransport(m_log); }
    XString GetTransportConfiguration() override { return "pushing"; }
    void ConnectTransport() override { m_log.push_back("connect"); }
    void DisconnectTransport() override { m_log.push_back("disconnect"); }
    bool IsConnected() const override { return true; }
    bool bIsRunning() const override { return true; }
    void AttachTransportsContainer(IRemoteTransportsClientContainer* container) override
    {
        m_log.push_back(container ? "attach" : "attach-null");
        CTransportClientBase::AttachTransportsContainer(container);
    }
    void DetachTransportsContainer() override
    {
        m_log.push_back("detach");
        CTransportClientBase::DetachTransportsContainer();
    }
    IRemoteTransportsClientContainer* Attached() const { return m_container; }

private:
    std::vector<std::string>& m_log;
};

} // namespace

TEST(RemoteClientTransportsContainer, PushedRequestsReachCallbacksInOrderBeforeTheHandler)
{
    std::vector<std::string> log;
    CPushingTransport transport(log);
    CRemoteClientTransportsDebugContainer container;
    container.m_onRequest = [&log](const stRemoteServiceRequest& request, stRemoteServiceResponse& response) {
        log.push_back("handler:" + Text(request.command));
        response.SetStatus(202, "taken");
    };
    container.m_onNotification = [&log](const stRemoteServiceRequest& request) {
        log.push_back("notified:" + Text(request.command));
    };
    int changed = 0;
    container.SetTransportChangedCallback([&](ITransportClientInterface& held) {
        EXPECT_EQ(&transport, &held);
        EXPECT_EQ(&container, transport.Attached()) << "attached before the callback";
        ++changed;
    });
    container.SetClientTransport(transport);
    EXPECT_EQ(1, changed);

    Events::CallbackHandleHolder first = container.SetIncommingCommandCallback(
        [&log](const stRemoteServiceRequest& request) { log.push_back("first:" + Text(request.command)); });
    Events::CallbackHandleHolder second = container.SetIncommingCommandCallback(
        [&log](const stRemoteServiceRequest& request) { log.push_back("second:" + Text(request.command)); });

    stRemoteServiceRequest request;
    request.command = "cmd";
    stRemoteServiceResponse response;
    transport.ProceedIncommingRequest(request, response);
    EXPECT_EQ(202, response.statusCode);
    first.unregister();
    transport.ProceedIncommingNotification(request);
    EXPECT_EQ(
        (std::vector<std::string>{"attach", "first:cmd", "second:cmd", "handler:cmd", "second:cmd", "notified:cmd"}),
        log);

    log.clear();
    container.Connect(true);
    container.Disconnect();
    container.UnregisterClientTransport();
    EXPECT_EQ(nullptr, transport.Attached());
    stRemoteServiceResponse untouched;
    transport.ProceedIncommingRequest(request, untouched);
    EXPECT_EQ(200, untouched.statusCode);
    EXPECT_EQ((std::vector<std::string>{"connect", "disconnect", "detach"}), log);

    // Destruction disconnects and detaches a held transport.
    log.clear();
    {
        CRemoteClientTransportsDebugContainer scoped;
        scoped.SetClientTransport(transport);
    }
    EXPECT_EQ((std::vector<std::string>{"attach", "disconnect", "detach"}), log);
}

TEST(RemoteClientTransportsContainer, WithoutTransportQueriesAnswerFalseAndConnectRaises)
{
    CRemoteClientTransportsDebugContainer container;
    EXPECT_FALSE(container.IsConnected());
    EXPECT_FALSE(container.bIsRunning());
    EXPECT_FALSE(container.HasErrorState());
    EXPECT_TRUE(container.GetLastError().IsNull());
    container.Disconnect();
    container.SetBasicAuth("u", "p");
    container.UnregisterClientTransport();
    EXPECT_EQ("Can't connect without transport", MessageOf([&]() { container.Connect(false); }));

    // The interface's own bodies, through a REST transport held by shared pointer.
    auto rest = std::make_shared<CTransportRestClient>("http://127.0.0.1:9");
    container.SetClientTransport(rest);
    EXPECT_FALSE(container.IsConnected());
    EXPECT_TRUE(container.bIsRunning());
    container.Connect(false);
    EXPECT_EQ("Not implemented", MessageOf([&]() { container.SetBasicAuth("u", "p"); }));
    EXPECT_EQ("Not supported by this transport", MessageOf([&]() { rest->ConfigureTransport("x"); }));
    EXPECT_EQ("Not implemented", MessageOf([&]() { rest->WaitForServerIsReady(10); }));
    EXPECT_TRUE(container.GetLastError().IsEmpty());
    rest->SetErrorState("broken");
    EXPECT_TRUE(container.HasErrorState());
    EXPECT_EQ("broken", Text(container.GetLastError()));
    rest->ResetErrorState();
    EXPECT_FALSE(container.HasErrorState());
}
