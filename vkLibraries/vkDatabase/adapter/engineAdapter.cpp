/*
 * Carries out the adapter operations the engines have in common by filling in the statements of
 * one stEngineTexts. The adapter holds just a reference to those texts, so they must outlive it.
 * Dropping and truncating share one loop over the catalogue, which the engine's own adapter reads.
 * The version calls get their table name from VersionTable, which an engine may override, and
 * reading or storing a value needs the table that PrepareVersionInfo creates.
 */
#include "vkLibraries/vkDatabase/adapter/engineAdapter.h"

#include "vkLibraries/vkDatabase/adapter/adapterHelpers.h"
#include "vkLibraries/vkDatabase/connection/connection.h"

namespace Velkor
{
namespace Database
{
namespace Adapters
{
XString CEngineAdapter::GetAdapterName() const
{
    return XString(m_texts.name);
}

XString CEngineAdapter::EncapsuleString(const XString& text) const
{
    // The two ways differ for null too: the escaped one gives the keyword NULL.
    return m_texts.escapedTextOpen ? QuoteEscapedSqlText(text, m_texts.escapedTextOpen) : QuoteSqlText(text);
}

std::shared_ptr<IConnectionParams> CEngineAdapter::CreateDatabaseConnectionParams(const XString& connectionString) const
{
    return m_texts.createParams(connectionString);
}

CConnection* CEngineAdapter::CreateDatabaseConnection() const
{
    return m_texts.createConnection();
}

bool CEngineAdapter::ForEveryTable(CConnection* connection, const char* statement) const
{
    if (!statement)
        return false;
    // The whole list is read before the first statement runs, so the loop does not depend on a
    // catalogue it is changing.
    XCatalogInfo catalog = GetDatabaseStructureInfo(connection);
    // With the quote " and the schema s, table t is written "s"."t"; without a schema just "t".
    const XString schema =
        catalog->schema.IsNullOrEmpty() ? XString("") : QuoteIdentifier(catalog->schema, m_texts.identifierQuote) + ".";
    if (m_texts.tablesBefore)
        connection->Exec(m_texts.tablesBefore);
    for (const auto& table : catalog->tables)
        connection->ExecFmt(statement, schema + QuoteIdentifier(table->name, m_texts.identifierQuote));
    if (m_texts.tablesAfter)
        connection->Exec(m_texts.tablesAfter);
    // Also true for a catalogue without tables; false means that the engine has no such statement.
    return true;
}

bool CEngineAdapter::DropAllTablesInDatabase(CConnection* connection) const
{
    return ForEveryTable(connection, m_texts.dropTable);
}

bool CEngineAdapter::TruncateDataFromAllTables(CConnection* connection) const
{
    return ForEveryTable(connection, m_texts.truncateTable);
}

XString CEngineAdapter::VersionTable(CConnection*) const
{
    return XString(m_texts.versionTable);
}

void CEngineAdapter::PrepareVersionInfo(CConnection* connection) const
{
    connection->Query(m_texts.versionTableCount);
    // Creates the table only when the count is 0, so a repeated call leaves the stored values
    // alone.
    if (connection->GetRowData("cnt").AsLong(false) == 0)
        connection->ExecFmt(m_texts.versionTableCreate, VersionTable(connection));
}

XString CEngineAdapter::GetVersionInfo(CConnection* connection, XString name) const
{
    // A table name can't be a bound parameter, so it is formatted into the text, while the value's
    // name is bound.
    connection->QueryBound(
        XString(String::CSmartStringFormat::FromFormat(m_texts.versionSelect, VersionTable(connection))), {name});
    return connection->GetRowData("value");
}

void CEngineAdapter::SetVersionInfo(CConnection* connection, XString name, XString value) const
{
    connection->ExecBound(
        XString(String::CSmartStringFormat::FromFormat(m_texts.versionStore, VersionTable(connection))), {name, value});
}

XString CEngineAdapter::EncapsuleStringWithForeignCheckOff(XString& script) const
{
    // The added semicolon ends a script whose last statement has none; otherwise the statement
    // that turns the checks on would run into it.
    return XString(m_texts.checksOff) + script + ";\n" + m_texts.checksOn;
}

void CEngineAdapter::BackupDatabaseToFile(CConnection*, CFilePath) const {}

void CEngineAdapter::RestoreDatabaseFromFile(CConnection*, CFilePath) const {}
} // namespace Adapters
} // namespace Database
} // namespace Velkor
