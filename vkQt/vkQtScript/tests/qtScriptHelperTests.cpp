/*
 * Runs the script helper against real engines: small programs are evaluated and their values
 * passed to the conversions, the array push, the registration calls and the two operators. Results
 * are copied into standard strings and containers for comparison. The conversion tests start from
 * containers that already hold an entry, which shows whether the helper appends, overwrites or
 * leaves them alone. The thread test needs an application object that lives on the thread running
 * the tests.
 */
#include "vkQt/vkQtScript/qtScriptHelper.h"

#include "vkCore/vkExceptions/exception.h"

#include <QScriptEngine>
#include <QThread>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

using Velkor::CException;
using Velkor::CFilePath;
using Velkor::QtScript::CQtScriptHelper;

namespace
{
std::vector<std::string> Texts(const vkListString& list)
{
    std::vector<std::string> texts;
    for (const XString& text : list)
        texts.push_back(text.GetString());
    return texts;
}

// The native function for the registration test. A missing argument reads as undefined, which
// toInt32 turns into 0.
QScriptValue Twice(QScriptContext* context, QScriptEngine*)
{
    return QScriptValue(context->argument(0).toInt32() * 2);
}
} // namespace

TEST(QtScriptHelper, ValuesConvertToStringListsAppendingToTheList)
{
    QScriptEngine engine;
    struct
    {
        const char* program;
        std::vector<std::string> appended;
    } const cases[] = {
        {"[]", {}},
        {"['a', 1, true]", {"a", "1", "true"}},
        {"['\\u00e9t\\u00e9', 2.5, null]", {"\xC3\xA9t\xC3\xA9", "2.5", "null"}},
        {"'plain'", {"plain"}},
        {"undefined", {"undefined"}},
        {"7", {"7"}},
    };
    for (const auto& entry : cases)
    {
        // The escapes in the table reach the script parser as backslash sequences, so the engine
        // itself makes the accented letters; each must come back as the two UTF-8 bytes C3 A9.
        QScriptValue value = engine.evaluate(QString::fromLatin1(entry.program));
        vkListString list;
        // For the program [] this entry is all that may be left in the list, while 'plain' must
        // give "kept", "plain".
        list.push_back(XString("kept"));
        EXPECT_TRUE(CQtScriptHelper::ConvertQScriptValueToStringList(value, list)) << entry.program;
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), entry.appended.begin(), entry.appended.end());
        EXPECT_EQ(expected, Texts(list)) << entry.program;
    }

    QScriptValue files = engine.evaluate("['a/b.xml', 'c.xml']");
    Velkor::vkListPaths paths;
    paths.push_back(CFilePath("first.xml"));
    EXPECT_TRUE(CQtScriptHelper::ConvertQScriptValueToFileList(files, paths));
    std::vector<std::string> shown;
    for (const CFilePath& path : paths)
        shown.push_back(path.GetAsString().GetString());
    EXPECT_EQ((std::vector<std::string>{"first.xml", "a/b.xml", "c.xml"}), shown);
}

TEST(QtScriptHelper, ObjectsConvertToStringMapsAndOtherValuesAreRefused)
{
    QScriptEngine engine;
    struct
    {
        // The parentheses around the object program make the braces an object literal instead of a
        // block. The array program shows that own properties which a for-in loop skips are
        // converted too: "length" arrives beside the indexes 0 and 1.
        const char* program;
        bool converted;
        std::map<std::string, std::string> map;
    } const cases[] = {
        {"5", false, {{"old", "value"}}},
        {"'text'", false, {{"old", "value"}}},
        {"({a: 1, b: 'two', old: 'new'})", true, {{"a", "1"}, {"b", "two"}, {"old", "new"}}},
        {"['x', 'y']", true, {{"0", "x"}, {"1", "y"}, {"length", "2"}, {"old", "value"}}},
    };
    for (const auto& entry : cases)
    {
        QScriptValue value = engine.evaluate(QString::fromLatin1(entry.program));
        std::mapEx<XString, XString> map;
        // One earlier entry covers three outcomes: it stays when the value is refused, becomes
        // "new" when the object has a property of that name, and stays beside the added keys
        // otherwise.
        map[XString("old")] = XString("value");
        EXPECT_EQ(entry.converted, CQtScriptHelper::ConvertQScriptValueToStringMap(value, map)) << entry.program;
        std::map<std::string, std::string> shown;
        for (const auto& item : map)
            shown[item.first.GetString()] = item.second.GetString();
        EXPECT_EQ(entry.map, shown) << entry.program;
    }
}

TEST(QtScriptHelper, AConversionThatThrowsInTheScriptRaises)
{
    QScriptEngine engine;
    // The first element converts and the second throws a plain string, so the error text holds it
    // bare, without the "Error: " that a thrown Error object would put before it.
    QScriptValue items = engine.evaluate("[1, { toString: function () { throw 'bad item'; } }]");
    vkListString list;
    try
    {
        CQtScriptHelper::ConvertQScriptValueToStringList(items, list);
        FAIL() << "no exception";
    }
    catch (const CException& exception)
    {
        EXPECT_STREQ("Conversion of script value to text failed with error [bad item]",
                     exception.GetMessage().GetString());
    }
    // The conversion must not leave its script exception on the engine, or the caller would take
    // it for a failure of its own program. The evaluation of 1 + 1 at the end checks that the
    // engine still works after a second failure.
    EXPECT_FALSE(engine.hasUncaughtException());
    QScriptValue object = engine.evaluate("({ a: { toString: function () { throw new Error('no'); } } })");
    std::mapEx<XString, XString> map;
    EXPECT_THROW(CQtScriptHelper::ConvertQScriptValueToStringMap(object, map), CException);
    EXPECT_EQ(2, engine.evaluate("1 + 1").toInt32());
}

TEST(QtScriptHelper, ArrayPushAppendsAndRefusesNonArrays)
{
    QScriptEngine engine;
    QScriptValue array = engine.evaluate("[1, 2, 3]");
    // The three items fill the indexes 0 to 2, so the pushed one must land at index 3 and raise
    // the length to 4.
    CQtScriptHelper::ArrayPushItem(array, QScriptValue("four"));
    EXPECT_EQ(4, array.property("length").toInt32());
    EXPECT_EQ(QString("four"), array.property(3).toString());

    // An object with a length looks like an array but is not one. The refusal has to come before
    // any write: index 3 stays unset and the length stays 3.
    QScriptValue object = engine.evaluate("({length: 3})");
    try
    {
        CQtScriptHelper::ArrayPushItem(object, QScriptValue(1));
        FAIL() << "no exception";
    }
    catch (const CException& exception)
    {
        EXPECT_STREQ("Passed valArray QScriptValue object isn't array", exception.GetMessage().GetString());
    }
    EXPECT_FALSE(object.property(3).isValid());
    EXPECT_EQ(3, object.property("length").toInt32());
}

TEST(QtScriptHelper, EvaluationGlobalsAndOperators)
{
    QScriptEngine engine;
    // The completion value comes from the last expression statement; the var statement before it
    // yields none.
    EXPECT_EQ(2, CQtScriptHelper::EvaluateScript(&engine, XString("var a = 5; 1 + 1;")).toInt32());
    EXPECT_FALSE(engine.hasUncaughtException());
    const QScriptValue thrown = CQtScriptHelper::EvaluateScript(&engine, XString("throw new Error('boom');"));
    EXPECT_TRUE(engine.hasUncaughtException());
    EXPECT_EQ(QString("Error: boom"), thrown.toString());
    // EvaluateScript leaves the exception state on the engine, so it is cleared here before the
    // next programs run.
    engine.clearExceptions();

    CQtScriptHelper::RegisterGlobalFunction(&engine, "twice", Twice);
    EXPECT_EQ(42, engine.evaluate("twice(21)").toInt32());
    // With an invalid prototype the global is still a function object, and AddClassProperty can
    // hang a constant on it.
    CQtScriptHelper::RegisterClassConstructor(&engine, "Plain", Twice, QScriptValue());
    EXPECT_TRUE(engine.globalObject().property("Plain").isFunction());
    CQtScriptHelper::AddClassProperty(&engine, "Plain", "MASK", QScriptValue(1));
    EXPECT_EQ(1, engine.evaluate("Plain.MASK").toInt32());

    std::ostringstream text;
    text << engine.evaluate("'caf\\u00e9'") << engine.evaluate("3");
    // The literal is split because a hex escape takes in every hex digit that follows: "\xA93"
    // would be read as one escape.
    EXPECT_EQ("caf\xC3\xA9"
              "3",
              text.str());
    // Loose equality turns the string '1' into the number 1 before comparing, which strict
    // equality would not do.
    EXPECT_TRUE(engine.evaluate("'1'") == QScriptValue(1));
    EXPECT_FALSE(engine.evaluate("'2'") == QScriptValue(1));
}

TEST(QtScriptHelper, GuiThreadIsTheApplicationsThread)
{
    EXPECT_TRUE(CQtScriptHelper::IsGuiThread());
    // Starts as true so that the last check passes only if the worker wrote false; join makes that
    // write visible here.
    bool other = true;
    std::thread worker([&] { other = CQtScriptHelper::IsGuiThread(); });
    worker.join();
    EXPECT_FALSE(other);
}
