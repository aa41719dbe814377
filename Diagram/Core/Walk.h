/*
 * Runs up to four steps on an object of a tree (test, action, after and final), with its children
 * walked between action and after. A caller puts functions into holders, points a
 * stWalkThroughInfo at them and starts at one object; an object that casts to IWalkThroughAble is
 * handed the same info to go on to its children. A step answers with a status, and StatusFalse
 * ends the work on the object at hand. CMember and CStatic bind a function with its arguments and
 * skip objects that are not of the type they need.
 */
#pragma once

#include "Diagram/Core/Notifier.h"
#include "Diagram/Core/Object.h"
#include "Diagram/Core/ObjectCast.h"

#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

// Walks a subtree of objects with up to four steps per object.
template <class TObject>
class WalkThroughHierarchyBase
{
public:
    enum : uint32_t
    {
        // A step runs when its bit is set and its holder is given. Test and action alone are 1 | 2
        // = 3; all four make 15.
        FlagTest = 1,
        FlagAction = 2,
        FlagAfter = 4,
        FlagFinal = 8,
        FlagAll = 15
    };
    enum : uint32_t
    {
        ModeForward = 1,
        ModeBackward = 2
    };
    enum : uint32_t
    {
        KindObject = 1,
        KindPlain = 2
    };
    enum : uint32_t
    {
        // The order of the values matters because the walk compares them by size: everything up to
        // StatusTrue lets it go on, StatusFalse or more stops the object.
        StatusNone = 0,
        StatusSkipped = 1,
        StatusTrue = 2,
        StatusFalse = 3
    };

    // A function object that is given the current object before each call.
    class CObjectFunctionBase : public Function::CAbstract
    {
    public:
        // RunStep reads this after the call and does not reset it before, so a function that sets
        // no status reports the one it had.
        uint32_t m_status = StatusNone;
        TObject* m_object = nullptr;
    };

    struct CFunctionHolder
    {
        // Picks which of the two pointers RunStep calls. If that one is null the step fails, even
        // when the other is set.
        uint32_t kind = KindObject;
        CObjectFunctionBase* objectFunction = nullptr;
        Function::CAbstract* plainFunction = nullptr;
    };

    struct stWalkThroughInfo
    {
        CFunctionHolder* test = nullptr;
        CFunctionHolder* action = nullptr;
        CFunctionHolder* after = nullptr;
        CFunctionHolder* final = nullptr;
        uint32_t mode = ModeForward;
        // Levels still to go below the current object: -1 sets no limit and 0 visits no children.
        int64_t depth = -1;
    };

    class IWalkThroughAble
    {
    public:
        virtual ~IWalkThroughAble() = default;
        virtual void OnWalkThroughChildrenHierarchy(stWalkThroughInfo* info) = 0;
    };

    // Turns an object into T: the registered interface for capability interfaces, else a dynamic cast.
    struct Hierarchy_DynamicCast
    {
        template <class T>
        static T* Cast(TObject* object);
    };

    // The flags hold for this one object. The walk over the children is handed info alone, so its
    // implementation has to choose theirs.
    static void WalkThroughHierarchy(TObject* object, stWalkThroughInfo* info, unsigned flags);

private:
    // Runs a step; returns false when the holder is of an unknown kind.
    static bool RunStep(CFunctionHolder* holder, TObject* object, uint32_t& status)
    {
        if (holder->kind == KindObject)
        {
            if (!holder->objectFunction)
                return false;
            holder->objectFunction->m_object = object;
            (*holder->objectFunction)();
            status = holder->objectFunction->m_status;
            return true;
        }
        if (holder->kind == KindPlain)
        {
            if (!holder->plainFunction)
                return false;
            (*holder->plainFunction)();
            // A plain function is not told the current object. Its status is read if it has one;
            // otherwise it counts as StatusNone and the walk goes on.
            auto* withStatus = dynamic_cast<CObjectFunctionBase*>(holder->plainFunction);
            status = withStatus ? withStatus->m_status : StatusNone;
            return true;
        }
        return false;
    }
};

template <class TObject>
void WalkThroughHierarchyBase<TObject>::WalkThroughHierarchy(TObject* object, stWalkThroughInfo* info, unsigned flags)
{
    uint32_t status = StatusNone;
    if ((flags & FlagTest) && info->test)
    {
        // A test that stops leaves out the action, the children and the after step. Nothing is
        // returned, so the caller does not learn of it.
        if (!RunStep(info->test, object, status) || status >= StatusFalse)
        {
            // In backward mode a stopped object still gets its final step, provided the info holds
            // an after step too; the flags are not asked here.
            if (info->mode == ModeBackward && info->after && info->final)
                RunStep(info->final, object, status);
            return;
        }
    }
    if ((flags & FlagAction) && info->action)
    {
        if (!RunStep(info->action, object, status) || status > StatusTrue)
            return;
    }
    // A null object has its steps run like any other and only lacks children; CMember and CStatic
    // answer it with StatusSkipped.
    if (object)
    {
        if (auto* walkable = Diagram::ObjectCast<IWalkThroughAble>(object))
        {
            if (info->depth == -1)
                walkable->OnWalkThroughChildrenHierarchy(info);
            else if (info->depth > 0)
            {
                // The info is shared, so the depth is put back once the subtree is done. From
                // depth 2 the children are walked with 1, and the object's next sibling finds 2
                // again.
                int64_t const depth = info->depth;
                info->depth = depth - 1;
                walkable->OnWalkThroughChildrenHierarchy(info);
                info->depth = depth;
            }
        }
    }
    if ((flags & FlagAfter) && info->after)
    {
        if (!RunStep(info->after, object, status) || status > StatusTrue)
            return;
    }
    if ((flags & FlagFinal) && info->final)
        RunStep(info->final, object, status);
}

namespace Diagram
{
using WalkBase = WalkThroughHierarchyBase<CObject>;

// Matches the listed types exactly, not classes derived from them. A new capability interface has
// to be added here before Cast fetches it through GetAs.
template <class T>
struct IsCapabilityInterface
    : std::integral_constant<bool, std::is_same<T, IObjectChildrenBase>::value ||
                                       std::is_same<T, IObjectContextMenu>::value ||
                                       std::is_same<T, IObjectDraw>::value || std::is_same<T, IObjectHitTest>::value ||
                                       std::is_same<T, IObjectMove>::value || std::is_same<T, IObjectSelect>::value ||
                                       std::is_same<T, IObjectSize>::value || std::is_same<T, IObjectDiagram>::value ||
                                       std::is_same<T, IObjectHover>::value>
{
};
} // namespace Diagram

// Defined after IsCapabilityInterface because the body names it and needs it declared first.
template <class TObject>
template <class T>
T* WalkThroughHierarchyBase<TObject>::Hierarchy_DynamicCast::Cast(TObject* object)
{
    if (!object)
        return nullptr;
    if constexpr (Diagram::IsCapabilityInterface<T>::value)
        return object->template GetAs<T>();
    else
        return Diagram::ObjectCast<T>(object);
}

namespace Diagram
{
namespace ObjectFunction
{
// Calls a member function of T on the current object.
template <class T, class... Args>
class CMember : public WalkBase::CObjectFunctionBase
{
public:
    using Method = void (T::*)(Args...);
    // An argument type that is a reference is stored as one, so a walk can collect results in a
    // variable of the caller, which must then outlive this object.
    explicit CMember(Method method, Args... args) : m_method(method), m_args(args...) {}
    void operator()() override
    {
        T* target = WalkBase::Hierarchy_DynamicCast::template Cast<T>(this->m_object);
        if (!target)
        {
            this->m_status = WalkBase::StatusSkipped;
            return;
        }
        Invoke(target, std::index_sequence_for<Args...>());
    }

private:
    template <std::size_t... I>
    void Invoke(T* target, std::index_sequence<I...>)
    {
        (target->*m_method)(std::get<I>(m_args)...);
    }

    Method m_method;
    std::tuple<Args...> m_args;
};

// Calls a static function taking the current object (as T) and the bound arguments.
template <class T, class R, class... Args>
class CStatic : public WalkBase::CObjectFunctionBase
{
public:
    using Fn = R (*)(T*, Args...);
    explicit CStatic(Fn fn, Args... args) : m_fn(fn), m_args(std::forward<Args>(args)...) {}
    void operator()() override
    {
        T* target = WalkBase::Hierarchy_DynamicCast::template Cast<T>(this->m_object);
        if (!target)
        {
            this->m_status = WalkBase::StatusSkipped;
            return;
        }
        // Only a bool result steers the walk: false becomes StatusFalse, which as a test prunes
        // the subtree. Any other result is dropped and the status stays as it was.
        if constexpr (std::is_same<R, bool>::value)
            this->m_status =
                Invoke(target, std::index_sequence_for<Args...>()) ? WalkBase::StatusTrue : WalkBase::StatusFalse;
        else
            Invoke(target, std::index_sequence_for<Args...>());
    }

private:
    template <std::size_t... I>
    R Invoke(T* target, std::index_sequence<I...>)
    {
        // The bound arguments are passed as lvalues and not moved out, so the next object gets
        // them too.
        return m_fn(target, std::get<I>(m_args)...);
    }

    Fn m_fn;
    std::tuple<Args...> m_args;
};
} // namespace ObjectFunction

// Small helpers to describe a walk on the stack.
inline WalkBase::CFunctionHolder MakeHolder(WalkBase::CObjectFunctionBase& fn)
{
    WalkBase::CFunctionHolder h;
    h.kind = WalkBase::KindObject;
    // Only the address is kept, so fn has to live until the walk is over.
    h.objectFunction = &fn;
    return h;
}
} // namespace Diagram
