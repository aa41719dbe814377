#include "Logic/xmlSerialization/projectLoader/projectPreloader.h"
#include "Logic/xmlSerialization/projectUpdater/projectUpdater.h"
#include "Logic/xmlSerialization/tests/updaterStepTestUtil.h"

#include <gtest/gtest.h>

using namespace XmlSerializationTest;
using XmlSerialization::CProjectUpdater;

namespace
{
const long g_documentMarokaSteps[] = {1000, 1178, 1179, 1195, 1263, 1330, 1356, 1388,
                                      1499, 1501, 1533, 1555, 1571, 1572, 1576, 1583};

std::vector<std::string> MarokaTexts(long build)
{
    std::vector<std::string> texts = {"Updating Maroka project"};
    for (long step : g_documentMarokaSteps)
        if (build < step)
            texts.push_back("Updating Maroka project to version " + std::to_string(step));
    return texts;
}

std::vector<std::string> Concat(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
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
    return document.GetXPathAsElements(xpath, Velkor::XmlNamespaceList2())->size();
}

std::string Value(Velkor::CXmlManipulator& document, const char* xpath)
{
    return Str(document.GetXPathOneAsString(xpath, Velkor::XmlNamespaceList2()));
}
} // namespace

TEST(UpdaterDocuments, Zurn2DocumentOfBuild600ReachesTheCurrentFormat)
{
    Velkor::CXmlManipulator document;
    const std::vector<std::string> texts = RunChain(document, "documents/zurn2-600.before.xml");
    EXPECT_EQ(Concat(Concat({"Preparing Maroka project file", "Updating project file"}, g_zurn2Texts), MarokaTexts(0)),
              texts);
    // Root, orm-attributes and their attributes got generated uuids.
    EXPECT_EQ(6u, MaskGeneratedUuids(document));
    EXPECT_EQ(Canonical(UpdaterFixture("documents/zurn2-600.after.xml")), Canonical(DocumentText(document)));
}

TEST(UpdaterDocuments, LaravelDocumentOfBuild1000RunsTheLaterMarokaSteps)
{
    Velkor::CXmlManipulator document;
    const std::vector<std::string> texts = RunChain(document, "documents/maroka-1000-laravel.before.xml");
    EXPECT_EQ(Concat({"Preparing Maroka project file", "Updating project file"}, MarokaTexts(1000)), texts);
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
    EXPECT_EQ(Concat(Concat(Concat(Concat(preupdate, preupdate),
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
