#pragma once

// CChildrenRelease: a release of many children of one parent, told to the memory manager for as
// long as the object lives (BeginChildrenRelease, then EndChildrenRelease, also when a release
// raises).

#include "vkCore/vkDataStructures/smartObject/interfaces/interfaceSmartObject.h"
#include "vkCore/vkDebug/noCopy.h"

#include <cstddef>

namespace Velkor
{
namespace SmartObject3
{
template <class TManager>
class CChildrenRelease
{
public:
    CChildrenRelease(TManager& manager, ISmartObject* parent, size_t count) : m_manager(manager), m_parent(parent)
    {
        manager.BeginChildrenRelease(parent, count);
    }
    ~CChildrenRelease() { m_manager.EndChildrenRelease(m_parent); }
    VK_NO_COPY(CChildrenRelease);

private:
    TManager& m_manager;
    ISmartObject* m_parent;
};
} // namespace SmartObject3
} // namespace Velkor
