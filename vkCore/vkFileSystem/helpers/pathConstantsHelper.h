#pragma once

#include "vkCore/vkString/vkString.h"

namespace Velkor
{

// Screens path texts for "$" variables; no variables are defined, so any one is refused.
class CPathConstantsHelper
{
public:
    CPathConstantsHelper() = delete;

    static XString ReplaceFilePathConstants(XString text);
};

} // namespace Velkor
