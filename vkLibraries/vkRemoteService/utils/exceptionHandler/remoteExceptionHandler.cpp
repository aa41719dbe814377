#include "vkLibraries/vkRemoteService/utils/exceptionHandler/remoteExceptionHandler.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <boost/exception/diagnostic_information.hpp>

#include <strings.h>

namespace Velkor
{
namespace RemoteService
{
stRemoteServiceRequest MaskCredentials(const stRemoteServiceRequest& request)
{
    stRemoteServiceRequest copy = request;
    for (auto& entry : copy.metadata.values)
    {
        for (const char* secret : {"VK-Password", "X-Vormi-APIKEY", "apikey"})
            if (strcasecmp(entry.first.GetString(), secret) == 0)
                entry.second = "***";
    }
    return copy;
}

XString ICustomExceptionHandler::GetExceptionInfo(const stRemoteServiceRequest& request, stRemoteServiceResponse&,
                                                  boost::exception& exception) const
{
    const std::string diagnostics = boost::diagnostic_information(exception, true);
    XString text;
    text.Format("Request Exception\n%ts\n\nException\n%s", MaskCredentials(request).DebugGetData(),
                diagnostics.c_str());
    return text;
}

void CExceptionHandlerEmpty::onExceptionOnRequest(const stRemoteServiceRequest& request,
                                                  stRemoteServiceResponse& response, boost::exception& exception) const
{
    if (!IsChannelActive(MessageCenter::g_channelTrace))
        return;
    VK_TRACE(MessageCenter::g_channelTrace, "Exception info:\n%ts", GetExceptionInfo(request, response, exception));
}

CParalelTransportClientTester::CParalelTransportClientTester(ITransportClientInterface* transport,
                                                             const stRemoteServiceRequest& request)
    : m_transport(transport), m_request(request), m_response(20140725, 1)
{
}

CParalelTransportClientTester::~CParalelTransportClientTester()
{
    delete m_transport;
}

ParalelExecution::IParalelExecutionClient* CParalelTransportClientTester::Duplicate()
{
    auto* copy = new CParalelTransportClientTester(m_transport ? m_transport->Duplicate() : nullptr, m_request);
    copy->m_response = m_response;
    copy->m_response.commandDefinition = nullptr;
    return copy;
}

void CParalelTransportClientTester::Execute()
{
    if (!VK_CHECK(m_transport != nullptr, "CParalelTransportClientTester::Execute"))
        return;
    m_transport->SendRequest(m_request, m_response);
}
} // namespace RemoteService
} // namespace Velkor
