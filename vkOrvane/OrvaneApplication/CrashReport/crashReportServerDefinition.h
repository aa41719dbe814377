#pragma once

// The commands of the remote service "crash-report".

#include "vkLibraries/vkRemoteService/serviceDefinition/serviceDefinition.h"

namespace Orvane
{
namespace RemoteService
{
class CCrashReportServerDefinition : public Velkor::RemoteService::IRemoteDefinition
{
public:
    CCrashReportServerDefinition();
};
} // namespace RemoteService
} // namespace Orvane
