#pragma once

// The first plug-in controller of start-up.

#include "vkApplication/vkControllers/controllerBase.h"

#include <memory>

namespace Services
{
class IPluginControllerBase : public Velkor::Controllers::CVkControllerBase
{
public:
    explicit IPluginControllerBase(Velkor::DI::CContainer& container) : CVkControllerBase(container) {}
};

class IApplicationEnvironmentController : public IPluginControllerBase
{
public:
    using IPluginControllerBase::IPluginControllerBase;
};

struct stEnvironmentServices;

// Puts the clock (Velkor::IDateTimeProvider), the application facts (Orvane::IApplication)
// and the device facts (Orvane::IDeviceClient) into the container it is created with.
class CApplicationEnvironmentController : public IApplicationEnvironmentController
{
public:
    explicit CApplicationEnvironmentController(Velkor::DI::CContainer& container);
    ~CApplicationEnvironmentController() override;

    // Creates and registers the controller and answers "clear-settings"; 0x7FFFFFFE.
    static long InitializeController(Velkor::DI::CContainer& container);
    // Empties the application's persistent settings store (the defaults in memory stay).
    static void ClearAllApplicationSettings();
    void ConfigureEnvironment() {}

private:
    Velkor::DI::CContainer& m_container;
    std::unique_ptr<stEnvironmentServices> m_services;
};
} // namespace Services
