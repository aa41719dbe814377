#pragma once

// The base of the widgets that show a navigation bucket: keeps the attached bucket, reports
// the user's selection back and reaches the other managers through the bucket.

#include "vkApplication/vkAppComponents/navigation/navigationBucket.h"

namespace AppComponents
{
class IActionsManager;
class IEventsManager;
class IThemeManager;

class CNavigationWidget : public INavigationWidget
{
public:
    CNavigationWidget();
    // Unregisters from the attached bucket.
    ~CNavigationWidget() override;
    CNavigationWidget(const CNavigationWidget&) = delete;
    CNavigationWidget& operator=(const CNavigationWidget&) = delete;

    void onAttachedToManager(INavigationBucket& bucket) override;
    void onDettachedFromManager() override;

    // Each raises "Can't access null navigation manager" while detached.
    CNavigationBucket& GetNavigationBucket();
    CNavigationManager& GetNavigationManager();
    IActionsManager& GetActionManager();
    IEventsManager& GetEventsManager();
    IThemeManager& GetThemeManager();

    bool IsAttached() const { return m_bucket != nullptr; }

    // The user selected an item.
    void onCurrentItemChanged(XUuid uuid, XString tag);

    // Spaces and parentheses become "_", then camel case with the first letter upper-cased.
    static XString GetNamePartFromSubName(XString text);
    // The prefix, then the name parts of the row's tag and caption ("---" reads "separator").
    static XString GetNameFromDatapackRow(XString prefix, boost::shared_ptr<Velkor::CDatapack> row);

private:
    INavigationBucket* m_bucket;
};
} // namespace AppComponents
