#pragma once

// The base of every container: a holder that is itself a managed object, so that it can be
// a parent. m_parent is the object in whose name the container holds (null: a root
// container); it must not change while the container holds an object.

#include "vkCore/vkDataStructures/smartObject/interfaces/interfaceSmartObject.h"

namespace Velkor
{
namespace SmartObject3
{
class CBaseContainer : public ISmartObjectHolder, public ISmartObject
{
public:
    CBaseContainer() : m_parent(nullptr) {}
    ~CBaseContainer() override {}

    // Containers that the collector must never ask (a rooted keep-alive set) keep this.
    void OnGarbageCollectorDetach(ISmartObject* object) override;
    bool IsWeakHolder() const override { return false; }
    XString GetDebugText() const override { return XString(); }
    XString GetHolderTypeName() const override { return XString(); }

    virtual void SetParentObject(ISmartObject* parent) { m_parent = parent; }
    virtual ISmartObject* GetParentObject() const { return m_parent; }

protected:
    CBaseContainer(const CBaseContainer&) : ISmartObjectHolder(), ISmartObject(), m_parent(nullptr) {}
    CBaseContainer& operator=(const CBaseContainer&) { return *this; }

    ISmartObject* m_parent;
};
} // namespace SmartObject3
} // namespace Velkor
