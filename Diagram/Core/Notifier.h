#pragma once

#include "Diagram/Core/AddressSet.h"

#include <vector>

namespace Function
{
// A callable without arguments; the target of notifications and menu actions.
class CAbstract
{
public:
    virtual ~CAbstract() = default;
    virtual void operator()() = 0;
    void Call() { (*this)(); }
};

// Calls a member function without arguments on a bound object.
template <class T>
class CMember : public CAbstract
{
public:
    using Method = void (T::*)();
    CMember(T* object, Method method) : m_object(object), m_method(method) {}
    void operator()() override
    {
        if (m_object && m_method)
            (m_object->*m_method)();
    }
    T* GetObject() const { return m_object; }

private:
    T* m_object;
    Method m_method;
};

// Calls the member function M without arguments on a bound object; the type fixes M, so the
// callable keeps only the object.
template <class T, void (T::*M)()>
class CBoundMember : public CAbstract
{
public:
    explicit CBoundMember(T* object) : m_object(object) {}
    void operator()() override { (m_object->*M)(); }

private:
    T* m_object;
};
} // namespace Function

// Observable base of the diagram values: keeps the callables to run when the value changes.
// The targets are not owned. A copy starts without targets, and assignment keeps the
// targets of the assigned-to value: observers always register explicitly. Nearly every value
// has at most one target, which is kept in place. Not polymorphic, so that a point in a list
// takes no more than its coordinates and targets; no value is deleted through this base.
class INotifier
{
public:
    using Targets = std::vector<Function::CAbstract*>;

    INotifier() = default;
    INotifier(INotifier const&) {}
    INotifier& operator=(INotifier const&) { return *this; }

    void AddNotifyTarget(Function::CAbstract* target) { m_targets.Insert(target); }
    void RemoveNotifyTarget(Function::CAbstract* target) { m_targets.Erase(target); }
    void ClearNotifyTargets() { m_targets.Clear(); }
    bool HasNotifyTarget(Function::CAbstract* target) const { return m_targets.Contains(target); }
    // A copy of the targets in address order.
    Targets GetNotifyTargets() const { return m_targets.List(); }

    // Runs a snapshot of the targets in address order.
    void Notify();

protected:
    ~INotifier() = default;

    CAddressSet<Function::CAbstract> m_targets;
};
