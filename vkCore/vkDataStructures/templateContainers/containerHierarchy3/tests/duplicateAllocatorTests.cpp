// The container kit and the child lists in one unit: they share one copy policy.
#include "vkCore/vkDataStructures/templateContainers/containerHierarchy3/hc3Object.h"
#include "vkCore/vkDataStructures/templateContainers/containerKit/containerKit.h"

#include <gtest/gtest.h>

using namespace Velkor::Containers;

namespace
{
struct CCloneable
{
    virtual ~CCloneable() = default;
    virtual CCloneable* Clone() const { return new CCloneable(*this); }
    int m_value = 0;
};
// Clone gives a plain CCloneable, which is not a CWrongClone, so a holder of CWrongClone cannot
// keep it.
struct CWrongClone : CCloneable
{
    CCloneable* Clone() const override { return new CCloneable(); }
};
struct CListItem : CObject
{
    explicit CListItem(int value = 0) : m_value(value) {}
    // The result is typed as CObject, so the list's copying has to get from there back to
    // CListItem.
    virtual CObject* Duplicate() const { return new CListItem(*this); }
    int m_value;
};
} // namespace

TEST(DuplicateAllocator, OnePolicyDuplicatesTheKitsHoldersAndTheChildLists)
{
    SingleHolder<CCloneable, DuplicateAllocator> holder;
    holder.Create().m_value = 7;
    SingleHolder<CCloneable, DuplicateAllocator> holderCopy(holder);
    // Different addresses with the same value 7 show a copy of the node, not a shared pointer.
    EXPECT_NE(&holder.Get(), &holderCopy.Get());
    EXPECT_EQ(7, holderCopy.Get().m_value);
    SingleHolder<CWrongClone, DuplicateAllocator> wrong;
    wrong.Create();
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_THROW((SingleHolder<CWrongClone, DuplicateAllocator>(wrong)), Velkor::CException);

    CChildList<CListItem, DuplicateAllocator> list(nullptr);
    list.Insert(list.end(), new CListItem(5));
    CChildList<CListItem, DuplicateAllocator> listCopy(list);
    EXPECT_NE(&list[0], &listCopy[0]);
    EXPECT_EQ(5, listCopy[0].m_value);
}
