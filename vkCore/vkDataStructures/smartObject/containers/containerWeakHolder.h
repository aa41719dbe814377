#pragma once

// The holder of one list element. Weak: the collector never asks it to release; a list
// releases its elements only through Remove and its destructor.

#include "vkCore/vkDataStructures/smartObject/interfaces/interfaceContainer.h"
#include "vkCore/vkDebug/assertHook.h"

namespace Velkor
{
namespace SmartObject3
{
template <class TBaseObject>
struct stWeakHolder : public ISmartObjectHolder
{
    stWeakHolder(TBaseObject* object, CBaseContainer* owner) : m_object(object), m_owner(owner) {}
    ~stWeakHolder() override {}

    void OnGarbageCollectorDetach(ISmartObject* object) override
    {
        if (!VK_CHECK(object == static_cast<ISmartObject*>(m_object), "stWeakHolder::OnGarbageCollectorDetach"))
            return;
        m_owner->OnGarbageCollectorDetach(object);
    }
    bool IsWeakHolder() const override { return true; }
    XString GetHolderTypeName() const override { return XString("weakHolder"); }

    TBaseObject* m_object;
    CBaseContainer* m_owner;
};
} // namespace SmartObject3
} // namespace Velkor
