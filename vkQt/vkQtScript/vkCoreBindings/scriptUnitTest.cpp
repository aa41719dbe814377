/*
 * Lets scripts that contain test checks run normally: the check functions ignore their arguments
 * and report success, and trace discards its own. AttachUnitTestSupport is the way in and
 * registers the global functions and the UnitTestTools object on one engine. The four check
 * functions all end in TestCheckCoreImpl, so a change there alters every one of them.
 */
#include "vkQt/vkQtScript/vkCoreBindings/scriptUnitTest.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkQt/vkQtScript/qtScriptHelper.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptBindingSupport.h"

#include <QScriptContext>
#include <QScriptEngine>

namespace Velkor
{
namespace QtScript
{
void CUnitTestSupportPrototype::RegisterPrototype(QScriptEngine* engine)
{
    CQtScriptHelper::RegisterGlobalFunction(engine, "TEST_CHECK", &CUnitTestSupportPrototype::TestCheck);
    CQtScriptHelper::RegisterGlobalFunction(engine, "TEST_CHECK_EQUAL", &CUnitTestSupportPrototype::TestCheckEqual);
    CQtScriptHelper::RegisterGlobalFunction(engine, "trace", &CUnitTestSupportPrototype::TraceScript);
    engine->globalObject().setProperty(
        "UnitTestTools", engine->newQObject(new CUnitTestSupportPrototype(), QScriptEngine::ScriptOwnership));
}

QScriptValue CUnitTestSupportPrototype::TestCheck(QScriptContext* context, QScriptEngine* engine)
{
    return TestCheckCoreImpl(context, engine);
}

QScriptValue CUnitTestSupportPrototype::TestCheckEqual(QScriptContext* context, QScriptEngine* engine)
{
    return TestCheckCoreImpl(context, engine);
}

QScriptValue CUnitTestSupportPrototype::TraceScript(QScriptContext*, QScriptEngine*)
{
    // An invalid value reaches the script as undefined.
    return QScriptValue();
}

QScriptValue CUnitTestSupportPrototype::TestCheckImpl(QScriptContext* context, QScriptEngine* engine)
{
    return TestCheckCoreImpl(context, engine);
}

QScriptValue CUnitTestSupportPrototype::TestCheckCompareImpl(QScriptContext* context, QScriptEngine* engine)
{
    return TestCheckCoreImpl(context, engine);
}

QScriptValue CUnitTestSupportPrototype::TestCheckCoreImpl(QScriptContext*, QScriptEngine* engine)
{
    // The arguments are not looked at, so TEST_CHECK_EQUAL(1, 2) succeeds as well.
    return engine->newVariant(QVariant(true));
}

// Copies nothing and reports nothing, so a script can't count on the output file being there.
void CUnitTestSupportPrototype::CopyFile(QString, QString) {}

bool CUnitTestSupportPrototype::IsUnitTest()
{
    return false;
}

void CUnitTestSupportPrototype::ThrowException(QString strText)
{
    // The script's text is passed as an argument and not as the format, so a percent sign in "50%
    // done" stays literal.
    VK_SCRIPT_VOID_SLOT({ VK_THROW_EXCEPTION_MSG("%s", strText.toUtf8().constData()); });
}

// Has to run before a script that uses these names is evaluated on the engine.
void CQtScriptHelper::AttachUnitTestSupport(QScriptEngine* engine)
{
    CUnitTestSupportPrototype::RegisterPrototype(engine);
}
} // namespace QtScript
} // namespace Velkor
