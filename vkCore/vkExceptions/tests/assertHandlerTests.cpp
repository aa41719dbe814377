#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/assertHandler.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <string>

TEST(RaisingAssertHandler, FailedCheckRaisesNamingTheCheck)
{
    Velkor::InstallRaisingAssertHandler();
    EXPECT_TRUE(VK_CHECK(1 + 1 == 2, "Holds"));

    int line = 0;
    try
    {
        line = __LINE__ + 1;
        VK_CHECK(false, "GetAt");
        FAIL() << "the failed check did not raise";
    }
    catch (const Velkor::CException& e)
    {
        const std::string expected =
            std::string("Check failed: GetAt (") + __FILE__ + ", line: " + std::to_string(line) + ")";
        EXPECT_EQ(expected, e.GetMessage().GetString());
    }
}
