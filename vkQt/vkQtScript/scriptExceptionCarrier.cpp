/*
 * Stores at most one exception per thread, from the failure of a slot or native function under the
 * engine until the engine's caller raises it again. Keep and KeepUnreported fill the store only
 * while it is empty; RethrowIfAny empties it together with the unreported mark.
 */
#include "vkQt/vkQtScript/scriptExceptionCarrier.h"

#include "vkCore/vkString/qtText.h"

namespace Velkor
{
namespace QtScript
{
namespace
{
std::exception_ptr& KeptException()
{
    // Thread-local, so a failure on one thread is not raised by an engine call on another.
    thread_local std::exception_ptr kept;
    return kept;
}

bool& KeptUnreported()
{
    thread_local bool unreported = false;
    return unreported;
}
} // namespace

void CScriptExceptionCarrier::Keep(std::exception_ptr exception)
{
    // The first failure is the cause; later ones are its consequences.
    if (!KeptException())
        KeptException() = exception;
}

void CScriptExceptionCarrier::KeepUnreported(std::exception_ptr exception)
{
    if (!KeptException())
    {
        KeptException() = exception;
        KeptUnreported() = true;
    }
}

bool CScriptExceptionCarrier::HasUnreportedException()
{
    return KeptUnreported() && KeptException();
}

bool CScriptExceptionCarrier::HasException()
{
    return static_cast<bool>(KeptException());
}

void CScriptExceptionCarrier::Clear()
{
    KeptException() = nullptr;
    KeptUnreported() = false;
}

void CScriptExceptionCarrier::RethrowIfAny()
{
    // The copy keeps the exception alive through Clear. The store is thus empty before the throw,
    // and a handler can start another engine call.
    std::exception_ptr exception = KeptException();
    Clear();
    if (exception)
        std::rethrow_exception(exception);
}

QString CScriptExceptionCarrier::MessageOf(std::exception_ptr exception)
{
    // An exception_ptr shows its type only by being thrown again. With message "m" and trace "t"
    // the text is "m", a line break and "t"; an empty trace adds no line break.
    try
    {
        std::rethrow_exception(exception);
    }
    catch (const CException& e)
    {
        // The trace lines that callers added name what was being done (the file, the element).
        QString text = String::ToQt(e.GetMessage());
        const XString trace = e.GetTraceData();
        if (!trace.IsNull() && trace.GetLength() > 0)
            text += "\n" + String::ToQt(trace);
        return text;
    }
    catch (const std::exception& e)
    {
        return QString::fromUtf8(e.what());
    }
    catch (...)
    {
    }
    return QStringLiteral("Unknown C++ exception");
}

QScriptValue CScriptExceptionCarrier::KeepAndThrowScriptError(QScriptContext* context, std::exception_ptr exception)
{
    Keep(exception);
    return context->throwError(QScriptContext::UnknownError, MessageOf(exception));
}
} // namespace QtScript
} // namespace Velkor
