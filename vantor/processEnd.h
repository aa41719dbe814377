#pragma once

// How the command-line run ends: a run that exports one diagram leaves the diagram's boxes to the
// end of the process once the output is written, instead of deleting them one by one, and every
// run leaves the Qt application object (no run shows a window). Runs under
// valgrind (and builds with a sanitizer, which vantor/main.cpp tells apart) keep the full
// teardown, so that a leak checker sees every object freed.

#include <string>
#include <vector>

namespace Vantor
{
namespace ProcessEnd
{
// True for a run that exports (-export-image) and is not the self-test, not under valgrind.
bool LeavesModelToProcessEnd(const std::vector<std::string>& arguments, bool underValgrind);
// True for every run but the self-test and runs under valgrind.
bool LeavesQtApplicationToProcessEnd(const std::vector<std::string>& arguments, bool underValgrind);
} // namespace ProcessEnd
} // namespace Vantor
