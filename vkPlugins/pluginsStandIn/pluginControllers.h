#pragma once

// The update-check plug-in's controller (the environment and crash-handler plug-ins are modules of
// their own).

#include "vkApplication/vkControllers/controllerBase.h"
#include "vkPlugins/ApplicationEnvironment/applicationEnvironmentController.h"

namespace Services
{
class IApplicationUpdateCheckController
{
public:
    virtual ~IApplicationUpdateCheckController() = default;
    // Whether a new version is available (checked once).
    virtual bool CheckAndProceedNewVersion() = 0;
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
