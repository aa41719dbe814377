#include "vkLibraries/vkRemoteService/serviceDefinition/serviceDefinition.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkRemoteService/security/transportSecurity.h"

#include <algorithm>
#include <vector>

namespace Velkor
{
namespace RemoteService
{
CServiceDefinitionCommand::CServiceDefinitionCommand(const CServiceDefinition& owner, const XString& name)
    : m_owner(owner), m_name(name)
{
}

stServiceDefinitionParam& CServiceDefinitionCommand::AddParam(const XString& name)
{
    return m_params[name];
}

void CServiceDefinitionCommand::OrderParams(const char* p1, const char* p2, const char* p3, const char* p4,
                                            const char* p5, const char* p6)
{
    m_orderedParams.clear();
    m_orderedParams.push_back(XString(p1));
    for (const char* name : {p2, p3, p4, p5, p6})
        if (name)
            m_orderedParams.push_back(XString(name));
}

void CServiceDefinitionCommand::ValidateRequestCommand(const stRemoteServiceRequest& request) const
{
    if (enmRequiredCommandType != UNKNOWN && enmRequiredCommandType != request.commandType)
        VK_THROW_EXCEPTION_MSG("Command [%s:%s] require commandType:[%s] but [%s] received", request.service,
                               request.command, TCommandTypeMetaData::Translate(enmRequiredCommandType),
                               TCommandTypeMetaData::Translate(request.commandType));
    OrderRequestCommandParams(request);
    ValidateRequestCommandParams(request);
}

void CServiceDefinitionCommand::OrderRequestCommandParams(const stRemoteServiceRequest& request) const
{
    stParams& params = const_cast<stRemoteServiceRequest&>(request).params;
    params.orderedNames.clear();
    long position = 0;
    for (const XString& name : m_orderedParams)
    {
        ++position;
        params.orderedNames.push_back(name);
        XString positional;
        positional.Format("_%d", position);
        if (name.IsNullOrEmpty())
            params.Erase(positional);
        else if (params.Exists(positional))
        {
            const XString value = params.values[positional];
            params.Erase(positional);
            params.values[name] = value;
        }
    }
}

void CServiceDefinitionCommand::ValidateRequestCommandParams(const stRemoteServiceRequest& request) const
{
    const less_XString_NoCase less;
    std::vector<std::pair<XString, bool>> declared;
    for (const auto& param : m_params)
        declared.emplace_back(param.first, param.second.bRequired);
    std::stable_sort(declared.begin(), declared.end(),
                     [&less](const std::pair<XString, bool>& a, const std::pair<XString, bool>& b) {
                         return less(a.first, b.first);
                     });

    auto d = declared.begin();
    auto r = request.params.values.begin();
    const auto rEnd = request.params.values.end();
    while (d != declared.end() && r != rEnd)
    {
        if (less(d->first, r->first))
        {
            if (d->second)
                VK_THROW_EXCEPTION_MSG("Missing parameter [%s] in service [%s] and command [%s]", d->first,
                                       request.service, request.command);
            ++d;
        }
        else if (less(r->first, d->first))
            VK_THROW_EXCEPTION_MSG("Unknown parameter [%s] in service [%s] and command [%s]", r->first, request.service,
                                   request.command);
        else
        {
            ++d;
            ++r;
        }
    }
    if (r != rEnd)
        VK_THROW_EXCEPTION_MSG("Unknown parameter [%s] in service [%s] and command [%s]\nContent: %s", r->first,
                               request.service, request.command, r->second);
    for (; d != declared.end(); ++d)
        if (d->second)
            VK_THROW_EXCEPTION_MSG("Missing parameter [%s] in service [%s] and command [%s]", d->first, request.service,
                                   request.command);

    if (enmUnformattedData == UnformattedRequired && request.strRequestData.IsNullOrEmpty())
        VK_THROW_EXCEPTION(
            CException() << exception_formatted_message("Missing unformatted data request (variable strRequestData) "
                                                        "data in service [%s] and command [%s].",
                                                        request.service, request.command)
                         << exception_trace_data(request.strRequestData));
    if (enmUnformattedData == UnformattedNone && !request.strRequestData.IsNullOrEmpty())
        VK_THROW_EXCEPTION(
            CException() << exception_formatted_message("Exceed unformatted data request (variable strRequestData) "
                                                        "data in service [%s] and command [%s].",
                                                        request.service, request.command)
                         << exception_trace_data(request.strRequestData));
}

void CServiceDefinitionCommand::ValidateRequestCommandSecurity(const stRemoteServiceRequest& request,
                                                               const ITransportSecurityService& security) const
{
    TenmSecurityType type = enmSecurityType;
    if (type == SecurityInherit)
        type = m_owner.GetSecurityType();
    if (type == SecurityInherit)
        VK_THROW_EXCEPTION_MSG("Missing security settings for service [%s] and command [%s]", request.service,
                               request.command);
    if (type == SecurityNoValidation)
        security.OnRequestNoValidation(request);
    else
        security.OnRequestWithValidation(request);
}

XString CServiceDefinitionCommand::GenerateServiceCommandDefinitionAsXml() const
{
    XString xml;
    xml.Format("  <command name='%s' type='%s'>\n", m_name, TCommandTypeMetaData::Translate(enmRequiredCommandType));
    for (const auto& param : m_params)
        xml.AppendFormat("   <param name='%s' required='%s'/>\n", param.first,
                         param.second.bRequired ? "true" : "false");
    xml += "  </command>\n";
    return xml;
}

CServiceDefinition::CServiceDefinition(const XString& name, TenmSecurityType securityType)
    : m_name(name), m_securityType(securityType)
{
}

CServiceDefinitionCommand& CServiceDefinition::AddCommand(const XString& name)
{
    boost::shared_ptr<CServiceDefinitionCommand>& command = m_commands[name];
    if (!command)
        command.reset(new CServiceDefinitionCommand(*this, name));
    return *command;
}

bool CServiceDefinition::ExistsCommand(const XString& name) const
{
    return m_commands.count(name) > 0;
}

const CServiceDefinitionCommand& CServiceDefinition::GetCommandDefinition(const XString& name) const
{
    const auto found = m_commands.find(name);
    if (found == m_commands.end())
        VK_THROW_EXCEPTION_MSG("Service [%s] doesn't contain command with name [%s]", m_name, name);
    return *found->second;
}

CServiceDefinitionCommand& CServiceDefinition::GetCommandDefinition(const XString& name)
{
    return const_cast<CServiceDefinitionCommand&>(
        static_cast<const CServiceDefinition&>(*this).GetCommandDefinition(name));
}

void CServiceDefinition::ValidateRequest(const stRemoteServiceRequest& request) const
{
    if (!(request.service == m_name))
        VK_THROW_EXCEPTION_MSG("Invalid service name [%ts] instead of [%ts]", request.service, m_name);
    GetCommandDefinition(request.command).ValidateRequestCommand(request);
}

void CServiceDefinition::ValidateRequestSecurity(const stRemoteServiceRequest& request,
                                                 const ITransportSecurityService& security) const
{
    GetCommandDefinition(request.command).ValidateRequestCommandSecurity(request, security);
}

void CServiceDefinition::ConfigureResponse(const stRemoteServiceRequest& request,
                                           stRemoteServiceResponse& response) const
{
    response.commandDefinition = &GetCommandDefinition(request.command);
}

XString CServiceDefinition::GenerateServiceDefinitionAsXml() const
{
    XString xml;
    xml.Format(" <service name='%s'>\n", m_name);
    for (const auto& command : m_commands)
        xml += command.second->GenerateServiceCommandDefinitionAsXml();
    xml += " </service>\n";
    return xml;
}
} // namespace RemoteService
} // namespace Velkor
