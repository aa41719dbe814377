/*
 * Publishes one StringTools object to an engine and carries out its text slots, which share no
 * state between calls. Regular expressions and name conversion run on the framework's strings,
 * with FromScript and ToScript at the border, while Replace and the search in SubstringBeforeLast
 * work on QString directly.
 */
#include "vkQt/vkQtScript/vkCoreBindings/scriptStringTools.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/Helpers/StringNameHelper.h"
#include "vkCore/vkString/Utils/StringRegEx.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptBindingSupport.h"

#include <QScriptEngine>

namespace Velkor
{
namespace QtScript
{
void CStringToolsPrototype::RegisterPrototype(QScriptEngine* engine)
{
    // The engine's garbage collector owns the object, and the global property is the reference
    // that keeps it alive.
    engine->globalObject().setProperty("StringTools",
                                       engine->newQObject(new CStringToolsPrototype(), QScriptEngine::ScriptOwnership));
}

QString CStringToolsPrototype::RegExGet(QString strInputString, QString strRegEx, int nPosition)
{
    // With "ab12" and "([a-z]+)([0-9]+)", position 1 reads stored result 0, "ab", and position 2
    // reads result 1, "12". A negative position gives the null string without trying a match.
    return VK_SCRIPT_SLOT(QString(), {
        String::CRegEx expression(FromScript(strRegEx), String::CRegEx::enmMatchDefault, 0);
        const XString input = FromScript(strInputString);
        if (nPosition < 0 || !expression.MatchAndStore(input.GetString()))
            return ToScript(String::NullString());
        // The whole input matched: it is group 0; the stored results start at the first capture.
        if (nPosition == 0)
            return ToScript(input);
        return ToScript(expression.GetResult(static_cast<unsigned int>(nPosition - 1), 0));
    });
}

bool CStringToolsPrototype::RegExMatch(QString strInputString, QString strRegEx)
{
    return VK_SCRIPT_SLOT(false, {
        String::CRegEx expression(FromScript(strRegEx), String::CRegEx::enmMatchDefault, 0);
        return expression.Match(FromScript(strInputString));
    });
}

QString CStringToolsPrototype::Replace(QString strOriginal, QString strFrom, QString strTo)
{
    // strFrom is literal text, not a pattern, and the in-place change touches just this by-value
    // parameter.
    return strOriginal.replace(strFrom, strTo, Qt::CaseSensitive);
}

QString CStringToolsPrototype::ConvertToUnderLine(QString strInput)
{
    return VK_SCRIPT_SLOT(QString(), {
        return ToScript(String::CStringNameHelper::ConvertCamelCaseToUnderline(FromScript(strInput), '_', true, false));
    });
}

QString CStringToolsPrototype::SubstringBeforeLast(QString strInput, QString strText, bool bCaseSensitive,
                                                   bool bReturnAllWhenNotFound)
{
    // The search runs backwards from the end: "a/b/c" with "/" finds index 3 and gives "a/b". A
    // match at index 0 counts as found and gives an empty string.
    const int found = strInput.lastIndexOf(strText, -1, bCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (found >= 0)
        return strInput.left(found);
    return bReturnAllWhenNotFound ? strInput : ToScript(String::NullString());
}
} // namespace QtScript
} // namespace Velkor
