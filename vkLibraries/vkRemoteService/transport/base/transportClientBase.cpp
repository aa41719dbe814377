#include "vkLibraries/vkRemoteService/transport/base/transportClientBase.h"

namespace Velkor
{
namespace RemoteService
{
void CTransportClientBase::ProceedIncommingRequest(const stRemoteServiceRequest& request,
                                                   stRemoteServiceResponse& response) const
{
    if (m_container)
        m_container->ProceedIncommingRequest(request, response);
}

void CTransportClientBase::ProceedIncommingNotification(const stRemoteServiceRequest& request) const
{
    if (m_container)
        m_container->ProceedIncommingNotification(request);
}

void CTransportClientBase::SetErrorState(const XString& error)
{
    m_errorState = true;
    m_lastError = error;
}

void CTransportClientBase::ResetErrorState()
{
    m_errorState = false;
    m_lastError = XString();
}
} // namespace RemoteService
} // namespace Velkor
