// The configuration of a session's frameworks, assembled from the test store's documents.

#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CDataType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/CScriptFileRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CScriptHook.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplate.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/applicationConfigurations.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgProject/tests/cfgProjectTestSupport.h"
#include "Services/ProjectSession/sessionServices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace ::Services;

namespace
{
// A null string becomes "<null>" and an empty one stays "", so the comparisons below can tell the
// two apart and a failure message shows which it was.
std::string Str(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString());
}

// A locator over a packed store, and the application catalogue read from it.
struct stConfigurationStore
{
    // The catalogue comes from the core files, the session's documents from the session files.
    stConfigurationStore(const char* name, CfgProjectTest::CFixtureStore& coreFiles,
                         CfgProjectTest::CFixtureStore& sessionFiles)
        : store(name), em(store), locator(sessionFiles.Loader())
    {
        // Both loaders write through the same entity manager, and the flush after them sends what
        // is still pending to the store before a test asks for a session.
        XmlSerialization::InitMarokaStaticConfigurations(em);
        // This locator is a temporary that ends with the statement. The member `locator` covers
        // the session files instead, so the catalogue can come from one set of documents and the
        // sessions from another.
        XmlSerialization::LoadMarokaCoreConfigurations(em,
                                                       XmlSerialization::CGfsConfigurationLocator(coreFiles.Loader()));
        em.Flush();
    }
    Logic::XProjectSessionEnvironment Environment()
    {
        // Each call wraps a new environment around the same entity manager, file manager and
        // locator, so sessions created through separate calls still write to one store.
        return Logic::XProjectSessionEnvironment(new Logic::CProjectSessionEnvironment(em, application, locator));
    }
    // Members are constructed in declaration order: `em` is built from `store`, so `store` has to
    // stay above it. On destruction the entity manager goes first.
    ModelTest::CModelStore store;
    ModelTest::CModelEntityManager em;
    XmlSerialization::CGfsConfigurationLocator locator;
    Velkor::CFileAccessManager application;
};

// GoogleTest builds a new fixture object for each test, so the catalogue is loaded again every
// time. Here the core and the session documents come from the same packed store; the last test of
// the file separates them.
class ProjectConfigurationService : public ::testing::Test
{
protected:
    CfgProjectTest::CFixtureStore m_files{std::string(VK_TEST_STORE_DESCRIPTOR)};
    // Takes `m_files` twice, as core and as session files, so it must be declared after it.
    stConfigurationStore m_store{"projectConfigurationService", m_files, m_files};
    CProjectConfigurationService m_service;
};

TEST_F(ProjectConfigurationService, ThePairOfTheNamesIsFilledFromTheStoreAndFlushed)
{
    // An empty MVC name selects the pseudo framework "Without MVC", just as a null name does in
    // the next test.
    OrmModel::XProjectCfg cfg = m_service.LoadAndCreateProjectConfiguration(m_store.Environment(), "Test", "");
    ASSERT_FALSE(cfg.IsEmpty());
    EXPECT_EQ(Str(cfg->GetOrm(false)->GetName()), "Test");
    EXPECT_EQ(Str(cfg->GetMvc(false)->GetName()), "Without MVC");
    EXPECT_EQ(Str(cfg->GetScriptFunctionImport()), "TestImportProject");
    EXPECT_EQ(Str(cfg->GetScriptFunctionFileScanner()), "TestScanFiles");

    // Read back from the store: the rows were written.
    OrmModel::RepositoryList repositories(m_store.em);
    std::vector<std::string> scripts;
    for (const XString& name : repositories.GetScriptFileRepository().GetListOfScriptFiles(cfg->GetId()))
        scripts.push_back(Str(name));
    // The global section's importer scripts come first.
    EXPECT_EQ(scripts, (std::vector<std::string>{"gfs://Scripts/Database/testDatabaseImport.js",
                                                 "gfs://Scripts/Test/testCommon.js", "gfs://Scripts/Test/testImport.js",
                                                 "gfs://Scripts/Test/testExport.js"}));
    // The set drops order and duplicates, so this checks which type names are present. The scripts
    // above are compared as a vector because their order matters.
    std::set<std::string> types;
    OrmModel::XDataTypeArray dataTypes = cfg->GetDataTypes(true);
    for (size_t i = 0; i < dataTypes->size(); ++i)
        types.insert(Str(dataTypes->GetAt(i)->GetName()));
    EXPECT_EQ(types, (std::set<std::string>{"boolean", "datetime", "decimal", "integer", "string", "text"}));
    EXPECT_EQ(cfg->GetScriptHook(true)->size(), 4u);
}

TEST_F(ProjectConfigurationService, NullNamesArePseudoFrameworksAndUnknownNamesReportTheOrmFirst)
{
    // This configuration is used again at the end of the test, where its MVC framework serves as
    // the valid half of a pair.
    OrmModel::XProjectCfg cfg = m_service.LoadAndCreateProjectConfiguration(m_store.Environment(), nullptr, nullptr);
    EXPECT_EQ(Str(cfg->GetOrm(false)->GetName()), "Without ORM");
    EXPECT_EQ(Str(cfg->GetMvc(false)->GetName()), "Without MVC");

    struct stCase
    {
        const char* orm;
        const char* mvc;
        const char* message;
    };
    // In the first case both names are unknown and only the ORM is reported, which shows that it
    // is looked up before the MVC. The second case needs a known ORM, "Test", to get as far as the
    // MVC lookup. Both messages list the known names, with the pseudo framework in quotes at the
    // end.
    for (const stCase& c :
         {stCase{"x", "y",
                 "Unknown ORM type.Orm type [x] doesn't exists; the known ORM types: Test, Test2, \"Without ORM\""},
          stCase{"Test", "y",
                 "Unknown MVC type. Mvc type [y] doesn't exists; the known MVC types: TestMvc, \"Without MVC\""}})
    {
        EXPECT_EQ(CfgProjectTest::Raised([&] {
                      m_service.LoadAndCreateProjectConfiguration(m_store.Environment(), c.orm, c.mvc);
                  }).message,
                  c.message);
    }
    // The `L` suffixes make the arguments ids rather than names. Again both are unknown and the
    // ORM is the one reported, this time without a list of known types.
    EXPECT_EQ(CfgProjectTest::Raised([&] {
                  m_service.LoadAndCreateProjectConfiguration(m_store.Environment(), 99999L, 99998L);
              }).message,
              "Unknown ORM type. Orm id [99999] doesn't exists");
    // An empty ORM handle is an error, unlike a null ORM name, which stands for "Without ORM". The
    // MVC handle is valid, so the ORM is the sole cause of the failure.
    EXPECT_EQ(CfgProjectTest::Raised([&] {
                  m_service.LoadAndCreateProjectConfiguration(m_store.Environment(), OrmModel::XOrmFramework(),
                                                              cfg->GetMvc(false));
              }).message,
              "Can't use NULL ORM framework");
}

TEST_F(ProjectConfigurationService, TwoSessionsOfOnePairGetTwoRowsAndIdsFindTheSamePair)
{
    OrmModel::XProjectCfg first = m_service.LoadAndCreateProjectConfiguration(m_store.Environment(), "Test", "TestMvc");
    // The ids are taken from the configuration made by name, so the second call must resolve them
    // back to the same two frameworks.
    const long ormId = first->GetOrmFrameworkId();
    const long mvcId = first->GetMvcFrameworkId();
    OrmModel::XProjectCfg second = m_service.LoadAndCreateProjectConfiguration(m_store.Environment(), ormId, mvcId);
    // Each session gets a configuration row of its own, even when the pair is the same; the row is
    // not shared by pair.
    EXPECT_NE(first->GetId(), second->GetId());
    EXPECT_EQ(Str(second->GetMvc(false)->GetName()), "TestMvc");
    // The function name shows that the second row was filled too, and not just linked to its
    // frameworks.
    EXPECT_EQ(Str(second->GetScriptFunctionExport()), "TestExportProject");
}

TEST(ProjectConfigurationServiceDocuments, AMalformedThirdDocumentNamesItselfAndAnEmptyLocatorGivesAnEmptyRow)
{
    // Documents a and b are well formed and both describe "Test"; only c is broken, by an element
    // that is never closed. The error therefore has to single out the third document after two
    // good ones.
    CfgProjectTest::CFixtureStore files(
        {{"Configurations/a.maroka.cfg.xml", "<maroka-cfg><orm-configuration "
                                             "name=\"Test\"/></maroka-cfg>"},
         {"Configurations/b.maroka.cfg.xml", "<maroka-cfg><orm-configuration name=\"Test\"><data-types><data-type "
                                             "name=\"integer\"/></data-types></orm-configuration></maroka-cfg>"},
         {"Configurations/c.maroka.cfg.xml", "<maroka-cfg><broken></maroka-cfg>"}});
    // The core files stay intact, so the catalogue loads and "Test" is a known framework; the
    // failure can only come from the session's documents.
    CfgProjectTest::CFixtureStore core(std::string(VK_TEST_STORE_DESCRIPTOR));
    stConfigurationStore store("projectConfigurationServiceBroken", core, files);
    CProjectConfigurationService service;
    try
    {
        service.LoadAndCreateProjectConfiguration(store.Environment(), "Test", nullptr);
        // Reached only when the call returns normally, so a missing exception fails the test
        // instead of passing unnoticed.
        ADD_FAILURE() << "nothing raised";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ(Str(e.GetExceptionOwner()), "Can't load configuration xml file");
        // Only the file name is looked for, since the location may hold more than that; the full
        // text is printed on failure.
        EXPECT_NE(Str(e.GetLocationFile()).find("c.maroka.cfg.xml"), std::string::npos) << Str(e.GetLocationFile());
    }

    // The one file here is not a configuration document, so the locator has nothing to load, yet a
    // configuration is still returned.
    CfgProjectTest::CFixtureStore nothing(std::map<std::string, std::string>{{"readme.txt", "no configuration here"}});
    stConfigurationStore empty("projectConfigurationServiceEmpty", core, nothing);
    OrmModel::XProjectCfg cfg = service.LoadAndCreateProjectConfiguration(empty.Environment(), nullptr, nullptr);
    ASSERT_FALSE(cfg.IsEmpty());
    EXPECT_TRUE(cfg->GetDataTypes(true)->empty());
    // Either null or empty is accepted. The null check is needed because `Str` turns null into
    // "<null>", which is not empty.
    EXPECT_TRUE(cfg->GetScriptFunctionImport().IsNull() || Str(cfg->GetScriptFunctionImport()).empty());
}
} // namespace
