/*
 * Collects or routes exceptions caught by other code. ProceedException, called in a catch block,
 * hands the current exception to the object's own handler, else to the process-wide one, else
 * throws it on. Both handlers sit in shared pointers whose deleter decides whether the handler is
 * owned. The recorder is a handler that stores exceptions under a lock until a waiting thread asks
 * for the first.
 */
#include "vkCore/vkExceptions/exceptionHandlerInClass/exceptionHandler.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkExceptions/keepAliveDeallocator.h"

namespace Velkor
{

// ---------------------------------------------------------------------------------------------
// CExceptionRecorderHandler

void CExceptionRecorderHandler::onException(std::exception_ptr exception)
{
    // Handlers may be called from several threads at once, and the list has no protection of its
    // own.
    std::lock_guard<std::mutex> guard(m_lock);
    m_recorded.push_back(std::move(exception));
}

bool CExceptionRecorderHandler::IsExceptionRecorded() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return !m_recorded.empty();
}

// With A and then B recorded, this throws A and drops B; a second call returns quietly.
void CExceptionRecorderHandler::ThrowIfAnyExists()
{
    // The guard releases the lock while the exception leaves.
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_recorded.empty())
        return;
    // The copy keeps the exception alive once the list is cleared. Clearing must come first, as
    // nothing after the rethrow runs.
    std::exception_ptr first = m_recorded.front();
    m_recorded.clear();
    std::rethrow_exception(first);
}

// ---------------------------------------------------------------------------------------------
// IClassWithCustomExceptionHandler

boost::shared_ptr<IExceptionHandler> IClassWithCustomExceptionHandler::g_ptrGlobalExceptionHandler;

// A null handler gives an empty holder, which the Has methods report as no handler and
// ProceedException passes over.
boost::shared_ptr<IExceptionHandler> IClassWithCustomExceptionHandler::MakeHolder(IExceptionHandler* handler, bool own)
{
    if (!handler)
        return boost::shared_ptr<IExceptionHandler>();
    if (own)
        return boost::shared_ptr<IExceptionHandler>(handler);
    // The empty deleter leaves the caller's object alone when the last pointer goes.
    return boost::shared_ptr<IExceptionHandler>(handler, KeepAliveDeallocator());
}

void IClassWithCustomExceptionHandler::SetCustomExceptionHandler(IExceptionHandler& handler)
{
    SetCustomExceptionHandler(&handler, false);
}

void IClassWithCustomExceptionHandler::SetCustomExceptionHandler(IExceptionHandler* handler, bool own)
{
    // The earlier handler is released after the new one is in place.
    m_customExceptionHandler = MakeHolder(handler, own);
}

bool IClassWithCustomExceptionHandler::HasCustomExceptionHandler() const
{
    return m_customExceptionHandler.get() != nullptr;
}

IExceptionHandler& IClassWithCustomExceptionHandler::GetCustomExceptionHandler() const
{
    // The returned reference is good only while the handler stays set and alive.
    if (!m_customExceptionHandler)
        VK_THROW_EXCEPTION_MSG("Can't get NULL exception handler");
    return *m_customExceptionHandler;
}

void IClassWithCustomExceptionHandler::SetGlobalExceptionHandler(IExceptionHandler& handler)
{
    SetGlobalExceptionHandler(&handler, false);
}

void IClassWithCustomExceptionHandler::SetGlobalExceptionHandler(IExceptionHandler* handler, bool own)
{
    // No lock is taken here, so the call belongs before the start of threads that may read the
    // pointer.
    g_ptrGlobalExceptionHandler = MakeHolder(handler, own);
}

void IClassWithCustomExceptionHandler::ResetGlobalExceptionHandler()
{
    g_ptrGlobalExceptionHandler.reset();
}

bool IClassWithCustomExceptionHandler::HasGlobalExceptionHandler()
{
    return g_ptrGlobalExceptionHandler.get() != nullptr;
}

IExceptionHandler& IClassWithCustomExceptionHandler::GetGlobalExceptionHandler()
{
    if (!g_ptrGlobalExceptionHandler)
        VK_THROW_EXCEPTION_MSG("Can't get NULL exception handler");
    return *g_ptrGlobalExceptionHandler;
}

// When a handler takes the exception and returns, so does this method, and the caller continues
// after its catch block. With no handler, the bare throw needs an exception being handled; without
// one it ends the process through std::terminate.
void IClassWithCustomExceptionHandler::ProceedException() const
{
    if (m_customExceptionHandler)
    {
        m_customExceptionHandler->onException(std::current_exception());
        return;
    }
    if (g_ptrGlobalExceptionHandler)
    {
        g_ptrGlobalExceptionHandler->onException(std::current_exception());
        return;
    }
    throw;
}

} // namespace Velkor
