#pragma once

// Exception helpers of the module tests.

#include "vkCore/vkExceptions/exception.h"

#include <string>

namespace VkTest
{
// The message of the CException the action raises, or "<no exception>".
template <class F>
std::string MessageOf(F&& action)
{
    try
    {
        action();
    }
    catch (const Velkor::CException& e)
    {
        const XString message = e.GetMessage();
        return std::string(message.GetString(), message.GetLength());
    }
    return "<no exception>";
}
} // namespace VkTest
