/*
 * Checks the settings storage first purely in memory, then against an in-memory model store with
 * two configurations. The database tests read settings into the storage, change some, write them
 * back and compare the table's rows. stConfigurations prepares the same four rows for each of
 * them.
 */
#include "Logic/projectCfgSettingsStorage/projectCfgSettingsStorage.h"

#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "Logic/modelLogic/tests/frameworkTestSupport.h"
#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSetting.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

using VkTest::Shown;

TEST(ProjectCfgSettingsStorage, KeysWithAndWithoutLeadingSlashAreOneEntry)
{
    Logic::CProjectCfgSettingsStorage storage;
    storage.SetValue(XString("export-namespace"), XString("App"));
    // The value was set without the slash, and both spellings have to find it.
    for (const char* key : {"export-namespace", "/export-namespace"})
    {
        bool found = false;
        EXPECT_EQ("App", Shown(storage.GetValue(XString(key), found))) << key;
        EXPECT_TRUE(found) << key;
        EXPECT_TRUE(storage.HasValue(XString(key))) << key;
    }
    // Writing under the other spelling replaces the entry; a second one would make the key count
    // 2.
    storage.SetValue(XString("/export-namespace"), XString("Other"));
    std::set<XString> keys;
    storage.FillSetOfAllAvailableProperties(keys);
    EXPECT_EQ(1u, keys.size());
    EXPECT_EQ("Other", Shown(storage.GetValue(XString("export-namespace"))));

    // Starts as true so that the check proves the call itself sets it to false for a missing key.
    bool found = true;
    EXPECT_EQ("<null>", Shown(storage.GetValue(XString("missing"), found)));
    EXPECT_FALSE(found);

    storage.RemoveValue(XString("export-namespace"));
    EXPECT_FALSE(storage.HasValue(XString("/export-namespace")));
    // An empty value is a value: it reads back as "", not as the "<null>" of a missing key, and it
    // outlasts a flush.
    storage.SetValue(XString("a"), XString(""));
    storage.FlushStorage();
    EXPECT_EQ("", Shown(storage.GetValue(XString("a"))));
    storage.Clear();
    EXPECT_FALSE(storage.HasValue(XString("a")));
}

namespace
{
// Two configurations of one store, each with its application settings.
struct stConfigurations
{
    explicit stConfigurations(const char* name) : store(name), em(store)
    {
        // The configurations refer to these framework objects, so they are persisted along with
        // them.
        const ModelTest::stDoctrineSymfony frameworks;
        em.Persist(frameworks.orm.GetPtr());
        em.Persist(frameworks.mvc.GetPtr());
        for (OrmModel::XProjectCfg cfg : {first, second})
        {
            frameworks.Configure(cfg);
            em.Persist(cfg.GetPtr());
        }
        // The order here fixes the row ids, and with them the order in which Rows returns the
        // settings. Both configurations have a "naming", which shows whether reading and writing
        // keep them apart.
        AddSetting(first, "naming", "camelCase");
        AddSetting(first, "Model/Export/Path", "src");
        AddSetting(second, "naming", "snake_case");
        AddSetting(second, "Model/Migrations/Allow", "yes");
        em.Flush();
    }
    void AddSetting(OrmModel::XProjectCfg cfg, const char* name, const char* value)
    {
        OrmModel::XApplicationSetting setting(new OrmModel::CApplicationSetting());
        setting->SetName(name);
        setting->SetValue(value);
        // Attaching the setting to the configuration is what gives its row the projectCfg_id;
        // Persist then schedules the row for the flush.
        cfg->AddApplicationSettings(setting);
        em.Persist(setting.GetPtr());
    }
    // One text per row, such as "naming|camelCase|1", oldest first.
    std::vector<std::string> Rows()
    {
        return store.keeper.Rows("SELECT name, value, projectCfg_id FROM ApplicationSetting ORDER BY id");
    }

    // Members are built in the order of declaration, and the entity manager is constructed on the
    // store, so the store has to come first.
    ModelTest::CModelStore store;
    ModelTest::CModelEntityManager em;
    OrmModel::XProjectCfg first{new OrmModel::CProjectCfg()};
    OrmModel::XProjectCfg second{new OrmModel::CProjectCfg()};
};
} // namespace

TEST(ProjectCfgSettingsStorage, ConfigurationsReadOneAfterTheOtherMerge)
{
    stConfigurations c("settingsMerge");
    Logic::CProjectCfgSettingsStorage storage;
    // An entry that belongs to neither configuration, to show that reading adds to the storage
    // without clearing it.
    storage.SetValue(XString("kept"), XString("before"));
    storage.InitStorageFromDatabase(c.first);
    for (const char* key : {"naming", "/naming"})
    {
        bool found = false;
        EXPECT_EQ("camelCase", Shown(storage.GetValue(XString(key), found))) << key;
        EXPECT_TRUE(found) << key;
    }
    // The second configuration replaces "naming" and leaves the first one's export path in place.
    storage.InitStorageFromDatabase(c.second);
    std::set<XString> keys;
    storage.FillSetOfAllAvailableProperties(keys);
    std::vector<std::string> entries;
    for (const XString& key : keys)
        entries.push_back(Shown(key) + "=" + Shown(storage.GetValue(key)));
    // Two settings from each configuration and one older entry make four, since "naming" is
    // shared. The keys come out of a sorted set, with the leading slash the storage gives them.
    EXPECT_EQ(entries, (std::vector<std::string>{"/Model/Export/Path=src", "/Model/Migrations/Allow=yes",
                                                 "/kept=before", "/naming=snake_case"}));
}

TEST(ProjectCfgSettingsStorage, WritingBackUpdatesAndAddsRowsOfTheConfiguration)
{
    stConfigurations c("settingsWrite");
    Logic::CProjectCfgSettingsStorage storage;
    // Never persisted, so it has no entity manager and the write is refused.
    OrmModel::XProjectCfg detached(new OrmModel::CProjectCfg());
    EXPECT_EQ("Can't store to database when ProjectCfg isn't connected to entity manager",
              OrmTest::ThrownMessage([&] { storage.WriteStorageToDatabase(detached, true); }));

    storage.InitStorageFromDatabase(c.first);
    // One existing name is changed and one new name added, so the write has to update as well as
    // insert.
    storage.SetValue(XString("naming"), XString("Pascal, Case"));
    storage.SetValue(XString("/Added/Setting"), XString("1"));
    // Taken before the write, to show that the unflushed call leaves the table as it was.
    const std::vector<std::string> before = c.Rows();
    storage.WriteStorageToDatabase(c.first, false);
    // Scheduled, not flushed.
    EXPECT_EQ(before, c.Rows());
    EXPECT_FALSE(c.em.GetUnitOfWork().IsEmpty());
    c.em.Flush();
    // Rows are named without the storage's leading "/": the existing ones are updated.
    EXPECT_EQ(c.Rows(),
              (std::vector<std::string>{"naming|Pascal, Case|1", "Model/Export/Path|src|1", "naming|snake_case|2",
                                        "Model/Migrations/Allow|yes|2", "Added/Setting|1|1"}));

    // The row made by the first write is found again by its name: its value changes to 2 and the
    // count stays at five.
    storage.SetValue(XString("Added/Setting"), XString("2"));
    storage.WriteStorageToDatabase(c.first, true);
    EXPECT_EQ("Added/Setting|2|1", c.Rows().back());
    EXPECT_EQ(5u, c.Rows().size());
}
