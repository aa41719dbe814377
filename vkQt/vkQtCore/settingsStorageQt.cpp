#include "vkQt/vkQtCore/settingsStorageQt.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkParalelExecution/synchronization/namedMutexLock.h"
#include "vkCore/vkString/qtText.h"

#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <boost/interprocess/exceptions.hpp>

#include <chrono>
#include <memory>

namespace Velkor
{
namespace QtExt
{
namespace
{
// A lock on the folder of an INI store, so that runs side by side write it one after the other:
// QSettings' own lock file, taken inside each write, makes a run that finds it taken sleep 0.1 s,
// then twice as long each time. A folder that is not there yet (QSettings makes it at the sync),
// or a lock not had within the time limit, gives no lock.
std::unique_ptr<Synchronization::CNamedMutexLock> LockStoreFolder(const QSettings& settings)
{
    if (settings.format() != QSettings::IniFormat)
        return nullptr;
    try
    {
        const QString folder = QFileInfo(settings.fileName()).absolutePath();
        auto lock = std::make_unique<Synchronization::CNamedMutexLock>(
            Synchronization::CNamedMutexLock::stExistingPath{String::FromQt(folder)});
        lock->TryLockFor(std::chrono::milliseconds(10000));
        return lock;
    }
    catch (const boost::interprocess::interprocess_exception&)
    {
        return nullptr;
    }
}
} // namespace

CSettingsStorageQt::CSettingsStorageQt(boost::shared_ptr<QSettings> settings) : m_settings(settings) {}

CSettingsStorageQt::~CSettingsStorageQt() {}

void CSettingsStorageQt::Clear()
{
    m_settings->clear();
    m_changed = true;
}

bool CSettingsStorageQt::HasValue(const XString& key)
{
    return m_settings->contains(String::ToQtKeepNull(key));
}

XString CSettingsStorageQt::GetValue(const XString& key, bool& found)
{
    const QString k = String::ToQtKeepNull(key);
    found = m_settings->contains(k);
    if (!found)
        return XString(static_cast<const char*>(nullptr));
    return String::FromQtKeepNull(m_settings->value(k, QVariant()).toString());
}

void CSettingsStorageQt::SetValue(const XString& key, const XString& value)
{
    const QString k = String::ToQtKeepNull(key);
    const QVariant v(String::ToQtKeepNull(value));
    // A value that is already stored changes nothing: QSettings would still write the whole
    // file again (and sync it to the disk) at the next sync.
    if (m_settings->contains(k))
    {
        const QVariant stored = m_settings->value(k);
        if (stored.userType() == QMetaType::QString && stored.toString() == v.toString() &&
            stored.toString().isNull() == v.toString().isNull())
            return;
    }
    m_settings->setValue(k, v);
    m_changed = true;
}

void CSettingsStorageQt::RemoveValue(const XString& key)
{
    const QString k = String::ToQtKeepNull(key);
    if (m_settings->contains(k))
    {
        m_settings->remove(k);
        m_changed = true;
    }
}

void CSettingsStorageQt::FlushStorage()
{
    // Only a store with changes of its own is written (and so locked); the others' are read either way.
    const std::unique_ptr<Synchronization::CNamedMutexLock> lock = m_changed ? LockStoreFolder(*m_settings) : nullptr;
    m_settings->sync();
    m_changed = false;
    // A write that fails is not reported as success.
    if (m_settings->status() == QSettings::AccessError)
        VK_THROW_EXCEPTION_MSG("Can't write settings [%ts]", String::FromQtKeepNull(m_settings->fileName()));
}

long CSettingsStorageQt::AddToNumber(const XString& key, long delta, long initial)
{
    // QSettings merges only the keys a process changed: a count read by two runs at once would
    // lose one step. The lock on the store's folder serialises the read and the write of the count;
    // unlike a lock file it costs no file made, synced to the disk and removed at every count.
    const std::unique_ptr<Synchronization::CNamedMutexLock> lock = LockStoreFolder(*m_settings);
    m_settings->sync();
    const long before = ISettingsStorage::AddToNumber(key, delta, initial);
    m_settings->sync();
    m_changed = false;
    return before;
}

void CSettingsStorageQt::FillSetOfAllAvailableProperties(std::set<XString>& keys)
{
    const QStringList all = m_settings->allKeys();
    for (const QString& key : all)
    {
        XString text = String::FromQtKeepNull(key);
        if (text.IsNullOrEmpty() || text.GetString()[0] != '/')
            text = XString("/") + text;
        keys.insert(text);
    }
}

} // namespace QtExt
} // namespace Velkor
