#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#ifdef VK_HAVE_EXCEPTIONS
#include "vkCore/vkExceptions/assertHandler.h"
#endif

int main(int argc, char** argv)
{
    // A test program that crashes is started again as its own crash reporter: that run runs no
    // tests (which would crash the same way and start another, a folder deeper each time).
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-crash-report") == 0)
            return 0;
    // Head-less Qt and a UTF-8 locale, as the tool itself runs.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::setlocale(LC_ALL, "en_US.UTF-8") && !std::setlocale(LC_ALL, "C.UTF-8"))
        std::setlocale(LC_ALL, "C");
#ifdef VK_HAVE_EXCEPTIONS
    // A failed check raises instead of aborting the test run.
    Velkor::InstallRaisingAssertHandler();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
