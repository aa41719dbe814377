#include "vkCore/vkSettings/settingsMessageFilters.h"

#include "vkCore/vkMessageCenter/messageFilter.h"
#include "vkCore/vkSettings/settingsSingleton.h"

namespace Velkor
{
namespace
{
class CSettingsFilterLookup : public MessageCenter::ISettingsLookup
{
public:
    bool HasStorage() const override { return CSettingsSingleton::Instance().HasStorage(); }

    XString GetValueHierarchical(const XString& key, const XString& name, int priority,
                                 const XString& defaultValue) override
    {
        const CSettings::TenmHierarchyPriority order =
            priority == 1 ? CSettings::enmHierarchyDerived : CSettings::enmHierarchyTop;
        return CSettingsSingleton::Instance().GetValueHierarchical(key, name, order, defaultValue);
    }
};

MessageCenter::ISettingsLookup* GetSettingsFilterLookup()
{
    static CSettingsFilterLookup lookup;
    return &lookup;
}
} // namespace

void RegisterSettingsForMessageFilters()
{
    MessageCenter::SetDefaultSettingsLookup(&GetSettingsFilterLookup);
}
} // namespace Velkor
