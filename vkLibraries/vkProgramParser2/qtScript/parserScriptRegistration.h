#pragma once

// The registration of the parser's script classes that a project session's engine receives: the
// start-up hands it to ZurnScript::InstallParserScriptRegistration (Logic/projectSession).

class QScriptEngine;

namespace ProgramParser2
{
namespace QtScript
{
// "CPhpManipulator", "CAstMergeRules" and "CProgramAnnotationsDetector", in that order.
void RegisterParserScriptPrototypes(QScriptEngine* engine);
} // namespace QtScript
} // namespace ProgramParser2
