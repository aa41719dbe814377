#include "vkOrvane/OrvaneApplication/CrashReport/crashReportServerDefinition.h"

namespace Orvane
{
namespace RemoteService
{
using namespace Velkor::RemoteService;

CCrashReportServerDefinition::CCrashReportServerDefinition() : IRemoteDefinition("crash-report", SecurityWithValidation)
{
    CServiceDefinitionCommand& symbols = AddCommand("extract-symbol-file-to-repository");
    symbols.AddParam("uuid");
    symbols.enmRequiredCommandType = POST;

    // A report can be sent without the service security's validation.
    CServiceDefinitionCommand& report = AddCommand("upload-json-report");
    report.AddParam("ip-address").bRequired = false;
    report.OrderParams("ip-address");
    report.enmUnformattedData = UnformattedRequired;
    report.enmSecurityType = SecurityNoValidation;
    report.enmRequiredCommandType = POST;
}
} // namespace RemoteService
} // namespace Orvane
