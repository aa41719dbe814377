/*
 * Finds settings values as texts by searching the attached storages in order, and converts them to
 * and from bool, long, double and time. A typed getter passes its default as text into GetValue
 * and parses whatever comes back. Each key is first completed to an absolute path, then looked up
 * in the value cache, the key states and at last the storages. Writes go to the one write storage
 * first and then update the caches. Methods ending in Locked expect m_lock to be held by the
 * caller. A storage must be attached before values are read.
 */
#include "vkCore/vkSettings/settingsObject.h"

#include "vkCore/vkExceptions/keepAliveDeallocator.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Velkor
{

namespace
{
// GetTime and SetTime share this pattern, so a written time is parsed by the form it was written
// in. Changing it affects texts already stored.
const char* const s_timeFormat = "%Y-%m-%d %H:%M:%S%F";
const long s_nullLong = Velkor::kNullInteger;

} // namespace

// ---------------------------------------------------------------------------
// CSettingsProviderCommon

bool CSettingsProviderCommon::TextToBool(const XString& text)
{
    // The first character decides for most texts, so "10" is true and "0.5" is false. The rest is
    // "ok" in any case, or a number above zero: "2" gives true, "-1" gives false, and a word such
    // as "maybe" reads as 0 and gives false.
    if (text.IsNullOrEmpty())
        return false;
    const char* s = text.GetString();
    switch (s[0])
    {
    case '1':
    case 'T':
    case 'Y':
    case 't':
    case 'y': return true;
    case '0':
    case 'F':
    case 'N':
    case 'f':
    case 'n': return false;
    default: break;
    }
    if (strcasecmp(s, "ok") == 0)
        return true;
    return TextToLong(text) > 0;
}

// Reads an optional minus and the digits after it, stopping at the first other character: "12abc"
// gives 12. Text without leading digits gives 0, which also holds for a leading blank or plus
// sign. A null text gives s_nullLong instead, so it can be told from a real 0.
long CSettingsProviderCommon::TextToLong(const XString& text)
{
    if (text.IsNull())
        return s_nullLong;
    const char* s = text.GetString();
    bool negative = false;
    if (*s == '-')
    {
        negative = true;
        ++s;
    }
    // Digits beyond the range of long saturate instead of wrapping.
    const unsigned long limit =
        negative ? 0UL - static_cast<unsigned long>(LONG_MIN) : static_cast<unsigned long>(LONG_MAX);
    unsigned long value = 0;
    for (; *s >= '0' && *s <= '9'; ++s)
    {
        const unsigned long digit = static_cast<unsigned long>(*s - '0');
        // The test runs before the multiplication, so nothing wraps. With a limit of
        // 9223372036854775807 and value 922337203685477580, digit 7 still fits exactly, while
        // digit 8 makes value the limit. Once there, value stays at the limit for all further
        // digits.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    if (!negative)
        return static_cast<long>(value);
    // The magnitude of LONG_MIN doesn't fit in a long, so it is answered directly instead of being
    // cast and negated.
    return value == limit ? LONG_MIN : -static_cast<long>(value);
}

double CSettingsProviderCommon::TextToDouble(const XString& text)
{
    // The string kernel's reading: the same in every locale, exponents included; null gives DBL_MAX.
    return text.AsDouble();
}

XString CSettingsProviderCommon::DoubleToText(double value)
{
    // Shortest round-trip text, locale-independent; DBL_MAX, NaN and the infinities give null.
    return XString(XString::FromDouble(value));
}

XString CSettingsProviderCommon::GetString(const XString& key, const XString& defaultValue)
{
    return m_settings->GetValue(key, defaultValue);
}

void CSettingsProviderCommon::SetString(const XString& key, const XString& value)
{
    m_settings->SetValueString(key, value);
}

bool CSettingsProviderCommon::GetBool(const XString& key, bool defaultValue)
{
    // The default travels as text through the same look-up, and TextToBool reads "true" and
    // "false" by their first letter.
    return TextToBool(m_settings->GetValue(key, XString(defaultValue ? "true" : "false")));
}

void CSettingsProviderCommon::SetBool(const XString& key, bool value)
{
    m_settings->SetValueString(key, XString(value ? "true" : "false"));
}

long CSettingsProviderCommon::GetLong(const XString& key, long defaultValue)
{
    // The default survives the trip through text unchanged, LONG_MIN and LONG_MAX included,
    // because TextToLong accepts both limits.
    return TextToLong(m_settings->GetValue(key, XString(std::to_string(defaultValue).c_str())));
}

void CSettingsProviderCommon::SetLong(const XString& key, long value)
{
    m_settings->SetValueString(key, XString(std::to_string(value).c_str()));
}

double CSettingsProviderCommon::GetDouble(const XString& key, double defaultValue)
{
    // A default of DBL_MAX becomes the null text and is read back as DBL_MAX. NaN or an infinity
    // as default also comes back as DBL_MAX.
    return TextToDouble(m_settings->GetValue(key, DoubleToText(defaultValue)));
}

void CSettingsProviderCommon::SetDouble(const XString& key, double value)
{
    m_settings->SetValueString(key, DoubleToText(value));
}

CTime CSettingsProviderCommon::GetTime(const XString& key, CTime defaultValue)
{
    // The default passes through text too, so it comes back with no more precision than
    // s_timeFormat keeps.
    XString text = m_settings->GetValue(key, defaultValue.ToString(s_timeFormat));
    return CTime::FromString(text.IsNull() ? "" : text.GetString(), s_timeFormat);
}

void CSettingsProviderCommon::SetTime(const XString& key, CTime value)
{
    m_settings->SetValueString(key, value.ToString(s_timeFormat));
}

// ---------------------------------------------------------------------------
// CSettings

CSettings::CSettings() : CSettingsProviderCommon(this), m_registerKeys(true)
{
    // Creates m_valueCache, which the other methods use without a null check. The other
    // constructors delegate to this one so that the cache exists before AddStorage clears it.
    ResetCaches();
}

CSettings::CSettings(ISettingsStorage& storage, bool readOnly) : CSettings()
{
    // The storage stays the caller's and must outlive this object, whose destructor still flushes
    // it when it is writable.
    AddStorage(storage, readOnly, enmPriorityHigh);
}

CSettings::CSettings(ISettingsStorage* storage, bool owned, bool readOnly) : CSettings()
{
    AddStorage(storage, owned, readOnly, enmPriorityHigh);
}

CSettings::~CSettings()
{
    // A storage that cannot be written at exit must not end the process.
    for (auto& entry : m_storages)
    {
        if (entry.readOnly)
            continue;
        // The try block is inside the loop, so one failing storage doesn't keep the others from
        // being flushed.
        try
        {
            entry.storage->FlushStorage();
        }
        catch (...)
        {
        }
    }
    // Providers hold a pointer to this object, so they are destroyed while its storages, caches
    // and groups still exist.
    m_providers.clear();
}

// Puts a new cache object in place, unlike ClearCacheLocked, which empties the present one. A
// pointer obtained from GetCacheStorage therefore survives ClearCache but not InitCache or
// RemoveStorages.
void CSettings::ResetCaches()
{
    m_valueCache.reset(new CSettingsStorageMemory());
    m_keyStates.clear();
    m_hierarchyCache.clear();
}

void CSettings::AddStorage(ISettingsStorage& storage, bool readOnly, TenmPriorityType priority)
{
    AddStorage(&storage, false, readOnly, priority);
}

// Attaches a storage at one end of the search order. With owned set, the storage is deleted when
// its last reference goes; otherwise the caller keeps ownership.
void CSettings::AddStorage(ISettingsStorage* storage, bool owned, bool readOnly, TenmPriorityType priority)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    stStorageEntry entry;
    if (owned)
        entry.storage.reset(storage);
    else
        entry.storage.reset(storage, KeepAliveDeallocator());
    entry.readOnly = readOnly;

    // A high priority storage is searched before those already attached and, if writable, takes
    // over as the write storage. A low priority one is searched last and leaves the write storage
    // as it is.
    if (priority == enmPriorityHigh)
    {
        m_storages.push_front(entry);
        if (!readOnly)
            m_writeStorage = entry.storage;
    }
    else
    {
        m_storages.push_back(entry);
    }
    // The new storage may hold keys remembered as missing or override cached values, so everything
    // cached is dropped.
    ClearCacheLocked();
    {
        // The registry has its own lock, taken here while m_lock is held. Code holding
        // m_registryLock must not wait for m_lock, or two threads could block each other.
        Synchronization::CMutexLockGuard registryGuard(m_registryLock);
        storage->FillSetOfAllAvailableProperties(m_keyRegistry);
    }
}

bool CSettings::HasStorage()
{
    Synchronization::CMutexLockGuard guard(m_lock);
    return !m_storages.empty();
}

void CSettings::RemoveStorage(ISettingsStorage* storage)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    auto it = m_storages.begin();
    for (; it != m_storages.end(); ++it)
        if (it->storage.get() == storage)
            break;
    if (it == m_storages.end())
        VK_THROW_EXCEPTION_MSG("Unknown storage. Passed storage isn't registered in settings object");

    // This reference keeps the storage alive after the list entry is erased, so it can still be
    // compared with m_writeStorage.
    boost::shared_ptr<ISettingsStorage> removed = it->storage;
    m_storages.erase(it);
    ClearCacheLocked();
    if (removed == m_writeStorage)
    {
        m_writeStorage.reset();
        // The first writable storage in search order takes over. With a writable A, a read-only B
        // and a writable C, removing A makes C the write storage. If none is left, later writes
        // throw in CheckWritable.
        for (auto& entry : m_storages)
        {
            if (!entry.readOnly)
            {
                m_writeStorage = entry.storage;
                break;
            }
        }
    }
}

// Detaches all storages without flushing them, so call FlushStorages first if pending changes
// matter. Open groups, providers and the key registry stay.
void CSettings::RemoveStorages()
{
    Synchronization::CMutexLockGuard guard(m_lock);
    m_storages.clear();
    m_writeStorage.reset();
    ResetCaches();
}

// Unlike in the destructor, an exception from a storage reaches the caller, and the storages after
// it are not flushed.
void CSettings::FlushStorages()
{
    Synchronization::CMutexLockGuard guard(m_lock);
    for (auto& entry : m_storages)
        if (!entry.readOnly)
            entry.storage->FlushStorage();
}

void CSettings::InitCache()
{
    Synchronization::CMutexLockGuard guard(m_lock);
    ResetCaches();
    m_registerKeys = true;
}

void CSettings::ClearCache()
{
    Synchronization::CMutexLockGuard guard(m_lock);
    ClearCacheLocked();
}

// The three caches are dropped together, since the hierarchy results are built from the values and
// key states.
void CSettings::ClearCacheLocked()
{
    m_hierarchyCache.clear();
    m_valueCache->Clear();
    m_keyStates.clear();
}

// Adds the storage's keys to the registry without attaching it, so its values don't take part in
// look-ups.
void CSettings::ScanStorageForProperties(ISettingsStorage& storage)
{
    Synchronization::CMutexLockGuard registryGuard(m_registryLock);
    storage.FillSetOfAllAvailableProperties(m_keyRegistry);
}

ISettingsStorage* CSettings::GetCacheStorage()
{
    Synchronization::CMutexLockGuard guard(m_lock);
    return m_valueCache.get();
}

// Records the path as given, without completing a relative one. The look-up and write methods pass
// the completed path, so keys that were asked for but not found are listed too.
void CSettings::RegisterProperty(const XString& keyPath)
{
    if (!m_registerKeys)
        return;
    Synchronization::CMutexLockGuard registryGuard(m_registryLock);
    m_keyRegistry.insert(keyPath);
}

std::set<XString> CSettings::GetRegisteredProperties()
{
    Synchronization::CMutexLockGuard registryGuard(m_registryLock);
    return m_keyRegistry;
}

// Without a storage even a look-up that would end in the default throws. An empty key is refused
// because it would be completed to the path of the current group.
void CSettings::CheckReadable(const XString& key)
{
    if (m_storages.empty())
        VK_THROW_EXCEPTION_MSG("Can't use uninitialized storage. Storage is NULL");
    if (key.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Invalid NULL or empty key name");
}

void CSettings::CheckWritable(const XString& key)
{
    if (!m_writeStorage)
        VK_THROW_EXCEPTION_MSG("There is no write-able store in settings object.");
    if (key.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Invalid NULL or empty key name");
}

bool CSettings::HasValue(const XString& key)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    return HasValueLocked(key);
}

// Asks the storages at most once for a key: the answer is kept in m_keyStates until a write to
// that key or a cache clear. Changes made directly in a storage aren't noticed before then.
bool CSettings::HasValueLocked(const XString& key)
{
    CheckReadable(key);
    const XString k = UnifyKeyPathLocked(key);
    RegisterProperty(k);

    if (m_valueCache->HasValue(k))
        return true;
    auto state = m_keyStates.find(k);
    if (state != m_keyStates.end())
        return state->second == enmKeyNotRead;

    for (auto& entry : m_storages)
    {
        if (entry.storage->HasValue(k))
        {
            m_keyStates[k] = enmKeyNotRead;
            return true;
        }
    }
    m_keyStates[k] = enmKeyMissing;
    return false;
}

XString CSettings::GetValue(const XString& key, const XString& defaultValue)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    return GetValueLocked(key, defaultValue);
}

// Answers from the value cache, else from the first storage that holds the key. A held null text
// counts as found and is returned instead of the default.
XString CSettings::GetValueLocked(const XString& key, const XString& defaultValue)
{
    CheckReadable(key);
    const XString k = UnifyKeyPathLocked(key);
    RegisterProperty(k);

    bool found = false;
    XString cached = m_valueCache->GetValue(k, found);
    if (found)
        return cached;
    auto state = m_keyStates.find(k);
    // The state records that the key is missing, not the default, so each caller gets its own
    // default. A key marked enmKeyNotRead goes on to the storages.
    if (state != m_keyStates.end() && state->second == enmKeyMissing)
        return defaultValue;

    for (auto& entry : m_storages)
    {
        XString value = entry.storage->GetValue(k, found);
        if (found)
        {
            // A key is kept either as a cached value or as a state, so the state goes once the
            // value is known.
            m_keyStates.erase(k);
            m_valueCache->SetValue(k, value);
            return value;
        }
    }
    m_keyStates[k] = enmKeyMissing;
    return defaultValue;
}

XString CSettings::GetValueForce(const XString& key)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    CheckReadable(key);
    // The null default marks a missing key. A held empty text is returned, but a held null text
    // throws like a missing key.
    XString value = GetValueLocked(key, String::NullString());
    if (value.IsNull())
        VK_THROW_EXCEPTION_MSG("Missing value [%ts] in settings storage", key);
    return value;
}

void CSettings::SetValueString(const XString& key, const XString& value)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    CheckWritable(key);
    const XString k = UnifyKeyPathLocked(key);
    RegisterProperty(k);
    // The storage is written first, so if it throws, the caches still hold what they held before.
    m_writeStorage->SetValue(k, value);
    m_keyStates.erase(k);
    m_valueCache->SetValue(k, value);
    // A value can decide look-ups for any path below it: setting "/a/k" may change the answer for
    // "/a/b/c". All hierarchy results are dropped instead of searching for those affected.
    m_hierarchyCache.clear();
}

long CSettings::AddToLong(const XString& key, long delta, long defaultValue)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    CheckWritable(key);
    const XString k = UnifyKeyPathLocked(key);
    RegisterProperty(k);
    long initial = defaultValue;
    for (auto& entry : m_storages)
    {
        // AddToNumber reads the write storage itself, so only the others are searched for a start
        // value. If a read-only storage holds 10 and the write storage lacks the key, a delta of 5
        // stores 15 and returns 10.
        if (entry.storage == m_writeStorage)
            continue;
        bool found = false;
        const XString value = entry.storage->GetValue(k, found);
        if (found)
        {
            initial = TextToLong(value);
            break;
        }
    }
    const long before = m_writeStorage->AddToNumber(k, delta, initial);
    m_keyStates.erase(k);
    // The storage returns the number before the addition, so the sum is formed again with the same
    // limits to keep the cache equal to the stored text.
    m_valueCache->SetValue(k, XString(std::to_string(ISettingsStorage::AddWithinLimits(before, delta)).c_str()));
    m_hierarchyCache.clear();
    return before;
}

void CSettings::RemoveValue(const XString& key)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    CheckWritable(key);
    const XString k = UnifyKeyPathLocked(key);
    RegisterProperty(k);
    m_writeStorage->RemoveValue(k);
    // The key isn't marked missing, because another storage may still hold it. The next look-up
    // searches again and may return that value.
    m_keyStates.erase(k);
    m_valueCache->RemoveValue(k);
    m_hierarchyCache.clear();
}

void CSettings::Clear()
{
    Synchronization::CMutexLockGuard guard(m_lock);
    // Empties just the write storage, so values in the others can still be found. Without a write
    // storage only the caches are cleared, and nothing is thrown.
    if (m_writeStorage)
        m_writeStorage->Clear();
    ClearCacheLocked();
}

// Looks for the key under the path and each of its ancestors. For path "/a/b" and key "k" it tries
// "/a/b/k", "/a/k" and "/k". enmHierarchyDerived takes the first hit, the one nearest to the path;
// enmHierarchyTop goes on to the root and keeps the last.
XString CSettings::GetValueHierarchical(const XString& path, const XString& key, TenmHierarchyPriority priority,
                                        const XString& defaultValue)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    XString p = UnifyKeyPathLocked(path);
    // Without this, "/a/b/" would give the candidate "/a/b//k". The root "/" becomes the empty
    // text, which the loop treats as its last step.
    if (p.GetLength() > 0 && p.GetString()[p.GetLength() - 1] == '/')
        p = XString(p.GetString(), p.GetLength() - 1);

    const int marker = priority == enmHierarchyDerived ? 1 : 0;
    // The priority is part of the cache key because the same path and key can give different
    // results for the two directions.
    const THierarchyKey cacheKey(p, marker, key);
    auto cached = m_hierarchyCache.find(cacheKey);
    if (cached != m_hierarchyCache.end())
        return cached->second;

    bool hit = false;
    XString result;
    std::string cur(p.GetString(), p.GetLength());
    for (;;)
    {
        // The candidate starts with "/", so the Locked methods take it as it is, whatever group is
        // open.
        XString candidate = XString(cur.c_str()) + "/" + key;
        if (HasValueLocked(candidate))
        {
            result = GetValueLocked(candidate, String::NullString());
            hit = true;
            if (marker == 1)
                break;
        }
        if (cur.empty())
            break;
        size_t slash = cur.rfind('/');
        cur = slash == std::string::npos ? std::string() : cur.substr(0, slash);
    }
    if (!hit)
        result = defaultValue;
    m_hierarchyCache[cacheKey] = result;
    return result;
}

// A relative group is completed by the one already open: "a" and then "b" gives "/a/b", while "/x"
// starts from the root. Groups belong to the object and not to a thread, so an open group affects
// relative keys from every thread.
void CSettings::OpenGroup(XString group)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    if (group.IsNullOrEmpty())
        VK_THROW_EXCEPTION_MSG("Invalid group path");
    m_groups.push_back(UnifyKeyPathLocked(group));
}

void CSettings::CloseGroup()
{
    Synchronization::CMutexLockGuard guard(m_lock);
    // Closing with no group open does nothing.
    if (!m_groups.empty())
        m_groups.pop_back();
}

XString CSettings::GetCurrentGroup()
{
    Synchronization::CMutexLockGuard guard(m_lock);
    return m_groups.empty() ? XString("/") : m_groups.back();
}

XString CSettings::UnifyKeyPath(const XString& key)
{
    Synchronization::CMutexLockGuard guard(m_lock);
    return UnifyKeyPathLocked(key);
}

// An absolute key is returned unchanged. Otherwise it is joined to the current group with one
// slash between them, whether or not the group ends in one: "b" in "/a" or "/a/" gives "/a/b". A
// null or empty key gives the group itself with a trailing slash.
XString CSettings::UnifyKeyPathLocked(const XString& key) const
{
    if (!key.IsNullOrEmpty() && key.GetString()[0] == '/')
        return key;
    XString group = m_groups.empty() ? XString("/") : m_groups.back();
    if (group.GetLength() == 0 || group.GetString()[group.GetLength() - 1] != '/')
        group = group + "/";
    if (key.IsNullOrEmpty())
        return group;
    return group + key;
}

} // namespace Velkor
