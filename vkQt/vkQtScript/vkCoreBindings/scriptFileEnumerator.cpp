/*
 * Lets scripts build and run a file enumerator. The constructor turns the new script object into a
 * variant that holds the enumerator, and the slots live on one shared prototype object, so each
 * slot first fetches the enumerator of the calling object through This. Scripts set rules, call
 * Enumerate and then read the found lists. A notifier can be handed to the constructor; it calls a
 * script function for a directory and turns an error of that function into a C++ exception.
 */
#include "vkQt/vkQtScript/vkCoreBindings/scriptFileEnumerator.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkQt/vkQtCore/qtFileHelper.h"
#include "vkQt/vkQtScript/qtScriptHelper.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptBindingSupport.h"

#include <QScriptContext>
#include <QScriptEngine>

#include <algorithm>
#include <vector>

namespace Velkor
{
namespace QtScript
{
namespace
{
// Sorts a copy, so the enumerator's own list keeps its order. Paths that compare equal stay in the
// order they were found.
QStringList Sorted(const std::listEx<CFilePath>& found, bool ordered)
{
    if (!ordered)
        return QtExt::CQtHelper::ConvertPathList(found);
    std::vector<CFilePath> paths(found.begin(), found.end());
    std::stable_sort(paths.begin(), paths.end());
    QStringList texts;
    for (const CFilePath& path : paths)
        texts << path.GetAsQString();
    return texts;
}
} // namespace

void CFileEnumeratorPrototype::RegisterPrototype(QScriptEngine* engine)
{
    qRegisterMetaType<QPtrObject>("Velkor::QtScript::CFileEnumeratorPrototype::QPtrObject");
    QScriptValue prototype = engine->newQObject(new CFileEnumeratorPrototype(), QScriptEngine::ScriptOwnership);
    CQtScriptHelper::RegisterClassConstructor(engine, "CFileEnumerator", &CFileEnumeratorPrototype::Constructor,
                                              prototype);
    // Ties the prototype to the metatype, so that a variant holding a QPtrObject finds the slots
    // also when the constructor did not make it.
    engine->setDefaultPrototype(qMetaTypeId<QPtrObject>(), prototype);
    // A QScriptValue refers to its object and does not copy it, so this property also appears on
    // the prototype already given to the constructor.
    prototype.setProperty("metaobject", engine->newQMetaObject(&CFileEnumeratorPrototype::staticMetaObject));
    const struct
    {
        const char* name;
        int value;
    } constants[] = {{"MASK_WILDCARD", MASK_WILDCARD},       {"MASK_REGEX", MASK_REGEX},
                     {"FILE_INCLUDE", FILE_INCLUDE},         {"FILE_EXCLUDE", FILE_EXCLUDE},
                     {"FILESIZE_MINIMUM", FILESIZE_MINIMUM}, {"FILESIZE_MAXIMUM", FILESIZE_MAXIMUM},
                     {"FILESIZE_EXACT", FILESIZE_EXACT}};
    // The constants are set on the constructor function, which therefore has to be registered
    // before this loop. Scripts read them as CFileEnumerator.MASK_REGEX and the like.
    for (const auto& constant : constants)
        CQtScriptHelper::AddClassProperty(engine, "CFileEnumerator", constant.name, QScriptValue(constant.value));
}

QScriptValue CFileEnumeratorPrototype::Constructor(QScriptContext* context, QScriptEngine* engine)
{
    // In a plain call the this object is the global object, which must not be turned into the
    // variant below.
    if (!context->isCalledAsConstructor())
        return context->throwError(QScriptContext::SyntaxError, QStringLiteral("please use the 'new' operator"));
    return CScriptExceptionCarrier::GuardFunction(context, [&]() {
        QPtrObject enumerator(new Velkor::CFileEnumerator());
        // A notifier is taken only as the single argument. Another number of arguments, or an
        // object of another class, is passed over without an error.
        if (context->argumentCount() == 1)
        {
            auto* notifier = qobject_cast<CFileEnumeratorNotifier*>(context->argument(0).toQObject());
            if (notifier)
                enumerator->m_pNotifier = notifier;
        }
        // Reuses the object that new made instead of returning a fresh one, so it keeps the
        // prototype it got from the constructor function.
        return engine->newVariant(context->thisObject(), QVariant::fromValue(enumerator));
    });
}

// Returns null after throwing a TypeError when the slot was called on a foreign object. throwError
// only marks the script context and does not leave the C++ function, so a caller must test the
// result before using it. No C++ exception is kept here: the failure stays a script error, which a
// script can catch for good. The method needs a script call around it, because it uses
// thisObject() and context().
Velkor::CFileEnumerator* CFileEnumeratorPrototype::This()
{
    QPtrObject enumerator = qscriptvalue_cast<QPtrObject>(thisObject());
    // The cast can come back empty for a variant object, so its content is then read directly.
    if (!enumerator && thisObject().isVariant())
        enumerator = thisObject().toVariant().value<QPtrObject>();
    if (!enumerator)
        context()->throwError(QScriptContext::TypeError,
                              QStringLiteral("CFileEnumerator method called on an object without enumerator"));
    return enumerator.data();
}

namespace
{
// Shared by the four mask slots, which differ only in the pair of setters they pass. Both setters
// have the same type, so a swapped pair would still compile: the regular expression one comes
// first. A mask type other than MASK_WILDCARD counts as a regular expression, and a rule value
// other than FILE_INCLUDE excludes. For example, MASK_WILDCARD with FILE_EXCLUDE calls the
// wildcard setter with false.
void AddMask(Velkor::CFileEnumerator& enumerator, const QString& mask, int maskType, int includeExclude,
             void (Velkor::CFileEnumeratorBase::*regEx)(XString, bool),
             void (Velkor::CFileEnumeratorBase::*wildcard)(XString, bool))
{
    const bool include = includeExclude == CFileEnumeratorPrototype::FILE_INCLUDE;
    (enumerator.*(maskType != CFileEnumeratorPrototype::MASK_WILDCARD ? regEx : wildcard))(FromScript(mask), include);
}
} // namespace

// Like the other slots here, it does nothing to any enumerator when This returns null; the script
// sees the TypeError.
void CFileEnumeratorPrototype::AddFileMask(QString strMask, int maskType, int enmIncludeExclude)
{
    VK_SCRIPT_VOID_SLOT({
        if (Velkor::CFileEnumerator* enumerator = This())
            AddMask(*enumerator, strMask, maskType, enmIncludeExclude, &CFileEnumeratorBase::SetRuleFileRegEx,
                    &CFileEnumeratorBase::SetRuleFileMask);
    });
}

void CFileEnumeratorPrototype::AddDirMask(QString strMask, int maskType, int enmIncludeExclude)
{
    VK_SCRIPT_VOID_SLOT({
        if (Velkor::CFileEnumerator* enumerator = This())
            AddMask(*enumerator, strMask, maskType, enmIncludeExclude, &CFileEnumeratorBase::SetRuleDirRegEx,
                    &CFileEnumeratorBase::SetRuleDirMask);
    });
}

void CFileEnumeratorPrototype::AddFullFilePathMask(QString strMask, int maskType, int enmIncludeExclude)
{
    VK_SCRIPT_VOID_SLOT({
        if (Velkor::CFileEnumerator* enumerator = This())
            AddMask(*enumerator, strMask, maskType, enmIncludeExclude, &CFileEnumeratorBase::SetRuleFullFilePathRegEx,
                    &CFileEnumeratorBase::SetRuleFullFilePathMask);
    });
}

void CFileEnumeratorPrototype::AddFullDirPathMask(QString strMask, int maskType, int enmIncludeExclude)
{
    VK_SCRIPT_VOID_SLOT({
        if (Velkor::CFileEnumerator* enumerator = This())
            AddMask(*enumerator, strMask, maskType, enmIncludeExclude, &CFileEnumeratorBase::SetRuleFullDirPathRegEx,
                    &CFileEnumeratorBase::SetRuleFullDirPathMask);
    });
}

void CFileEnumeratorPrototype::AddFileSizeRule(int nFileSize, int ruleType)
{
    // The rule number is passed on unchanged, so the FILESIZE constants given to scripts have to
    // match the values of TenmFileSizeType.
    VK_SCRIPT_VOID_SLOT({
        if (Velkor::CFileEnumerator* enumerator = This())
            enumerator->SetRuleFileSize(nFileSize, static_cast<IFileRuleSetter::TenmFileSizeType>(ruleType));
    });
}

// False can be the enumerator's own answer, but it is also the result for a foreign this object
// and for an exception. In the last two cases the script has an error pending as well, so the
// value alone does not tell them apart.
bool CFileEnumeratorPrototype::Enumerate(QString strPath, bool bClearPreviousResults)
{
    return VK_SCRIPT_SLOT(false, {
        Velkor::CFileEnumerator* enumerator = This();
        return enumerator ? enumerator->Enumerate(PathFromScript(strPath), bClearPreviousResults) : false;
    });
}

void CFileEnumeratorPrototype::ResetAllRules()
{
    VK_SCRIPT_VOID_SLOT({
        if (Velkor::CFileEnumerator* enumerator = This())
            enumerator->ResetAllRules();
    });
}

QStringList CFileEnumeratorPrototype::GetFoundDirs(bool bOrdered)
{
    // Reads what the enumerator holds at this moment, so it belongs after Enumerate. A failure
    // gives an empty list together with the script error.
    return VK_SCRIPT_SLOT(QStringList(), {
        Velkor::CFileEnumerator* enumerator = This();
        return enumerator ? Sorted(enumerator->m_storageLists.m_listDirectories, bOrdered) : QStringList();
    });
}

QStringList CFileEnumeratorPrototype::GetFoundFiles(bool bOrdered)
{
    return VK_SCRIPT_SLOT(QStringList(), {
        Velkor::CFileEnumerator* enumerator = This();
        return enumerator ? Sorted(enumerator->m_storageLists.m_listFiles, bOrdered) : QStringList();
    });
}

int CFileEnumeratorPrototype::GetWarningCount()
{
    return VK_SCRIPT_SLOT(0, {
        Velkor::CFileEnumerator* enumerator = This();
        return enumerator ? static_cast<int>(enumerator->GetWarningCount()) : 0;
    });
}

// No prototype object is needed, because the constructor returns a wrapped QObject whose slots and
// properties come from its own meta-object.
void CFileEnumeratorNotifier::RegisterPrototype(QScriptEngine* engine)
{
    CQtScriptHelper::RegisterClassConstructor(engine, "CFileEnumeratorNotifier", &CFileEnumeratorNotifier::Constructor,
                                              QScriptValue());
}

// Works with and without new: an object returned from a constructor takes the place of the one
// that new made. The engine owns the notifier.
QScriptValue CFileEnumeratorNotifier::Constructor(QScriptContext*, QScriptEngine* engine)
{
    return engine->newQObject(new CFileEnumeratorNotifier(), QScriptEngine::ScriptOwnership);
}

// Calls the script function with the folder's path as its one argument and ignores what it
// returns; without a function it does nothing. The folder is left unchanged although the parameter
// would allow a change.
void CFileEnumeratorNotifier::onDirectory(CFilePath& folder)
{
    if (!m_callback.isFunction())
        return;
    const QScriptValue result = m_callback.call(QScriptValue(), QScriptValueList() << folder.GetAsQString());
    QScriptEngine* engine = m_callback.engine();
    if (engine && engine->hasUncaughtException())
    {
        // The text has to be read first, since clearExceptions drops the uncaught value.
        const XString text = FromScript(engine->uncaughtException().toString());
        engine->clearExceptions();
        // As a C++ exception the failure can pass through the enumerating code up to a slot guard,
        // which keeps it for the engine's caller. The message names the folder as well as the
        // script's error.
        VK_THROW_EXCEPTION_MSG("CFileEnumeratorNotifier callback failed on [%ts] with error [%ts]", folder, text);
    }
    (void)result;
}
} // namespace QtScript
} // namespace Velkor
