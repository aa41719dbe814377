#include "vantor/processEnd.h"

namespace Vantor
{
namespace ProcessEnd
{
namespace
{
// The option's name: "-x", "--x" and "-x=value" name x; a word without a dash names nothing.
std::string OptionName(const std::string& argument)
{
    size_t start = 0;
    while (start < 2 && start < argument.size() && argument[start] == '-')
        ++start;
    if (start == 0)
        return std::string();
    return argument.substr(start, argument.find('=') - start);
}

bool Names(const std::vector<std::string>& arguments, const char* option)
{
    for (const std::string& argument : arguments)
        if (OptionName(argument) == option)
            return true;
    return false;
}
} // namespace

bool LeavesModelToProcessEnd(const std::vector<std::string>& arguments, bool underValgrind)
{
    return LeavesQtApplicationToProcessEnd(arguments, underValgrind) && Names(arguments, "export-image");
}

bool LeavesQtApplicationToProcessEnd(const std::vector<std::string>& arguments, bool underValgrind)
{
    return !underValgrind && !Names(arguments, "self-test");
}
} // namespace ProcessEnd
} // namespace Vantor
