// The configuration objects end to end on a unique in-memory store: set, flush, reload in a
// fresh entity manager, look up through the base repositories; and the store read back with
// the sqlite3 tool.
#include "modelTestSupport.h"

#include "EditorBase/OrmModel/CDeletedObject.h"
#include "EditorBase/OrmModel/CDeletedObjectRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrm.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrmRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CNewProjectImporter.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CNewProjectImporterRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFrameworkRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSetting.h"
#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSettingRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CDataType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CDataTypeRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfgRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplate.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplateRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEmbedded.h"
#include "EditorOrm/OrmModel/projectModel/CEmbeddedRepository.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntityRepository.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace ModelTest;
using OrmTest::ThrownMessage;

// GetString can return a null pointer, and building a std::string from null is undefined, so null
// becomes "". Null and empty text therefore compare equal here; the dump test tells them apart
// with IS NULL in SQL instead.
std::string Str(const XString& text)
{
    return text.GetString() ? text.GetString() : "";
}

// The rows of a query on the store, each as "a|b|c".
std::vector<std::string> StoreRows(CModelStore& store, const char* sql)
{
    return store.keeper.Rows(sql);
}

// A configuration set up in one entity manager: every column and link set, nothing flushed.
struct CConfiguration
{
    // Links are set from both directions on purpose: type and setting are added through the
    // configuration's lists, while second and templ name the configuration themselves. Both routes
    // must end in the same rows and lists. The caller decides when to flush, so ids do not exist
    // yet when this returns.
    explicit CConfiguration(CModelEntityManager& em)
    {
        orm->SetName("Doctrine2");
        orm->SetCaption("Doctrine 2");
        orm->SetImage("doctrine.png");
        orm->SetVisualOrder(3);
        orm->SetImportSupport(1);
        // Zero is set explicitly, so the expected row ends in 1|0: import support on, migrations
        // support off.
        orm->SetMigrationsSupport(0);
        mvc->SetName("Symfony");
        mvc->SetCaption("Symfony 5");
        mvc->SetImage("symfony.png");
        mvc->SetVisualOrder(7);
        pair->SetMvc(mvc);
        pair->SetOrm(orm);
        cfg->SetScriptFunctionImport("importProject");
        cfg->SetScriptFunctionExport("exportProject");
        cfg->SetScriptFunctionFileScanner("scanFiles");
        cfg->SetScriptFunctionGetModuleInfo("moduleInfo");
        cfg->SetIsDatatypeContainerSupport(1);
        cfg->SetMvc(mvc);
        cfg->SetOrm(orm);
        type->SetName("string");
        cfg->AddDataTypes(type);
        second->SetName("integer");
        second->SetProjectCfg(cfg);
        templ->SetElement("field");
        templ->SetUseCase("create");
        templ->SetSelector("primary-field");
        templ->SetContent("<field/>");
        templ->SetCaption("Primary key");
        templ->SetCaptionGroup("Fields");
        templ->SetProjectCfg(cfg);
        setting->SetName("naming");
        setting->SetValue("camelCase");
        cfg->AddApplicationSettings(setting);
        // All eight objects are persisted one by one, so no test that uses this fixture depends on
        // links carrying an object into the entity manager.
        for (Velkor::Orm::IOrmObject* object :
             std::vector<Velkor::Orm::IOrmObject*>{orm.GetPtr(), mvc.GetPtr(), pair.GetPtr(), cfg.GetPtr(),
                                                   type.GetPtr(), second.GetPtr(), templ.GetPtr(), setting.GetPtr()})
            em.Persist(object);
    }
    // These initializers run before the constructor body, so each handle already holds an object
    // when the body links them. The handles also keep the objects reachable for the tests after
    // the constructor ends.
    OrmModel::XOrmFramework orm{new OrmModel::COrmFramework()};
    OrmModel::XMvcFramework mvc{new OrmModel::CMvcFramework()};
    OrmModel::XMvcWithOrm pair{new OrmModel::CMvcWithOrm()};
    OrmModel::XProjectCfg cfg{new OrmModel::CProjectCfg()};
    OrmModel::XDataType type{new OrmModel::CDataType()};
    OrmModel::XDataType second{new OrmModel::CDataType()};
    OrmModel::XTemplate templ{new OrmModel::CTemplate()};
    OrmModel::XApplicationSetting setting{new OrmModel::CApplicationSetting()};
};

// A project of the configuration, its NOT NULL columns set.
OrmModel::XProject NewProject(CModelEntityManager& em, OrmModel::XProjectCfg cfg, int uid)
{
    // The uid also supplies the name and the last UUID digit: uid 11 gives the name "11" and a
    // UUID ending in 1. Uids that share a last digit, such as 1 and 11, get the same UUID, so
    // projects within one test use different last digits.
    OrmModel::XProject project(new OrmModel::CProject());
    project->SetName(XString::FromInt(uid));
    project->SetUid(uid);
    project->SetUuid(XString(("00000000-0000-4000-8000-00000000000" + std::to_string(uid % 10)).c_str()));
    project->SetIsClosed(0);
    project->SetTmpDirtyFlag(0);
    project->SetTmpModifiedFlag(0);
    project->SetProjectCfg(cfg);
    em.Persist(project.GetPtr());
    return project;
}
} // namespace

TEST(ConfigurationObjects, RoundTripThroughTheStoreKeepsEveryColumnAndLink)
{
    // The store is declared outside the block, so it outlives the first entity manager and the
    // second one can read what was flushed.
    CModelStore store("configuration");
    {
        CModelEntityManager em(store);
        CConfiguration c(em);
        em.Flush();
        // A flushed pairing's id is its row's id.
        EXPECT_EQ(StoreRows(store, "SELECT id FROM MvcWithOrm"),
                  std::vector<std::string>{std::to_string(c.pair->GetId())});
        // The links were set before their targets had ids, so these getters must return the ids
        // assigned by the flush.
        EXPECT_EQ(c.pair->GetMvcFrameworkId(), c.mvc->GetId());
        EXPECT_EQ(c.type->GetProjectCfgId(), c.cfg->GetId());
    }
    // The rows, written by hand from the tables' column lists.
    const std::pair<const char*, std::vector<std::string>> expected[] = {
        {"SELECT * FROM OrmFramework", {"1|Doctrine2|Doctrine 2|doctrine.png|3|1|0"}},
        {"SELECT * FROM MvcFramework", {"1|Symfony|Symfony 5|symfony.png|7"}},
        {"SELECT * FROM MvcWithOrm", {"1|1|1"}},
        {"SELECT * FROM ProjectCfg", {"1|importProject|exportProject|scanFiles|moduleInfo|1|1|1"}},
        {"SELECT * FROM DataType ORDER BY id", {"1|string|1", "2|integer|1"}},
        {"SELECT * FROM Template", {"1|field|create|primary-field|<field/>|Primary key|Fields|1"}},
        {"SELECT * FROM ApplicationSetting", {"1|naming|camelCase|1"}},
    };
    // SELECT * returns the columns in table order, so a moved column shows up as well as a wrong
    // value. In the OrmFramework row, 3|1|0 at the end is visual order 3, import support 1 and
    // migrations support 0.
    for (const auto& table : expected)
        EXPECT_EQ(StoreRows(store, table.first), table.second) << table.first;

    // A fresh entity manager loads the objects and their links lazily.
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    // Id 1 can be written literally because each table of this new store numbers its rows from 1,
    // as the expected rows show.
    OrmModel::XProjectCfg cfg = repositories.GetProjectCfgRepository().GetById(1);
    // A fatal assertion ends the test here, so the lines below do not dereference an empty handle.
    ASSERT_FALSE(cfg.IsEmpty());
    EXPECT_EQ(Str(cfg->GetScriptFunctionImport()), "importProject");
    EXPECT_EQ(Str(cfg->GetScriptFunctionGetModuleInfo()), "moduleInfo");
    EXPECT_EQ(cfg->GetIsDatatypeContainerSupport(), 1);
    EXPECT_TRUE(cfg->HasMvc());
    EXPECT_EQ(Str(cfg->GetMvc(false)->GetCaption()), "Symfony 5");
    EXPECT_EQ(Str(cfg->GetOrm(false)->GetImage()), "doctrine.png");
    OrmModel::XDataTypeArray types = cfg->GetDataTypes(false);
    // Two entries prove that the type added through the list and the one that named the
    // configuration itself are both found again.
    ASSERT_EQ(types->GetCount(), 2u);
    EXPECT_EQ(Str(types->GetAt(0)->GetName()), "string");
    // Comparing pointers, not values, shows that the back link leads to the one object this entity
    // manager already holds for the row, not to a second copy.
    EXPECT_EQ(types->GetAt(1)->GetProjectCfg(false).GetPtr(), cfg.GetPtr());
    OrmModel::XTemplateArray templates = cfg->GetTemplates(false);
    ASSERT_EQ(templates->GetCount(), 1u);
    EXPECT_EQ(Str(templates->GetAt(0)->GetContent()), "<field/>");
    EXPECT_EQ(Str(templates->GetAt(0)->GetCaptionGroup()), "Fields");
    EXPECT_EQ(Str(cfg->GetApplicationSettings(false)->GetAt(0)->GetValue()), "camelCase");
    OrmModel::XOrmFramework orm = cfg->GetOrm(false);
    EXPECT_EQ(orm->GetVisualOrder(), 3);
    EXPECT_EQ(orm->GetImportSupport(), 1);
    EXPECT_EQ(orm->GetMigrationsSupport(), 0);
    // Filling an object from its row must not count as a modification.
    EXPECT_FALSE(orm->IsNameModified());
    ASSERT_EQ(orm->GetMvcWithOrms(false)->GetCount(), 1u);
    // The same framework is reached by two paths, through the pairing row and directly from the
    // configuration, and both must give one object.
    EXPECT_EQ(orm->GetMvcWithOrms(false)->GetAt(0)->GetMvc(false).GetPtr(), cfg->GetMvc(false).GetPtr());
}

TEST(ConfigurationObjects, NamesAreFoundWithoutCaseBeforeAndAfterTheFlush)
{
    CModelStore store("names");
    CModelEntityManager em(store);
    CConfiguration c(em);
    OrmModel::RepositoryList repositories(em);
    // Before the flush the identity map answers, by its lower-cased keys.
    em.ResetTrace();
    // The name was set as "Doctrine2" and is asked for as "doctrine2". The object has no row yet,
    // so a match without a query can come from memory alone.
    EXPECT_EQ(repositories.GetOrmFrameworkRepository().GetByName("doctrine2").GetPtr(), c.orm.GetPtr());
    EXPECT_EQ(em.Queries(), 0u);
    em.Flush();

    // A second entity manager starts with nothing loaded, so its first look-up by name has to be
    // answered by the store and shows that the comparison there ignores case too.
    CModelEntityManager fresh(store);
    OrmModel::RepositoryList later(fresh);
    OrmModel::XOrmFramework found = later.GetOrmFrameworkRepository().GetByName("doctrine2");
    ASSERT_FALSE(found.IsEmpty());
    EXPECT_EQ(Str(found->GetName()), "Doctrine2");
    EXPECT_TRUE(later.GetOrmFrameworkRepository().ExistsByName("DOCTRINE2"));
    EXPECT_FALSE(later.GetOrmFrameworkRepository().ExistsByName("Propel"));
    EXPECT_TRUE(later.GetOrmFrameworkRepository().GetByName("Propel").IsEmpty());
}

TEST(ConfigurationObjects, LookUpsWithAnEmptyHandleOrANullValueMakeNoQuery)
{
    CModelStore store("empty");
    {
        CModelEntityManager em(store);
        CConfiguration c(em);
        em.Flush();
    }
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    // Both frameworks are loaded before the trace is reset, so their own queries do not disturb
    // the zero expected below.
    OrmModel::XOrmFramework orm = repositories.GetOrmFrameworkRepository().GetById(1);
    OrmModel::XMvcFramework mvc = repositories.GetMvcFrameworkRepository().GetById(1);
    em.ResetTrace();
    EXPECT_TRUE(repositories.GetMvcWithOrmRepository().GetByMvcOrm(OrmModel::XMvcFramework(), orm).IsEmpty());
    EXPECT_FALSE(repositories.GetMvcWithOrmRepository().ExistsByMvcOrm(mvc, OrmModel::XOrmFramework()));
    // 0x7FFFFFFE is the integer null value: passing it as an id acts like an empty handle, even
    // though the other id, 1, names a real row.
    EXPECT_TRUE(repositories.GetMvcWithOrmRepository().GetByMvcOrm(0x7FFFFFFE, 1).IsEmpty());
    EXPECT_TRUE(repositories.GetOrmFrameworkRepository().GetByName(String::CStringBase::GetNullString()).IsEmpty());
    EXPECT_EQ(em.Queries(), 0u);
    // Both forms find the same row.
    OrmModel::XMvcWithOrm byHandles = repositories.GetMvcWithOrmRepository().GetByMvcOrm(mvc, orm);
    ASSERT_FALSE(byHandles.IsEmpty());
    EXPECT_EQ(repositories.GetMvcWithOrmRepository().GetByMvcOrm(1, 1).GetPtr(), byHandles.GetPtr());
}

TEST(ConfigurationObjects, TemplateLookUpTakesTheConfigurationFirst)
{
    CModelStore store("template");
    {
        CModelEntityManager em(store);
        CConfiguration c(em);
        em.Flush();
    }
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    OrmModel::XProjectCfg cfg = repositories.GetProjectCfgRepository().GetById(1);
    OrmModel::CTemplateRepository& templates = repositories.GetTemplateRepository();
    // The method name ends with the configuration, but the parameter list begins with it. The
    // three strings that follow have the same type, so a swapped pair would still compile.
    OrmModel::XTemplate byHandle =
        templates.GetByElementAndUseCaseAndSelectorAndProjectCfg(cfg, "field", "create", "primary-field");
    ASSERT_FALSE(byHandle.IsEmpty());
    EXPECT_EQ(templates.GetByElementAndUseCaseAndSelectorAndProjectCfg(1, "field", "create", "primary-field").GetPtr(),
              byHandle.GetPtr());
    EXPECT_TRUE(templates.ExistsByElementAndUseCaseAndSelectorAndProjectCfg(cfg, "field", "create", "primary-field"));
    // Element and use case are exchanged here: "create" as an element matches nothing, which
    // proves that each string is compared with its own column.
    EXPECT_FALSE(templates.ExistsByElementAndUseCaseAndSelectorAndProjectCfg(cfg, "create", "field", "primary-field"));
    // The three texts match the stored template, but no configuration has id 2, so the
    // configuration must take part in the comparison.
    EXPECT_TRUE(
        templates.GetByElementAndUseCaseAndSelectorAndProjectCfg(2, "field", "create", "primary-field").IsEmpty());
}

TEST(ConfigurationObjects, TheFourNameIndexesNeverMix)
{
    CModelStore store("fourNames");
    {
        CModelEntityManager em(store);
        // Two different names in two of the four tables let the checks work in both directions:
        // "Same" belongs to the ORM framework alone and "Other" to the extension framework alone.
        OrmModel::XOrmFramework orm(new OrmModel::COrmFramework());
        orm->SetName("Same");
        OrmModel::XExtensionFramework extension(new OrmModel::CExtensionFramework());
        extension->SetName("Other");
        em.Persist(orm.GetPtr());
        em.Persist(extension.GetPtr());
        em.Flush();
        // In memory: each repository asks under its own index key.
        OrmModel::RepositoryList repositories(em);
        EXPECT_EQ(repositories.GetOrmFrameworkRepository().GetByName("Same").GetPtr(), orm.GetPtr());
        EXPECT_TRUE(repositories.GetMvcFrameworkRepository().GetByName("Same").IsEmpty());
        EXPECT_TRUE(repositories.GetNewProjectImporterRepository().GetByName("Same").IsEmpty());
        EXPECT_TRUE(repositories.GetExtensionFrameworkRepository().GetByName("Same").IsEmpty());
    }
    // The same questions go to a new entity manager, where the rows have to come from the store.
    // This covers the table each repository queries, as the block above covers the key each uses
    // in memory.
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    EXPECT_FALSE(repositories.GetOrmFrameworkRepository().GetByName("Same").IsEmpty());
    EXPECT_FALSE(repositories.GetMvcFrameworkRepository().ExistsByName("Same"));
    EXPECT_FALSE(repositories.GetNewProjectImporterRepository().ExistsByName("Same"));
    EXPECT_FALSE(repositories.GetExtensionFrameworkRepository().ExistsByName("Same"));
    EXPECT_TRUE(repositories.GetExtensionFrameworkRepository().ExistsByName("Other"));
    EXPECT_FALSE(repositories.GetOrmFrameworkRepository().ExistsByName("Other"));
}

TEST(ConfigurationObjects, TheConfigurationReachesItsProjectThroughTheBackLink)
{
    CModelStore store("owner");
    {
        CModelEntityManager em(store);
        CConfiguration c(em);
        OrmModel::XProject project = NewProject(em, c.cfg, 11);
        // In memory both sides are set at once.
        EXPECT_EQ(c.cfg->GetOwnerProject(false).GetPtr(), project.GetPtr());
        // Linking from the project's side does not mark the configuration as changed, and its key
        // for the project stays null: the link is stored in the project's projectCfg_id, and the
        // ProjectCfg row has no column for it.
        EXPECT_FALSE(c.cfg->IsOwnerProjectChanged());
        EXPECT_TRUE(c.cfg->GetOwnerProjectPrimaryKey().IsNull());
        em.Flush();
    }
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    OrmModel::XProjectCfg cfg = repositories.GetProjectCfgRepository().GetById(1);
    // With no project column in its own row, the reloaded configuration can answer this only by
    // finding the project whose row points to it.
    EXPECT_TRUE(cfg->HasOwnerProject());
    OrmModel::XProject project = cfg->GetOwnerProject(false);
    ASSERT_FALSE(project.IsEmpty());
    EXPECT_EQ(project->GetUid(), 11);
    EXPECT_EQ(project->GetProjectCfg(false).GetPtr(), cfg.GetPtr());
}

// Re-linking a one-to-one pair detaches both earlier partners, so no two rows claim one partner.
TEST(ConfigurationObjects, RelinkingAProjectDetachesBothEarlierPartners)
{
    CModelStore store("relink");
    CModelEntityManager em(store);
    CConfiguration c(em);
    // The second configuration reuses the two frameworks of the first, so that two projects can
    // each start with a configuration of their own: first with c.cfg, second with other.
    OrmModel::XProjectCfg other(new OrmModel::CProjectCfg());
    other->SetMvc(c.mvc);
    other->SetOrm(c.orm);
    em.Persist(other.GetPtr());
    OrmModel::XProject first = NewProject(em, c.cfg, 1);
    OrmModel::XProject second = NewProject(em, other, 2);
    // The first project moves to the other configuration, whose earlier project is let go.
    first->SetProjectCfg(other);
    EXPECT_EQ(other->GetOwnerProject(false).GetPtr(), first.GetPtr());
    EXPECT_FALSE(c.cfg->HasOwnerProject());
    EXPECT_FALSE(second->HasProjectCfg());
    // From the configuration's side the same.
    c.cfg->SetOwnerProject(second);
    EXPECT_EQ(second->GetProjectCfg(false).GetPtr(), c.cfg.GetPtr());
    EXPECT_EQ(other->GetOwnerProject(false).GetPtr(), first.GetPtr());
    // Now both sides are taken: c.cfg has second and first has other. The call must release second
    // and other before c.cfg and first can be a pair.
    c.cfg->SetOwnerProject(first);
    EXPECT_FALSE(other->HasOwnerProject());
    EXPECT_FALSE(second->HasProjectCfg());
    EXPECT_EQ(first->GetProjectCfg(false).GetPtr(), c.cfg.GetPtr());
}

TEST(ConfigurationObjects, ToOneLinksLoadOnceAndReloadOnRequest)
{
    CModelStore store("toOne");
    {
        CModelEntityManager em(store);
        CConfiguration c(em);
        em.Flush();
    }
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    OrmModel::XDataType type = repositories.GetDataTypeRepository().GetById(1);
    em.ResetTrace();
    // The row of the data type already holds the key, so asking whether a link exists, or for its
    // id, does not load the target.
    EXPECT_TRUE(type->HasProjectCfg());
    EXPECT_EQ(type->GetProjectCfgId(), 1);
    EXPECT_EQ(em.Queries(), 0u);
    // The first access to the target costs one query; the handle is then kept, so the repeated
    // call below leaves the count at 1.
    OrmModel::XProjectCfg cfg = type->GetProjectCfg(false);
    ASSERT_FALSE(cfg.IsEmpty());
    EXPECT_EQ(em.Queries(), 1u);
    type->GetProjectCfg(false);
    EXPECT_EQ(em.Queries(), 1u);
    // A reload asks the identity map first, and the store when the row is not there.
    type->GetProjectCfg(true);
    EXPECT_EQ(em.Queries(), 1u);
    // Taking the object out of the identity map leaves the reload nothing to find in memory, so it
    // has to query and the count rises from 1 to 2.
    em.GetIdentityMap().RemoveObject(cfg.GetPtr());
    EXPECT_NE(type->GetProjectCfg(true).GetPtr(), nullptr);
    EXPECT_EQ(em.Queries(), 2u);

    // A key that names no row: an empty handle, and the link is empty afterwards.
    store.keeper.Exec("UPDATE DataType SET projectCfg_id = 99 WHERE id = 2;");
    OrmModel::XDataType orphan = repositories.GetDataTypeRepository().GetById(2);
    // The answer changes from true to false: first the key 99 is present and nothing has been
    // checked, then the load finds no row and the link is cleared.
    EXPECT_TRUE(orphan->HasProjectCfg());
    EXPECT_TRUE(orphan->GetProjectCfg(false).IsEmpty());
    EXPECT_FALSE(orphan->HasProjectCfg());
}

TEST(ConfigurationObjects, ALinkToANewTargetTakesItsKeyAfterTheFlush)
{
    CModelStore store("newTarget");
    CModelEntityManager em(store);
    CConfiguration c(em);
    // The target has no row yet, so its id is still the null value 0x7FFFFFFE, and the link
    // reports that same value until the flush.
    EXPECT_EQ(c.type->GetProjectCfgId(), 0x7FFFFFFE);
    EXPECT_TRUE(c.type->IsProjectCfgChanged());
    em.Flush();
    EXPECT_EQ(c.type->GetProjectCfgId(), c.cfg->GetId());
    // The flush writes the link and resets its changed flag, so a later flush does not see it as
    // pending.
    EXPECT_FALSE(c.type->IsProjectCfgChanged());
    // The key object of the link must carry the new id as well, in its loaded state, and not just
    // the integer getter.
    EXPECT_EQ(Str(c.type->GetProjectCfgPrimaryKey().GetPropertyList().GetHolder(0).GetValueAsString(
                  Velkor::Orm::SerializationLoaded)),
              std::to_string(c.cfg->GetId()));
}

TEST(ConfigurationObjects, ListsMoveElementsBetweenOwnersAndKeepOneEntry)
{
    CModelStore store("lists");
    CModelEntityManager em(store);
    CConfiguration c(em);
    // This configuration is never persisted, so it has no row that its lists could be read from.
    OrmModel::XProjectCfg other(new OrmModel::CProjectCfg());
    // A new owner's list never queries.
    em.ResetTrace();
    EXPECT_FALSE(other->HasAnyDataTypes());
    EXPECT_EQ(other->GetDataTypes(false)->GetCount(), 0u);
    EXPECT_EQ(em.Queries(), 0u);

    // The first call takes the type out of c.cfg's list and redirects its link; the second must
    // change nothing, so the count stays 1.
    other->AddDataTypes(c.type);
    other->AddDataTypes(c.type);
    EXPECT_EQ(other->GetDataTypes(false)->GetCount(), 1u);
    EXPECT_FALSE(c.cfg->HasDataTypes(c.type));
    EXPECT_TRUE(c.cfg->HasDataTypes(c.second));
    EXPECT_EQ(c.type->GetProjectCfg(false).GetPtr(), other.GetPtr());
    // Set<A> moves it back.
    c.type->SetProjectCfg(c.cfg);
    EXPECT_FALSE(other->HasAnyDataTypes());
    EXPECT_TRUE(c.cfg->HasDataTypes(c.type));
    // Removing from the list also clears the element's own link. Of the two types, second remains,
    // which gives the count of 1.
    c.cfg->RemoveDataTypes(c.type);
    EXPECT_FALSE(c.type->HasProjectCfg());
    EXPECT_EQ(c.cfg->GetDataTypes(false)->GetCount(), 1u);
    // Asking about an empty handle simply gives false, while adding or removing one throws.
    EXPECT_FALSE(c.cfg->HasDataTypes(OrmModel::XDataType()));
    // An empty element is a failed check: both sides stay as they were.
    EXPECT_NE(ThrownMessage([&] { c.cfg->AddDataTypes(OrmModel::XDataType()); }), "");
    EXPECT_NE(ThrownMessage([&] { c.cfg->RemoveDataTypes(OrmModel::XDataType()); }), "");
    // The checks after the throws matter as much as the throws: a rejected element must not leave
    // an empty entry behind or detach second.
    EXPECT_EQ(c.cfg->GetDataTypes(false)->GetCount(), 1u);
    EXPECT_EQ(c.second->GetProjectCfg(false).GetPtr(), c.cfg.GetPtr());
}

TEST(ConfigurationObjects, SetLeavesAPreviousTargetThatIsNotInMemoryAlone)
{
    CModelStore store("notInMemory");
    {
        CModelEntityManager em(store);
        CConfiguration c(em);
        em.Flush();
    }
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    OrmModel::XDataType type = repositories.GetDataTypeRepository().GetById(1);
    OrmModel::XProjectCfg other(new OrmModel::CProjectCfg());
    // Loading the data type brought in its key but not the configuration behind it. Setting a new
    // target must not fetch the old one merely to remove the element from a list that nobody has
    // read.
    em.ResetTrace();
    type->SetProjectCfg(other);
    EXPECT_EQ(em.Queries(), 0u);
    EXPECT_EQ(type->GetProjectCfg(false).GetPtr(), other.GetPtr());
    EXPECT_TRUE(other->HasDataTypes(type));
}

// Adding to a stored owner's list that was never read keeps its stored rows, before and after
// a reload; elements not flushed yet survive the reload.
TEST(ConfigurationObjects, AddingToAStoredListKeepsItsStoredRows)
{
    CModelStore store("storedList");
    {
        CModelEntityManager em(store);
        CConfiguration c(em);
        OrmModel::XDataType third(new OrmModel::CDataType());
        third->SetName("boolean");
        c.cfg->AddDataTypes(third);
        // The fixture persists its own eight objects and does not know this one, so it is handed
        // to the entity manager separately.
        em.Persist(third.GetPtr());
        em.Flush();
    }
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    OrmModel::XProjectCfg cfg = repositories.GetProjectCfgRepository().GetById(1);
    OrmModel::XDataType added(new OrmModel::CDataType());
    added->SetName("date");
    // The list has not been read at this point. Were it then treated as complete, it would hold
    // "date" alone instead of the three stored types, string, integer and boolean, plus the new
    // one.
    cfg->AddDataTypes(added);
    EXPECT_EQ(cfg->GetDataTypes(false)->GetCount(), 4u);
    // Passing true reads the list again: three entries come from the store, and the unflushed
    // fourth has to be merged back in.
    EXPECT_EQ(cfg->GetDataTypes(true)->GetCount(), 4u);
    EXPECT_TRUE(cfg->HasDataTypes(added));
}

TEST(ConfigurationObjects, ARowNotFlushedIsFoundOnlyThroughTheIdentityMap)
{
    CModelStore store("unflushed");
    CModelEntityManager em(store);
    CConfiguration c(em);
    OrmModel::RepositoryList repositories(em);
    em.ResetTrace();
    // The configuration has no id yet, so the look-up has to match by its handle. The miss for
    // "float" is answered without a query as well.
    EXPECT_EQ(repositories.GetDataTypeRepository().GetByNameAndProjectCfg("string", c.cfg).GetPtr(), c.type.GetPtr());
    EXPECT_TRUE(repositories.GetDataTypeRepository().ExistsByNameAndProjectCfg("integer", c.cfg));
    EXPECT_TRUE(repositories.GetDataTypeRepository().GetByNameAndProjectCfg("float", c.cfg).IsEmpty());
    EXPECT_EQ(em.Queries(), 0u);
}

TEST(ConfigurationObjects, DeletionRecordsMoveBetweenTheirProjectsLists)
{
    CModelStore store("deleted");
    CModelEntityManager em(store);
    CConfiguration c(em);
    OrmModel::XProjectCfg other(new OrmModel::CProjectCfg());
    other->SetMvc(c.mvc);
    other->SetOrm(c.orm);
    em.Persist(other.GetPtr());
    // Each project gets its own configuration, because sharing one would detach the first project
    // when the second is linked.
    OrmModel::XProject first = NewProject(em, c.cfg, 1);
    OrmModel::XProject second = NewProject(em, other, 2);
    OrmModel::XDeletedObject record(new OrmModel::CDeletedObject());
    record->SetObjectUid(42);
    record->SetOwnerProject(first);
    EXPECT_TRUE(first->HasDeletedObjects(record));
    // One call on the record updates three places: its own link, the list it leaves and the list
    // it joins.
    record->SetOwnerProject(second);
    EXPECT_FALSE(first->HasDeletedObjects(record));
    EXPECT_TRUE(second->HasDeletedObjects(record));
    em.Persist(record.GetPtr());
    em.Flush();
    // The expected id is read from the project after the flush, so the check does not depend on
    // the order in which the two projects were inserted.
    EXPECT_EQ(StoreRows(store, "SELECT objectUid, ownerProject_id FROM DeletedObject"),
              std::vector<std::string>{"42|" + std::to_string(second->GetId())});
    // An empty handle is a valid argument here: it detaches the record, and the project's list
    // follows at once.
    record->SetOwnerProject(OrmModel::XProject());
    EXPECT_FALSE(second->HasDeletedObjects(record));
    EXPECT_FALSE(record->HasOwnerProject());
}

TEST(ConfigurationObjects, BaseRepositoriesSkipQueriesForNullKeysExceptEmbeddedsTarget)
{
    CModelStore store("nullKeys");
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    em.ResetTrace();
    // The store is empty, so an empty result alone would prove nothing; what counts is the query
    // total of zero after these four calls, covering both the handle and the integer form of null.
    EXPECT_TRUE(repositories.GetModuleRepository().GetByNameAndProject("m", OrmModel::XProject()).IsEmpty());
    EXPECT_TRUE(repositories.GetModuleRepository().GetByNameAndProject("m", 0x7FFFFFFE).IsEmpty());
    EXPECT_FALSE(repositories.GetEntityRepository().ExistsByUid(0x7FFFFFFE));
    EXPECT_TRUE(repositories.GetEntityRepository().GetByLocalNameAndProject("e", OrmModel::XProject()).IsEmpty());
    EXPECT_EQ(em.Queries(), 0u);
    // Embedded's toEntity_id allows null: the query runs.
    repositories.GetEmbeddedRepository().GetByFromToEntity(1, 0x7FFFFFFE);
    EXPECT_EQ(em.Queries(), 1u);
}

// The store after the configuration flush, dumped with VACUUM INTO and read by the sqlite3 tool.
TEST(ConfigurationObjects, TheDumpedStoreHoldsTheValuesSet)
{
    CModelStore store("dump");
    // The id is copied out because the configuration object ends with the block, before the dump
    // is read.
    int pairId = 0;
    {
        CModelEntityManager em(store);
        CConfiguration c(em);
        // This framework has a name and nothing else, to show what is written for columns that
        // were never set.
        OrmModel::XOrmFramework bare(new OrmModel::COrmFramework());
        bare->SetName("Propel");
        em.Persist(bare.GetPtr());
        NewProject(em, c.cfg, 5);
        em.Flush();
        pairId = c.pair->GetId();
    }
    // QTemporaryDir removes the directory with the dumped file when the test ends, including after
    // a failed assertion.
    QTemporaryDir dir;
    const std::string file = QDir(dir.path()).filePath("store.db").toStdString();
    // WriteStoreCopy reports success as an empty string, so on failure the assertion prints the
    // text it returned.
    ASSERT_EQ(OrmWriteTest::WriteStoreCopy(store.keeper, file), "");
    // This runs the external sqlite3 program, which must be installed where the test runs. EXPECT
    // is used because the fatal ASSERT macros cannot be used in a function that returns a value.
    auto sqlite = [&](const char* sql) {
        vkListString arguments;
        arguments.push_back(XString(file.c_str()));
        arguments.push_back(XString(sql));
        Velkor::stSystemCommandResult result = Velkor::CSystemHelper::RunSystemCommand("sqlite3", arguments);
        EXPECT_TRUE(result.Succeeded()) << sql;
        return Str(result.output);
    };
    // IS NULL prints 1 for null. The row for Propel therefore shows that unset texts and the unset
    // visual order are stored as NULL, whereas the two support flags are stored as 0.
    EXPECT_EQ(sqlite("SELECT id, name, caption IS NULL, image IS NULL, visualOrder IS NULL, importSupport, "
                     "migrationsSupport FROM OrmFramework ORDER BY id;"),
              "1|Doctrine2|0|0|0|1|0\n2|Propel|1|1|1|0|0\n");
    // 2147483646 is 0x7FFFFFFE, the null value used in memory, and must not reach the table as a
    // number. If any OrmFramework row had it as visual order, EXISTS would be true and the count
    // would become the number of integer columns instead of 0.
    EXPECT_EQ(sqlite("SELECT count(*) FROM sqlite_master m, pragma_table_info(m.name) c WHERE m.type = 'table' AND "
                     "c.type = 'integer' AND EXISTS (SELECT 1 FROM OrmFramework WHERE visualOrder = 2147483646);"),
              "0\n");
    EXPECT_EQ(sqlite("SELECT id, mvcFramework_id, ormFramework_id FROM MvcWithOrm;"),
              std::to_string(pairId) + "|1|1\n");
    // In SQLite a value can have a type other than its column's, so typeof checks what was really
    // written: numbers, not their text form.
    EXPECT_EQ(sqlite("SELECT typeof(id), typeof(mvcFramework_id), typeof(isDatatypeContainerSupport) FROM ProjectCfg;"),
              "integer|integer|integer\n");
    EXPECT_EQ(sqlite("SELECT projectCfg_id, uid, attribute_id IS NULL FROM Project;"), "1|5|1\n");
    EXPECT_EQ(sqlite("PRAGMA foreign_key_check;"), "");
}

namespace
{
// The module is linked from both sides, and the project's list must still hold it once. The caller
// keeps uids different in their last digit, because that digit alone distinguishes the UUIDs: 11
// to 14 end in 1 to 4.
OrmModel::XModule NewModule(CModelEntityManager& em, OrmModel::XProject project, const char* name, int uid)
{
    OrmModel::XModule module(new OrmModel::CModule());
    module->SetLocalName(name);
    module->SetName(name);
    module->SetUid(uid);
    module->SetUuid(XString(("10000000-0000-4000-8000-00000000000" + std::to_string(uid % 10)).c_str()));
    module->SetTmpDirtyFlag(0);
    module->SetOwnerProject(project);
    project->AddModules(module);
    em.Persist(module.GetPtr());
    return module;
}
} // namespace

// A stored project's list that was never read keeps its stored rows when a module is added,
// before and after a reload.
TEST(ConfigurationObjects, AStoredProjectWithThreeModulesAndOneAddedHasFour)
{
    CModelStore store("modules");
    {
        CModelEntityManager em(store);
        CConfiguration c(em);
        OrmModel::XProject project = NewProject(em, c.cfg, 1);
        NewModule(em, project, "M1", 11);
        NewModule(em, project, "M2", 12);
        NewModule(em, project, "M3", 13);
        em.Flush();
    }
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    // The look-up uses the project's uid, which NewProject set to 1, and not its row id.
    OrmModel::XProject project = repositories.GetProjectRepository().GetByUid(1);
    ASSERT_FALSE(project.IsEmpty());
    OrmModel::XModule added = NewModule(em, project, "M4", 14);
    // Three modules come from the store and M4 from memory. M4 is persisted but not flushed, so
    // the reload below cannot get it from the table and has to keep it.
    EXPECT_EQ(project->GetModules(false)->GetCount(), 4u);
    EXPECT_EQ(project->GetModules(true)->GetCount(), 4u);
    EXPECT_TRUE(project->HasModules(added));
    EXPECT_EQ(repositories.GetModuleRepository().GetByNameAndProject("M2", project)->GetUid(), 12);
    // This form takes the project's id and a name in lower case, and must reach the same module,
    // uid 12, as the handle form with the exact name.
    EXPECT_EQ(repositories.GetModuleRepository().GetByNameAndProject("m2", 1)->GetUid(), 12);
}
