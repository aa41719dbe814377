#include "vkOrvane/OrvaneApplication/deviceClient/pcUuidGenerator.h"

#include "vkCore/vkApplication/IVelkorApplication.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include <sys/stat.h>

#include <cerrno>

namespace Velkor
{
namespace Hardware
{
namespace
{
const char* const g_settingKey = "installation-uuid";
const char* const g_markerName = "uvDEjaewDja.tmp";
} // namespace

CFilePath CPcUuidGenerator::GetMarkerFilePath()
{
    try
    {
        const CFilePath folder = IVelkorApplication::Instance().GetApplicationTemporaryPath();
        const XString folderText = folder.GetAsString();
        if (::mkdir(folderText.GetString(), 0700) != 0 && errno != EEXIST)
            return CFilePath();
        return CFilePath(folder, CFilePath(XString(g_markerName)));
    }
    catch (const CException&)
    {
        // Without a private folder the setting alone keeps the value.
        return CFilePath();
    }
}

XString CPcUuidGenerator::GetPcUuid()
{
    XString result("");
    const CFilePath marker = GetMarkerFilePath();
    if (!marker.IsEmpty() && CFileHelper::CheckIfFileExists(marker))
        result = CFileHelper::LoadStringFromFileANSI(marker);
    if (result.IsNullOrEmpty())
    {
        result = CSettingsSingleton::Instance().GetString(XString(g_settingKey), XString());
        SetPcUuid(result);
    }
    return result;
}

XString CPcUuidGenerator::GetOrCreatePcUuid()
{
    XString result = GetPcUuid();
    if (result.IsNullOrEmpty())
    {
        result = GenereateNewPcUuid();
        SetPcUuid(result);
    }
    return result;
}

XString CPcUuidGenerator::GenereateNewPcUuid()
{
    return CUuidHelper::GenerateUuidShortForm();
}

void CPcUuidGenerator::SetPcUuid(XString value)
{
    CSettingsSingleton::Instance().SetString(XString(g_settingKey), value);
    const CFilePath marker = GetMarkerFilePath();
    if (marker.IsEmpty())
        return;
    const XString text = value.IsNull() ? XString("") : value;
    if (CFileHelper::SaveStringToFileANSI(marker, text))
        ::chmod(marker.GetAsString().GetString(), 0600);
}

void CPcUuidGenerator::ClearExistingPcUuid()
{
    SetPcUuid(XString(""));
}
} // namespace Hardware
} // namespace Velkor
