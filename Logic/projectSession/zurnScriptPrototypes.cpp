#include "Logic/projectSession/zurnScriptPrototypes.h"

#include "Logic/projectSession/namespaceCalculatorPrototype.h"
#include "Logic/projectSession/projectPrototype.h"

#include "vkCore/vkExceptions/exception.h"

#include <QScriptEngine>

#include <atomic>

namespace ZurnScript
{
namespace
{
std::atomic<TScriptRegistration> g_parserRegistration{nullptr};
} // namespace

void InstallParserScriptRegistration(TScriptRegistration registration)
{
    g_parserRegistration.store(registration);
}

TScriptRegistration InstalledParserScriptRegistration()
{
    return g_parserRegistration.load();
}

void RegisterZurnScriptPrototypes(QScriptEngine* engine)
{
    const TScriptRegistration parser = g_parserRegistration.load();
    if (!parser)
        VK_THROW_EXCEPTION_MSG("The parser's script classes are not installed: the start-up calls "
                               "ZurnScript::InstallParserScriptRegistration before it makes sessions");
    parser(engine);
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
