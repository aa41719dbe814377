#pragma once

// The commands of the remote service "file-storage-server".

#include "vkLibraries/vkRemoteService/serviceDefinition/serviceDefinition.h"

namespace Orvane
{
namespace RemoteService
{
class CFileStorageServerDefinition : public Velkor::RemoteService::IRemoteDefinition
{
public:
    CFileStorageServerDefinition();
};
} // namespace RemoteService
} // namespace Orvane
