#pragma once

#include "vkLibraries/vkRemoteService/transport/base/iTransportClient.h"

namespace Velkor
{
namespace RemoteService
{
// Base of the client transports: the attached container and the error state.
class CTransportClientBase : public ITransportClientInterface
{
public:
    bool HasErrorState() const override { return m_errorState; }
    XString GetLastError() const override { return m_lastError; }
    void AttachTransportsContainer(IRemoteTransportsClientContainer* container) override { m_container = container; }
    void DetachTransportsContainer() override { m_container = nullptr; }

    // Hand a pushed request to the attached container; nothing happens without one.
    void ProceedIncommingRequest(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const;
    void ProceedIncommingNotification(const stRemoteServiceRequest& request) const;

    void SetErrorState(const XString& error);
    void ResetErrorState();

protected:
    IRemoteTransportsClientContainer* m_container = nullptr;
    bool m_errorState = false;
    XString m_lastError;
};
} // namespace RemoteService
} // namespace Velkor
