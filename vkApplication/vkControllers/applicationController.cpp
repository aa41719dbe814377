#include "vkApplication/vkControllers/applicationController.h"

#include "vkCore/vkApplication/IVelkorApplication.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"
#include "vkCore/vkSystem/systemHelper/systemHelper.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"
#include "vkQt/vkQtCore/qtFileHelper.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <cstdio>

#include <boost/version.hpp>
#include <libxml/xmlversion.h>
#include <libxslt/xsltconfig.h>

using namespace Velkor;

namespace Controllers
{

namespace
{
void CheckAndReport(stVersionCheck::TenmCheckType kind, const XString& current, const XString& requiredText,
                    bool passed, const XString& name)
{
    VK_TRACE(MessageCenter::g_channelMessage, "Checking [%s] version. Required [%s], current [%s].\n", name.GetString(),
             requiredText.GetString(), current.GetString());
    if (!passed)
        VK_THROW_EXCEPTION_MSG("Invalid %s library version. %s [%s] instead of [%s]", name.GetString(),
                               kind == stVersionCheck::enmCompiledWith ? "Compiled with" : "Loaded",
                               current.GetString(), requiredText.GetString());
}
} // namespace

stVersionCheck::stVersionCheck(TenmCheckType kind, XString current, XString required, XString name)
{
    const bool passed = !current.IsNull() && !required.IsNull() && current == required;
    CheckAndReport(kind, current, required, passed, name);
}

stVersionCheck::stVersionCheck(TenmCheckType kind, XString current, std::set<XString> accepted, XString name)
{
    XString joined("");
    for (const XString& version : accepted)
    {
        if (!joined.IsEmpty())
            joined += ",";
        joined += version;
    }
    CheckAndReport(kind, current, joined, !current.IsNull() && accepted.count(current) > 0, name);
}

CApplicationController::CApplicationController(Velkor::DI::CContainer& parent) : CVkControllerBase(parent) {}

void CApplicationController::ApplicationSelfCheck()
{
    VK_TRACE(MessageCenter::g_channelMessage, "Application self check...\n");
    // Required are the versions this build was compiled with.
    stVersionCheck(stVersionCheck::enmCompiledWith, XString(qVersion()), XString(QT_VERSION_STR), XString("Qt"));
    stVersionCheck(stVersionCheck::enmCompiledWith, XString(QT_VERSION_STR), XString(QT_VERSION_STR), XString("Qt"));
    stVersionCheck(stVersionCheck::enmCompiledWith, XString(BOOST_LIB_VERSION),
                   std::set<XString>{XString(BOOST_LIB_VERSION)}, XString("Boost"));
    stVersionCheck(stVersionCheck::enmCompiledWith, CXmlManipulator::GetLibraryVersion(),
                   XString(LIBXML_DOTTED_VERSION), XString("XmlManipulator"));
    stVersionCheck(stVersionCheck::enmCompiledWith, CXsltManipulator::GetLibraryVersion(),
                   XString(LIBXSLT_DOTTED_VERSION), XString("XsltManipulator"));
}

long CApplicationController::ProceedCommandLineParams()
{
    ICommandLineParser& parser = GetDiContainer().Get<ICommandLineParser>();
    if (parser.ExistOption(XString("self-check")))
    {
        ApplicationSelfCheck();
        return 0;
    }
    if (parser.ExistOption(XString("version")))
    {
        IVelkorApplication& application = IVelkorApplication::Instance();
        VK_TRACE(MessageCenter::g_channelMessage, "%ts version %ts\n", application.GetApplicationBuildInformation(),
                 application.GetApplicationVersion());
        return 0;
    }
    return Velkor::kNullInteger;
}

int CApplicationController::RestartApp(XString params, bool waitForExit, bool withUac, bool useOriginalParams)
{
    // Quotes group, and are removed.
    vkListString items;
    if (!params.IsNullOrEmpty())
    {
        for (const stCommandLineRawBlock& block : CCommandLineParserUtils::ParseBlocks(params))
            items.push_back(block.GetContent(false));
    }
    return RestartApp(items, waitForExit, withUac, useOriginalParams);
}

int CApplicationController::RestartApp(const vkListString& params, bool waitForExit, bool withUac,
                                       bool useOriginalParams)
{
    const CFilePath executable = QtExt::CQtFileHelper::GetExecutableFilePath();
    const CFilePath folder = CSystemHelper::GetInitialPath();
    VK_TRACE(MessageCenter::g_channelTrace,
             "Restarting app. \nExecutable: %ts\nPath:%ts\nWaitForExit:%d, WithUAC:%d,UseOriginalParams:%d\n",
             executable.GetAsString(), folder.GetAsString(), waitForExit ? 1 : 0, withUac ? 1 : 0,
             useOriginalParams ? 1 : 0);

    // Each argument travels as one item: the original ones as the process received them, then params.
    vkListString arguments;
    if (useOriginalParams)
    {
        const QStringList original = QCoreApplication::arguments();
        XString joined("");
        for (int i = 1; i < original.size(); ++i)
        {
            arguments.push_back(XString(XString::FromQString(original[i])));
            joined += (i > 1 ? " " : "");
            joined += arguments.back();
        }
        VK_TRACE(MessageCenter::g_channelTrace, "OriginalParams: \nexec: %ts\nparams: %ts\n", executable.GetAsString(),
                 joined);
    }
    XString joinedParams("");
    for (const XString& item : params)
    {
        joinedParams += (joinedParams.IsEmpty() ? "" : " ");
        joinedParams += item;
        arguments.push_back(item);
    }
    VK_TRACE(MessageCenter::g_channelTrace, "Params: %ts\n", joinedParams);

    if (waitForExit)
    {
        VK_TRACE(MessageCenter::g_channelTrace, "Executing attached...\n");
        int exitCode = 0;
        QtExt::CQtFileHelper::ExecuteCommand(executable.GetAsString(), arguments, folder,
                                             QtExt::CQtFileHelper::s_defaultCommandTimeLimit, &exitCode);
        return exitCode;
    }
    VK_TRACE(MessageCenter::g_channelTrace, "Executing detached...\n");
    // The new run writes to the same console: what this run has written so far goes out first.
    std::fflush(stdout);
    std::fflush(stderr);
    QtExt::CQtFileHelper::ExecuteCommandDetached(executable.GetAsString(), arguments, folder);
    return 0;
}

} // namespace Controllers
