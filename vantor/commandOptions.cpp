/*
 * Reads option names by hand from the raw arguments and compares them exactly.
 */
#include "vantor/commandOptions.h"

namespace Vantor
{
namespace CommandOptions
{
std::string OptionName(const std::string& argument)
{
    size_t start = 0;
    while (start < 2 && start < argument.size() && argument[start] == '-')
        ++start;
    // For "--x=5", start is 2 and '=' is at 3, so one character, "x", is taken; without '=' the
    // rest is.
    return start == 0 ? std::string() : argument.substr(start, argument.find('=') - start);
}

bool NamesOption(const std::vector<std::string>& arguments, const char* option)
{
    for (const std::string& argument : arguments)
        if (OptionName(argument) == option)
            return true;
    return false;
}
} // namespace CommandOptions
} // namespace Vantor
