// The parser's script classes, registered in a unit of their own: the syntax-tree headers and
// the model's handle headers cannot share one unit.

#include "vkLibraries/vkProgramParser2/qtScript/parserScriptPrototypes.h"

namespace ZurnScript
{
void RegisterParserScriptPrototypes(QScriptEngine* engine)
{
    ProgramParser2::QtScript::CPhpManipulatorPrototype::RegisterPrototype(engine);
    ProgramParser2::QtScript::CAstMergeRulesPrototype::RegisterPrototype(engine);
    ProgramParser2::QtScript::CProgramAnnotationsDetectorPrototype::RegisterPrototype(engine);
}
} // namespace ZurnScript
