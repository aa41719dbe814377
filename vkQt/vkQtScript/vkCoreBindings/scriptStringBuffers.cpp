/*
 * Lets scripts hold two kinds of narrow text buffer as values, with one template doing the work
 * for both. On the script side a value is a variant with a shared pointer to the buffer, while
 * native bindings work with the buffer itself, so ToScriptValue and FromScriptValue translate at
 * the border. Register ties the constructor, the prototype and these conversions to an engine.
 */
#include "vkQt/vkQtScript/vkCoreBindings/scriptStringBuffers.h"

#include "vkQt/vkQtScript/qtScriptHelper.h"

#include <QScriptContext>
#include <QScriptEngine>

namespace Velkor
{
namespace QtScript
{
namespace
{
// The script value of one buffer type: its constructor, its conversions and their registration
// with the prototype.
template <class TPrototype, class TBuffer>
struct CBufferBinding
{
    typedef QSharedPointer<TBuffer> TPointer;

    static QScriptValue Constructor(QScriptContext* context, QScriptEngine* engine)
    {
        TPointer buffer;
        if (context->argumentCount() == 0)
            buffer.reset(new TBuffer());
        // Fills the object that "new" has already made instead of creating another, so it keeps
        // the prototype linked to the constructor.
        return engine->newVariant(context->thisObject(), QVariant::fromValue(buffer));
    }
    static QScriptValue ToScriptValue(QScriptEngine* engine, const TBuffer& buffer)
    {
        // The script value owns a buffer of its own, built by the copy constructor, so it may
        // outlive the native argument.
        return engine->newVariant(QVariant::fromValue(TPointer(new TBuffer(buffer))));
    }
    static void FromScriptValue(const QScriptValue& value, TBuffer& buffer)
    {
        // A value of some other type, such as a number, gives a null pointer here and so ends as
        // an empty buffer, not as an error.
        const TPointer held = value.toVariant().value<TPointer>();
        buffer = held ? *held : TBuffer();
    }
    static void Register(QScriptEngine* engine, const char* className, const char* pointerType, const char* bufferType)
    {
        qRegisterMetaType<TPointer>(pointerType);
        qRegisterMetaType<TBuffer>(bufferType);
        QScriptValue prototype = engine->newQObject(new TPrototype(), QScriptEngine::ScriptOwnership);
        CQtScriptHelper::RegisterClassConstructor(engine, className, &Constructor, prototype);
        // Keyed by the pointer type because that is what the variants hold; the buffer conversions
        // below therefore pass no prototype.
        engine->setDefaultPrototype(qMetaTypeId<TPointer>(), prototype);
        prototype.setProperty("metaobject", engine->newQMetaObject(&TPrototype::staticMetaObject));
        qScriptRegisterMetaType<TBuffer>(engine, &ToScriptValue, &FromScriptValue, QScriptValue());
    }
};
} // namespace

void CStringBufferPrototype::RegisterPrototype(QScriptEngine* engine)
{
    CBufferBinding<CStringBufferPrototype, TStringBuffer>::Register(engine, "QStringBuffer", "QPtrStringBuffer",
                                                                    "QStringBuffer");
}

void CSafeStringBufferPrototype::RegisterPrototype(QScriptEngine* engine)
{
    CBufferBinding<CSafeStringBufferPrototype, TSafeStringBuffer>::Register(
        engine, "QSafeStringBuffer", "QPtrSafeStringBuffer", "QSafeStringBuffer");
}
} // namespace QtScript
} // namespace Velkor
