/*
 * Registers the update-check controller with the application's controller collection and answers
 * its version check without contacting any server.
 */
#include "vkPlugins/pluginsStandIn/pluginControllers.h"

#include "vkApplication/vkApp/application.h"

#include <typeinfo>

using namespace Velkor;

namespace Services
{
namespace
{
// Registers under the name typeid gives, plus the interface's name as an alias if asked. These
// names depend on the compiler, so lookups should use typeid too.
template <class T, class TInterface>
long Register(DI::CContainer& container, bool withInterfaceAlias)
{
    Controllers::XController controller(new T(container));
    CApplication::Instance().GetControllers().RegisterExistingController(
        controller, typeid(T).name(), withInterfaceAlias ? typeid(TInterface).name() : nullptr);
    return kApplicationStatusContinue;
}
} // namespace

CApplicationUpdateCheckController::CApplicationUpdateCheckController(DI::CContainer& container)
    : CVkControllerBase(container)
{
}

long CApplicationUpdateCheckController::InitializeController(DI::CContainer& container)
{
    return Register<CApplicationUpdateCheckController, IApplicationUpdateCheckController>(container, true);
}

// Start-up is always told that no new version is available.
bool CApplicationUpdateCheckController::CheckAndProceedNewVersion()
{
    return false;
}
} // namespace Services
