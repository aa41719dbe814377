#include "vkApplication/vkAppComponents/navigation/navigationWidget.h"

#include "vkApplication/vkAppComponents/navigation/navigationManager.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"

namespace AppComponents
{
CNavigationWidget::CNavigationWidget() : m_bucket(nullptr) {}

CNavigationWidget::~CNavigationWidget()
{
    if (m_bucket)
        m_bucket->UnregisterNavigationWidget(*this);
}

void CNavigationWidget::onAttachedToManager(INavigationBucket& bucket)
{
    m_bucket = &bucket;
}

void CNavigationWidget::onDettachedFromManager()
{
    m_bucket = nullptr;
}

CNavigationBucket& CNavigationWidget::GetNavigationBucket()
{
    if (!m_bucket)
        VK_THROW_EXCEPTION_MSG("Can't access null navigation manager");
    return static_cast<CNavigationBucket&>(*m_bucket);
}

CNavigationManager& CNavigationWidget::GetNavigationManager()
{
    return GetNavigationBucket().GetNavigationManager();
}

IActionsManager& CNavigationWidget::GetActionManager()
{
    return GetNavigationManager().GetActionsManager();
}

IEventsManager& CNavigationWidget::GetEventsManager()
{
    return GetNavigationManager().GetEventsManager();
}

IThemeManager& CNavigationWidget::GetThemeManager()
{
    return GetNavigationManager().GetThemeManager();
}

void CNavigationWidget::onCurrentItemChanged(XUuid uuid, XString tag)
{
    GetNavigationBucket().onCurrentItemChanged(uuid, tag);
}

XString CNavigationWidget::GetNamePartFromSubName(XString text)
{
    text.ReplaceMultipleCharacters(" ()", '_');
    return String::CStringNameHelper::ConvertUnderlineToCamelCase(text, '_', false);
}

XString CNavigationWidget::GetNameFromDatapackRow(XString prefix, boost::shared_ptr<Velkor::CDatapack> row)
{
    XString name = prefix;
    const XString tag = row->GetValue("tag");
    if (!tag.IsNullOrEmpty())
        name += GetNamePartFromSubName(tag);
    XString caption = row->GetValue("caption");
    if (caption == XString("---"))
        caption = "separator";
    if (!caption.IsNullOrEmpty())
        name += GetNamePartFromSubName(caption);
    return name;
}
} // namespace AppComponents
