#include "vkOrvane/OrvaneApplication/machineIdentification/machineIdentification.h"

#include "vkCore/vkSystem/systemHelper/systemHelper.h"
#include "vkLibraries/vkCryptopp/cryptoHelper.h"

#include <QHostInfo>
#include <QNetworkInterface>

#include <dirent.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace Velkor
{
namespace Hardware
{
namespace
{
XString ToXString(const std::string& text)
{
    return XString(text.c_str(), text.size());
}

std::string ToStd(const XString& text)
{
    return text.IsNullOrEmpty() ? std::string() : std::string(text.GetString(), text.GetLength());
}

bool ReadWholeFile(const char* path, std::string& content)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream buffer;
    buffer << file.rdbuf();
    content = buffer.str();
    return !file.bad();
}

// A fact kept once it was found; a missing one is computed again on the next call.
XString Cached(XString& cache, const std::function<XString()>& compute)
{
    if (cache.IsNullOrEmpty())
        cache = compute();
    return cache;
}

std::string TrimmedLine(std::string text)
{
    const size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        text.erase(end);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

// The value of the first line "key<blanks>: value" of a text.
std::string FirstValueOf(const std::string& text, const std::string& key)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.compare(0, key.size(), key) != 0)
            continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
            name.pop_back();
        if (name != key)
            continue;
        size_t start = colon + 1;
        while (start < line.size() && line[start] == ' ')
            ++start;
        return line.substr(start);
    }
    return std::string();
}

const char* const g_typeWords[] = {"unknown",      "macaddr",        "macaddr+hostname",
                                   "pcuuid+cpuid", "all-components", "all-components-v2"};
const int32_t g_osLinux = 2;
} // namespace

XString CComputerSystemInfo::GetMachineProcessorId()
{
    static XString cache;
    return Cached(cache, []() {
        std::string cpuinfo;
        if (!ReadWholeFile("/proc/cpuinfo", cpuinfo))
            return XString("");
        const std::string brand = FirstValueOf(cpuinfo, "model name");
        return brand.empty() ? XString("") : ToXString(brand + "\n");
    });
}

std::string FindBSDNameOfSystemDisk()
{
    std::ifstream mountinfo("/proc/self/mountinfo");
    if (!mountinfo)
    {
        printf("Cannot enumerate list of mounted volumes.");
        return std::string();
    }
    std::string line;
    while (std::getline(mountinfo, line))
    {
        // id parent major:minor root mount-point options [optional...] - type source options
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint;
        fields >> id >> parent >> device >> root >> mountPoint;
        if (mountPoint != "/")
            continue;
        const size_t separator = line.find(" - ");
        if (separator == std::string::npos)
            continue;
        std::istringstream rest(line.substr(separator + 3));
        std::string type, source;
        rest >> type >> source;
        return source;
    }
    printf("Cannot find disk mounted as '/'.");
    return std::string();
}

std::string GetVolumeUUIDFromBSDName(const std::string& name)
{
    struct stat device;
    if (name.empty() || stat(name.c_str(), &device) != 0 || !S_ISBLK(device.st_mode))
        return std::string();
    DIR* folder = opendir("/dev/disk/by-uuid");
    if (!folder)
        return std::string();
    std::string uuid;
    while (dirent* entry = readdir(folder))
    {
        if (entry->d_name[0] == '.')
            continue;
        struct stat target;
        const std::string path = std::string("/dev/disk/by-uuid/") + entry->d_name;
        if (stat(path.c_str(), &target) == 0 && S_ISBLK(target.st_mode) && target.st_rdev == device.st_rdev)
        {
            uuid = entry->d_name;
            break;
        }
    }
    closedir(folder);
    return uuid;
}

XString CComputerSystemInfo::GetPrimaryHddSerialNumber()
{
    static XString cache;
    return Cached(cache, &CComputerSystemInfo::GetPrimaryHddSerialNumberLinux);
}

XString CComputerSystemInfo::GetPrimaryHddSerialNumberLinux()
{
    const std::string uuid = GetVolumeUUIDFromBSDName(FindBSDNameOfSystemDisk());
    return uuid.empty() ? XString() : ToXString(uuid);
}

XString CComputerSystemInfo::GetOperatingSystemSerialNumber()
{
    static XString cache;
    return Cached(cache, []() {
        std::string serial;
        return ReadWholeFile("/sys/class/dmi/id/product_serial", serial) ? ToXString(serial) : XString("");
    });
}

XString CComputerSystemInfo::GetOperatingSystemInstallDate()
{
    static XString cache;
    return Cached(cache, []() {
        struct stat info;
        if (stat("/etc/machine-id", &info) != 0)
            return XString("");
        struct tm parts;
        gmtime_r(&info.st_mtime, &parts);
        char month[8];
        strftime(month, sizeof(month), "%b", &parts);
        char text[64];
        snprintf(text, sizeof(text), "%s %d %02d:%02d:%02d %d\n", month, parts.tm_mday, parts.tm_hour, parts.tm_min,
                 parts.tm_sec, parts.tm_year + 1900);
        return XString(text);
    });
}

XString CComputerSystemInfo::GetOperatingSystemVersion(bool)
{
    static XString cache("");
    return Cached(cache, []() {
        std::string release;
        std::string name = "Linux";
        if (ReadWholeFile("/etc/os-release", release))
        {
            std::string pretty;
            std::istringstream lines(release);
            std::string line;
            while (std::getline(lines, line))
                if (line.compare(0, 12, "PRETTY_NAME=") == 0)
                {
                    pretty = TrimmedLine(line.substr(12));
                    if (pretty.size() >= 2 && (pretty.front() == '"' || pretty.front() == '\'') &&
                        pretty.back() == pretty.front())
                        pretty = pretty.substr(1, pretty.size() - 2);
                    break;
                }
            if (!pretty.empty())
                name = pretty;
        }
        struct utsname system;
        if (uname(&system) == 0)
            name += std::string(", kernel ") + system.release;
        return ToXString(name);
    });
}

XString CComputerSystemInfo::GetMatherboardSerialNumber()
{
    return XString();
}

XString CComputerUuidUtility::GetMachineUuid()
{
    static XString cache;
    if (cache.IsNullOrEmpty())
    {
        cache = GetLinuxMachineUuid();
        if (CUuidHelper::IsNullUuid(cache))
            cache = XString();
        else
            cache.Trim();
    }
    return cache;
}

XString CComputerUuidUtility::GetLinuxMachineUuid()
{
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
    {
        std::string id;
        if (!ReadWholeFile(path, id))
            continue;
        id = TrimmedLine(id);
        bool hex = id.size() == 32;
        for (char c : id)
            hex = hex && std::isxdigit(static_cast<unsigned char>(c));
        if (!hex)
            continue;
        const std::string uuid = id.substr(0, 8) + "-" + id.substr(8, 4) + "-" + id.substr(12, 4) + "-" +
                                 id.substr(16, 4) + "-" + id.substr(20);
        if (!CUuidHelper::IsNullUuid(ToXString(uuid)))
            return ToXString(uuid);
    }
    return XString();
}

stMachineComponents stMachineComponents::OfThisMachine()
{
    stMachineComponents components;
    components.hostUuid = &CComputerUuidUtility::GetMachineUuid;
    components.processorBrand = &CComputerSystemInfo::GetMachineProcessorId;
    components.volumeUuid = &CComputerSystemInfo::GetPrimaryHddSerialNumber;
    components.serialNumber = &CComputerSystemInfo::GetOperatingSystemSerialNumber;
    components.installDate = &CComputerSystemInfo::GetOperatingSystemInstallDate;
    components.macAddress = &CMachineIdentificationGenerator::GetMACAddress;
    components.hostName = &CMachineIdentificationGenerator::GetLocalHostName;
    return components;
}

stMachineIdentificator CMachineIdentificationGenerator::GetMachineIdentificator(signed char type)
{
    return GetMachineIdentificator(type, stMachineComponents::OfThisMachine());
}

stMachineIdentificator CMachineIdentificationGenerator::GetMachineIdentificator(signed char type,
                                                                                const stMachineComponents& components)
{
    stMachineIdentificator record;
    record.version = type;
    record.os = g_osLinux;
    record.type = 0;
    switch (type)
    {
    case 1:
        record.type = 1;
        record.identification = components.macAddress();
        break;
    case 2:
        record.type = 2;
        record.identification = components.macAddress();
        record.identification += components.hostName();
        break;
    case 3:
    {
        record.type = 3;
        XString host = components.hostUuid();
        XString processor = components.processorBrand();
        XString volume("");
        if (CUuidHelper::IsNullUuid(host) || processor.IsNullOrEmpty())
            volume = components.volumeUuid();
        if (CUuidHelper::IsNullUuid(host))
        {
            host = volume;
            if (host.IsNullOrEmpty())
                return GetMachineIdentificator(2, components);
        }
        if (processor.IsNullOrEmpty())
            processor = volume;
        record.identification = host;
        record.identification += "|";
        record.identification += processor;
        break;
    }
    case 4:
    case 5:
    {
        record.type = 5;
        const XString parts[] = {components.hostUuid(), components.processorBrand(), components.volumeUuid(),
                                 components.serialNumber(), components.installDate()};
        if (CUuidHelper::IsNullUuid(parts[0]) && parts[2].IsNullOrEmpty())
            return GetMachineIdentificator(2, components);
        XString identification("");
        for (const XString& part : parts)
            if (!part.IsNullOrEmpty())
                identification.AppendWithDelimiter(part.GetString(), "|");
        record.identification = identification;
        break;
    }
    default: break;
    }
    record.machineCode = CMachineCodeEncoder::ConvertToMachineCode(record);
    return record;
}

XString CMachineIdentificationGenerator::GetMACAddress()
{
    QString chosen;
    for (const QNetworkInterface& networkInterface : QNetworkInterface::allInterfaces())
    {
        const QString address = networkInterface.hardwareAddress();
        if (address.isEmpty())
            continue;
        chosen = address;
        QString digits = address;
        digits.remove(':').remove('0');
        if ((networkInterface.flags() & QNetworkInterface::IsUp) && !digits.isEmpty())
            break;
    }
    const QByteArray text = chosen.toUtf8();
    return XString(text.constData(), static_cast<size_t>(text.size()));
}

XString CMachineIdentificationGenerator::GetLocalHostName()
{
    const QByteArray text = QHostInfo::localHostName().toUtf8();
    return XString(text.constData(), static_cast<size_t>(text.size()));
}

XString CMachineCodeEncoder::ConvertToMachineCode(stMachineIdentificator& identificator)
{
    const std::string identification = ToStd(identificator.identification);
    const std::string digest = ToStd(CCryptoHelper::CalculateSha1(identification.data(), identification.size()));
    const char tag[3] = {static_cast<char>(identificator.version & 0xFF), static_cast<char>(identificator.os & 0xFF),
                         static_cast<char>(identificator.type & 0xFF)};
    const std::string tagText = ToStd(CCryptoHelper::BufferToBase64(tag, sizeof(tag)));
    if (digest.size() < 2)
        return ToXString(digest + tagText);
    return ToXString(digest.substr(0, digest.size() - 2) + tagText + digest.substr(digest.size() - 2));
}

stMachineIdentificator CMachineCodeEncoder::DecodeToMachineIdentification(XString machineCode)
{
    stMachineIdentificator record;
    record.machineCode = machineCode;
    const std::string code = ToStd(machineCode);
    if (code.size() < 6)
        return record;
    const XString bytes = CCryptoHelper::Base64ToBuffer(ToXString(code.substr(code.size() - 6, 4)));
    if (bytes.GetLength() == 3 && bytes.GetString()[0] >= 1 && bytes.GetString()[0] <= 5)
    {
        record.version = static_cast<int8_t>(bytes.GetString()[0]);
        record.os = static_cast<int8_t>(bytes.GetString()[1]);
        record.type = static_cast<int8_t>(bytes.GetString()[2]);
    }
    return record;
}

XString CMachineCodeEncoder::GetReadableInfoABoutMachineCode(stMachineIdentificator& identificator)
{
    const char* os = identificator.os == 1   ? "win"
                     : identificator.os == 2 ? "lin"
                     : identificator.os == 3 ? "mac"
                                             : "unknown";
    const char* type = identificator.type >= 0 && identificator.type <= 5 ? g_typeWords[identificator.type] : "unknown";
    XString text;
    text.Format("os: %s, mc: %s, version: %d", os, type, static_cast<long>(identificator.version));
    return text;
}
} // namespace Hardware
} // namespace Velkor

namespace Orvane
{
namespace MachineCode
{
int CMACAddressUtility::GetMACAddressPosix(unsigned char* out)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0 || !list)
        return -1;
    unsigned char chosen[6];
    bool found = false;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next)
    {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        const sockaddr_ll* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        unsigned char bytes[6] = {0, 0, 0, 0, 0, 0};
        std::memcpy(bytes, link->sll_addr, link->sll_halen < 6 ? link->sll_halen : 6);
        std::memcpy(chosen, bytes, 6);
        found = true;
        bool zero = true;
        for (unsigned char b : bytes)
            zero = zero && b == 0;
        if ((entry->ifa_flags & IFF_UP) && !zero)
            break;
    }
    freeifaddrs(list);
    if (!found)
        return -1;
    std::memcpy(out, chosen, 6);
    return 0;
}
} // namespace MachineCode
} // namespace Orvane
