#pragma once

#include <set>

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
} // namespace Function

// Observable base of the diagram values: keeps the callables to run when the value changes.
// The targets are not owned. A copy starts without targets, and assignment keeps the
// targets of the assigned-to value: observers always register explicitly.
class INotifier
{
public:
    using Targets = std::set<Function::CAbstract*>;

    INotifier() = default;
    INotifier(INotifier const&) {}
    INotifier& operator=(INotifier const&) { return *this; }
    virtual ~INotifier() = default;

    void AddNotifyTarget(Function::CAbstract* target)
    {
        if (target)
            m_targets.insert(target);
    }
    void RemoveNotifyTarget(Function::CAbstract* target) { m_targets.erase(target); }
    bool HasNotifyTarget(Function::CAbstract* target) const { return m_targets.count(target) != 0; }
    Targets const& GetNotifyTargets() const { return m_targets; }

    // Runs a snapshot of the targets in address order.
    void Notify();

protected:
    Targets m_targets;
};
