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

// The prototypes of the two buffer values. A constructor call with no argument gives a value that
// holds a new, empty buffer, one with arguments a value that holds none; a value that holds no
// buffer converts to an empty one.
class CStringBufferPrototype : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    static void RegisterPrototype(QScriptEngine* engine);
};

class CSafeStringBufferPrototype : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    static void RegisterPrototype(QScriptEngine* engine);
};
} // namespace QtScript
} // namespace Velkor

Q_DECLARE_METATYPE(Velkor::QtScript::TStringBuffer)
Q_DECLARE_METATYPE(Velkor::QtScript::TSafeStringBuffer)
Q_DECLARE_METATYPE(Velkor::QtScript::QPtrStringBuffer)
Q_DECLARE_METATYPE(Velkor::QtScript::QPtrSafeStringBuffer)
