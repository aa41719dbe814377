#include "Logic/projectSession/zurnScriptPrototypes.h"

#include "Logic/projectSession/namespaceCalculatorPrototype.h"
#include "Logic/projectSession/projectPrototype.h"

#include <QScriptEngine>

namespace ZurnScript
{
void RegisterParserScriptPrototypes(QScriptEngine* engine);

void RegisterZurnScriptPrototypes(QScriptEngine* engine)
{
    RegisterParserScriptPrototypes(engine);
    ProgramParser2::QtScript::CNamespaceAbsoluteCalculatorPrototype::RegisterPrototype(engine);
    CProjectPrototype::RegisterPrototype(engine);
    CZurnApplicationPrototype::RegisterPrototype(engine);
}

void CZurnApplicationPrototype::RegisterPrototype(QScriptEngine* engine)
{
    engine->globalObject().setProperty(
        "CZurnApplication", engine->newQObject(new CZurnApplicationPrototype(), QScriptEngine::ScriptOwnership));
}

void CZurnApplicationPrototype::LoadApplication(QString) {}
} // namespace ZurnScript

namespace Velkor
{
namespace QtScript
{
void CMarokaToolsPrototype::RegisterPrototype(QScriptEngine* pEngine)
{
    pEngine->globalObject().setProperty(
        "MarokaTools", pEngine->newQObject(new CMarokaToolsPrototype(), QScriptEngine::ScriptOwnership));
}

void CMarokaToolsPrototype::DoNothing() {}
} // namespace QtScript
} // namespace Velkor
