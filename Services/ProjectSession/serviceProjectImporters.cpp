// The database engines and the structure of a live database for the "Database" importer, and
// the external importers of the application configuration.

#include "Services/ProjectSession/sessionServices.h"

#include "EditorOrm/OrmModel/applicationConfiguration/NewProjectImporter.h"
#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/runInputs.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkLibraries/vkDatabase/adapter/databaseAdapterFactory.h"
#include "vkLibraries/vkDatabase/adapter/mySqlAdapter.h"
#include "vkLibraries/vkDatabase/adapter/postgresAdapter.h"
#include "vkLibraries/vkDatabase/adapter/sqliteAdapter.h"
#include "vkLibraries/vkDatabase/connection/connection.h"
#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"
#include "vkLibraries/vkDatabase/dataResult/dataResult.h"
#include "vkLibraries/vkDatabase/utils/catalogInfoToXml.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

#include <cstring>
#include <memory>
#include <string>

namespace Services
{
namespace
{
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;

// An import reads a database: a missing file is not made into an empty one.
void RequireExistingSqliteFile(const Velkor::Database::SqliteConnectionParams& parameters)
{
    if (parameters.memory)
        return;
    const XString path = parameters.filename.GetAsString();
    if (path.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("The SQLite connection string names no `filename`");
    if (Velkor::CFileHelper::CheckIfFileExists(parameters.filename))
        return;
    // A path that is there is named with its kind or the system's reason, not as missing.
    const Velkor::CFileHelper::stReadability readability = Velkor::CFileHelper::GetReadability(parameters.filename);
    if (readability.kind == Velkor::CFileHelper::enmFolder)
        VK_THROW_EXCEPTION_MSG("Database file [%ts] is a folder, not a database file", path);
    if (readability.kind == Velkor::CFileHelper::enmNotRegularFile)
        VK_THROW_EXCEPTION_MSG("Database file [%ts] is no regular file", path);
    if (readability.kind == Velkor::CFileHelper::enmUnresolvable)
        VK_THROW_EXCEPTION_MSG("Can't read database file [%ts]: %s", path, std::strerror(readability.error));
    VK_THROW_EXCEPTION_MSG("Can't find database file [%ts]", path);
}
} // namespace

bool CProjectDatabaseImportersService::GenerateAvailableEnginesDatapack(Velkor::CDatapack& datapack)
{
    datapack.Clear(true);
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    for (const char* column : {"name", "caption", "image"})
        datapack.DefineColumn(XString(column), DatapackDataType::String, DatapackColumnType::ReadOnly);
    const char* engines[][4] = {{"1", "sqlite", "SQLite", ":/Databases/logoDatabaseSqlite.png"},
                                {"3", "mysql", "MySQL", ":/Databases/logoDatabaseMySql.png"},
                                {"4", "postgres", "Postgres", ":/Databases/logoDatabasePostgres.png"}};
    for (const auto& engine : engines)
    {
        Velkor::XDatapackRow row = datapack.AddRow();
        row->SetValueString(XString("id"), XString(engine[0]));
        row->SetValueString(XString("name"), XString(engine[1]));
        row->SetValueString(XString("caption"), XString(engine[2]));
        row->SetValueString(XString("image"), XString(engine[3]));
    }
    return true;
}

bool CProjectDatabaseImportersService::ImportDatabaseStructureToToXmlFile(XString engine, XString connectionString,
                                                                          Velkor::CFilePath file)
{
    const Velkor::Database::Adapters::IDatabaseAdapter& adapter = Velkor::Database::Adapters::GetAdapter(engine);
    // An unclosed last pair would be dropped without a word, and with it a file name or a password.
    Velkor::Database::IConnectionParams::RequireClosedLastPair(connectionString);
    if (engine == "mysql")
        Velkor::Database::MySqlConnectionParams::CheckConnectionString(connectionString);
    else if (engine == "postgres")
        Velkor::Database::PostgresConnectionParams::CheckConnectionString(connectionString);
    else if (engine == "sqlite")
        Velkor::Database::SqliteConnectionParams::CheckConnectionString(connectionString);
    std::shared_ptr<Velkor::Database::IConnectionParams> parameters =
        adapter.CreateDatabaseConnectionParams(connectionString);
    return ImportDatabaseStructureToToXmlFile(engine, *parameters, file);
}

bool CProjectDatabaseImportersService::ImportDatabaseStructureToToXmlFile(
    XString engine, Velkor::Database::IConnectionParams& parameters, Velkor::CFilePath file)
{
    const Velkor::Database::Adapters::IDatabaseAdapter* adapter = &Velkor::Database::Adapters::GetAdapter(engine);
    if (auto* sqlite = dynamic_cast<Velkor::Database::SqliteConnectionParams*>(&parameters))
    {
        RequireExistingSqliteFile(*sqlite);
        // The database file is an input of the run, which no export may overwrite.
        Velkor::CRunInputs::Register(sqlite->filename);
    }
    std::shared_ptr<Velkor::Database::CConnection> connection(adapter->CreateAndConnectDatabaseConnection(parameters));
    Velkor::Database::Adapters::XCatalogInfo catalog = adapter->GetDatabaseStructureInfo(connection.get());
    Velkor::Database::CConvertCatalogInfoToXml::Convert(catalog, file);
    return true;
}

XString CProjectDatabaseImportersService::DatabaseNamed(XString engine, XString connectionString)
{
    if (engine == "sqlite")
    {
        const Velkor::Database::SqliteConnectionParams parameters(connectionString);
        return parameters.memory ? XString("SQLite in-memory database") : parameters.filename.GetAsString();
    }
    if (engine == "mysql")
        return XString(XString::FromFormat("MySQL catalog [%ts]",
                                           Velkor::Database::MySqlConnectionParams(connectionString).catalog));
    if (engine == "postgres")
    {
        const Velkor::Database::PostgresConnectionParams parameters(connectionString);
        const XString schema = parameters.schema.IsNullOrEmpty() ? XString("public") : parameters.schema;
        // Without the key the server's default database of the connection's user was read.
        if (parameters.database.IsNullOrEmpty())
            return XString(XString::FromFormat(
                "PostgreSQL default database of the connection (no `database` key), schema [%ts]", schema));
        return XString(XString::FromFormat("PostgreSQL database [%ts], schema [%ts]", parameters.database, schema));
    }
    return XString(XString::FromFormat("%ts database", engine));
}

bool CProjectExternalImportersService::GenerateAvailableImportersDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                          Velkor::CDatapack& datapack)
{
    typedef OrmModel::ApplicationConfiguration::NewProjectImporter Table;
    datapack.Clear(true);
    datapack.DefineColumn(XString("id"), DatapackDataType::Integer, DatapackColumnType::Hidden);
    for (const char* column : {"name", "caption", "description", "image"})
        datapack.DefineColumn(XString(column), DatapackDataType::String, DatapackColumnType::ReadOnly);
    Velkor::Orm::CQueryBuilder builder = entityManager.GetQueryBuilder();
    builder.FromEntity<Table>("e");
    builder.SelectField<Table::Id>("e", "id");
    builder.SelectField<Table::Name>("e", "name");
    builder.SelectField<Table::Caption>("e", "caption");
    builder.SelectField<Table::Description>("e", "description");
    builder.SelectField<Table::Image>("e", "image");
    builder.AddOrderBy<Table::Name>("e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    ModelObjectHelpers::AppendQueryRows(builder, datapack);
    return true;
}
} // namespace Services
