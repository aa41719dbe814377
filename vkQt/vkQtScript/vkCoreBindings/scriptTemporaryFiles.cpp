/*
 * Gives scripts constructors for temporary files and folders. Each script object owns the native
 * temporary item and a COwnDocumentPlace made for its path, so both last until the engine's
 * garbage collector deletes the object. The constructors choose default names by argument count,
 * and the slots hand out the path as text.
 */
#include "vkQt/vkQtScript/vkCoreBindings/scriptTemporaryFiles.h"

#include "vkQt/vkQtScript/qtScriptHelper.h"
#include "vkQt/vkQtScript/vkCoreBindings/scriptBindingSupport.h"

#include <QScriptContext>
#include <QScriptEngine>

namespace Velkor
{
namespace QtScript
{
// The place is built from the path of m_file, so m_file must stay declared before m_place.
// Destruction runs in reverse: the place goes first, then the file.
QTemporaryFile::QTemporaryFile(const XString& prefix, const XString& suffix)
    : m_file(new Velkor::CTemporaryFile(prefix, suffix, String::NullString())),
      m_place(new Xml::COwnDocumentPlace(m_file->GetFileName()))
{
}

void QTemporaryFile::RegisterPrototype(QScriptEngine* engine)
{
    // No prototype is passed, as Constructor returns a QObject wrapper that exposes the slots
    // itself.
    CQtScriptHelper::RegisterClassConstructor(engine, "CTemporaryFile", &QTemporaryFile::Constructor, QScriptValue());
}

QScriptValue QTemporaryFile::Constructor(QScriptContext* context, QScriptEngine* engine)
{
    return CScriptExceptionCarrier::GuardFunction(context, [&]() {
        const int count = context->argumentCount();
        if (count > 2)
            return engine->nullValue();
        // Only the count decides on a default: one argument "a" gives prefix "a" and suffix
        // ".tmp", but an explicit undefined becomes the text "undefined".
        const XString prefix = count > 0 ? FromScript(context->argument(0).toString()) : XString("tmp");
        const XString suffix = count > 1 ? FromScript(context->argument(1).toString()) : XString(".tmp");
        return engine->newQObject(new QTemporaryFile(prefix, suffix), QScriptEngine::ScriptOwnership);
    });
}

QString QTemporaryFile::GetFileName()
{
    // The returned text does not keep the file alive; a script must hold on to the object while it
    // uses the path.
    return m_file->GetFileName().GetAsQString();
}

QString QTemporaryFile::toString()
{
    return GetFileName();
}

// The same order rule as in QTemporaryFile: m_directory has to exist before m_place asks for its
// path.
QTemporaryDirectory::QTemporaryDirectory(const XString& prefix)
    : m_directory(new Velkor::CTemporaryDirectory(prefix)),
      m_place(new Xml::COwnDocumentPlace(m_directory->GetFileName()))
{
}

void QTemporaryDirectory::RegisterPrototype(QScriptEngine* engine)
{
    CQtScriptHelper::RegisterClassConstructor(engine, "CTemporaryDirectory", &QTemporaryDirectory::Constructor,
                                              QScriptValue());
}

QScriptValue QTemporaryDirectory::Constructor(QScriptContext* context, QScriptEngine* engine)
{
    return CScriptExceptionCarrier::GuardFunction(context, [&]() {
        const int count = context->argumentCount();
        if (count > 1)
            return engine->nullValue();
        const XString prefix = count > 0 ? FromScript(context->argument(0).toString()) : XString("tmp");
        return engine->newQObject(new QTemporaryDirectory(prefix), QScriptEngine::ScriptOwnership);
    });
}

QString QTemporaryDirectory::GetDirectoryPath()
{
    return m_directory->GetFileName().GetAsQString();
}

QString QTemporaryDirectory::toString()
{
    return GetDirectoryPath();
}
} // namespace QtScript
} // namespace Velkor
