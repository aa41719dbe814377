#pragma once

// What the release service tells about releases; for now its release types.

#include "vkCore/vkString/vkString.h"

namespace Orvane
{
class IApplicationServerPublic
{
public:
    enum TenmVersionType
    {
        VersionTypeNone = 0,
        VersionTypeAlpha = 1,
        VersionTypeBeta = 2,
        VersionTypeFull = 3,
    };

    virtual ~IApplicationServerPublic() = default;

    // "none", "alpha", "beta" or "full"; raises "Unknown version type" for any other value.
    static XString TranslateVersionTypeToString(TenmVersionType type);
};
} // namespace Orvane
