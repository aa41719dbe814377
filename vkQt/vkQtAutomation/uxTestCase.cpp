#include "vkQt/vkQtAutomation/uxTestCase.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkTime/time/timeHelper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaType>
#include <QWidget>

namespace Velkor
{
namespace QtExt
{

void CQtUxTestCase::onRun()
{
    try
    {
        RunTest();
        m_succeeded = true;
    }
    catch (...)
    {
        m_succeeded = false;
    }
    if (m_ownerTester)
        QMetaObject::invokeMethod(m_ownerTester, "onTestCaseComplete", Qt::AutoConnection, Q_ARG(CQtUxTestCase*, this));
}

void CQtUxTestCase::onStop() {}

void CQtUxTestCase::Sleep(unsigned long milliseconds)
{
    CTimeHelper::Sleep(milliseconds);
}

void CQtUxTestCase::SetOwnerTester(CQtUxTester& tester)
{
    m_ownerTester = &tester;
}

CQtUxTester& CQtUxTestCase::GetOwnerTester()
{
    if (!m_ownerTester)
        VK_THROW_EXCEPTION_MSG("Integrity error, missing owner tester");
    return *m_ownerTester;
}

CQtUxTester::CQtUxTester(unsigned long threads, QObject* parent) : QObject(parent), m_threadPool(threads)
{
    // Completions travel to this thread in queued calls.
    qRegisterMetaType<CQtUxTestCase*>("CQtUxTestCase*");
}

CQtUxTester::~CQtUxTester()
{
    m_completed.clear();
    m_running.clear();
}

void CQtUxTester::Run(boost::shared_ptr<CQtUxTestCase> testCase)
{
    if (!testCase)
        return;
    testCase->SetOwnerTester(*this);
    m_running.push_back(testCase);
    m_threadPool.Execute(boost::shared_ptr<Paralel::IThreadRoutineV1>(testCase));
}

void CQtUxTester::SendEvent(QWidget* ptrWidget, QEvent* ptrEvent)
{
    QCoreApplication::sendEvent(ptrWidget, ptrEvent);
}

void CQtUxTester::PostEvent(QWidget* ptrWidget, QEvent* ptrEvent)
{
    QCoreApplication::postEvent(ptrWidget, ptrEvent, Qt::NormalEventPriority);
}

void CQtUxTester::onTestCaseComplete(CQtUxTestCase* ptrTestCase)
{
    for (auto it = m_running.begin(); it != m_running.end(); ++it)
    {
        if (it->get() != ptrTestCase)
            continue;
        m_completed.push_back(*it);
        m_running.erase(it);
        return;
    }
}

} // namespace QtExt
} // namespace Velkor
