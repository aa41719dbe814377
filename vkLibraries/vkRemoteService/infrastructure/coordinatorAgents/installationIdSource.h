#pragma once

#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace RemoteService
{
// The stable identity of the installation a process runs in, the default computer id of an
// agent; the application registers one in the agent's container (the device client's
// installation uuid, `Velkor::Hardware::CPcUuidInstallationIdSource`).
class IInstallationIdSource
{
public:
    virtual ~IInstallationIdSource() = default;
    virtual XString GetOrCreateInstallationId() = 0;
};
} // namespace RemoteService
} // namespace Velkor
