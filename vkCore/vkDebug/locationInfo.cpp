/*
 * Holds the shared empty location, made on first use.
 */
#include "vkCore/vkDebug/locationInfo.h"

namespace Velkor
{
const stLocationInfo& stLocationInfo::GetNullLocation()
{
    static const stLocationInfo nullLocation(nullptr, 0, nullptr);
    return nullLocation;
}
} // namespace Velkor
