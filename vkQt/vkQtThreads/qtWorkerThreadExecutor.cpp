/*
 * Executes work through run(), which sorts whatever is thrown into one of four members.
 * RunWorkerThread starts the thread, handles events until m_ready is set and then waits for the
 * thread to end, while RunWorker calls run() directly. Both pass on to RethrowExceptions if asked.
 * The working thread writes the members and the caller reads them after the wait, so they carry no
 * lock.
 */
#include "vkQt/vkQtThreads/qtWorkerThreadExecutor.h"

#include "vkCore/vkExceptions/exception.h"

#include <QEventLoop>

#include <stdexcept>

namespace Velkor
{
namespace QtExt
{
CQtWorkerThreadExecutor::CQtWorkerThreadExecutor(QObject* eventLoopParent)
    : m_eventLoopParent(eventLoopParent), m_ready(false), m_worker(nullptr)
{
}

CQtWorkerThreadExecutor::CQtWorkerThreadExecutor(IWorkerObject& worker, QObject* eventLoopParent)
    : m_eventLoopParent(eventLoopParent), m_ready(false), m_worker(&worker)
{
}

CQtWorkerThreadExecutor::~CQtWorkerThreadExecutor()
{
    // The thread object outlives the thread's run.
    wait();
    m_validatorResultException = XValidatorResult();
    m_exception.reset();
    m_boostException = boost::exception_ptr();
    m_stdException.reset();
}

void CQtWorkerThreadExecutor::DoWork()
{
    if (m_worker)
        m_worker->DoWork();
}

void CQtWorkerThreadExecutor::run()
{
    // The order of the handlers matters: an exception that is both a boost::exception and a
    // std::exception goes to the Boost branch and keeps its attached information.
    try
    {
        DoWork();
    }
    catch (const XValidatorResult& result)
    {
        m_validatorResultException = result;
    }
    catch (const CException& exception)
    {
        m_exception.reset(new CException(exception));
    }
    catch (const boost::exception&)
    {
        m_boostException = boost::current_exception();
    }
    catch (const std::exception& exception)
    {
        m_stdException.reset(new std::exception(exception));
    }
    catch (...)
    {
        m_stdException.reset(new std::runtime_error("UNKNOWN unhandled exception"));
    }
    // Publishes the stored exception members to the waiting thread.
    m_ready.store(true);
}

void CQtWorkerThreadExecutor::RunWorkerThread(bool rethrow)
{
    // A second run waits for the first one's thread before starting again.
    wait();
    start(QThread::InheritPriority);
    QEventLoop loop(m_eventLoopParent);
    while (!m_ready.load())
    {
        // processEvents returns once nothing is pending, so the loop polls and yields between
        // rounds.
        loop.processEvents();
        QThread::yieldCurrentThread();
    }
    // m_ready is set inside run(), before the thread has ended, so this wait covers the remainder.
    wait();
    if (rethrow)
        RethrowExceptions();
}

void CQtWorkerThreadExecutor::RunWorker(bool rethrow)
{
    run();
    if (rethrow)
        RethrowExceptions();
}

void CQtWorkerThreadExecutor::RethrowExceptions()
{
    if (!m_validatorResultException.IsEmpty())
        throw XValidatorResult(m_validatorResultException);
    if (m_exception)
        throw CException(*m_exception);
    // Throws the pointer itself: a caller catches boost::exception_ptr and needs
    // boost::rethrow_exception to reach the exception in it.
    if (m_boostException)
        throw boost::exception_ptr(m_boostException);
    if (m_stdException)
    {
        // Only the catch-all branch of run() stores a std::runtime_error. Other standard
        // exceptions were copied as plain std::exception, losing their type and text.
        if (const std::runtime_error* error = dynamic_cast<const std::runtime_error*>(m_stdException.get()))
            throw std::runtime_error(*error);
        throw std::exception(*m_stdException);
    }
}
} // namespace QtExt
} // namespace Velkor
