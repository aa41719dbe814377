#pragma once

#include "Diagram/Core/Interface.h"
#include "Diagram/Core/Object.h"
#include "Diagram/Core/Walk.h"

#include <cstdint>
#include <list>

namespace Diagram
{
class IObjectChildrenConcrete;

// The children interface shared by all typed child lists of one object. The end of a
// list is the top of the drawing order.
class IObjectChildrenBase : public InterfaceConcrete<IObjectChildrenBase, CObject>, public WalkBase::IWalkThroughAble
{
public:
    IObjectChildrenBase() = default;
    ~IObjectChildrenBase() override;

    bool AcceptChild(CObject* object) { return OnAcceptChild(object); }
    bool AddChild(CObject* object) { return OnAddChild(object); }
    bool RemoveChild(CObject* object) { return OnRemoveChild(object); }
    bool DeleteChild(CObject* object);
    bool MoveChildToBegin(CObject* object);
    bool MoveChildToEnd(CObject* object);
    int64_t GetTotalChildrenCount() const;

    void AddConcreteChildren(IObjectChildrenConcrete* list) { m_lists.push_back(list); }
    void RemoveConcreteChildren(IObjectChildrenConcrete* list);
    static void SetParentToObject(CObject* child, CObject* parent) { child->SetParent(parent); }
    void InvalidateDrawRecorder();

    bool GetRaiseChildren() const { return m_raiseChildren; }
    void SetRaiseChildren(bool value) { m_raiseChildren = value; }
    bool GetAcceptChildren() const { return m_acceptChildren; }
    void SetAcceptChildren(bool value) { m_acceptChildren = value; }

    virtual bool OnAcceptChild(CObject* object);
    virtual bool OnAddChild(CObject* object);
    virtual bool OnRemoveChild(CObject* object);
    void OnWalkThroughChildrenHierarchy(WalkBase::stWalkThroughInfo* info) override;

protected:
    bool m_raiseChildren = true;
    bool m_acceptChildren = true;
    std::list<IObjectChildrenConcrete*> m_lists;
};

// One typed child list.
class IObjectChildrenConcrete
{
public:
    virtual ~IObjectChildrenConcrete() = default;
    virtual int64_t GetObjectCount() const = 0;
    virtual bool AcceptObject(CObject* object) = 0;
    virtual bool AppendObject(CObject* object) = 0;
    virtual bool InsertObject(int64_t index, CObject* object) = 0;
    virtual bool RemoveObject(CObject* object) = 0;
    virtual bool MoveObject(int64_t index, CObject* object) = 0;
    virtual void WalkThroughObjects(WalkBase::stWalkThroughInfo* info) = 0;
};

// The children of class T, in order; the list tolerates removal of the child being walked.
template <class T>
class IObjectChildren : public IObjectChildrenConcrete, public virtual IObjectChildrenBase
{
public:
    using List = std::list<T*>;

    explicit IObjectChildren(CObject* owner)
    {
        if (owner)
            owner->SetInterface(static_cast<IObjectChildrenBase*>(this));
        AddConcreteChildren(this);
    }
    ~IObjectChildren() override { RemoveConcreteChildren(this); }

    List const& GetChildren() const { return m_children; }

    int64_t GetObjectCount() const override { return static_cast<int64_t>(m_children.size()); }

    bool AcceptObject(CObject* object) override
    {
        if (!ObjectCast<T>(object))
            return false;
        return object->MoveToParent(GetOwner());
    }

    bool AppendObject(CObject* object) override
    {
        T* child = ObjectCast<T>(object);
        if (!child)
            return false;
        auto it = m_children.insert(m_children.end(), child);
        if (m_walking)
            m_current = it;
        SetParentToObject(object, GetOwner());
        InvalidateDrawRecorder();
        return true;
    }

    bool InsertObject(int64_t index, CObject* object) override
    {
        T* child = ObjectCast<T>(object);
        if (!child)
            return false;
        m_children.insert(PositionAt(index), child);
        SetParentToObject(object, GetOwner());
        InvalidateDrawRecorder();
        return true;
    }

    bool RemoveObject(CObject* object) override
    {
        // An object of another class is in no list of T: the parent's other lists are not searched
        // for it, which would make a teardown of many children quadratic.
        if (!ObjectCast<T>(object))
            return false;
        auto it = Find(object);
        if (it == m_children.end())
            return false;
        SetParentToObject(object, nullptr);
        Unlink(it);
        InvalidateDrawRecorder();
        return true;
    }

    bool MoveObject(int64_t index, CObject* object) override
    {
        T* child = ObjectCast<T>(object);
        if (!child)
            return false;
        int64_t position = 0;
        for (auto it = m_children.begin(); it != m_children.end(); ++it, ++position)
        {
            if (static_cast<CObject*>(*it) != object)
                continue;
            if (position == index)
                return true;
            Unlink(it);
            break;
        }
        m_children.insert(PositionAt(index), child);
        InvalidateDrawRecorder();
        return true;
    }

    void WalkThroughObjects(WalkBase::stWalkThroughInfo* info) override
    {
        bool const wasWalking = m_walking;
        m_walking = true;
        if (info->mode == WalkBase::ModeForward)
        {
            m_current = m_children.begin();
            while (m_current != m_children.end())
            {
                m_currentRemoved = false;
                WalkBase::WalkThroughHierarchy(*m_current, info, WalkBase::FlagAll);
                if (m_currentRemoved)
                {
                    // The position stands on the child before the removed one (or the end).
                    m_currentRemoved = false;
                    m_current = m_current == m_children.end() ? m_children.begin() : std::next(m_current);
                }
                else
                    ++m_current;
            }
        }
        else if (!m_children.empty())
        {
            m_currentRemoved = false;
            m_current = std::prev(m_children.end());
            for (;;)
            {
                WalkBase::WalkThroughHierarchy(*m_current, info, WalkBase::FlagAll);
                if (m_currentRemoved)
                {
                    m_currentRemoved = false;
                    if (m_current == m_children.end())
                        break;
                    continue;
                }
                if (m_current == m_children.begin())
                    break;
                --m_current;
            }
        }
        m_current = m_children.end();
        m_walking = wasWalking;
    }

private:
    typename List::iterator Find(CObject* object)
    {
        // A walk that deletes removes the child it stands on: found at once.
        if (m_walking && m_current != m_children.end() && static_cast<CObject*>(*m_current) == object)
            return m_current;
        for (auto it = m_children.begin(); it != m_children.end(); ++it)
            if (static_cast<CObject*>(*it) == object)
                return it;
        return m_children.end();
    }

    typename List::iterator PositionAt(int64_t index)
    {
        if (index <= 0)
            return m_children.begin();
        auto it = m_children.begin();
        for (int64_t i = 0; i < index && it != m_children.end(); ++i)
            ++it;
        return it;
    }

    // Unlinks a node; a walk standing on it moves to the child before it (or the end).
    void Unlink(typename List::iterator it)
    {
        if (m_walking && it == m_current)
        {
            auto next = m_children.erase(it);
            m_current = next == m_children.begin() ? m_children.end() : std::prev(next);
            if (m_children.empty())
                m_current = m_children.end();
            m_currentRemoved = true;
            return;
        }
        m_children.erase(it);
    }

    List m_children;
    typename List::iterator m_current = m_children.end();
    bool m_walking = false;
    bool m_currentRemoved = false;
};
} // namespace Diagram
