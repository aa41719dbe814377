/*
 * Checks which update steps the project updater runs for a given build number, in what order, and
 * which progress texts it shows. An update has two passes: PreupdateZurnProjectFile first, then
 * UpdateZurnProjectFile, which also removes the version attribute once its steps have succeeded.
 * Most of the dispatch checks put a CRecordingStepTable in place, so that steps are noted by name
 * in RecordedSteps and compared as lists. The last tests use no such table and look at the
 * documents that the built-in steps produce.
 */
#include "Logic/xmlSerialization/projectUpdater/projectUpdater.h"
#include "Logic/xmlSerialization/projectUpdater/zurn2toMarokaProjectUpdater.h"
#include "Logic/xmlSerialization/tests/xmlSerializationTestUtil.h"

#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

using namespace XmlSerializationTest;
using XmlSerialization::CProjectUpdater;

namespace
{
// Strictly above: a document of build 1583 already has step 1583 behind it, so the list for 1583
// is empty, while 1582 still gets "maroka:1583". The order is that of kMarokaSteps.
std::vector<std::string> MarokaStepsAbove(long build)
{
    std::vector<std::string> steps;
    for (long step : kMarokaSteps)
        if (build < step)
            steps.push_back("maroka:" + std::to_string(step));
    return steps;
}

// Null gives a root without the attribute, "" a root with an empty one. The updater treats the two
// in opposite ways, so they must not be merged: the first counts as build 0, the second as
// 0x7FFFFFFE.
std::string UpdaterRoot(const char* version)
{
    if (!version)
        return "<maroka/>";
    return std::string("<maroka version=\"") + version + "\"/>";
}

// The steps are those of both passes together, whereas the texts are those of the second pass
// alone.
struct stDispatchCase
{
    const char* version; // null: no attribute
    std::vector<std::string> steps;
    std::vector<std::string> updateTexts;
};
} // namespace

TEST(ProjectUpdater, BuildNumberIsTheTextAfterTheLastDot)
{
    // Digits are read up to the first other character, so "650beta" gives 650, and "x" or nothing
    // after the dot gives 0. Without a dot there is no build part and the result is 0x7FFFFFFE,
    // which is above each step's number, so such a document counts as up to date.
    const struct
    {
        const char* version;
        long build;
    } cases[] = {{"1.1.3.56", 56}, {"2.0.1583", 1583},   {"1.2.650beta", 650}, {"1.2.", 0},  {"1.2.x", 0},
                 {"1.0.-5", -5},   {"1583", 0x7FFFFFFE}, {"", 0x7FFFFFFE},     {nullptr, 0}, {"1.1.3.1584", 1584}};
    for (const auto& c : cases)
    {
        Velkor::CXmlManipulator document;
        LoadText(document, UpdaterRoot(c.version));
        EXPECT_EQ(c.build, CProjectUpdater::GetProjectVersionNumber(document)) << (c.version ? c.version : "<none>");
    }
}

TEST(ProjectUpdater, BothPassesRunTheStepsTheBuildNumberCallsFor)
{
    const std::vector<std::string> zurn1 = {"zurn1:291", "zurn1:292", "zurn1:405",
                                            "zurn1:409", "zurn1:414", "zurn1:451"};
    const std::vector<std::string> maroka = {"Updating Maroka project"};
    const std::string file = "Updating project file";
    const std::string zurn2 = "Updating Maroka.0 project";
    const std::string convert = "Migrating old Maroka project to version 2.0";
    const std::string rename = "Migrating old Zurnova project to Maroka.";
    const std::vector<std::string> everything =
        Join(Join(zurn1, {"include", "convert", "zurn2:649", "zurn2:650", "rename"}), MarokaStepsAbove(0));
    const std::vector<std::string> everyText =
        Join(Join({file, convert, zurn2, "Updating Maroka.0 project to version 649",
                   "Updating Maroka.0 project to version 650", rename},
                  maroka),
             MarokaTextsAbove(0));

    // The rows sit on both sides of the limits. Build 599 still gets include and convert, 600
    // doesn't; 650 has the zurn2 text but no zurn2 step left; 999 still gets the rename, 1000
    // doesn't. Build 1583 shows the Maroka text without running a step, and 1584 not even that.
    const stDispatchCase cases[] = {
        {nullptr, everything, everyText},
        {"1.0.-5", everything, everyText},
        {"1.0.1584", {}, {file}},
        {"1.1.3.1584", {}, {file}},
        {"1.0.1583", {}, {file, "Updating Maroka project"}},
        {"1.0.1582", {"maroka:1583"}, {file, "Updating Maroka project", "Updating Maroka project to version 1583"}},
        {"1.0.650", Join({"rename"}, MarokaStepsAbove(650)),
         Join(Join({file, zurn2, rename}, maroka), MarokaTextsAbove(650))},
        {"1.0.649", Join({"zurn2:650", "rename"}, MarokaStepsAbove(649)),
         Join(Join({file, zurn2, "Updating Maroka.0 project to version 650", rename}, maroka), MarokaTextsAbove(649))},
        {"1.0.600", Join({"zurn2:649", "zurn2:650", "rename"}, MarokaStepsAbove(600)),
         Join(Join({file, zurn2, "Updating Maroka.0 project to version 649", "Updating Maroka.0 project to version 650",
                    rename},
                   maroka),
              MarokaTextsAbove(600))},
        {"1.0.599", Join({"include", "convert", "zurn2:649", "zurn2:650", "rename"}, MarokaStepsAbove(599)),
         Join(Join({file, convert, zurn2, "Updating Maroka.0 project to version 649",
                    "Updating Maroka.0 project to version 650", rename},
                   maroka),
              MarokaTextsAbove(599))},
        {"1.0.450", Join({"zurn1:451", "include", "convert", "zurn2:649", "zurn2:650", "rename"}, MarokaStepsAbove(0)),
         everyText},
        {"1.0.999", Join({"rename"}, MarokaStepsAbove(999)), Join(Join({file, rename}, maroka), MarokaTextsAbove(999))},
        {"1.0.1000", MarokaStepsAbove(1000), Join(Join({file}, maroka), MarokaTextsAbove(1000))},
        {"1583", {}, {file}},
        {"", {}, {file}},
    };
    for (const stDispatchCase& c : cases)
    {
        const std::string shown = c.version ? c.version : "<none>";
        CRecordingStepTable table;
        Velkor::CXmlManipulator document;
        LoadText(document, UpdaterRoot(c.version));
        CProjectUpdater updater;
        {
            // This recorder ends with the block, so the texts of the pre-update stay out of the
            // list compared for the update below.
            CProgressRecorder progress;
            updater.PreupdateZurnProjectFile(document);
            const std::vector<std::string> preTexts = progress.Texts("status");
            ASSERT_FALSE(preTexts.empty()) << shown;
            EXPECT_EQ("Preparing Maroka project file", preTexts.front()) << shown;
        }
        // The step table, in contrast, spans both passes, so a step that ran in each of them would
        // show up twice in the recorded list.
        CProgressRecorder progress;
        updater.UpdateZurnProjectFile(document);
        EXPECT_EQ(c.steps, RecordedSteps()) << shown;
        EXPECT_EQ(c.updateTexts, progress.Texts("status")) << shown;
        EXPECT_FALSE(document.GetRootElement()->HasAttribute("version")) << shown;
    }
}

TEST(ProjectUpdater, ModuleOfAnOldBuildIsPreUpdatedWithItsOwnNumber)
{
    // A module file of build 300 gets ZURN1 steps above 300 and the include conversion in its
    // pre-update; a root of build 1500 then gets only the later steps.
    CRecordingStepTable table;
    Velkor::CXmlManipulator module;
    LoadText(module, UpdaterRoot("1.0.300"));
    CProjectUpdater().PreupdateZurnProjectFile(module);
    EXPECT_EQ((std::vector<std::string>{"zurn1:405", "zurn1:409", "zurn1:414", "zurn1:451", "include"}),
              RecordedSteps());
    // The pre-update leaves the attribute in place, since the second pass still has to read the
    // build number from it.
    EXPECT_TRUE(module.GetRootElement()->HasAttribute("version"));

    // The table is still the same one, so the module's steps have to be cleared before the root's
    // are recorded.
    RecordedSteps().clear();
    Velkor::CXmlManipulator root;
    LoadText(root, UpdaterRoot("1.0.1500"));
    CProjectUpdater().PreupdateZurnProjectFile(root);
    CProjectUpdater().UpdateZurnProjectFile(root);
    EXPECT_EQ(MarokaStepsAbove(1500), RecordedSteps());
}

TEST(ProjectUpdater, AFailingStepKeepsVersionAndStopsTheChain)
{
    CRecordingStepTable table;
    FailingSteps().insert("maroka:1571");
    Velkor::CXmlManipulator document;
    LoadText(document, UpdaterRoot("1.0.1500"));
    EXPECT_EQ("Recorded step maroka:1571 failed",
              VkTest::MessageOf([&] { CProjectUpdater().UpdateZurnProjectFile(document); }));
    // The failing step isn't in the list and nothing after it runs. The version attribute goes
    // after the last step, so a document that failed halfway still carries its old number.
    EXPECT_EQ((std::vector<std::string>{"maroka:1501", "maroka:1533", "maroka:1555"}), RecordedSteps());
    EXPECT_EQ("1.0.1500", Str(document.GetRootElement()->GetAttribute("version")));
}

TEST(ProjectUpdater, BuiltInStepsLeaveCurrentDocumentsAndUpdateOldOnes)
{
    Velkor::CXmlManipulator current;
    LoadText(current, "<maroka version=\"1.1.3.1584\" orm=\"Doctrine2\"><module name=\"A\"/></maroka>");
    CProjectUpdater().PreupdateZurnProjectFile(current);
    CProjectUpdater().UpdateZurnProjectFile(current);
    EXPECT_EQ("<maroka orm=\"Doctrine2\"><module name=\"A\"/></maroka>",
              Str(current.GetRootElement()->SaveNodeToBuffer(true)));

    Velkor::CXmlManipulator old;
    LoadText(old, "<maroka version=\"1.1.3.1500\" orm=\"Laravel\"/>");
    CProjectUpdater().PreupdateZurnProjectFile(old);
    CProjectUpdater().UpdateZurnProjectFile(old);
    // The empty Laravel document of build 1500 gains an export-namespace attribute from the
    // built-in steps, while the current document above loses nothing but its version.
    EXPECT_EQ("<maroka orm=\"Laravel\"><orm-attributes><attribute name=\"export-namespace\">Base\\Entity</attribute>"
              "</orm-attributes></maroka>",
              Str(old.GetRootElement()->SaveNodeToBuffer(true)));

    // An empty ZURN1 document of build 100 passes every generation: uuids, visual data and the root rename.
    Velkor::CXmlManipulator zurn1;
    LoadText(zurn1, "<zurnova version=\"1.0.100\"/>");
    CProjectUpdater().PreupdateZurnProjectFile(zurn1);
    CProjectUpdater().UpdateZurnProjectFile(zurn1);
    Velkor::XmlElement root = zurn1.GetRootElement();
    EXPECT_EQ("maroka", Str(root->GetName()));
    // The usual text form of a UUID has 32 hex digits and 4 hyphens, 36 characters in all. The
    // value differs from run to run, so just its length is checked.
    EXPECT_EQ(36u, root->GetAttribute("uuid").GetLength());
    EXPECT_FALSE(root->HasAttribute("version"));
    EXPECT_TRUE(root->GetFirstChildElemenByTagName("visual-data"));
}

TEST(ProjectUpdater, RootRenameTakesTheFirstZurnovaElement)
{
    Velkor::CXmlManipulator document;
    LoadText(document, "<zurnova a=\"1\"><module/></zurnova>");
    XmlSerialization::CZurn2toMarokaProjectUpdater::RenameMarokaElement(document);
    EXPECT_EQ("<maroka a=\"1\"><module/></maroka>", Str(document.GetRootElement()->SaveNodeToBuffer(true)));
    // A second call finds no zurnova element and has to leave the document as it is. Attributes
    // and children come through the first call unchanged.
    XmlSerialization::CZurn2toMarokaProjectUpdater::RenameMarokaElement(document);
    EXPECT_EQ("<maroka a=\"1\"><module/></maroka>", Str(document.GetRootElement()->SaveNodeToBuffer(true)));
}
