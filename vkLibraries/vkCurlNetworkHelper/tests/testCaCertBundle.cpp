// Test programs trust the bundle the test installs here instead of the compiled-in one.
#include "vkLibraries/vkCurlNetworkHelper/tests/testCaCertBundle.h"

namespace VkTest
{
XString g_testCaBundle;
}

namespace Velkor
{
const XString& stOpenSslGlobalInitter::GetGlobalCaCert()
{
    return VkTest::g_testCaBundle;
}
} // namespace Velkor
