#pragma once

// XSLT 1.0 processing over libxslt (with EXSLT): the library initialiser with the stack of
// file-access managers through which stylesheets and the resources they name are read, and
// the parsed stylesheet.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <deque>
#include <vector>

namespace Velkor
{
class IFileAccessManager;

class CXsltManipulatorInniter
{
public:
    // Created on first use (phoenix lifetime); asks for the XML start-up object first, so
    // libxslt is cleaned up before libxml2.
    static CXsltManipulatorInniter& Instance();

    // The manager on top of the stack. Raises when the stack is empty or its top is null.
    IFileAccessManager& GetSharedFileAccessManager();

    // Used as a stack (the back is the top); the pointers are not owned.
    std::deque<IFileAccessManager*> m_fileAccessManagers;

    CXsltManipulatorInniter();
    ~CXsltManipulatorInniter();
    VK_NO_COPY(CXsltManipulatorInniter);
};

// Every external resource libxml2 loads by URL goes through here: the top file-access
// manager, else the disk for plain and "file" paths. Other prefixes are refused.
xmlParserInput* xmlExternalEntityLoaderFce(const char* url, const char* id, xmlParserCtxt* context);

class CXsltManipulator
{
public:
    CXsltManipulator();
    ~CXsltManipulator();
    VK_NO_COPY(CXsltManipulator);

    void Close();
    bool IsDocumentCreated() const { return m_stylesheet != nullptr; }
    static XString GetLibraryVersion();

    bool LoadFromFile(CFilePath path);
    bool LoadFromFile(CAbstractFile& file, CFilePath path);
    bool LoadFromFile(XAbstractFile file, CFilePath path);
    bool LoadFromBuffer(const char* data, size_t length, CFilePath path);
    bool LoadFromBuffer(XString text, CFilePath path);

    // Each parameter value is an XPath expression, passed unchanged; a value meant as a
    // string must be quoted (XmlManipulatorInternals::MakeXPathStringLiteral).
    XmlManipulator TransformXml(CXmlManipulator& document, const String::mapString& parameters) const;
    XString TransformXmlToNonXml(CXmlManipulator& document, const String::mapString& parameters) const;
    // True when a result document was produced and written; a failed write raises.
    bool TransformXmlToNonXmlFile(CFilePath output, CXmlManipulator& document,
                                  const String::mapString& parameters) const;
    xmlDoc* TransformXmlHelper(CXmlManipulator& document, const String::mapString& parameters) const;

    // Stylesheets run without network access, file writes (exsl:document) and folder
    // creation; a caller whose stylesheet must write files allows it here.
    void SetAllowFileWrites(bool allow) { m_allowFileWrites = allow; }

    // What a stylesheet reads (xsl:include, xsl:import, document()) goes through the
    // file-access manager's prefixes; a plain disk path only inside the stylesheet's own
    // folder and the folders named here (before loading, for includes and imports).
    void AddAllowedReadFolder(CFilePath folder);

private:
    std::vector<CFilePath> ReadFolders() const;

    xsltStylesheet* m_stylesheet;
    bool m_allowFileWrites = false;
    CFilePath m_ownFolder;                   // the disk folder the stylesheet was loaded from
    std::vector<CFilePath> m_allowedFolders; // named by the caller
};
} // namespace Velkor
