#pragma once

// The component base of modules and views: the manager a component is attached to.

#include "vkCore/vkCommon/convertable.h"
#include "vkCore/vkExceptions/exception.h"

#include <typeinfo>

namespace AppComponents
{
template <class TManager>
class IComponentBase : public Velkor::Containers::IConvertable
{
public:
    IComponentBase() : m_owner(nullptr) {}
    ~IComponentBase() override {}

    virtual void onOwnerManagerAttached(TManager& manager) { m_owner = &manager; }
    virtual void onOwnerManagerDettached() { m_owner = nullptr; }

    // Raises "Owner module [%s] not attached" (the manager interface's type name) while detached.
    TManager& GetOwnerManager() const
    {
        if (!m_owner)
            VK_THROW_EXCEPTION_MSG("Owner module [%s] not attached", typeid(TManager).name());
        return *m_owner;
    }
    bool HasOwnerManager() const { return m_owner != nullptr; }

protected:
    TManager* m_owner;
};
} // namespace AppComponents
