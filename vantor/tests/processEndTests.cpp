// Which runs leave the diagram's boxes, and the Qt application object, to the end of the process.

#include "vantor/processEnd.h"

#include <gtest/gtest.h>

// The two answers nest: in every row that leaves the model, the Qt application is left too.
// Valgrind and the self-test turn both off, even with an export option beside them, while a plain
// run without an export gives up only the model.
TEST(ProcessEnd, OnlyAnExportOutsideValgrindLeavesTheModelAndOnlyTestRunsFreeTheQtApplication)
{
    struct stCase
    {
        const char* name;
        std::vector<std::string> arguments;
        bool underValgrind;
        bool leaves;
        bool leavesQt;
    };
    // An option counts with one dash or two and with its value after "=" or as the next word. A
    // bare word does not, so "export-image" after "-open-project" is a file name and the model is
    // still freed.
    const stCase cases[] = {
        {"an export", {"-open-project", "a.maroka", "-export-image", "a.png"}, false, true, true},
        {"an export with two dashes and a value", {"--import-database", "--export-image=a.pdf"}, false, true, true},
        {"an export under valgrind", {"-open-project", "a.maroka", "-export-image", "a.png"}, true, false, false},
        {"the self-test", {"-self-test", "-export-image", "a.png"}, false, false, false},
        {"the self-test with two dashes", {"--self-test"}, false, false, false},
        {"no export", {"-open-project", "a.maroka"}, false, false, true},
        {"the option's name as a value", {"-open-project", "export-image"}, false, false, true},
        {"the version", {"-version"}, false, false, true},
        {"the version under valgrind", {"-version"}, true, false, false},
        {"nothing", {}, false, false, true},
    };
    for (const stCase& c : cases)
    {
        EXPECT_EQ(c.leaves, Vantor::ProcessEnd::LeavesModelToProcessEnd(c.arguments, c.underValgrind)) << c.name;
        EXPECT_EQ(c.leavesQt, Vantor::ProcessEnd::LeavesQtApplicationToProcessEnd(c.arguments, c.underValgrind))
            << c.name;
    }
}
