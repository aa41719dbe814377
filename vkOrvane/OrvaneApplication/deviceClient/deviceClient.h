#pragma once

#include "vkOrvane/OrvaneApplication/deviceClient/iDeviceClient.h"

namespace Orvane
{
// The facts of this machine; each call gathers its answer anew.
class CDeviceClient : public IDeviceClient
{
public:
    XString GetMachineCode() override;
    XString GetPcUuid() override;
    // "lin": this build runs on Linux.
    XString GetOs() override;
    int GetOsBit() override { return 64; }
    long GetOsVersion() override { return 0; }
    // /etc/os-release's PRETTY_NAME and the kernel release.
    XString GetOsDetails(bool flag) override;
    XString GetIpAddress() override { return XString("localhost"); }
};
} // namespace Orvane
