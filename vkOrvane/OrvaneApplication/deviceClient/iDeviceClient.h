#pragma once

// What the service clients tell about the device they run on.

#include "vkCore/vkString/vkString.h"

namespace Orvane
{
class IDeviceClient
{
public:
    virtual ~IDeviceClient() = default;
    virtual XString GetMachineCode() = 0;
    virtual XString GetPcUuid() = 0;
    virtual XString GetOs() = 0;
    virtual int GetOsBit() = 0;
    virtual long GetOsVersion() = 0;
    virtual XString GetOsDetails(bool flag) = 0;
    virtual XString GetIpAddress() = 0;
};
} // namespace Orvane
