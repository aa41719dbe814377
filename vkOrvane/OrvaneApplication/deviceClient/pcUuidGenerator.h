#pragma once

// The installation UUID: 32 lower-case hexadecimal digits made once per installation and kept
// in the setting "installation-uuid" and in a marker file of the per-user temporary folder, so
// that it survives the loss of either.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"
#include "vkLibraries/vkRemoteService/infrastructure/coordinatorAgents/installationIdSource.h"

namespace Velkor
{
namespace Hardware
{
class CPcUuidGenerator
{
public:
    static XString GetOrCreatePcUuid();
    // Null or empty when none is stored.
    static XString GetPcUuid();
    static XString GenereateNewPcUuid();
    static void SetPcUuid(XString value);
    static void ClearExistingPcUuid();

    // "uvDEjaewDja.tmp" in the application's temporary folder (private to the user); empty when
    // that folder can't be had.
    static CFilePath GetMarkerFilePath();
};

// The installation UUID for the remote-service agents, which take it as their computer id.
class CPcUuidInstallationIdSource : public RemoteService::IInstallationIdSource
{
public:
    XString GetOrCreateInstallationId() override { return CPcUuidGenerator::GetOrCreatePcUuid(); }
};
} // namespace Hardware
} // namespace Velkor
