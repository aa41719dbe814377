#pragma once

// A settings storage over a QSettings object (the platform's native store or
// an INI file, as the QSettings object was created). QSettings drops leading
// and repeated slashes, so "/cfg/x" and "cfg/x" are one key.

#include "vkCore/vkSettings/settingsStorage.h"

#include <boost/shared_ptr.hpp>

class QSettings;

namespace Velkor
{
namespace QtExt
{

class CSettingsStorageQt : public ISettingsStorage
{
public:
    explicit CSettingsStorageQt(boost::shared_ptr<QSettings> settings);
    ~CSettingsStorageQt() override;

    using ISettingsStorage::GetValue;

    void Clear() override;
    bool HasValue(const XString& key) override;
    XString GetValue(const XString& key, bool& found) override;
    void SetValue(const XString& key, const XString& value) override;
    void RemoveValue(const XString& key) override;
    // Writes pending changes (an INI store's under a lock on its folder) and reads those of
    // others; a store that cannot be written raises.
    void FlushStorage() override;
    void FillSetOfAllAvailableProperties(std::set<XString>& keys) override;
    // Under a lock on the store's folder (an INI file's), with the others' changes read first and
    // the result written at once.
    long AddToNumber(const XString& key, long delta, long initial) override;

private:
    boost::shared_ptr<QSettings> m_settings;
    // Changes made through this storage that no sync has written yet.
    bool m_changed = false;
};

} // namespace QtExt
} // namespace Velkor
