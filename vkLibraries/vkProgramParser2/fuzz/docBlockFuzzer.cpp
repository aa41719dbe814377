// Any input as a doc comment and as an attribute run: the annotation parsers report or raise,
// and reading with and without reporting ends at the same position; never a crash or a hang.

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/parsers/annotationsDocBlock/parserAnnotationsDocBlock.h"
#include "vkLibraries/vkProgramParser2/parsers/base/parserMarksNotifier.h"

#include <cstdint>

using namespace ProgramParser2;

namespace
{
template <class TParser, class TContext>
const char* Run(const XString& text, int flags)
{
    CParserCopyNotifier notifier;
    TParser parser(notifier, flags);
    TContext context(text);
    try
    {
        parser.Parse(context);
    }
    catch (const Velkor::CException&)
    {
        return nullptr;
    }
    return context.GetCurrent();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const XString text(reinterpret_cast<const char*>(data), size);
    if (Run<CParserAnnotationsPhp, CAnnotationsPhpParserContext>(text, 1) !=
        Run<CParserAnnotationsPhp, CAnnotationsPhpParserContext>(text, 0))
        __builtin_trap();
    Run<CParserAnnotationsPhpAttributes, CAnnotationsDocBlockParserContext>(text, 1);
    // The grammar alone, from the first character.
    CParserCopyNotifier notifier;
    CParserAnnotationsDocBlock grammar(notifier, 1);
    CAnnotationsDocBlockParserContext context(text);
    try
    {
        grammar.ProceedAnnotation(context);
    }
    catch (const Velkor::CException&)
    {
    }
    return 0;
}
