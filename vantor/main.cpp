// Entry point of the vantor command-line tool.

#include "EditorBase/OrmModel/completeModel.h"
#include "Logic/configurationVantor/applicationVantor.h"
#include "vkCore/vkExceptions/assertHandler.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
const char kTunables[] = "GLIBC_TUNABLES";
// The caller's GLIBC_TUNABLES across the restart: "-" when it had none, else "+" and its value.
const char kSavedTunables[] = "VK_SAVED_GLIBC_TUNABLES";

bool HugePagesOnRequest()
{
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(mode, text);
    return text.find("[madvise]") != std::string::npos;
}

// A large model fills hundreds of megabytes of fresh heap, and on a system that gives huge pages
// only on request every 4 KiB page of it costs a fault. glibc reads its malloc tunables only at
// start-up, so the tool starts itself again once with the heap on huge pages, as early as it can
// (before its own static objects are built), and then gives its own children the environment it
// was started with.
#ifdef __GLIBC__
__attribute__((constructor(101))) void RestartWithHugePageHeap(int, char** argv, char**)
{
    if (const char* saved = std::getenv(kSavedTunables))
    {
        if (saved[0] == '+')
            ::setenv(kTunables, saved + 1, 1);
        else
            ::unsetenv(kTunables);
        ::unsetenv(kSavedTunables);
        return;
    }
    const char* tunables = std::getenv(kTunables);
    if (!argv || (tunables && std::strstr(tunables, "glibc.malloc.hugetlb")) || !HugePagesOnRequest())
        return;
    const std::string original = tunables ? std::string(tunables) : std::string();
    const std::string value = (tunables && *tunables ? original + ":" : std::string()) + "glibc.malloc.hugetlb=1";
    ::setenv(kSavedTunables, (tunables ? "+" + original : std::string("-")).c_str(), 1);
    ::setenv(kTunables, value.c_str(), 1);
    ::execv("/proc/self/exe", argv);
    // Not restarted: go on as started.
    if (tunables)
        ::setenv(kTunables, original.c_str(), 1);
    else
        ::unsetenv(kTunables);
    ::unsetenv(kSavedTunables);
}
#endif
} // namespace

int main(int argc, char** argv)
{
    // The Qt application object draws without a display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Velkor::InstallRaisingAssertHandler();
    try
    {
        // Every schema map exists before anything uses the model.
        OrmModel::RegisterCompleteModel();
        return static_cast<int>(Logic::CApplicationVantor::ExecuteApplication(argc, argv));
    }
    catch (...)
    {
        // The application object could not be built: nothing ran, report it as the chain does.
        Velkor::CApplication::ReportCurrentException(nullptr);
        return 999;
    }
}
