#include "Logic/projectCfgSettingsStorage/projectCfgSettingsStorage.h"

namespace Logic
{
CProjectCfgSettingsStorage::CProjectCfgSettingsStorage() : m_storage(new Velkor::CSettingsStorageMemory()) {}

CProjectCfgSettingsStorage::~CProjectCfgSettingsStorage() {}

void CProjectCfgSettingsStorage::Clear()
{
    m_storage->Clear();
}

bool CProjectCfgSettingsStorage::HasValue(const XString& key)
{
    return m_storage->HasValue(key);
}

XString CProjectCfgSettingsStorage::GetValue(const XString& key, bool& found)
{
    return m_storage->GetValue(key, found);
}

void CProjectCfgSettingsStorage::SetValue(const XString& key, const XString& value)
{
    m_storage->SetValue(key, value);
}

void CProjectCfgSettingsStorage::RemoveValue(const XString& key)
{
    m_storage->RemoveValue(key);
}

void CProjectCfgSettingsStorage::FlushStorage()
{
    m_storage->FlushStorage();
}

void CProjectCfgSettingsStorage::FillSetOfAllAvailableProperties(std::set<XString>& keys)
{
    m_storage->FillSetOfAllAvailableProperties(keys);
}
} // namespace Logic
