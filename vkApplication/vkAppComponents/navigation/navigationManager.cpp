#include "vkApplication/vkAppComponents/navigation/navigationManager.h"

#include <algorithm>
#include <vector>

namespace AppComponents
{
namespace
{
CNavigationBucket& AsBucket(INavigationBucket& bucket)
{
    return static_cast<CNavigationBucket&>(bucket);
}
} // namespace

CNavigationManager::CNavigationManager(const Velkor::DI::CContainer& container)
    : CComponentManagerBase(container), m_currentUuid(String::NullString()), m_currentTag(String::NullString())
{
    Clear();
}

CNavigationManager::~CNavigationManager() = default;

void CNavigationManager::RegisterEventReceiver(INavigationEvents& receiver)
{
    m_receivers.push_back(&receiver);
    if (INavigationClient* client = dynamic_cast<INavigationClient*>(&receiver))
        client->onNavigationManagerAttached(*this);
}

void CNavigationManager::UnregisterEventReceiver(INavigationEvents& receiver)
{
    if (INavigationClient* client = dynamic_cast<INavigationClient*>(&receiver))
        client->onNavigationManagerDettached();
    const auto found = std::find(m_receivers.begin(), m_receivers.end(), &receiver);
    if (found != m_receivers.end())
        m_receivers.erase(found);
}

INavigationBucket& CNavigationManager::GetNavigationBucket(XString bucketName)
{
    boost::shared_ptr<INavigationBucket>& bucket = m_buckets[bucketName];
    if (!bucket)
        bucket.reset(new CNavigationBucket(*this, bucketName));
    return *bucket;
}

std::vector<boost::shared_ptr<INavigationBucket>> CNavigationManager::GetBuckets() const
{
    std::vector<boost::shared_ptr<INavigationBucket>> buckets;
    for (const auto& entry : m_buckets)
        buckets.push_back(entry.second);
    return buckets;
}

void CNavigationManager::RefreshNavigation(XString bucketName)
{
    for (const boost::shared_ptr<INavigationBucket>& bucket : GetBuckets())
    {
        const XString name = AsBucket(*bucket).GetName();
        if (!bucketName.IsNull() && name != bucketName)
            continue;
        const XUuid current = bucket->GetCurrentItemUuid();
        bucket->Clear();
        const std::vector<INavigationEvents*> receivers(m_receivers.begin(), m_receivers.end());
        for (INavigationEvents* receiver : receivers)
            receiver->onRefreshNavigation(name);
        bucket->CommitChanges();
        bucket->onNavigateItem(current, true);
    }
}

void CNavigationManager::SetCurrentItem(XUuid uuid, XString tag, XString bucketName)
{
    if (uuid == m_currentUuid && tag == m_currentTag)
        return;
    m_currentBucket.reset();
    m_currentUuid = uuid;
    m_currentTag = tag;
    for (const boost::shared_ptr<INavigationBucket>& bucket : GetBuckets())
    {
        if (AsBucket(*bucket).GetName() == bucketName)
        {
            bucket->onNavigateItem(uuid, true);
            m_currentBucket = bucket;
        }
        else if (bucketName.IsNull())
            bucket->onNavigateItem(uuid, false);
    }
    const std::vector<INavigationEvents*> receivers(m_receivers.begin(), m_receivers.end());
    for (INavigationEvents* receiver : receivers)
        receiver->onCurrentItemChanged(uuid, tag, bucketName);
}

void CNavigationManager::EnableDisableItem(XUuid uuid, bool enable)
{
    for (const boost::shared_ptr<INavigationBucket>& bucket : GetBuckets())
        bucket->EnableDisableItem(uuid, enable, INavigationBucket::enmOnMissingIgnore);
}

bool CNavigationManager::ExistsItem(XUuid uuid, XString tag, XString bucketName)
{
    for (const boost::shared_ptr<INavigationBucket>& bucket : GetBuckets())
    {
        if (!bucketName.IsNullOrEmpty() && AsBucket(*bucket).GetName() != bucketName)
            continue;
        if (bucket->ExistsItem(uuid, tag))
            return true;
    }
    return false;
}

XString CNavigationManager::GetCurrentItemCustomValue(const XString& key)
{
    if (!m_currentBucket)
        return String::NullString();
    return m_currentBucket->GetCurrentItemCustomValue(key);
}

void CNavigationManager::Clear()
{
    // The buckets go after the map is empty, so that what their widgets do on detaching finds
    // a consistent manager.
    std::map<XString, boost::shared_ptr<INavigationBucket>> buckets;
    buckets.swap(m_buckets);
    buckets.clear();
}

void CNavigationManager::UnregisterAllNavigationWidgets()
{
    for (const boost::shared_ptr<INavigationBucket>& bucket : GetBuckets())
        AsBucket(*bucket).UnregisterAllNavigationWidgets();
    if (m_currentBucket)
        AsBucket(*m_currentBucket).UnregisterAllNavigationWidgets();
}
} // namespace AppComponents
