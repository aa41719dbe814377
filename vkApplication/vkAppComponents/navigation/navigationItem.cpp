#include "vkApplication/vkAppComponents/navigation/navigationItem.h"

#include "vkCore/vkSystem/systemHelper/systemHelper.h"

namespace AppComponents
{
CNavigationItem::CNavigationItem() : m_uuid(String::NullString()), m_tag(""), m_caption(""), m_imageName("") {}

CNavigationItem::CNavigationItem(XString caption)
    : m_uuid(Velkor::CUuidHelper::GenerateUuid()), m_tag(""), m_caption(caption), m_imageName("")
{
}

bool CNavigationItem::HasAction(ActionTypes type) const
{
    return m_callbacks.find(type) != m_callbacks.end();
}

boost::function<void()> CNavigationItem::GetAction(ActionTypes type) const
{
    const auto found = m_callbacks.find(type);
    if (found == m_callbacks.end())
        return boost::function<void()>();
    return found->second;
}

void CNavigationItem::ExecuteAction(ActionTypes type) const
{
    const boost::function<void()> callback = GetAction(type);
    if (!callback.empty())
        callback();
}

void CNavigationItem::RegisterCallback(ActionTypes type, boost::function<void()> callback)
{
    m_callbacks[type] = callback;
}
} // namespace AppComponents
