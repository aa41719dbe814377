#pragma once

// "QStringBuffer" and "QSafeStringBuffer": script values that carry the framework's narrow text
// buffers (the safe one overwrites its bytes when its last owner lets go), with the conversions
// that let native bindings take and return such buffers.

#include "vkCore/vkString/UniversalCore/StringBuffer.h"

#include <QMetaType>
#include <QObject>
#include <QScriptValue>
#include <QScriptable>
#include <QSharedPointer>

class QScriptContext;
class QScriptEngine;

namespace Velkor
{
namespace QtScript
{
typedef String::CStringBuffer<String::string_trait<char>, String::NoEraseLogic> TStringBuffer;
typedef String::CStringBuffer<String::string_trait<char>, String::SafeEraseLogic> TSafeStringBuffer;
typedef QSharedPointer<TStringBuffer> QPtrStringBuffer;
typedef QSharedPointer<TSafeStringBuffer> QPtrSafeStringBuffer;

class CStringBufferPrototype : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    static void RegisterPrototype(QScriptEngine* engine);
    // With no argument a value holding a new, empty buffer; with arguments one holding none.
    static QScriptValue Constructor(QScriptContext* context, QScriptEngine* engine);
    static QScriptValue ToScriptValue(QScriptEngine* engine, const TStringBuffer& buffer);
    // A value that holds no buffer gives an empty one.
    static void FromScriptValue(const QScriptValue& value, TStringBuffer& buffer);
};

class CSafeStringBufferPrototype : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    static void RegisterPrototype(QScriptEngine* engine);
    static QScriptValue Constructor(QScriptContext* context, QScriptEngine* engine);
    static QScriptValue ToScriptValue(QScriptEngine* engine, const TSafeStringBuffer& buffer);
    static void FromScriptValue(const QScriptValue& value, TSafeStringBuffer& buffer);
};
} // namespace QtScript
} // namespace Velkor

Q_DECLARE_METATYPE(Velkor::QtScript::TStringBuffer)
Q_DECLARE_METATYPE(Velkor::QtScript::TSafeStringBuffer)
Q_DECLARE_METATYPE(Velkor::QtScript::QPtrStringBuffer)
Q_DECLARE_METATYPE(Velkor::QtScript::QPtrSafeStringBuffer)
