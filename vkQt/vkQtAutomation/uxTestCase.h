#pragma once

// Test cases of a user interface: each body runs on a pool thread of its tester, which lives on
// the widgets' thread, delivers the simulated events there and keeps the running and the
// completed test cases.

#include "vkCore/vkParalelExecution/threadPoolObsolete/threadPoolV1.h"

#include <QObject>

#include <boost/shared_ptr.hpp>

#include <list>

class QEvent;
class QWidget;

namespace Velkor
{
namespace QtExt
{

class CQtUxTester;

class CQtUxTestCase : public QObject, public Paralel::IThreadRoutineV1
{
    Q_OBJECT

public:
    CQtUxTestCase() = default;

    // Runs the body on the pool thread and hands the completion to the tester's thread.
    void onRun() override;
    void onStop() override;
    virtual void RunTest() = 0;

    void Sleep(unsigned long milliseconds);
    void SetOwnerTester(CQtUxTester& tester);
    CQtUxTester& GetOwnerTester();

    // True when the last run of the body ended normally.
    bool m_succeeded = false;
    CQtUxTester* m_ownerTester = nullptr;
};

class CQtUxTester : public QObject
{
    Q_OBJECT

public:
    explicit CQtUxTester(unsigned long threads = 4, QObject* parent = nullptr);
    // Waits for running bodies: not to be destroyed while a body waits for this thread.
    ~CQtUxTester() override;

    // Starts the test case on a pool thread and returns at once.
    void Run(boost::shared_ptr<CQtUxTestCase> testCase);

    const std::list<boost::shared_ptr<CQtUxTestCase>>& GetRunning() const { return m_running; }
    const std::list<boost::shared_ptr<CQtUxTestCase>>& GetCompleted() const { return m_completed; }

public slots:
    // Delivers the event at once; it stays the caller's.
    void SendEvent(QWidget* ptrWidget, QEvent* ptrEvent);
    // Queues the event, which the queue takes over.
    void PostEvent(QWidget* ptrWidget, QEvent* ptrEvent);

private slots:
    void onTestCaseComplete(CQtUxTestCase* ptrTestCase);

private:
    Paralel::CThreadPoolV1 m_threadPool;
    std::list<boost::shared_ptr<CQtUxTestCase>> m_running;
    std::list<boost::shared_ptr<CQtUxTestCase>> m_completed;
};

} // namespace QtExt
} // namespace Velkor
