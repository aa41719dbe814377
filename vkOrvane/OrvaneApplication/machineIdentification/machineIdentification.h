#pragma once

// The machine code: a one-way digest of hardware and system facts with a readable tag that
// names the identification type asked for, the one used and the operating system.

#include "vkCore/vkString/vkString.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Velkor
{
namespace Hardware
{
struct stMachineIdentificator
{
    XString identification;
    int8_t version = 0;
    XString machineCode;
    int32_t os = 0;
    int32_t type = 0;

    stMachineIdentificator() : identification(""), machineCode("") {}
};

// Facts of this machine (Linux: /etc/machine-id, /proc, /sys, /dev/disk/by-uuid). A fact that
// is found is kept for the life of the process; a missing one is looked for again.
class CComputerSystemInfo
{
public:
    // The first "model name" of /proc/cpuinfo, with its line end.
    static XString GetMachineProcessorId();
    // UUID of the file system mounted on "/"; null when unknown.
    static XString GetPrimaryHddSerialNumber();
    static XString GetPrimaryHddSerialNumberLinux();
    // /sys/class/dmi/id/product_serial as read; empty when it can't be read.
    static XString GetOperatingSystemSerialNumber();
    // Modification time of /etc/machine-id, "Mon D HH:MM:SS YYYY" and a line end (UTC).
    static XString GetOperatingSystemInstallDate();
    // PRETTY_NAME of /etc/os-release and the kernel release.
    static XString GetOperatingSystemVersion(bool);
    static XString GetMatherboardSerialNumber();
};

// Device of the file system mounted on "/" (its source in /proc/self/mountinfo); empty when none.
std::string FindBSDNameOfSystemDisk();
// The /dev/disk/by-uuid name of a device; empty when it has none.
std::string GetVolumeUUIDFromBSDName(const std::string& name);

class CComputerUuidUtility
{
public:
    // Cached; null when unknown or all zeros.
    static XString GetMachineUuid();
    // /etc/machine-id (else /var/lib/dbus/machine-id) in the 36-character form; null when missing.
    static XString GetLinuxMachineUuid();
    static XString GetWindowsMachineUuid() { return XString(""); }
};

// The facts a composition reads; GetMachineIdentificator takes those of this machine.
struct stMachineComponents
{
    std::function<XString()> hostUuid;
    std::function<XString()> processorBrand;
    std::function<XString()> volumeUuid;
    std::function<XString()> serialNumber;
    std::function<XString()> installDate;
    std::function<XString()> macAddress;
    std::function<XString()> hostName;

    static stMachineComponents OfThisMachine();
};

class CMachineIdentificationGenerator
{
public:
    static stMachineIdentificator GetMachineIdentificator(signed char type);
    static stMachineIdentificator GetMachineIdentificator(signed char type, const stMachineComponents& components);
    // Hardware address of the first interface that is up with a non-zero address, else of the
    // last interface that has one.
    static XString GetMACAddress();
    static XString GetLocalHostName();
};

class CMachineCodeEncoder
{
public:
    static XString ConvertToMachineCode(stMachineIdentificator& identificator);
    // A short or foreign text decodes to zeros.
    static stMachineIdentificator DecodeToMachineIdentification(XString machineCode);
    static XString GetReadableInfoABoutMachineCode(stMachineIdentificator& identificator);
};
} // namespace Hardware
} // namespace Velkor

namespace Orvane
{
namespace MachineCode
{
class CMACAddressUtility
{
public:
    // Six raw bytes of a link-layer (AF_PACKET) address, chosen as GetMACAddress chooses;
    // 0 on success, -1 with nothing written.
    static int GetMACAddressPosix(unsigned char* out);
};
} // namespace MachineCode
} // namespace Orvane
