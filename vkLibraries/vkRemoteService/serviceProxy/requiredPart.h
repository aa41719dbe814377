#pragma once

// A part that a proxy or a service must hold before it is used.

#include "vkCore/vkExceptions/exception.h"

namespace Velkor
{
namespace RemoteService
{
// The part the pointer holds; without one, the message is raised.
template <class Pointer>
auto RequiredPart(const Pointer& part, const char* missing) -> decltype(*part)
{
    if (!part)
        VK_THROW_EXCEPTION_MSG(missing);
    return *part;
}
} // namespace RemoteService
} // namespace Velkor
