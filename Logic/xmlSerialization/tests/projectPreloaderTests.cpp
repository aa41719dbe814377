/*
 * Runs the project preloader against files on disk and against one document in memory, and checks
 * the merged document, the collected names and commands, the progress texts and the errors. Tests
 * that need authored files make a CProjectFolder first, which gives them a private copy to add
 * links, folders and broken files to. PreloadFailure turns an expected exception into a value, so
 * that message, trace, location file and line can be checked one by one. Some tests skip the load:
 * they set m_projectFilePath by hand and call ResolveModuleStoragePath directly. Tests that change
 * the working folder put it back at their end.
 */
#include "Logic/xmlSerialization/projectLoader/projectPreloader.h"
#include "Logic/xmlSerialization/tests/xmlSerializationTestUtil.h"

#include "testing/vkTestExceptions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace XmlSerializationTest;
using namespace XmlSerialization;
using Velkor::CFilePath;

namespace
{
// A copy of the authored folder with "@P@" and "@T@" replaced by the copy's project folder
// and its parent.
class CProjectFolder
{
public:
    // Each file keeps its place below the fixture folder: the part of its path after the source
    // folder, such as "/p/project.xml", is appended to the temporary folder's path. The checks are
    // EXPECT and not ASSERT because a fatal assertion returns from its function, which GoogleTest
    // doesn't allow in a constructor.
    CProjectFolder()
    {
        EXPECT_TRUE(m_folder.isValid());
        const QString source = QString::fromStdString(FixturePath("preloader"));
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString file = it.next();
            const QString target = m_folder.path() + file.mid(source.size());
            // Opening a QFile for writing creates no folders, so the parent folder has to exist
            // first. For one that is already there mkpath simply succeeds.
            QDir().mkpath(QFileInfo(target).path());
            QFile in(file);
            EXPECT_TRUE(in.open(QIODevice::ReadOnly));
            QByteArray text = in.readAll();
            // Absolute paths can't be authored ahead, since the temporary folder gets its name at
            // run time. The replacement works on raw bytes, so it also serves fixtures that don't
            // parse as XML.
            text.replace("@P@", Project().toUtf8());
            text.replace("@T@", m_folder.path().toUtf8());
            QFile out(target);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(text);
        }
    }
    QString Project() const { return m_folder.path() + "/p"; }
    CFilePath File(const std::string& name) const { return CFilePath((Project().toStdString() + "/" + name).c_str()); }
    // The text goes through CFilePath and GetAsString, so expected messages spell a path in the
    // form that a CFilePath gives for it.
    std::string Path(const std::string& name) const { return Str(File(name).GetAsString()); }

private:
    // Removes the copy with everything the test added when the object goes, so a CProjectFolder
    // has to outlive each use of its paths.
    QTemporaryDir m_folder;
};

// Loads with the update flag on and returns a copy of the exception. When nothing is thrown it
// records a non-fatal failure and returns a default exception, so the caller runs on and its own
// checks fail too, while the recorded failure names the file.
Velkor::CException PreloadFailure(const CFilePath& file)
{
    CProjectPreloader preloader(true, enmNsForModuleRegionEntity);
    try
    {
        preloader.PreloadZurnProject(file);
    }
    catch (const Velkor::CException& exception)
    {
        return exception;
    }
    ADD_FAILURE() << "no exception for " << Str(file.GetAsString());
    return Velkor::CException();
}
} // namespace

TEST(ProjectPreloader, ProjectWithModuleFilesBecomesOneDocument)
{
    CProjectFolder folder;
    CProjectPreloader preloader(true, enmNsForModuleRegionEntity);
    preloader.PreloadZurnProject(folder.File("project.xml"));
    // The update pass removed version; the hand-merged document still has it.
    Velkor::XmlElement root = preloader.m_document.GetRootElement();
    EXPECT_FALSE(root->HasAttribute("version"));
    // The attribute is put back by hand to make the two texts comparable. Its value has to match
    // the version written in expected.xml, so both change together.
    root->SetAttribute("version", "1.1.3.1584");
    EXPECT_EQ(Canonical(ReadFileText(folder.Path("expected.xml"))), Canonical(DocumentText(preloader.m_document)));
    EXPECT_EQ("Symfony", Str(preloader.m_mvcName));
    EXPECT_EQ("Doctrine2", Str(preloader.m_ormName));
    // m_ormName above is a single name, while this is a list joined with a comma and a blank.
    // Loading modules/a.xml alone yields just "Propel", as CompleteProjectsAndNestedModules shows.
    EXPECT_EQ("Doctrine2, Propel", Str(preloader.GetLoadedModulesOrm()));
    EXPECT_EQ("Symfony", Str(preloader.GetLoadedModulesMvc()));
    EXPECT_FALSE(preloader.m_completeProjectFound);
    EXPECT_EQ(folder.Path("project.xml"), Str(preloader.m_projectFilePath.GetAsString()));
    EXPECT_TRUE(preloader.HasControlCommand(XString("perform-project-reimport")));
    EXPECT_EQ("true", Str(preloader.GetControlCommandIfExists(XString("perform-project-reimport"))));
}

TEST(ProjectPreloader, ReportsProgress)
{
    CProjectFolder folder;
    // The lower-case name project.tmp is reported with fixed words in place of its path. The row
    // with project.TMP pins that the comparison is case-sensitive: that file is reported by its
    // path like plain.xml.
    const struct
    {
        const char* file;
        std::string loading;
    } cases[] = {{"plain.xml", "Loading file" + folder.Path("plain.xml")},
                 {"project.tmp", "Loading filewith project"},
                 {"project.TMP", "Loading file" + folder.Path("project.TMP")}};
    for (const auto& c : cases)
    {
        // A new recorder for each file keeps the texts of earlier passes out, so the one-entry
        // lists below also prove that nothing else was reported. It exists before the preloader so
        // that no report is missed.
        CProgressRecorder progress;
        CProjectPreloader preloader(false, enmNsForModuleRegionEntity);
        preloader.PreloadZurnProject(folder.File(c.file));
        EXPECT_EQ(std::vector<std::string>{"Preparing Maroka project"}, progress.Texts("operation"));
        EXPECT_EQ(std::vector<std::string>{c.loading}, progress.Texts("status")) << c.file;
    }
    CProgressRecorder progress;
    CProjectPreloader preloader(false, enmNsForModuleRegionEntity);
    preloader.PreloadZurnModules(folder.File("project.xml"), {folder.File("modules/b.xml")});
    const std::vector<std::string> texts = progress.Texts("status");
    // Fatal, because the lines below index up to texts[2]. The order is part of the check: the
    // module file is named first, then comes the text of the updater's pre-update pass, then the
    // attaching.
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ("Preparing Maroka project file", texts[1]);
    EXPECT_EQ("Attaching external module file" + folder.Path("modules/b.xml"), texts[2]);
    EXPECT_NE(std::string::npos, texts[0].find(folder.Path("modules/b.xml")));
}

TEST(ProjectPreloader, FailuresNameTheirFiles)
{
    CProjectFolder folder;
    {
        const Velkor::CException e = PreloadFailure(folder.File("missing.xml"));
        EXPECT_EQ("Can't find external module [" + folder.Path("modules/none.xml") + "] referred from file [" +
                      folder.Path("missing.xml") + "].",
                  Str(e.GetMessage()));
        EXPECT_EQ("Error loading project XML", Str(e.GetExceptionOwner()));
        EXPECT_NE(std::string::npos,
                  Str(e.GetTraceData()).find("Error while loading root file [" + folder.Path("missing.xml") + "]"));
        // The module was missing, so no load of it began and the trace holds the entry for the
        // root file alone. The next two blocks have a module file that exists, and there the entry
        // for the external file is expected.
        EXPECT_EQ(std::string::npos, Str(e.GetTraceData()).find("Error while loading external file"));
    }
    {
        const Velkor::CException e = PreloadFailure(folder.File("region.xml"));
        EXPECT_EQ("Unknown element [region] found in external module file [" + folder.Path("modules/region-root.xml") +
                      "]",
                  Str(e.GetMessage()));
        // The location points into the module file, at the offending element, and not at the root
        // file that names it. The root file still shows up in the trace, which carries one entry
        // for each level of loading.
        EXPECT_EQ(folder.Path("modules/region-root.xml"), Str(e.GetLocationFile()));
        EXPECT_EQ(4, e.GetLocationLine());
        const std::string trace = Str(e.GetTraceData());
        EXPECT_NE(std::string::npos,
                  trace.find("Error while loading external file [" + folder.Path("modules/region-root.xml") + "]"));
        EXPECT_NE(std::string::npos, trace.find("Error while loading root file [" + folder.Path("region.xml") + "]"));
        EXPECT_EQ("Error loading project XML", Str(e.GetExceptionOwner()));
    }
    {
        const Velkor::CException e = PreloadFailure(folder.File("broken.xml"));
        EXPECT_EQ(folder.Path("modules/not-xml.xml"), Str(e.GetLocationFile()));
        EXPECT_EQ(1, e.GetLocationLine());
        EXPECT_NE(std::string::npos, Str(e.GetTraceData()).find("Error while loading external file"));
    }
}

// A module file that is not there, or is there but no file that reads, is named with its kind at
// the element of the project file that names it; so is one that is empty or may not be read.
TEST(ProjectPreloader, AModuleFileThatDoesNotReadIsNamedAtItsElement)
{
    CProjectFolder folder;
    const std::string module = folder.Path("modules/none.xml");
    const std::string start =
        "External module [" + module + "] referred from file [" + folder.Path("missing.xml") + "]";
    const QString place = QString::fromStdString(module);
    const struct
    {
        const char* what;
        std::function<void()> make;
        std::string message;
        // Marks a case that can't be produced for the superuser, who may read a file whatever its
        // permission bits say.
        bool readByRoot = false;
    } cases[] = {
        {"missing", [] {},
         "Can't find external module [" + module + "] referred from file [" + folder.Path("missing.xml") + "]."},
        {"folder", [&] { QDir().mkpath(place); }, start + " is a folder, not a module file"},
        {"link to nothing", [&] { QFile::link(place + ".gone", place); },
         start + " is a link to a file that does not exist"},
        {"pipe", [&] { ::mkfifo(module.c_str(), 0600); }, start + " is no regular file"},
        {"loop of links", [&] { QFile::link(place, place); },
         start + " can't be read: Too many levels of symbolic links"},
        {"empty", [&] { QFile(place).open(QIODevice::WriteOnly); },
         "Error loading XML file [" + module + "], file is empty"},
        {"unreadable",
         [&] {
             // The file gets content so that this case differs from the empty one: without it, a
             // wrong order of the two checks could go unnoticed. The permissions are taken away
             // after closing, when the text has been written out.
             QFile file(place);
             file.open(QIODevice::WriteOnly);
             file.write("<maroka/>");
             file.close();
             ::chmod(module.c_str(), 0);
         },
         "Can't read XML file [" + module + "]: Permission denied", true},
    };
    for (const auto& c : cases)
    {
        // Clears what the last case left at the same path. QFile::remove deletes files, pipes and
        // links (the link itself, not its target) but no folder, so rmdir follows for the folder
        // case. Whichever call doesn't apply fails without harm.
        QFile::remove(place);
        QDir().rmdir(place);
        if (c.readByRoot && ::geteuid() == 0)
            continue;
        c.make();
        const Velkor::CException e = PreloadFailure(folder.File("missing.xml"));
        EXPECT_EQ(c.message, Str(e.GetMessage())) << c.what;
        EXPECT_EQ(folder.Path("missing.xml"), Str(e.GetLocationFile())) << c.what;
        EXPECT_EQ(3, e.GetLocationLine()) << c.what;
        EXPECT_EQ("Error loading project XML", Str(e.GetExceptionOwner())) << c.what;
    }
}

// An external module without a path is refused at its element, before any file is looked for.
TEST(ProjectPreloader, AnExternalModuleWithoutAPathIsNamedAtItsElement)
{
    CProjectFolder folder;
    for (const std::string& element :
         {std::string("<external-module/>"), std::string("<external-module storage-path=\"\"/>")})
    {
        const std::string file = folder.Path("pathless.xml");
        // Opening with WriteOnly truncates, so the second pass replaces the text of the first. The
        // ASSERT keeps a failed write from showing up later as a wrong message.
        QFile out(QString::fromStdString(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(("<maroka>\n  <module name=\"M\"/>\n  " + element + "\n</maroka>\n").c_str());
        out.close();
        const Velkor::CException e = PreloadFailure(folder.File("pathless.xml"));
        // The ending follows from the element's text: <external-module/> holds no pair of adjacent
        // quotes and expects "missing", while storage-path="" holds one and expects "empty".
        EXPECT_EQ(std::string("The [external-module] element names no module file: its [storage-path] is ") +
                      (element.find("\"\"") == std::string::npos ? "missing" : "empty"),
                  Str(e.GetMessage()))
            << element;
        EXPECT_EQ(file, Str(e.GetLocationFile())) << element;
        EXPECT_EQ(3, e.GetLocationLine()) << element;
    }
}

TEST(ProjectPreloader, StoragePathsMayNotLeaveTheProjectFolder)
{
    CProjectFolder folder;
    for (const char* file : {"outside-relative.xml", "outside-absolute.xml"})
    {
        const Velkor::CException e = PreloadFailure(folder.File(file));
        const std::string message = Str(e.GetMessage());
        // The message is checked in pieces because the two fixtures write the outside path
        // differently, one relative and one absolute. Both have to name the refused file, the file
        // that refers to it and the reason.
        EXPECT_NE(std::string::npos, message.find("outside.xml]")) << message;
        EXPECT_NE(std::string::npos, message.find("[" + folder.Path(file) + "]")) << message;
        EXPECT_NE(std::string::npos, message.find("lies outside the project's folder")) << message;
        // Placed at the element that names it.
        EXPECT_EQ(folder.Path(file), Str(e.GetLocationFile()));
        EXPECT_EQ(3, e.GetLocationLine());
    }
    // A link inside the folder that leads out of it is refused as well.
    ASSERT_TRUE(QFile::link(folder.Project() + "/..", folder.Project() + "/up"));
    CProjectPreloader preloader(false, enmNsForModuleRegionEntity);
    // ResolveModuleStoragePath takes the project's folder from this member, so it has to be set
    // before the call when no project is loaded.
    preloader.m_projectFilePath = folder.File("project.xml");
    EXPECT_NE("<no exception>",
              VkTest::MessageOf([&] { preloader.ResolveModuleStoragePath(CFilePath("up/outside.xml")); }));
    // A ".." is no ground for refusal by itself: this path steps out of "modules" and back in and
    // ends inside the project folder.
    EXPECT_EQ(folder.Path("modules/a.xml"),
              Str(preloader.ResolveModuleStoragePath(CFilePath("modules/../modules/a.xml"))
                      .GetNormalizedPath()
                      .GetAsString()));
    // Module files handed in by the caller are not confined.
    CProjectPreloader modules(false, enmNsForModuleRegionEntity);
    // This is the same outside.xml that is refused as a storage path above. Here it is given as an
    // argument to PreloadZurnModules and is loaded, which the one child of the root shows.
    modules.PreloadZurnModules(folder.File("project.xml"),
                               {CFilePath((folder.Project() + "/../outside.xml").toUtf8().constData())});
    EXPECT_EQ(1u, modules.m_document.GetRootElement()->GetChildElementsCount());
}

// Only the real paths decide: an absolute path inside the folder is inside whatever form the
// project's path takes (relative to the working folder, or through a link to the folder), and a path
// that leaves it is refused in each form.
TEST(ProjectPreloader, StoragePathsAreConfinedByTheirRealPaths)
{
    CProjectFolder folder;
    const QString parent = QFileInfo(folder.Project()).path();
    ASSERT_TRUE(QFile::link(folder.Project(), parent + "/link"));
    ASSERT_TRUE(QFile::link(folder.Project() + "/..", folder.Project() + "/up"));
    // With a null buffer getcwd allocates the result itself, hence the free at the end of the
    // test. The working folder belongs to the whole process, so it has to be restored or relative
    // paths in later tests would start from here.
    char* const workingFolder = ::getcwd(nullptr, 0);
    ASSERT_EQ(0, ::chdir(parent.toUtf8().constData()));
    const std::string inside = folder.Path("modules/a.xml");
    // Each row gives the project path, the storage path and the verdict. For example
    // "modules/../../outside.xml" with "p/project.xml" goes into p/modules, up to "p" and up again
    // to the parent, so it names the outside.xml there and is refused. Relative project paths
    // start at the parent folder, which is why the working folder is changed first.
    const struct
    {
        const char* project;
        std::string storagePath;
        bool accepted;
    } cases[] = {
        {"p/project.xml", inside, true},
        {"link/project.xml", inside, true},
        {"link/project.xml", "modules/a.xml", true},
        {(parent + "/link/project.xml").toUtf8().constData(), inside, true},
        {"p/project.xml", "../outside.xml", false},
        {"p/project.xml", "modules/../../outside.xml", false},
        {"p/project.xml", "up/outside.xml", false},
        {"link/project.xml", "../outside.xml", false},
        {"p/project.xml", (parent + "/outside.xml").toStdString(), false},
    };
    for (const auto& c : cases)
    {
        CProjectPreloader preloader(false, enmNsForModuleRegionEntity);
        preloader.m_projectFilePath = CFilePath(c.project);
        const std::string message =
            VkTest::MessageOf([&] { preloader.ResolveModuleStoragePath(CFilePath(c.storagePath.c_str())); });
        if (c.accepted)
            EXPECT_EQ("<no exception>", message) << c.project << " " << c.storagePath;
        else
            EXPECT_NE(std::string::npos, message.find("lies outside the project's folder"))
                << c.project << " " << c.storagePath << ": " << message;
    }
    EXPECT_EQ(0, ::chdir(workingFolder));
    std::free(workingFolder);
}

// A module path through a loop of links is one that can't be read, however the project's and the
// module's paths are written (relative to the working folder or absolute), told at its element.
TEST(ProjectPreloader, AModulePathThroughALoopOfLinksIsToldAsUnreadable)
{
    CProjectFolder folder;
    const QString parent = QFileInfo(folder.Project()).path();
    // The two links point at each other, so no path through "l1" can be resolved. The first is
    // made while its target doesn't exist yet, which a symbolic link allows.
    ASSERT_TRUE(QFile::link(folder.Project() + "/l2", folder.Project() + "/l1"));
    ASSERT_TRUE(QFile::link(folder.Project() + "/l1", folder.Project() + "/l2"));
    char* const workingFolder = ::getcwd(nullptr, 0);
    ASSERT_EQ(0, ::chdir(parent.toUtf8().constData()));
    // Two spellings of the project times two of the module give four passes. Each rewrites the
    // same loop.xml, while the message and the location are expected to keep the project path just
    // as this pass spelled it.
    for (const std::string& project : {std::string("p/loop.xml"), folder.Path("loop.xml")})
        for (const std::string& module : {std::string("l1/m.xml"), folder.Path("l1/m.xml")})
        {
            QFile out(QString::fromStdString(folder.Path("loop.xml")));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(("<maroka>\n  <external-module storage-path=\"" + module + "\"/>\n</maroka>\n").c_str());
            out.close();
            const Velkor::CException e = PreloadFailure(CFilePath(project.c_str()));
            const std::string message = Str(e.GetMessage());
            EXPECT_EQ(0u, message.find("External module [")) << project << " " << module << ": " << message;
            EXPECT_NE(std::string::npos, message.find("] referred from file [" + project +
                                                      "] can't be read: Too many levels of symbolic links"))
                << project << " " << module << ": " << message;
            EXPECT_EQ(project, Str(e.GetLocationFile())) << module;
            EXPECT_EQ(2, e.GetLocationLine()) << project << " " << module;
        }
    EXPECT_EQ(0, ::chdir(workingFolder));
    std::free(workingFolder);
}

// A project file opened through a link reads its module files beside the file it links to (a
// link made to open the project from elsewhere), and its paths stay confined to that file's folder.
TEST(ProjectPreloader, AProjectFileOpenedThroughALinkReadsTheModulesBesideTheRealFile)
{
    CProjectFolder folder;
    const QString parent = QFileInfo(folder.Project()).path();
    ASSERT_TRUE(QDir().mkpath(parent + "/elsewhere/modules"));
    ASSERT_TRUE(QFile::link(folder.Project() + "/project.xml", parent + "/elsewhere/direct.xml"));
    // The target is relative and counts from the folder that holds the link, so chained.xml leads
    // to direct.xml and from there to the real project.xml. This covers a chain of two links as
    // well as a single one.
    ASSERT_TRUE(QFile::link("direct.xml", parent + "/elsewhere/chained.xml"));
    // A module file beside the link only is not the project's.
    ASSERT_TRUE(QFile::copy(folder.Project() + "/modules/with-project.xml", parent + "/elsewhere/modules/a.xml"));
    // The same project opened by its real path serves as the reference: each link has to give
    // exactly the same saved document.
    CProjectPreloader real(false, enmNsForModuleRegionEntity);
    real.PreloadZurnProject(folder.File("project.xml"));
    for (const char* link : {"/elsewhere/direct.xml", "/elsewhere/chained.xml"})
    {
        const CFilePath path((parent + link).toUtf8().constData());
        CProjectPreloader preloader(false, enmNsForModuleRegionEntity);
        preloader.PreloadZurnProject(path);
        EXPECT_EQ(Str(real.m_document.SaveToBuffer(false)), Str(preloader.m_document.SaveToBuffer(false))) << link;
        EXPECT_FALSE(preloader.m_completeProjectFound) << link;
        // Set to the link's path by hand, so that the checks below start from the link whatever
        // the load left in this member.
        preloader.m_projectFilePath = path;
        EXPECT_EQ(folder.Path("modules/a.xml"),
                  Str(preloader.ResolveModuleStoragePath(CFilePath("modules/a.xml")).GetNormalizedPath().GetAsString()))
            << link;
        // The last two name the module file beside the link, once relative to the real project
        // folder and once absolute. Both are refused, so opening a project through a link doesn't
        // open up the link's own folder.
        for (const std::string& outside : {std::string("../outside.xml"), std::string("../elsewhere/modules/a.xml"),
                                           (parent + "/elsewhere/modules/a.xml").toStdString()})
            EXPECT_NE(std::string::npos, VkTest::MessageOf([&] {
                                             preloader.ResolveModuleStoragePath(CFilePath(outside.c_str()));
                                         }).find("lies outside the project's folder"))
                << link << " " << outside;
    }
}

TEST(ProjectPreloader, CompleteProjectsAndNestedModules)
{
    CProjectFolder folder;
    const struct
    {
        const char* file;
        bool complete;
    } cases[] = {{"complete-by-name.xml", true}, {"complete-by-project.xml", true}, {"project.xml", false}};
    for (const auto& c : cases)
    {
        CProjectPreloader preloader(false, enmNsForModuleRegionEntity);
        preloader.PreloadZurnProject(folder.File(c.file));
        EXPECT_EQ(c.complete, preloader.m_completeProjectFound) << c.file;
    }
    // The nested external-module of a.xml names a file that does not exist: it is not read.
    CProjectPreloader preloader(false, enmNsForModuleRegionEntity);
    preloader.PreloadZurnModules(folder.File("project.xml"), {folder.File("modules/a.xml")});
    EXPECT_EQ(3u, preloader.m_document.GetRootElement()->GetChildElementsCount());
    EXPECT_EQ("Propel", Str(preloader.GetLoadedModulesOrm()));

    CProjectPreloader none(false, enmNsForModuleRegionEntity);
    // A project that brings in no module values gives empty lists, not an error.
    none.PreloadZurnProject(folder.File("plain.xml"));
    EXPECT_EQ("", Str(none.GetLoadedModulesOrm()));
    EXPECT_EQ("", Str(none.GetLoadedModulesMvc()));
}

TEST(ProjectPreloader, ControlCommandsLaterWins)
{
    CProjectFolder folder;
    CProjectPreloader preloader(false, enmNsForModuleRegionEntity);
    preloader.PreloadZurnProject(folder.File("commands.xml"));
    EXPECT_EQ("second", Str(preloader.GetControlCommandIfExists(XString("twice"))));
    EXPECT_EQ("other text", Str(preloader.GetControlCommandIfExists(XString("other"))));
    EXPECT_EQ("", Str(preloader.GetControlCommandIfExists(XString("never"))));
    // An absent command and one with empty text both read as "", so this call is what tells them
    // apart.
    EXPECT_FALSE(preloader.HasControlCommand(XString("never")));

    // Checks the fixture itself with an independent tool: the file has to hold "twice" two times,
    // or the test for the later one winning would prove nothing. The three elements then leave two
    // entries, as the second "twice" replaces the first. The test needs xmllint on the machine.
    const stToolRun run =
        RunTool("xmllint", {"--xpath", "//maroka-control-command/@name", folder.Path("commands.xml")});
    ASSERT_EQ(0, run.exitCode);
    EXPECT_EQ(" name=\"twice\"\n name=\"twice\"\n name=\"other\"\n", run.output);
    EXPECT_EQ(2u, preloader.m_controlCommands.size());
}

// The two runs load the same old.xml. The steps zurn1:451 and include are expected with the flag
// off as well, while maroka:1583 and the removal of the root's version attribute come with the
// flag on.
TEST(ProjectPreloader, UpdateFlagDecidesOnlyTheRootFile)
{
    CProjectFolder folder;
    {
        // Each block has its own recording table, and its expected list holds the steps of that
        // block alone.
        CRecordingStepTable table;
        CProjectPreloader preloader(false, enmNsForModuleRegionEntity);
        preloader.PreloadZurnProject(folder.File("old.xml"));
        EXPECT_EQ((std::vector<std::string>{"zurn1:451", "include"}), RecordedSteps());
        EXPECT_TRUE(preloader.m_document.GetRootElement()->HasAttribute("version"));
    }
    {
        CRecordingStepTable table;
        CProjectPreloader preloader(true, enmNsForModuleRegionEntity);
        preloader.PreloadZurnProject(folder.File("old.xml"));
        EXPECT_EQ((std::vector<std::string>{"zurn1:451", "include", "maroka:1583"}), RecordedSteps());
        EXPECT_FALSE(preloader.m_document.GetRootElement()->HasAttribute("version"));
    }
    // The arranger runs whatever the flag.
    CProjectPreloader preloader(false, enmNsForModuleEntity);
    preloader.PreloadZurnProject(folder.File("uncategorized.xml"));
    EXPECT_EQ("module", Str(preloader.m_document.GetRootElement()->GetFirstChildElement()->GetName()));
}

TEST(ProjectPreloader, DocumentInMemoryIsCopied)
{
    CRecordingStepTable table;
    Velkor::CXmlManipulator source;
    // Build 1582 lies just below the step 1583, so exactly one step is due. The uncategorized
    // module shows that the copy is rearranged too, while the source has to read the same
    // afterwards.
    LoadText(source, "<maroka version=\"1.0.1582\" orm=\"Propel\"><uncategorized-module export-path=\"s\">"
                     "<entity name=\"A\"/></uncategorized-module></maroka>");
    const std::string before = DocumentText(source);
    CProjectPreloader preloader(true, enmNsForModuleRegionEntity);
    preloader.PreloadZurnProject(source);
    EXPECT_EQ(before, DocumentText(source));
    EXPECT_EQ((std::vector<std::string>{"maroka:1583"}), RecordedSteps());
    EXPECT_EQ("module", Str(preloader.m_document.GetRootElement()->GetFirstChildElement()->GetName()));
    EXPECT_EQ("Propel", Str(preloader.m_ormName));
    // The project came from memory, so there is no file path to keep.
    EXPECT_TRUE(preloader.m_projectFilePath.IsEmpty());
}

TEST(ProjectPreloader, FormatVersionsAreComparedAsAWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct
    {
        const char* version;
        bool newer;
    } cases[] = {
        {"1.1.3.1584", false}, {"1.1.3.56", false},    {"1.0.1582", false},  {"1.1.3", false},
        {"0.9.9.999", false},  {"1.1.3.1584a", false}, {"1.2.0.0", true},    {"3.0.0.0", true},
        {"9.9.9.9", true},     {"1.1.4.0", true},      {"1.1.3.1585", true}, {"1.1.3.1584.1", true},
        {"2.0", true},         {"1.1.1600", true},     {"1.0.1600", true},   {"99999999999999999999999.0", true},
    };
    for (const auto& c : cases)
    {
        const QString path = folder.path() + "/v.maroka";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("<?xml version=\"1.0\"?>\n<maroka version=\"") + c.version +
                   "\" orm=\"Doctrine2\">\n  <module name=\"M\"/>\n</maroka>\n");
        file.close();
        const std::string message = VkTest::MessageOf([&] {
            CProjectPreloader preloader(false, enmNsForModuleRegionEntity);
            preloader.PreloadZurnProject(CFilePath(path.toUtf8().constData()));
        });
        // The limit stands in this message and in the rows around it, so both have to follow when
        // the format gets a new top version.
        if (c.newer)
            EXPECT_EQ("The document was made by a newer version [" + std::string(c.version) +
                          "] of the format than this build reads (up to [1.1.3.1584])",
                      message)
                << c.version;
        else
            EXPECT_EQ("<no exception>", message) << c.version;
    }
}
