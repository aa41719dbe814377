#pragma once

// The commands of the remote service "application-server".

#include "vkLibraries/vkRemoteService/serviceDefinition/serviceDefinition.h"

namespace Orvane
{
namespace RemoteService
{
class CApplicationServerDefinition : public Velkor::RemoteService::IRemoteDefinition
{
public:
    CApplicationServerDefinition();
};
} // namespace RemoteService
} // namespace Orvane
