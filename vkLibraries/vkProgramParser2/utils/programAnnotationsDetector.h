#pragma once

#include <vector>

// A quick yes/no test whether a PHP source file uses one of a set of annotations (doc-comment
// annotations or attributes), by full name after the file's namespace and imports.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/vkString.h"

#include <memory>

namespace ProgramParser2
{
class CProgramAnnotationsDetectorImpl;

class CProgramAnnotationsDetector
{
public:
    CProgramAnnotationsDetector();
    ~CProgramAnnotationsDetector();
    VK_NO_COPY(CProgramAnnotationsDetector);

    void InsertStopMarks(XString list);
    void InsertSearchedAnnotations(XString list);
    void RegisterDefaultNamespaceForAnnotations(XString ns, XString annotationNames, const char* separator);
    void SetMaximumScanLength(long length);
    bool ScanFile(XString path);
    // The parse failure that ended the last scan, as one line naming file and line; empty when
    // the scan met none.
    XString GetScanFailure() const;
    // The comments the last scan met that PHP reads as no doc comment (CParserPhp::GetNotDocComments),
    // each as one line "message (file:line)".
    const std::vector<XString>& GetNotDocComments() const;

private:
    std::unique_ptr<CProgramAnnotationsDetectorImpl> m_impl;
};

} // namespace ProgramParser2
