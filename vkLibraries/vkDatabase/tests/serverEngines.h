#pragma once

// The two server engines as the type parameters of the typed server suites: what a case run on
// both needs to know of its engine.

#include "serverTestSupport.h"

#include "vkLibraries/vkDatabase/adapter/mySqlAdapter.h"
#include "vkLibraries/vkDatabase/adapter/postgresAdapter.h"
#include "vkLibraries/vkDatabase/connection/mySqlConnection.h"

#include <string>
#include <vector>

namespace VkDbTest
{
struct stMySqlServer
{
    typedef MySqlServerTest Fixture;
    // The adapter's name, the engine of its trace lines and of its messages, the server's name.
    static constexpr const char* kAdapter = "mysql";
    static constexpr const char* kTrace = "MySQL";
    static constexpr const char* kMessage = "MySql";
    static constexpr const char* kProduct = "MariaDB";
    static const Velkor::Database::Adapters::IDatabaseAdapter& Adapter()
    {
        return Velkor::Database::Adapters::MySqlAdapter::Instance();
    }
    // The client's options for a result without decoration, and what it prints of one column.
    static QStringList Plain() { return QStringList(); }
    static std::string Rows(const std::string& header, const std::string& values) { return header + "\n" + values; }
    // What a trace line of the connection starts with.
    static std::string TracePrefix(Velkor::Database::CConnection& db)
    {
        return "MySQL(" + std::to_string(static_cast<Velkor::Database::CMySqlConnection&>(db).GetConnectionId()) + ")";
    }
    // A table of one text column "v" taking transactions.
    static constexpr const char* kTextTable = "CREATE TABLE t (v VARCHAR(5)) ENGINE=InnoDB";
    // The session settings under each of which a quoted text must read back as the text ("": as it is).
    static std::vector<const char*> LiteralSettings() { return {""}; }
    // The adapter's literal of a'b\c.
    static constexpr const char* kQuotedSample = "'a''b\\\\c'";
    // A statement of seven seconds, and whether a connection whose server went away opens again.
    static constexpr const char* kSleep = "SELECT SLEEP(7) AS s";
    static constexpr bool kReconnects = true;
};

struct stPostgresServer
{
    typedef PostgresServerTest Fixture;
    static constexpr const char* kAdapter = "postgres";
    static constexpr const char* kTrace = "Postgres";
    static constexpr const char* kMessage = "Postgres";
    static constexpr const char* kProduct = "PostgreSQL";
    static const Velkor::Database::Adapters::IDatabaseAdapter& Adapter()
    {
        return Velkor::Database::Adapters::PostgresAdapter::Instance();
    }
    static QStringList Plain() { return {"-A", "-t"}; }
    static std::string Rows(const std::string&, const std::string& values) { return values; }
    static std::string TracePrefix(Velkor::Database::CConnection&) { return "Postgres"; }
    static constexpr const char* kTextTable = "CREATE TABLE t (v text)";
    static std::vector<const char*> LiteralSettings()
    {
        return {"SET standard_conforming_strings = on", "SET standard_conforming_strings = off"};
    }
    static constexpr const char* kQuotedSample = "E'a''b\\\\c'";
    static constexpr const char* kSleep = "SELECT pg_sleep(7)::text AS s";
    static constexpr bool kReconnects = false;
};

typedef ::testing::Types<stMySqlServer, stPostgresServer> ServerEngines;

// Names the typed cases "MySql" and "Postgres" instead of by number.
struct stServerEngineName
{
    template <class T>
    static std::string GetName(int)
    {
        return T::kMessage;
    }
};

// A test on one server engine's scratch database.
template <class TServer>
class ServerEngine : public TServer::Fixture
{
};
} // namespace VkDbTest
