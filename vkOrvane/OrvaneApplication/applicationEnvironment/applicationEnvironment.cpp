/*
 * Answers the application's code, version and release date from the running IVelkorApplication,
 * with a settings value able to take the place of the version.
 */
#include "vkOrvane/OrvaneApplication/applicationEnvironment/applicationEnvironment.h"

#include "vkCore/vkApplication/IVelkorApplication.h"
#include "vkCore/vkSettings/settingsSingleton.h"

namespace Services
{
XString CApplicationEnvironment::GetApplicationCode()
{
    return Velkor::IVelkorApplication::Instance().GetApplicationCode();
}

XString CApplicationEnvironment::GetApplicationVersion()
{
    const XString simulated =
        Velkor::CSettingsSingleton::Instance().GetValue(XString("cfg/system/simulatedVersion"), XString());
    // An empty setting counts as unset and falls through to the application's own version.
    if (!simulated.IsNullOrEmpty())
        return simulated;
    return Velkor::IVelkorApplication::Instance().GetApplicationVersion();
}

Velkor::CTime CApplicationEnvironment::GetReleaseDate()
{
    const XString date = Velkor::IVelkorApplication::Instance().GetApplicationReleaseDate();
    return Velkor::CTime::FromString(date.GetString(), "%Y-%m-%d");
}
} // namespace Services
