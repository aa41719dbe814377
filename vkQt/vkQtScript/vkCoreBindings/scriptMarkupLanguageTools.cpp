/*
 * Gives scripts a global object that converts between YAML and XML, runs XSLT stylesheets, and
 * merges, splits, queries and edits XML files. Most operations load a whole document, work on it
 * in memory and save it at the end. Several come in two forms over one shared private method: a
 * plain slot that raises a script error, and a "Try" slot that returns the failure as data so the
 * script can go on. In the shared methods an empty string means success, a returned text is an
 * expected failure, and an exception is everything else. Parsed stylesheets are the state kept
 * between calls, in m_stylesheets.
 */
#include "vkQt/vkQtScript/vkCoreBindings/scriptMarkupLanguageTools.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/file/diskFile.h"
#include "vkCore/vkFileSystem/fileAccessManager/fileAccessManager.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkFileSystem/helpers/pathConstantsHelper.h"
#include "vkCore/vkFileSystem/helpers/temporaryFiles.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkCore/vkString/nullInteger.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorInternals.h"
#include "vkCore/vkXmlManipulator/XmlTransformations.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"
#include "vkCore/vkYamlManipulator/YamlToXmlConvertor.h"
#include "vkQt/vkQtScript/qtScriptHelper.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptBindingSupport.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptFileAccessManager.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptTemporaryFiles.h"

#include <QScriptContext>
#include <QScriptEngine>
#include <QScriptValueIterator>

#include <libxml/tree.h>

#include <string>

namespace Velkor
{
namespace QtScript
{
namespace
{
// A path of the script with its constants replaced ("$" marks are refused).
CFilePath ScriptPath(const QString& text)
{
    return CFilePath(CPathConstantsHelper::ReplaceFilePathConstants(FromScript(text)));
}

void Save(const CXmlManipulator& document, const CFilePath& path)
{
    if (!document.SaveToFile(path))
        VK_THROW_EXCEPTION_MSG("Can't save XML file [%ts]", path);
}

// Whether the text names the file as a whole value: "[name]", or "[name, ..." or "[uri: name..." as
// the readers' reasons do; a longer name that holds this one (the output "in.yml.xml" beside the
// input "in.yml", say) is another file.
bool NamesFile(const std::string& text, const std::string& name)
{
    // std::string::find matches an empty name at every position, so it has to be ruled out first.
    if (name.empty())
        return false;
    // True when `mark` stands directly before position `at`; the size test comes first because the
    // subtraction would wrap around near the start of the text.
    const auto endsWith = [&text](size_t at, const std::string& mark) {
        return at >= mark.size() && text.compare(at - mark.size(), mark.size(), mark) == 0;
    };
    // All occurrences are tried, since the first may be part of a longer name. With the name
    // "in.yml" and the text "[in.yml.xml] from [in.yml]", the first match is followed by ".xml"
    // and refused, the second by "]" and accepted.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
    {
        const size_t end = at + name.size();
        // `end` is at most the text's size, which compare accepts as a start position, so a name
        // at the very end simply does not match.
        if ((endsWith(at, "[") || endsWith(at, "[uri: ")) &&
            (text.compare(end, 1, "]") == 0 || text.compare(end, 2, ", ") == 0))
            return true;
    }
    return false;
}

// Converts the input file of the script into its output file; a failure names the input once and
// says why (a failed write names the output in its reason). A reason placed in the input names its
// place there first, as [file:line], so that a long path does not push the line out of sight. The
// output is mostly the script's own temporary, which the user never sees.
void ConvertFile(const QString& inputName, const QString& outputName, bool (*convert)(CFilePath, CFilePath),
                 const char* from, const char* to)
{
    // Both paths are resolved before the try block, so a refused path constant is reported in its
    // own words and not as a failed conversion.
    const CFilePath input = ScriptPath(inputName);
    const CFilePath output = ScriptPath(outputName);
    bool converted = false;
    try
    {
        converted = convert(input, output);
    }
    catch (CException& e)
    {
        // The reason is copied before SetMessageFmt replaces the message it comes from.
        const XString reason = e.GetMessage();
        // A std::string must not be built from a null pointer, so a path without text becomes an
        // empty one, which then matches neither the place nor the reason.
        const std::string inputPath = input.GetAsString().GetString() ? input.GetAsString().GetString() : "";
        const XString placeFile = e.GetLocationFile();
        // The place counts as the input only when its file is exactly the path text used for the
        // conversion, after its constants were replaced.
        const bool placedInInput =
            !inputPath.empty() && !placeFile.IsNullOrEmpty() && inputPath == placeFile.GetString();
        if (NamesFile(reason.GetString() ? reason.GetString() : "", inputPath))
        {
            e.SetMessageFmt(XString("Can't convert %s file to %s: %ts"), from, to, reason);
            // The words name the input and its line already.
            if (placedInInput)
            {
                e.SetLocationFile(XString(""));
                e.SetLocationLine(0);
            }
        }
        else if (placedInInput)
        {
            e.SetMessageFmt(XString("Can't convert %s file [%ts] to %s: %ts"), from,
                            PlaceText(input.GetAsString(), e.GetLocationLine()), to, reason);
            // Cleared only after the message has taken the line from it; from here on the place
            // stands in the message alone.
            e.SetLocationFile(XString(""));
            e.SetLocationLine(0);
        }
        else
            e.SetMessageFmt(XString("Can't convert %s file [%ts] to %s: %ts"), from, input, to, reason);
        // The catch is by non-const reference and the rethrow has no operand, so the same
        // exception object goes on with its new message and its other data.
        throw;
    }
    // The converter returned false without an exception, so there is no reason to quote and both
    // files are named instead.
    if (!converted)
        VK_THROW_EXCEPTION_MSG("Can't convert %s file [%ts] to %s file [%ts]", from, input, to, output);
}

// Loads the script's XML file, changes the document and saves it over the file.
template <class Change>
void RewriteXml(const QString& fileName, Change change)
{
    // The change is any callable that takes the document by reference.
    const CFilePath path = PathFromScript(fileName);
    CXmlManipulator document;
    if (!document.LoadFromFile(path))
        VK_THROW_EXCEPTION_MSG("Error loading XML file [%ts]", path);
    // Saving comes last, so an exception thrown by the change leaves the file on disk as it was.
    change(document);
    Save(document, path);
}

// A failed run of a stylesheet in the user's terms: the place in the stylesheet (the stylesheet
// itself when libxslt names none) and libxslt's words; the whole report goes to the log.
QString TransformationFailure(const CException& e, const CFilePath& stylesheet)
{
    // The trace is logged here because the returned text keeps only the place and the reason.
    VK_TRACE(MessageCenter::g_channelLog, "%ts\n", e.GetTraceData());
    const XString file = e.GetLocationFile();
    const XString place = PlaceText(file.IsNullOrEmpty() ? stylesheet.GetAsString() : file, e.GetLocationLine());
    // The reason parameter holds the bare words; the full message is the fallback when it is
    // missing or empty.
    XString reason = e.GetDynamicParam(XString(kReasonParam));
    if (reason.IsNullOrEmpty())
        reason = e.GetMessage();
    // The result is never empty, which Transform's callers depend on to tell a failure from
    // success. Both values go into one arg call, so a "%2" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral("XSLT file [%1]: %2")
        .arg(QString::fromUtf8(place.GetString()), QString::fromUtf8(reason.GetString()));
}

QString NotOpened(const CFilePath& path)
{
    return QStringLiteral("XML file [%1] not found or can't be opened.").arg(path.GetAsQString());
}
} // namespace

// Defaulted here, where CXsltManipulator is a complete type: deleting one through a unique_ptr, as
// the stylesheet cache has to, needs its definition.
CMarkupLanguageToolsPrototype::CMarkupLanguageToolsPrototype() = default;
CMarkupLanguageToolsPrototype::~CMarkupLanguageToolsPrototype() = default;

void CMarkupLanguageToolsPrototype::RegisterPrototype(QScriptEngine* engine)
{
    // The engine owns the object and with it the cached stylesheets, which therefore last from one
    // script call to the next.
    engine->globalObject().setProperty(
        "MLTools", engine->newQObject(new CMarkupLanguageToolsPrototype(), QScriptEngine::ScriptOwnership));
}

XAbstractFile CMarkupLanguageToolsPrototype::LoadCorrectFile(CFilePath path) const
{
    // When the engine has a file access manager, that manager opens the file; otherwise it is read
    // straight from disk. Stylesheets come through here, while the XML documents are loaded by
    // path.
    const IFileAccessManager* manager = CFileAccessManagerPrototype::GetFileAccessManagerSupportFromEngine(engine());
    if (manager)
        return manager->OpenFileForRead(path);
    return CDiskFile::CreateDiskFile(path, CAbstractFile::enmRead);
}

void CMarkupLanguageToolsPrototype::ConvertYamlToXml(QString strInputFileName, QString strOutputFileName)
{
    VK_SCRIPT_VOID_SLOT(
        { ConvertFile(strInputFileName, strOutputFileName, &CYamlUtility::ConvertYamlFileToXmlFile, "YAML", "XML"); });
}

QVariantMap CMarkupLanguageToolsPrototype::TryConvertYamlToXml(QString strInputFileName, QString strOutputFileName)
{
    // The reasons name the input file; the output is the script's own.
    QVariantMap result;
    result.insert("failure", QString(""));
    result.insert("line", 0);
    const CFilePath input = ScriptPath(strInputFileName);
    try
    {
        CYamlUtility::ConvertYamlFileToXmlFile(input, ScriptPath(strOutputFileName));
    }
    catch (const CException& e)
    {
        result.insert("failure", ToScript(e.GetMessage()));
        const XString placeFile = e.GetLocationFile();
        const long line = e.GetLocationLine();
        const XString inputText = input.GetAsString();
        if (!placeFile.IsNullOrEmpty() && !inputText.IsNullOrEmpty() &&
            std::string(inputText.GetString()) == placeFile.GetString() && line > 0 && line != kNullInteger)
            result.insert("line", static_cast<int>(line));
    }
    catch (const std::exception& e)
    {
        result.insert("failure", QString::fromUtf8(e.what()));
    }
    return result;
}

void CMarkupLanguageToolsPrototype::ConvertXmlToYaml(QString strInputFileName, QString strOutputFileName)
{
    VK_SCRIPT_VOID_SLOT(
        { ConvertFile(strInputFileName, strOutputFileName, &CYamlUtility::ConvertXmlFileToYamlFile, "XML", "YAML"); });
}

// Returns the parsed stylesheet for the path, from the cache when the same path was parsed before
// with the same content. The reference points into m_stylesheets and holds only until the next
// call, which may empty the map, so it must be used at once and not stored.
const CXsltManipulator& CMarkupLanguageToolsPrototype::Stylesheet(const CFilePath& path)
{
    // The file is read on every call, even for a cached stylesheet, because its content is part of
    // the key; a hit saves the parsing, not the reading.
    XAbstractFile file = LoadCorrectFile(path);
    if (!file || !file->IsOpen())
        VK_THROW_EXCEPTION_MSG("Can't open XSLT file [%ts]", path);
    const char* data = nullptr;
    // Read sets a pointer instead of filling a buffer of this method, so `file` stays alive until
    // LoadFromBuffer has used the data.
    const size_t length = file->Read(&data, file->GetSize());
    // The key is the path, a zero byte and the content. A path can't contain a zero byte, so two
    // different pairs never give the same key. An edited stylesheet gets a new key and is parsed
    // again, and equal text under two paths is kept twice, since relative includes differ.
    std::string key(path.GetAsString().GetString());
    key.push_back('\0');
    key.append(data ? data : "", data ? length : 0);
    auto found = m_stylesheets.find(key);
    if (found != m_stylesheets.end())
        return *found->second;
    auto stylesheet = std::make_unique<CXsltManipulator>();
    // Named by its path, so that its includes and imports resolve beside it.
    if (!stylesheet->LoadFromBuffer(data, length, path))
        VK_THROW_EXCEPTION_MSG("Error loading XSLT file [%ts]", path);
    // The map holds at most 16 stylesheets: when a 17th key comes, all are dropped and the new one
    // is stored alone. This happens after the load succeeded, so a stylesheet that fails to load
    // neither enters the cache nor empties it.
    if (m_stylesheets.size() >= 16)
        m_stylesheets.clear();
    return *m_stylesheets.emplace(std::move(key), std::move(stylesheet)).first->second;
}

// Returns an empty string on success and the described failure when the run of the stylesheet
// throws. Unreadable inputs, a stylesheet that does not load and an output that can't be written
// are thrown instead, so callers have to deal with both ways.
QString CMarkupLanguageToolsPrototype::Transform(const QString& inputName, const QString& stylesheetName,
                                                 const QString& outputName, const QVariantMap& mapParams)
{
    const CFilePath input = ScriptPath(inputName);
    const CFilePath output = ScriptPath(outputName);
    const CFilePath stylesheetPath = ScriptPath(stylesheetName);
    CXmlManipulator document;
    if (!document.LoadFromFile(input))
        VK_THROW_EXCEPTION_MSG("Error loading XML file [%ts]", input);
    // Outside the try block below, so that a stylesheet which can't be loaded is not described as
    // a failed run.
    const CXsltManipulator& stylesheet = Stylesheet(stylesheetPath);
    // Every value is a string literal of XPath, whatever quotes it holds.
    String::mapString parameters;
    for (auto item = mapParams.constBegin(); item != mapParams.constEnd(); ++item)
        parameters[FromScript(item.key())] =
            XmlManipulatorInternals::MakeXPathStringLiteral(DocumentTextFromScript(item.value().toString()));
    XmlManipulator result;
    try
    {
        result = stylesheet.TransformXml(document, parameters);
    }
    catch (const CException& e)
    {
        return TransformationFailure(e, stylesheetPath);
    }
    // A result tree without an element is an empty result.
    if (result && result->IsDocumentCreated() && xmlDocGetRootElement(result->GetDocument()))
        Save(*result, output);
    else if (!CFileHelper::SaveStringToFileA(output, XString("")))
        VK_THROW_EXCEPTION_MSG("Can't write file [%ts]", output);
    return QString();
}

void CMarkupLanguageToolsPrototype::XslTransformation(QString strInputFileName, QString strXsltFileName,
                                                      QString strOutputFilename, QVariantMap mapParams)
{
    // The failure text starts with "XSLT file [...]", which completes the sentence: "Can't
    // transform XML file [in.xml] with XSLT file [s.xsl:12]: ...".
    VK_SCRIPT_VOID_SLOT({
        const QString failure = Transform(strInputFileName, strXsltFileName, strOutputFilename, mapParams);
        if (!failure.isEmpty())
            context()->throwError(QStringLiteral("Can't transform XML file [%1] with %2")
                                      .arg(ScriptPath(strInputFileName).GetAsQString(), failure));
    });
}

QString CMarkupLanguageToolsPrototype::TryXslTransformation(QString strInputFileName, QString strXsltFileName,
                                                            QString strOutputFilename, QVariantMap mapParams)
{
    // Returned failures and thrown ones both reach the script as text here; only an empty result
    // means that the output was written.
    try
    {
        return Transform(strInputFileName, strXsltFileName, strOutputFilename, mapParams);
    }
    catch (...)
    {
        return CScriptExceptionCarrier::MessageOf(std::current_exception());
    }
}

void CMarkupLanguageToolsPrototype::XmlMergeFiles(QStringList lstInputXmlFiles, QString strOutputFile)
{
    // The output gets a new root element, "merged-xml-file", and the root of each input is
    // imported into it in list order. With an empty list, the file is still written with the bare
    // root.
    VK_SCRIPT_VOID_SLOT({
        const CFilePath output = ScriptPath(strOutputFile);
        CXmlManipulator merged;
        merged.NewDocument("merged-xml-file", XmlNamespace());
        XmlElement root = merged.GetRootElement();
        for (const QString& inputText : lstInputXmlFiles)
        {
            // An input that does not load is passed over without an error, so a list may name
            // files that do not exist.
            CXmlManipulator input;
            if (!input.LoadFromFile(ScriptPath(inputText)))
                continue;
            merged.ImportSubDom(root, input.GetRootElement(), false);
        }
        Save(merged, output);
    });
}

QScriptValue CMarkupLanguageToolsPrototype::XmlSplitFile(QString strInputFile)
{
    return VK_SCRIPT_SLOT(QScriptValue(), {
        const CFilePath input = ScriptPath(strInputFile);
        CXmlManipulator document;
        if (!document.LoadFromFile(input))
            return context()->throwError(NotOpened(input));
        QScriptValue files = engine()->newArray();
        XmlElementList children = document.GetXPathAsElements("/*/*", XmlNamespaceList2());
        if (children)
        {
            for (XmlElement& child : *children)
            {
                auto* file = new QTemporaryFile(XString("tmp"), XString(".tmp"));
                // Wrapped before anything is saved: from here the engine owns the file object, so
                // an exception from Save does not leak it.
                QScriptValue wrapped = engine()->newQObject(file, QScriptEngine::ScriptOwnership);
                CXmlManipulator part;
                part.NewDocumentFromNode(document, child);
                Save(part, file->GetPath());
                CQtScriptHelper::ArrayPushItem(files, wrapped);
            }
        }
        return files;
    });
}

QString CMarkupLanguageToolsPrototype::XmlReadValue(QString strInputFileName, QString strXpath)
{
    // Uses the slot for many values with a one-property object: "value" carries the XPath in and
    // the result out.
    return VK_SCRIPT_SLOT(QString(), {
        QScriptValue parameters = engine()->newObject();
        parameters.setProperty("value", strXpath);
        XmlReadValues(strInputFileName, parameters);
        return parameters.property("value").toString();
    });
}

void CMarkupLanguageToolsPrototype::XmlReadValues(QString strInputFileName, QScriptValue varParams)
{
    // varParams is a handle to the script's own object, so although it is passed by value, the
    // results written into it are seen by the caller.
    VK_SCRIPT_VOID_SLOT({
        if (!varParams.isObject())
        {
            context()->throwError(QStringLiteral("Passed parameter isn't object with [key] = 'xpath'."));
            return;
        }
        const QString failure = ReadXmlValues(strInputFileName, varParams);
        if (!failure.isEmpty())
            context()->throwError(failure);
    });
}

QString CMarkupLanguageToolsPrototype::TryXmlReadValues(QString strInputFileName, QScriptValue varParams)
{
    if (!varParams.isObject())
        return QStringLiteral("Passed parameter isn't object with [key] = 'xpath'.");
    try
    {
        return ReadXmlValues(strInputFileName, varParams);
    }
    catch (...)
    {
        // With the trace lines that name the file and line.
        return CScriptExceptionCarrier::MessageOf(std::current_exception());
    }
}

// Replaces each property's XPath with the value it finds, so { id: "/a/@id" } becomes { id: "7" }.
// The object can't be used for a second read, because its results would be taken for expressions.
// If an expression throws, the properties before it are already replaced.
QString CMarkupLanguageToolsPrototype::ReadXmlValues(const QString& strInputFileName, QScriptValue& varParams)
{
    const CFilePath input = ScriptPath(strInputFileName);
    CXmlManipulator document;
    if (!document.LoadFromFile(input))
        return NotOpened(input);
    XmlElement root = document.GetRootElement();
    QScriptValueIterator properties(varParams);
    while (properties.hasNext())
    {
        properties.next();
        const XString expression = FromScript(properties.value().toString());
        // The namespaces come from the root element, so the prefixes in a script's expressions are
        // those known there.
        const XString value = document.GetXPathAsValue(expression.GetString(), root->GetNamespaces2());
        // A null value is stored as an empty string. Writing to a name that already exists adds no
        // property to the object being iterated.
        varParams.setProperty(
            properties.name(),
            value.IsNull() ? QString() : QString::fromUtf8(value.GetString(), static_cast<int>(value.GetLength())));
    }
    return QString();
}

void CMarkupLanguageToolsPrototype::YamlReadValues(QString strInputFileName, QScriptValue varParams)
{
    // Converts into a temporary XML file and queries that one. The temporary object is declared
    // first and stays in scope until the values have been read.
    VK_SCRIPT_VOID_SLOT({
        Velkor::CTemporaryFile converted(XString("tmp"), XString(".tmp"), String::NullString());
        const QString convertedPath = converted.GetFileName().GetAsQString();
        ConvertYamlToXml(strInputFileName, convertedPath);
        if (!CFileHelper::CheckIfFileExists(converted.GetFileName()))
            VK_THROW_EXCEPTION_MSG("Error, temporary file with transformed YML to XML doesn't exist");
        XmlReadValues(convertedPath, varParams);
    });
}

void CMarkupLanguageToolsPrototype::MergeTagsInXml(QString strInputFileName, QString strXPathMergeElements,
                                                   QString strUuidAttribute, bool bMoveEncapsulerElement)
{
    // The lambda may capture the slot's parameters by reference, because RewriteXml runs it before
    // returning.
    VK_SCRIPT_VOID_SLOT({
        RewriteXml(strInputFileName, [&](CXmlManipulator& document) {
            CXmlTransformations::MergeElementsInSingleXml(document, FromScript(strXPathMergeElements),
                                                          FromScript(strUuidAttribute), bMoveEncapsulerElement);
        });
    });
}

void CMarkupLanguageToolsPrototype::RemoveElements(QString strInputFileName, QString strXpathToElementsToRemove)
{
    // The file is written again even when the expression matches nothing, as RewriteXml saves
    // after every change that did not throw.
    VK_SCRIPT_VOID_SLOT({
        RewriteXml(strInputFileName, [&](CXmlManipulator& document) {
            CXmlTransformations::RemoveSpecificElement(document, FromScript(strXpathToElementsToRemove));
        });
    });
}

void CMarkupLanguageToolsPrototype::RemoveElementsAndMoveChildren(QString strInputFileName,
                                                                  QString strXpathToElementsToRemove)
{
    VK_SCRIPT_VOID_SLOT({
        RewriteXml(strInputFileName, [&](CXmlManipulator& document) {
            CXmlTransformations::RemoveSpecificElementAndKeepChildren(document, FromScript(strXpathToElementsToRemove));
        });
    });
}
} // namespace QtScript
} // namespace Velkor
