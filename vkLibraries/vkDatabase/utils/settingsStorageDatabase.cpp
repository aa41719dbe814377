/*
 * Mirrors a key/value table in m_memory and builds the SQL that keeps the two in step. Loading
 * gives every key a leading "/", while the table may hold it without one, so statements that look
 * for existing rows match both spellings. Identifiers are quoted and placeholders written to suit
 * the connection's adapter; keys and values are bound, not put into the text. The table and column
 * names must be set before any statement is built.
 */
#include "vkLibraries/vkDatabase/utils/settingsStorageDatabase.h"

#include "vkLibraries/vkDatabase/adapter/adapterHelpers.h"
#include "vkLibraries/vkDatabase/adapter/databaseAdapter.h"

#include "vkCore/vkExceptions/exception.h"

#include <string>

namespace Velkor
{
namespace Database
{
// Sets no names and loads nothing: ChangeDatabaseProperties has to follow before use. The
// connection is held by reference and must outlive the storage.
CSettingsStorageDatabase::CSettingsStorageDatabase(CConnection& connection) : m_connection(connection) {}

CSettingsStorageDatabase::CSettingsStorageDatabase(CConnection& connection, const XString& table,
                                                   const XString& keyColumn, const XString& valueColumn)
    : m_connection(connection)
{
    ChangeDatabaseProperties(table, keyColumn, valueColumn);
}

void CSettingsStorageDatabase::ChangeDatabaseProperties(const XString& table, const XString& keyColumn,
                                                        const XString& valueColumn)
{
    m_table = table;
    m_keyColumn = keyColumn;
    m_valueColumn = valueColumn;
    InitStorageFromDatabase();
}

// The index counts from 0 and postgres from 1, so index 0 gives "$1". Elsewhere "?" carries no
// number, so the bound values must follow the order of the placeholders in the text.
XString CSettingsStorageDatabase::Placeholder(size_t index) const
{
    if (m_connection.GetConnectionAdapter().GetAdapterName() == "postgres")
        return XString("$") + XString(std::to_string(index + 1).c_str());
    return XString("?");
}

XString CSettingsStorageDatabase::Name(const XString& name) const
{
    const bool mysql = m_connection.GetConnectionAdapter().GetAdapterName() == "mysql";
    return Adapters::QuoteIdentifier(name, mysql ? '`' : '"');
}

// Returns exactly two, the given one first: "/a" gives "/a" and "a", "a" gives "a" and "/a".
std::vector<XString> CSettingsStorageDatabase::KeySpellings(const XString& key) const
{
    const std::string text = key.IsNull() ? std::string() : std::string(key.GetString(), key.GetLength());
    std::string other = !text.empty() && text[0] == '/' ? text.substr(1) : "/" + text;
    return {key, XString(other.c_str(), other.size())};
}

// Takes two placeholders in a row: with 1 on postgres the condition ends in IN ($2, $3). The
// caller binds both spellings there.
XString CSettingsStorageDatabase::KeyCondition(size_t firstPlaceholder) const
{
    return Name(m_keyColumn) + " IN (" + Placeholder(firstPlaceholder) + ", " + Placeholder(firstPlaceholder + 1) + ")";
}

void CSettingsStorageDatabase::InitStorageFromDatabase()
{
    // The aliases K and V let the rows be read by fixed names, whatever the columns are called.
    XString sql =
        XString("SELECT ") + Name(m_keyColumn) + " AS K, " + Name(m_valueColumn) + " AS V FROM " + Name(m_table);
    m_connection.Query(sql.GetString());
    // Memory is replaced only once the table has been read.
    m_memory.Clear();
    for (size_t row = 0; row < m_connection.GetRowsCount(); ++row)
    {
        XString key = m_connection.GetRowData(row, "K");
        if (key.IsNull())
            continue;
        // Rows "a" and "/a" both land under "/a".
        if (key.GetLength() == 0 || key.GetString()[0] != '/')
            key = XString("/") + key;
        m_memory.SetValue(key, m_connection.GetRowData(row, "V"));
    }
}

void CSettingsStorageDatabase::Clear()
{
    XString sql = XString("DELETE FROM ") + Name(m_table);
    m_connection.Exec(sql.GetString());
    m_memory.Clear();
}

// Answered without a statement; rows changed by others show up only after InitStorageFromDatabase.
bool CSettingsStorageDatabase::HasValue(const XString& key)
{
    return m_memory.HasValue(key);
}

XString CSettingsStorageDatabase::GetValue(const XString& key, bool& found)
{
    return m_memory.GetValue(key, found);
}

void CSettingsStorageDatabase::SetValue(const XString& key, const XString& value)
{
    bool found = false;
    XString stored = m_memory.GetValue(key, found);
    // Null is compared apart from the text, so a change between null and empty is still written.
    if (found && stored.IsNull() == value.IsNull() && stored == value)
        return;
    const std::vector<XString> spellings = KeySpellings(key);
    bool update = false;
    if (found)
    {
        // A row written under the other spelling still holds the key; an update that would
        // meet no row becomes an insert.
        XString count = XString("SELECT COUNT(*) AS cnt FROM ") + Name(m_table) + " WHERE " + KeyCondition(0);
        m_connection.QueryBound(count.GetString(), spellings);
        update = m_connection.GetRowsCount() > 0 && std::stol(m_connection.GetRowData(0, "cnt").GetString()) > 0;
    }
    if (update)
    {
        XString sql = XString("UPDATE ") + Name(m_table) + " SET " + Name(m_valueColumn) + " = " + Placeholder(0) +
                      " WHERE " + KeyCondition(1);
        // Bound in placeholder order: the value at 0, then the spellings at 1 and 2.
        m_connection.ExecBound(sql.GetString(), {value, spellings[0], spellings[1]});
    }
    else
    {
        XString sql = XString("INSERT INTO ") + Name(m_table) + " (" + Name(m_valueColumn) + ", " + Name(m_keyColumn) +
                      ") VALUES (" + Placeholder(0) + ", " + Placeholder(1) + ")";
        m_connection.ExecBound(sql.GetString(), {value, key});
    }
    m_memory.SetValue(key, value);
}

// Deletes both spellings; a row left under the other one would bring the key back at the next
// load.
void CSettingsStorageDatabase::RemoveValue(const XString& key)
{
    XString sql = XString("DELETE FROM ") + Name(m_table) + " WHERE " + KeyCondition(0);
    m_connection.ExecBound(sql.GetString(), KeySpellings(key));
    m_memory.RemoveValue(key);
}

// Nothing waits to be written, as each change has already gone to the table.
void CSettingsStorageDatabase::FlushStorage() {}

void CSettingsStorageDatabase::FillSetOfAllAvailableProperties(std::set<XString>& keys)
{
    m_memory.FillSetOfAllAvailableProperties(keys);
}
} // namespace Database
} // namespace Velkor
