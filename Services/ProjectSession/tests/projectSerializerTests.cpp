// Opening project files into sessions over the shipped catalogue: the bundled sample with its
// module file, the frameworks and control commands the root carries, the modified flag, and the
// file a failure names.

#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/applicationConfigurations.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/tests/cfgProjectTestSupport.h"
#include "Logic/xmlSerialization/configurationLoaders/locators/gfsConfigurationLocator.h"
#include "Services/ProjectSession/tests/sessionStoreSupport.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "Services/ProjectSession/serviceDiagramGenerator.h"
#include "Services/ProjectSession/sessionServices.h"
#include "vkCore/vkDataStructures/smartObject/memoryManagers/graph/memoryManagerGraphImpl.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkLibraries/vkGfs/gfsFilePrefixHandler.h"
#include "testing/vkTestExceptions.h"
#include "testing/vkTestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Velkor;
using namespace ::Services;

namespace
{
// The sample is read in place from the source tree. The tests that save write to a path under
// m_folder or to a copy made there, so the shipped files stay as they are. The expected names and
// counts in the tests, such as six entities, follow from its content and change with it.
const std::string kSample = std::string(VK_SOURCE_DIR) + "/samples/shop/shop.maroka";

// A null text becomes the visible word "<null>", so a comparison fails with a readable value, and
// a null text stays distinct from an empty one. Building a std::string from a null pointer would
// be undefined behaviour.
std::string ShownText(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString());
}

// The application catalogue of the shipped data file on a store of its own.
class ProjectSerializer : public ::testing::Test
{
protected:
    ProjectSerializer()
        : m_data(std::string(VK_SOURCE_DIR) + "/vantor/data/Vantor.gfs.xml"), m_store("projectSerializer"),
          m_em(m_store), m_locator(m_data.Loader()), m_base(m_em, m_locator, m_files)
    {
        // The scripts of the configurations are read from the data file, as in the tool.
        m_files.RegisterPrefixHandler(new CGfsFilePrefixHandler(XString("gfs"), m_data.Loader()), true);
        // The catalogue has to be loaded before a project is opened, because a project's root
        // names its ORM and the loader checks that name against the known types. The flush ends
        // the set-up, ahead of the first SQL query of a test.
        XmlSerialization::InitMarokaStaticConfigurations(m_em);
        XmlSerialization::LoadMarokaCoreConfigurations(m_em, m_locator);
        m_em.Flush();
    }

    // Queries go straight to the store and bypass the model objects, so they show what was written
    // rather than what an object holds in memory. Each row comes back as one string with its
    // columns joined by "|", for example "Catalog|Product".
    std::vector<std::string> Rows(const char* sql) { return m_store.keeper.Rows(sql); }

    // Writes a document below the temporary folder and returns its full path. The name may contain
    // folders, as in "bad/module.xml". The file is closed when the function returns, so its text
    // is on disk before a caller opens it.
    std::string Write(const QString& name, const char* text)
    {
        const QString path = m_folder.filePath(name);
        // QFile does not create missing folders, so without this step opening a name such as
        // "own/shop.maroka" would fail.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        return path.toStdString();
    }

    // A store of its own with the catalogue, that a saved project is opened into again.
    struct CReopened
    {
        // Only the store and the entity manager are new here. The configuration locator and the
        // file access manager are borrowed from the fixture, which must therefore outlive this
        // object. Callers pass a store name of their own, different from the fixture's
        // "projectSerializer".
        CReopened(const char* name, ProjectSerializer& owner)
            : m_store(name), m_em(m_store), m_base(m_em, owner.m_locator, owner.m_files)
        {
            // These are the fixture's catalogue steps repeated for the new store, which starts
            // without the configurations. The "gfs" prefix handler needs no second registration,
            // since it sits in the shared file access manager.
            XmlSerialization::InitMarokaStaticConfigurations(m_em);
            XmlSerialization::LoadMarokaCoreConfigurations(m_em, owner.m_locator);
            m_em.Flush();
        }
        // Loading through this object's m_base puts the rows in its own store, so the fixture's
        // Rows does not see them. Query m_store.keeper of this object instead.
        Logic::XProjectSession Open(const std::string& file)
        {
            return CProjectSerializerService().LoadProject(m_base, CFilePath(file.c_str()), true);
        }
        // The order of these three fields matters: members are built in order of declaration, the
        // entity manager needs the store, and the session base needs the entity manager.
        ModelTest::CModelStore m_store;
        ModelTest::CModelEntityManager m_em;
        stProjectSessionCfgBase m_base;
    };

    // The declaration order carries the set-up. The locator needs the data file's loader, the
    // entity manager needs the store, and m_base takes the entity manager, the locator and
    // m_files, so it has to come after all of them. Destruction runs in reverse, so m_base goes
    // before the objects it was given.
    CfgProjectTest::CFixtureStore m_data;
    ModelTest::CModelStore m_store;
    ModelTest::CModelEntityManager m_em;
    XmlSerialization::CGfsConfigurationLocator m_locator;
    CFileAccessManager m_files;
    stProjectSessionCfgBase m_base;
    // The folder and everything the test wrote into it are removed when the fixture is destroyed,
    // so the tests need no clean-up of their own.
    QTemporaryDir m_folder;
};

TEST_F(ProjectSerializer, TheSampleOpensWithItsModuleFileUnmodified)
{
    Logic::XProjectSession session = CProjectSerializerService().LoadProject(m_base, CFilePath(kSample.c_str()), true);
    ASSERT_TRUE(session);
    OrmModel::XProject project = session->GetProject();
    ASSERT_FALSE(project.IsEmpty());
    EXPECT_EQ("Shop", ShownText(project->GetName()));
    EXPECT_EQ(kSample, ShownText(project->GetFullFileName()));
    OrmModel::XProjectCfg cfg = session->GetProjectCfg();
    EXPECT_EQ("Doctrine2", ShownText(cfg->GetOrm(false)->GetName()));
    // A root without an MVC still yields a configuration object here, the catalogue entry "Without
    // MVC", and not a null one.
    EXPECT_EQ("Without MVC", ShownText(cfg->GetMvc(false)->GetName())) << "the root names no MVC";

    EXPECT_EQ((std::vector<std::string>{"Catalog", "Sales"}), Rows("SELECT localName FROM Module ORDER BY 1"));
    // Both modules must arrive with their entities: two in Catalog, which the sample keeps in a
    // file of its own, and four in Sales. Together they are the six entities that the object
    // counts further down rely on.
    EXPECT_EQ((std::vector<std::string>{"Catalog|Category", "Catalog|Product", "Sales|Customer", "Sales|Invoice",
                                        "Sales|Order", "Sales|OrderItem"}),
              Rows("SELECT m.localName, e.localName FROM Entity e JOIN Module m ON m.id = e.module_id ORDER BY 1, 2"));
    EXPECT_EQ(std::vector<std::string>{"Billing"}, Rows("SELECT caption FROM Region"));
    EXPECT_EQ(std::vector<std::string>{"Totals include VAT"}, Rows("SELECT caption FROM Comment"));
    EXPECT_EQ(std::vector<std::string>{"27"}, Rows("SELECT COUNT(*) FROM Field"));
    // Index is a reserved word in SQL, so the table name has to be quoted.
    EXPECT_EQ(std::vector<std::string>{"3"}, Rows("SELECT COUNT(*) FROM \"Index\""));
    // The alias f is the entity an association starts from and t the one it points to, so
    // "Invoice|Order|bills" reads as Invoice bills Order. Swapped ends would show up here even
    // though the number of associations stayed the same.
    EXPECT_EQ((std::vector<std::string>{"Invoice|Order|bills", "Order|Customer|placed by", "OrderItem|Order|line of",
                                        "OrderItem|Product|sells", "Product|Category|shelved in"}),
              Rows("SELECT f.localName, t.localName, a.caption FROM Association a JOIN Entity f ON f.id = "
                   "a.fromEntity_id JOIN Entity t ON t.id = a.toEntity_id ORDER BY 1, 2"));
    // The unmodified state is checked in three places: the stored row, the project object, and the
    // object's data holder, which would report a change still waiting to be written. A load that
    // only reset the object would pass the second check and fail the first.
    EXPECT_EQ(std::vector<std::string>{"0"}, Rows("SELECT tmpModifiedFlag FROM Project"));
    EXPECT_EQ(0, project->GetTmpModifiedFlag());
    EXPECT_FALSE(project->GetDataHolder().IsModified(Orm::SerializeAll));
}

TEST_F(ProjectSerializer, ControlCommandsBecomeCustomParametersAndChooseTheNextLoadsArrangement)
{
    // A module of two namespaces still to arrange: the default arrangement gives each namespace a
    // region, "NS_FOR_ENTITY" none.
    const std::string twoNamespaces =
        Write("namespaced.maroka", "<maroka version='1.1.3.1584' orm='Doctrine2' name='N'>"
                                   "<uncategorized-module export-path='src'><entity name='\\App\\Shop\\Cart'/>"
                                   "<entity name='\\App\\Blog\\Post'/></uncategorized-module></maroka>");
    // The same command stands once below the root and once inside a module, with different values.
    // The second command, "other", has no part in the arrangement and shows that a name is carried
    // over as a plain parameter.
    const std::string withCommand =
        Write("command.maroka",
              "<maroka version='1.1.3.1584' orm='Doctrine2' name='C'>"
              "<maroka-control-command name='namespace-handling'>NS_FOR_MODULE_ENTITY</maroka-control-command>"
              "<maroka-control-command name='other'>x</maroka-control-command>"
              "<module name='Empty'>"
              "<maroka-control-command name='namespace-handling'>NS_FOR_ENTITY</maroka-control-command>"
              "</module></maroka>");

    CProjectSerializerService serializer;
    Logic::XProjectSession session = serializer.LoadProject(m_base, CFilePath(withCommand.c_str()), true);
    ASSERT_TRUE(session->HasCustomParam(XString("namespace-handling")));
    // Reading this parameter also removes it. The one for the namespaces is only tested for
    // presence, because it has to stay in the session for the next load to take it.
    EXPECT_EQ("x", ShownText(session->GetAndRemoveCustomParam(XString("other"))));
    const long long projectId = session->GetProjectId();
    // This overload loads into an existing session instead of creating one. That is how the
    // parameter left by the first document reaches the second, which contains no command itself.
    EXPECT_TRUE(serializer.LoadProject(session, CFilePath(twoNamespaces.c_str()), true, CFilePath()));
    EXPECT_FALSE(session->HasCustomParam(XString("namespace-handling"))) << "taken by the load";
    EXPECT_EQ(std::vector<std::string>{"0"}, Rows("SELECT COUNT(*) FROM Region")) << "arranged with setting 3";
    // The id is unchanged and there is still a single Project row, so the second load replaced the
    // content of the project and did not add another one beside it.
    EXPECT_EQ(projectId, session->GetProjectId()) << "loaded into the session's project";
    EXPECT_EQ(std::vector<std::string>{"1"}, Rows("SELECT COUNT(*) FROM Project"));
    // With no region to carry the namespace, each entity keeps it: "\App\Shop\Cart" is split into
    // the local name "Cart" and the local namespace "\App\Shop".
    EXPECT_EQ((std::vector<std::string>{"Cart|\\App\\Shop", "Post|\\App\\Blog"}),
              Rows("SELECT localName, localNamespace FROM Entity ORDER BY 1"));

    // The same document in a session without the command.
    Logic::XProjectSession plain = serializer.LoadProject(m_base, CFilePath(twoNamespaces.c_str()), true);
    // The table held no region after the previous load, so both rows stem from this one. They
    // prove that the setting did not leak from the earlier session into a new one on the same
    // base.
    EXPECT_EQ((std::vector<std::string>{"\\App\\Blog", "\\App\\Shop"}),
              Rows("SELECT namespace FROM Region ORDER BY 1"));
    EXPECT_FALSE(plain->HasCustomParam(XString("namespace-handling")));
}

// The file asks for Laravel while the configuration passed in comes from the Doctrine2 sample.
// Equal configuration ids show that the argument wins, and the project name "L" shows that the
// rest of the file was still read.
TEST_F(ProjectSerializer, AGivenConfigurationIsUsedWhateverTheFileNames)
{
    CProjectSerializerService serializer;
    Logic::XProjectSession first = serializer.LoadProject(m_base, CFilePath(kSample.c_str()), true);
    const std::string laravel = Write("laravel.maroka", "<maroka version='1.1.3.1584' orm='Laravel' name='L'>"
                                                        "<module name='M'><entity name='E'/></module></maroka>");
    Logic::XProjectSession second =
        CProjectSerializerService().LoadProject(m_base, first->GetProjectCfg(), CFilePath(laravel.c_str()), true);
    EXPECT_EQ(first->GetProjectCfgId(), second->GetProjectCfgId());
    EXPECT_EQ("L", ShownText(second->GetProject()->GetName()));
}

TEST_F(ProjectSerializer, AFailureNamesTheFileItConcerns)
{
    // The line breaks in this text are part of the test: the region element stands on the third
    // line, the line number expected below. Putting the text on one line would change the expected
    // location.
    const std::string module =
        Write("bad/module.xml", "<maroka version='1.1.3.1584'>\n<module name='M'/>\n<region caption='R'/>\n</maroka>");
    // The storage path is relative and is resolved against the folder of the root file, so
    // "module.xml" means "bad/module.xml".
    const std::string withBadModule = Write("bad/root.maroka", "<maroka version='1.1.3.1584' orm='Doctrine2' name='R'>"
                                                               "<external-module storage-path='module.xml'/></maroka>");
    const std::string unknownOrm = Write("orm.maroka", "<maroka version='1.1.3.1584' orm='Hibernate' name='H'/>");
    const std::string notXml = Write("broken.maroka", "<maroka version='1.1.3.1584'>\n<module name='M'>\n</maroka>\n");
    struct
    {
        std::string file;
        std::string message;
        std::string locationFile;
        long line;
    } cases[] = {
        {withBadModule, "Unknown element [region] found in external module file [" + module + "]", module, 3},
        {unknownOrm,
         "Unknown ORM type.Orm type [Hibernate] doesn't exists; the known ORM types: CakePHP, Doctrine, Doctrine2, "
         "Laravel, "
         "MongoDbOdm, Propel, \"Without ORM\"",
         unknownOrm, 0},
        {notXml, "XmlManipulator error, structured error handler", notXml, 3},
    };
    for (const auto& entry : cases)
    {
        try
        {
            CProjectSerializerService().LoadProject(m_base, CFilePath(entry.file.c_str()), true);
            // A non-fatal failure is used so that the remaining cases still run when one document
            // loads without an error.
            ADD_FAILURE() << entry.file << ": nothing raised";
        }
        catch (const CException& exception)
        {
            if (!entry.message.empty())
            {
                EXPECT_EQ(entry.message, ShownText(exception.GetMessage())) << entry.file;
            }
            EXPECT_EQ(entry.locationFile, ShownText(exception.GetLocationFile())) << entry.file;
            EXPECT_EQ(entry.line, exception.GetLocationLine()) << entry.file;
        }
    }
    // None of the three failed loads may leave a project row behind, including the first, which
    // fails only once the root has been read and its module file opened.
    EXPECT_EQ(std::vector<std::string>{"0"}, Rows("SELECT COUNT(*) FROM Project"));
}

// ---------------------------------------------------------------------------------------------
// Saving and attaching

TEST_F(ProjectSerializer, TheSampleSavesToItsFilesAndReopensAlike)
{
    Logic::XProjectSession session = CProjectSerializerService().LoadProject(m_base, CFilePath(kSample.c_str()), true);
    const std::string target = m_folder.filePath("saved/shop.maroka").toStdString();
    // A freshly opened project already has the flag at 0, so it is raised first. Otherwise the
    // check after saving would pass even if the save never touched it.
    session->GetProject()->SetTmpModifiedFlag(1);
    CProjectSerializerService().SaveProjectToSpecificFile(session, CFilePath(target.c_str()), false, false, true, true);
    // Saving to another folder takes the external module along: its file is written next to the
    // new root, and the reference in the root stays relative. The saved folder can therefore be
    // opened by itself, which the reopening below depends on.
    const std::string module = m_folder.filePath("saved/catalog.module.xml").toStdString();
    EXPECT_NE(VkTest::ReadFile(target).find("<external-module storage-path=\"catalog.module.xml\"/>"),
              std::string::npos);
    EXPECT_NE(VkTest::ReadFile(module).find("version=\"1.1.3.1584\""), std::string::npos);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(target + ".bak")));
    EXPECT_EQ(0, session->GetProject()->GetTmpModifiedFlag());

    // The script's form: every module inline, no visual data.
    const std::string inlined = m_folder.filePath("inline/shop.maroka").toStdString();
    CProjectSerializerService().SaveProjectToSpecificFile(session, CFilePath(inlined.c_str()), false, true, false,
                                                          false);
    // The whole folder listing is compared, so a module file written beside the root would fail
    // the test as well as a missing root.
    EXPECT_EQ(QDir(m_folder.filePath("inline")).entryList(QDir::Files), QStringList{"shop.maroka"});
    EXPECT_EQ(VkTest::ReadFile(inlined).find("visual-data"), std::string::npos);

    CReopened other("projectSerializerReopen", *this);
    other.Open(target);
    // The uuids are compared along with the names. A save that left them out, or a load that
    // handed out new ones, would still give equal names but not equal rows.
    EXPECT_EQ(Rows("SELECT m.localName, e.localName, e.uuid FROM Entity e JOIN Module m ON m.id = e.module_id "
                   "ORDER BY 1, 2"),
              other.m_store.keeper.Rows("SELECT m.localName, e.localName, e.uuid FROM Entity e JOIN Module m "
                                        "ON m.id = e.module_id ORDER BY 1, 2"));
}

// Returns the canonical form of a file, in which attribute order and the way an empty element is
// written no longer matter, so two saves can be compared as text. It needs the xmllint program on
// the search path and waits up to 60000 ms for it.
std::string Canonical(const QString& file)
{
    QProcess xmllint;
    xmllint.start("xmllint", {"--c14n", file});
    xmllint.waitForFinished(60000);
    // The exit code has to be checked, since two files that cannot be parsed would both give empty
    // output and compare as equal. The fatal ASSERT form is not possible in a function that
    // returns a value.
    EXPECT_EQ(xmllint.exitCode(), 0) << file.toStdString();
    return xmllint.readAllStandardOutput().toStdString();
}

// Documents of older formats, brought up to date once on opening: saved, they reopen with no
// update step and save again alike.
TEST_F(ProjectSerializer, OldFormatDocumentsSavedOnceReopenWithNoUpdateStepAndSaveAlike)
{
    const std::string documents = std::string(VK_SOURCE_DIR) + "/Logic/xmlSerialization/tests/data/updater/documents";
    // The Laravel document with the catalogue's names of its MVC and its import format.
    std::string laravel = VkTest::ReadFile(documents + "/maroka-1000-laravel.before.xml");
    // The lengths are those of the replaced texts with their quotes: mvc="Other" has 11 characters
    // and "LaravelMigrations" has 19. If the source document stops containing one of them, find
    // returns npos and replace throws std::out_of_range, so the test cannot go on with an
    // unadapted document.
    laravel.replace(laravel.find("mvc=\"Other\""), 11, "mvc=\"Other MVC\"");
    laravel.replace(laravel.find("\"LaravelMigrations\""), 19, "\"eloquent\"");
    const std::string laravelFile = Write("laravel/maroka-1000-laravel.xml", laravel.c_str());
    try
    {
        for (const std::string& source : {documents + "/zurn1/project.xml", laravelFile})
        {
            const QString name = QFileInfo(QString::fromStdString(source)).baseName();
            // Saves under a folder named after the source and the round, and returns that folder.
            // The root is named project.xml in each case, so the files of round A and round B have
            // the same relative paths. For the Laravel source the folders are
            // "maroka-1000-laravel/A" and "maroka-1000-laravel/B".
            auto save = [&](Logic::XProjectSession session, const char* folder) {
                const std::string target = m_folder.filePath(name + "/" + folder + "/project.xml").toStdString();
                CProjectSerializerService().SaveProjectToSpecificFile(session, CFilePath(target.c_str()), false, false,
                                                                      true, false);
                return m_folder.filePath(name + "/" + folder);
            };
            const QString first =
                save(CProjectSerializerService().LoadProject(m_base, CFilePath(source.c_str()), true), "A");
            // A separate store makes the second opening independent of the first: what it knows
            // about the project can only come from the files saved in folder A.
            CReopened other(("oldFormatReopen" + name).toStdString().c_str(), *this);
            // The collector is created after the first load on purpose. That load does bring the
            // old document up to date, and its messages must not be counted with those of the
            // reopening.
            SessionStoreTest::CProgressTexts progress;
            const QString second = save(other.Open((first + "/project.xml").toStdString()), "B");
            const std::vector<std::string>& status = progress.m_texts;
            auto seen = [&](const char* text) {
                return std::count_if(status.begin(), status.end(),
                                     [&](const std::string& t) { return t.find(text) != std::string::npos; });
            };
            EXPECT_EQ(seen("Updating Maroka project"), 0) << source;
            // This is the counterpart of the check for zero: some progress text must have been
            // collected, or the absence of update messages would prove nothing.
            EXPECT_GT(seen("Updating project file"), 0) << source;

            int files = 0;
            // The files of the first save are walked and each is compared with the file of the
            // same relative path in the second. The count is kept because an empty folder would
            // skip the loop and pass without a comparison.
            for (QDirIterator it(first, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); ++files)
            {
                const QString file = QDir(first).relativeFilePath(it.next());
                EXPECT_EQ(Canonical(first + "/" + file), Canonical(second + "/" + file))
                    << source << " " << file.toStdString();
            }
            EXPECT_GE(files, 1) << source;
        }
    }
    catch (const CException& e)
    {
        FAIL() << e.GetDiagnosticInformation().GetString();
    }
}

TEST_F(ProjectSerializer, SaveProjectWritesTheProjectsOwnFilesAndANullSessionIsRefused)
{
    EXPECT_THROW(CProjectSerializerService().SaveProjectToSpecificFile(Logic::XProjectSession(), CFilePath("x.maroka"),
                                                                       false, false, true, false),
                 CException);
    // The root and its module file are copied together, because the root refers to the module by a
    // relative path. SaveProject takes no path and writes back to where the project was opened,
    // which would otherwise be the shipped sample.
    const std::string own = Write("own/shop.maroka", VkTest::ReadFile(kSample).c_str());
    Write("own/catalog.module.xml",
          VkTest::ReadFile(std::string(VK_SOURCE_DIR) + "/samples/shop/catalog.module.xml").c_str());
    Logic::XProjectSession session = CProjectSerializerService().LoadProject(m_base, CFilePath(own.c_str()), true);
    EXPECT_TRUE(CProjectSerializerService().SaveProject(session));
    // Uuids are looked for in the root and in the module file, so a save that rewrote only the
    // root would not be enough.
    EXPECT_NE(VkTest::ReadFile(own).find("uuid=\""), std::string::npos);
    EXPECT_NE(VkTest::ReadFile(m_folder.filePath("own/catalog.module.xml").toStdString()).find("uuid=\""),
              std::string::npos);
    // Unlike the save to a new folder, this one replaces existing files, and even so no backup may
    // remain beside the root.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(own + ".bak")));
}

TEST_F(ProjectSerializer, AttachingModuleFilesChecksTheirFrameworksAndRefusesWholeProjects)
{
    Logic::XProjectSession session = CProjectSerializerService().LoadProject(m_base, CFilePath(kSample.c_str()), true);
    // This file is acceptable because it names the project's own ORM and its root has no project
    // name. It gives no MVC, which fits a project that is set to "Without MVC".
    const std::string module = Write("extra.module.xml", R"(<maroka version="1.1.3.1584" orm="Doctrine2">
      <module name="Extra" namespace="\Shop\Extra"><entity name="Coupon"><field name="id"/></entity></module>
    </maroka>)");
    try
    {
        CProjectSerializerService().AttachMarokaModuleFile(session, CFilePath(module.c_str()));
    }
    catch (const CException& e)
    {
        FAIL() << e.GetDiagnosticInformation().GetString();
    }
    EXPECT_EQ((std::vector<std::string>{"Catalog", "Extra", "Sales"}), Rows("SELECT localName FROM Module ORDER BY 1"));
    EXPECT_EQ((std::vector<std::string>{"Shop"}), Rows("SELECT name FROM Project"));

    const std::string other = Write("other.module.xml", R"(<maroka version="1.1.3.1584" orm="Propel" mvc="Symfony">
      <module name="Other"/></maroka>)");
    // A framework missing from the file is shown as "(NULL)" in the message, while the project's
    // side shows the catalogue name "Without MVC". The case differs from the previous one only in
    // that.
    const std::string ormOnly = Write("ormOnly.module.xml", R"(<maroka version="1.1.3.1584" orm="Propel">
      <module name="OrmOnly"/></maroka>)");
    // The ORM matches the project here, so the framework check has nothing to object to. What sets
    // this root apart from the accepted file is its name attribute, which marks a complete
    // project.
    const std::string whole = Write("whole.xml", R"(<maroka version="1.1.3.1584" orm="Doctrine2" name="Whole">
      <module name="Whole"/></maroka>)");
    const std::string otherFramework = "You're trying to attach a module with different ORM/MVC framework than your "
                                       "project is using.\nModule settings: ORM is [Propel] and MVC is [";
    const struct
    {
        std::string file;
        const char* field;
        std::string message;
    } refusals[] = {
        {other, "mvc-orm", otherFramework + "Symfony]\nProject settings: ORM is [Doctrine2] and MVC is [Without MVC]"},
        {ormOnly, "mvc-orm", otherFramework + "(NULL)]\nProject settings: ORM is [Doctrine2] and MVC is [Without MVC]"},
        {whole, "path",
         "You're trying to attach complete Maroka project. This isn't allowed operation.\nIf you want to share part of "
         "your model among multiple projects, you need to split \nyour project to several modules first. Use Module "
         "settings->Files&Export->Store in External File.\n"},
    };
    for (const auto& refusal : refusals)
    {
        try
        {
            // A refusal arrives as a thrown validator result and not as a CException, so a handler
            // for CException alone would not see it. Its items carry the field name that the
            // message belongs to.
            CProjectSerializerService().AttachMarokaModuleFile(session, CFilePath(refusal.file.c_str()));
            ADD_FAILURE() << "attached " << refusal.file;
        }
        catch (XValidatorResult& result)
        {
            // The count is a fatal check because the next line takes the first item, and front on
            // an empty list is undefined.
            ASSERT_EQ(1u, result->GetValidationItems().size()) << refusal.file;
            const auto& item = result->GetValidationItems().front();
            EXPECT_EQ(Controllers::enmValidationError, item.m_level) << refusal.file;
            EXPECT_EQ(refusal.field, ShownText(item.m_fieldName)) << refusal.file;
            EXPECT_EQ(refusal.message, ShownText(item.m_message)) << refusal.file;
        }
    }
    // The list is the same as after the one successful attach, so none of the refused files left a
    // module behind.
    EXPECT_EQ((std::vector<std::string>{"Catalog", "Extra", "Sales"}), Rows("SELECT localName FROM Module ORDER BY 1"));
}

// A document held in memory is attached without the framework and whole-project checks; what
// would overwrite the open project (root attributes, its ORM attributes, module positions) is
// stripped first.
TEST_F(ProjectSerializer, AttachingADocumentInMemoryStripsWhatWouldOverwriteTheProject)
{
    Logic::XProjectSession session = CProjectSerializerService().LoadProject(m_base, CFilePath(kSample.c_str()), true);
    // The values are taken before attaching, because the document carries its own name and
    // description and both would show here if they reached the project.
    const std::vector<std::string> project = Rows("SELECT name, description FROM Project");
    Velkor::CXmlManipulator document;
    // The ORM differs from the project's and the root has a name. As a file this document would be
    // refused on both counts, which makes it a proof that the in-memory path skips those checks.
    ASSERT_TRUE(document.LoadFromBuffer(XString(R"(<maroka version="1.1.3.1584" orm="Propel" name="Other"
        description="Another project"><orm-attributes><attribute name="namespace">\Other</attribute></orm-attributes>
      <module name="Extra" namespace="\Shop\Extra"><entity name="Coupon"><field name="id"/></entity></module>
      <visual-data><module uuid="x" position-x="70" position-y="80" bk-color="#FF0000"/></visual-data>
    </maroka>)"),
                                        CFilePath()));
    try
    {
        EXPECT_TRUE(CProjectSerializerService().AttachMarokaModuleFile(session, document, true));
    }
    catch (const CException& e)
    {
        FAIL() << e.GetDiagnosticInformation().GetString();
    }
    EXPECT_EQ((std::vector<std::string>{"Catalog", "Extra", "Sales"}), Rows("SELECT localName FROM Module ORDER BY 1"));
    EXPECT_EQ(std::vector<std::string>{"Extra|Coupon"},
              Rows("SELECT m.localName, e.localName FROM Entity e JOIN Module m ON m.id = e.module_id WHERE "
                   "m.localName = 'Extra'"));
    EXPECT_EQ(project, Rows("SELECT name, description FROM Project"));
}

TEST_F(ProjectSerializer, TheAttachHelperStripsTheRootItsOrmAttributesAndModulePositions)
{
    Velkor::CXmlManipulator document;
    ASSERT_TRUE(document.LoadFromBuffer(XString(R"(<maroka version="1" orm="Propel" name="P" description="d">
      <orm-attributes><attribute name="a">1</attribute></orm-attributes><orm-attributes><attribute name="b"/></orm-attributes>
      <module name="M"><orm-attributes><attribute name="c"/></orm-attributes></module>
      <visual-data><module uuid="u" position-x="1" position-y="2" bk-color="#FFFFFF"/><entity uuid="e" position-x="3"/></visual-data>
      <region><visual-data><module uuid="v" position-y="4"/></visual-data></region></maroka>)"),
                                        CFilePath()));
    // The helper changes the document in place. It drops the attributes of the root, version
    // included, and the first orm-attributes element directly below it: "a" goes, while "b" and
    // the module's own "c" stay. Module positions are removed at any depth tested, also inside the
    // region, but the module's colour and the entity's position are kept.
    EXPECT_TRUE(CProjectSerializerService().AttachMarokaModuleHelper(document));
    const XString text = document.GetRootElement()->SaveNodeToBuffer(true);
    EXPECT_EQ("<maroka><orm-attributes><attribute name=\"b\"/></orm-attributes><module name=\"M\"><orm-attributes>"
              "<attribute name=\"c\"/></orm-attributes></module><visual-data><module uuid=\"u\" bk-color=\"#FFFFFF\"/>"
              "<entity uuid=\"e\" position-x=\"3\"/></visual-data><region><visual-data><module uuid=\"v\"/>"
              "</visual-data></region></maroka>",
              ShownText(text));

    // Searching backwards from position 0 can only match at the very start, so the result is 0
    // when the message begins with this text and npos otherwise.
    Velkor::CXmlManipulator empty;
    // The document's own check names the missing root.
    EXPECT_EQ(0u, VkTest::MessageOf([&] {
                      CProjectSerializerService().AttachMarokaModuleHelper(empty);
                  }).rfind("Check failed: GetRootElement", 0));
}

// The project written into a document, with or without its visual data; the project counts as
// saved afterwards although no file was written.
TEST_F(ProjectSerializer, SavingToADocumentWritesTheProjectAndMarksItUnmodified)
{
    // The entity and module positions are there so that visual data exists to be written or left
    // out. Without them the search for the visual-data element could come out empty for both
    // settings.
    const std::string own = Write("doc/shop.maroka", R"(<maroka version="1.1.3.1584" orm="Doctrine2" name="Shop">
      <module name="Sales" namespace="\Shop\Sales" uuid="m-1"><entity name="Customer" uuid="e-1">
      <field name="id" type="integer" primary="true" uuid="f-1"/></entity><entity name="Order" uuid="e-2"/>
      <entity name="OrderItem" uuid="e-3"/></module><module name="Catalog" namespace="\Shop\Catalog" uuid="m-2">
      <entity name="Product" uuid="e-4"/></module>
      <visual-data><entity uuid="e-1" position-x="120" position-y="80"/><module uuid="m-1" position-x="20" position-y="30"/>
      </visual-data></maroka>)");
    Logic::XProjectSession session = CProjectSerializerService().LoadProject(m_base, CFilePath(own.c_str()), true);
    const QDir folder(m_folder.filePath("doc"));
    const QStringList before = folder.entryList(QDir::Files);
    for (bool withoutVisualData : {true, false})
    {
        // The stored row and the object are raised separately, and again in each round, since the
        // save of the previous round has cleared both. Each of the two checks at the end then
        // proves a reset of its own.
        Rows("UPDATE Project SET tmpModifiedFlag = 1");
        session->GetProject()->SetTmpModifiedFlag(1);
        Velkor::CXmlManipulator document;
        EXPECT_TRUE(CProjectSerializerService().SaveProjectToXmlManipulator(session, document, withoutVisualData));
        Velkor::XmlElement root = document.GetRootElement();
        ASSERT_TRUE(root);
        EXPECT_EQ("maroka", ShownText(root->GetName()));
        EXPECT_EQ("Shop", ShownText(root->GetAttribute("name")));
        const std::string text = ShownText(root->SaveNodeToBuffer(true));
        for (const char* entity : {"\"Customer\"", "\"Product\"", "\"OrderItem\""})
            EXPECT_NE(text.find(entity), std::string::npos) << entity;
        // Both sides are booleans: the element must be absent exactly when the visual data was
        // declined, so one line covers both rounds.
        EXPECT_EQ(withoutVisualData, text.find("<visual-data") == std::string::npos) << withoutVisualData;
        EXPECT_EQ(std::vector<std::string>{"0"}, Rows("SELECT tmpModifiedFlag FROM Project")) << withoutVisualData;
        EXPECT_EQ(0, session->GetProject()->GetTmpModifiedFlag());
    }
    EXPECT_EQ(before, folder.entryList(QDir::Files)) << "nothing is written to disk";
}

// Every operation of the serializer refuses a null session with a message of its own.
TEST_F(ProjectSerializer, EveryOperationRefusesANullSession)
{
    // A default-constructed session is the null session. It is const, so it stays null through all
    // the calls.
    const Logic::XProjectSession none;
    CProjectSerializerService service;
    Velkor::CXmlManipulator document;
    Velkor::vkListPaths files{CFilePath("m.xml")};
    XString message;
    bool offer = false;
    // The calls are stored as functions, so nothing runs while the table is built and each one is
    // run by itself in the loop. The save operations share one wording that quotes the target
    // path, and the brackets are empty where the caller gives no path.
    const struct
    {
        const char* message;
        std::function<void()> call;
    } cases[] = {
        {"Can't save project to [x.maroka] from a NULL project session",
         [&] { service.SaveProjectToSpecificFile(none, CFilePath("x.maroka"), false, false, true, false); }},
        {"Can't save project to [] from a NULL project session", [&] { service.SaveProject(none); }},
        {"Can't save project to [] from a NULL project session",
         [&] { service.SaveProjectToXmlManipulator(none, document, true); }},
        {"Can't attach module files to a NULL project session", [&] { service.AttachMarokaModuleFile(none, files); }},
        {"Can't attach module files to a NULL project session",
         [&] { service.AttachMarokaModuleFile(none, CFilePath("m.xml")); }},
        {"Can't attach modules to a NULL project session",
         [&] { service.AttachMarokaModuleFile(none, document, true); }},
        {"Can't reset the modified flag of a NULL project session", [&] { service.ResetProjectModifiedFlag(none); }},
        {"Can't configure a NULL project session",
         [&] { service.ConfigureProjectViaSwitches(none, stProjectConfigureSwitches{true}); }},
        {"Can't test whether a NULL project session can be exported",
         [&] { service.TestIfProjectCanBeExported(none, message, offer); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.message, VkTest::MessageOf(c.call));
}
} // namespace

// A project kept to the process end outlives its session with all its objects, and a load
// without it leaves nothing behind once its session goes; letting go of the kept projects frees
// them.
TEST_F(ProjectSerializer, AProjectKeptToTheProcessEndOutlivesItsSession)
{
    // The counter covers the CEntity objects alive in the whole process and not just those of this
    // fixture. The tests therefore take a starting value and compare differences with it.
    const auto entities = [] {
        return SmartObject3::CMemoryManagerGraphImpl::Instance().ObjectsCount(typeid(OrmModel::CEntity));
    };
    const size_t before = entities();
    {
        CReopened other("projectSerializerUnkept", *this);
        // The session returned by Open is a temporary and ends with this statement. The count is
        // taken while the store and the entity manager still exist, so it shows that they do not
        // keep the project's entities alive.
        ASSERT_TRUE(other.Open(kSample));
        EXPECT_EQ(before, entities()) << "an unkept project goes with its session";
    }
    // The setting is static and therefore outlives the test. It has to be switched off at the end,
    // or later tests would go on keeping projects and count objects that are not their own.
    CProjectSerializerService::SetKeepLoadedProjectsToProcessEnd(true);
    ASSERT_TRUE(CProjectSerializerService().LoadProject(m_base, CFilePath(kSample.c_str()), true));
    EXPECT_EQ(before + 6, entities());
    // The earlier load went into the store of the other object, so these six rows belong to the
    // kept project alone.
    EXPECT_EQ(std::vector<std::string>{"6"}, Rows("SELECT COUNT(*) FROM Entity"));
    CProjectSerializerService::SetKeepLoadedProjectsToProcessEnd(false);
    EXPECT_EQ(before, entities());
}

// An export that lets go of the model objects frees the kept project before the diagram is read,
// keeps every row and draws what an export holding the objects draws; a later load is still kept.
TEST_F(ProjectSerializer, AnExportLetsGoOfTheKeptProjectAndDrawsItAlike)
{
    const auto entities = [] {
        return SmartObject3::CMemoryManagerGraphImpl::Instance().ObjectsCount(typeid(OrmModel::CEntity));
    };
    const size_t before = entities();
    CProjectSerializerService::SetKeepLoadedProjectsToProcessEnd(true);
    Logic::XProjectSession session = CProjectSerializerService().LoadProject(m_base, CFilePath(kSample.c_str()), true);
    ASSERT_TRUE(session);
    ASSERT_EQ(before + 6, entities());
    stGenerateDiagramSettings settings;
    settings.m_banner = false;
    settings.m_releaseModelObjects = true;
    const QString released = m_folder.filePath("released.png");
    // The generator receives the entity manager and the project id, not the session, so it can
    // read the project from the stored rows after the objects have been let go.
    DiagramGenerator::GenerateProjectDiagram(m_em, static_cast<long>(session->GetProjectId()),
                                             CFilePath(released.toUtf8().constData()), settings);
    // The session variable is still in scope at this point, yet the count is back at its starting
    // value. Holding a session is therefore no guarantee that the project's objects survive such
    // an export.
    EXPECT_EQ(before, entities()) << "neither the kept project nor the objects the diagram load read stay";
    EXPECT_EQ(std::vector<std::string>{"6"}, Rows("SELECT COUNT(*) FROM Entity"));

    {
        CReopened other("projectSerializerExportHeld", *this);
        Logic::XProjectSession held = other.Open(kSample);
        ASSERT_TRUE(held);
        EXPECT_EQ(before + 6, entities()) << "a load after the release is kept";
        // The same sample is drawn from a second store with the release switched off. All other
        // settings stay equal, so any difference between the pictures would come from the release.
        settings.m_releaseModelObjects = false;
        const QString kept = m_folder.filePath("kept.png");
        DiagramGenerator::GenerateProjectDiagram(other.m_em, static_cast<long>(held->GetProjectId()),
                                                 CFilePath(kept.toUtf8().constData()), settings);
        EXPECT_EQ(before + 6, entities());
        const QImage withObjects(kept, "PNG");
        const QImage withoutObjects(released, "PNG");
        // Two null images compare as equal, so at least one has to be known to have loaded. If
        // only the other failed to load, the comparison below would report it.
        ASSERT_FALSE(withObjects.isNull());
        EXPECT_EQ(withObjects, withoutObjects);
    }
    CProjectSerializerService::SetKeepLoadedProjectsToProcessEnd(false);
    // The second project is still kept after its session and its store have gone out of scope.
    // Switching the setting off is what frees it and brings the count back.
    EXPECT_EQ(before, entities());
}
