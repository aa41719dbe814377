#pragma once

// The application settings of a project configuration as a settings storage: every project
// session owns one, and scripts read it. The values live in an in-memory storage, so a key
// with and without its leading "/" names the same entry.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "vkCore/vkSettings/settingsStorage.h"

#include <memory>

namespace Logic
{
class CProjectCfgSettingsStorage : public Velkor::ISettingsStorage
{
public:
    CProjectCfgSettingsStorage();
    ~CProjectCfgSettingsStorage() override;

    using Velkor::ISettingsStorage::GetValue;

    // Adds the configuration's application settings; entries of other names stay.
    void InitStorageFromDatabase(OrmModel::XProjectCfg cfg);
    // One ApplicationSetting row of the configuration per entry, made where missing, named by
    // the entry's key; raises when the configuration has no entity manager.
    void WriteStorageToDatabase(OrmModel::XProjectCfg cfg, bool flush);

    void Clear() override;
    bool HasValue(const XString& key) override;
    XString GetValue(const XString& key, bool& found) override;
    void SetValue(const XString& key, const XString& value) override;
    void RemoveValue(const XString& key) override;
    void FlushStorage() override;
    void FillSetOfAllAvailableProperties(std::set<XString>& keys) override;

private:
    std::unique_ptr<Velkor::CSettingsStorageMemory> m_storage;
};
} // namespace Logic
