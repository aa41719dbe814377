#pragma once

// The unit-test support of scripts: "TEST_CHECK", "TEST_CHECK_EQUAL" and "trace" check and write
// nothing; "UnitTestTools" says no test runs and stops a script with its own message.

#include <QObject>
#include <QScriptValue>
#include <QScriptable>

class QScriptContext;
class QScriptEngine;

namespace Velkor
{
namespace QtScript
{
class CUnitTestSupportPrototype : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    static void RegisterPrototype(QScriptEngine* engine);

    static QScriptValue TestCheck(QScriptContext* context, QScriptEngine* engine);
    static QScriptValue TestCheckEqual(QScriptContext* context, QScriptEngine* engine);
    static QScriptValue TraceScript(QScriptContext* context, QScriptEngine* engine);
    static QScriptValue TestCheckImpl(QScriptContext* context, QScriptEngine* engine);
    static QScriptValue TestCheckCompareImpl(QScriptContext* context, QScriptEngine* engine);
    static QScriptValue TestCheckCoreImpl(QScriptContext* context, QScriptEngine* engine);

public slots:
    void CopyFile(QString strInputFileName, QString strOutputFileName);
    bool IsUnitTest();
    void ThrowException(QString strText);
};
} // namespace QtScript
} // namespace Velkor
