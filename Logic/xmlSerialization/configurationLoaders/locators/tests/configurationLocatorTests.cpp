/*
 * Tests the locators and the prefix handler against real files in temporary folders and freshly
 * packed stores. The fixtures do the setting up: one stands in as the application object and
 * supplies the executable and user folders, another packs the given entries into a store and loads
 * it. Results are compared as file identificators, with "(none)" for a null file, so a failed
 * check shows which path was found. The application fixture changes a shared pointer and restores
 * it when destroyed, so it must live as long as the locators that ask it for folders.
 */
#include "Logic/xmlSerialization/configurationLoaders/locators/configurationLocatorFilePrefixHandler.h"
#include "Logic/xmlSerialization/configurationLoaders/locators/gfsConfigurationLocator.h"
#include "Logic/xmlSerialization/configurationLoaders/locators/projectConfigurationLocator.h"
#include "Logic/xmlSerialization/configurationLoaders/locators/zurnConfigurationLocator.h"

#include "vkCore/vkApplication/IVelkorApplication.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkLibraries/vkGfs/gfsCreator.h"
#include "vkLibraries/vkGfs/gfsLoader.h"
#include "vkLibraries/vkGfs/gfsTransformationBasic.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <fstream>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace XmlSerialization;
using Velkor::CFilePath;
using Velkor::XAbstractFile;

namespace
{
// An application object that only answers the two folders the locators ask for.
class CTestApplication : public Velkor::IVelkorApplication
{
public:
    CTestApplication(const std::string& executableFolder, const std::string& userFolder)
        : m_executable(executableFolder.c_str()), m_user(userFolder.c_str())
    {
        // Saving the earlier pointer lets the destructor put it back, so one test's folders do not
        // leak into the next. Nested instances have to be destroyed in reverse order, which local
        // variables do by themselves.
        m_previous = m_ptrApplication;
        m_ptrApplication = this;
    }
    ~CTestApplication() { m_ptrApplication = m_previous; }

    XString GetCompanyName() override { return XString(""); }
    XString GetApplicationVersion() override { return XString(""); }
    XString GetApplicationReleaseDate() override { return XString(""); }
    XString GetOperationSystemInfo() override { return XString(""); }
    XString GetApplicationName() override { return XString(""); }
    XString GetApplicationCodeName() override { return XString(""); }
    XString GetApplicationCode() override { return XString(""); }
    XString GetApplicationOs() override { return XString(""); }
    XString GetApplicationOsBit() override { return XString(""); }
    XString GetApplicationOsVersion() override { return XString(""); }
    XString GetApplicationBuildInformation() override { return XString(""); }
    XString GetApplicationSupportEmail() override { return XString(""); }
    XString GetApplicationWebUrl(XString) override { return XString(""); }
    XString GetApplicationSupportUrl(XString, XString, XString) override { return XString(""); }
    XString GetApplicationContactUsUrl(XString) override { return XString(""); }
    // The flag is ignored: both values yield the same folder.
    CFilePath GetApplicationExecutablePath(bool) override { return m_executable; }
    CFilePath GetApplicationMainDirectory() override { return m_executable; }
    CFilePath GetApplicationUserDataPath(bool) override { return m_user; }
    CFilePath GetApplicationUserDocuments() override { return m_user; }
    CFilePath GetApplicationTemporaryPath() override { return m_user; }
    CFilePath GetApplicationStateStoragePath() override { return m_user; }

private:
    CFilePath m_executable;
    CFilePath m_user;
    IVelkorApplication* m_previous;
};

void WriteFile(const std::string& path, const std::string& content)
{
    // An output stream does not create folders, so the missing parents are made first. The path is
    // made absolute by Qt before its last element is dropped.
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::vector<std::string> Identificators(const TlistConfigurationFiles& files)
{
    std::vector<std::string> result;
    for (const XAbstractFile& file : files)
        result.push_back(file->GetFileIdentificator().GetString());
    return result;
}

// The path below the folder, or the whole identificator.
std::vector<std::string> Relative(const TlistConfigurationFiles& files, const std::string& folder)
{
    std::vector<std::string> result;
    for (std::string path : Identificators(files))
    {
        // With the folder "/t/project/" the path "/t/project/lib/q.xml" becomes "lib/q.xml". The
        // folder needs its trailing slash, or the results would start with one. A path shorter
        // than the folder simply compares unequal.
        if (path.compare(0, folder.size(), folder) == 0)
            path = path.substr(folder.size());
        result.push_back(path);
    }
    return result;
}

// A null file gives "(none)" instead of being dereferenced, so hits and misses can be checked with
// the same comparison.
std::string Identificator(const XAbstractFile& file)
{
    return file ? file->GetFileIdentificator().GetString() : std::string("(none)");
}

// Returns an empty string when the call does not throw, so comparing with a non-empty text also
// proves that it threw. Exceptions of other types pass through and fail the test.
std::string Message(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Velkor::CException& e)
    {
        return e.GetMessage().GetString();
    }
    return "";
}

// A store packed from files under a temporary folder, entry names as given.
class CFixtureStore
{
public:
    explicit CFixtureStore(const std::vector<std::string>& entries) : m_loader(m_none)
    {
        const std::string root = m_folder.path().toStdString() + "/files";
        // The creator gets the same pass-through transformation as the loader, so what one writes
        // the other can read.
        Velkor::CGfsCreator creator(m_none);
        creator.SetGfsRoot(CFilePath(root.c_str()));
        for (const std::string& entry : entries)
        {
            // Each file is written to disk before it is added under the root, which keeps
            // subfolders such as "Scripts/" in the entry's name.
            WriteFile(root + "/" + entry, "<cfg name='" + entry + "'/>");
            creator.AddFile(CFilePath((root + "/" + entry).c_str()));
        }
        const std::string store = m_folder.path().toStdString() + "/fixture.gfs";
        creator.GenerateGfs(CFilePath(store.c_str()));
        m_loader.LoadFromGfs(CFilePath(store.c_str()));
    }
    Velkor::CGfsLoader& Loader() { return m_loader; }

private:
    // The order of these members matters. The loader is constructed with m_none, so m_none must be
    // declared before it, and destruction in reverse order removes the loader before the folder
    // that holds its store.
    QTemporaryDir m_folder;
    Velkor::CGfsEncoderDecoderNone m_none;
    Velkor::CGfsLoader m_loader;
};

// The locator is a temporary that is gone before the identificators are read; the files were
// created against the store, which the caller keeps alive.
std::vector<std::string> StoreList(Velkor::CGfsLoader& loader)
{
    TlistConfigurationFiles files;
    EXPECT_TRUE(CGfsConfigurationLocator(loader).SearchForConfigurationFiles(files));
    return Identificators(files);
}
} // namespace

TEST(GfsConfigurationLocator, ListsZurnDocumentsBeforeMarokaDocuments)
{
    // The entries cover both masks, a different letter case, a subfolder, and two names that must
    // be left out: one with neither ending and one with ".bak" after it.
    CFixtureStore store({"a.maroka.cfg.xml", "z.zurn2.cfg.xml", "Sub/c.MAROKA.cfg.xml", "b.zurn2.cfg.xml",
                         "Sub/readme.xml", "a.maroka.cfg.xml.bak"});
    const std::vector<std::string> listed = StoreList(store.Loader());
    ASSERT_EQ(listed.size(), 4u);
    // "z" was packed before "b" but is listed after it, so the order is the store's and not that
    // of adding. "a.maroka.cfg.xml" would sort before both, yet comes later because the masks are
    // run one after the other.
    EXPECT_NE(listed[0].find("b.zurn2.cfg.xml"), std::string::npos) << listed[0];
    EXPECT_NE(listed[1].find("z.zurn2.cfg.xml"), std::string::npos) << listed[1];
    // The maroka group in the store's own order.
    const std::vector<std::string> marokaOrder = {listed[2], listed[3]};
    TlistConfigurationFiles none;
    std::vector<std::string> storeOrder;
    for (const CFilePath& path : store.Loader().GetFilteredListOfFiles(XString("*.maroka.cfg.xml")))
        storeOrder.push_back(path.GetAsString().GetString());
    EXPECT_EQ(marokaOrder, storeOrder);
    for (const std::string& path : listed)
        EXPECT_EQ(path.compare(0, 6, "gfs://"), 0) << path;
}

TEST(GfsConfigurationLocator, FindsSingleFilesByWholePathElements)
{
    // "data.js" ends with "a.js" and is packed first, so a plain comparison of endings could
    // return the wrong script.
    CFixtureStore store({"Scripts/data.js", "Scripts/a.js", "Other/Deep/x.png", "Images/x.png"});
    CGfsConfigurationLocator locator(store.Loader());
    const std::string a = Identificator(locator.SearchForSpecificFile(CFilePath("a.js")));
    EXPECT_NE(a.find("Scripts/a.js"), std::string::npos) << a;
    EXPECT_EQ(a.find("data.js"), std::string::npos) << a;
    // File names match regardless of letter case.
    EXPECT_EQ(Identificator(locator.SearchForSpecificFile(CFilePath("A.JS"))), a);
    EXPECT_EQ(Identificator(locator.SearchForSpecificFile(CFilePath("ta.js"))), "(none)");
    // Two entries are named "x.png"; the folder in the text picks the one under "Deep".
    const std::string deep = Identificator(locator.SearchForSpecificFile(CFilePath("Deep/x.png")));
    EXPECT_NE(deep.find("Other/Deep/x.png"), std::string::npos) << deep;
    // The text is a true ending of "Other/Deep/x.png" but starts inside the element "Deep".
    EXPECT_EQ(Identificator(locator.SearchForSpecificFile(CFilePath("eep/x.png"))), "(none)");
    EXPECT_EQ(Identificator(locator.SearchForSpecificFile(CFilePath("missing.js"))), "(none)");
    // With the store prefix the path must be complete; "a.js" lies under "Scripts", so there is no
    // fallback to its name.
    EXPECT_EQ(Identificator(locator.SearchForSpecificFile(CFilePath("gfs://a.js"))), "(none)");
    // An identificator returned by a search can be fed back in and finds the same entry.
    EXPECT_EQ(Identificator(locator.SearchForSpecificFile(CFilePath(a.c_str()))), a);
    EXPECT_EQ(Identificator(locator.SearchForSpecificFile(CFilePath(""))), "(none)");
}

TEST(ConfigurationLocatorFilePrefixHandler, ServesCfgPathsAndPlainPathsAlike)
{
    CFixtureStore store({"Scripts/import.js", "Configurations/a.maroka.cfg.xml"});
    Velkor::CFileAccessManager parent;
    Velkor::CFileAccessManager session;
    session.SetParentFileAccessManager(parent);
    CGfsConfigurationLocator locator(store.Loader());
    // The handler serves from a duplicate of the locator, which still reads the fixture's store,
    // so the store has to outlive the session's use of it.
    auto* handler = new CConfigurationLocatorFilePrefixHandler(static_cast<const IConfigurationLocator&>(locator),
                                                               XString("cfg://"));
    session.RegisterDefaultPrefixHandler(handler, true);

    const std::string withPrefix = Identificator(session.OpenFileForRead(CFilePath("cfg://import.js")));
    EXPECT_NE(withPrefix.find("Scripts/import.js"), std::string::npos) << withPrefix;
    EXPECT_EQ(Identificator(session.OpenFileForRead(CFilePath("import.js"))), withPrefix);
    EXPECT_EQ(Identificator(session.OpenFileForRead(CFilePath("cfg://Scripts/import.js"))), withPrefix);
    // The whole-element rule holds through the prefix as well: "port.js" is just the tail of
    // "import.js".
    EXPECT_EQ(Identificator(session.OpenFileForRead(CFilePath("cfg://port.js"))), "(none)");
    EXPECT_STREQ(handler->GetComputedFullPath(CFilePath("cfg://Scripts/import.js")).GetAsString().GetString(),
                 "Scripts/import.js");

    EXPECT_EQ(Message([&] { session.EnumerateFiles(CFilePath("cfg://Scripts/import.js"), 0); }), "not implemented");
    // A prefix without a handler raises an exception and does not fall back to the default one.
    // The message carries the prefix without "://".
    EXPECT_EQ(Message([&] { session.OpenFileForRead(CFilePath("zip://a.js")); }), "Unknown prefix [zip]");

    EXPECT_EQ(Message([] { CConfigurationLocatorFilePrefixHandler(XConfigurationLocator(), XString("cfg://")); }),
              "Configuration prefix handler [cfg://] needs a locator");
}

TEST(ZurnConfigurationLocator, WalksTheTwoFoldersTwoLevelsDeep)
{
    QTemporaryDir folder;
    const std::string root = folder.path().toStdString();
    CTestApplication application(root + "/app/MacOS", root + "/user");
    const std::string configurations = root + "/app/MacOS/../Resources/Configurations/";

    {
        // None of the folders exist yet, and the search still reports success with an empty list.
        TlistConfigurationFiles files;
        EXPECT_TRUE(CZurnConfigurationLocator().SearchForConfigurationFiles(files));
        EXPECT_TRUE(files.empty());
    }
    EXPECT_STREQ(CZurnConfigurationLocator::GetApplicationSettingsPath().GetAsString().GetString(),
                 (root + "/app/MacOS/../Resources/Configurations").c_str());

    // On POSIX systems "MacOS/.." resolves only when "MacOS" exists, so the folder is created
    // although no file goes into it.
    QDir().mkpath(QString::fromStdString(root + "/app/MacOS"));
    WriteFile(configurations + "top.MAROKA.cfg.XML", "<a/>");
    WriteFile(configurations + "top.maroka.cfg.xml.bak", "<a/>");
    // "one" is the first level below the folder and "two" the second, so this file is the deepest
    // that is found. The next one sits in a third level and must be missed.
    WriteFile(configurations + "one/two/deep.zurn2.cfg.xml", "<a/>");
    WriteFile(configurations + "one/two/three/deeper.zurn2.cfg.xml", "<a/>");
    WriteFile(configurations + "one/other.xml", "<a/>");
    WriteFile(root + "/user/Configurations/mine.maroka.cfg.xml", "<a/>");

    TlistConfigurationFiles files;
    EXPECT_TRUE(CZurnConfigurationLocator().SearchForConfigurationFiles(files));
    std::vector<std::string> listed = Relative(files, configurations);
    ASSERT_EQ(listed.size(), 3u) << ::testing::PrintToString(listed);
    // Only the two application documents are sorted, as their order within one folder walk is not
    // fixed by the test. The user document must come third, because that folder is searched
    // second.
    std::sort(listed.begin(), listed.begin() + 2);
    EXPECT_EQ(listed[0], "one/two/deep.zurn2.cfg.xml");
    EXPECT_EQ(listed[1], "top.MAROKA.cfg.XML");
    // This path lies outside the application folder, so Relative leaves it whole.
    EXPECT_EQ(listed[2], root + "/user/Configurations/mine.maroka.cfg.xml");

    CZurnConfigurationLocator locator;
    EXPECT_EQ(Identificator(locator.SearchForSpecificFile(CFilePath("deep.zurn2.cfg.xml"))),
              configurations + "one/two/deep.zurn2.cfg.xml");
    EXPECT_EQ(Identificator(locator.SearchForSpecificFile(CFilePath("mine.maroka.cfg.xml"))),
              root + "/user/Configurations/mine.maroka.cfg.xml");
    // An existing absolute path is opened directly, without a search of the folders.
    EXPECT_EQ(Identificator(locator.SearchForSpecificFile(
                  CFilePath((root + "/user/Configurations/mine.maroka.cfg.xml").c_str()))),
              root + "/user/Configurations/mine.maroka.cfg.xml");
    // The depth limit applies to single lookups as well as to listing.
    EXPECT_EQ(Identificator(locator.SearchForSpecificFile(CFilePath("deeper.zurn2.cfg.xml"))), "(none)");
}

TEST(ZurnConfigurationLocator, AMissedSearchCreatesTheUserFolder)
{
    QTemporaryDir folder;
    const std::string root = folder.path().toStdString();
    // Neither "user" nor "data" exists yet, so the check below also shows that missing parent
    // folders are created.
    CTestApplication application(root + "/app", root + "/user/data");
    EXPECT_EQ(Identificator(CZurnConfigurationLocator().SearchForSpecificFile(CFilePath("nothing.js"))), "(none)");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(root + "/user/data/Configurations")).isDir());
}

TEST(ProjectConfigurationLocator, AddsTheProjectFolders)
{
    QTemporaryDir folder;
    const std::string root = folder.path().toStdString();
    CTestApplication application(root + "/app", root + "/user");
    WriteFile(root + "/project/Maroka/p.maroka.cfg.xml", "<a/>");
    // The first project pass does not enter subfolders of "Maroka", so this file can turn up only
    // in the recursive pass over the project.
    WriteFile(root + "/project/Maroka/sub/skipped.maroka.cfg.xml", "<a/>");
    WriteFile(root + "/project/lib/q.zurn2.cfg.xml", "<a/>");
    WriteFile(root + "/project/lib/script.js", "1");

    CProjectConfigurationLocator locator;
    TlistConfigurationFiles none;
    EXPECT_TRUE(locator.SearchForConfigurationFiles(none));
    EXPECT_TRUE(none.empty());
    // The script exists on disk, but without a project folder the locator does not look there.
    EXPECT_EQ(Identificator(locator.SearchForSpecificFile(CFilePath("script.js"))), "(none)");

    // The project file itself is never created: just its path is used, and the last element is cut
    // off.
    locator.SetProjectFileName(XString((root + "/project/model.maroka").c_str()));
    EXPECT_STREQ(locator.GetProjectSettingsPath(true).GetString(), (root + "/project").c_str());
    EXPECT_STREQ(locator.GetProjectSettingsPath(false).GetString(), (root + "/project/Maroka").c_str());

    // Searching through the duplicate shows that the project folder is carried over.
    XConfigurationLocator copy = locator.Duplicate();
    TlistConfigurationFiles files;
    EXPECT_TRUE(copy->SearchForConfigurationFiles(files));
    // The "Maroka" folder alone first, then the project folder with its subfolders (which hold it again).
    std::vector<std::string> listed = Relative(files, root + "/project/");
    ASSERT_GE(listed.size(), 3u) << ::testing::PrintToString(listed);
    EXPECT_EQ(listed[0], "Maroka/p.maroka.cfg.xml");
    std::vector<std::string> rest(listed.begin() + 1, listed.end());
    std::sort(rest.begin(), rest.end());
    // "p.maroka.cfg.xml" is expected here again after being listed[0], which makes four results in
    // total.
    EXPECT_EQ(rest, (std::vector<std::string>{"Maroka/p.maroka.cfg.xml", "Maroka/sub/skipped.maroka.cfg.xml",
                                              "lib/q.zurn2.cfg.xml"}));
    EXPECT_EQ(Identificator(copy->SearchForSpecificFile(CFilePath("script.js"))), root + "/project/lib/script.js");
    // A relative path with a folder in it finds the same file as the bare name.
    EXPECT_EQ(Identificator(copy->SearchForSpecificFile(CFilePath("lib/script.js"))), root + "/project/lib/script.js");
}
