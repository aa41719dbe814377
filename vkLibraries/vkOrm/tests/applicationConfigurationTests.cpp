#include "ormWriteTestModel.h"
#include "ormWriteTestSupport.h"
#include "ormTestSupport.h"

#include "vkLibraries/vkOrm/configuration/application/applicationDatabaseConfiguration.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/connection/mySqlConnection.h"
#include "vkCore/vkSettings/settingsObject.h"
#include "vkCore/vkSettings/settingsStorage.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

using namespace OrmWriteTest;
using Velkor::Orm::CApplicationDatabaseConfiguration;
using Velkor::Orm::CApplicationMySqlConfiguration;
using Velkor::Orm::CApplicationSqliteConfiguration;
using Velkor::Orm::OrmConfiguration;

namespace
{
struct StoreModel
{
    StoreModel()
    {
        const CModuleMap& module = b.Module("Store");
        const CEntityMap& parent = b.Entity(module, "Parent");
        b.Key(parent);
        b.Data(parent, "name");
        const CEntityMap& child = b.Entity(module, "Child");
        b.Key(child);
        b.Link(child, parent, "Parent", true, "parent_id");
        orm.reset(new OrmConfiguration(b.Model(), nullptr, nullptr));
    }
    CModelBuilder b;
    std::unique_ptr<OrmConfiguration> orm;
};

struct MemoryStore
{
    explicit MemoryStore(const std::string& path) : configuration(cache, SqliteTemplate())
    {
        configuration.GetParams().memory = true;
        configuration.GetParams().persistent = true;
        configuration.GetParams().filename = Velkor::CFilePath(path.c_str());
    }
    std::vector<std::string> Rows(const char* sql)
    {
        std::unique_ptr<Velkor::Database::CConnection> db(configuration.CreateConnection());
        db->Query(sql);
        std::vector<std::string> rows;
        for (size_t r = 0; r < db->GetRowsCount(); ++r)
            rows.push_back(db->GetRowData(r, static_cast<size_t>(0)).GetString());
        return rows;
    }
    std::string Version()
    {
        std::unique_ptr<Velkor::Database::CConnection> db(configuration.CreateConnection());
        return db->GetConnectionAdapter()
            .GetVersionInfo(db.get(), XString(CApplicationDatabaseConfiguration::DatabaseVersionKey))
            .GetString();
    }
    Velkor::Orm::Vql::CVqlQueryGeneratorCacheSimple cache;
    CApplicationSqliteConfiguration configuration;
};
} // namespace

TEST(ApplicationSqliteConfiguration, NewStoreGetsTablesOnce)
{
    StoreModel model;
    MemoryStore store(UniqueMemoryStore("app-config"));
    store.configuration.CreateAndUpdateDB(*model.orm);
    EXPECT_EQ(
        store.Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name IN ('Parent', 'Child') ORDER BY name"),
        (std::vector<std::string>{"Child", "Parent"}));
    EXPECT_EQ(store.Version(), "1");

    // A second run creates nothing: the rows stay.
    store.Rows("INSERT INTO Parent(name) VALUES ('kept')");
    store.configuration.CreateAndUpdateDB(*model.orm);
    EXPECT_EQ(store.Rows("SELECT name FROM Parent"), (std::vector<std::string>{"kept"}));

    // Version "0" counts as new: the tables are created again (and fail, as they exist).
    {
        std::unique_ptr<Velkor::Database::CConnection> db(store.configuration.CreateConnection());
        db->GetConnectionAdapter().SetVersionInfo(
            db.get(), XString(CApplicationDatabaseConfiguration::DatabaseVersionKey), XString("0"));
    }
    EXPECT_THROW(store.configuration.CreateAndUpdateDB(*model.orm), Velkor::CException);
    store.Rows("DROP TABLE Child");
    store.Rows("DROP TABLE Parent");
    store.configuration.CreateAndUpdateDB(*model.orm);
    EXPECT_EQ(store.Version(), "1");
    EXPECT_EQ(store.Rows("SELECT count(*) FROM Parent"), (std::vector<std::string>{"0"}));
}

TEST(ApplicationSqliteConfiguration, HeldConnectionKeepsTheMemoryStore)
{
    StoreModel model;
    const std::string path = UniqueMemoryStore("app-held");
    {
        MemoryStore store(path);
        store.configuration.CreateAndUpdateDB(*model.orm);
        store.Rows("INSERT INTO Parent(name) VALUES ('alive')");
        // Every caller's connection is closed by now; the store lives on.
        EXPECT_EQ(store.Rows("SELECT name FROM Parent"), (std::vector<std::string>{"alive"}));
        store.configuration.DropDB(*model.orm);
        EXPECT_EQ(store.Rows("SELECT name FROM Parent"), (std::vector<std::string>{"alive"}));
    }
    // With the configuration gone the in-memory store went with it.
    MemoryStore again(path);
    EXPECT_TRUE(again.Rows("SELECT name FROM sqlite_master WHERE name = 'Parent'").empty());
}

TEST(ApplicationMySqlConfiguration, ReadsItsSettings)
{
    Velkor::Orm::Vql::CVqlQueryGeneratorCacheSimple cache;
    CApplicationMySqlConfiguration configuration(cache, SqliteTemplate());
    Velkor::CSettingsStorageMemory storage;
    Velkor::CSettings settings(storage, false);
    settings.SetString(XString("persistent"), XString("1"));
    settings.SetString(XString("host"), XString("127.0.0.1"));
    settings.SetString(XString("catalog"), XString("shop"));
    settings.SetString(XString("user"), XString("alice"));
    settings.SetString(XString("password"), XString("s3cret"));
    OrmTest::CChannelCapture trace(Velkor::MessageCenter::g_channelTrace);
    configuration.LoadDatabaseConfigurationFromStorage(settings);
    EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"Connection to MySQL alice@[127.0.0.1:3304] - shop\n"}));
    const Velkor::Database::MySqlConnectionParams& params = configuration.GetParams();
    EXPECT_TRUE(params.persistent);
    EXPECT_STREQ(params.host.GetString(), "127.0.0.1");
    EXPECT_STREQ(params.catalog.GetString(), "shop");
    EXPECT_STREQ(params.user.GetString(), "alice");
    EXPECT_STREQ(params.password.GetString(), "s3cret");
    EXPECT_EQ(params.port, 3304);
}

namespace
{
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

// The MariaDB test server's login comes from VK_TEST_MYSQL_HOST, _PORT, _USER and _PASSWORD;
// without it the test skips, unless CI=true, where a missing server fails.
TEST(ApplicationMySqlConfiguration, DropDBDropsEveryTableAndNeverTracesThePassword)
{
    const std::string host = Env("VK_TEST_MYSQL_HOST"), port = Env("VK_TEST_MYSQL_PORT"),
                      user = Env("VK_TEST_MYSQL_USER"), password = Env("VK_TEST_MYSQL_PASSWORD");
    if (host.empty() || port.empty() || user.empty())
    {
        if (Env("CI") == "true")
            FAIL() << "VK_TEST_MYSQL_HOST, _PORT, _USER and _PASSWORD are not set: the MariaDB server is missing in CI";
        GTEST_SKIP() << "VK_TEST_MYSQL_HOST, _PORT, _USER and _PASSWORD are not set: MariaDB test skipped";
    }
    const std::string catalog = "vkorm_drop_" + std::to_string(getpid());
    Velkor::Database::CMySqlConnection admin;
    ASSERT_NO_THROW(admin.Connect(XString(host.c_str()), XString("information_schema"), XString(user.c_str()),
                                  XString(password.c_str()), std::stol(port), true))
        << "the MariaDB test server is unreachable";
    admin.Exec(("DROP DATABASE IF EXISTS `" + catalog + "`;").c_str());
    ASSERT_TRUE(admin.Exec(("CREATE DATABASE `" + catalog + "`;").c_str()));
    struct DropAtEnd
    {
        Velkor::Database::CMySqlConnection& admin;
        std::string name;
        ~DropAtEnd() { admin.Exec(("DROP DATABASE IF EXISTS `" + name + "`;").c_str()); }
    } dropAtEnd{admin, catalog};
    {
        Velkor::Database::CMySqlConnection db;
        db.Connect(XString(host.c_str()), XString(catalog.c_str()), XString(user.c_str()), XString(password.c_str()),
                   std::stol(port), true);
        // A foreign key between the tables: the drop must not depend on their order.
        db.Exec("CREATE TABLE Parent (id INT PRIMARY KEY) ENGINE=InnoDB;");
        db.Exec("CREATE TABLE Child (id INT PRIMARY KEY, parent_id INT NOT NULL, "
                "FOREIGN KEY (parent_id) REFERENCES Parent (id)) ENGINE=InnoDB;");
        db.Exec("INSERT INTO Parent VALUES (1); INSERT INTO Child VALUES (1, 1);");
    }
    const std::string tables = "SELECT count(*) FROM information_schema.tables WHERE table_schema = '" + catalog + "'";
    admin.Query(tables.c_str());
    ASSERT_STREQ(admin.GetRowData(0, static_cast<size_t>(0)).GetString(), "2");

    Velkor::Orm::Vql::CVqlQueryGeneratorCacheSimple cache;
    CApplicationMySqlConfiguration configuration(cache, SqliteTemplate());
    Velkor::CSettingsStorageMemory storage;
    Velkor::CSettings settings(storage, false);
    settings.SetString(XString("persistent"), XString("1"));
    settings.SetString(XString("host"), XString(host.c_str()));
    settings.SetString(XString("catalog"), XString(catalog.c_str()));
    settings.SetString(XString("user"), XString(user.c_str()));
    settings.SetString(XString("password"), XString(password.c_str()));
    settings.SetLong(XString("port"), std::stol(port));
    StoreModel model;
    OrmTest::CChannelCapture trace(Velkor::MessageCenter::g_channelTrace);
    OrmTest::CChannelCapture log(Velkor::MessageCenter::g_channelLog);
    configuration.LoadDatabaseConfigurationFromStorage(settings);
    configuration.DropDB(*model.orm);

    admin.Query(tables.c_str());
    EXPECT_STREQ(admin.GetRowData(0, static_cast<size_t>(0)).GetString(), "0");
    EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"Connection to MySQL " + user + "@[" + host + ":" + port +
                                                       "] - " + catalog + "\n"}));
    EXPECT_FALSE(log.Texts().empty());
    if (!password.empty())
    {
        for (const OrmTest::CChannelCapture* channel : {&trace, &log})
            for (const std::string& text : channel->Texts())
                EXPECT_EQ(text.find(password), std::string::npos) << text;
    }
}
