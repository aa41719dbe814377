/*
 * Derives from the options which objects a run leaves undeleted at its end.
 */
#include "vantor/processEnd.h"

#include "vantor/commandOptions.h"

namespace Vantor
{
namespace ProcessEnd
{
bool LeavesModelToProcessEnd(const std::vector<std::string>& arguments, bool underValgrind)
{
    // Built on the Qt test, so a self-test that also exports still gets false.
    return LeavesQtApplicationToProcessEnd(arguments, underValgrind) &&
           CommandOptions::NamesOption(arguments, "export-image");
}

bool LeavesQtApplicationToProcessEnd(const std::vector<std::string>& arguments, bool underValgrind)
{
    return !underValgrind && !CommandOptions::NamesOption(arguments, "self-test");
}
} // namespace ProcessEnd
} // namespace Vantor
