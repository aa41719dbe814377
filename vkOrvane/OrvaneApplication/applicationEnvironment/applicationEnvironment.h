#pragma once

#include "vkCore/vkDependencyInjection/diContainer.h"
#include "vkOrvane/OrvaneApplication/applicationEnvironment/iApplication.h"

namespace Services
{
// The running application's facts; "cfg/system/simulatedVersion", when set, stands for the version.
class CApplicationEnvironment : public Orvane::IApplication
{
public:
    explicit CApplicationEnvironment(Velkor::DI::CContainer& container) : m_container(container) {}

    XString GetApplicationCode() override;
    XString GetApplicationVersion() override;
    // The built-in release date, without time of day.
    Velkor::CTime GetReleaseDate() override;

private:
    Velkor::DI::CContainer& m_container;
};
} // namespace Services

namespace Velkor
{
class CVkOrvaneLoader
{
public:
    CVkOrvaneLoader() {}
};
} // namespace Velkor
