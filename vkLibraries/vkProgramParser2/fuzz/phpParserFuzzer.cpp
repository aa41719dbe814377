// Any input: the PHP parser, with statement recovery and without, either refuses it with an
// exception or builds a tree that writes the input back byte for byte, also after the tools that
// move modifiers and annotations into their declarations and back; it never crashes or hangs, and
// no check of the tree fails.

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsFactory.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterOptimize.h"
#include "vkLibraries/vkProgramParser2/generators/codeGenerators.h"
#include "vkLibraries/vkProgramParser2/parsers/base/parserNotifierToAst.h"
#include "vkLibraries/vkProgramParser2/parsers/php/parserPhp.h"

#include <cstdint>
#include <cstring>

using namespace ProgramParser2;

namespace
{
// Parses the text, with statement recovery or without; a tree that is built writes the text back.
void ParseAndWriteBack(const XString& text, bool recover)
{
    CAbstractSyntaxTree tree;
    bool parsed = false;
    try
    {
        CNotifierParserToAst notifier(CAstPhpElementsFactory::GetFactory(), tree);
        CParserPhp parser(notifier);
        parser.SetStatementRecovery(recover);
        CPhpParserContext context(text);
        parsed = parser.Parse(context);
    }
    catch (const Velkor::CException&)
    {
        return;
    }
    if (!parsed)
        return;
    auto writesText = [&] {
        const XString code = CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree);
        return code.GetLength() == text.GetLength() &&
               std::memcmp(code.GetString(), text.GetString(), text.GetLength()) == 0;
    };
    if (!writesText())
        __builtin_trap();
    try
    {
        CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(tree);
        CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(tree);
    }
    catch (const Velkor::CException& exception)
    {
        // A declaration the tools can't place (modifiers before nothing) is refused; a check of the
        // tree that fails is a fault.
        const XString message = exception.GetMessage();
        if (!message.IsNull() && std::strncmp(message.GetString(), "Check failed", 12) == 0)
            __builtin_trap();
        return;
    }
    if (!writesText())
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const XString text(reinterpret_cast<const char*>(data), size);
    // The string type ends texts at a NUL; the parser sees what the string holds.
    ParseAndWriteBack(text, false);
    ParseAndWriteBack(text, true);
    return 0;
}
