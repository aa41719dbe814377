#include "vkApplication/vkAppWithPlugins/applicationWithPlugins.h"

#include "vkPlugins/CrashHandler/Controllers/crashHandlerController.h"
#include "vkPlugins/UpdateChecker/Controllers/applicationUpdateCheckController.h"

namespace Velkor
{

CApplicationWithPlugins::CApplicationWithPlugins(int& argc, char** argv) : CApplicationWithLibraries(argc, argv) {}

void CApplicationWithPlugins::CrashHandlerSendCurrentMinidump(bool flag)
{
    GetControllers().GetController<Services::IApplicationCrashHandlerController>().SendCurrentMinidump(flag);
}

long CApplicationWithPlugins::InitApplicationControllers()
{
    long status = CApplicationWithLibraries::InitApplicationControllers();
    if (status != kApplicationStatusContinue)
        return status;
    DI::CContainer& root = GetRootDiContainer();
    status = Services::CApplicationEnvironmentController::InitializeController(root);
    if (status != kApplicationStatusContinue)
        return status;
    status = Services::CApplicationCrashHandlerController::InitializeController(root);
    if (status != kApplicationStatusContinue)
        return status;
    return Services::CApplicationUpdateCheckController::InitializeController(root);
}

} // namespace Velkor
