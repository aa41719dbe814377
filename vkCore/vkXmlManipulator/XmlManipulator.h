#pragma once

// The XML document over libxml2, the library start-up object and the XML error exception.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkFileSystem/file/abstractFile.h"

namespace Velkor
{
// Initialises libxml2 once and collects, per thread, the errors libxml2 reports.
// Each thread has its own error text and its own stored XML error exception.
class CXmlManipulatorInniter
{
public:
    // Created on first use; libxml2 is cleaned up when it is destroyed at exit, after the
    // XSLT initialiser (which asks for this instance first).
    static CXmlManipulatorInniter* Instance();

    static void xmlGenericErrorHandler(void* context, const char* format, ...);

    void AttachError(XString text);
    XString GetAndResetErrors();
    // The errors collected so far, left in place.
    XString GetErrors() const;
    bool HasError();
    // Warnings of the current operation: they fail nothing and go with the trace data of an
    // exception the operation raises ("WARN: ...").
    void AttachWarning(XString text);
    XString GetAndResetWarnings();

    void SetupException(CException& exception);
    void ResetException();
    bool ExistsExceptionToThrow();
    CException* GetStoredException();
    void ThrowExceptionIfExists();

    // Forgets the stored exception and the error text of the calling thread and installs the
    // thread's error handlers; every checking operation starts with it, so it raises only
    // the errors it caused.
    void BeginCheckedOperation();
    // Installs the generic and structured error handlers for the calling thread.
    void InstallThreadHandlers();
    // A query that reports failure as an empty result drops the errors it caused.
    void DiscardOperationErrors();

    // While libxml2 / libxslt run (a parse or a transformation), callbacks that use the
    // document API must not clear the errors the run has collected so far.
    class CEngineScope
    {
    public:
        CEngineScope();
        ~CEngineScope();
        VK_NO_COPY(CEngineScope);
    };

    void OnXmlManipulatorCreate() {}

    ~CXmlManipulatorInniter();

private:
    CXmlManipulatorInniter();
    VK_NO_COPY(CXmlManipulatorInniter);
};

class CXmlManipulator
{
public:
    CXmlManipulator();
    explicit CXmlManipulator(xmlDoc* document);
    ~CXmlManipulator();
    VK_NO_COPY(CXmlManipulator);

    void Close();
    void DetachXmlDom();
    xmlDoc* GetDocument() { return m_document; }
    bool IsDocumentCreated() const { return m_document != nullptr; }
    // The line a parsed element past line 65,534 starts on (the end of its start tag), which
    // libxml2's 16-bit field can't hold; 0 for any other node.
    long BigLineOf(const xmlNode* node) const;
    // Gives a node made after parsing the line of the node it was made from, so that what is
    // said about it names that line.
    void TakeLineOf(xmlNode* made, const xmlNode* from);
    static XString GetLibraryVersion();
    CFilePath GetFileName(bool stored);

    // Loading: true when a document was produced. Errors raise the XML error exception;
    // warnings do not fail a load (CXmlManipulatorInniter::GetAndResetWarnings). A path with
    // a prefix other than "file" is read through the top file-access manager.
    bool LoadFromFile(CFilePath path);
    bool LoadFromFile(CAbstractFile& file, CFilePath path);
    bool LoadFromFile(XAbstractFile file, CFilePath path);
    bool LoadFromBuffer(const char* data, size_t length, CFilePath path);
    bool LoadFromBuffer(XString text, CFilePath path);

    // Saving. SaveToFile returns false when the file could not be written.
    bool SaveToFile(CFilePath path) const;
    XString SaveToBufferA(bool compact) const;
    XString SaveToBuffer(bool compact) const { return SaveToBufferA(compact); }

    // Building
    XmlElement GetRootElement();
    bool NewDocument(const char* rootName, XmlNamespace ns);
    bool NewDocumentFromNode(CXmlManipulator& source, XmlElement element);
    XmlElement ImportSubDom(XmlElement target, XmlElement source, bool childrenOnly);

    // XPath over the whole document (absolute expressions); only GetXPathAsElements raises
    // the errors of its evaluation.
    XmlNodeList GetXPath(const char* expression, XmlNamespaceList2 namespaces);
    XString GetXPathAsValue(const char* expression, XmlNamespaceList2 namespaces);
    XmlNode GetXPathOne(const char* expression, XmlNamespaceList2 namespaces);
    XString GetXPathOneAsString(const char* expression, XmlNamespaceList2 namespaces);
    XmlElementList GetXPathAsElements(const char* expression, XmlNamespaceList2 namespaces);
    XmlElement GetXPathOneAsElement(const char* expression, XmlNamespaceList2 namespaces);

    bool ValidateByXmlSchema(CFilePath schemaFile);
    bool ValidateByXmlSchema(CXmlManipulator& schema);

    // Declared, not provided: reports a failed check, then returns true.
    bool Normalize();

    // The XML error exception
    static CException CreateXmlErrorException(const char* message, xmlError* error, CException* previous);
    static void StoreXmlErrorException(const char* message, xmlError* error);
    [[noreturn]] static void ThrowXmlErrorException(const char* message, xmlError* error);
    static void xmlStructuredErrorHandler(void* context, xmlError* error);
    static void ThrowXmlErrorExceptionIfExists();
    static bool ExistsExceptionToThrow();

    // Handle bookkeeping: handles bound to this object register their node, so that removing
    // a subtree (or replacing the document) empties every handle over a freed node instead of
    // leaving it dangling.
    void RegisterHandle(CXmlNode* handle);
    void UnregisterHandle(CXmlNode* handle);
    // Empties the handles over node and its whole subtree; call before freeing it.
    void ReleaseHandlesOfSubtree(xmlNode* node);

private:
    void FreeDocument();
    static void StructuredError(void* context, xmlError* error);

    xmlDoc* m_document;
    CFilePath m_fileName;
    struct stHandleRegistry;
    stHandleRegistry* m_handles;
};

typedef boost::shared_ptr<CXmlManipulator> XmlManipulator;
} // namespace Velkor
