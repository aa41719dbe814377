#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#ifdef VK_HAVE_EXCEPTIONS
#include "vkCore/vkExceptions/assertHandler.h"
#endif

int main(int argc, char** argv)
{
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
