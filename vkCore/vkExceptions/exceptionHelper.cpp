/*
 * Sends raised exceptions and error texts to writer functions installed at run time. LogException
 * asks for an active writer first and builds the text only if there is one. Thread-local flags
 * stop a writer that itself raises or reports from re-entering its channel, and a writer's own
 * exceptions are swallowed so that the original one goes on.
 */
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkExceptions/exceptionChannel.h"

#include <atomic>
#include <cstdio>

namespace Velkor
{
namespace
{
// Both functions are published through one pointer, so a reader cannot pair the test of one writer
// with the write of another.
struct stExceptionChannelWriter
{
    TExceptionChannelActiveFn isActive;
    TExceptionChannelWriteFn write;
    const stExceptionChannelWriter* previous;
};

// Every writer ever installed, newest first, kept for the life of the process.
std::atomic<const stExceptionChannelWriter*> g_installedWriters{nullptr};

// The writer in use now, null after removal, whereas the list above still holds the removed ones.
std::atomic<const stExceptionChannelWriter*> g_exceptionChannelWriter{nullptr};

// A raise inside the channel's own writing is not logged again.
thread_local bool t_writingException = false;

// The flag is tested before isActive, so the channel is not asked again during its own write.
const stExceptionChannelWriter* ActiveWriter()
{
    const stExceptionChannelWriter* writer = g_exceptionChannelWriter.load(std::memory_order_acquire);
    if (!writer || t_writingException || !writer->isActive())
        return nullptr;
    return writer;
}

void WriteToChannel(const stExceptionChannelWriter* writer, const stLocationInfo& location, const XString& text)
{
    t_writingException = true;
    try
    {
        writer->write(location, text);
    }
    catch (...)
    {
        // The channel's failure must not replace the exception being raised.
    }
    t_writingException = false;
}
} // namespace

void SetExceptionChannelWriter(TExceptionChannelActiveFn isActive, TExceptionChannelWriteFn write)
{
    // Installed writers are kept for the life of the process: a raise on
    // another thread may still be using the previous one.
    const stExceptionChannelWriter* writer = nullptr;
    // If either pointer is null, the current writer is removed.
    if (isActive && write)
    {
        writer = new stExceptionChannelWriter{isActive, write, g_installedWriters.load()};
        g_installedWriters.store(writer);
    }
    // Release pairs with the acquire in ActiveWriter: a thread that sees the pointer also sees the
    // filled record.
    g_exceptionChannelWriter.store(writer, std::memory_order_release);
}

bool IsExceptionChannelActive()
{
    return ActiveWriter() != nullptr;
}

namespace
{
std::atomic<TErrorChannelWriteFn> g_errorChannelWriter{nullptr};
thread_local bool t_writingError = false;
} // namespace

void SetErrorChannelWriter(TErrorChannelWriteFn write)
{
    g_errorChannelWriter.store(write, std::memory_order_release);
}

void WriteToErrorChannel(const stLocationInfo& location, const String::CSmartString& text)
{
    // Loaded once, so the null test and the call use the same function even if it is replaced
    // meanwhile.
    const TErrorChannelWriteFn write = g_errorChannelWriter.load(std::memory_order_acquire);
    // A report made while this thread is already writing one goes straight to the standard error
    // stream instead of recursing.
    if (write && !t_writingError)
    {
        t_writingError = true;
        try
        {
            write(location, text);
            t_writingError = false;
            return;
        }
        catch (...)
        {
        }
        // A writer that threw ends up here, and its text is still printed below.
        t_writingError = false;
    }
    std::fputs(text.GetString(), stderr);
}

const CException& CExceptionHelper::LogException(const CException& exception)
{
    const stExceptionChannelWriter* writer = ActiveWriter();
    if (!writer)
        return exception;
    // Names this function as the writing place, not the place of the raise.
    stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    XString text("#EXCEPTION:");
    text += exception.GetDiagnosticInformation();
    WriteToChannel(writer, location, text);
    return exception;
}

const std::exception& CExceptionHelper::LogException(const std::exception& exception)
{
    // A CException passed as std::exception still gets its full diagnostic text rather than only
    // what().
    if (const CException* own = dynamic_cast<const CException*>(&exception))
    {
        LogException(*own);
        return exception;
    }
    const stExceptionChannelWriter* writer = ActiveWriter();
    if (!writer)
        return exception;
    stLocationInfo location(__FILE__, __LINE__, BOOST_CURRENT_FUNCTION);
    const char* whatText = exception.what();
    XString text("#EXCEPTION:");
    text += XString(whatText ? whatText : "(null)");
    WriteToChannel(writer, location, text);
    return exception;
}
} // namespace Velkor
