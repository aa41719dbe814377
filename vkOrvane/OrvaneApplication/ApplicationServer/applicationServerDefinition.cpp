#include "vkOrvane/OrvaneApplication/ApplicationServer/applicationServerDefinition.h"

#include <initializer_list>

namespace Orvane
{
namespace RemoteService
{
using namespace Velkor::RemoteService;

CApplicationServerDefinition::CApplicationServerDefinition()
    : IRemoteDefinition("application-server", SecurityWithValidation)
{
    const struct
    {
        const char* name;
        TenmCommandType type;
        std::initializer_list<const char*> params;
    } commands[] = {
        {"register-application", POST, {"app-name", "app-code"}},
        {"register-application-version", POST, {"app-code", "version-code"}},
        {"get-application-version-info", GET, {"app-code", "version-code"}},
        {"change-application-version-type", POST, {"app-code", "version-code", "version-type"}},
        {"register-application-release-file",
         POST,
         {"app-code", "version-code", "url", "size", "os", "os-version", "os-bit", "file-type"}},
        {"clear-application-release-files", POST, {"app-code", "version-code"}},
    };
    for (const auto& entry : commands)
    {
        CServiceDefinitionCommand& command = AddCommand(entry.name);
        for (const char* param : entry.params)
            command.AddParam(param);
        command.enmRequiredCommandType = entry.type;
    }
    GetCommandDefinition("get-application-version-info").OrderParams("app-code", "version-code");
}
} // namespace RemoteService
} // namespace Orvane
