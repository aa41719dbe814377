/*
 * Lets scripts run external programs through a global SystemTools object. ExecuteCommand reads the
 * time limit afresh on each call, chooses between two ways of starting the program by the type of
 * its second argument, and raises an exception for a non-zero exit code before the output can
 * reach the script. The helpers keep no state of their own; the limit comes from the shared
 * settings.
 */
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkSettings/settingsSingleton.h"
#include "vkQt/vkQtCore/qtFileHelper.h"
#include "vkQt/vkQtScript/qtScriptHelper.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptBindingSupport.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptStringTools.h"

#include <QScriptEngine>

namespace Velkor
{
namespace QtScript
{
const char* const CSystemToolsPrototype::s_commandTimeLimitSetting = "/cfg/scriptCommandTimeLimit";

namespace
{
unsigned long long CommandTimeLimit()
{
    const long defaultLimit = static_cast<long>(QtExt::CQtFileHelper::s_defaultCommandTimeLimit);
    // Without storage no provider is requested, and the default limit applies.
    if (!CSettingsSingleton::Instance().HasStorage())
        return static_cast<unsigned long long>(defaultLimit);
    CSettingsProviderCommon* settings = CSettingsSingleton::Instance().GetProvider<CSettingsProviderCommon>();
    const long limit = settings
                           ? settings->GetLong(XString(CSystemToolsPrototype::s_commandTimeLimitSetting), defaultLimit)
                           : defaultLimit;
    // The sign is tested before the cast, since -1 as an unsigned number would become an almost
    // endless limit. A setting of 5000 is used as it is; 0 and -1 both give the default, so 0 does
    // not mean "no limit".
    return limit > 0 ? static_cast<unsigned long long>(limit) : static_cast<unsigned long long>(defaultLimit);
}

CFilePath WorkingFolder(const QScriptValue& value)
{
    // Tested before toString, which would turn undefined and null into the words "undefined" and
    // "null" and so into a folder name. An omitted argument arrives as an invalid value.
    if (!value.isValid() || value.isUndefined() || value.isNull())
        return CFilePath();
    const QString text = value.toString();
    return text.isEmpty() ? CFilePath() : PathFromScript(text);
}

// Negative codes count as failures too. Program "tool" with code 2 and error text "bad" gives
// "Task [tool] failed with exit code 2: bad"; in the single-string form the brackets hold the
// whole command line.
void RaiseOnFailure(const XString& program, int exitCode, const XString& error)
{
    if (exitCode == 0)
        return;
    if (error.IsNull() || error.GetLength() == 0)
        VK_THROW_EXCEPTION_MSG("Task [%ts] failed with exit code %d", program, exitCode);
    VK_THROW_EXCEPTION_MSG("Task [%ts] failed with exit code %d: %ts", program, exitCode, error);
}
} // namespace

void CSystemToolsPrototype::RegisterPrototype(QScriptEngine* engine)
{
    engine->globalObject().setProperty("SystemTools",
                                       engine->newQObject(new CSystemToolsPrototype(), QScriptEngine::ScriptOwnership));
}

QString CSystemToolsPrototype::ExecuteCommand(QScriptValue command, QScriptValue second, QScriptValue third)
{
    // An array as second argument, even an empty one, selects the form with separate arguments and
    // makes the third the folder; otherwise the second is the folder and the third is not read.
    // The output is decoded as UTF-8 by its length.
    return VK_SCRIPT_SLOT(QString(), {
        const unsigned long long limit = CommandTimeLimit();
        int exitCode = 0;
        XString error;
        XString output;
        const XString program = FromScript(command.toString());
        if (second.isArray())
        {
            vkListString arguments;
            CQtScriptHelper::ConvertQScriptValueToStringList(second, arguments);
            output = QtExt::CQtFileHelper::ExecuteCommand(program, arguments, WorkingFolder(third), limit, &exitCode,
                                                          &error);
        }
        else
            output = QtExt::CQtFileHelper::ExecuteCommand(program, WorkingFolder(second), limit, &exitCode, &error);
        RaiseOnFailure(program, exitCode, error);
        return output.IsNull() ? QString()
                               : QString::fromUtf8(output.GetString(), static_cast<int>(output.GetLength()));
    });
}
} // namespace QtScript
} // namespace Velkor
