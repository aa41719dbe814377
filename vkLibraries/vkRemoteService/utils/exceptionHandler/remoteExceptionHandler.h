#pragma once

// What a service container's owner sees of every exception a request raised, with the default
// that writes a report to the trace channel; and a job of the parallel-execution manager that
// sends one request through its own copy of a client transport.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkParalelExecution/paralelExecutionManager/paralelExecutionManager.h"
#include "vkLibraries/vkRemoteService/communication/remoteServiceStructs.h"
#include "vkLibraries/vkRemoteService/transport/base/iTransportClient.h"

#include <boost/exception/exception.hpp>

namespace Velkor
{
namespace RemoteService
{
class ICustomExceptionHandler
{
public:
    virtual ~ICustomExceptionHandler() = default;
    virtual void onExceptionOnRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response,
                                      boost::exception& exception) const = 0;

    // "Request Exception\n<request>\n\nException\n<diagnostics>"; credential metadata is shown
    // as "***".
    XString GetExceptionInfo(const stRemoteServiceRequest& request, stRemoteServiceResponse& response,
                             boost::exception& exception) const;
};

class CExceptionHandlerEmpty : public ICustomExceptionHandler
{
public:
    // Writes "Exception info:\n..." to the trace channel when it is active.
    void onExceptionOnRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response,
                              boost::exception& exception) const override;
};

// The request's copy with the values of the credential keys (VK-Password, X-Vormi-APIKEY,
// apikey) replaced by "***", for logs and traces.
stRemoteServiceRequest MaskCredentials(const stRemoteServiceRequest& request);

class CParalelTransportClientTester : public ParalelExecution::IParalelExecutionClient
{
public:
    // Owns the transport.
    CParalelTransportClientTester(ITransportClientInterface* transport, const stRemoteServiceRequest& request);
    ~CParalelTransportClientTester() override;
    VK_NO_COPY(CParalelTransportClientTester);

    IParalelExecutionClient* Duplicate() override;
    void Execute() override;

    ITransportClientInterface* GetTransport() const { return m_transport; }
    const stRemoteServiceResponse& GetResponse() const { return m_response; }

private:
    ITransportClientInterface* m_transport;
    stRemoteServiceRequest m_request;
    stRemoteServiceResponse m_response;
};
} // namespace RemoteService
} // namespace Velkor
