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
} // namespace

bool LeavesModelToProcessEnd(const std::vector<std::string>& arguments, bool underValgrind)
{
    if (underValgrind)
        return false;
    bool exports = false;
    for (const std::string& argument : arguments)
    {
        const std::string name = OptionName(argument);
        if (name == "self-test")
            return false;
        exports = exports || name == "export-image";
    }
    return exports;
}
} // namespace ProcessEnd
} // namespace Vantor
