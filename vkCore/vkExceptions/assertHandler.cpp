#include "vkCore/vkExceptions/assertHandler.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
    namespace
    {
        void RaisingAssertHandler(bool result)
        {
            if (result)
                return;
            const auto& check = GetLastFailedCheck();
            VK_THROW_EXCEPTION_MSG("Check failed: %s (%s, line: %d)",
                                   check.name ? check.name : "(unknown)",
                                   check.file ? check.file : "(unknown)",
                                   static_cast<int>(check.line));
        }
    }

    void InstallRaisingAssertHandler()
    {
        g_customAssertHandler = &RaisingAssertHandler;
    }
}
