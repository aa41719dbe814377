// The application-configuration loader and the start-up steps over fixture stores and the
// shipped application data file, on a unique in-memory model store.
#include "EditorBase/OrmModel/tests/modelTestSupport.h"

#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrm.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrmRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CNewProjectImporter.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CNewProjectImporterRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmAndExtension.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmAndExtensionRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFrameworkRepository.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/cfgApplication.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/applicationConfigurations.h"
#include "Logic/xmlSerialization/configurationLoaders/cfgApplication/tests/cfgFixtureStore.h"
#include "Logic/xmlSerialization/configurationLoaders/locators/gfsConfigurationLocator.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkLibraries/vkGfs/gfsLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace ModelTest;

namespace
{
using CfgFixture::CFixtureStore;

// Runs the two start-up steps every loading test here shares: the built-in rows first, then the
// documents the locator finds in the packed store. An exception from either step passes through to
// the caller, which the malformed-document test relies on.
void StartUp(CModelEntityManager& em, Velkor::CGfsLoader& loader)
{
    // Comes first so that the "Without ORM" and "Without MVC" rows take the lowest ids. The tests
    // order by id and expect these rows ahead of anything a document adds.
    XmlSerialization::InitMarokaStaticConfigurations(em);
    XmlSerialization::CGfsConfigurationLocator locator(loader);
    XmlSerialization::LoadMarokaCoreConfigurations(em, locator);
}

// Gives one string per row with the columns joined by "|" and a null column shown as "(NULL)", so
// a whole result can be compared as a list of strings. It reads with SQL, so entities have to be
// flushed before a test calls it.
std::vector<std::string> Rows(CModelStore& store, const char* sql)
{
    return store.keeper.Rows(sql);
}

// The lower layer of the merge test. Alpha's image is relative to the document's folder, and the
// order "7x" checks that the leading digits of a number are kept.
const char* const s_zurn = "<zurn>"
                           "<orm-configuration name='Alpha' caption='First' image='img/alpha.png' visual-order='5'/>"
                           "<mvc-configuration name='Web' caption='Web' visual-order='7x'/>"
                           "</zurn>";
// The upper layer. It repeats Alpha with another caption, pairs it with an MVC framework no
// document declares, and nests an ORM framework and an importer inside a group to show which of
// the two is found at depth.
const char* const s_maroka =
    "<anything>"
    "<orm-configuration name='Alpha' caption='Second' visual-order=''>"
    "<script-settings><function type='import-function' name='importAlpha'/></script-settings>"
    "<application-settings><setting name='Model/Migrations/Allow' value='yes'/></application-settings>"
    "<external-importer name='Inner' caption='Inner importer' image='../Images/inner.png'/>"
    "</orm-configuration>"
    "<mvc-support-orm mvc-name='Web' orm-name='Alpha'/>"
    "<mvc-support-orm mvc-name='Nowhere' orm-name='Alpha'/>"
    "<extension-configuration name='Ext' caption='Extension'/>"
    "<orm-support-extension extension-name='Ext' orm-name='Alpha'/>"
    "<group><orm-configuration name='Nested'/><external-importer name='Deep' description='d'/></group>"
    "</anything>";
} // namespace

// The file names are chosen so that name order and loading order differ. By name b.maroka comes
// before z.zurn2, yet the caption "Second" can only win over "First" if the zurn2 document is
// loaded earlier.
TEST(ApplicationCfgLoader, MergesDocumentsInTheLocatorsOrder)
{
    // The third document spells the framework "alpha" and must still reach the "Alpha" row. Its
    // order "letters" ends up as 0, and its migration value "0" must not undo the "yes" from
    // b.maroka.
    CFixtureStore store({{"Configurations/b.maroka.cfg.xml", s_maroka},
                         {"Configurations/z.zurn2.cfg.xml", s_zurn},
                         {"Configurations/late.maroka.cfg.xml",
                          "<c><orm-configuration name='alpha' visual-order='letters'><application-settings>"
                          "<setting name='Model/Migrations/Allow' value='0'/></application-settings>"
                          "</orm-configuration></c>"}});
    CModelStore model("appcfg");
    {
        // The inner scope ends the entity manager before the checks, so they see what reached the
        // store and not entities held in memory.
        CModelEntityManager em(model);
        StartUp(em, store.Loader());
    }
    // Names of the one row per framework, its second caption, first image, last visual order;
    // the import and migration marks are never taken back.
    EXPECT_EQ(Rows(model,
                   "SELECT Name, Caption, Image, VisualOrder, ImportSupport, MigrationsSupport FROM OrmFramework "
                   "ORDER BY id"),
              (std::vector<std::string>{"Without ORM|(NULL)|(NULL)|(NULL)|0|0",
                                        "Alpha|Second|gfs://Configurations/img/alpha.png|0|1|1"}));
    // "Nowhere" has no configuration element of its own. Naming it in mvc-support-orm is enough to
    // create the row, which therefore has no caption or order.
    EXPECT_EQ(Rows(model, "SELECT Name, Caption, VisualOrder FROM MvcFramework ORDER BY id"),
              (std::vector<std::string>{"Without MVC|(NULL)|(NULL)", "Web|Web|7", "Nowhere|(NULL)|(NULL)"}));
    EXPECT_EQ(Rows(model, "SELECT m.Name, o.Name FROM MvcWithOrm p JOIN MvcFramework m ON m.id = p.MvcFramework_id "
                          "JOIN OrmFramework o ON o.id = p.OrmFramework_id ORDER BY p.id"),
              (std::vector<std::string>{"Without MVC|Without ORM", "Web|Alpha", "Nowhere|Alpha"}));
    EXPECT_EQ(Rows(model, "SELECT Name, Caption FROM ExtensionFramework"), std::vector<std::string>{"Ext|Extension"});
    EXPECT_EQ(Rows(model, "SELECT COUNT(*) FROM OrmAndExtension"), std::vector<std::string>{"1"});
    EXPECT_EQ(Rows(model, "SELECT Name, Caption, Description, Image FROM NewProjectImporter ORDER BY id"),
              (std::vector<std::string>{"Inner|Inner importer|(NULL)|gfs://Images/inner.png", "Deep|(NULL)|d|(NULL)"}));
}

// Each document is stored on its own, so a failure keeps the work of earlier documents and
// prevents the later ones from being read.
TEST(ApplicationCfgLoader, AMalformedDocumentStopsTheLoading)
{
    // The second document never closes its orm-configuration element, so it fails in parsing and
    // not in the loader's handling of the content.
    CFixtureStore store({{"a.zurn2.cfg.xml", "<r><orm-configuration name='Kept'/></r>"},
                         {"b.maroka.cfg.xml", "<r><orm-configuration name='Broken'></r>"},
                         {"c.maroka.cfg.xml", "<r><orm-configuration name='Never'/></r>"}});
    CModelStore model("appcfgbad");
    {
        CModelEntityManager em(model);
        // Stays empty if nothing is thrown, so the comparison below also fails when the loading
        // wrongly succeeds.
        std::string owner;
        try
        {
            StartUp(em, store.Loader());
        }
        catch (const Velkor::CException& e)
        {
            owner = e.GetExceptionOwner().GetString();
        }
        EXPECT_EQ(owner, "Can't load configuration xml file");
    }
    // "Kept" was flushed before the broken document was opened. "Broken" and "Never" must both be
    // missing.
    EXPECT_EQ(Rows(model, "SELECT Name FROM OrmFramework ORDER BY id"),
              (std::vector<std::string>{"Without ORM", "Kept"}));
}

TEST(ApplicationCfgLoader, ImagePathsNeedTheDocumentsOrigin)
{
    Velkor::CXmlManipulator document;
    // The empty path leaves the document without an origin, the one condition under which a
    // relative path can't be resolved.
    ASSERT_TRUE(document.LoadFromBuffer(XString("<r/>"), Velkor::CFilePath(XString(""))));
    Velkor::XmlElement root = document.GetRootElement();
    using XmlSerialization::CApplicationCfgLoader;
    // An absolute path comes back unchanged and an empty one stays empty. Neither needs the
    // origin, so neither may throw here.
    EXPECT_STREQ(
        CApplicationCfgLoader::MakePathAbsolute(Velkor::CFilePath("/abs/x.png"), root).GetAsString().GetString(),
        "/abs/x.png");
    EXPECT_TRUE(CApplicationCfgLoader::MakePathAbsolute(Velkor::CFilePath(""), root).IsEmpty());
    std::string message;
    try
    {
        CApplicationCfgLoader::MakePathAbsolute(Velkor::CFilePath("x.png"), root);
    }
    catch (const Velkor::CException& e)
    {
        message = e.GetMessage().GetString();
    }
    EXPECT_EQ(message, "Can't convert to absolute path, XML document's origin path isn't set");
}

TEST(ApplicationConfigurationRepositories, GetOrCreateAndTheDefaultFrameworks)
{
    CModelStore model("appcfgrepo");
    CModelEntityManager em(model);
    OrmModel::RepositoryList repositories(em);
    OrmModel::COrmFrameworkRepository& orms = repositories.GetOrmFrameworkRepository();
    OrmModel::CMvcFrameworkRepository& mvcs = repositories.GetMvcFrameworkRepository();
    // Asking for the default framework must not create it: before any row exists the handle is
    // empty.
    EXPECT_TRUE(mvcs.GetWithoutMvcFramework().IsEmpty());
    OrmModel::XOrmFramework orm = orms.GetOrCreate("Doctrine2");
    // Nothing has been flushed yet, so the repository has to find its own pending entity.
    // Otherwise the flush would write duplicates. The next line shows that case doesn't matter in
    // the lookup.
    EXPECT_EQ(orms.GetOrCreate("Doctrine2").GetPtr(), orm.GetPtr());
    EXPECT_EQ(orms.GetOrCreate("doctrine2").GetPtr(), orm.GetPtr());
    OrmModel::XMvcFramework without = mvcs.GetOrCreate("Without MVC");
    OrmModel::XMvcFramework other = mvcs.GetOrCreate("Other MVC");
    OrmModel::XMvcWithOrm pair = repositories.GetMvcWithOrmRepository().GetOrCreate(without, orm);
    EXPECT_EQ(repositories.GetMvcWithOrmRepository().GetOrCreate(without, orm).GetPtr(), pair.GetPtr());
    orms.GetOrCreate("Without ORM");
    em.Flush();
    EXPECT_EQ(Rows(model, "SELECT COUNT(*) FROM OrmFramework"), std::vector<std::string>{"2"});
    EXPECT_EQ(Rows(model, "SELECT COUNT(*) FROM MvcWithOrm"), std::vector<std::string>{"1"});

    // "Without MVC" was created first but is passed over, and "Other MVC" is returned while there
    // is no Symfony row.
    EXPECT_EQ(mvcs.GetFirstMvcFramework(true).GetPtr(), other.GetPtr());
    EXPECT_EQ(mvcs.GetWithoutMvcFramework().GetPtr(), without.GetPtr());
    OrmModel::XMvcFramework symfony = mvcs.GetOrCreate("Symfony");
    em.Flush();
    // With true, Symfony is chosen although it was created last. With false, creation order
    // decides again and "Other MVC" is returned.
    EXPECT_EQ(mvcs.GetFirstMvcFramework(true).GetPtr(), symfony.GetPtr());
    EXPECT_EQ(mvcs.GetFirstMvcFramework(false).GetPtr(), other.GetPtr());
    EXPECT_EQ(orms.GetFirstOrmFramework().GetPtr(), orm.GetPtr());
}

TEST(ApplicationCfgLoader, TheShippedStoreHoldsTheFrameworks)
{
    // A string argument selects the constructor that packs the files named by a build descriptor,
    // so this test reads the real data from the source tree.
    CFixtureStore store(std::string(VK_SOURCE_DIR) + "/vantor/data/Vantor.gfs.xml");
    CModelStore model("appcfgshipped");
    {
        CModelEntityManager em(model);
        StartUp(em, store.Loader());
    }
    // The list is exact, so adding or removing an ORM framework in the shipped data means changing
    // it here too. The MVC check below only asks that certain names are present.
    EXPECT_EQ(Rows(model, "SELECT Name FROM OrmFramework ORDER BY Name"),
              (std::vector<std::string>{"CakePHP", "Doctrine", "Doctrine2", "Laravel", "MongoDbOdm", "Propel",
                                        "Without ORM"}));
    const std::vector<std::string> mvc = Rows(model, "SELECT Name FROM MvcFramework ORDER BY Name");
    for (const char* name : {"Symfony", "Zend Framework", "Without MVC"})
        EXPECT_NE(std::find(mvc.begin(), mvc.end(), name), mvc.end()) << name;
    EXPECT_EQ(Rows(model, "SELECT Name FROM NewProjectImporter"), std::vector<std::string>{"Database"});
    for (const std::string& image : Rows(model, "SELECT Image FROM OrmFramework WHERE Image IS NOT NULL"))
        EXPECT_EQ(image.compare(0, 6, "gfs://"), 0) << image;
    EXPECT_GT(std::stoi(Rows(model, "SELECT COUNT(*) FROM MvcWithOrm").front()), 6);
}
