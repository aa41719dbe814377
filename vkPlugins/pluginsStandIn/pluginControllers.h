#pragma once

// The application plug-ins' controllers: environment (its own module), crash handler and update check.

#include "vkApplication/vkControllers/controllerBase.h"
#include "vkPlugins/ApplicationEnvironment/applicationEnvironmentController.h"
#include "vkPlugins/pluginsStandIn/crashHandlerController.h"

#include <set>
#include <utility>

namespace Services
{
class IApplicationUpdateCheckController
{
public:
    virtual ~IApplicationUpdateCheckController() = default;
    // Whether a new version is available (checked once).
    virtual bool CheckAndProceedNewVersion() = 0;
};

class CApplicationCrashHandlerController : public Velkor::Controllers::CVkControllerBase,
                                           public IApplicationCrashHandlerController
{
public:
    explicit CApplicationCrashHandlerController(Velkor::DI::CContainer& container);
    static long InitializeController(Velkor::DI::CContainer& container);
    void SendCurrentMinidump(bool flag) override;
    void RegisterNewCrashReportFile(Velkor::CFilePath path, XString type) override;

private:
    std::set<std::pair<Velkor::CFilePath, XString>> m_reportFiles;
};

class CApplicationUpdateCheckController : public Velkor::Controllers::CVkControllerBase,
                                          public IApplicationUpdateCheckController
{
public:
    explicit CApplicationUpdateCheckController(Velkor::DI::CContainer& container);
    static long InitializeController(Velkor::DI::CContainer& container);
    bool CheckAndProceedNewVersion() override;
};
} // namespace Services
