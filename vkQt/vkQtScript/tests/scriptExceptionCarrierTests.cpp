/*
 * Drives the exception carrier through a real engine, with a QObject whose slots fail or succeed
 * and a native function that fails. Programs run through stScript::Run, hence through CallEngine,
 * so a C++ failure must come out as the original exception type whether or not the script caught
 * its Error. The tests then check that neither the carrier nor the engine holds anything over into
 * the next run.
 */
#include "vkQt/vkQtScript/scriptExceptionCarrier.h"

#include "testing/vkQtTestApplication.h"

#include <QCoreApplication>
#include <QObject>
#include <QScriptable>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using Velkor::QtScript::CScriptExceptionCarrier;

namespace
{
// Initialised before main, so the application is registered before the tests start.
const ::testing::Environment* const g_coreApplication = VkTest::AddQtApplication<QCoreApplication>("vkQtScript_tests");

// While a script calls a slot, context() is set and the guard catches; called from C++ it is null
// and the exception passes through.
class CScriptTarget : public QObject, protected QScriptable
{
    Q_OBJECT
public:
    int calls = 0;

public slots:
    int Fail(const QString& text)
    {
        return CScriptExceptionCarrier::GuardSlot(context(), -1, [&]() -> int {
            ++calls;
            VK_THROW_EXCEPTION_MSG("Slot failed with [%s]", text.toUtf8().constData());
        });
    }
    void FailStd()
    {
        // Not a CException, which shows that the carrier keeps the type of any exception instead
        // of wrapping it.
        CScriptExceptionCarrier::GuardVoidSlot(context(), [] { throw std::runtime_error("plain failure"); });
    }
    int Twice(int value)
    {
        return CScriptExceptionCarrier::GuardSlot(context(), -1, [&] { return value * 2; });
    }
};

QScriptValue NativeFail(QScriptContext* context, QScriptEngine*)
{
    return CScriptExceptionCarrier::GuardFunction(
        context, []() -> QScriptValue { VK_THROW_EXCEPTION_MSG("Native function failed"); });
}

struct stScript
{
    stScript()
    {
        // newQObject leaves ownership with C++ by default. That is required here, since target is
        // a member and the engine must not delete it.
        engine.globalObject().setProperty("target", engine.newQObject(&target));
        engine.globalObject().setProperty("nativeFail", engine.newFunction(&NativeFail));
    }
    QScriptValue Run(const char* code)
    {
        return CScriptExceptionCarrier::CallEngine(engine, [&] { return engine.evaluate(QString::fromUtf8(code)); });
    }
    QScriptEngine engine;
    CScriptTarget target;
};
} // namespace

TEST(ScriptExceptionCarrier, AKeptExceptionEndsTheEngineCallAlsoWhenTheScriptCaughtItsError)
{
    stScript script;
    // The script sees the Error and runs on to its end; the call then ends with the exception.
    try
    {
        // Fail keeps its exception and the script stores the Error's message in seen; the program
        // runs on and after becomes 42. Only then does CallEngine raise.
        script.Run("var seen = ''; try { target.Fail('x'); } catch (e) { seen = e.message; }"
                   " var after = target.Twice(21);");
        ADD_FAILURE() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("Slot failed with [x]", std::string(e.GetMessage().GetString()));
    }
    // The globals of the failed run are still set, and this run does not raise the old exception
    // again.
    EXPECT_EQ("Slot failed with [x]|42", script.Run("seen + '|' + after").toString().toStdString());
    EXPECT_FALSE(CScriptExceptionCarrier::HasException());
    EXPECT_FALSE(script.engine.hasUncaughtException());
    EXPECT_EQ(1, script.target.calls);
    EXPECT_THROW(script.Run("try { target.FailStd(); } catch (e) { }"), std::runtime_error);
    EXPECT_EQ("usable", script.Run("'usable'").toString().toStdString());
}

TEST(ScriptExceptionCarrier, UncaughtErrorRaisesTheKeptExceptionAfterTheEngineReturns)
{
    stScript script;
    try
    {
        // Here the Error ends the program. CallEngine clears it from the engine before raising, so
        // the script error and the C++ exception are not both left for the caller.
        script.Run("target.Fail('y'); 'not reached';");
        ADD_FAILURE() << "no exception";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("Slot failed with [y]", std::string(e.GetMessage().GetString()));
    }
    EXPECT_FALSE(script.engine.hasUncaughtException());
    EXPECT_FALSE(CScriptExceptionCarrier::HasException());

    EXPECT_THROW(script.Run("nativeFail();"), Velkor::CException);
    EXPECT_THROW(script.Run("target.FailStd();"), std::runtime_error);
}

TEST(ScriptExceptionCarrier, ScriptErrorsOfTheirOwnStayScriptErrors)
{
    stScript script;
    // No C++ exception is kept in this run, so CallEngine returns the thrown value and leaves the
    // engine's exception state for the caller to read.
    const QScriptValue result = script.Run("throw new Error('own');");
    EXPECT_TRUE(script.engine.hasUncaughtException());
    EXPECT_EQ("Error: own", result.toString().toStdString());
    // Called from C++ directly, a slot's exception passes as it is.
    EXPECT_THROW(script.target.Fail("z"), Velkor::CException);
}

#include "scriptExceptionCarrierTests.moc"
