#pragma once

#include "vkLibraries/vkCurlNetworkHelper/curlNetworkHelper.h"

namespace VkTest
{
// The PEM text that the HTTP client of this test program trusts.
extern XString g_testCaBundle;
} // namespace VkTest
