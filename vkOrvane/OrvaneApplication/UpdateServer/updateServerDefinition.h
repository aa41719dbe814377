#pragma once

// The commands of the remote service "update-server".

#include "vkLibraries/vkRemoteService/serviceDefinition/serviceDefinition.h"

namespace Orvane
{
namespace RemoteService
{
class CUpdateServerDefinition : public Velkor::RemoteService::IRemoteDefinition
{
public:
    CUpdateServerDefinition();
};
} // namespace RemoteService
} // namespace Orvane
