// "StringTools", "SystemTools", "MessageCenter" and "CodeGeneratorTools".

#include "vkQt/vkQtScript/vkCoreBindings/tests/bindingsTestSupport.h"

#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkCore/vkSettings/settingsStorage.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptStringTools.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace BindingsTest;

TEST(ScriptStringTools, CasesOfEachMethod)
{
    stEngine script;
    // Each pair is a script and its expected result, where "(NULL)" marks a null string as
    // distinct from an empty one: '.c' cut before '.' gives an empty text, 'abc' without a dot
    // gives null. The regular expressions must cover the whole input, so 'b' does not match 'abc'
    // and the trailing '!' makes RegExGet return null. A group that does not exist, such as 5 of
    // 2, is null too, and leaving the group out returns the whole match.
    ExpectResults(script,
                  {
                      {"StringTools.RegExGet('order_item', '([a-z]+)_([a-z]+)', 1)", "order"},
                      {"StringTools.RegExGet('order_item', '([a-z]+)_([a-z]+)')", "order_item"},
                      {"StringTools.RegExGet('order_item', '([a-z]+)_([a-z]+)', 5)", "(NULL)"},
                      {"StringTools.RegExGet('order_item!', '([a-z]+)_([a-z]+)', 1)", "(NULL)"},
                      {"StringTools.RegExMatch('abc', 'b') + ' ' + StringTools.RegExMatch('abc', 'a.c') + ' ' + "
                       "StringTools.RegExMatch('ABC', 'abc')",
                       "false true false"},
                      {"StringTools.Replace('a-b-A-b', 'b', 'c')", "a-c-A-c"},
                      {"StringTools.ConvertToUnderLine('orderItem')", "order_item"},
                      {"StringTools.ConvertToUnderLine('OrderItem')", "order_item"},
                      {"StringTools.ConvertToUnderLine('HTMLText')", "htmltext"},
                      {"StringTools.ConvertToUnderLine('order item')", "order_item"},
                      {"StringTools.SubstringBeforeLast('a.b.c', '.')", "a.b"},
                      {"StringTools.SubstringBeforeLast('.c', '.')", ""},
                      {"StringTools.SubstringBeforeLast('abc', '.')", "(NULL)"},
                      {"StringTools.SubstringBeforeLast('abc', '.', true, true)", "abc"},
                      {"StringTools.SubstringBeforeLast('aXbxc', 'x', false)", "aXb"},
                  });
}

TEST(ScriptSystemTools, CommandsRunWithoutShellWithLimitsAndTheirStatus)
{
    stEngine script;
    // A single string is split into program and arguments, and the output keeps its line end.
    EXPECT_EQ("a b\n", script.Run("SystemTools.ExecuteCommand('echo a b')"));
    // A string as second argument is the working directory; trim removes the line end that pwd
    // writes.
    EXPECT_EQ(script.Path("").toStdString(), script.Run("SystemTools.ExecuteCommand('pwd', folder).trim()"));
    // Each item of the list is one argument, a blank or a quote in it included.
    EXPECT_EQ("[a b][it's \"q\"][$HOME]",
              script.Run("SystemTools.ExecuteCommand('printf', ['[%s]', 'a b', 'it\\'s \"q\"', '$HOME'])"));
    // Error output of a successful command is not part of the result.
    EXPECT_EQ("x", script.Run("SystemTools.ExecuteCommand('sh', ['-c', 'printf x; echo err >&2'])"));

    // The failure reaches C++ despite the script's catch, and carries the exit code and the error
    // output.
    const std::string failed = MessageOf([&] {
        script.Run("try { SystemTools.ExecuteCommand('sh', ['-c', 'echo went wrong >&2; exit 3']) } catch (e) {}");
    });
    EXPECT_EQ("Task [sh] failed with exit code 3: went wrong\n", failed);
    EXPECT_EQ(0u, MessageOf([&] {
                      script.Run("SystemTools.ExecuteCommand('no-such-program-here')");
                  }).find("Can't start task [no-such-program-here]"));

    Velkor::CSettingsStorageMemory storage;
    // The settings singleton outlives this test while the storage is a local variable, so
    // RemoveStorage has to run before the test returns.
    Velkor::CSettingsSingleton::Instance().AddStorage(storage, false, Velkor::ISettingsObject::enmPriorityHigh);
    Velkor::CSettingsProviderCommon& settings =
        *Velkor::CSettingsSingleton::Instance().GetProvider<Velkor::CSettingsProviderCommon>();
    // The limit is in milliseconds: 300 against a command that sleeps for 5 seconds.
    settings.SetLong(XString(Velkor::QtScript::CSystemToolsPrototype::s_commandTimeLimitSetting), 300);
    QElapsedTimer timer;
    timer.start();
    const std::string late = MessageOf([&] { script.Run("SystemTools.ExecuteCommand('sleep', ['5'])"); });
    Velkor::CSettingsSingleton::Instance().RemoveStorage(&storage);
    // The bound lies below the 5 seconds of the sleep, so it holds only if the command was not
    // waited for, and it leaves room for a slow machine.
    EXPECT_LT(timer.elapsed(), 4000);
    // Trailing line ends are cut before comparing. For a text without other characters, npos + 1
    // wraps to 0 and leaves an empty string.
    EXPECT_EQ("Task [sleep] did not finish within 300 ms", late.substr(0, late.find_last_not_of('\n') + 1));
}

TEST(ScriptCodeGeneratorTools, PhpFromACodeDescription)
{
    stEngine script;
    Write(script.Path("code.xml"), "<code-php><class name=\"Foo\"><var name=\"x\" value=\"5\" type=\"int\"/>"
                                   "<function name=\"get\" params=\"$a\"><return><variable name=\"this\"/>"
                                   "</return></function></class></code-php>");
    // The script's value is that of its last expression, so the compared path is what
    // ConvertXmlToPhpCode returns. The preceding append writes an empty text to the same target.
    EXPECT_EQ(
        script.Path("out/Foo.php").toStdString(),
        script.Run("FileTools.AppendString('', folder + '/out/Foo.php');"
                   "CodeGeneratorTools.ConvertXmlToPhpCode(folder + '/code.xml', folder + '/out/Foo.php', false)"));
    const std::string code = Read(script.Path("out/Foo.php")).toStdString();
    // Has to be an ASSERT: back() on an empty string is undefined, so the test must stop here.
    ASSERT_FALSE(code.empty());
    EXPECT_EQ('\n', code.back());
    EXPECT_EQ(std::string::npos, code.find("?>"));
    int status = -1;
    // With -l, php only checks the syntax and does not run the code. The status starts at -1, so
    // one that is never set fails the check.
    RunProgram("php", {"-l", script.Path("out/Foo.php")}, &status);
    EXPECT_EQ(0, status) << code;
}
