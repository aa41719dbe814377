#pragma once

// What the three engine adapters share: the name, the quoting of texts, the connection
// factories, the version table and the statements run over every table, all from the
// engine's texts; the engine adapters add the catalogue.

#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"

namespace Velkor
{
namespace Database
{
namespace Adapters
{
// One engine's names and statements. In the statement formats %ts stands for a table name as
// written in SQL (quoted, with its schema where the catalogue names one).
struct stEngineTexts
{
    // The adapter's name.
    const char* name;
    // The quote character of identifiers.
    char identifierQuote;
    // The opening of a text literal in which a backslash escapes ("'", "E'"); nullptr for the
    // standard literal, quotes doubled only.
    const char* escapedTextOpen;
    // Around a script run with the foreign-key checks off.
    const char* checksOff;
    const char* checksOn;
    // Run on every table of the catalogue, between tablesBefore and tablesAfter where given;
    // an engine without them drops and truncates nothing.
    const char* dropTable;
    const char* truncateTable;
    const char* tablesBefore;
    const char* tablesAfter;
    // The version table as written in SQL, the count "cnt" telling whether it exists, its
    // creation, and the reading ("value" by the bound name) and storing (bound name and value)
    // of one value.
    const char* versionTable;
    const char* versionTableCount;
    const char* versionTableCreate;
    const char* versionSelect;
    const char* versionStore;
    std::shared_ptr<IConnectionParams> (*createParams)(const XString& connectionString);
    CConnection* (*createConnection)();
};

class CEngineAdapter : public IDatabaseAdapter
{
public:
    constexpr explicit CEngineAdapter(const stEngineTexts& texts) : m_texts(texts) {}

    XString GetAdapterName() const override;
    XString EncapsuleString(const XString& text) const override;
    std::shared_ptr<IConnectionParams> CreateDatabaseConnectionParams(const XString& connectionString) const override;
    CConnection* CreateDatabaseConnection() const override;
    bool DropAllTablesInDatabase(CConnection* connection) const override;
    bool TruncateDataFromAllTables(CConnection* connection) const override;
    void PrepareVersionInfo(CConnection* connection) const override;
    XString GetVersionInfo(CConnection* connection, XString name) const override;
    void SetVersionInfo(CConnection* connection, XString name, XString value) const override;
    XString EncapsuleStringWithForeignCheckOff(XString& script) const override;
    // Nothing to do but where the engine overrides them.
    void BackupDatabaseToFile(CConnection* connection, CFilePath path) const override;
    void RestoreDatabaseFromFile(CConnection* connection, CFilePath path) const override;

protected:
    ~CEngineAdapter() = default;

    // The version table of the connection as written in SQL.
    virtual XString VersionTable(CConnection* connection) const;
    // The statement format on every table of the connection's catalogue; false without one.
    bool ForEveryTable(CConnection* connection, const char* statement) const;

    const stEngineTexts& m_texts;
};
} // namespace Adapters
} // namespace Database
} // namespace Velkor
