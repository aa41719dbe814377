/*
 * Wraps libxml2 documents and turns the library's error callbacks into C++ exceptions. Operations
 * such as loading, saving and validating call BeginCheckedOperation, which clears the thread's
 * error slots, then run libxml2 and raise what the callbacks stored. The callbacks do not throw
 * through libxml2's frames; they fill the per-thread slots or the exception carrier. Each document
 * object also keeps a registry from nodes to the CXmlNode handles on them, and handles must be
 * told before their nodes are freed. The loaders end in LoadFromBuffer, where the limits for
 * outside input apply.
 */
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorNamespace.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorInternals.h"
#include "vkCore/vkXmlManipulator/XmlCallbackGuard.h"
#include "vkCore/vkXmlManipulator/XmlInputLimits.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"
#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkFileSystem/file/memoryMappedFile.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/directoryHelper.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlversion.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Velkor
{
namespace
{
// Per-thread slots of the start-up object; freed with their thread.
thread_local std::unique_ptr<XString> t_errorText;
thread_local std::unique_ptr<XString> t_warningText;
thread_local std::unique_ptr<CException> t_storedException;
// Above zero while libxml2 runs inside a CEngineScope on this thread; an operation started from a
// callback then leaves the outer operation's slots alone.
thread_local int t_engineDepth = 0;
// Warnings of the current operation are kept in the error text, not raised.
constexpr int LEVEL_WARNING = 1;

XString FormatErrorRecord(const char* message, xmlError* error)
{
    XString text;
    text.AppendFormat("XML Error %ts\n", XString(message));
    // libxml2 ends its messages with a newline, so this format adds none.
    text.AppendFormat("Message: %ts", XString(error->message));
    text.AppendFormat("File: %ts\n", XString(error->file));
    text.AppendFormat("Line: %d\n", error->line);
    text.AppendFormat("Code: %d\n", error->code);
    const char* level = "NONE";
    switch (error->level)
    {
    case XML_ERR_WARNING: level = "WARNING"; break;
    case XML_ERR_ERROR: level = "ERROR"; break;
    case XML_ERR_FATAL: level = "FATAL"; break;
    default: break;
    }
    text.AppendFormat("Level: %s\n", level);
    if (error->str1)
        text.AppendFormat("Str1: %ts\n", XString(error->str1));
    if (error->str2)
        text.AppendFormat("Str2: %ts\n", XString(error->str2));
    if (error->str3)
        text.AppendFormat("Str3: %ts\n", XString(error->str3));
    if (error->int1)
        text.AppendFormat("Int1: %d\n", error->int1);
    if (error->int2)
        text.AppendFormat("Int2: %d\n", error->int2);
    return text;
}

// The parser counts the bytes in an int: a longer document would be read cut, or not at all.
constexpr size_t kLongestParsable = static_cast<size_t>(std::numeric_limits<int>::max());

// 2,147,483,647 bytes still pass; one more raises.
void RequireParsableLength(size_t length, const CFilePath& path)
{
    if (length > kLongestParsable)
        VK_THROW_EXCEPTION_MSG(
            "Can't read XML file [%ts]: it holds %s bytes, more than the %s an XML document may hold", path,
            std::to_string(length).c_str(), std::to_string(kLongestParsable).c_str());
}

// The bytes of a file read to its end, whatever its size says (one byte past the longest document
// at most); raises with the system's reason.
std::string ReadXmlFileToEnd(const CFilePath& path)
{
    const int descriptor = ::open(path.GetPathOnDisk().c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        VK_THROW_EXCEPTION_MSG("Can't read XML file [%ts]: %s", path, std::strerror(errno));
    // Closed on every way out, a failing append's too.
    const std::unique_ptr<const int, void (*)(const int*)> closer(&descriptor, [](const int* open) { ::close(*open); });
    std::string content;
    char buffer[65536];
    for (;;)
    {
        const ssize_t count = ::read(descriptor, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            VK_THROW_EXCEPTION_MSG("Can't read XML file [%ts]: %s", path, std::strerror(errno));
        if (count == 0)
            break;
        // Keeps at most one byte past the limit. With 2,147,483,600 bytes held and 65,536 read, 48
        // are appended; the extra byte is what makes LoadFromBuffer refuse the document instead of
        // parsing a cut one.
        content.append(buffer, std::min(static_cast<size_t>(count), kLongestParsable + 1 - content.size()));
        if (content.size() > kLongestParsable)
            break;
    }
    return content;
}
} // namespace

// ---- start-up object ----------------------------------------------------------------------

CXmlManipulatorInniter::CXmlManipulatorInniter()
{
    xmlKeepBlanksDefault(0);
    xmlSetGenericErrorFunc(nullptr, &CXmlManipulatorInniter::xmlGenericErrorHandler);
    xmlInitParser();
}

CXmlManipulatorInniter::~CXmlManipulatorInniter()
{
    // The per-thread texts and exceptions are freed with their threads: at exit the main thread's
    // are gone before this static, and must not be touched here.
    xmlCleanupParser();
}

// Built once, on first use. Both CXmlManipulator constructors call this, so the library is
// initialised before a document object is used.
CXmlManipulatorInniter* CXmlManipulatorInniter::Instance()
{
    static CXmlManipulatorInniter instance;
    return &instance;
}

void CXmlManipulatorInniter::xmlGenericErrorHandler(void*, const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    XString text;
    // vsnprintf returns the length the full text needs without the closing null: 4,095 characters
    // fit, 4,096 do not. A text of 5,000 is formatted again into 5,001 bytes, with the argument
    // list restarted because the first pass used it up.
    if (written >= int(sizeof(buffer)))
    {
        std::vector<char> large(size_t(written) + 1);
        va_start(args, format);
        std::vsnprintf(large.data(), large.size(), format, args);
        va_end(args);
        text = XString(large.data());
    }
    else if (written > 0)
        text = XString(buffer);
    else
        return;
    // Called from libxml2 / libxslt frames: nothing may unwind through them.
    try
    {
        Instance()->AttachError(text);
    }
    catch (...)
    {
        Xml::CCallbackExceptionCarrier::Keep(std::current_exception());
    }
}

void CXmlManipulatorInniter::AttachError(XString text)
{
    if (!t_errorText)
        t_errorText.reset(new XString(""));
    *t_errorText += text;
    if (!t_errorText->EndsWith("\n"))
        *t_errorText += "\n";
}

// Null means nothing was reported, as the slot is made by the first report. Taking the text
// empties the slot, so the same errors are not added to two exceptions.
XString CXmlManipulatorInniter::GetAndResetErrors()
{
    if (!t_errorText)
        return String::NullString();
    XString text = *t_errorText;
    t_errorText.reset();
    return text;
}

XString CXmlManipulatorInniter::GetErrors() const
{
    return t_errorText ? *t_errorText : String::NullString();
}

bool CXmlManipulatorInniter::HasError()
{
    return t_errorText != nullptr;
}

// No newline is added: the records from StructuredError already end in one.
void CXmlManipulatorInniter::AttachWarning(XString text)
{
    if (!t_warningText)
        t_warningText.reset(new XString(""));
    *t_warningText += text;
}

XString CXmlManipulatorInniter::GetAndResetWarnings()
{
    if (!t_warningText)
        return String::NullString();
    XString text = *t_warningText;
    t_warningText.reset();
    return text;
}

void CXmlManipulatorInniter::SetupException(CException& exception)
{
    t_storedException.reset(new CException(exception));
}

void CXmlManipulatorInniter::ResetException()
{
    t_storedException.reset();
}

bool CXmlManipulatorInniter::ExistsExceptionToThrow()
{
    return t_storedException != nullptr;
}

CException* CXmlManipulatorInniter::GetStoredException()
{
    return t_storedException.get();
}

// Raises the stored exception once. The slot is emptied before the throw, so the next check on
// this thread does not raise it again, and the collected errors and warnings go into the trace.
// With nothing stored the texts stay readable until the next outermost operation starts.
void CXmlManipulatorInniter::ThrowExceptionIfExists()
{
    if (!t_storedException)
        return;
    CException copy(*t_storedException);
    t_storedException.reset();
    XString errors = GetAndResetErrors();
    if (!errors.IsNull() && !errors.IsEmpty())
        copy.AppendTraceData("ERR: %ts", errors);
    XString warnings = GetAndResetWarnings();
    if (!warnings.IsNull() && !warnings.IsEmpty())
        copy.AppendTraceData("WARN: %ts", warnings);
    throw copy;
}

// libxml2 holds these handlers per thread, so the one set in the constructor reaches only the
// thread that ran it; each checked operation sets them again for its own.
void CXmlManipulatorInniter::InstallThreadHandlers()
{
    xmlSetGenericErrorFunc(nullptr, &CXmlManipulatorInniter::xmlGenericErrorHandler);
    xmlSetStructuredErrorFunc(nullptr, &CXmlManipulator::xmlStructuredErrorHandler);
}

// Handlers are set at any depth, but the slots are cleared at depth zero only. A document loaded
// from a callback during a parse must not wipe the errors the outer parse has already stored.
void CXmlManipulatorInniter::BeginCheckedOperation()
{
    InstallThreadHandlers();
    if (t_engineDepth > 0)
        return;
    t_storedException.reset();
    t_errorText.reset();
    t_warningText.reset();
    Xml::CCallbackExceptionCarrier::Reset();
}

void CXmlManipulatorInniter::DiscardOperationErrors()
{
    if (t_engineDepth == 0)
        t_storedException.reset();
}

CXmlManipulatorInniter::CEngineScope::CEngineScope()
{
    ++t_engineDepth;
}

CXmlManipulatorInniter::CEngineScope::~CEngineScope()
{
    --t_engineDepth;
}

// ---- handle registry ----------------------------------------------------------------------

struct CXmlManipulator::stHandleRegistry
{
    // Several handles may stand for one node, so a node can be the key of several entries. The
    // pointers are not owned: handles enter through RegisterHandle and leave through
    // UnregisterHandle or when their node is released.
    std::unordered_multimap<xmlNode*, CXmlNode*> handles;
    // The lines of the parsed elements past libxml2's 16-bit field.
    std::unordered_map<const xmlNode*, long> bigLines;
};

namespace
{
// libxml2's start of an element, noting the line of one past 65,534 (the node keeps 65,535).
void StartElementNotingBigLines(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri,
                                int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                                const xmlChar** attributes)
{
    xmlParserCtxtPtr parser = static_cast<xmlParserCtxtPtr>(context);
    // Compared after the call to see whether a new element became current; otherwise the line
    // could be noted for the wrong node.
    const xmlNode* before = parser->node;
    xmlSAX2StartElementNs(context, name, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                          attributes);
    if (parser->node && parser->node != before && parser->input && parser->input->line >= 65535 && parser->_private)
    {
        try
        {
            static_cast<std::unordered_map<const xmlNode*, long>*>(parser->_private)
                ->emplace(parser->node, parser->input->line);
        }
        catch (...)
        {
            // Without memory the line stays libxml2's 65,535.
        }
    }
}
} // namespace

// Returns 0 when the map holds no line for the node, whose own field then stands. Only the value
// 65,535 is ambiguous, as libxml2 keeps it for every line from there on, so only then is the map
// asked.
long CXmlManipulator::BigLineOf(const xmlNode* node) const
{
    if (!node || node->line != 65535)
        return 0;
    const auto found = m_handles->bigLines.find(node);
    return found == m_handles->bigLines.end() ? 0 : found->second;
}

// Gives a node made from another its source's line, a long one included. Without a long line any
// entry under this address is erased, since the address may have belonged to a freed node.
void CXmlManipulator::TakeLineOf(xmlNode* made, const xmlNode* from)
{
    if (!made || !from)
        return;
    made->line = from->line;
    if (const long big = BigLineOf(from))
        m_handles->bigLines[made] = big;
    else
        m_handles->bigLines.erase(made);
}

void CXmlManipulator::RegisterHandle(CXmlNode* handle)
{
    if (handle && handle->GetNode())
        m_handles->handles.emplace(handle->GetNode(), handle);
}

// Looks the handle up by the node it points at, so it must be called before the handle changes or
// loses that node. Other handles on the same node keep their entries.
void CXmlManipulator::UnregisterHandle(CXmlNode* handle)
{
    if (!handle || !handle->GetNode())
        return;
    auto range = m_handles->handles.equal_range(handle->GetNode());
    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second == handle)
        {
            m_handles->handles.erase(it);
            return;
        }
    }
}

// Empties the handles on a node and on all below it, attributes included. It reads the tree, so it
// has to run before the nodes are freed. Pending nodes are kept in a vector instead of recursing,
// so a deeply nested document does not use up the call stack.
void CXmlManipulator::ReleaseHandlesOfSubtree(xmlNode* node)
{
    if (!node || m_handles->handles.empty())
        return;
    std::vector<xmlNode*> pending{node};
    while (!pending.empty())
    {
        xmlNode* current = pending.back();
        pending.pop_back();
        auto range = m_handles->handles.equal_range(current);
        // OnNodeReleased must not change the registry here: the entries of this node are being
        // iterated and are erased right after.
        for (auto it = range.first; it != range.second; ++it)
            it->second->OnNodeReleased();
        m_handles->handles.erase(range.first, range.second);
        if (current->type == XML_ELEMENT_NODE)
            for (xmlAttr* attribute = current->properties; attribute; attribute = attribute->next)
                pending.push_back(reinterpret_cast<xmlNode*>(attribute));
        // The children of a reference node are the entity's declaration, which belongs to the DTD
        // and not to this subtree.
        if (current->type != XML_ENTITY_REF_NODE)
            for (xmlNode* child = current->children; child; child = child->next)
                pending.push_back(child);
    }
}

// ---- document -----------------------------------------------------------------------------

CXmlManipulator::CXmlManipulator() : m_document(nullptr), m_handles(new stHandleRegistry)
{
    CXmlManipulatorInniter::Instance();
}

// Takes ownership: the destructor frees the document unless DetachXmlDom has let it go.
CXmlManipulator::CXmlManipulator(xmlDoc* document) : m_document(document), m_handles(new stHandleRegistry)
{
    CXmlManipulatorInniter::Instance();
}

CXmlManipulator::~CXmlManipulator()
{
    // Handles that outlive the document object are left empty and unbound.
    std::unordered_multimap<xmlNode*, CXmlNode*> handles;
    // The entries are moved out first, so a handle that unregisters itself when told does not
    // disturb the loop, and FreeDocument finds none left to tell.
    handles.swap(m_handles->handles);
    for (auto& entry : handles)
        entry.second->OnDocumentReleased();
    FreeDocument();
    delete m_handles;
}

// Handles are told first, while their nodes still exist. Both maps are keyed by node addresses,
// which a later document may use again, so no entry may outlast the tree.
void CXmlManipulator::FreeDocument()
{
    if (!m_document)
        return;
    for (auto& entry : m_handles->handles)
        entry.second->OnNodeReleased();
    m_handles->handles.clear();
    m_handles->bigLines.clear();
    xmlFreeDoc(m_document);
    m_document = nullptr;
}

void CXmlManipulator::Close()
{
    FreeDocument();
}

// Forgets the document without freeing it; whoever holds the xmlDoc has to free it from then on.
void CXmlManipulator::DetachXmlDom()
{
    for (auto& entry : m_handles->handles)
        entry.second->OnNodeReleased();
    m_handles->handles.clear();
    m_handles->bigLines.clear();
    m_document = nullptr;
}

XString CXmlManipulator::GetLibraryVersion()
{
    // This is the version of the headers compiled against, not of the library loaded at run time.
    return XString(LIBXML_DOTTED_VERSION);
}

// The stored name is the path given to the last load and needs no open document; the other is the
// URL libxml2 recorded in the document.
CFilePath CXmlManipulator::GetFileName(bool stored)
{
    if (stored)
        return m_fileName;
    if (!VK_CHECK(m_document, "GetFileName"))
        return CFilePath();
    return CFilePath(XString(reinterpret_cast<const char*>(m_document->URL)));
}

bool CXmlManipulator::LoadFromFile(CFilePath path)
{
    if (path.HasUriPrefix() && path.GetUriPrefix() != "file")
    {
        XAbstractFile file = CXsltManipulatorInniter::Instance().GetSharedFileAccessManager().OpenFileForRead(path);
        if (!file || !file->IsOpen())
            VK_THROW_EXCEPTION_MSG("Error loading XML file [%ts], file not found", path);
        return LoadFromFile(*file, path);
    }
    // A file that cannot be read is named with the system's reason, not taken for an empty one.
    CFileHelper::RequireReadableFile(path, "XML");
    const unsigned long size = CFileHelper::GetFileSize(path);
    RequireParsableLength(size, path);
    CMemoryMappedFile mapped(path);
    if (size == 0 || !mapped.IsOpen() || !mapped.GetMemMappedDataNotTerminatedByNull())
    {
        // A size of 0 is no proof of emptiness, and not every file maps: a /proc or /sys file has its
        // content only when read.
        const std::string content = ReadXmlFileToEnd(path);
        if (content.empty())
            VK_THROW_EXCEPTION_MSG("Error loading XML file [%ts], file is empty", path);
        return LoadFromBuffer(content.data(), content.size(), path);
    }
    // The mapping must last until the parse has returned, so it is a local of this method and not
    // a temporary.
    return LoadFromBuffer(mapped.GetMemMappedDataNotTerminatedByNull(), mapped.GetSize(), path);
}

bool CXmlManipulator::LoadFromFile(CAbstractFile& file, CFilePath path)
{
    if (!file.IsOpen())
        VK_THROW_EXCEPTION_MSG("Can't load XmlManipulator from not opened AbstractFile");
    // Without a path, the file's own identificator names the document in errors and in the check
    // for own places.
    if (path.IsEmpty())
        path = CFilePath(file.GetFileIdentificator());
    const char* data = nullptr;
    size_t length = file.Read(&data, file.GetSize());
    return LoadFromBuffer(data, length, path);
}

bool CXmlManipulator::LoadFromFile(XAbstractFile file, CFilePath path)
{
    if (!VK_CHECK(file, "LoadFromFile"))
        return false;
    return LoadFromFile(*file, path);
}

// Parses, raises what was reported, then expands the entities of outside input. Errors raise;
// false is left for a parse that gives no document and reports nothing.
bool CXmlManipulator::LoadFromBuffer(const char* data, size_t length, CFilePath path)
{
    // Checked before FreeDocument, so a refused buffer leaves the present document in place. It
    // also keeps the cast to int below exact.
    RequireParsableLength(length, path);
    FreeDocument();
    CXmlManipulatorInniter* inniter = CXmlManipulatorInniter::Instance();
    inniter->BeginCheckedOperation();
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (!parser)
        ThrowXmlErrorException("XmlManipulator error, failed to allocate parser context\n", nullptr);
    m_handles->bigLines.clear();
    // The wrapper replaces only the handler it calls itself; a parser with another handler keeps
    // that one and notes no long lines.
    if (parser->sax && parser->sax->startElementNs == xmlSAX2StartElementNs)
    {
        parser->sax->startElementNs = &StartElementNotingBigLines;
        parser->_private = &m_handles->bigLines;
    }
    m_fileName = path;
    // No network, no external DTD, no substitution of external entities; outside input keeps
    // libxml2's limits and has its internal entities expanded within a bound.
    const bool own = Xml::IsOwnDocumentPath(path);
    // A UTF-8 byte order mark tells the encoding; a declaration naming another (left from the
    // file's former encoding) would read each multi-byte character as several.
    const bool utf8Mark = data && length >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0;
    // With a mark, the option makes the parser skip the declared encoding and the name passed
    // below sets UTF-8. Without one, libxml2 works out the encoding by itself.
    const int options = Xml::ParseOptions(own) | (utf8Mark ? XML_PARSE_IGNORE_ENC : 0);
    const char* url = path.IsEmpty() ? nullptr : path.GetAsPCXSTR();
    {
        // A callback may start another operation on this thread during the parse; the scope keeps
        // it from clearing this parse's errors.
        CXmlManipulatorInniter::CEngineScope scope;
        m_document = xmlCtxtReadMemory(parser, data ? data : "", int(data ? length : 0), url,
                                       utf8Mark ? "UTF-8" : nullptr, options);
    }
    xmlFreeParserCtxt(parser);
    // libxml2 can report an error and still return a document, which is dropped all the same. An
    // exception kept by a callback goes before the parser's own report.
    if (inniter->ExistsExceptionToThrow() || Xml::CCallbackExceptionCarrier::HasException())
    {
        FreeDocument();
        Xml::CCallbackExceptionCarrier::RethrowIfAny();
        inniter->ThrowExceptionIfExists();
    }
    if (m_document && !own)
    {
        try
        {
            Xml::ExpandEntityReferences(m_document, length, path);
        }
        catch (...)
        {
            FreeDocument();
            throw;
        }
    }
    return m_document != nullptr;
}

bool CXmlManipulator::LoadFromBuffer(XString text, CFilePath path)
{
    return LoadFromBuffer(text.GetString(), text.GetLength(), path);
}

// False stands for a missing document, folder or write; an XML error while the text is made still
// raises from SaveToBufferA.
bool CXmlManipulator::SaveToFile(CFilePath path) const
{
    if (!VK_CHECK(m_document, "SaveToFile"))
        return false;
    // A folder that cannot be made means the file cannot be written: false, as for the write.
    bool folder = false;
    try
    {
        folder = CDirectoryHelper::CreateDirectoryPath(path.GetPath());
    }
    catch (const std::exception&)
    {
    }
    if (!folder)
        return false;
    XString text = SaveToBufferA(false);
    return CFileHelper::SaveStringToFileA(path, text);
}

// Without a document the result is an empty text, not null. libxml2 allocates the buffer, so it is
// given back with xmlFree, before any stored error is raised.
XString CXmlManipulator::SaveToBufferA(bool compact) const
{
    CXmlManipulatorInniter::Instance()->BeginCheckedOperation();
    XString text("");
    if (m_document)
    {
        xmlChar* buffer = nullptr;
        int size = 0;
        xmlDocDumpFormatMemory(m_document, &buffer, &size, compact ? 0 : 1);
        if (buffer)
        {
            text = XString(reinterpret_cast<const char*>(buffer), size_t(size));
            xmlFree(buffer);
        }
    }
    CXmlManipulatorInniter::Instance()->ThrowExceptionIfExists();
    return text;
}

XmlElement CXmlManipulator::GetRootElement()
{
    if (!VK_CHECK(m_document, "GetRootElement"))
        return XmlElement();
    return XmlElement(new CXmlElement(this, xmlDocGetRootElement(m_document)));
}

bool CXmlManipulator::NewDocument(const char* rootName, XmlNamespace ns)
{
    FreeDocument();
    CXmlManipulatorInniter::Instance()->BeginCheckedOperation();
    // The document is made before the root because the namespace is asked for with that document;
    // xmlDocSetRootElement then hands the root over to it.
    m_document = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewNode(ns ? ns->GetNamespaceForDocument(m_document) : nullptr, BAD_CAST rootName);
    xmlDocSetRootElement(m_document, root);
    CXmlManipulatorInniter::Instance()->ThrowExceptionIfExists();
    return true;
}

bool CXmlManipulator::NewDocumentFromNode(CXmlManipulator& source, XmlElement element)
{
    // If the source were this same object, FreeDocument would destroy the element's node before it
    // is copied.
    if (!VK_CHECK(&source != this, "NewDocumentFromNode"))
        return false;
    FreeDocument();
    CXmlManipulatorInniter::Instance()->BeginCheckedOperation();
    m_document = xmlNewDoc(BAD_CAST "1.0");
    if (element && element->GetNode())
        xmlDocSetRootElement(m_document, xmlDocCopyNode(element->GetNode(), m_document, 1));
    CXmlManipulatorInniter::Instance()->ThrowExceptionIfExists();
    return true;
}

// The copies are made for the target's document, and the source tree stays unchanged. The returned
// handle stands for the copied element, or with childrenOnly for the last child appended; it is
// built on a null node when there was nothing to copy.
XmlElement CXmlManipulator::ImportSubDom(XmlElement target, XmlElement source, bool childrenOnly)
{
    CXmlManipulatorInniter::Instance()->BeginCheckedOperation();
    xmlNode* result = nullptr;
    xmlNode* targetNode = target->GetNode();
    xmlNode* sourceNode = source->GetNode();
    if (childrenOnly)
    {
        if (sourceNode->children)
        {
            xmlNode* copies = xmlDocCopyNodeList(targetNode->doc, sourceNode->children);
            // A leading text copy may be merged into the target's last text and freed: the
            // last node appended is what xmlAddChildList returns.
            result = copies ? xmlAddChildList(targetNode, copies) : nullptr;
            // Copies that could not be attached belong to no tree and have to be freed here.
            if (copies && !result)
                xmlFreeNodeList(copies);
        }
    }
    else
    {
        xmlNode* copy = xmlDocCopyNode(sourceNode, targetNode->doc, 1);
        result = copy ? xmlAddChild(targetNode, copy) : nullptr;
        if (copy && !result)
            xmlFreeNode(copy);
    }
    CXmlManipulatorInniter::Instance()->ThrowExceptionIfExists();
    return XmlElement(new CXmlElement(this, result));
}

XmlNodeList CXmlManipulator::GetXPath(const char* expression, XmlNamespaceList2 namespaces)
{
    xmlXPathObject* result = XmlManipulatorInternals::EvaluateXPath(this, expression, nullptr, namespaces);
    // This query reports failure as an empty result; its own error is not left for others.
    CXmlManipulatorInniter::Instance()->DiscardOperationErrors();
    return XmlManipulatorInternals::EvaluateXPathResultAsNodeSet<CXmlNode>(this, result, true);
}

XString CXmlManipulator::GetXPathAsValue(const char* expression, XmlNamespaceList2 namespaces)
{
    XString value = XmlManipulatorInternals::EvaluateXPathResultAsString(this, expression, nullptr, namespaces);
    CXmlManipulatorInniter::Instance()->DiscardOperationErrors();
    return value;
}

XmlNode CXmlManipulator::GetXPathOne(const char* expression, XmlNamespaceList2 namespaces)
{
    XmlNodeList list = GetXPath(expression, namespaces);
    return list->empty() ? XmlNode() : list->front();
}

XString CXmlManipulator::GetXPathOneAsString(const char* expression, XmlNamespaceList2 namespaces)
{
    XmlNode node = GetXPathOne(expression, namespaces);
    return node ? node->GetInnerContent() : String::NullString();
}

XmlElementList CXmlManipulator::GetXPathAsElements(const char* expression, XmlNamespaceList2 namespaces)
{
    xmlXPathObject* result = XmlManipulatorInternals::EvaluateXPath(this, expression, nullptr, namespaces);
    XmlElementList list = XmlManipulatorInternals::EvaluateXPathResultAsNodeSet<CXmlElement>(this, result, true);
    // Unlike GetXPath, this query raises its error. The result is turned into a list first, so it
    // is handed over either way.
    CXmlManipulatorInniter::Instance()->ThrowExceptionIfExists();
    return list;
}

XmlElement CXmlManipulator::GetXPathOneAsElement(const char* expression, XmlNamespaceList2 namespaces)
{
    XmlNodeList list = GetXPath(expression, namespaces);
    // Only the first match counts: when an attribute comes before an element in the result, the
    // answer is null and not the element.
    if (list->empty() || list->front()->GetNodeType() != XML_ELEMENT_NODE)
        return XmlElement();
    return XmlElement(new CXmlElement(this, list->front()->GetNode()));
}

bool CXmlManipulator::ValidateByXmlSchema(CFilePath schemaFile)
{
    CXmlManipulator schema;
    // A schema that does not parse raises from the load; false here means no document was made and
    // nothing was reported.
    if (!schema.LoadFromFile(schemaFile))
        return false;
    return ValidateByXmlSchema(schema);
}

bool CXmlManipulator::ValidateByXmlSchema(CXmlManipulator& schema)
{
    CXmlManipulatorInniter::Instance()->BeginCheckedOperation();
    int validation = -1;
    int isValid = 0;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewDocParserCtxt(schema.GetDocument());
    xmlSchemaPtr parsed = nullptr;
    xmlSchemaValidCtxtPtr valid = nullptr;
    if (parser)
    {
        // Schema contexts have handlers of their own; pointing them at the same function brings
        // their reports into the same slots.
        xmlSchemaSetParserStructuredErrors(parser, &CXmlManipulator::xmlStructuredErrorHandler, nullptr);
        parsed = xmlSchemaParse(parser);
        if (parsed)
        {
            valid = xmlSchemaNewValidCtxt(parsed);
            if (valid)
            {
                xmlSchemaSetValidStructuredErrors(valid, &CXmlManipulator::xmlStructuredErrorHandler, nullptr);
                validation = xmlSchemaValidateDoc(valid, m_document);
            }
        }
    }
    // The verdict is read before its context goes. The objects are then freed in reverse order of
    // creation, as each was made from the one before, and raising waits until all are freed.
    if (valid)
        isValid = xmlSchemaIsValid(valid);
    if (valid)
        xmlSchemaFreeValidCtxt(valid);
    if (parsed)
        xmlSchemaFree(parsed);
    if (parser)
        xmlSchemaFreeParserCtxt(parser);
    // A violation reported to the handler raises here instead of giving false; false is left for
    // failures without a report.
    CXmlManipulatorInniter::Instance()->ThrowExceptionIfExists();
    return validation == 0 && isValid != 0;
}

bool CXmlManipulator::Normalize()
{
    VK_CHECK(false, "Normalize");
    return true;
}

// ---- XML error exception ------------------------------------------------------------------

namespace
{
XString ReasonText(const char* message)
{
    XString text(message);
    text.TrimRight();
    return text;
}
} // namespace

CException CXmlManipulator::CreateXmlErrorException(const char* message, xmlError* error, CException* previous)
{
    XString trace = error ? FormatErrorRecord(message, error) : XString(message);
    if (previous)
    {
        trace += "Previous exception:\n";
        trace += previous->GetDiagnosticInformation();
    }
    // Taking the texts here puts them into this report's trace and leaves ThrowExceptionIfExists
    // to add only what arrives later.
    XString errors = CXmlManipulatorInniter::Instance()->GetAndResetErrors();
    if (!errors.IsNull() && !errors.IsEmpty())
        trace.AppendFormat("\nERR: %ts\n", errors);
    XString warnings = CXmlManipulatorInniter::Instance()->GetAndResetWarnings();
    if (!warnings.IsNull() && !warnings.IsEmpty())
        trace.AppendFormat("\nWARN: %ts\n", warnings);
    CException exception;
    exception.SetMessage(XString(message));
    // The first report of a run is its cause; later ones (an unexpected end, say) follow from it,
    // so the exception keeps the place and text of the first.
    if (previous && !previous->GetLocationFile().IsNullOrEmpty())
    {
        exception.SetLocationFile(previous->GetLocationFile());
        exception.SetLocationLine(previous->GetLocationLine());
        exception.SetDynamicParam(XString(kReasonParam), previous->GetDynamicParam(XString(kReasonParam)));
    }
    else
    {
        exception.SetLocationFile(error ? XString(error->file) : XString(""));
        if (error && error->line > 0)
            exception.SetLocationLine(error->line);
        if (error && error->message)
            exception.SetDynamicParam(XString(kReasonParam), ReasonText(error->message));
    }
    exception.SetTraceData("%ts", trace);
    return exception;
}

void CXmlManipulator::StoreXmlErrorException(const char* message, xmlError* error)
{
    CXmlManipulatorInniter* inniter = CXmlManipulatorInniter::Instance();
    // The stored exception is read while it still exists; SetupException then frees it and keeps
    // the new one.
    CException exception = CreateXmlErrorException(message, error, inniter->GetStoredException());
    inniter->SetupException(exception);
}

void CXmlManipulator::ThrowXmlErrorException(const char* message, xmlError* error)
{
    VK_THROW_EXCEPTION(CreateXmlErrorException(message, error, nullptr));
}

void CXmlManipulator::xmlStructuredErrorHandler(void* context, xmlError* error)
{
    // Called from libxml2 frames: nothing may unwind through them.
    try
    {
        StructuredError(context, error);
    }
    catch (...)
    {
        Xml::CCallbackExceptionCarrier::Keep(std::current_exception());
    }
}

void CXmlManipulator::StructuredError(void*, xmlError* error)
{
    if (!error)
        return;
    if (error->level == LEVEL_WARNING)
    {
        // A warning does not fail the operation; it goes with the trace data of whatever the
        // operation raises.
        CXmlManipulatorInniter::Instance()->AttachWarning(
            FormatErrorRecord("XmlManipulator warning, structured error handler", error));
        return;
    }
    // Any level other than a warning is stored, for the operation's closing check to raise or
    // discard.
    StoreXmlErrorException("XmlManipulator error, structured error handler", error);
}

void CXmlManipulator::ThrowXmlErrorExceptionIfExists()
{
    CXmlManipulatorInniter::Instance()->ThrowExceptionIfExists();
}

bool CXmlManipulator::ExistsExceptionToThrow()
{
    return CXmlManipulatorInniter::Instance()->ExistsExceptionToThrow();
}
} // namespace Velkor
