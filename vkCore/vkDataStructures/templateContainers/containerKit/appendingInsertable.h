#pragma once

#include "vkCore/vkDataStructures/templateContainers/containerKit/containerKit.h"

namespace Velkor
{
namespace Containers
{
// A receiver that appends each value to a container the caller owns.
template <class TContainer>
class AppendingInsertable : public IInsertable<typename TContainer::value_type>
{
public:
    explicit AppendingInsertable(TContainer& items) : m_items(items) {}
    void Insert(const typename TContainer::value_type& value) override { m_items.push_back(value); }

private:
    TContainer& m_items;
};
} // namespace Containers
} // namespace Velkor
