/*
 * Runs small scripts in a real engine to check how a calculator is constructed, how it rewrites a
 * file and which way its failures travel. Each test builds its own engine with the prototype
 * registered, and Run evaluates the code through the carrier. A C++ failure inside a slot
 * therefore shows up twice: as an Error the script can catch, and as an exception once the engine
 * call has returned.
 */
#include "Logic/projectSession/namespaceCalculatorPrototype.h"
#include "vkQt/vkQtScript/scriptExceptionCarrier.h"

#include "testing/vkQtTestApplication.h"

#include <QCoreApplication>
#include <QFile>
#include <QScriptEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using ProgramParser2::QtScript::CNamespaceAbsoluteCalculatorPrototype;
using Velkor::QtScript::CScriptExceptionCarrier;

namespace
{
// Initialised before main, so the application object that script engines need is arranged before
// the first test starts.
const ::testing::Environment* const g_calculatorApplication =
    VkTest::AddQtApplication<QCoreApplication>("projectSession_tests");

struct stCalculatorScript
{
    // Members are constructed before the constructor's body runs, so the engine is ready here
    // although it is declared last.
    stCalculatorScript() { CNamespaceAbsoluteCalculatorPrototype::RegisterPrototype(&engine); }
    // Returns the value of the script's last statement as text, which is why the scripts below end
    // in an expression such as 'done'.
    std::string Run(const QString& code)
    {
        return CScriptExceptionCarrier::CallEngine(engine, [&] { return engine.evaluate(code); })
            .toString()
            .toStdString();
    }
    QScriptEngine engine;
};

std::string ReadAll(const QString& path)
{
    QFile file(path);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
}
} // namespace

TEST(NamespaceCalculatorScript, ConstructorNeedsNew)
{
    stCalculatorScript script;
    EXPECT_EQ(
        "SyntaxError: please use the 'new' operator",
        script.Run("try { CNamespaceAbsoluteCalculator(); 'no error'; } catch (e) { e.name + ': ' + e.message; }"));
    EXPECT_EQ("object", script.Run("typeof new CNamespaceAbsoluteCalculator();"));
}

TEST(NamespaceCalculatorScript, RewritesTheFileItself)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/model.xml";
    {
        // The enclosing block closes the file, and so flushes it, before the calculator opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<r xmlns=\"urn:model\"><item name=\"App\\Model\\User\"><ref a=\"User\" b=\"Base\"/></item>"
                   "<item name=\"App\\Base\"/></r>");
    }
    stCalculatorScript script;
    // Passing the path as a global avoids escaping it inside the script text.
    script.engine.globalObject().setProperty("file", path);
    // The elements are in the default namespace urn:model, and an XPath name without prefix would
    // not match them; hence the prefix m. The repeated 'b' exercises the list overload with a
    // duplicate.
    EXPECT_EQ("done", script.Run("var c = new CNamespaceAbsoluteCalculator();"
                                 "c.DefineNamespace('urn:model', 'm');"
                                 "c.ConfigureObject('//m:item', 'item', 'name');"
                                 "c.ConfigureReference('//m:ref', ['b', 'a', 'b']);"
                                 "c.CalculateNamespaces(file); 'done';"));
    const std::string text = ReadAll(path);
    // "User" is found in App\Model, the namespace of the enclosing item. App\Model has no Base, so
    // "Base" becomes the one in App. The object names get the leading backslash as well.
    EXPECT_NE(std::string::npos, text.find("a=\"\\App\\Model\\User\"")) << text;
    EXPECT_NE(std::string::npos, text.find("b=\"\\App\\Base\"")) << text;
    EXPECT_NE(std::string::npos, text.find("name=\"\\App\\Base\"")) << text;
}

TEST(NamespaceCalculatorScript, FailuresAreScriptErrors)
{
    QTemporaryDir folder;
    stCalculatorScript script;
    script.engine.globalObject().setProperty("missing", folder.path() + "/missing.xml");
    // The script sees the Error; the engine call still ends with the failure.
    EXPECT_THROW(script.Run("var c = new CNamespaceAbsoluteCalculator(), caught = '';"
                            " try { c.CalculateNamespaces(missing); } catch (e) { caught = e.message; }"),
                 Velkor::CException);
    // The variable is a global of the same engine, so it survives the evaluation that ended in an
    // exception.
    const std::string caught = script.Run("caught");
    EXPECT_NE(std::string::npos, caught.find("missing.xml")) << caught;
    // The failure has left the carrier with the first exception and can't disturb the next call.
    EXPECT_FALSE(CScriptExceptionCarrier::HasException());
    EXPECT_THROW(script.Run("new CNamespaceAbsoluteCalculator().CalculateNamespaces(missing);"), Velkor::CException);
    try
    {
        // Here the this object is the prototype itself, which holds no calculator. The empty catch
        // swallows the script's Error, yet the C++ exception still arrives.
        script.Run("try { CNamespaceAbsoluteCalculator.prototype.ConfigureObject('a', 'b', 'c'); } catch (e) { }");
        ADD_FAILURE() << "nothing raised";
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("CNamespaceAbsoluteCalculator: the object holds no calculator",
                  std::string(e.GetMessage().GetString()));
    }
}
