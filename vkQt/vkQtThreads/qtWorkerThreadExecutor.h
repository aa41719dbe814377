#pragma once

// Runs one piece of work on a Qt thread of its own while the calling thread keeps processing
// its Qt events, or directly in the calling thread, and keeps whatever the work throws for
// the caller, who may have it thrown again in its own thread.

#include "vkCore/vkControllers/command/validatorResult.h"

#include <boost/exception_ptr.hpp>
#include <boost/shared_ptr.hpp>

#include <QObject>
#include <QThread>

#include <atomic>
#include <exception>

namespace Velkor
{
class CException;

namespace QtExt
{
class IWorkerObject
{
public:
    virtual void DoWork() = 0;
    virtual ~IWorkerObject() {}
};

class CQtWorkerThreadExecutor : public QThread
{
    Q_OBJECT

public:
    // The work is an override of DoWork.
    explicit CQtWorkerThreadExecutor(QObject* eventLoopParent);
    // The work is the worker's DoWork; the worker is neither owned nor deleted.
    CQtWorkerThreadExecutor(IWorkerObject& worker, QObject* eventLoopParent);
    ~CQtWorkerThreadExecutor() override;

    // Runs the work on this thread and returns when it has ended; the caller's events are
    // processed meanwhile.
    void RunWorkerThread(bool rethrow);
    // Runs the work in the calling thread.
    void RunWorker(bool rethrow);
    // Throws the first stored exception: a validation result, a CException, a Boost exception
    // pointer, a standard exception; returns when none is stored. Nothing is ever cleared.
    void RethrowExceptions();
    bool IsReady() const { return m_ready.load(); }

protected:
    void run() override;
    virtual void DoWork();

private:
    QObject* m_eventLoopParent;
    std::atomic<bool> m_ready;
    IWorkerObject* m_worker;
    XValidatorResult m_validatorResultException;
    boost::shared_ptr<CException> m_exception;
    boost::exception_ptr m_boostException;
    boost::shared_ptr<std::exception> m_stdException;
};
} // namespace QtExt
} // namespace Velkor
