#pragma once

// Handlers that receive caught exceptions, and the base that gives an object its own
// handler with a process-wide fallback.

#include "vkCore/vkDebug/noCopy.h"

#include <boost/shared_ptr.hpp>

#include <exception>
#include <list>
#include <mutex>

namespace Velkor
{

class IExceptionHandler
{
public:
    virtual ~IExceptionHandler() = default;
    // Called from the thread that caught the exception; may be called from any thread.
    virtual void onException(std::exception_ptr exception) = 0;
};

// Keeps the exceptions it receives (from any thread) so that a waiting thread can throw
// the first of them again.
class CExceptionRecorderHandler : public IExceptionHandler
{
public:
    CExceptionRecorderHandler() = default;
    VK_NO_COPY(CExceptionRecorderHandler);
    ~CExceptionRecorderHandler() override = default;

    void onException(std::exception_ptr exception) override;
    bool IsExceptionRecorded() const;
    // Throws the first recorded exception again and forgets every recorded one; returns
    // when none is recorded.
    void ThrowIfAnyExists();

private:
    mutable std::mutex m_lock;
    std::list<std::exception_ptr> m_recorded;
};

// A base that routes the exception being handled to the object's own handler, else to the
// global handler, else throws it on:
//   try { ... } catch (...) { ProceedException(); }
// A handler given by reference (or with own == false) is only referred to: the caller
// keeps it alive while it is set. Handlers are set before the work that uses them starts.
class IClassWithCustomExceptionHandler
{
public:
    virtual ~IClassWithCustomExceptionHandler() = default;

    void SetCustomExceptionHandler(IExceptionHandler& handler);
    // own: the holder deletes the handler when the last pointer to it goes; a null
    // handler removes the object's handler.
    void SetCustomExceptionHandler(IExceptionHandler* handler, bool own);
    bool HasCustomExceptionHandler() const;
    // Raises "Can't get NULL exception handler" when none is set.
    IExceptionHandler& GetCustomExceptionHandler() const;

    static void SetGlobalExceptionHandler(IExceptionHandler& handler);
    static void SetGlobalExceptionHandler(IExceptionHandler* handler, bool own);
    static void ResetGlobalExceptionHandler();
    static bool HasGlobalExceptionHandler();
    static IExceptionHandler& GetGlobalExceptionHandler();

    // Only inside a catch block.
    void ProceedException() const;

private:
    static boost::shared_ptr<IExceptionHandler> MakeHolder(IExceptionHandler* handler, bool own);

    boost::shared_ptr<IExceptionHandler> m_customExceptionHandler;
    static boost::shared_ptr<IExceptionHandler> g_ptrGlobalExceptionHandler;
};

} // namespace Velkor
