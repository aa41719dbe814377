/*
 * Keeps settings values in a map in memory and supplies the saturating addition that storages
 * share. CSettings uses the memory storage as its value cache. Nothing here takes a lock, so
 * callers must serialize access.
 */
#include "vkCore/vkSettings/settingsStorage.h"

#include "vkCore/vkSettings/settingsObject.h"

#include <limits>
#include <string>

namespace Velkor
{

long ISettingsStorage::AddWithinLimits(long number, long delta)
{
    long sum = 0;
    // A sum can only overflow in the direction of delta, so its sign picks the limit: the largest
    // long plus 1 stays the largest long.
    if (__builtin_add_overflow(number, delta, &sum))
        return delta > 0 ? std::numeric_limits<long>::max() : std::numeric_limits<long>::min();
    return sum;
}

long ISettingsStorage::AddToNumber(const XString& key, long delta, long initial)
{
    bool found = false;
    const XString text = GetValue(key, found);
    // Held text is read by TextToLong, so "12abc" counts as 12 and a word as 0.
    const long before = found ? CSettingsProviderCommon::TextToLong(text) : initial;
    SetValue(key, XString(std::to_string(AddWithinLimits(before, delta)).c_str()));
    return before;
}

XString CSettingsStorageMemory::UnifyKeyName(XString key)
{
    // "a/b" and "/a/b" become one entry. Null and empty keys stay as they are.
    if (!key.IsNullOrEmpty() && key.GetString()[0] != '/')
        return XString("/") + key;
    return key;
}

void CSettingsStorageMemory::Clear()
{
    m_values.clear();
}

bool CSettingsStorageMemory::HasValue(const XString& key)
{
    return m_values.find(UnifyKeyName(key)) != m_values.end();
}

XString CSettingsStorageMemory::GetValue(const XString& key, bool& found)
{
    auto it = m_values.find(UnifyKeyName(key));
    // The flag separates a held null text from a missing key.
    found = it != m_values.end();
    if (!found)
        return XString(String::CStringBase::GetNullString());
    return it->second;
}

void CSettingsStorageMemory::SetValue(const XString& key, const XString& value)
{
    m_values[UnifyKeyName(key)] = value;
}

void CSettingsStorageMemory::RemoveValue(const XString& key)
{
    m_values.erase(UnifyKeyName(key));
}

void CSettingsStorageMemory::FlushStorage() {}

void CSettingsStorageMemory::FillSetOfAllAvailableProperties(std::set<XString>& keys)
{
    for (const auto& item : m_values)
        keys.insert(item.first);
}

} // namespace Velkor
