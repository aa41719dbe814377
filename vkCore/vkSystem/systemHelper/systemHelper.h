#pragma once

// Small operating-system helpers: code-location names, running programs, UUIDs, IPv4
// ranges and capture of the standard output.

#include "vkCore/vkDebug/locationInfo.h"
#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"

#include <cstdint>
#include <string>

namespace Velkor
{

// Names taken from the compiler's full function text
// ("virtual XString Velkor::CCommandLineParser::GetUnnamedValue(int) const").
class CCodeLocationHelper
{
public:
    CCodeLocationHelper() = delete;

    // The qualified function name: "Velkor::CCommandLineParser::GetUnnamedValue".
    static XString GetFunctionWithClassWithNamespace(const XString& functionText);
    static XString GetFunctionWithClassWithNamespace(const stLocationInfo& location);
    // The function name less its last "::" part: "Velkor::CCommandLineParser".
    static XString GetClassWithNamespace(const XString& functionText);
    static XString GetClassWithNamespace(const stLocationInfo& location);
};

// The outcome of a program run by CSystemHelper::RunSystemCommand.
struct stSystemCommandResult
{
    bool started = false;         // the program could be started
    bool timedOut = false;        // the time limit ran out and the program was killed
    int exitStatus = -1;          // the exit status; 128 + signal number when a signal ended it
    XString output = XString(""); // everything the program wrote to its standard output

    // Started, finished in time and exited with status 0.
    bool Succeeded() const { return started && !timedOut && exitStatus == 0; }
};

class CSystemHelper
{
public:
    CSystemHelper() = delete;

    // The working folder as it was when it was first asked for.
    static CFilePath GetInitialPath();

    // Runs the program (looked up in PATH when the name has no '/') with the argument list,
    // never through a shell. Standard input is empty, standard error is inherited and the
    // standard output is collected. The program is killed when it runs longer than the
    // limit (milliseconds).
    static stSystemCommandResult RunSystemCommand(const XString& program, const vkListString& arguments,
                                                  unsigned long timeoutMs = 30000);

    // The host name.
    static XString GetComputerName();
};

class CUuidHelper
{
public:
    CUuidHelper() = delete;

    // A random (version 4) UUID: 36 lower-case characters, groups of 8-4-4-4-12.
    // Raises when the system's random source cannot be read.
    static XString GenerateUuid();
    // The same 32 hexadecimal digits without the dashes.
    static XString GenerateUuidShortForm();
    // True for the null or empty text and for "00000000-0000-0000-0000-000000000000".
    static bool IsNullUuid(const XString& uuid);
};

// IPv4 addresses as 32-bit numbers (first number in the highest byte).
class CIpHelper
{
public:
    CIpHelper() = delete;

    // "%d.%d.%d.%d"; 0 when the text holds fewer than four numbers.
    static uint32_t IPToUInt(const XString& address);
    // The value with its highest `bits` bits set.
    static uint32_t MaskToUInt(int bits);
    static bool IsIPInRange(uint32_t address, uint32_t network, uint32_t mask);
    static bool IsIPInRange(const XString& address, const XString& network, uint32_t maskBits);
    static bool IsIPInRange(const XString& address, const XString& network, const XString& mask);
};

// Capture of what the process writes to its standard output and standard error.
class IOutputRedirector
{
public:
    virtual ~IOutputRedirector() = default;
    virtual void StartRedirecting() = 0;
    virtual void StopRedirecting(bool collect) = 0;
    virtual std::string GetOutput() = 0;
    virtual void ClearOutput() = 0;
};

class CStdoutRedirectorBase : public IOutputRedirector
{
public:
    void ClearOutput() override { m_output.clear(); }

protected:
    bool m_redirecting = false;
    std::string m_output;
};

// Over a pipe: while redirecting, both descriptors 1 and 2 write into the pipe. The pipe
// holds what the system buffers (64 KiB here): collect with GetOutput before that fills.
class CStdoutRedirectorLinux : public CStdoutRedirectorBase
{
public:
    CStdoutRedirectorLinux();
    ~CStdoutRedirectorLinux() override;
    VK_NO_COPY(CStdoutRedirectorLinux);

    void StartRedirecting() override;
    void StopRedirecting(bool collect) override;
    std::string GetOutput() override;

private:
    int m_pipe[2] = {0, 0};
    int m_savedStdout = 0;
    int m_savedStderr = 0;
};

} // namespace Velkor
