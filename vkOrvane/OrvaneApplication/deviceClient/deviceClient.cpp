#include "vkOrvane/OrvaneApplication/deviceClient/deviceClient.h"

#include "vkOrvane/OrvaneApplication/deviceClient/pcUuidGenerator.h"
#include "vkOrvane/OrvaneApplication/machineIdentification/machineIdentification.h"

namespace Orvane
{
XString CDeviceClient::GetMachineCode()
{
    return Velkor::Hardware::CMachineIdentificationGenerator::GetMachineIdentificator(5).machineCode;
}

XString CDeviceClient::GetPcUuid()
{
    return Velkor::Hardware::CPcUuidGenerator::GetOrCreatePcUuid();
}

XString CDeviceClient::GetOs()
{
    return XString("lin");
}

XString CDeviceClient::GetOsDetails(bool flag)
{
    return Velkor::Hardware::CComputerSystemInfo::GetOperatingSystemVersion(flag);
}
} // namespace Orvane
