// Which runs leave the diagram's boxes to the end of the process.

#include "vantor/processEnd.h"

#include <gtest/gtest.h>

TEST(ProcessEnd, OnlyAnExportOutsideValgrindLeavesTheModel)
{
    struct stCase
    {
        const char* name;
        std::vector<std::string> arguments;
        bool underValgrind;
        bool leaves;
    };
    const stCase cases[] = {
        {"an export", {"-open-project", "a.maroka", "-export-image", "a.png"}, false, true},
        {"an export with two dashes and a value", {"--import-database", "--export-image=a.pdf"}, false, true},
        {"an export under valgrind", {"-open-project", "a.maroka", "-export-image", "a.png"}, true, false},
        {"the self-test", {"-self-test", "-export-image", "a.png"}, false, false},
        {"no export", {"-open-project", "a.maroka"}, false, false},
        {"the option's name as a value", {"-open-project", "export-image"}, false, false},
        {"nothing", {}, false, false},
    };
    for (const stCase& c : cases)
        EXPECT_EQ(c.leaves, Vantor::ProcessEnd::LeavesModelToProcessEnd(c.arguments, c.underValgrind)) << c.name;
}
