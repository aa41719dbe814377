#pragma once

// The script classes "CAstMergeRules", "CPhpManipulator" and "CProgramAnnotationsDetector". A
// script object is a variant object holding the shared pointer to its native object, so the
// native object goes when the engine collects the last script object holding it.

#include "vkLibraries/vkProgramParser2/ast/compareAndMerge/astMerge.h"
#include "vkLibraries/vkProgramParser2/fileManipulator/fileManipulator.h"
#include "vkLibraries/vkProgramParser2/utils/programAnnotationsDetector.h"

#include <QObject>
#include <QScriptable>
#include <QScriptValue>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QScriptContext;
class QScriptEngine;

namespace ProgramParser2
{
namespace QtScript
{
typedef QSharedPointer<ProgramParser2::CAstMergeRules> QPtrMergeRules;
typedef QSharedPointer<ProgramParser2::CPhpFileManipulator> QPtrPhpManipulator;
typedef QSharedPointer<ProgramParser2::CProgramAnnotationsDetector> QPtrProgramAnnotationsDetector;

class CAstMergeRulesPrototype : public QObject, protected QScriptable
{
    Q_OBJECT
public:
    enum TenmMergeRuleAction
    {
        RULE_MERGE = 0,
        RULE_KEEP = 1,
        RULE_SKIP = 2,
        RULE_UNDEFINED = 3
    };
    Q_ENUM(TenmMergeRuleAction)

    explicit CAstMergeRulesPrototype(QObject* parent = nullptr) : QObject(parent) {}

    static void RegisterPrototype(QScriptEngine* engine);
    static QScriptValue constructor(QScriptContext* context, QScriptEngine* engine);

public slots:
    void SetDefaultRule(int enmWhenMissing, int enmWhenExcess, int enmWhenDifferent, int enmWhenEqual);
    void AddRuleByName(bool bIfMatchResult, QString strName, int enmWhenMissing, int enmWhenExcess,
                       int enmWhenDifferent, int enmWhenEqual);
    void AddRuleByType(bool bIfMatchResult, QString strType, int enmWhenMissing, int enmWhenExcess,
                       int enmWhenDifferent, int enmWhenEqual);
    void AddRuleByTypeName(bool bIfMatchResult, QString strType, QString strName, int enmWhenMissing, int enmWhenExcess,
                           int enmWhenDifferent, int enmWhenEqual);
    void AddRuleByTypeNameNamespace(bool bIfMatchResult, QString strType, QString strName, QString strNamespace,
                                    int enmWhenMissing, int enmWhenExcess, int enmWhenDifferent, int enmWhenEqual);
    void AddParentTypeRuleByType(bool bIfMatchResult, QString strParentType, QString strType, int enmWhenMissing,
                                 int enmWhenExcess, int enmWhenDifferent, int enmWhenEqual);
    void SetDeepHashForElement(QString strFullElementName);
    void ClearRules();

private:
    // The rules of the object the call is made on; null after a script TypeError naming the method.
    CAstMergeRules* ThisRules(const char* method);
};

class CPhpManipulatorPrototype : public QObject, protected QScriptable
{
    Q_OBJECT
public:
    explicit CPhpManipulatorPrototype(QObject* parent = nullptr) : QObject(parent) {}

    static void RegisterPrototype(QScriptEngine* engine);
    static QScriptValue constructor(QScriptContext* context, QScriptEngine* engine);

public slots:
    bool ParseSourceFile(QString strFilePath);
    // A parse failure gives false instead of an error; GetLastFailure names it, file and line.
    bool TryParseSourceFile(QString strFilePath);
    QString GetLastFailure();
    // The statements the last parse passed over, each "message (file:line)".
    QStringList GetSkippedStatements();
    QStringList GetNotDocComments();
    // Promoted constructor parameters with attributes declared as properties too (their number).
    int DeclarePromotedProperties();
    bool SaveSourceFile(QString strFilePath);
    bool LoadAstFile(QString strFilePath);
    // The syntax-tree XML without the modified flags.
    bool SaveAstFile(QString strFilePath);
    // A source the syntax-tree document can't hold gives false instead of an error; GetLastFailure
    // names it, file and line.
    bool TrySaveAstFile(QString strFilePath);
    bool UnitTestSaveAstFile(QString strFilePath, bool bSaveModifiedFlags = false);
    bool UnitTestSaveSourceFile(QString strFilePath);
    void InvalidateAllElements();
    void RemoveAllWhitespaces();
    void RemoveAllGenerableContent();
    void OptimizeAstTree();
    void UnoptimizeAstTree();
    void ReformatAst(bool bModifiedElementsOnly, int nMaximumCharsOnRow = 80, QString strDefaultNewLine = "\n",
                     QString strDefaultIndent = "  ");
    // Merges the source manipulator's tree into this one's.
    bool MergeWithAst(QScriptValue phpFileSource, QScriptValue mergeRules);
    void RegisterDefaultNamespaceForAnnotations(QString strNamespace, QString strAnnotations);

private:
    CPhpFileManipulator* ThisManipulator(const char* method);
};

class CProgramAnnotationsDetectorPrototype : public QObject, protected QScriptable
{
    Q_OBJECT
public:
    explicit CProgramAnnotationsDetectorPrototype(QObject* parent = nullptr) : QObject(parent) {}

    static void RegisterPrototype(QScriptEngine* engine);
    static QScriptValue constructor(QScriptContext* context, QScriptEngine* engine);

public slots:
    void InsertStopMarks(QString strStopMarks);
    void InsertSearchedAnnotations(QString strSearchedAnnotation);
    void RegisterDefaultNamespaceForAnnotations(QString strNamespaceOrAlias, QString strAnnotations);
    bool ScanFile(QString strFilePath);
    // The parse failure that ended the last scan, file and line named; empty when none did.
    QString GetScanFailure();
    QStringList GetNotDocComments();
    void SetMaximumScanLength(int nScanLength);

private:
    CProgramAnnotationsDetector* ThisDetector(const char* method);
};
} // namespace QtScript
} // namespace ProgramParser2

Q_DECLARE_METATYPE(ProgramParser2::QtScript::QPtrMergeRules)
Q_DECLARE_METATYPE(ProgramParser2::QtScript::QPtrPhpManipulator)
Q_DECLARE_METATYPE(ProgramParser2::QtScript::QPtrProgramAnnotationsDetector)
