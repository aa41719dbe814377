#include "vkOrvane/OrvaneApplication/machineIdentification/machineIdentification.h"

#include "vkOrvane/OrvaneApplication/tests/orvaneTestHelpers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

using namespace Velkor::Hardware;
using VkOrvaneTest::Shell;
using VkOrvaneTest::Text;

namespace
{
stMachineIdentificator Record(const char* identification, int version, int os, int type)
{
    stMachineIdentificator record;
    record.identification = identification;
    record.version = static_cast<int8_t>(version);
    record.os = os;
    record.type = type;
    return record;
}

// Component values of a made-up machine; an entry left null is a fact that is missing.
stMachineComponents Components(const char* host, const char* cpu, const char* volume)
{
    stMachineComponents c;
    c.hostUuid = [=]() { return host ? XString(host) : XString(); };
    c.processorBrand = [=]() { return cpu ? XString(cpu) : XString(); };
    c.volumeUuid = [=]() { return volume ? XString(volume) : XString(); };
    c.serialNumber = []() { return XString("SN1\n"); };
    c.installDate = []() { return XString("Dec 7 06:42:34 2026\n"); };
    c.macAddress = []() { return XString("AA:BB:CC:DD:EE:FF"); };
    c.hostName = []() { return XString("box"); };
    return c;
}
} // namespace

TEST(MachineCode, EncodingOfConstructedRecords)
{
    struct stCase
    {
        const char* identification;
        int version, os, type;
        const char* code;
    };
    const stCase cases[] = {
        {"abc", 5, 3, 5, "qZk+NkcGgWq6PiVxeFDCbJzQ2JBQMF0="},
        {"", 0, 3, 0, "2jmj7l5rSw0yVb/vlWAYkK/YBwAAMAk="},
        {"", 6, 3, 0, "2jmj7l5rSw0yVb/vlWAYkK/YBwBgMAk="},
        {"abc", 5, 2, 5, "qZk+NkcGgWq6PiVxeFDCbJzQ2JBQIF0="},
    };
    for (const stCase& c : cases)
    {
        stMachineIdentificator record = Record(c.identification, c.version, c.os, c.type);
        EXPECT_EQ(c.code, Text(CMachineCodeEncoder::ConvertToMachineCode(record))) << c.identification << c.version;
    }
    // The real tools agree on the digest and the tag.
    const std::string digest = Shell("printf abc | openssl sha1 -binary | base64");
    EXPECT_EQ("qZk+NkcGgWq6PiVxeFDCbJzQ2J0=\n", digest);
    EXPECT_EQ("BQMF\n", Shell("printf '\\005\\003\\005' | base64"));
    stMachineIdentificator abc = Record("abc", 5, 3, 5);
    EXPECT_EQ(digest.substr(0, 26) + "BQMF" + digest.substr(26, 2),
              Text(CMachineCodeEncoder::ConvertToMachineCode(abc)));
}

TEST(MachineCode, TypesZeroAndSixGiveTheEmptyDigest)
{
    for (signed char type : {0, 6})
    {
        const stMachineIdentificator record =
            CMachineIdentificationGenerator::GetMachineIdentificator(type, Components("u", "c", "v"));
        EXPECT_EQ("", Text(record.identification));
        EXPECT_EQ(0, record.type);
        const std::string code = Text(record.machineCode);
        ASSERT_EQ(32u, code.size());
        EXPECT_EQ("2jmj7l5rSw0yVb/vlWAYkK/YBwk=", code.substr(0, 26) + code.substr(30));
        EXPECT_EQ(type == 0 ? "AAIA" : "BgIA", code.substr(26, 4));
    }
}

TEST(MachineCode, Decoding)
{
    struct stCase
    {
        const char* code;
        int version, os, type;
        const char* readable;
    };
    const stCase cases[] = {
        {"qZk+NkcGgWq6PiVxeFDCbJzQ2JBQMF0=", 5, 3, 5, "os: mac, mc: all-components-v2, version: 5"},
        {"qZk+NkcGgWq6PiVxeFDCbJzQ2JBQIF0=", 5, 2, 5, "os: lin, mc: all-components-v2, version: 5"},
        {"qZk+NkcGgWq6PiVxeFDCbJzQ2JAgIC0=", 2, 2, 2, "os: lin, mc: macaddr+hostname, version: 2"},
        {"BQMF0", 0, 0, 0, "os: unknown, mc: unknown, version: 0"},
        {"!!!!!!!!!!", 0, 0, 0, "os: unknown, mc: unknown, version: 0"},
        {"2jmj7l5rSw0yVb/vlWAYkK/YBwAAMAk=", 0, 0, 0, "os: unknown, mc: unknown, version: 0"},
        {"2jmj7l5rSw0yVb/vlWAYkK/YBwBgMAk=", 0, 0, 0, "os: unknown, mc: unknown, version: 0"},
    };
    for (const stCase& c : cases)
    {
        stMachineIdentificator record = CMachineCodeEncoder::DecodeToMachineIdentification(c.code);
        EXPECT_EQ(c.code, Text(record.machineCode));
        EXPECT_EQ(c.version, record.version) << c.code;
        EXPECT_EQ(c.os, record.os) << c.code;
        EXPECT_EQ(c.type, record.type) << c.code;
        EXPECT_EQ(c.readable, Text(CMachineCodeEncoder::GetReadableInfoABoutMachineCode(record))) << c.code;
    }
}

TEST(MachineCode, CompositionAndFallBacks)
{
    const char* zero = "00000000-0000-0000-0000-000000000000";
    struct stCase
    {
        const char* title;
        signed char requested;
        const char* host;
        const char* cpu;
        const char* volume;
        int version, type;
        const char* identification;
    };
    const stCase cases[] = {
        {"all components", 5, "H", "CPU\n", "V", 5, 5, "H|CPU\n|V|SN1\n|Dec 7 06:42:34 2026\n"},
        {"type 4 is served as 5", 4, "H", "CPU\n", "V", 4, 5, "H|CPU\n|V|SN1\n|Dec 7 06:42:34 2026\n"},
        {"no host UUID: begins with the processor", 5, nullptr, "CPU\n", "V", 5, 5,
         "CPU\n|V|SN1\n|Dec 7 06:42:34 2026\n"},
        {"zero host UUID and no volume: type 2", 5, zero, "CPU\n", nullptr, 2, 2, "AA:BB:CC:DD:EE:FFbox"},
        {"type 3 without host nor volume: type 2", 3, nullptr, "CPU\n", nullptr, 2, 2, "AA:BB:CC:DD:EE:FFbox"},
        {"type 3", 3, "H", "CPU\n", "V", 3, 3, "H|CPU\n"},
        {"type 3 without processor", 3, "H", "", "V", 3, 3, "H|V"},
        {"type 3 without host and processor", 3, zero, nullptr, "V", 3, 3, "V|V"},
        {"type 1", 1, "H", "CPU\n", "V", 1, 1, "AA:BB:CC:DD:EE:FF"},
    };
    for (const stCase& c : cases)
    {
        const stMachineIdentificator record =
            CMachineIdentificationGenerator::GetMachineIdentificator(c.requested, Components(c.host, c.cpu, c.volume));
        EXPECT_EQ(c.identification, Text(record.identification)) << c.title;
        EXPECT_EQ(c.version, record.version) << c.title;
        EXPECT_EQ(c.type, record.type) << c.title;
        EXPECT_EQ(2, record.os) << c.title;
        stMachineIdentificator decoded = CMachineCodeEncoder::DecodeToMachineIdentification(record.machineCode);
        EXPECT_EQ(c.version, decoded.version) << c.title;
        EXPECT_EQ(c.type, decoded.type) << c.title;
    }
}

TEST(MachineCode, ThisMachine)
{
    const std::string code = Text(CMachineIdentificationGenerator::GetMachineIdentificator(5).machineCode);
    ASSERT_EQ(32u, code.size());
    const std::string tag = code.substr(26, 4);
    const bool hasUuid = !CComputerUuidUtility::GetMachineUuid().IsNullOrEmpty() ||
                         !CComputerSystemInfo::GetPrimaryHddSerialNumber().IsNullOrEmpty();
    EXPECT_EQ(hasUuid ? "BQIF" : "AgIC", tag);

    // The same in another process of this program.
    const std::string self = Shell("readlink /proc/" + std::to_string(getpid()) + "/exe");
    const std::string other =
        Shell(self.substr(0, self.size() - 1) + " --gtest_filter=MachineCode.PrintCode 2>/dev/null | grep '^code: '");
    EXPECT_EQ("code: " + code + "\n", other);

    const std::string processor = Text(CComputerSystemInfo::GetMachineProcessorId());
    if (!processor.empty())
    {
        EXPECT_EQ('\n', processor.back());
    }
    const std::string uuid = Text(CComputerUuidUtility::GetMachineUuid());
    if (!uuid.empty())
    {
        EXPECT_EQ(36u, uuid.size());
    }
    EXPECT_NE(std::string::npos, Text(CComputerSystemInfo::GetOperatingSystemVersion(false)).find(", kernel "));

    // The link-layer address of the first interface (in index order) that is up and not all
    // zeros, else of the last one, as the kernel lists them in /sys/class/net.
    const std::string expected =
        Shell("for i in /sys/class/net/*; do echo \"$(cat $i/ifindex) $(( $(cat $i/flags) & 1 )) $(cat $i/address)\"; "
              "done | sort -n | { last=; while read -r index up address; do [ ${#address} -eq 17 ] || continue; "
              "last=$address; if [ \"$up\" = 1 ] && [ \"$address\" != 00:00:00:00:00:00 ]; then echo \"$address\"; "
              "exit; fi; done; [ -n \"$last\" ] && echo \"$last\"; }");
    unsigned char mac[6] = {0, 0, 0, 0, 0, 0};
    const int found = Orvane::MachineCode::CMACAddressUtility::GetMACAddressPosix(mac);
    ASSERT_FALSE(expected.empty()) << "no interface with a link-layer address";
    ASSERT_EQ(0, found);
    char shown[18];
    std::snprintf(shown, sizeof(shown), "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4],
                  mac[5]);
    EXPECT_EQ(expected, std::string(shown) + "\n");
    // The component of the machine code chooses the same interface.
    std::string component = Text(CMachineIdentificationGenerator::GetMACAddress());
    for (char& c : component)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(std::string(shown), component);
}

// Run by ThisMachine in a second process.
TEST(MachineCode, PrintCode)
{
    printf("code: %s\n", Text(CMachineIdentificationGenerator::GetMachineIdentificator(5).machineCode).c_str());
}
