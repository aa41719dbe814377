#pragma once

// The session's own script objects: the global "CZurnApplication", the unregistered tools
// object "MarokaTools", and the registration of everything a session engine receives besides
// the framework's objects.

#include <QObject>
#include <QScriptable>
#include <QString>

class QScriptEngine;

namespace ZurnScript
{
// Registers script classes of a higher layer in an engine.
typedef void (*TScriptRegistration)(QScriptEngine* engine);

// The parser's script classes stand above the session: the start-up (and every test program that
// makes sessions) installs their registration
// (ProgramParser2::QtScript::RegisterParserScriptPrototypes); null removes it.
void InstallParserScriptRegistration(TScriptRegistration registration);
// The installed registration, or null.
TScriptRegistration InstalledParserScriptRegistration();

// The parser's script classes, "CNamespaceAbsoluteCalculator", the project object's (none) and
// "CZurnApplication", in that order. Raises when no parser registration is installed.
void RegisterZurnScriptPrototypes(QScriptEngine* engine);

class CZurnApplicationPrototype : public QObject, protected QScriptable
{
    Q_OBJECT
public:
    explicit CZurnApplicationPrototype(QObject* parent = nullptr) : QObject(parent) {}
    static void RegisterPrototype(QScriptEngine* engine);

public slots:
    void LoadApplication(QString strInputFileName);
};
} // namespace ZurnScript

namespace Velkor
{
namespace QtScript
{
class CMarokaToolsPrototype : public QObject, protected QScriptable
{
    Q_OBJECT
public:
    explicit CMarokaToolsPrototype(QObject* parent = nullptr) : QObject(parent) {}
    static void RegisterPrototype(QScriptEngine* pEngine);

public slots:
    void DoNothing();
};
} // namespace QtScript
} // namespace Velkor
