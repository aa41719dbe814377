#pragma once

// What the service clients tell about the application.

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkTime/time/time.h"

namespace Orvane
{
class IApplication
{
public:
    virtual ~IApplication() = default;
    virtual XString GetApplicationCode() = 0;
    // The version reported to the remote services.
    virtual XString GetApplicationVersion() = 0;
    virtual Velkor::CTime GetReleaseDate() = 0;
};
} // namespace Orvane
