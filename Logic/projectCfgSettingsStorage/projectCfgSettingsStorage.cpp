/*
 * Forwards the storage interface to an in-memory storage and adds the exchange with the database.
 * InitStorageFromDatabase copies a configuration's settings into memory, scripts and callers then
 * work on the copy, and WriteStorageToDatabase carries it back to rows. Changes in between,
 * including Clear and RemoveValue, do not touch the rows.
 */
#include "Logic/projectCfgSettingsStorage/projectCfgSettingsStorage.h"

#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSetting.h"
#include "EditorOrm/OrmModel/projectConfiguration/CApplicationSettingRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "vkCore/vkExceptions/exception.h"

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

void CProjectCfgSettingsStorage::InitStorageFromDatabase(OrmModel::XProjectCfg cfg)
{
    OrmModel::XApplicationSettingArray settings = cfg->GetApplicationSettings(false);
    // A setting whose name is already in the storage replaces the value there, so with several
    // configurations read in turn the last one wins.
    for (size_t i = 0; i < settings->GetCount(); ++i)
    {
        OrmModel::CApplicationSetting* setting = settings->GetAt(i);
        m_storage->SetValue(setting->GetName(), setting->GetValue());
    }
}

void CProjectCfgSettingsStorage::WriteStorageToDatabase(OrmModel::XProjectCfg cfg, bool flush)
{
    Velkor::Orm::IOrmEntityManager* entityManager = cfg->GetOwnerEntityManager();
    // Checked before any row is looked up or made, so a refused call leaves nothing half
    // scheduled.
    if (!entityManager)
        VK_THROW_EXCEPTION_MSG("Can't store to database when ProjectCfg isn't connected to entity manager");
    OrmModel::CApplicationSettingRepository& repository =
        OrmModel::RepositoryList(*entityManager).GetApplicationSettingRepository();
    std::set<XString> keys;
    m_storage->FillSetOfAllAvailableProperties(keys);
    // Goes by the storage's entries: a row whose entry is no longer there is not visited and stays
    // as it is.
    for (const XString& key : keys)
    {
        // The rows carry the names of the configuration document, without the storage's "/".
        const std::string text = key.GetString();
        // Takes off one slash at most: "/Model/Export/Path" becomes "Model/Export/Path". Searching
        // with the slash would miss the existing row and add a second one.
        const XString name(text.compare(0, 1, "/") == 0 ? text.substr(1).c_str() : text.c_str());
        // The configuration is part of the search, so another configuration's row of the same name
        // is left alone.
        OrmModel::XApplicationSetting setting = repository.GetByNameAndProjectCfg(name, cfg);
        if (setting.IsEmpty())
        {
            setting = OrmModel::XApplicationSetting(new OrmModel::CApplicationSetting());
            setting->SetName(name);
            setting->SetProjectCfg(cfg);
        }
        setting->SetValue(m_storage->GetValue(key));
        entityManager->Persist(setting.GetPtr());
    }
    // Without the flag the changes are only scheduled, and the caller has to flush the entity
    // manager.
    if (flush)
        entityManager->Flush();
}
} // namespace Logic
