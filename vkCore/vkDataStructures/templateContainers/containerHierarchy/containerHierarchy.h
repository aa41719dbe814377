#pragma once

// Trees of objects: a node (ITreeObject), the child side of a node (ITreeContainer) with an
// ordered row of slots that may be empty, and the depth-first walk with its hooks.

#include "vkCore/vkCommon/cachedDynamicCast.h"
#include "vkCore/vkExceptions/exception.h"

#include <typeinfo>

namespace Velkor
{
namespace Containers
{
class ITreeObject
{
public:
    virtual ~ITreeObject() {}
    // A new object of the same class with the same content, owned by the caller.
    virtual ITreeObject* Clone() const = 0;
    // A node that is not valid stops a walk.
    virtual bool IsStateValid() const { return true; }

    template <class T>
    const T& GetAs() const
    {
        const T* result = CachedDynamicCast<const T>(this);
        if (!result)
            RaiseBadCast(this, typeid(T));
        return *result;
    }
    template <class T>
    T& GetAs()
    {
        T* result = CachedDynamicCast<T>(this);
        if (!result)
            RaiseBadCast(this, typeid(T));
        return *result;
    }

    // The node cast to T; a null node or one of another type raises.
    template <class T>
    static const T& GetAs(const ITreeObject* object)
    {
        const T* result = CachedDynamicCast<const T>(object);
        if (!result)
            RaiseBadCast(object, typeid(T));
        return *result;
    }

private:
    [[noreturn]] static void RaiseBadCast(const ITreeObject* object, const std::type_info& target);
};

class ITreeContainer
{
public:
    virtual ~ITreeContainer() {}
    virtual size_t GetChildObjectsCount() const { return 0; }
    virtual const ITreeObject* GetChildObject(size_t index) const;
    virtual bool HasChildObject(size_t index) const { return false; }
    virtual bool IsChildObjectOptional(size_t index) const { return true; }
    // When true, the XML form writes the named atom children as elements.
    virtual bool StoreChildrenAsElements() const { return false; }
};

class TreeHierarchyVisitor
{
public:
    TreeHierarchyVisitor() : m_depth(0), m_parent(nullptr) {}
    virtual ~TreeHierarchyVisitor() {}

    virtual bool onObjectBegin(const ITreeObject* object) { return true; }
    virtual bool onObjectEnd(const ITreeObject* object) { return true; }
    virtual bool onObjectBeforeFirstChild(const ITreeObject* object) { return true; }
    virtual bool onObjectBetweenChild(const ITreeObject* object) { return true; }
    virtual bool onObjectAfterLastChild(const ITreeObject* object) { return true; }

    // Walks the node and its children depth-first; false when a hook stopped the
    // walk of the node.
    bool TraverseTree(const ITreeObject* object);

    size_t GetDepth() const { return m_depth; }
    const ITreeObject* GetParent() const { return m_parent; }

protected:
    size_t m_depth;
    const ITreeObject* m_parent;
};
} // namespace Containers
} // namespace Velkor
