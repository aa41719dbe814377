#include "vkCore/vkApplication/vkRuntime.h"

#include <cstdlib>

const char* VkApplicationVersion()
{
    return "1.1.3.56";
}

const char* VkApplicationReleaseDate()
{
    return "2020-04-07";
}

double fRand(double low, double high)
{
    const double r = static_cast<double>(std::rand()) / 2147483647.0;
    return low + r * (high - low);
}

namespace Velkor
{
namespace debug_trait_impl
{
void OutputDebugStringImplA(const char*) {}

void OutputDebugStringImplW(const wchar_t*) {}
} // namespace debug_trait_impl
} // namespace Velkor
