#include "vkOrvane/OrvaneApplication/FileStorage/fileStorageServerDefinition.h"

namespace Orvane
{
namespace RemoteService
{
using namespace Velkor::RemoteService;

CFileStorageServerDefinition::CFileStorageServerDefinition()
    : IRemoteDefinition("file-storage-server", SecurityWithValidation)
{
    // The uploads need no validation by the service security; the other commands do.
    const struct
    {
        const char* name;
        TenmUnformattedData data;
    } uploads[] = {{"upload-temporary-file", UnformattedOptional},
                   {"upload-temporary-file-zipped", UnformattedRequired}};
    for (const auto& upload : uploads)
    {
        CServiceDefinitionCommand& command = AddCommand(upload.name);
        command.AddParam("file-name");
        command.AddParam("file-timestamp");
        command.OrderParams("file-name", "file-timestamp");
        command.enmUnformattedData = upload.data;
        command.enmSecurityType = SecurityNoValidation;
        command.enmRequiredCommandType = POST;
    }

    CServiceDefinitionCommand& path = AddCommand("get-file-path");
    path.AddParam("uuid");
    path.OrderParams("uuid");
    path.enmRequiredCommandType = GET;

    CServiceDefinitionCommand& move = AddCommand("move-file");
    move.AddParam("uuid");
    move.AddParam("destination");
    move.enmRequiredCommandType = POST;

    CServiceDefinitionCommand& remove = AddCommand("delete-file");
    remove.AddParam("uuid");
    remove.enmRequiredCommandType = POST;
}
} // namespace RemoteService
} // namespace Orvane
