#include "Logic/xsltProc/xsltProc.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/runInputs.h"
#include "vkCore/vkMessageCenter/errorLine.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"

#include <cstring>
#include <vector>

using Velkor::CException;
using Velkor::CFileHelper;
using Velkor::CFilePath;
namespace MessageCenter = Velkor::MessageCenter;

namespace Logic
{
namespace
{
// The exception as the command line's error line gives it: its message, the file and line,
// the parser's words. The whole report goes to the "log" channel.
XString ExceptionText(const CException& exception)
{
    VK_TRACE(MessageCenter::g_channelLog, "%ts\n", exception.GetDiagnosticInformation());
    const XString reason = exception.GetDynamicParam(XString(Velkor::kReasonParam));
    const XString tail = reason.IsNullOrEmpty() ? XString("") : XString(XString::FromFormat(": %ts", reason));
    const XString file = exception.GetLocationFile();
    if (file.IsNullOrEmpty())
        return XString::FromFormat("%ts%ts", exception.GetMessage(), tail);
    return XString::FromFormat("%ts (%ts)%ts", exception.GetMessage(),
                               Velkor::PlaceText(file, exception.GetLocationLine()), tail);
}

// A path of another scheme than the file system's (gfs://...).
bool IsOtherScheme(const CFilePath& path)
{
    return path.HasUriPrefix() && path.GetUriPrefix() != "file";
}

// Why a file the loader turned down without raising could not be read.
XString UnreadableReason(const CFilePath& path)
{
    if (IsOtherScheme(path))
        return XString("it is not there");
    const CFileHelper::stReadability readability = CFileHelper::GetReadability(path);
    switch (readability.kind)
    {
    case CFileHelper::enmFolder: return XString("it is a folder, not a file");
    case CFileHelper::enmNotRegularFile: return XString("it is no regular file");
    case CFileHelper::enmReadable:
        return XString(CFileHelper::GetFileSize(path) == 0 ? "the file is empty" : "it could not be read");
    default: return XString(std::strerror(readability.error));
    }
}

// One "Error:" line on the "error" channel: what failed, then why.
void ReportError(const XString& what, const XString& reason)
{
    VK_TRACE(MessageCenter::g_channelError, "Error: %ts\n", MessageCenter::ErrorLine(what, reason));
}

// Loads the file; a file that does not load, or raises, is reported under the headline.
template <class TManipulator>
bool LoadOrReport(TManipulator& manipulator, const CFilePath& path, const char* headline)
{
    const XString what = XString::FromFormat(headline, path);
    // A folder is named so; the XML loader would call it missing.
    if (!IsOtherScheme(path) && CFileHelper::GetReadability(path).kind == CFileHelper::enmFolder)
    {
        ReportError(what, UnreadableReason(path));
        return false;
    }
    try
    {
        if (manipulator.LoadFromFile(path))
            return true;
        ReportError(what, UnreadableReason(path));
    }
    catch (const CException& exception)
    {
        ReportError(what, ExceptionText(exception));
    }
    return false;
}
} // namespace

int CXsltProc::ProceedWithGfs(Velkor::CCommandLineParser& parser)
{
    VK_TRACE(MessageCenter::g_channelMessage, "CMD = %ts\n", parser.GetOriginalCommandLine());
    return Proceed(parser);
}

int CXsltProc::Proceed(Velkor::CCommandLineParser& parser)
{
    const vkListString values = parser.GetNammedValues(XString("xslt"));
    if (values.size() != 3)
    {
        ShowHelp();
        VK_TRACE(MessageCenter::g_channelMessage, "\n");
        ReportError(XString("Incorrect number of parameters! (required 3)"),
                    XString::FromFormat("-xslt takes a stylesheet, an input and an output; given %d",
                                        static_cast<int>(values.size())));
        return 3;
    }
    std::vector<XString> texts(values.begin(), values.end());
    // The plain path behind a "file://" prefix, its leading "/" kept.
    const CFilePath stylesheetPath = CFilePath(texts[0]).GetPathWithoutUriPrefix();
    const CFilePath inputPath(texts[1]);
    const CFilePath outputPath(texts[2]);
    VK_TRACE(MessageCenter::g_channelMessage, "XSLT  = %ts\n", stylesheetPath);
    VK_TRACE(MessageCenter::g_channelMessage, "INPUT = %ts\n", inputPath);
    VK_TRACE(MessageCenter::g_channelMessage, "OUTPUT= %ts\n", outputPath);

    Velkor::CXmlManipulator document;
    if (!LoadOrReport(document, inputPath, "Incorrect input XML file [%ts]"))
        return 1;
    Velkor::CXsltManipulator stylesheet;
    if (!LoadOrReport(stylesheet, stylesheetPath, "Incorrect input XSLT file [%ts]"))
        return 2;
    // Nothing is written over the input or the stylesheet (links followed), nor over the tool's own
    // files.
    Velkor::CRunInputs::Register(inputPath);
    Velkor::CRunInputs::Register(stylesheetPath);
    if (Velkor::CRunInputs::IsInput(outputPath))
    {
        VK_TRACE(MessageCenter::g_channelError, "Error: The output file [%ts] is an input of this run\n", outputPath);
        return 3;
    }
    // The headline stays a line of its own, which callers of the mode look for.
    const XString failed = XString::FromFormat("Transforming [%ts] with [%ts]", inputPath, stylesheetPath);
    try
    {
        // A transformation that gives no result document writes nothing: that is a failure,
        // not a success.
        if (!stylesheet.TransformXmlToNonXmlFile(outputPath, document, String::mapString()))
        {
            VK_TRACE(MessageCenter::g_channelError, "Error in XSLT template.\n");
            ReportError(failed, XString("the transformation gave no result document"));
            return 3;
        }
    }
    catch (const CException& exception)
    {
        VK_TRACE(MessageCenter::g_channelError, "Error in XSLT template.\n");
        ReportError(failed, ExceptionText(exception));
        return 3;
    }
    return 0;
}

void CXsltProc::ShowHelp()
{
    VK_TRACE(MessageCenter::g_channelMessage, "Maroka xslt processor:\n\n");
    VK_TRACE(MessageCenter::g_channelMessage, "exec -xslt input.xslt input.xml output.xml");
}
} // namespace Logic
