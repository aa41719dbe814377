#pragma once

// The framework's list, map and set: thin derivations of the standard containers. Keyed by
// XString they order by the string type's ordering (operator<, signed bytes).

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>

namespace std
{
template <typename T, typename Alloc = std::allocator<T>>
class listEx : public std::list<T, Alloc>
{
public:
    using std::list<T, Alloc>::list;
    listEx() = default;
};

template <typename K, typename V, typename Compare = std::less<K>,
          typename Alloc = std::allocator<std::pair<const K, V>>>
class mapEx : public std::map<K, V, Compare, Alloc>
{
public:
    using std::map<K, V, Compare, Alloc>::map;
    mapEx() = default;
};

template <typename K, typename Compare = std::less<K>, typename Alloc = std::allocator<K>>
class setEx : public std::set<K, Compare, Alloc>
{
public:
    using std::set<K, Compare, Alloc>::set;
    setEx() = default;
};
} // namespace std
