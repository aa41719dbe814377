#include "vkPlugins/ApplicationEnvironment/applicationEnvironmentController.h"

#include "vkApplication/vkApp/application.h"
#include "vkApplication/vkApp/qtApplication.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"
#include "vkCore/vkTime/time/dateTimeProvider.h"
#include "vkOrvane/OrvaneApplication/applicationEnvironment/applicationEnvironment.h"
#include "vkOrvane/OrvaneApplication/deviceClient/deviceClient.h"

#include <QSettings>

#include <typeinfo>

namespace Services
{
struct stEnvironmentServices
{
    explicit stEnvironmentServices(Velkor::DI::CContainer& container) : m_environment(container) {}

    Velkor::CDateTimeProviderRealClock m_clock;
    CApplicationEnvironment m_environment;
    Orvane::CDeviceClient m_deviceClient;
};

CApplicationEnvironmentController::CApplicationEnvironmentController(Velkor::DI::CContainer& container)
    : IApplicationEnvironmentController(container), m_container(container),
      m_services(new stEnvironmentServices(container))
{
    m_container.Store<Velkor::IDateTimeProvider>(m_services->m_clock);
    m_container.Store<Orvane::IApplication>(m_services->m_environment);
    m_container.Store<Orvane::IDeviceClient>(m_services->m_deviceClient);
}

CApplicationEnvironmentController::~CApplicationEnvironmentController() = default;

long CApplicationEnvironmentController::InitializeController(Velkor::DI::CContainer& container)
{
    Velkor::Controllers::XController controller(new CApplicationEnvironmentController(container));
    Velkor::CApplication::Instance().GetControllers().RegisterExistingController(
        controller, typeid(IApplicationEnvironmentController).name(), typeid(CApplicationEnvironmentController).name());
    Velkor::ICommandLineParser& parser = container.Get<Velkor::ICommandLineParser>();
    if (parser.ExistOption(XString("clear-settings")))
        ClearAllApplicationSettings();
    return Velkor::kApplicationStatusContinue;
}

void CApplicationEnvironmentController::ClearAllApplicationSettings()
{
    const boost::shared_ptr<QSettings> settings = Velkor::CApplication::Instance().GetQtApplication().GetQtSettings();
    // No store to clear where the settings' place holds no regular file.
    if (!settings)
        return;
    settings->clear();
    settings->sync();
}
} // namespace Services
