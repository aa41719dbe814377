/*
 * Puts three parser classes within reach of Qt Script: merge rules, a PHP source manipulator and
 * an annotations detector. A script's new runs Construct, which stores a shared pointer to a fresh
 * native object in the script object as a variant. RegisterClass gives an engine one prototype
 * QObject for a class, and the script objects of that class share it, so the slots find their
 * native object through thisObject() and not through members of their own. The slots that reach a
 * native object do it within a CScriptExceptionCarrier guard, convert strings and paths to the
 * parser's types and forward the call. RegisterPrototype must have run on an engine before its
 * scripts can name the class.
 */
#include "vkLibraries/vkProgramParser2/qtScript/parserScriptPrototypes.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/qtText.h"
#include "vkLibraries/vkProgramParser2/ast/utils/astNamespaceManager.h"
#include "vkQt/vkQtScript/qtScriptHelper.h"
#include "vkQt/vkQtScript/scriptExceptionCarrier.h"

#include <QScriptContext>
#include <QScriptEngine>

#include <sys/stat.h>

#include <algorithm>
#include <climits>

using Velkor::QtScript::CQtScriptHelper;
using Velkor::QtScript::CScriptExceptionCarrier;

namespace ProgramParser2
{
namespace QtScript
{
namespace
{
// Registers a pointer type under the name and returns its metatype id. The static is separate for
// each TPointer, so the registration runs on the first call for a type and later calls only read
// the id; a different name on a later call would have no effect.
template <class TPointer>
int MetaType(const char* name)
{
    static const int id = qRegisterMetaType<TPointer>(name);
    return id;
}
// The id this returns has to be the one QVariant::fromValue stores for the pointer, as HeldPointer
// compares the two. The Q_DECLARE_METATYPE lines in the header give the type that id, and the
// short name registered here is a further name for it.
int MergeRulesType()
{
    return MetaType<QPtrMergeRules>("QPtrMergeRules");
}
int PhpManipulatorType()
{
    return MetaType<QPtrPhpManipulator>("QPtrPhpManipulator");
}
int DetectorType()
{
    return MetaType<QPtrProgramAnnotationsDetector>("QPtrProgramAnnotationsDetector");
}

// A parsed tree lives outside the script heap, at a few hundred bytes for each byte of source.
// Telling the collector its size lets it free the trees of manipulators that a script no longer
// holds before they pile up: an import reads hundreds of sources with a manipulator each.
constexpr qint64 kTreeBytesPerSourceByte = 300;

// Tells the engine's collector about memory it cannot see, estimated from the size of the source
// on disk. A source of 10,000 bytes is reported as 3,000,000 bytes.
void ReportTreeCost(QScriptEngine* engine, const QString& path)
{
    // QScriptable::engine() is null when a slot is not running on behalf of a script, and then
    // there is no collector to inform.
    if (!engine)
        return;
    struct stat status;
    const std::string name = Velkor::PathOnDisk(String::QtToBytes(path));
    // A path that stat cannot read counts as size 0, so a missing file adds no cost and raises no
    // error of its own.
    const qint64 size = ::stat(name.c_str(), &status) == 0 ? qint64(status.st_size) : 0;
    const qint64 bytes = size * kTreeBytesPerSourceByte;
    // The product is kept in 64 bits because the engine takes an int. From 7,158,279 source bytes
    // on, 300 times the size exceeds INT_MAX (2,147,483,647), and the clamp reports INT_MAX where
    // a plain cast could give a negative cost.
    engine->reportAdditionalMemoryCost(int(std::min<qint64>(bytes, INT_MAX)));
}

// The shared pointer a script object holds, null when it holds none of that type.
template <class TPointer>
TPointer HeldPointer(const QScriptValue& value, int type)
{
    // Numbers, strings, plain objects, null and undefined are not variant objects and end here.
    // This also covers the invalid value that thisObject() gives outside a script call.
    if (!value.isVariant())
        return TPointer();
    const QVariant variant = value.toVariant();
    // The ids must be equal; no conversion is tried. A CAstMergeRules object passed where a
    // CPhpManipulator is expected therefore gives null and not a wrongly typed pointer.
    if (variant.userType() != type)
        return TPointer();
    // Returns a copy of the shared pointer, so the native object lives at least as long as the
    // caller keeps the result.
    return variant.value<TPointer>();
}

// The native object of the object a method is called on. Without one, a script call gets a
// TypeError naming class and method; a call from C++ raises.
template <class TPointer>
typename TPointer::value_type* NativeOf(QScriptContext* context, const QScriptValue& self, int type,
                                        const char* className, const char* method)
{
    // This copy ends with the function, and the caller gets a bare pointer. It stays valid during
    // the slot because the script object the slot was called on still holds its own shared
    // pointer; do not store it beyond the call.
    const TPointer pointer = HeldPointer<TPointer>(self, type);
    if (pointer)
        return pointer.data();
    // Both markers are filled in one pass and %1 is used twice, for example
    // "CAstMergeRules.ClearRules: the object is not a CAstMergeRules".
    const QString message = QString("%1.%2: the object is not a %1").arg(className, method);
    if (context)
        context->throwError(QScriptContext::TypeError, message);
    else
        VK_THROW_EXCEPTION_MSG("%s", message.toUtf8().constData());
    // throwError only records the error in the script context and returns, so control comes here
    // and the caller gets null. Callers must test for it before using the pointer.
    return nullptr;
}

// Turns a script number into a merge action, raising for one outside RULE_MERGE to RULE_UNDEFINED.
// The callers use it in the argument list of the native call, so a bad number, such as 4, raises
// before that call starts and leaves the rules as they were.
TenmResolveMergeActionType Action(int value)
{
    if (value < RULE_MERGE || value > RULE_UNDEFINED)
        VK_THROW_EXCEPTION_MSG("Invalid merge rule action [%d], expected 0 to 3", value);
    return static_cast<TenmResolveMergeActionType>(value);
}

// The shared constructor of the script classes. TNative needs a constructor without arguments, and
// arguments given to new in the script are not read.
template <class TPointer, class TNative>
QScriptValue Construct(QScriptContext* context, QScriptEngine* engine)
{
    // Without new, thisObject() is not a newly made object but whatever the function was called
    // on, often the global object, and that must not be turned into a variant.
    if (!context->isCalledAsConstructor())
        return context->throwError(QScriptContext::SyntaxError, "please use the 'new' operator");
    return CScriptExceptionCarrier::GuardFunction(context, [&] {
        const TPointer native(new TNative());
        // Places the pointer in the object that new has already made instead of making a second
        // one, so the script's object becomes an owner of the native object.
        return engine->newVariant(context->thisObject(), QVariant::fromValue(native));
    });
}

// Sets up one script class in an engine and returns its prototype. The type must be the metatype
// id of the shared pointer that the class's constructor stores, or the default prototype below is
// tied to the wrong values.
template <class TPrototype>
QScriptValue RegisterClass(QScriptEngine* engine, const char* className, int type)
{
    // With ScriptOwnership the engine deletes the prototype QObject when it is no longer
    // reachable, so no C++ code here may keep or delete it.
    QScriptValue prototype = engine->newQObject(new TPrototype(), QScriptEngine::ScriptOwnership);
    CQtScriptHelper::RegisterClassConstructor(engine, className, &TPrototype::constructor, prototype);
    // Variants of this type that C++ code creates through the engine get the prototype too, so
    // their methods work although no script ran new for them.
    engine->setDefaultPrototype(type, prototype);
    // Scripts can reach the class's Q_ENUM values through this property, as a wrapped meta-object
    // exposes its enumerators.
    prototype.setProperty("metaobject", engine->newQMetaObject(&TPrototype::staticMetaObject));
    return prototype;
}
} // namespace

// ---- CAstMergeRules -------------------------------------------------------------------------

void CAstMergeRulesPrototype::RegisterPrototype(QScriptEngine* engine)
{
    RegisterClass<CAstMergeRulesPrototype>(engine, "CAstMergeRules", MergeRulesType());
    // Inside this class the RULE_ names mean the header's own enum, 0 to 3, while Action checks
    // against the parser's TenmResolveMergeActionType. The two numberings must stay the same: a
    // script passes RULE_SKIP as 2, and Action casts that 2 to the parser's value. The class is
    // registered first because these constants are attached to it by name.
    CQtScriptHelper::AddClassProperty(engine, "CAstMergeRules", "RULE_MERGE", QScriptValue(RULE_MERGE));
    CQtScriptHelper::AddClassProperty(engine, "CAstMergeRules", "RULE_KEEP", QScriptValue(RULE_KEEP));
    CQtScriptHelper::AddClassProperty(engine, "CAstMergeRules", "RULE_SKIP", QScriptValue(RULE_SKIP));
    CQtScriptHelper::AddClassProperty(engine, "CAstMergeRules", "RULE_UNDEFINED", QScriptValue(RULE_UNDEFINED));
}

QScriptValue CAstMergeRulesPrototype::constructor(QScriptContext* context, QScriptEngine* engine)
{
    return Construct<QPtrMergeRules, CAstMergeRules>(context, engine);
}

// Must be called from within a slot, as context() and thisObject() describe the script call in
// progress. The method name serves only the error text, so pass the slot's script name.
CAstMergeRules* CAstMergeRulesPrototype::ThisRules(const char* method)
{
    return NativeOf<QPtrMergeRules>(context(), thisObject(), MergeRulesType(), "CAstMergeRules", method);
}

// The four actions keep the order missing, excess, different, equal, as in the other rule slots.
// They are plain ints here, so the compiler cannot notice two that are swapped.
void CAstMergeRulesPrototype::SetDefaultRule(int enmWhenMissing, int enmWhenExcess, int enmWhenDifferent,
                                             int enmWhenEqual)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CAstMergeRules* rules = ThisRules("SetDefaultRule"))
            rules->SetDefaultRule(Action(enmWhenMissing), Action(enmWhenExcess), Action(enmWhenDifferent),
                                  Action(enmWhenEqual));
    });
}

// Called on a wrong object, this adds no rule: ThisRules gives null and the script is left with
// the TypeError. The other rule slots behave alike.
void CAstMergeRulesPrototype::AddRuleByName(bool bIfMatchResult, QString strName, int enmWhenMissing, int enmWhenExcess,
                                            int enmWhenDifferent, int enmWhenEqual)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CAstMergeRules* rules = ThisRules("AddRuleByName"))
            rules->AddRuleByName(bIfMatchResult, String::FromQt(strName), Action(enmWhenMissing), Action(enmWhenExcess),
                                 Action(enmWhenDifferent), Action(enmWhenEqual));
    });
}

void CAstMergeRulesPrototype::AddRuleByType(bool bIfMatchResult, QString strType, int enmWhenMissing, int enmWhenExcess,
                                            int enmWhenDifferent, int enmWhenEqual)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CAstMergeRules* rules = ThisRules("AddRuleByType"))
            rules->AddRuleByType(bIfMatchResult, String::FromQt(strType), Action(enmWhenMissing), Action(enmWhenExcess),
                                 Action(enmWhenDifferent), Action(enmWhenEqual));
    });
}

void CAstMergeRulesPrototype::AddRuleByTypeName(bool bIfMatchResult, QString strType, QString strName,
                                                int enmWhenMissing, int enmWhenExcess, int enmWhenDifferent,
                                                int enmWhenEqual)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CAstMergeRules* rules = ThisRules("AddRuleByTypeName"))
            rules->AddRuleByTypeName(bIfMatchResult, String::FromQt(strType), String::FromQt(strName),
                                     Action(enmWhenMissing), Action(enmWhenExcess), Action(enmWhenDifferent),
                                     Action(enmWhenEqual));
    });
}

// Type, name and namespace are all strings, so their order in the forwarding call is the only
// thing that tells them apart.
void CAstMergeRulesPrototype::AddRuleByTypeNameNamespace(bool bIfMatchResult, QString strType, QString strName,
                                                         QString strNamespace, int enmWhenMissing, int enmWhenExcess,
                                                         int enmWhenDifferent, int enmWhenEqual)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CAstMergeRules* rules = ThisRules("AddRuleByTypeNameNamespace"))
            rules->AddRuleByTypeNameNamespace(bIfMatchResult, String::FromQt(strType), String::FromQt(strName),
                                              String::FromQt(strNamespace), Action(enmWhenMissing),
                                              Action(enmWhenExcess), Action(enmWhenDifferent), Action(enmWhenEqual));
    });
}

// The parent type comes before the type, both in the script call and in the native one.
void CAstMergeRulesPrototype::AddParentTypeRuleByType(bool bIfMatchResult, QString strParentType, QString strType,
                                                      int enmWhenMissing, int enmWhenExcess, int enmWhenDifferent,
                                                      int enmWhenEqual)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CAstMergeRules* rules = ThisRules("AddParentTypeRuleByType"))
            rules->AddParentTypeRuleByType(bIfMatchResult, String::FromQt(strParentType), String::FromQt(strType),
                                           Action(enmWhenMissing), Action(enmWhenExcess), Action(enmWhenDifferent),
                                           Action(enmWhenEqual));
    });
}

void CAstMergeRulesPrototype::SetDeepHashForElement(QString strFullElementName)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CAstMergeRules* rules = ThisRules("SetDeepHashForElement"))
            rules->SetDeepHashForElement(String::FromQt(strFullElementName));
    });
}

void CAstMergeRulesPrototype::ClearRules()
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CAstMergeRules* rules = ThisRules("ClearRules"))
            rules->ClearRules();
    });
}

// ---- CPhpManipulator ------------------------------------------------------------------------

void CPhpManipulatorPrototype::RegisterPrototype(QScriptEngine* engine)
{
    RegisterClass<CPhpManipulatorPrototype>(engine, "CPhpManipulator", PhpManipulatorType());
}

// Creates a manipulator with nothing parsed into it; a script then calls a parse or load method on
// it.
QScriptValue CPhpManipulatorPrototype::constructor(QScriptContext* context, QScriptEngine* engine)
{
    return Construct<QPtrPhpManipulator, CPhpFileManipulator>(context, engine);
}

// Gives the manipulator behind the script object, or null once a TypeError is set. The script
// class is called CPhpManipulator and the native one CPhpFileManipulator; error texts use the
// script name.
CPhpFileManipulator* CPhpManipulatorPrototype::ThisManipulator(const char* method)
{
    return NativeOf<QPtrPhpManipulator>(context(), thisObject(), PhpManipulatorType(), "CPhpManipulator", method);
}

// Parses a source into the manipulator and reports the estimated cost of the tree to the engine.
bool CPhpManipulatorPrototype::ParseSourceFile(QString strFilePath)
{
    return CScriptExceptionCarrier::GuardSlot(context(), false, [&] {
        CPhpFileManipulator* manipulator = ThisManipulator("ParseSourceFile");
        if (!manipulator)
            return false;
        const bool parsed = manipulator->ParseSourceFile(Velkor::CFilePath(String::FromQt(strFilePath)));
        // Comes after the parse and does not depend on its result, so a parse that returns false
        // is counted as well; one that raises leaves before this line. Parsing again with the same
        // manipulator reports the cost again.
        ReportTreeCost(engine(), strFilePath);
        return parsed;
    });
}

bool CPhpManipulatorPrototype::TryParseSourceFile(QString strFilePath)
{
    return CScriptExceptionCarrier::GuardSlot(context(), false, [&] {
        CPhpFileManipulator* manipulator = ThisManipulator("TryParseSourceFile");
        if (!manipulator)
            return false;
        // Differs from ParseSourceFile only in the native call, which reports a parse failure
        // through its result. The cost is still reported after such a failure.
        const bool parsed = manipulator->TryParseSourceFile(Velkor::CFilePath(String::FromQt(strFilePath)));
        ReportTreeCost(engine(), strFilePath);
        return parsed;
    });
}

QString CPhpManipulatorPrototype::GetLastFailure()
{
    return CScriptExceptionCarrier::GuardSlot(context(), QString(), [&] {
        CPhpFileManipulator* manipulator = ThisManipulator("GetLastFailure");
        return manipulator ? String::ToQtKeepNull(manipulator->GetLastFailure()) : QString();
    });
}

// Copies the native lines into a Qt list, in their order, for the script to use as an array. On a
// wrong object the list stays empty, but the script sees the TypeError instead of it.
QStringList CPhpManipulatorPrototype::GetSkippedStatements()
{
    return CScriptExceptionCarrier::GuardSlot(context(), QStringList(), [&] {
        CPhpFileManipulator* manipulator = ThisManipulator("GetSkippedStatements");
        QStringList lines;
        if (manipulator)
            for (const XString& line : manipulator->GetSkippedStatements())
                lines << String::ToQtKeepNull(line);
        return lines;
    });
}

QStringList CPhpManipulatorPrototype::GetNotDocComments()
{
    return CScriptExceptionCarrier::GuardSlot(context(), QStringList(), [&] {
        CPhpFileManipulator* manipulator = ThisManipulator("GetNotDocComments");
        QStringList lines;
        if (manipulator)
            for (const XString& line : manipulator->GetNotDocComments())
                lines << String::ToQtKeepNull(line);
        return lines;
    });
}

int CPhpManipulatorPrototype::DeclarePromotedProperties()
{
    return CScriptExceptionCarrier::GuardSlot(context(), 0, [&] {
        CPhpFileManipulator* manipulator = ThisManipulator("DeclarePromotedProperties");
        // The 0 for a wrong object comes together with a TypeError, so a script that gets 0 back
        // has had a real answer from the manipulator.
        return manipulator ? manipulator->DeclarePromotedProperties() : 0;
    });
}

bool CPhpManipulatorPrototype::SaveSourceFile(QString strFilePath)
{
    return CScriptExceptionCarrier::GuardSlot(context(), false, [&] {
        CPhpFileManipulator* manipulator = ThisManipulator("SaveSourceFile");
        // The && keeps the save from running on a null manipulator; the false then goes with the
        // TypeError already set. The load and other save slots rely on the same order.
        return manipulator && manipulator->SaveSourceFile(Velkor::CFilePath(String::FromQt(strFilePath)));
    });
}

bool CPhpManipulatorPrototype::LoadAstFile(QString strFilePath)
{
    return CScriptExceptionCarrier::GuardSlot(context(), false, [&] {
        CPhpFileManipulator* manipulator = ThisManipulator("LoadAstFile");
        return manipulator && manipulator->LoadAstFile(Velkor::CFilePath(String::FromQt(strFilePath)));
    });
}

bool CPhpManipulatorPrototype::SaveAstFile(QString strFilePath)
{
    return CScriptExceptionCarrier::GuardSlot(context(), false, [&] {
        CPhpFileManipulator* manipulator = ThisManipulator("SaveAstFile");
        // The false is fixed here, so scripts cannot ask for the modified flags through this slot.
        return manipulator && manipulator->SaveAstFile(Velkor::CFilePath(String::FromQt(strFilePath)), false);
    });
}

bool CPhpManipulatorPrototype::TrySaveAstFile(QString strFilePath)
{
    return CScriptExceptionCarrier::GuardSlot(context(), false, [&] {
        CPhpFileManipulator* manipulator = ThisManipulator("TrySaveAstFile");
        return manipulator && manipulator->TrySaveAstFile(Velkor::CFilePath(String::FromQt(strFilePath)), false);
    });
}

bool CPhpManipulatorPrototype::UnitTestSaveAstFile(QString strFilePath, bool bSaveModifiedFlags)
{
    Q_UNUSED(strFilePath);
    Q_UNUSED(bSaveModifiedFlags);
    return false;
}

bool CPhpManipulatorPrototype::UnitTestSaveSourceFile(QString strFilePath)
{
    Q_UNUSED(strFilePath);
    return false;
}

void CPhpManipulatorPrototype::InvalidateAllElements()
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CPhpFileManipulator* manipulator = ThisManipulator("InvalidateAllElements"))
            manipulator->InvalidateAllElements();
    });
}

void CPhpManipulatorPrototype::RemoveAllWhitespaces()
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CPhpFileManipulator* manipulator = ThisManipulator("RemoveAllWhitespaces"))
            manipulator->RemoveAllWhitespaces();
    });
}

void CPhpManipulatorPrototype::RemoveAllGenerableContent()
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CPhpFileManipulator* manipulator = ThisManipulator("RemoveAllGenerableContent"))
            manipulator->RemoveAllGenerableContent();
    });
}

// The script name differs from the native OptimizeAst, and UnoptimizeAstTree likewise; changing
// either slot name breaks scripts that call it.
void CPhpManipulatorPrototype::OptimizeAstTree()
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CPhpFileManipulator* manipulator = ThisManipulator("OptimizeAstTree"))
            manipulator->OptimizeAst();
    });
}

void CPhpManipulatorPrototype::UnoptimizeAstTree()
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CPhpFileManipulator* manipulator = ThisManipulator("UnoptimizeAstTree"))
            manipulator->UnoptimizeAst();
    });
}

// A script may leave out trailing arguments, since Qt's meta-object also lists the shorter forms.
// ReformatAst(true) runs with 80, a line feed and two spaces, the defaults in the header.
void CPhpManipulatorPrototype::ReformatAst(bool bModifiedElementsOnly, int nMaximumCharsOnRow,
                                           QString strDefaultNewLine, QString strDefaultIndent)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CPhpFileManipulator* manipulator = ThisManipulator("ReformatAst"))
            manipulator->ReformatAst(bModifiedElementsOnly, nMaximumCharsOnRow, String::FromQt(strDefaultNewLine),
                                     String::FromQt(strDefaultIndent));
    });
}

// The object the method is called on is the target; the first argument is the source and the
// second the rules. Script values carry no static type, so both are checked here.
bool CPhpManipulatorPrototype::MergeWithAst(QScriptValue phpFileSource, QScriptValue mergeRules)
{
    return CScriptExceptionCarrier::GuardSlot(context(), false, [&] {
        CPhpFileManipulator* manipulator = ThisManipulator("MergeWithAst");
        if (!manipulator)
            return false;
        // Both arguments are held for the call, so the engine cannot free them meanwhile.
        const QPtrPhpManipulator source = HeldPointer<QPtrPhpManipulator>(phpFileSource, PhpManipulatorType());
        const QPtrMergeRules rules = HeldPointer<QPtrMergeRules>(mergeRules, MergeRulesType());
        // One missing or mistyped argument is enough to refuse the merge, before the target is
        // touched. Swapping the two fails as well: each then has the other's metatype id, and both
        // pointers are null.
        if (!source || !rules)
        {
            const QString message =
                QString("CPhpManipulator.MergeWithAst: the arguments must be a CPhpManipulator and a CAstMergeRules");
            if (context())
                context()->throwError(QScriptContext::TypeError, message);
            else
                VK_THROW_EXCEPTION_MSG("%s", message.toUtf8().constData());
            // After throwError the lambda is still running, so this return is what keeps the null
            // pointers below from being dereferenced.
            return false;
        }
        return manipulator->MergeWithAst(*source, *rules);
    });
}

// Goes to the manipulator's namespace manager and not to the manipulator itself. The third
// argument is always a comma, the same as in the detector's method of this name, so scripts write
// both lists in one way.
void CPhpManipulatorPrototype::RegisterDefaultNamespaceForAnnotations(QString strNamespace, QString strAnnotations)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CPhpFileManipulator* manipulator = ThisManipulator("RegisterDefaultNamespaceForAnnotations"))
            manipulator->GetNamespaceManager()->RegisterDefaultNamespaceForAnnotations(
                String::FromQt(strNamespace), String::FromQt(strAnnotations), ",");
    });
}

// ---- CProgramAnnotationsDetector ------------------------------------------------------------

void CProgramAnnotationsDetectorPrototype::RegisterPrototype(QScriptEngine* engine)
{
    RegisterClass<CProgramAnnotationsDetectorPrototype>(engine, "CProgramAnnotationsDetector", DetectorType());
}

// Each new gives a detector of its own, so stop marks and searched annotations set on one script
// object do not reach another.
QScriptValue CProgramAnnotationsDetectorPrototype::constructor(QScriptContext* context, QScriptEngine* engine)
{
    return Construct<QPtrProgramAnnotationsDetector, CProgramAnnotationsDetector>(context, engine);
}

// Gives the detector behind the script object, valid for the running slot only, or null once a
// TypeError is set.
CProgramAnnotationsDetector* CProgramAnnotationsDetectorPrototype::ThisDetector(const char* method)
{
    return NativeOf<QPtrProgramAnnotationsDetector>(context(), thisObject(), DetectorType(),
                                                    "CProgramAnnotationsDetector", method);
}

void CProgramAnnotationsDetectorPrototype::InsertStopMarks(QString strStopMarks)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CProgramAnnotationsDetector* detector = ThisDetector("InsertStopMarks"))
            detector->InsertStopMarks(String::FromQt(strStopMarks));
    });
}

void CProgramAnnotationsDetectorPrototype::InsertSearchedAnnotations(QString strSearchedAnnotation)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CProgramAnnotationsDetector* detector = ThisDetector("InsertSearchedAnnotations"))
            detector->InsertSearchedAnnotations(String::FromQt(strSearchedAnnotation));
    });
}

void CProgramAnnotationsDetectorPrototype::RegisterDefaultNamespaceForAnnotations(QString strNamespaceOrAlias,
                                                                                  QString strAnnotations)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CProgramAnnotationsDetector* detector = ThisDetector("RegisterDefaultNamespaceForAnnotations"))
            detector->RegisterDefaultNamespaceForAnnotations(String::FromQt(strNamespaceOrAlias),
                                                             String::FromQt(strAnnotations), ",");
    });
}

// The path is passed on as a string, not as a CFilePath, and no memory cost is reported to the
// engine, unlike in the manipulator's parse slots.
bool CProgramAnnotationsDetectorPrototype::ScanFile(QString strFilePath)
{
    return CScriptExceptionCarrier::GuardSlot(context(), false, [&] {
        CProgramAnnotationsDetector* detector = ThisDetector("ScanFile");
        return detector && detector->ScanFile(String::FromQt(strFilePath));
    });
}

// Reads the detector's state, so call it on the object that ran ScanFile, and before that object
// scans again, to learn about that scan.
QString CProgramAnnotationsDetectorPrototype::GetScanFailure()
{
    return CScriptExceptionCarrier::GuardSlot(context(), QString(), [&] {
        CProgramAnnotationsDetector* detector = ThisDetector("GetScanFailure");
        return detector ? String::ToQtKeepNull(detector->GetScanFailure()) : QString();
    });
}

QStringList CProgramAnnotationsDetectorPrototype::GetNotDocComments()
{
    return CScriptExceptionCarrier::GuardSlot(context(), QStringList(), [&] {
        CProgramAnnotationsDetector* detector = ThisDetector("GetNotDocComments");
        QStringList lines;
        if (detector)
            for (const XString& line : detector->GetNotDocComments())
                lines << String::ToQtKeepNull(line);
        return lines;
    });
}

// The number is not checked here: zero and negative values reach the detector as given. The cast
// loses nothing, as a long holds every int.
void CProgramAnnotationsDetectorPrototype::SetMaximumScanLength(int nScanLength)
{
    CScriptExceptionCarrier::GuardVoidSlot(context(), [&] {
        if (CProgramAnnotationsDetector* detector = ThisDetector("SetMaximumScanLength"))
            detector->SetMaximumScanLength(static_cast<long>(nScanLength));
    });
}
} // namespace QtScript
} // namespace ProgramParser2
