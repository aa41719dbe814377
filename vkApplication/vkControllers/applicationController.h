#pragma once

// The framework's application controller: the option "version", the library self-check and
// restarting the application.

#include "vkApplication/vkControllers/controllerBase.h"

#include <set>

namespace Controllers
{

// One library version check, made by the constructor: writes its "Checking" line and raises
// "Invalid %s library version. %s [%s] instead of [%s]" when the versions differ.
struct stVersionCheck
{
    enum TenmCheckType
    {
        enmCompiledWith = 0,
        enmLoaded = 1,
    };

    stVersionCheck(TenmCheckType kind, XString current, XString required, XString name);
    stVersionCheck(TenmCheckType kind, XString current, std::set<XString> accepted, XString name);
};

class CApplicationController : public Velkor::Controllers::CVkControllerBase,
                               public Velkor::Controllers::ICommandLineHandler
{
public:
    // Look-ups fall back to the given (the application's) container.
    explicit CApplicationController(Velkor::DI::CContainer& parent);

    virtual void ApplicationSelfCheck();
    long ProceedCommandLineParams() override;

    // Starts the executable again with the original arguments (when asked) and then params
    // split as a command line; the running process goes on. Raises when the start fails.
    // Attached (waitForExit), the result is the exit status of the run; detached it is 0.
    int RestartApp(XString params, bool waitForExit, bool withUac, bool useOriginalParams);
    // The same with each parameter as one item.
    int RestartApp(const vkListString& params, bool waitForExit, bool withUac, bool useOriginalParams);
};

} // namespace Controllers
