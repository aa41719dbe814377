#pragma once

// The scratch databases of the catalogue tests, loaded with the engine's fixture, and the
// catalogue reads over them.

#include "catalogTestSupport.h"
#include "serverEngines.h"

#include "vkLibraries/vkDatabase/adapter/databaseAdapterFactory.h"

#include "vkCore/vkMessageCenter/message.h"
#include "vkCore/vkMessageCenter/messageCenter.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/messageOutput.h"

#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace VkDbTest
{
// Runs an action once, the first time the catalogue reader says it imports the named table (its
// progress text), while the reader waits: another session changes the database mid-read.
class CAtTableProgress : public Velkor::MessageCenter::IMessageOutput
{
public:
    CAtTableProgress(const std::string& table, std::function<void()> action)
        : IMessageOutput(true), m_text("Importing table [" + table + "]"), m_action(std::move(action))
    {
        Velkor::MessageCenter::g_channelProgress->CreatePipe(*this);
    }
    ~CAtTableProgress() override { Velkor::MessageCenter::g_channelProgress->DestroyPipe(*this); }
    bool Done() const { return m_done; }

protected:
    void onWriteMessage(const Velkor::MessageCenter::IMessage& message,
                        const Velkor::MessageCenter::IMessageChannel&) override
    {
        const XString text = message.GetText();
        if (m_done || std::string(text.GetString(), text.GetLength()) != m_text)
            return;
        m_done = true;
        m_action();
    }

private:
    std::string m_text;
    std::function<void()> m_action;
    bool m_done = false;
};

// The fixture, and a second database with tables of the same names.
class MySqlCatalog : public MySqlServerTest
{
protected:
    void SetUp() override
    {
        MySqlServerTest::SetUp();
        if (!m_ready)
            return;
        ClientOk(ReadTestFile("mysqlFixture.sql"));
        second = CreateExtraDatabase();
        ClientOk(ReadTestFile("mysqlFixtureSecond.sql"), second);
    }

    // What the chain of the database import reads, with the test's login or another.
    Velkor::Database::Adapters::XCatalogInfo Read(const std::string& database = std::string(),
                                                  const std::string& user = std::string(),
                                                  const std::string& password = std::string())
    {
        const Velkor::Database::Adapters::IDatabaseAdapter& adapter =
            Velkor::Database::Adapters::GetAdapter(XString("mysql"));
        std::string text = ConnectionString(database);
        if (!user.empty())
            text = "host=" + m_login.host + ";port=" + m_login.port + ";catalog=" + m_database + ";user=" + user +
                   ";password=" + password + ";";
        std::shared_ptr<Velkor::Database::IConnectionParams> params =
            adapter.CreateDatabaseConnectionParams(XString(text.c_str()));
        std::unique_ptr<Velkor::Database::CConnection> connection(adapter.CreateAndConnectDatabaseConnection(*params));
        return adapter.GetDatabaseStructureInfo(connection.get());
    }

    std::string ShowCreate(const std::string& table)
    {
        return ClientOk("SHOW CREATE TABLE " + QuotedName(table, '`') + ";");
    }

    // The database beside the test's with tables of the same names.
    std::string OtherDatabase() const { return second; }
    // The server's list of the test database's tables.
    std::set<std::string> ServerTableNames()
    {
        std::set<std::string> names;
        for (const auto& row :
             SplitRows(ClientOk("SELECT TABLE_NAME FROM information_schema.tables WHERE TABLE_SCHEMA = DATABASE()"),
                       '\t', true))
            names.insert(row[0]);
        return names;
    }

    std::string second;
};

// The fixture, with a second schema "other" holding tables of the same names, and a role
// that cannot log in owning one table.
class PostgresCatalog : public PostgresServerTest
{
protected:
    void SetUp() override
    {
        PostgresServerTest::SetUp();
        if (!m_ready)
            return;
        nologin = UniqueName("vk_nologin");
        m_roles.push_back(nologin);
        ClientOk("CREATE ROLE \"" + nologin + "\" NOLOGIN; GRANT \"" + nologin + "\" TO CURRENT_USER;", "postgres");
        ClientOk(ReadTestFile("postgresFixture.sql"), std::string(),
                 {"-v", QString::fromStdString("nologin=" + nologin)});
    }

    Velkor::Database::Adapters::XCatalogInfo Read(const std::string& extra = std::string(),
                                                  const std::string& user = std::string(),
                                                  const std::string& password = std::string())
    {
        const Velkor::Database::Adapters::IDatabaseAdapter& adapter =
            Velkor::Database::Adapters::GetAdapter(XString("postgres"));
        std::string text = ConnectionString() + extra;
        // The first pair of a key counts: another login replaces the test's own.
        if (!user.empty())
            text = std::regex_replace(text, std::regex("user=[^;]*;password=[^;]*;"),
                                      "user=" + user + ";password=" + password + ";");
        std::shared_ptr<Velkor::Database::IConnectionParams> params =
            adapter.CreateDatabaseConnectionParams(XString(text.c_str()));
        std::unique_ptr<Velkor::Database::CConnection> connection(adapter.CreateAndConnectDatabaseConnection(*params));
        return adapter.GetDatabaseStructureInfo(connection.get());
    }

    std::vector<std::vector<std::string>> Rows(const std::string& sql)
    {
        return SplitRows(ClientOk(sql, std::string(), {"-A", "-t", "-F", "\x1f"}), '\x1f', false);
    }

    // The database of the schema beside the test's with tables of the same names.
    std::string OtherDatabase() const { return std::string(); }
    // The server's list of the tables of the schema "public".
    std::set<std::string> ServerTableNames()
    {
        std::set<std::string> names;
        for (const auto& row : Rows("SELECT tablename FROM pg_tables WHERE schemaname = 'public'"))
            names.insert(row[0]);
        return names;
    }

    std::string nologin;
};

// The catalogue side of each engine for the typed catalogue cases.
template <class TServer>
struct stCatalogOf;

template <>
struct stCatalogOf<stMySqlServer>
{
    typedef MySqlCatalog Fixture;
    // The catalogue's schema, and texts its document holds beyond the ones of every engine.
    static constexpr const char* kSchema = "";
    static std::vector<std::string> DocumentDetails() { return {"enum-values=\"'a','b'\""}; }
    // Whether the fixture's view v_child is among the tables read: MySQL lists it as a table.
    static constexpr bool kViewIsTable = true;
    // Rows in the fixture's two tables that are linked by a foreign key.
    static constexpr const char* kRows =
        "INSERT INTO `Parent` (a, B) VALUES (1, 'x'); INSERT INTO child (pa, pb, code) VALUES (1, 'x', 'c');";
    // Views are among the tables of information_schema: the view goes before the tables do.
    static constexpr const char* kBeforeDrop = "DROP VIEW v_child;";
    // The count of the tables of the test's database and of the other one (on the other database).
    static constexpr const char* kCountTables =
        "SELECT count(*) FROM information_schema.tables WHERE TABLE_SCHEMA = DATABASE()";
    static constexpr const char* kCountOtherTables = kCountTables;
};

template <>
struct stCatalogOf<stPostgresServer>
{
    typedef PostgresCatalog Fixture;
    static constexpr const char* kSchema = "public";
    static std::vector<std::string> DocumentDetails() { return {}; }
    static constexpr bool kViewIsTable = false;
    static constexpr const char* kRows =
        "INSERT INTO \"Parent\" (a, \"B\") VALUES (1, 'x'); INSERT INTO child (pa, pb, code) VALUES (1, 'x', 'c');";
    static constexpr const char* kBeforeDrop = "";
    static constexpr const char* kCountTables = "SELECT count(*) FROM pg_tables WHERE schemaname = 'public'";
    static constexpr const char* kCountOtherTables = "SELECT count(*) FROM pg_tables WHERE schemaname = 'other'";
};

// A test on one server engine's scratch database loaded with its catalogue fixture.
template <class TServer>
class ServerCatalog : public stCatalogOf<TServer>::Fixture
{
protected:
    typedef stCatalogOf<TServer> Catalog;
};
} // namespace VkDbTest
