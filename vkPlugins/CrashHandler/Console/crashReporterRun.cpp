#include "vkPlugins/CrashHandler/Console/crashReporterRun.h"

#include "vkCore/vkApplication/IVelkorApplication.h"

namespace Services
{
Velkor::CFilePath GetDefaultCrashDumpFolder()
{
    return Velkor::CFilePath(Velkor::IVelkorApplication::Instance().GetApplicationTemporaryPath(), "dumps");
}
} // namespace Services
