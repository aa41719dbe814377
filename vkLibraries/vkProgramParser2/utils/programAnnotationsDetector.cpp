/*
 * Scans PHP source for a searched annotation without always parsing the whole file. ScanFile maps
 * the file and runs the PHP parser over it, and the parser reports each fragment to the notifier,
 * which tracks namespace and imports and compares full annotation names. A verdict reached midway
 * leaves the parser as an exception that ScanFile turns into its return value. Searched names,
 * stop marks and the length limit must be set before the scan, while the failure text and comment
 * list describe the latest scan.
 */
#include "vkLibraries/vkProgramParser2/utils/programAnnotationsDetector.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/file/memoryMappedFile.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/Helpers/StringTokenizer.h"
#include "vkLibraries/vkProgramParser2/ast/utils/astNamespaceManager.h"
#include "vkLibraries/vkProgramParser2/parsers/php/parserPhp.h"

#include <algorithm>
#include <exception>
#include <set>

namespace ProgramParser2
{

// Carries the verdict out through the parser's call stack, since onParsedFragment returns nothing
// that could stop the parse.
class detector_result_exception : public std::exception
{
public:
    explicit detector_result_exception(bool result) : m_result(result) {}
    bool m_result;
};

class CProgramAnnotationsDetectorImpl : public IParserNotifier
{
public:
    void onParsedFragment(const stParserFragmentInfo& info) override
    {
        // Only inner content counts towards the limit, so the sum is not a byte offset in the
        // file.
        m_scannedLength += int64_t(info.m_innerContent.GetLength());
        const XString& type = info.m_type;
        if (type == "namespace_alias")
            m_namespaces.RegisterMultipleAliases(info.GetParam(1, true), info.GetParam(2, true), XString(","), ",");
        else if (type == "namespace_current")
            m_namespaces.SetCurrentNamespace(info.GetParam(1, true));
        else if (type == "annotation" && info.m_kind == FRAGMENT_GROUP_BEGIN)
        {
            // The name is resolved with the namespace and aliases reported so far, so those
            // fragments have to arrive before the annotation. This test precedes the two stops
            // below: a searched annotation gives true even when its own fragment passes the limit.
            if (m_searched.count(m_namespaces.ConvertToFullName(info.m_innerContent, true)))
                throw detector_result_exception(true);
        }
        if (m_stopMarks.count(type))
            throw detector_result_exception(false);
        // Reaching the limit exactly goes on: with 1024, a sum of 1000 plus a fragment of 24
        // continues, while one of 25 ends the scan with false.
        if (m_scannedLength > m_maximumScanLength)
            throw detector_result_exception(false);
    }

    CAstNamespaceManager m_namespaces;
    std::set<XString> m_searched;
    std::set<XString> m_stopMarks;
    int64_t m_maximumScanLength = 1024;
    int64_t m_scannedLength = 0;
    XString m_failure = XString("");
    std::vector<XString> m_notDocComments;
};

CProgramAnnotationsDetector::CProgramAnnotationsDetector() : m_impl(new CProgramAnnotationsDetectorImpl) {}
// Defined here because the unique_ptr needs the complete implementation class to delete it, and
// the header only declares that class.
CProgramAnnotationsDetector::~CProgramAnnotationsDetector() = default;

// Takes comma-separated fragment types, compared exactly with the reported type. Repeated calls
// add to the set, and unlike searched names the items are not trimmed here.
void CProgramAnnotationsDetector::InsertStopMarks(XString list)
{
    Velkor::CStringTokenizer items(list.GetString(), ",");
    for (size_t i = 0; i < items.GetItemsCount(); ++i)
        m_impl->m_stopMarks.insert(items.GetItem(i));
}

void CProgramAnnotationsDetector::InsertSearchedAnnotations(XString list)
{
    Velkor::CStringTokenizer items(list.GetString(), ",");
    for (size_t i = 0; i < items.GetItemsCount(); ++i)
    {
        XString item = items.GetItem(i);
        item.Trim();
        m_impl->m_searched.insert(item);
    }
}

void CProgramAnnotationsDetector::RegisterDefaultNamespaceForAnnotations(XString ns, XString annotationNames,
                                                                         const char* separator)
{
    m_impl->m_namespaces.RegisterDefaultNamespaceForAnnotations(ns, annotationNames, separator);
}

// With zero or less, the first fragment with inner content ends the scan, after its own annotation
// test.
void CProgramAnnotationsDetector::SetMaximumScanLength(long length)
{
    m_impl->m_maximumScanLength = length;
}

// True comes only from a searched annotation. False also covers a stop mark, the length limit, an
// empty file and a failed parse, which GetScanFailure tells apart by its text; a file that cannot
// be opened raises an exception instead.
bool CProgramAnnotationsDetector::ScanFile(XString path)
{
    VK_TRACE(Velkor::MessageCenter::g_channelTrace, "ScanFile [%ts]\n", path);
    m_impl->m_scannedLength = 0;
    m_impl->m_failure = XString("");
    m_impl->m_notDocComments.clear();
    Velkor::CMemoryMappedFile file;
    XString failure("");
    bool opened = false;
    try
    {
        // A folder or a file whose size cannot be read cannot be mapped either.
        if (Velkor::CFileHelper::GetFileSize(path) == 0)
            return false;
        opened = file.Open(path, Velkor::CAbstractFile::enmRead);
    }
    catch (const Velkor::CException& exception)
    {
        failure = exception.GetDiagnosticInformation();
    }
    catch (const std::exception& exception)
    {
        failure = exception.what();
    }
    catch (...)
    {
        failure = "Unknown exception";
    }
    // All open failures meet here, whether Open returned false or something was thrown, so the
    // caller gets one kind of exception with the original text as trace data.
    if (!opened)
    {
        // The reason the system gives is told in the message itself.
        const XString reason = DescribeUnreadableSource(path);
        if (reason.IsEmpty())
            VK_THROW_EXCEPTION(Velkor::CException() << Velkor::exception_formatted_message(
                                                           "Can't scan file [%ts]. File can't be opened.", path)
                                                    << Velkor::exception_trace_data(failure));
        VK_THROW_EXCEPTION(Velkor::CException()
                           << Velkor::exception_formatted_message("Can't scan file [%ts]. File can't be opened: %ts.",
                                                                  path, reason)
                           << Velkor::exception_trace_data(failure));
    }
    const char* data = file.GetMemMappedDataNotTerminatedByNull();
    CPhpParserContext context(data, data + file.GetSize());
    CParserPhp parser(*m_impl);
    struct stNotDocComments
    {
        const CParserPhp& parser;
        CProgramAnnotationsDetectorImpl& impl;
        const XString& path;
        // Runs on every way out of the parse, including an early verdict. It is declared after the
        // parser and so destroyed before it, which keeps the reference valid.
        ~stNotDocComments()
        {
            for (long line : parser.GetNotDocComments())
            {
                // This exception is never thrown; it only carries message and line so that the
                // text gets the same form as a parse failure.
                Velkor::CException comment;
                comment.SetMessage(XString(CParserPhp::NotDocCommentMessage()));
                comment.SetLocationLine(line);
                impl.m_notDocComments.push_back(DescribeParseFailure(comment, path));
            }
        }
    } notDocComments{parser, *m_impl, path};
    try
    {
        // The mapped data has no terminating null, so the length is bounded by the file size: a
        // file of 4 bytes passes 4, a longer one its first 9.
        if (!parser.Parse(context))
            m_impl->m_failure = DescribeNotPhpSource(std::string(data, std::min<size_t>(file.GetSize(), 9)), path);
    }
    catch (const detector_result_exception& result)
    {
        return result.m_result;
    }
    catch (const Velkor::CException& exception)
    {
        // The caller decides what the failure means (the file holds no mapping found so far).
        m_impl->m_failure = DescribeParseFailure(exception, path);
        VK_TRACE(Velkor::MessageCenter::g_channelTrace, "ScanFile [%ts] stopped: %ts\n", path, m_impl->m_failure);
        return false;
    }
    return false;
}

XString CProgramAnnotationsDetector::GetScanFailure() const
{
    return m_impl->m_failure;
}

// The reference points into this object, and the next ScanFile clears the list behind it.
const std::vector<XString>& CProgramAnnotationsDetector::GetNotDocComments() const
{
    return m_impl->m_notDocComments;
}

} // namespace ProgramParser2
