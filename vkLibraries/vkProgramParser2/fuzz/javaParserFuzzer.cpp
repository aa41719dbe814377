// Any input: the Java parser either refuses it with an exception or builds a tree; a text
// without annotations comes back from the tree byte for byte. It never crashes or hangs.

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsFactory.h"
#include "vkLibraries/vkProgramParser2/generators/codeGenerators.h"
#include "vkLibraries/vkProgramParser2/parsers/base/parserNotifierToAst.h"
#include "vkLibraries/vkProgramParser2/parsers/java/parserJava.h"

#include <cstdint>
#include <cstring>

using namespace ProgramParser2;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const XString text(reinterpret_cast<const char*>(data), size);
    // The string type ends texts at a NUL; the parser sees what the string holds.
    CAbstractSyntaxTree tree;
    try
    {
        CNotifierParserToAst notifier(CAstJavaElementsFactory::GetFactory(), tree);
        CParserJava parser(notifier);
        CJavaParserContext context(text);
        parser.Parse(context);
    }
    catch (const Velkor::CException&)
    {
        return 0;
    }
    // Annotations are written from their parts, not from the text they came from.
    if (std::memchr(text.GetString(), '@', text.GetLength()))
        return 0;
    const XString code = CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree);
    if (code.GetLength() != text.GetLength() || std::memcmp(code.GetString(), text.GetString(), text.GetLength()) != 0)
        __builtin_trap();
    return 0;
}
