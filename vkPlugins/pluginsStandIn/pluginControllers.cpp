#include "vkPlugins/pluginsStandIn/pluginControllers.h"

#include "vkApplication/vkApp/application.h"

#include <typeinfo>

using namespace Velkor;

namespace Services
{
namespace
{
template <class T, class TInterface>
long Register(DI::CContainer& container, bool withInterfaceAlias)
{
    Controllers::XController controller(new T(container));
    CApplication::Instance().GetControllers().RegisterExistingController(
        controller, typeid(T).name(), withInterfaceAlias ? typeid(TInterface).name() : nullptr);
    return kApplicationStatusContinue;
}
} // namespace

CApplicationCrashHandlerController::CApplicationCrashHandlerController(DI::CContainer& container)
    : CVkControllerBase(container)
{
}

long CApplicationCrashHandlerController::InitializeController(DI::CContainer& container)
{
    return Register<CApplicationCrashHandlerController, IApplicationCrashHandlerController>(container, true);
}

void CApplicationCrashHandlerController::SendCurrentMinidump(bool) {}

void CApplicationCrashHandlerController::RegisterNewCrashReportFile(CFilePath path, XString type)
{
    for (const auto& entry : m_reportFiles)
        if (entry.first == path)
            return;
    m_reportFiles.insert(std::make_pair(path, type));
}

CApplicationUpdateCheckController::CApplicationUpdateCheckController(DI::CContainer& container)
    : CVkControllerBase(container)
{
}

long CApplicationUpdateCheckController::InitializeController(DI::CContainer& container)
{
    return Register<CApplicationUpdateCheckController, IApplicationUpdateCheckController>(container, true);
}

bool CApplicationUpdateCheckController::CheckAndProceedNewVersion()
{
    return false;
}
} // namespace Services
