#pragma once

// The options the tool's start reads before the framework parses its command line: "-x", "--x"
// and "-x=value" name the option x; a word without a dash names none (it is a value).

#include <string>
#include <vector>

namespace Vantor
{
namespace CommandOptions
{
// The option an argument names; empty for a plain argument.
std::string OptionName(const std::string& argument);

// True when an argument names the option.
bool NamesOption(const std::vector<std::string>& arguments, const char* option);
} // namespace CommandOptions
} // namespace Vantor
