#include "Logic/xsltProc/xsltProc.h"

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkFileSystem/helpers/runInputs.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkSystem/commandLine/commandLineParser.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"

#include <vector>

using Velkor::CException;
using Velkor::CFilePath;
namespace MessageCenter = Velkor::MessageCenter;

namespace Logic
{
namespace
{
void ReportFailure(const char* headline, const CFilePath* path, const CException& exception)
{
    if (path)
        VK_TRACE(MessageCenter::g_channelError, headline, *path);
    else
        VK_TRACE(MessageCenter::g_channelError, "%s", headline);
    VK_TRACE(MessageCenter::g_channelError, "ERROR: \n");
    VK_TRACE(MessageCenter::g_channelError, "%ts\n", exception.GetDiagnosticInformation());
    // The diagnostic lacks the file, the line and the parser's words: one line with them.
    const XString reason = exception.GetDynamicParam(XString(Velkor::kReasonParam));
    const XString tail = reason.IsNullOrEmpty() ? XString("") : XString(XString::FromFormat(": %ts", reason));
    const XString file = exception.GetLocationFile();
    if (file.IsNullOrEmpty())
        VK_TRACE(MessageCenter::g_channelError, "Error: %ts%ts\n", exception.GetMessage(), tail);
    else
        VK_TRACE(MessageCenter::g_channelError, "Error: %ts (%ts)%ts\n", exception.GetMessage(),
                 Velkor::PlaceText(file, exception.GetLocationLine()), tail);
}

// Loads the file; a file that does not load, or raises, is reported under the headline.
template <class TManipulator>
bool LoadOrReport(TManipulator& manipulator, const CFilePath& path, const char* headline)
{
    try
    {
        if (manipulator.LoadFromFile(path))
            return true;
        VK_TRACE(MessageCenter::g_channelMessage, headline, path);
    }
    catch (const CException& exception)
    {
        ReportFailure(headline, &path, exception);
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
        VK_TRACE(MessageCenter::g_channelMessage, "Incorrect number of parameters! (required 3) \n");
        ShowHelp();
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
    if (!LoadOrReport(document, inputPath, "Incorrect input XML file [%ts]\n"))
        return 1;
    Velkor::CXsltManipulator stylesheet;
    if (!LoadOrReport(stylesheet, stylesheetPath, "Incorrect input XSLT file [%ts]\n"))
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
    try
    {
        // A transformation that gives no result document writes nothing: that is a failure,
        // not a success.
        if (!stylesheet.TransformXmlToNonXmlFile(outputPath, document, String::mapString()))
        {
            VK_TRACE(MessageCenter::g_channelMessage, "Error in XSLT template.\n");
            return 3;
        }
    }
    catch (const CException& exception)
    {
        ReportFailure("Error in XSLT template.\n", nullptr, exception);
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
