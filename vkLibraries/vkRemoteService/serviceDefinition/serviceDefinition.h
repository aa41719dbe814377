#pragma once

// What a remote service offers: its commands with their parameters, command type, request data
// and security; both sides of a call validate requests against it.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkRemoteService/communication/remoteServiceStructs.h"

#include <boost/shared_ptr.hpp>

#include <map>

namespace Velkor
{
namespace RemoteService
{
class ITransportSecurityService;
class CServiceDefinition;

enum TenmSecurityType
{
    SecurityInherit = 1,
    SecurityNoValidation = 2,
    SecurityWithValidation = 3,
};

enum TenmUnformattedData
{
    UnformattedNone = 0,
    UnformattedRequired = 1,
    UnformattedOptional = 2,
};

struct stServiceDefinitionParam
{
    bool bRequired = true;
};

class CServiceDefinitionCommand
{
public:
    CServiceDefinitionCommand(const CServiceDefinition& owner, const XString& name);
    virtual ~CServiceDefinitionCommand() = default;

    stServiceDefinitionParam& AddParam(const XString& name);
    // The names positional parameters take; the first is always taken, the others when not null.
    void OrderParams(const char* p1, const char* p2 = nullptr, const char* p3 = nullptr, const char* p4 = nullptr,
                     const char* p5 = nullptr, const char* p6 = nullptr);

    void ValidateRequestCommand(const stRemoteServiceRequest& request) const;
    // Renames "_1", "_2", ... to the ordered names, in the request it gets as read-only.
    void OrderRequestCommandParams(const stRemoteServiceRequest& request) const;
    void ValidateRequestCommandParams(const stRemoteServiceRequest& request) const;
    void ValidateRequestCommandSecurity(const stRemoteServiceRequest& request,
                                        const ITransportSecurityService& security) const;
    XString GenerateServiceCommandDefinitionAsXml() const;

    const CServiceDefinition& GetOwner() const { return m_owner; }
    const XString& GetName() const { return m_name; }
    const std::map<XString, stServiceDefinitionParam>& GetParams() const { return m_params; }
    const std::listEx<XString>& GetOrderedParams() const { return m_orderedParams; }

    TenmUnformattedData enmUnformattedData = UnformattedNone;
    TenmSecurityType enmSecurityType = SecurityInherit;
    TenmCommandType enmRequiredCommandType = UNKNOWN;
    long nCommandOption = Velkor::kNullInteger;

private:
    const CServiceDefinition& m_owner;
    XString m_name;
    std::map<XString, stServiceDefinitionParam> m_params;
    std::listEx<XString> m_orderedParams;
};

class CServiceDefinition
{
public:
    CServiceDefinition(const XString& name, TenmSecurityType securityType);
    VK_NO_COPY(CServiceDefinition);
    virtual ~CServiceDefinition() = default;

    CServiceDefinitionCommand& AddCommand(const XString& name);
    bool ExistsCommand(const XString& name) const;
    // Raises "Service [%s] doesn't contain command with name [%s]".
    const CServiceDefinitionCommand& GetCommandDefinition(const XString& name) const;
    CServiceDefinitionCommand& GetCommandDefinition(const XString& name);

    void ValidateRequest(const stRemoteServiceRequest& request) const;
    void ValidateRequestSecurity(const stRemoteServiceRequest& request,
                                 const ITransportSecurityService& security) const;
    void ConfigureResponse(const stRemoteServiceRequest& request, stRemoteServiceResponse& response) const;
    XString GenerateServiceDefinitionAsXml() const;

    const XString& GetName() const { return m_name; }
    TenmSecurityType GetSecurityType() const { return m_securityType; }

private:
    XString m_name;
    std::map<XString, boost::shared_ptr<CServiceDefinitionCommand>> m_commands;
    TenmSecurityType m_securityType;
};

// Base of the definition classes, whose default constructors declare the commands.
class IRemoteDefinition : public CServiceDefinition
{
public:
    IRemoteDefinition(const XString& name, TenmSecurityType securityType) : CServiceDefinition(name, securityType) {}
};
} // namespace RemoteService
} // namespace Velkor
