/*
 * Makes three parser classes known to one script engine by passing it to each prototype's own
 * registration, which adds that class's script constructor.
 */
#include "vkLibraries/vkProgramParser2/qtScript/parserScriptRegistration.h"

#include "vkLibraries/vkProgramParser2/qtScript/parserScriptPrototypes.h"

namespace ProgramParser2
{
namespace QtScript
{
void RegisterParserScriptPrototypes(QScriptEngine* engine)
{
    CPhpManipulatorPrototype::RegisterPrototype(engine);
    CAstMergeRulesPrototype::RegisterPrototype(engine);
    CProgramAnnotationsDetectorPrototype::RegisterPrototype(engine);
}
} // namespace QtScript
} // namespace ProgramParser2
