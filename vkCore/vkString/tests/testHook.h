#pragma once

#include "vkCore/vkDebug/assertHook.h"

#include <string>
#include <vector>

// Records failed checks instead of ending the process, for one scope.
class CRecordingHookScope
{
public:
    CRecordingHookScope() : m_previous(g_customAssertHandler)
    {
        Calls().clear();
        g_customAssertHandler = &Record;
    }
    ~CRecordingHookScope() { g_customAssertHandler = m_previous; }

    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }

private:
    TCustomAssertHandler m_previous;
    static void Record(bool result) { Calls().push_back(result ? "passed" : Velkor::GetLastFailedCheck().name); }
};
