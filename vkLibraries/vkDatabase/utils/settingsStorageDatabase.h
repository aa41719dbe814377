#pragma once

// Settings kept in a key/value table: the table is loaded into memory once, reads are
// answered from memory and every change is written through to the table at once.

#include "vkLibraries/vkDatabase/connection/connection.h"

#include "vkCore/vkSettings/settingsStorage.h"

namespace Velkor
{
namespace Database
{
class CSettingsStorageDatabase : public ISettingsStorage
{
public:
    explicit CSettingsStorageDatabase(CConnection& connection);
    CSettingsStorageDatabase(CConnection& connection, const XString& table, const XString& keyColumn,
                             const XString& valueColumn);
    ~CSettingsStorageDatabase() override = default;

    using ISettingsStorage::GetValue;

    void ChangeDatabaseProperties(const XString& table, const XString& keyColumn, const XString& valueColumn);
    void InitStorageFromDatabase();

    // Changes reach memory only after their statement succeeded.
    void Clear() override;
    bool HasValue(const XString& key) override;
    XString GetValue(const XString& key, bool& found) override;
    void SetValue(const XString& key, const XString& value) override;
    void RemoveValue(const XString& key) override;
    void FlushStorage() override;
    void FillSetOfAllAvailableProperties(std::set<XString>& keys) override;

private:
    // The table's rows of a key: its own spelling and the one with (or without) the leading
    // "/" that loading adds.
    XString KeyCondition(size_t firstPlaceholder) const;
    std::vector<XString> KeySpellings(const XString& key) const;
    XString Placeholder(size_t index) const;
    XString Name(const XString& name) const;

    XString m_keyColumn;
    XString m_valueColumn;
    XString m_table;
    CConnection& m_connection;
    CSettingsStorageMemory m_memory;
};
} // namespace Database
} // namespace Velkor
