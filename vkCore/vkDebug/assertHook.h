#pragma once

// The framework-wide assertion hook and the check macro every framework check goes through.
//
//   if (!VK_CHECK(index < size, "GetAt")) return 0;
//
// A passing check does nothing. A failed check records its name, file and line in a
// thread-local record (Velkor::GetLastFailedCheck) and calls g_customAssertHandler(false);
// the code goes on after a hook that returns. Without a hook the process ends through the
// platform's assertion failure (__assert_fail with the check's name, file and line and the
// expression text "false"). The macro yields true when the check passed.
// VK_CHECK_IN_DESTRUCTOR is the same for a check made while a destructor runs: its record
// says so, and a hook must not raise for it. VK_DESTRUCTOR_SCOPE() at the top of a destructor
// makes every check of what it calls such a check.

#include "vkCore/vkDebug/noCopy.h"

// Receives the result of a failed check (false). Null at start; installed by the embedding
// program or the test main before other threads exist.
typedef void (*TCustomAssertHandler)(bool result);
extern TCustomAssertHandler g_customAssertHandler;

// Hook for failures reported on the error channel of the XML/concurrency layers; same
// signature as the assertion hook, null at start.
extern TCustomAssertHandler g_customXErrorChannelHandler;

namespace Velkor
{
// The last failed check of the calling thread; all fields null / 0 before the first one.
struct stFailedCheck
{
    const char* name;
    const char* file;
    int line;
    bool inDestructor; // made while a destructor runs: reported, never raised
};

const stFailedCheck& GetLastFailedCheck();

// Clears the calling thread's record of the last failed check.
void ResetLastFailedCheck();

namespace Debug
{
// Records the failure, then calls the hook (returns false) or ends the process.
bool ReportFailedCheck(const char* name, const char* file, int line);
// The same for a check made inside a destructor.
bool ReportFailedCheckInDestructor(const char* name, const char* file, int line);

// While an object of this kind lives on a thread, every check failed on that thread counts
// as made in a destructor: a destructor that calls code which checks opens one first
// (VK_DESTRUCTOR_SCOPE), so that no hook raises out of it.
class CDestructorScope
{
public:
    CDestructorScope();
    ~CDestructorScope();
    VK_NO_COPY(CDestructorScope);
};
} // namespace Debug
} // namespace Velkor

#define VK_CHECK(condition, name)                                                                                      \
    (static_cast<bool>(condition) ? true : ::Velkor::Debug::ReportFailedCheck((name), __FILE__, __LINE__))

#define VK_DESTRUCTOR_SCOPE() const ::Velkor::Debug::CDestructorScope vkDestructorScope_

#define VK_CHECK_IN_DESTRUCTOR(condition, name)                                                                        \
    (static_cast<bool>(condition) ? true : ::Velkor::Debug::ReportFailedCheckInDestructor((name), __FILE__, __LINE__))
