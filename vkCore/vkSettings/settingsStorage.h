#pragma once

// A store of settings values under "/"-separated key paths.

#include "vkCore/vkString/SmartString/SmartString.h"

#include <map>
#include <set>

namespace Velkor
{

class ISettingsStorage
{
public:
    virtual ~ISettingsStorage() = default;

    virtual void Clear() = 0;
    virtual bool HasValue(const XString& key) = 0;
    // The value, or the null string when the key is not held.
    XString GetValue(const XString& key)
    {
        bool found = false;
        return GetValue(key, found);
    }
    // found is always written.
    virtual XString GetValue(const XString& key, bool& found) = 0;
    virtual void SetValue(const XString& key, const XString& value) = 0;
    // A missing key is no error.
    virtual void RemoveValue(const XString& key) = 0;
    virtual void FlushStorage() = 0;
    // Every held key as an absolute key path (leading "/").
    virtual void FillSetOfAllAvailableProperties(std::set<XString>& keys) = 0;
    // Adds delta to the number held under the key (`initial` when the key is not held) and
    // answers the number before: one step, which a store shared with other processes takes
    // under its lock with their latest changes read first. The sum stops at the limits of long.
    virtual long AddToNumber(const XString& key, long delta, long initial);
    // number + delta, held at the limits of long instead of passing them.
    static long AddWithinLimits(long number, long delta);
};

// Values held in memory only; keys are compared as exact texts after a
// leading "/" is put in front of a relative one.
class CSettingsStorageMemory : public ISettingsStorage
{
public:
    CSettingsStorageMemory() = default;
    ~CSettingsStorageMemory() override = default;

    using ISettingsStorage::GetValue;

    void Clear() override;
    bool HasValue(const XString& key) override;
    XString GetValue(const XString& key, bool& found) override;
    void SetValue(const XString& key, const XString& value) override;
    void RemoveValue(const XString& key) override;
    void FlushStorage() override;
    void FillSetOfAllAvailableProperties(std::set<XString>& keys) override;

    static XString UnifyKeyName(XString key);

private:
    std::map<XString, XString> m_values;
};

} // namespace Velkor
