#pragma once

// The settings object: an ordered list of storages searched for a key, one
// write storage, a value cache, groups that complete relative keys and a
// hierarchical look-up along a key path's ancestors.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkSettings/settingsStorage.h"
#include "vkCore/vkParalelExecution/synchronization/mutexLock.h"
#include "vkCore/vkTime/time/time.h"

#include <boost/shared_ptr.hpp>

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <typeinfo>

namespace Velkor
{

class CSettings;

class ISettingsProvider
{
public:
    virtual ~ISettingsProvider() = default;
};

// Typed values over the texts of a settings object.
class CSettingsProviderCommon : public ISettingsProvider
{
public:
    explicit CSettingsProviderCommon(CSettings* settings) : m_settings(settings) {}
    ~CSettingsProviderCommon() override = default;

    XString GetString(const XString& key, const XString& defaultValue);
    void SetString(const XString& key, const XString& value);
    bool GetBool(const XString& key, bool defaultValue);
    void SetBool(const XString& key, bool value);
    long GetLong(const XString& key, long defaultValue);
    void SetLong(const XString& key, long value);
    double GetDouble(const XString& key, double defaultValue);
    void SetDouble(const XString& key, double value);
    CTime GetTime(const XString& key, CTime defaultValue);
    void SetTime(const XString& key, CTime value);

    // The text forms the provider reads and writes.
    static bool TextToBool(const XString& text);
    static long TextToLong(const XString& text);
    static double TextToDouble(const XString& text);
    static XString DoubleToText(double value);

protected:
    CSettings* m_settings;
};

class ISettingsObject
{
public:
    enum TenmPriorityType
    {
        enmPriorityHigh = 0,
        enmPriorityLow = 1
    };

    virtual ~ISettingsObject() = default;

    virtual void AddStorage(ISettingsStorage& storage, bool readOnly, TenmPriorityType priority) = 0;
    virtual void AddStorage(ISettingsStorage* storage, bool owned, bool readOnly, TenmPriorityType priority) = 0;
    virtual bool HasStorage() = 0;
    virtual void RemoveStorage(ISettingsStorage* storage) = 0;
    virtual void RemoveStorages() = 0;
    virtual void FlushStorages() = 0;
    virtual bool HasValue(const XString& key) = 0;
    virtual XString GetValue(const XString& key, const XString& defaultValue) = 0;
    virtual XString GetValueForce(const XString& key) = 0;
    virtual void SetValueString(const XString& key, const XString& value) = 0;
    virtual void RemoveValue(const XString& key) = 0;
};

// Every operation takes the object's lock, so one settings object may be used
// from several threads; storages are called with the lock held.
class CSettings : public CSettingsProviderCommon, public ISettingsObject
{
public:
    enum TenmHierarchyPriority
    {
        enmHierarchyTop = 0,
        enmHierarchyDerived = 1
    };

    CSettings();
    CSettings(ISettingsStorage& storage, bool readOnly);
    CSettings(ISettingsStorage* storage, bool owned, bool readOnly);
    ~CSettings() override;

    VK_NO_COPY(CSettings);

    void AddStorage(ISettingsStorage& storage, bool readOnly, TenmPriorityType priority = enmPriorityHigh) override;
    void AddStorage(ISettingsStorage* storage, bool owned, bool readOnly,
                    TenmPriorityType priority = enmPriorityHigh) override;
    bool HasStorage() override;
    void RemoveStorage(ISettingsStorage* storage) override;
    bool HasValue(const XString& key) override;
    XString GetValue(const XString& key, const XString& defaultValue) override;
    XString GetValueForce(const XString& key) override;
    void SetValueString(const XString& key, const XString& value) override;
    void RemoveValue(const XString& key) override;
    void RemoveStorages() override;
    void FlushStorages() override;
    // Adds delta to the number under the key in the storage that writes go to, as one step of
    // that storage (AddToNumber), and answers the number before; a key that storage does not
    // hold starts from the value of the other storages, else from defaultValue.
    long AddToLong(const XString& key, long delta, long defaultValue);

    void InitCache();
    void ClearCache();
    void ScanStorageForProperties(ISettingsStorage& storage);
    // The values the cache holds (texts read or written; keys known to be
    // missing or not yet read are kept apart, not as values).
    ISettingsStorage* GetCacheStorage();

    void Clear();
    XString GetValueHierarchical(const XString& path, const XString& key, TenmHierarchyPriority priority,
                                 const XString& defaultValue);

    void OpenGroup(XString group);
    void CloseGroup();
    XString GetCurrentGroup();
    XString UnifyKeyPath(const XString& key);

    void RegisterProperty(const XString& keyPath);
    // A copy of the key registry.
    std::set<XString> GetRegisteredProperties();

    template <class T>
    T* GetProvider()
    {
        Synchronization::CMutexLockGuard guard(m_lock);
        const XString name(typeid(T).name());
        auto it = m_providers.find(name);
        if (it == m_providers.end())
        {
            T* provider = new T(this);
            m_providers[name].reset(provider);
            return provider;
        }
        return dynamic_cast<T*>(it->second.get());
    }

private:
    struct stStorageEntry
    {
        boost::shared_ptr<ISettingsStorage> storage;
        bool readOnly;
    };

    // What the cache knows of a key besides its value.
    enum TenmKeyState
    {
        enmKeyMissing, // no storage holds the key
        enmKeyNotRead  // a storage holds the key; its value has not been read
    };

    typedef std::tuple<XString, int, XString> THierarchyKey;

    void CheckReadable(const XString& key);
    void CheckWritable(const XString& key);
    bool HasValueLocked(const XString& key);
    XString GetValueLocked(const XString& key, const XString& defaultValue);
    XString UnifyKeyPathLocked(const XString& key) const;
    void ClearCacheLocked();
    void ResetCaches();

    // Guards everything below; recursive, since the hierarchical look-up and
    // storages may come back into the object on the same thread.
    Synchronization::CMutexRecursiveLock m_lock;
    Synchronization::CMutexLock m_registryLock;
    std::list<stStorageEntry> m_storages;
    boost::shared_ptr<ISettingsStorage> m_writeStorage;
    boost::shared_ptr<CSettingsStorageMemory> m_valueCache;
    std::map<XString, TenmKeyState> m_keyStates;
    std::map<THierarchyKey, XString> m_hierarchyCache;
    std::map<XString, std::unique_ptr<ISettingsProvider>> m_providers;
    bool m_registerKeys;
    std::set<XString> m_keyRegistry;
    std::deque<XString> m_groups;
};

} // namespace Velkor
