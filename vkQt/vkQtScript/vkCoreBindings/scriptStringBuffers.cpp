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
template <class TPrototype, class TBuffer>
void RegisterBuffer(QScriptEngine* engine, const char* className, const char* pointerType, const char* bufferType)
{
    typedef QSharedPointer<TBuffer> TPointer;
    qRegisterMetaType<TPointer>(pointerType);
    qRegisterMetaType<TBuffer>(bufferType);
    QScriptValue prototype = engine->newQObject(new TPrototype(), QScriptEngine::ScriptOwnership);
    CQtScriptHelper::RegisterClassConstructor(engine, className, &TPrototype::Constructor, prototype);
    engine->setDefaultPrototype(qMetaTypeId<TPointer>(), prototype);
    prototype.setProperty("metaobject", engine->newQMetaObject(&TPrototype::staticMetaObject));
    qScriptRegisterMetaType<TBuffer>(engine, &TPrototype::ToScriptValue, &TPrototype::FromScriptValue, QScriptValue());
}

template <class TBuffer>
QScriptValue Construct(QScriptContext* context, QScriptEngine* engine)
{
    QSharedPointer<TBuffer> buffer;
    if (context->argumentCount() == 0)
        buffer.reset(new TBuffer());
    return engine->newVariant(context->thisObject(), QVariant::fromValue(buffer));
}

template <class TBuffer>
QScriptValue ToValue(QScriptEngine* engine, const TBuffer& buffer)
{
    return engine->newVariant(QVariant::fromValue(QSharedPointer<TBuffer>(new TBuffer(buffer))));
}

template <class TBuffer>
void FromValue(const QScriptValue& value, TBuffer& buffer)
{
    const QSharedPointer<TBuffer> held = value.toVariant().value<QSharedPointer<TBuffer>>();
    buffer = held ? *held : TBuffer();
}
} // namespace

void CStringBufferPrototype::RegisterPrototype(QScriptEngine* engine)
{
    RegisterBuffer<CStringBufferPrototype, TStringBuffer>(engine, "QStringBuffer", "QPtrStringBuffer", "QStringBuffer");
}

QScriptValue CStringBufferPrototype::Constructor(QScriptContext* context, QScriptEngine* engine)
{
    return Construct<TStringBuffer>(context, engine);
}

QScriptValue CStringBufferPrototype::ToScriptValue(QScriptEngine* engine, const TStringBuffer& buffer)
{
    return ToValue(engine, buffer);
}

void CStringBufferPrototype::FromScriptValue(const QScriptValue& value, TStringBuffer& buffer)
{
    FromValue(value, buffer);
}

void CSafeStringBufferPrototype::RegisterPrototype(QScriptEngine* engine)
{
    RegisterBuffer<CSafeStringBufferPrototype, TSafeStringBuffer>(engine, "QSafeStringBuffer", "QPtrSafeStringBuffer",
                                                                  "QSafeStringBuffer");
}

QScriptValue CSafeStringBufferPrototype::Constructor(QScriptContext* context, QScriptEngine* engine)
{
    return Construct<TSafeStringBuffer>(context, engine);
}

QScriptValue CSafeStringBufferPrototype::ToScriptValue(QScriptEngine* engine, const TSafeStringBuffer& buffer)
{
    return ToValue(engine, buffer);
}

void CSafeStringBufferPrototype::FromScriptValue(const QScriptValue& value, TSafeStringBuffer& buffer)
{
    FromValue(value, buffer);
}
} // namespace QtScript
} // namespace Velkor
