#pragma once

// The application layer with the plug-ins: it registers the environment, crash-handler and
// update-check controllers after the framework's.

#include "vkApplication/vkApp/applicationWithLibraries.h"

namespace Velkor
{

class CApplicationWithPlugins : public CApplicationWithLibraries
{
public:
    CApplicationWithPlugins(int& argc, char** argv);

    void CrashHandlerSendCurrentMinidump(bool flag) override;
    long InitApplicationControllers() override;
};

// Belongs to the plug-in layer; nothing creates it.
class CVkPluginsLoader
{
public:
    CVkPluginsLoader() {}
};

} // namespace Velkor
