// The database engines and the structure of a live database for the "Database" importer, and
// the external importers of the application configuration.

#include "Services/ProjectSession/sessionServices.h"

#include "EditorOrm/OrmModel/applicationConfiguration/NewProjectImporter.h"
#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/runInputs.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkString/xmlText.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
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

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Services
{
namespace
{
using Velkor::DatapackColumnType;
using Velkor::DatapackDataType;

// A database file's name as its warnings and the import's closing line show it (the catalogue
// document can then hold it).
std::string ShownFileName(const XString& name)
{
    return String::ShownName(name.GetString(), name.IsNull() ? 0 : size_t(name.GetLength()));
}

// An import reads a database: a missing file is not made into an empty one.
void RequireExistingSqliteFile(const Velkor::Database::SqliteConnectionParams& parameters)
{
    if (parameters.memory)
        return;
    const XString given = parameters.filename.GetAsString();
    if (given.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("The SQLite connection string names no `filename`");
    // Named as the warnings and the closing line name it.
    const XString path(ShownFileName(given).c_str());
    if (Velkor::CFileHelper::CheckIfFileExists(parameters.filename))
    {
        // A file of other content is named so, not by the engine's failure of the first query. An
        // empty file is an empty database; one that can't be opened is left to the engine's reason.
        std::ifstream file(parameters.filename.GetAsBoostPath().string(), std::ios::binary);
        char header[16] = {};
        if (file && !file.read(header, sizeof header).gcount())
            return;
        static const char kHeader[16] = "SQLite format 3";
        if (file.is_open() && std::memcmp(header, kHeader, sizeof kHeader) != 0)
            VK_THROW_EXCEPTION_MSG("Database file [%ts] is no SQLite database", path);
        return;
    }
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

// The catalogue document for the import script. An SQLite catalogue has no name (its reader reads
// none): the database file the warnings name goes on the root as "file", for the import's closing line.
void WriteCatalogDocument(const Velkor::Database::Adapters::XCatalogInfo& catalog,
                          const Velkor::Database::IConnectionParams& parameters, const Velkor::CFilePath& file)
{
    using Velkor::Database::CConvertCatalogInfoToXml;
    const auto* sqlite = dynamic_cast<const Velkor::Database::SqliteConnectionParams*>(&parameters);
    if (!sqlite || sqlite->memory || !catalog)
    {
        CConvertCatalogInfoToXml::Convert(catalog, file);
        return;
    }
    Velkor::CXmlManipulator document;
    if (!document.NewDocument("catalog-info", Velkor::XmlNamespace()))
        VK_THROW_EXCEPTION_MSG("Can't create the catalogue document for [%ts]", file.GetAsString());
    CConvertCatalogInfoToXml::Convert(catalog, document);
    document.GetRootElement()->SetAttribute("file", ShownFileName(sqlite->filename.GetAsString()).c_str());
    bool saved = false;
    try
    {
        saved = document.SaveToFile(file);
    }
    catch (const Velkor::CException&)
    {
        throw;
    }
    catch (const std::exception& error)
    {
        VK_THROW_EXCEPTION_MSG("Can't save the catalogue document to [%ts]: %s", file.GetAsString(), error.what());
    }
    if (!saved)
        VK_THROW_EXCEPTION_MSG("Can't save the catalogue document to [%ts]", file.GetAsString());
}

void WarnOfCatalog(const XString& database, const XString& text)
{
    VK_TRACE(Velkor::MessageCenter::g_channelError, "Warning: %ts (%ts)\n", text, database);
}

// The columns of a foreign key of the table, for a warning: "[a, b]".
XString KeyColumns(const Velkor::Database::Adapters::stForeignKey& key)
{
    std::string names;
    for (const auto& column : key.columns)
        names += (names.empty() ? "" : ", ") + std::string(column.from.GetString(), column.from.GetLength());
    return XString(("[" + names + "]").c_str());
}

// A name as SQLite and MySQL compare table and column names: ASCII letters without case.
std::string Folded(const XString& name)
{
    std::string folded(name.GetString(), name.GetLength());
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return folded;
}

// A table or column whose name is empty (SQLite takes one written "") names no entity or field:
// it is left out and said, with the foreign keys and indexes that use it, so that the rest imports.
void LeaveOutUnnamed(Velkor::Database::Adapters::stCatalogInfo& catalog, const XString& database)
{
    using namespace Velkor::Database::Adapters;
    bool unnamedTable = false;
    // Tables whose primary key has a column named "": a key naming no parent column joins that key.
    std::set<std::string> unnamedPrimary;
    for (const XTableInfo& table : catalog.tables)
    {
        unnamedTable = unnamedTable || table->name.IsNullOrEmpty();
        for (const auto& column : table->columns)
            if (column->primaryKey && column->name.IsNullOrEmpty())
                unnamedPrimary.insert(Folded(table->name));
    }
    for (auto at = catalog.tables.begin(); at != catalog.tables.end();)
    {
        const XTableInfo table = *at;
        if (!table->name.IsNullOrEmpty())
        {
            ++at;
            continue;
        }
        WarnOfCatalog(database, XString("The table [] has an empty name, which no entity takes; it is left out"));
        catalog.tablesByName.erase(table->name);
        at = catalog.tables.erase(at);
    }
    for (const XTableInfo& table : catalog.tables)
    {
        std::vector<std::shared_ptr<stColumnInfo>> columns;
        for (const auto& column : table->columns)
            if (column->name.IsNullOrEmpty())
                WarnOfCatalog(database, XString(XString::FromFormat("The column [] of table [%ts] has an empty name, "
                                                                    "which no field takes; it is left out",
                                                                    table->name)));
            else
                columns.push_back(column);
        const bool unnamedColumn = columns.size() != table->columns.size();
        if (unnamedColumn)
        {
            table->columns.swap(columns);
            table->columnsByName.erase(XString(""));
        }
        // A key from or to a column, or to a table, that is left out is left out with it; a parent
        // column that is null is one the database does not name, not one named "".
        std::vector<std::shared_ptr<stForeignKey>> keys;
        for (const auto& key : table->foreignKeys)
        {
            bool usesUnnamed =
                unnamedTable && key->destination.IsNullOrEmpty() && key->destinationSchema.IsNullOrEmpty();
            bool namesNoParentColumn = !key->columns.empty();
            for (const stForeignKeyColumn& column : key->columns)
            {
                usesUnnamed =
                    usesUnnamed || column.from.IsNullOrEmpty() || (!column.to.IsNull() && column.to.IsNullOrEmpty());
                namesNoParentColumn = namesNoParentColumn && column.to.IsNull();
            }
            usesUnnamed = usesUnnamed || (namesNoParentColumn && unnamedPrimary.count(Folded(key->destination)));
            if (!usesUnnamed)
            {
                keys.push_back(key);
                continue;
            }
            WarnOfCatalog(database,
                          XString(XString::FromFormat("The foreign key %ts of table [%ts] to table [%ts] uses "
                                                      "a name that is empty; it is left out",
                                                      KeyColumns(*key), table->name, key->destination)));
            if (!key->name.IsNullOrEmpty())
                table->foreignKeysByName.erase(key->name);
        }
        table->foreignKeys.swap(keys);
        if (!unnamedColumn)
            continue;
        std::vector<std::shared_ptr<stIndexInfo>> indexes;
        for (const auto& index : table->indexes)
        {
            const bool usesUnnamed = std::any_of(index->columns.begin(), index->columns.end(), [](const XString& name) {
                return !name.IsNull() && name.IsNullOrEmpty();
            });
            if (!usesUnnamed)
                indexes.push_back(index);
            else
            {
                WarnOfCatalog(database, XString(XString::FromFormat("The index [%ts] of table [%ts] uses the column "
                                                                    "with an empty name; it is left out",
                                                                    index->name, table->name)));
                table->indexesByName.erase(index->name);
            }
        }
        table->indexes.swap(indexes);
    }
}

// SQLite takes a foreign key to a parent column that its table lacks, and one that names no parent
// column where the parent's primary key does not match it (it refuses only the rows written
// through them): drawn, such a key would add a column or a key to the parent, or join columns to
// the wrong ones, so it is left out and said. A parent outside the catalogue is the importer's
// placeholder and is not judged.
void LeaveOutKeysToColumnsNotThere(Velkor::Database::Adapters::stCatalogInfo& catalog, const XString& database)
{
    using namespace Velkor::Database::Adapters;
    std::multimap<std::string, const stTableInfo*> tables;
    for (const XTableInfo& table : catalog.tables)
        tables.emplace(Folded(table->name), table.get());
    const auto parentOf = [&](const stForeignKey& key) -> const stTableInfo* {
        if (!key.destinationSchema.IsNullOrEmpty())
            return nullptr;
        const auto exact = catalog.tablesByName.find(key.destination);
        if (exact != catalog.tablesByName.end())
            return exact->second.get();
        const auto folded = tables.equal_range(Folded(key.destination));
        return folded.first != folded.second && std::next(folded.first) == folded.second ? folded.first->second
                                                                                         : nullptr;
    };
    // Why the key can't be drawn to its parent, or empty.
    const auto unusable = [](const stForeignKey& key, const stTableInfo& parent) -> std::string {
        for (const stForeignKeyColumn& column : key.columns)
        {
            if (column.to.IsNullOrEmpty() || parent.columnsByName.count(column.to))
                continue;
            const std::string to = Folded(column.to);
            if (std::none_of(parent.columns.begin(), parent.columns.end(),
                             [&](const auto& held) { return Folded(held->name) == to; }))
                return "names the column [" + std::string(column.to.GetString(), column.to.GetLength()) +
                       "], which that table does not have";
        }
        if (key.columns.empty() || std::any_of(key.columns.begin(), key.columns.end(),
                                               [](const stForeignKeyColumn& column) { return !column.to.IsNull(); }))
            return std::string();
        const auto primary = size_t(std::count_if(parent.columns.begin(), parent.columns.end(),
                                                  [](const auto& column) { return column->primaryKey; }));
        if (primary == key.columns.size())
            return std::string();
        if (primary == 0)
            return "names no column of that table, which has no primary key";
        return "names no column of that table, whose primary key has " + std::to_string(primary) +
               (primary == 1 ? " column" : " columns");
    };
    for (const XTableInfo& table : catalog.tables)
    {
        std::vector<std::shared_ptr<stForeignKey>> keys;
        for (const auto& key : table->foreignKeys)
        {
            const stTableInfo* parent = parentOf(*key);
            const std::string why = parent ? unusable(*key, *parent) : std::string();
            if (why.empty())
            {
                keys.push_back(key);
                continue;
            }
            WarnOfCatalog(database,
                          XString(XString::FromFormat("The foreign key %ts of table [%ts] to table [%ts] %ts; "
                                                      "it is left out",
                                                      KeyColumns(*key), table->name, key->destination,
                                                      XString(why.c_str(), why.size()))));
            if (!key->name.IsNullOrEmpty())
                table->foreignKeysByName.erase(key->name);
        }
        table->foreignKeys.swap(keys);
    }
}

// A column's default that the catalogue document can't hold (a control character, bytes that are not
// UTF-8) is a detail of that column: the field is drawn without it, said once, and the rest imports.
void LeaveOutUnwritableDefaults(Velkor::Database::Adapters::stCatalogInfo& catalog, const XString& database)
{
    using Velkor::Database::CConvertCatalogInfoToXml;
    for (const auto& table : catalog.tables)
        for (const auto& column : table->columns)
        {
            if (column->defaultValue.IsNullOrEmpty())
                continue;
            const std::string reason = CConvertCatalogInfoToXml::UnwritableReason(column->defaultValue);
            if (reason.empty())
                continue;
            WarnOfCatalog(database,
                          XString(XString::FromFormat(
                              "The default [%s] of column [%s] of table [%s] %s; the field is imported without it",
                              CConvertCatalogInfoToXml::Shown(column->defaultValue).c_str(),
                              CConvertCatalogInfoToXml::Shown(column->name).c_str(),
                              CConvertCatalogInfoToXml::Shown(table->name).c_str(), reason.c_str())));
            column->defaultValue = XString();
        }
}

// An index key that names no column of its table (an expression: PostgreSQL's as the server writes
// it, SQLite's unnamed) is no field of the drawing: the stylesheet leaves the key out, and the index
// with it when no key names a column. Each such index is said once.
void WarnOfIndexKeysNamingNoColumn(const Velkor::Database::Adapters::stCatalogInfo& catalog, const XString& database)
{
    for (const auto& table : catalog.tables)
        for (const auto& index : table->indexes)
        {
            std::string keys;
            size_t unnamed = 0, expressions = 0;
            for (const XString& key : index->columns)
            {
                if (!key.IsNull() && table->columnsByName.count(key))
                    continue;
                ++unnamed;
                if (key.IsNull())
                    ++expressions;
                else
                    keys += (keys.empty() ? "[" : ", [") + std::string(key.GetString(), key.GetLength()) + "]";
            }
            if (expressions)
                keys += (keys.empty() ? "" : ", ") + (expressions == 1 ? std::string("an expression")
                                                                       : std::to_string(expressions) + " expressions");
            if (unnamed == 0)
                continue;
            const bool whole = unnamed == index->columns.size();
            std::string left = whole          ? "the index is left out"
                               : unnamed == 1 ? "it is left out of the index"
                                              : "they are left out of the index";
            // Unique over all its keys, it need not be over the columns it keeps.
            if (!whole && index->unique)
                left += ", which is not drawn unique";
            WarnOfCatalog(database, XString(XString::FromFormat(
                                        "The index [%ts] of table [%ts] has %s: %ts; %s", index->name, table->name,
                                        unnamed == 1 ? "a key that names no column" : "keys that name no column",
                                        XString(keys.c_str(), keys.size()), left.c_str())));
        }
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
    Velkor::Database::IConnectionParams* connected = &parameters;
    std::unique_ptr<Velkor::Database::SqliteConnectionParams> readOnly;
    if (const auto* sqlite = dynamic_cast<const Velkor::Database::SqliteConnectionParams*>(&parameters))
    {
        RequireExistingSqliteFile(*sqlite);
        // The database file is an input of the run, which no export may overwrite.
        Velkor::CRunInputs::Register(sqlite->filename);
        // An import reads the user's database and leaves it as it was; the caller's parameters stay as given.
        readOnly = std::make_unique<Velkor::Database::SqliteConnectionParams>(*sqlite);
        readOnly->readOnly = true;
        connected = readOnly.get();
    }
    std::shared_ptr<Velkor::Database::CConnection> connection(adapter->CreateAndConnectDatabaseConnection(*connected));
    Velkor::Database::Adapters::XCatalogInfo catalog;
    try
    {
        catalog = adapter->GetDatabaseStructureInfo(connection.get());
    }
    catch (Velkor::CException& exception)
    {
        // A failure of the read that names no place (a server's lost connection, a statement it
        // cancelled) is placed at the database being read.
        if (exception.GetLocationFile().IsNullOrEmpty())
            exception.SetLocationFile(DatabaseNamed(parameters));
        throw;
    }
    if (catalog)
    {
        for (const XString& warning : catalog->warnings)
            WarnOfCatalog(DatabaseNamed(parameters), warning);
        for (const auto& table : catalog->tables)
            for (const XString& warning : table->warnings)
                WarnOfCatalog(DatabaseNamed(parameters), warning);
        LeaveOutUnnamed(*catalog, DatabaseNamed(parameters));
        LeaveOutKeysToColumnsNotThere(*catalog, DatabaseNamed(parameters));
        WarnOfIndexKeysNamingNoColumn(*catalog, DatabaseNamed(parameters));
        LeaveOutUnwritableDefaults(*catalog, DatabaseNamed(parameters));
    }
    try
    {
        WriteCatalogDocument(catalog, parameters, file);
    }
    catch (Velkor::CException& exception)
    {
        // A text of the database that the document can't hold is placed at the database.
        if (!exception.GetDynamicParam(XString(Velkor::Database::kUnwritableTextParam)).IsNullOrEmpty())
            exception.SetLocationFile(DatabaseNamed(parameters));
        throw;
    }
    return true;
}

XString CProjectDatabaseImportersService::DatabaseNamed(XString engine, XString connectionString)
{
    if (engine == "sqlite")
        return DatabaseNamed(Velkor::Database::SqliteConnectionParams(connectionString));
    if (engine == "mysql")
        return DatabaseNamed(Velkor::Database::MySqlConnectionParams(connectionString));
    if (engine == "postgres")
        return DatabaseNamed(Velkor::Database::PostgresConnectionParams(connectionString));
    return XString(XString::FromFormat("%ts database", engine));
}

XString CProjectDatabaseImportersService::DatabaseNamed(const Velkor::Database::IConnectionParams& connection)
{
    if (const auto* parameters = dynamic_cast<const Velkor::Database::SqliteConnectionParams*>(&connection))
        return parameters->memory ? XString("SQLite in-memory database")
                                  : XString(ShownFileName(parameters->filename.GetAsString()).c_str());
    if (const auto* parameters = dynamic_cast<const Velkor::Database::MySqlConnectionParams*>(&connection))
        return XString(XString::FromFormat("MySQL catalog [%ts]", parameters->catalog));
    if (const auto* parameters = dynamic_cast<const Velkor::Database::PostgresConnectionParams*>(&connection))
    {
        const XString schema = parameters->schema.IsNullOrEmpty() ? XString("public") : parameters->schema;
        // Without the key the server's default database of the connection's user was read.
        if (parameters->database.IsNullOrEmpty())
            return XString(XString::FromFormat(
                "PostgreSQL default database of the connection (no `database` key), schema [%ts]", schema));
        return XString(XString::FromFormat("PostgreSQL database [%ts], schema [%ts]", parameters->database, schema));
    }
    return XString("the database");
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
