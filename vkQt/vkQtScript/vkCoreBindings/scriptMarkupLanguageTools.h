#pragma once

// The global "MLTools": YAML and XML conversions, XSLT transformations with string parameters,
// merging and splitting XML files, XPath reads from XML and YAML files and in-place rewrites of an
// XML file.

#include "vkCore/vkFileSystem/file/abstractFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <QObject>
#include <QScriptValue>
#include <QScriptable>
#include <QStringList>
#include <QVariantMap>

#include <map>
#include <memory>
#include <string>

class QScriptEngine;

namespace Velkor
{
class CXsltManipulator;

namespace QtScript
{
class CMarkupLanguageToolsPrototype : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    CMarkupLanguageToolsPrototype();
    ~CMarkupLanguageToolsPrototype() override;
    static void RegisterPrototype(QScriptEngine* engine);

    // Opened through the calling engine's "FileAccessManagerSupport" when it has one, else from disk.
    XAbstractFile LoadCorrectFile(CFilePath path) const;

public slots:
    void ConvertYamlToXml(QString strInputFileName, QString strOutputFileName);
    void ConvertXmlToYaml(QString strInputFileName, QString strOutputFileName);
    // For a script that goes on without a file it can't convert: { failure, line }, the failure's
    // message (empty when the conversion succeeded) and its line in the input (0 where it has none),
    // instead of a script error, which would end the script's run.
    QVariantMap TryConvertYamlToXml(QString strInputFileName, QString strOutputFileName);
    // Every parameter reaches the stylesheet as a string; the output is written only when the
    // transformation succeeded (an empty result gives an empty file).
    void XslTransformation(QString strInputFileName, QString strXsltFileName, QString strOutputFilename,
                           QVariantMap mapParams = QVariantMap());
    // For a script that names its own input: the failure (empty when the output was written)
    // instead of a script error; a failed run of the stylesheet is "XSLT file [PATH:LINE]: reason".
    QString TryXslTransformation(QString strInputFileName, QString strXsltFileName, QString strOutputFilename,
                                 QVariantMap mapParams = QVariantMap());
    void XmlMergeFiles(QStringList lstInputXmlFiles, QString strOutputFile);
    // An array of "CTemporaryFile" objects, one per child element of the root.
    QScriptValue XmlSplitFile(QString strInputFile);
    QString XmlReadValue(QString strInputFileName, QString strXpath);
    // Each property's XPath is replaced by its value (the root's namespace prefixes available).
    void XmlReadValues(QString strInputFileName, QScriptValue varParams);
    // For a script that goes on without a document it can't read: the failure's message (empty
    // when the values were read) instead of a script error, which would end the script's run.
    QString TryXmlReadValues(QString strInputFileName, QScriptValue varParams);
    void YamlReadValues(QString strInputFileName, QScriptValue varParams);
    void MergeTagsInXml(QString strInputFileName, QString strXPathMergeElements, QString strUuidAttribute = "uuid",
                        bool bMoveEncapsulerElement = false);
    void RemoveElements(QString strInputFileName, QString strXpathToElementsToRemove);
    void RemoveElementsAndMoveChildren(QString strInputFileName, QString strXpathToElementsToRemove);

private:
    // Each property's XPath replaced by its value; the message when the file can't be opened, and
    // a parse failure raised.
    static QString ReadXmlValues(const QString& strInputFileName, QScriptValue& varParams);
    // The parsed stylesheet of the file's text: an import runs its stylesheets once per source,
    // and parsing them again each time took half of each run. Keyed by path and text, so a file
    // rewritten between runs is parsed again; a few distinct texts are kept.
    const CXsltManipulator& Stylesheet(const CFilePath& path);
    // Runs the stylesheet: the run's failure in the user's terms, empty when the output was
    // written; other failures (input, stylesheet, output) throw, naming their file.
    QString Transform(const QString& inputName, const QString& stylesheetName, const QString& outputName,
                      const QVariantMap& mapParams);
    std::map<std::string, std::unique_ptr<CXsltManipulator>> m_stylesheets;
};
} // namespace QtScript
} // namespace Velkor
