/*
 * Implements the storage and lookup behind the container's templates, plus two string converters.
 * Stored items are owned by the container they were put into, while lookups walk from that
 * container up through its parents.
 */
#include "vkCore/vkDependencyInjection/diContainer.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"

namespace Velkor
{
namespace DI
{

CContainer::CContainer(TenmContainerConfiguration configuration) : m_parent(nullptr), m_configuration(configuration) {}

CContainer::CContainer(const CContainer& parent, TenmContainerConfiguration configuration)
    : m_parent(&parent), m_configuration(configuration)
{
}

CContainer::CContainer(const CContainer* parent, TenmContainerConfiguration configuration)
    : m_parent(parent), m_configuration(configuration)
{
}

// Deletes the item wrappers only; parents are left alone.
CContainer::~CContainer()
{
    for (auto& entry : m_items)
        delete entry.second;
}

CContainer& CContainer::operator=(const CContainer&)
{
    VK_CHECK(false, "CContainer::operator=");
    // Always leaving by an exception is what lets this function end without a return value.
    VK_THROW_EXCEPTION_MSG("NOT SUPPORTED");
}

// Takes ownership of the item. A different item under the same key is deleted first, while storing
// the same pointer again must not delete it.
void CContainer::StoreContainerObject(const XString& key, IContainerItem* item)
{
    auto found = m_items.find(key);
    if (found == m_items.end())
    {
        m_items.insert(std::make_pair(key, item));
        return;
    }
    if (found->second != item)
        delete found->second;
    found->second = item;
}

IContainerItem* CContainer::GetContainerObject(const XString& key, bool throwIfMissing) const
{
    for (const CContainer* container = this; container; container = container->m_parent)
    {
        auto found = container->m_items.find(key);
        // The nearest entry wins, even when its item is null: a null stored in a child ends the
        // search and hides the parent's item.
        if (found != container->m_items.end())
            return found->second;
    }
    if (throwIfMissing)
        VK_THROW_EXCEPTION_MSG("Can't find object [%s] in DependencyInjection container", key.GetString());
    return nullptr;
}

XString CContainer::GetString(const char* name, const char* defaultText) const
{
    // Exists is false for a null item too, so that case also gives the default.
    if (Exists<XString>(name))
        return Get<XString>(name);
    return XString(defaultText);
}

CContainer& CContainer::GetNullContainer()
{
    static CContainer nullContainer(ConfigurationImmediate);
    return nullContainer;
}

CContainer& NullContainer()
{
    return CContainer::GetNullContainer();
}

namespace Test
{
XString CCamelCaseConvert::ConvertString(XString text)
{
    // Spaces go first, so text that mixes them with underscores passes through both conversions.
    XString step = String::CStringNameHelper::ConvertUnderlineToCamelCase(text, ' ', false);
    return String::CStringNameHelper::ConvertUnderlineToCamelCase(step, '_', false);
}

XString CUnderlineConvert::ConvertString(XString text)
{
    XString step = String::CStringNameHelper::ConvertUnderlineToCamelCase(text, ' ', false);
    return String::CStringNameHelper::ConvertCamelCaseToUnderline(step, '_', true, false);
}
} // namespace Test

} // namespace DI
} // namespace Velkor
