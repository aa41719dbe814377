/*
 * Compiles XSLT stylesheets with libxslt and applies them to parsed documents, giving back a new
 * document, a string or a file. The load overloads end in the LoadFromBuffer that takes a pointer
 * and a length, and the transforming methods all go through TransformXmlHelper. Loaders and
 * security preferences are process-wide and are installed by a singleton that each manipulator
 * touches on construction, while the folders open for disk reads are kept per thread for the
 * length of one compile or run. An exception raised inside a loader callback is kept, and raised
 * again after libxslt has returned.
 */
#include "vkCore/vkXmlManipulator/XsltManipulator.h"
#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkXmlManipulator/XmlCallbackGuard.h"
#include "vkCore/vkXmlManipulator/XmlInputLimits.h"
#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkCore/vkFileSystem/file/diskFile.h"
#include "vkCore/vkFileSystem/file/memoryMappedFile.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkSystem/sharedLibrary/sharedLibrary.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxml/xpathInternals.h>
#include <libxslt/documents.h>
#include <libxslt/extensions.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <libexslt/exslt.h>

#include <loki/Singleton.h>

#include <boost/filesystem/operations.hpp>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace Velkor
{
namespace
{
// These four are filled by the constructor of CXsltManipulatorInniter and given back in its
// destructor; the callbacks and TransformXmlHelper count on that object being alive.
xmlExternalEntityLoader g_previousEntityLoader = nullptr;
xsltDocLoaderFunc g_libraryDocLoader = nullptr;
xsltSecurityPrefsPtr g_readOnlyPrefs = nullptr;
xsltSecurityPrefsPtr g_writingPrefs = nullptr;

// The EXSLT extensions are registered with libxslt before the first stylesheet is compiled; their
// library (and the libgcrypt it brings) is opened then, so a run that compiles none loads neither.
// A library that can't be loaded raises, and the next stylesheet tries again. libxslt's clean-up
// forgets them with the start-up object, so a start-up object made again registers them again.
std::mutex g_exsltLock;
bool g_exsltRegistered = false;

void RegisterExsltExtensions()
{
    std::lock_guard<std::mutex> guard(g_exsltLock);
    // The flag is set as the last step, so a throw from opening the library or resolving the
    // function leaves it false and a later call starts over. The library handle is static and
    // stays open once it has been opened.
    if (g_exsltRegistered)
        return;
    static System::CSharedLibrary library("EXSLT library", "libexslt.so.0");
    System::ResolveFunction<decltype(&exsltRegisterAll)>(library, "exsltRegisterAll")();
    g_exsltRegistered = true;
}

// saxon:line-number as EXSLT's, but with the line the parser saw for an element (or its attribute
// or namespace node) of the transformed document past libxml2's 16-bit 65,535.
const xmlChar* const kSaxonUri = BAD_CAST "http://icl.com/saxon";

// Answers by itself just when BigLineOf gives a nonzero line for an element of the transformed
// document. Otherwise it passes the call on to the registered library function with the XPath
// stack untouched, so wrong argument counts and types are handled there.
void SaxonLineNumber(xmlXPathParserContextPtr ctxt, int count)
{
    const xmlNode* node = nullptr;
    if (count == 0)
        node = ctxt->context->node;
    else if (count == 1 && ctxt->value && ctxt->value->type == XPATH_NODESET && ctxt->value->nodesetval)
    {
        const xmlNodeSet* set = ctxt->value->nodesetval;
        // xmlXPathCmpNodes gives -1 when its first argument comes later in the document, so the
        // loop ends with the earliest node. A node set need not be sorted, which is why taking the
        // first entry would not do.
        for (int i = 0; i < set->nodeNr; ++i)
            if (!node || xmlXPathCmpNodes(const_cast<xmlNode*>(node), set->nodeTab[i]) == -1)
                node = set->nodeTab[i];
    }
    // In an XPath node set libxml2 stores a namespace node as an xmlNs whose next field points to
    // the owning element, not to another namespace. It has no node layout, so its type must be
    // tested before any other node field is read.
    if (node && node->type == XML_NAMESPACE_DECL)
        node = reinterpret_cast<const xmlNode*>(reinterpret_cast<const xmlNs*>(node)->next);
    else if (node && node->type == XML_ATTRIBUTE_NODE)
        node = node->parent;
    xsltTransformContextPtr transform = xsltXPathGetTransformContext(ctxt);
    CXmlManipulator* document = transform ? static_cast<CXmlManipulator*>(transform->_private) : nullptr;
    const long big = node && node->type == XML_ELEMENT_NODE && document && node->doc == document->GetDocument()
                         ? document->BigLineOf(node)
                         : 0;
    if (big)
    {
        // With one argument the node set is still on the stack and has to be popped and freed
        // before the result takes its place; with none there is nothing to pop.
        if (count == 1)
            xmlXPathFreeObject(valuePop(ctxt));
        valuePush(ctxt, xmlXPathNewFloat(double(big)));
        return;
    }
    if (xmlXPathFunction library = xsltExtModuleFunctionLookup(BAD_CAST "line-number", kSaxonUri))
        library(ctxt, count);
    else
        xmlXPathErr(ctxt, XPATH_UNKNOWN_FUNC_ERROR);
}

// Documents that libxslt loads itself (xsl:include, xsl:import, document()) are parsed
// without network access, external DTDs or entity substitution, and as outside input unless
// the tool wrote them.
xmlDocPtr RestrictedDocLoader(const xmlChar* uri, xmlDictPtr dict, int options, void* context, xsltLoadType type)
{
    const CFilePath path{XString(reinterpret_cast<const char*>(uri))};
    const bool own = Xml::IsOwnDocumentPath(path);
    // The caller's flags are cleared before ParseOptions adds its own, so whatever libxslt asked
    // for, these five are set only if ParseOptions sets them.
    options &= ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID | XML_PARSE_HUGE);
    options |= Xml::ParseOptions(own);
    xmlDocPtr document = g_libraryDocLoader(uri, dict, options, context, type);
    if (!document || own)
        return document;
    // The parser was told not to substitute entities, so references are still in the tree and are
    // expanded here, where an exception can be caught before it crosses libxslt's C frames.
    try
    {
        Xml::ExpandEntityReferences(document, 0, path);
    }
    catch (...)
    {
        // Called from libxslt: the exception waits for the caller.
        const std::exception_ptr exception = std::current_exception();
        Xml::CCallbackExceptionCarrier::Keep(exception);
        // The context is a transformation context only for a document() load; for xsl:include and
        // xsl:import it is the stylesheet, so the cast depends on this test. During compilation
        // LoadFromBuffer finds the kept exception afterwards.
        if (type == XSLT_LOAD_DOCUMENT && context)
            Xml::CCallbackExceptionCarrier::StopTransformation(
                static_cast<xsltTransformContext*>(context),
                Xml::CCallbackExceptionCarrier::Describe(exception).GetString());
        xmlFreeDoc(document);
        return nullptr;
    }
    return document;
}

xsltSecurityPrefsPtr MakePrefs(bool allowWrites)
{
    // Reading is gated by xmlExternalEntityLoaderFce, which reads only through the file-access
    // manager and the disk and never hands a URL to libxml2's own (network) loader; libxslt's
    // read check sees only the host of a prefixed path, so it would refuse "gfs://" paths too.
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    // Network writes are forbidden in both sets; allowWrites decides about files and directories
    // alone. libxslt permits an operation that has no check set. The caller owns the returned
    // preferences.
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    if (!allowWrites)
    {
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    }
    return prefs;
}

// A phoenix singleton is created anew if it is used after its destruction at exit, so the
// constructor and destructor must be able to run more than once. The single-threaded policy takes
// no lock around creation.
typedef Loki::SingletonHolder<CXsltManipulatorInniter, Loki::CreateUsingNew, Loki::PhoenixSingleton,
                              Loki::SingleThreaded>
    TXsltInniterHolder;

bool IsDiskPath(const CFilePath& path)
{
    return !path.HasUriPrefix() || path.GetUriPrefix() == "file";
}

// The absolute path with links, "." and ".." resolved as far as it exists.
std::string ResolvedDiskPath(const CFilePath& path)
{
    const CFilePath plain = path.HasUriPrefix() ? path.GetPathWithoutUriPrefix() : path;
    // If links can't be resolved, the error code selects the purely textual form instead of a
    // throw. With no links involved, /work/xsl/../data/a.xml becomes /work/data/a.xml either way.
    boost::system::error_code ec;
    const boost::filesystem::path absolute = boost::filesystem::absolute(plain.GetAsBoostPath());
    const boost::filesystem::path resolved = boost::filesystem::weakly_canonical(absolute, ec);
    return (ec ? absolute.lexically_normal() : resolved).string();
}

// The disk folders that the stylesheet being loaded or run on this thread may read from;
// outside any such scope (plain documents, schemas) disk reads are not restricted here.
class CDiskReadScope
{
public:
    // Folders are resolved the same way as the paths checked later, so that the two can be
    // compared as parent and child. The previous scope is remembered for nesting, so scopes must
    // end in reverse order on the thread that opened them, as local variables do.
    explicit CDiskReadScope(const std::vector<CFilePath>& folders) : m_previous(t_current)
    {
        for (const CFilePath& folder : folders)
            m_folders.push_back(CFilePath(XString(ResolvedDiskPath(folder).c_str())));
        t_current = this;
    }
    ~CDiskReadScope() { t_current = m_previous; }
    VK_NO_COPY(CDiskReadScope);

    // Raises the external-resource failure for a disk path outside the current scope's folders.
    static void CheckDiskRead(const CFilePath& path)
    {
        // No scope means no restriction, whereas a scope with an empty folder list refuses every
        // disk path, because the loop below then finds no match.
        if (!t_current)
            return;
        // Comparing the resolved path judges a file by where it really lies: with /app/xsl
        // allowed, /app/xsl/../keys.xml resolves to /app/keys.xml and is refused.
        const CFilePath resolved(XString(ResolvedDiskPath(path).c_str()));
        for (const CFilePath& folder : t_current->m_folders)
            if (resolved.HasParentPath(folder))
                return;
        VK_THROW_EXCEPTION_MSG(
            "External resource [%ts] refused: outside the stylesheet's folder and the allowed folders", path);
    }

private:
    static thread_local const CDiskReadScope* t_current;
    std::vector<CFilePath> m_folders;
    const CDiskReadScope* m_previous;
};

thread_local const CDiskReadScope* CDiskReadScope::t_current = nullptr;

// libxslt's report of a failed run: a place line ("runtime error: file F line N element E") and
// the words of the failure, led by the name of the libxslt function that tells them. The
// exception keeps the stylesheet's place and the first line of the words (without that name) as
// its reason; the whole report stays in its trace data.
[[noreturn]] void ThrowTransformationError(const char* message)
{
    const XString errors = CXmlManipulatorInniter::Instance()->GetErrors();
    const std::string text = errors.GetString() ? errors.GetString() : "";
    CException exception = CXmlManipulator::CreateXmlErrorException(message, nullptr, nullptr);
    std::string file, reason;
    long line = 0;
    size_t begin = 0;
    while (begin < text.size() && (file.empty() || reason.empty()))
    {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        std::string current = text.substr(begin, end - begin);
        begin = end + 1;
        static const std::string place = "runtime error: file ";
        if (current.compare(0, place.size(), place) == 0)
        {
            const size_t element = current.rfind(" element ");
            const size_t at = current.rfind(" line ", element);
            if (file.empty() && at != std::string::npos && at >= place.size())
            {
                file = current.substr(place.size(), at - place.size());
                line = std::strtol(current.c_str() + at + 6, nullptr, 10);
            }
            continue;
        }
        if (current.find_first_not_of(" \t\r") == std::string::npos || !reason.empty())
            continue;
        // The leading word is cut only if it starts with xslt and has no blank before the colon:
        // "xsltCopy: bad node" becomes "bad node", while "xslt run failed: bad node" stays as it
        // is.
        const size_t colon = current.find(": ");
        if (colon != std::string::npos && current.compare(0, 4, "xslt") == 0 && current.find_first_of(" \t") > colon)
            current.erase(0, colon + 2);
        reason = current;
    }
    if (!file.empty())
    {
        exception.SetLocationFile(XString(file.c_str()));
        if (line > 0)
            exception.SetLocationLine(line);
    }
    if (!reason.empty())
        exception.SetDynamicParam(XString(kReasonParam), XString(reason.c_str()));
    VK_THROW_EXCEPTION(exception);
}
} // namespace

// ---- initialiser --------------------------------------------------------------------------

CXsltManipulatorInniter::CXsltManipulatorInniter()
{
    // libxml2 first, so that its start-up object outlives this one.
    CXmlManipulatorInniter::Instance();
    g_previousEntityLoader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(reinterpret_cast<xmlExternalEntityLoader>(&xmlExternalEntityLoaderFce));
    // The library's loader must be read before the next call replaces it; read afterwards it would
    // be RestrictedDocLoader itself, which would then call itself without end.
    g_libraryDocLoader = xsltDocDefaultLoader;
    xsltSetLoaderFunc(&RestrictedDocLoader);
    g_readOnlyPrefs = MakePrefs(false);
    g_writingPrefs = MakePrefs(true);
    // Contexts that get no preferences of their own fall back to the read-only set;
    // TransformXmlHelper chooses a set for each run.
    xsltSetDefaultSecurityPrefs(g_readOnlyPrefs);
    xsltSetGenericErrorFunc(nullptr, &CXmlManipulatorInniter::xmlGenericErrorHandler);
}

CXsltManipulatorInniter::~CXsltManipulatorInniter()
{
    // The default is withdrawn before the sets are freed, so that libxslt is not left pointing at
    // released memory.
    xsltSetDefaultSecurityPrefs(nullptr);
    xsltFreeSecurityPrefs(g_readOnlyPrefs);
    xsltFreeSecurityPrefs(g_writingPrefs);
    g_readOnlyPrefs = g_writingPrefs = nullptr;
    xsltCleanupGlobals();
    {
        std::lock_guard<std::mutex> guard(g_exsltLock);
        g_exsltRegistered = false;
    }
    // A null argument puts libxslt's built-in loader back in place.
    xsltSetLoaderFunc(nullptr);
    xmlSetExternalEntityLoader(g_previousEntityLoader);
    m_fileAccessManagers.clear();
}

CXsltManipulatorInniter& CXsltManipulatorInniter::Instance()
{
    return TXsltInniterHolder::Instance();
}

IFileAccessManager& CXsltManipulatorInniter::GetSharedFileAccessManager()
{
    // The last manager in the list is the current one. An empty list and a null entry raise
    // different messages, as the second means that somebody did supply a manager, but a null one.
    if (m_fileAccessManagers.empty())
        VK_THROW_EXCEPTION_MSG("Trying to use FileAccessManager without previous initialization");
    if (!m_fileAccessManagers.back())
        VK_THROW_EXCEPTION_MSG("Can't open GFS file when FileAccessManager is NULL");
    return *m_fileAccessManagers.back();
}

// Tries the current file-access manager first and then, for disk paths, the disk itself. It is
// called from C code, so no exception may leave it: each is kept in the carrier and the parser
// gets null, with the original raised later by the loading or transforming method.
xmlParserInput* xmlExternalEntityLoaderFce(const char* url, const char* /*id*/, xmlParserCtxt* context)
{
    try
    {
        CFilePath path{XString(url)};
        // The folder check comes before the manager is asked, so a disk path outside the scope is
        // refused even if a manager could have served it.
        if (IsDiskPath(path))
            CDiskReadScope::CheckDiskRead(path);
        CXsltManipulatorInniter& inniter = CXsltManipulatorInniter::Instance();
        XAbstractFile file;
        const bool managed = !inniter.m_fileAccessManagers.empty();
        if (managed)
        {
            try
            {
                file = inniter.GetSharedFileAccessManager().OpenFileForRead(path);
            }
            catch (...)
            {
                // A plain or "file" path may still be read from the disk below.
                if (!IsDiskPath(path))
                    throw;
            }
        }
        if (!file || !file->IsOpen())
        {
            // With a manager on the stack its handler for the prefix answered: the file is not there.
            if (!IsDiskPath(path) && managed)
                VK_THROW_EXCEPTION_MSG("External resource [%ts] not found", path);
            if (!IsDiskPath(path))
                VK_THROW_EXCEPTION_MSG("External resource [%ts] refused: no handler serves the prefix [%ts]", path,
                                       path.GetUriPrefix());
            file = CDiskFile::CreateDiskFile(path, CAbstractFile::enmRead);
        }
        // A disk file that can't be opened is recorded as an ordinary library error, not as an
        // exception, so the parser carries on with its own handling of a missing entity.
        if (!file || !file->IsOpen())
        {
            CXmlManipulatorInniter::Instance()->AttachError(
                XString(String::CSmartStringFormat::FromFormat("failed to load external entity \"%s\"", url)));
            return nullptr;
        }
        XString bytes = file->ReadAsTextFile();
        // The buffer takes its own copy of the bytes, which lets the local string go when this
        // function returns while the parser is still reading.
        xmlParserInputBufferPtr buffer =
            xmlParserInputBufferCreateMem(bytes.GetString(), int(bytes.GetLength()), XML_CHAR_ENCODING_UTF8);
        if (!buffer)
            return nullptr;
        xmlParserInputPtr input = xmlNewIOInputStream(context, buffer, XML_CHAR_ENCODING_UTF8);
        if (!input)
        {
            xmlFreeParserInputBuffer(buffer);
            return nullptr;
        }
        // The URL names the input, so that its own relative references resolve against it.
        input->filename = reinterpret_cast<const char*>(xmlStrdup(BAD_CAST url));
        return input;
    }
    catch (...)
    {
        Xml::CCallbackExceptionCarrier::Keep(std::current_exception());
        return nullptr;
    }
}

// ---- stylesheet ---------------------------------------------------------------------------

CXsltManipulator::CXsltManipulator() : m_stylesheet(nullptr)
{
    CXsltManipulatorInniter::Instance();
}

CXsltManipulator::~CXsltManipulator()
{
    Close();
}

void CXsltManipulator::Close()
{
    // Freeing a stylesheet also frees the document it was compiled from. The null assignment makes
    // repeated calls harmless, and the allowed folders are kept for the next load.
    if (m_stylesheet)
        xsltFreeStylesheet(m_stylesheet);
    m_stylesheet = nullptr;
}

XString CXsltManipulator::GetLibraryVersion()
{
    return XString(LIBXSLT_DOTTED_VERSION);
}

bool CXsltManipulator::LoadFromFile(CFilePath path)
{
    Close();
    if (path.HasUriPrefix() && path.GetUriPrefix() != "file")
        return LoadFromFile(CXsltManipulatorInniter::Instance().GetSharedFileAccessManager().OpenFileForRead(path),
                            path);
    // A missing or empty file is reported as false before mapping, since a mapping of zero bytes
    // can't be made. The mapped data has no terminating null, hence the explicit size below.
    if (!CFileHelper::CheckIfFileExists(path) || CFileHelper::GetFileSize(path) == 0)
        return false;
    CMemoryMappedFile mapped(path);
    return LoadFromBuffer(mapped.GetMemMappedDataNotTerminatedByNull(), mapped.GetSize(), path);
}

bool CXsltManipulator::LoadFromFile(CAbstractFile& file, CFilePath path)
{
    Close();
    if (!file.IsOpen())
        VK_THROW_EXCEPTION_MSG("Can't load XsltManipulator from not opened AbstractFile");
    const char* data = nullptr;
    // The length passed on is what Read returned, which may be less than the size asked for.
    size_t length = file.Read(&data, file.GetSize());
    return LoadFromBuffer(data, length, path);
}

bool CXsltManipulator::LoadFromFile(XAbstractFile file, CFilePath path)
{
    if (!file)
        return false;
    return LoadFromFile(*file, path);
}

void CXsltManipulator::AddAllowedReadFolder(CFilePath folder)
{
    // The list is read afresh at the start of each compile and each run. A folder needed by
    // xsl:include or xsl:import must therefore be added before loading; one added later still
    // counts for document().
    m_allowedFolders.push_back(folder);
}

std::vector<CFilePath> CXsltManipulator::ReadFolders() const
{
    std::vector<CFilePath> folders;
    if (!m_ownFolder.IsEmpty())
        folders.push_back(m_ownFolder);
    for (const CFilePath& folder : m_allowedFolders)
        if (!folder.IsEmpty() && IsDiskPath(folder))
            folders.push_back(folder);
    return folders;
}

bool CXsltManipulator::LoadFromBuffer(const char* data, size_t length, CFilePath path)
{
    // The old stylesheet is dropped first and m_stylesheet is set again only after every check has
    // passed, so a failed load leaves the object without a stylesheet and a later transformation
    // raises.
    Close();
    CXsltManipulatorInniter::Instance();
    RegisterExsltExtensions();
    CXmlManipulator document;
    if (!document.LoadFromBuffer(data, length, path))
        return false;
    // A stylesheet from the disk may read its neighbours; one from elsewhere only the named folders.
    m_ownFolder = !path.IsEmpty() && IsDiskPath(path) ? CFilePath(XString(ResolvedDiskPath(path.GetPath()).c_str()))
                                                      : CFilePath();
    xsltStylesheetPtr stylesheet = nullptr;
    {
        // Included and imported stylesheets are read while libxslt compiles, so the scope has to
        // surround this call. It ends with the block, before errors are raised.
        CDiskReadScope reads(ReadFolders());
        CXmlManipulatorInniter::CEngineScope scope;
        stylesheet = xsltParseStylesheetDoc(document.GetDocument());
    }
    if (stylesheet)
        document.DetachXmlDom(); // the stylesheet owns its document now
    // Checked even when a stylesheet came back, because a failure kept by a callback need not make
    // libxslt return null. The stylesheet is freed before either throw, and the carried exception
    // goes first as it holds the original cause.
    if (Xml::CCallbackExceptionCarrier::HasException() || CXmlManipulator::ExistsExceptionToThrow())
    {
        if (stylesheet)
            xsltFreeStylesheet(stylesheet);
        Xml::CCallbackExceptionCarrier::RethrowIfAny();
        CXmlManipulator::ThrowXmlErrorExceptionIfExists();
    }
    if (!stylesheet)
        CXmlManipulator::ThrowXmlErrorException(
            "XsltManipulator, parsing stylesheet document failed, xsltParseStylesheetDoc returns NULL\n", nullptr);
    m_stylesheet = stylesheet;
    return true;
}

bool CXsltManipulator::LoadFromBuffer(XString text, CFilePath path)
{
    return LoadFromBuffer(text.GetString(), text.GetLength(), path);
}

// Returns a result document that the caller must free or hand on, or null if there is none.
// Failures are looked for from the most to the least specific: a carried exception, a recorded XML
// exception, then plain error messages.
xmlDoc* CXsltManipulator::TransformXmlHelper(CXmlManipulator& document, const String::mapString& parameters) const
{
    if (!m_stylesheet)
        VK_THROW_EXCEPTION_MSG("Can't execute transformation on non-initialized XSLT manipulator");
    if (!VK_CHECK(document.IsDocumentCreated(), "TransformXmlHelper"))
        return nullptr;
    CXmlManipulatorInniter* inniter = CXmlManipulatorInniter::Instance();
    inniter->BeginCheckedOperation();
    xsltTransformContextPtr context = xsltNewTransformContext(m_stylesheet, document.GetDocument());
    if (!context)
        CXmlManipulator::ThrowXmlErrorException("XsltManipulator, failed to allocate XSLT context", nullptr);
    xsltSetTransformErrorFunc(context, nullptr, &CXmlManipulatorInniter::xmlGenericErrorHandler);
    xsltSetCtxtSecurityPrefs(m_allowFileWrites ? g_writingPrefs : g_readOnlyPrefs, context);
    // SaxonLineNumber reads this pointer back to find the line table of the document. It is
    // borrowed, and the context that holds it is freed before this method returns.
    context->_private = &document;
    // Registered on the context, this function takes precedence over the module function of the
    // same name, which SaxonLineNumber can still look up and call.
    xsltRegisterExtFunction(context, BAD_CAST "line-number", kSaxonUri, &SaxonLineNumber);

    std::vector<const char*> parameterArray;
    // Names and values alternate up to a null name, so three parameters fill eight slots with the
    // two nulls. The pointers belong to the strings in parameters. libxslt evaluates each value as
    // an XPath expression: a literal needs its own quotes, as in 'abc', while a bare abc selects
    // child elements.
    parameterArray.reserve(parameters.size() * 2 + 2);
    for (const auto& entry : parameters)
    {
        parameterArray.push_back(entry.first.GetString());
        parameterArray.push_back(entry.second.GetString());
    }
    parameterArray.push_back(nullptr);
    parameterArray.push_back(nullptr);

    xmlDocPtr result = nullptr;
    {
        CDiskReadScope reads(ReadFolders());
        CXmlManipulatorInniter::CEngineScope scope;
        result = xsltApplyStylesheetUser(m_stylesheet, document.GetDocument(), parameterArray.data(), nullptr, nullptr,
                                         context);
    }
    // The result doesn't belong to the context, so the context can go now, which spares each of
    // the failure branches below from freeing it.
    xsltFreeTransformContext(context);

    if (Xml::CCallbackExceptionCarrier::HasException())
    {
        if (result)
            xmlFreeDoc(result);
        // The library's own messages about the stopped run are discarded here, so that the
        // exception from the callback is what the caller sees.
        inniter->ResetException();
        inniter->GetAndResetErrors();
        Xml::CCallbackExceptionCarrier::RethrowIfAny();
    }
    if (CXmlManipulator::ExistsExceptionToThrow())
    {
        if (result)
            xmlFreeDoc(result);
        CXmlManipulator::ThrowXmlErrorExceptionIfExists();
    }
    if (inniter->HasError())
    {
        if (result)
            xmlFreeDoc(result);
        ThrowTransformationError("XsltManipulator, error during xsltApplyStylesheetUser.");
    }
    return result;
}

XmlManipulator CXsltManipulator::TransformXml(CXmlManipulator& document, const String::mapString& parameters) const
{
    xmlDocPtr result = TransformXmlHelper(document, parameters);
    if (!result)
        return XmlManipulator();
    return XmlManipulator(new CXmlManipulator(result));
}

XString CXsltManipulator::TransformXmlToNonXml(CXmlManipulator& document, const String::mapString& parameters) const
{
    xmlDocPtr result = TransformXmlHelper(document, parameters);
    if (!result)
        return String::NullString();
    // A result without any node gives the null string, the same answer as no result at all, so
    // callers can't tell the two apart.
    if (!result->children)
    {
        xmlFreeDoc(result);
        return String::NullString();
    }
    xmlChar* text = nullptr;
    int length = 0;
    // Serialising with the stylesheet applies its xsl:output settings, such as the text method,
    // encoding and indentation.
    xsltSaveResultToString(&text, &length, result, m_stylesheet);
    xmlFreeDoc(result);
    if (!text)
        return String::NullString();
    XString output(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return output;
}

bool CXsltManipulator::TransformXmlToNonXmlFile(CFilePath output, CXmlManipulator& document,
                                                const String::mapString& parameters) const
{
    xmlDocPtr result = TransformXmlHelper(document, parameters);
    if (!result)
        return false;
    xmlChar* text = nullptr;
    int length = 0;
    // Success with a null text means empty output, which is written as an empty file. A failed
    // serialisation skips the write, so the target keeps its old content, and ends in the
    // exception below.
    int serialised = xsltSaveResultToString(&text, &length, result, m_stylesheet);
    xmlFreeDoc(result);
    // Written through a temporary file renamed over the target; a failed write raises.
    bool written =
        serialised == 0 && CFileHelper::SaveBufferToFile(output, text ? reinterpret_cast<const char*>(text) : "",
                                                         (unsigned long)(text ? length : 0));
    // The text is released before the possible throw, which would otherwise leak it.
    if (text)
        xmlFree(text);
    if (!written)
        VK_THROW_EXCEPTION_MSG("XsltManipulator, writing the transformation result to [%ts] failed", output);
    return true;
}
} // namespace Velkor
