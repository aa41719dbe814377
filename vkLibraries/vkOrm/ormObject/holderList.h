#pragma once

// What the column and the link holder lists of an object share: the holders in registration
// order, and their modified flags taken together.

#include <vector>

namespace Velkor
{
namespace Orm
{
template <class THolder>
class CHolderList
{
public:
    typedef typename std::vector<THolder*>::const_iterator const_iterator;

    const_iterator begin() const { return m_holders.begin(); }
    const_iterator end() const { return m_holders.end(); }
    size_t GetSize() const { return m_holders.size(); }
    // Room for the holders an object registers, so that the list takes no more than it holds.
    void Reserve(size_t count) { m_holders.reserve(count); }

    // Whether any holder is modified.
    bool IsModified() const
    {
        for (const THolder* holder : m_holders)
            if (holder->IsModified())
                return true;
        return false;
    }
    void ResetModifiedFlag()
    {
        for (THolder* holder : m_holders)
            holder->ResetModifiedFlag();
    }

protected:
    std::vector<THolder*> m_holders;
};
} // namespace Orm
} // namespace Velkor
