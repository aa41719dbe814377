#include "vkCore/vkString/vkString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
std::atomic<bool> g_checkAtExit{false};

// Makes null strings after every static of the program has been destroyed.
void CheckNullStringsAtExit()
{
    if (!g_checkAtExit)
        return;
    XString fromPointer(static_cast<const char*>(nullptr));
    XString viaSetNull("x");
    viaSetNull.SetNull();
    const XString joined = fromPointer + "a";
    const bool ok = fromPointer.IsNull() && viaSetNull.IsNull() &&
                    std::strcmp(fromPointer.GetString(), "(NULL)") == 0 &&
                    std::strcmp(joined.GetString(), "(NULL)a") == 0;
    std::fputs(ok ? "null strings at exit: ok\n" : "null strings at exit: wrong\n", stderr);
    std::fflush(stderr);
}

// Registered before any static is built, so it runs after all of them are destroyed.
__attribute__((constructor(101))) void RegisterExitCheck()
{
    std::atexit(&CheckNullStringsAtExit);
}
} // namespace

TEST(StringKernelAtExit, NullStringOutlivesTheStaticDestructors)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            g_checkAtExit = true;
            XString(static_cast<const char*>(nullptr));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "null strings at exit: ok");
}
