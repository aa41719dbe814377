#include "vkOrvane/OrvaneApplication/UpdateServer/updateServerDefinition.h"

namespace Orvane
{
namespace RemoteService
{
using namespace Velkor::RemoteService;

CUpdateServerDefinition::CUpdateServerDefinition() : IRemoteDefinition("update-server", SecurityNoValidation)
{
    CServiceDefinitionCommand& check = AddCommand("check-new-version");
    check.enmRequiredCommandType = POST;
    for (const char* name : {"app-code", "app-version-code", "machine-code", "installation-code", "ip-address"})
        check.AddParam(name);
    check.AddParam("custom-data-id").bRequired = false;
    for (const char* name : {"os", "os-version", "os-bit"})
        check.AddParam(name);
    check.AddParam("os-agent").bRequired = false;
    check.AddParam("os-agent-hash").bRequired = false;
    check.AddParam("minimal-version-type");
    check.AddParam("target-request");

    CServiceDefinitionCommand& link = AddCommand("web-default-link");
    link.enmRequiredCommandType = GET;
    link.nCommandOption = 3600;
    for (const char* name : {"app-code", "file-type", "version-type", "os", "os-bit"})
        link.AddParam(name);
    link.AddParam("os-version").bRequired = false;
    link.OrderParams("app-code", "file-type", "version-type", "os", "os-bit", "os-version");

    for (const char* name : {"web-latest-version", "web-available-versions"})
    {
        CServiceDefinitionCommand& command = AddCommand(name);
        command.enmRequiredCommandType = GET;
        command.nCommandOption = 3600;
        command.AddParam("app-code");
        command.AddParam("version-type");
        command.OrderParams("app-code", "version-type");
    }
}
} // namespace RemoteService
} // namespace Orvane
