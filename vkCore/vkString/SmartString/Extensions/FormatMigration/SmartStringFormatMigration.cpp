#include "vkCore/vkString/SmartString/Extensions/FormatMigration/SmartStringFormatMigration.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"

#include <set>

namespace String
{
namespace
{
// The old-call texts already written to the batch file in this process.
std::set<XString>& ReportedCalls()
{
    static std::set<XString> reported;
    return reported;
}

// Escapes both texts for the batch file, each replacement applied to both before the next.
void EscapeForBatch(XString& first, XString& second)
{
    static const char* const replacements[][2] = {{"\"", "\\\""}, {"%", "%%"}, {"\n", "\\n"},
                                                  {">", "^>"},    {"<", "^<"}, {"|", "^|"}};
    for (const auto& replacement : replacements)
    {
        first.Replace(replacement[0], replacement[1]);
        second.Replace(replacement[0], replacement[1]);
    }
}
} // namespace

XString CheckUpdateAndReportFormatingString(XString::PCXSTR format, const fmt::ArgList& printfArguments,
                                            const fmt::format_args& newArguments, XString::PCXSTR functionName)
{
    using Velkor::MessageCenter::g_channelMessage;
    VK_TRACE(g_channelMessage, "#STRING: Old formatting string found\n");
    XString oldCall(XString::FromFormatOld("%s(\"%s\"", functionName, format));
    VK_TRACE(g_channelMessage, "%s\n", oldCall);

    XString result(format);
    static const char* const conversions[][2] = {{"%s", "{:s}"}, {"%ts", "{:s}"}, {"%d", "{:d}"},
                                                 {"%p", "{:p}"}, {"%u", "{:d}"},  {"%lld", "{:d}"},
                                                 {"%f", "{:f}"}, {"%b", "{:b}"},  {"%c", "{:c}"}};
    for (const auto& conversion : conversions)
        result.Replace(conversion[0], conversion[1]);

    const XString newFunction(XString::FromFormatOld("%sEx", functionName));
    XString newCall(XString::FromFormatOld("%s(\"%s\"", newFunction, result));
    VK_TRACE(g_channelMessage, "%s\n", newCall);

    VK_CHECK(result.Find('%') == size_t(-1), "CheckUpdateAndReportFormatingString");
    XString oldText("");
    CSmartStringFormat::VFormatTo(oldText, false, nullptr, format, printfArguments);
    XString newText("");
    CSmartStringFormat::VFormatExTo(newText, false, nullptr, result.GetString(), newArguments);
    VK_CHECK(oldText.GetLength() == newText.GetLength() &&
                 std::memcmp(oldText.GetString(), newText.GetString(), oldText.GetLength()) == 0,
             "CheckUpdateAndReportFormatingString");

    EscapeForBatch(oldCall, newCall);
    Velkor::CFilePath batchFile(Velkor::GetSolutionDataPath());
    batchFile.AppendFilePath("replace-strings.bat", true);
    static bool batchFileDeleted = false;
    if (!batchFileDeleted)
    {
        Velkor::CFileHelper::DeleteFile(batchFile, true);
        batchFileDeleted = true;
    }
    if (ReportedCalls().count(oldCall) == 0)
    {
        XString lines(XString::FromFormatOld("fart.exe -c -r -- *.cpp \"%ts\" \"%ts\"\n", oldCall, newCall));
        lines.AppendFormatOld("fart.exe -c -r -- *.h \"%ts\" \"%ts\"\n", oldCall, newCall);
        if (!Velkor::CFileHelper::AppendStringToFile(batchFile, lines))
            VK_THROW_EXCEPTION_MSG("Can't write the batch file [%ts]", batchFile.GetAsStringRef());
        ReportedCalls().insert(oldCall);
    }
    return result;
}
} // namespace String
