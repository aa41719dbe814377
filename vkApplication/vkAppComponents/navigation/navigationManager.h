#pragma once

// The navigation manager: the application's navigation buckets by name, the application-wide
// current item, and the receivers told of refreshes and of a changed current item.

#include "vkApplication/vkAppComponents/componentManagerBase.h"
#include "vkApplication/vkAppComponents/navigation/navigationBucket.h"

#include <list>
#include <map>

namespace AppComponents
{
class INavigationManager;

class INavigationEvents
{
public:
    virtual ~INavigationEvents() {}
    // The bucket was emptied and is to be filled again.
    virtual void onRefreshNavigation(XString bucketName) = 0;
    virtual void onCurrentItemChanged(XUuid uuid, XString tag, XString bucketName) = 0;
};

class INavigationClient : public INavigationEvents
{
public:
    virtual void onNavigationManagerAttached(INavigationManager& manager) = 0;
    virtual void onNavigationManagerDettached() = 0;
};

class INavigationManager
{
public:
    virtual void Clear() = 0;
    virtual void RegisterEventReceiver(INavigationEvents& receiver) = 0;
    virtual void UnregisterEventReceiver(INavigationEvents& receiver) = 0;
    virtual INavigationBucket& GetNavigationBucket(XString bucketName) = 0;
    virtual void RefreshNavigation(XString bucketName) = 0;
    virtual void SetCurrentItem(XUuid uuid, XString tag, XString bucketName) = 0;
    virtual void EnableDisableItem(XUuid uuid, bool enable) = 0;
    virtual bool ExistsItem(XUuid uuid, XString tag, XString bucketName) = 0;
    virtual XUuid GetCurrentItemUuid() = 0;
    virtual XString GetCurrentItemTag() = 0;
    virtual XString GetCurrentItemCustomValue(const XString& key) = 0;

protected:
    ~INavigationManager() = default;
};

class CNavigationManager : public CComponentManagerBase, public INavigationManager
{
public:
    explicit CNavigationManager(const Velkor::DI::CContainer& container);
    virtual ~CNavigationManager();

    void RegisterEventReceiver(INavigationEvents& receiver) override;
    void UnregisterEventReceiver(INavigationEvents& receiver) override;
    // The bucket of the name, made when missing (any text names one, the null string too).
    INavigationBucket& GetNavigationBucket(XString bucketName) override;
    // The bucket of the name, or every bucket for the null string, is cleared, refilled by
    // the receivers and navigated to its earlier current item again.
    void RefreshNavigation(XString bucketName) override;
    void SetCurrentItem(XUuid uuid, XString tag, XString bucketName) override;
    void EnableDisableItem(XUuid uuid, bool enable) override;
    bool ExistsItem(XUuid uuid, XString tag, XString bucketName) override;
    XUuid GetCurrentItemUuid() override { return m_currentUuid; }
    XString GetCurrentItemTag() override { return m_currentTag; }
    XString GetCurrentItemCustomValue(const XString& key) override;
    // Drops every bucket; the current UUID, tag and bucket stay.
    void Clear() override;

    // Detaches the widgets of every bucket, the current one included.
    void UnregisterAllNavigationWidgets();

    size_t GetNavigationBucketsCount() const { return m_buckets.size(); }
    size_t GetEventReceiversCount() const { return m_receivers.size(); }
    bool HasCurrentBucket() const { return static_cast<bool>(m_currentBucket); }

private:
    std::vector<boost::shared_ptr<INavigationBucket>> GetBuckets() const;

    std::list<INavigationEvents*> m_receivers;
    std::map<XString, boost::shared_ptr<INavigationBucket>> m_buckets;
    XUuid m_currentUuid;
    XString m_currentTag;
    boost::shared_ptr<INavigationBucket> m_currentBucket;
};
} // namespace AppComponents
