#include "Logic/xmlSerialization/projectLoader/projectPreloader.h"
#include "Logic/xmlSerialization/projectUpdater/projectUpdater.h"
#include "Logic/xmlSerialization/tests/updaterStepTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace XmlSerializationTest;
using XmlSerialization::CProjectUpdater;

namespace
{
// The generation's own status text, then its steps' above the build.
std::vector<std::string> MarokaTexts(long build)
{
    return Join({"Updating Maroka project"}, MarokaTextsAbove(build));
}

const std::vector<std::string> g_zurn2Texts = {"Updating Maroka.0 project", "Updating Maroka.0 project to version 649",
                                               "Updating Maroka.0 project to version 650",
                                               "Migrating old Zurnova project to Maroka."};

// Both passes over the document of the fixture; returns the status texts of the passes.
std::vector<std::string> RunChain(Velkor::CXmlManipulator& document, const std::string& fixture)
{
    LoadText(document, Canonical(UpdaterFixture(fixture)));
    CProgressRecorder progress;
    CProjectUpdater updater;
    updater.PreupdateZurnProjectFile(document);
    updater.UpdateZurnProjectFile(document);
    return progress.Texts("status");
}

size_t Count(Velkor::CXmlManipulator& document, const char* xpath)
{
    Velkor::XmlElementList found = document.GetXPathAsElements(xpath, Velkor::XmlNamespaceList2());
    return found ? found->size() : 0;
}
} // namespace

TEST(UpdaterDocuments, Zurn2DocumentOfBuild600ReachesTheCurrentFormat)
{
    Velkor::CXmlManipulator document;
    const std::vector<std::string> texts = RunChain(document, "documents/zurn2-600.before.xml");
    EXPECT_EQ(Join(Join({"Preparing Maroka project file", "Updating project file"}, g_zurn2Texts), MarokaTexts(0)),
              texts);
    // Root, orm-attributes and their attributes got generated uuids.
    EXPECT_EQ(6u, MaskGeneratedUuids(document));
    EXPECT_EQ(Canonical(UpdaterFixture("documents/zurn2-600.after.xml")), Canonical(DocumentText(document)));
}

TEST(UpdaterDocuments, LaravelDocumentOfBuild1000RunsTheLaterMarokaSteps)
{
    Velkor::CXmlManipulator document;
    const std::vector<std::string> texts = RunChain(document, "documents/maroka-1000-laravel.before.xml");
    EXPECT_EQ(Join({"Preparing Maroka project file", "Updating project file"}, MarokaTexts(1000)), texts);
    EXPECT_EQ(Canonical(UpdaterFixture("documents/maroka-1000-laravel.after.xml")), Canonical(DocumentText(document)));
}

TEST(UpdaterDocuments, Zurn1ProjectWithAnIncludedModuleFileOpens)
{
    XmlSerialization::CProjectPreloader preloader(true, XmlSerialization::enmNsForModuleRegionEntity);
    std::vector<std::string> texts;
    {
        CProgressRecorder progress;
        preloader.PreloadZurnProject(Velkor::CFilePath(FixturePath("updater/documents/zurn1/project.xml").c_str()));
        texts = progress.Texts("status");
    }
    std::vector<std::string> chain;
    for (const std::string& text : texts)
        if (text.rfind("Preparing", 0) == 0 || text.rfind("Migrating", 0) == 0 || text.rfind("Updating", 0) == 0)
            chain.push_back(text);
    // The project file and its module file are pre-updated each with its own build, then the
    // assembled document runs the update pass once.
    const std::vector<std::string> preupdate = {"Preparing Maroka project file",
                                                "Migrating old Maroka project to version 2.0"};
    EXPECT_EQ(Join(Join(Join(Join(preupdate, preupdate),
                             {"Updating project file", "Migrating old Maroka project to version 2.0"}),
                        g_zurn2Texts),
                   MarokaTexts(0)),
              chain);

    Velkor::CXmlManipulator& document = preloader.m_document;
    EXPECT_EQ(51u, MaskGeneratedUuids(document));
    std::string text = DocumentText(document);
    const std::string folder = FixturePath("updater/documents/zurn1");
    for (size_t at; (at = text.find(folder)) != std::string::npos;)
        text.replace(at, folder.size(), "@DIR@");
    EXPECT_EQ(Canonical(UpdaterFixture("documents/zurn1/expected.xml")), Canonical(text));
}

TEST(UpdaterDocuments, BuildNumbersAtTheGenerationBordersWithTheRealSteps)
{
    const struct
    {
        const char* document;
        const char* xpath; // counted after both passes
        size_t expected;
    } cases[] = {
        // 599 converts ZURN1 tables, 600 keeps them.
        {"<zurnova version=\"1.0.599\"><module name=\"M\"><table name=\"T\"/></module></zurnova>", "//entity", 1},
        {"<zurnova version=\"1.0.600\"><module name=\"M\"><table name=\"T\"/></module></zurnova>", "//table", 1},
        // 648 generates uuids, 649 and 650 do not; 649 still moves visual attributes, 650 does not.
        {"<zurnova version=\"1.0.648\"><module name=\"M\" position-x=\"1\"/></zurnova>", "//module[@uuid]", 2},
        {"<zurnova version=\"1.0.649\"><module name=\"M\" position-x=\"1\"/></zurnova>", "//module[@uuid]", 0},
        {"<zurnova version=\"1.0.649\"><module name=\"M\" position-x=\"1\"/></zurnova>",
         "/maroka/visual-data/module[@position-x='1']", 1},
        {"<zurnova version=\"1.0.650\"><module name=\"M\" position-x=\"1\"/></zurnova>", "//visual-data", 0},
        // 999 renames the root, 1000 does not.
        {"<zurnova version=\"1.0.999\"/>", "/maroka", 1},
        {"<zurnova version=\"1.0.1000\"/>", "/zurnova", 1},
        // 1583 runs no step, 1582 step 1583 only.
        {"<maroka version=\"1.0.1583\" orm=\"Laravel\"/>", "/maroka/orm-attributes", 0},
        {"<maroka version=\"1.0.1582\" orm=\"Laravel\"/>", "/maroka/orm-attributes", 1},
        // Without a version every step runs.
        {"<zurnova><module name=\"M\"><table name=\"T\"/></module></zurnova>", "/maroka/module/entity[@name='\\T']", 1},
    };
    for (const auto& c : cases)
    {
        Velkor::CXmlManipulator document;
        LoadText(document, c.document);
        CProjectUpdater updater;
        updater.PreupdateZurnProjectFile(document);
        updater.UpdateZurnProjectFile(document);
        EXPECT_EQ(c.expected, Count(document, c.xpath)) << c.document << " " << c.xpath;
        EXPECT_FALSE(document.GetRootElement()->HasAttribute("version")) << c.document;
    }
}

// The chain's own output carries no version: run through the chain again, the names and namespaces
// it wrote stay (step 1195 passes over elements that hold a local name or local namespace), and so
// does the control command step 1263 wrote.
TEST(UpdaterDocuments, TheChainLeavesTheNamesOfItsOwnOutput)
{
    const char* const named = "//*[self::module or self::entity or self::region or self::collection or "
                              "self::universal-object][not(parent::visual-data)]";
    const auto names = [named](Velkor::CXmlManipulator& document) {
        std::vector<std::string> found;
        Velkor::XmlElementList elements = document.GetXPathAsElements(named, Velkor::XmlNamespaceList2());
        if (!elements)
            return found;
        for (const Velkor::XmlElement& element : *elements)
        {
            std::string line = Str(element->GetName());
            for (const char* attribute : {"name", "local-name", "namespace", "local-namespace"})
                line += std::string(" ") + attribute + "=" +
                        (element->HasAttribute(attribute) ? Str(element->GetAttribute(attribute)) : "-");
            found.push_back(line);
        }
        // The ZURN1 steps may move elements; their names are what is compared.
        std::sort(found.begin(), found.end());
        return found;
    };
    for (const char* fixture :
         {"documents/zurn2-600.after.xml", "documents/maroka-1000-laravel.after.xml", "documents/zurn1/expected.xml"})
    {
        SCOPED_TRACE(fixture);
        Velkor::CXmlManipulator document;
        LoadText(document, Canonical(UpdaterFixture(fixture)));
        const std::vector<std::string> before = names(document);
        ASSERT_FALSE(before.empty());
        const size_t commands = Count(document, "//maroka-control-command");
        CProjectUpdater updater;
        updater.PreupdateZurnProjectFile(document);
        updater.UpdateZurnProjectFile(document);
        EXPECT_EQ(before, names(document));
        // Nor is the re-import request of a Doctrine2Php module made a second time.
        EXPECT_EQ(commands, Count(document, "//maroka-control-command"));
    }
}
