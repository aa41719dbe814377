#pragma once

// C++ exceptions never unwind through QtScript frames. A slot or native function runs its body
// through the carrier: an exception is kept and the engine gets a script Error with its message,
// which stops the script (a script that catches the Error only runs on to its own end). The
// caller of the engine (evaluate, call) runs it through CallEngine, which raises the kept
// exception again once the engine has returned, whether or not the script caught the Error.

#include "vkCore/vkExceptions/exception.h"

#include <QScriptContext>
#include <QScriptEngine>
#include <QScriptValue>

#include <exception>
#include <utility>

namespace Velkor
{
namespace QtScript
{
class CScriptExceptionCarrier
{
public:
    static void Keep(std::exception_ptr exception);
    // A failure that leaves no script error behind (the engine reports a signal handler's
    // exception through a signal): CallEngine raises it as it raises every kept exception.
    static void KeepUnreported(std::exception_ptr exception);
    static bool HasException();
    static void Clear();
    // Raises the kept exception (and forgets it); nothing when none is kept.
    static void RethrowIfAny();
    // The text the engine's error carries for a kept exception.
    static QString MessageOf(std::exception_ptr exception);

    // The body of a slot reached from a script (context is the slot's QScriptable::context(),
    // null when C++ calls the slot directly: then exceptions pass as they are).
    template <class R, class F>
    static R GuardSlot(QScriptContext* context, R failureResult, F&& body)
    {
        if (!context)
            return body();
        try
        {
            return body();
        }
        catch (...)
        {
            KeepAndThrowScriptError(context, std::current_exception());
        }
        return failureResult;
    }
    template <class F>
    static void GuardVoidSlot(QScriptContext* context, F&& body)
    {
        if (!context)
        {
            body();
            return;
        }
        try
        {
            body();
        }
        catch (...)
        {
            KeepAndThrowScriptError(context, std::current_exception());
        }
    }

    // The body of a native script function (QScriptEngine::FunctionSignature).
    template <class F>
    static QScriptValue GuardFunction(QScriptContext* context, F&& body)
    {
        try
        {
            return body();
        }
        catch (...)
        {
            return KeepAndThrowScriptError(context, std::current_exception());
        }
    }

    // Runs an engine call; an exception kept during it is raised again here, also when the
    // script caught its Error (the engine's exception state is cleared first).
    template <class F>
    static auto CallEngine(QScriptEngine& engine, F&& call) -> decltype(call())
    {
        Clear();
        auto result = call();
        if (HasException())
        {
            engine.clearExceptions();
            RethrowIfAny();
        }
        return result;
    }

private:
    static bool HasUnreportedException();
    static QScriptValue KeepAndThrowScriptError(QScriptContext* context, std::exception_ptr exception);
};
} // namespace QtScript
} // namespace Velkor
