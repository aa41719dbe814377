/*
 * Joins parsers, tree, XML conversion and code generators into single calls. The three parse
 * helpers differ only in parser, context and factory, which they give to one template. The three
 * round trips pass their parse helper as a function pointer to one shared routine, which parses
 * into the first tree, writes it to XML, reads the second tree from that and generates code from
 * the second. The caller owns both trees and can look at them afterwards.
 */
#include "vkLibraries/vkProgramParser2/parsers/base/parserUnitTestHelpers.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsFactory.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterProgrammingMarks.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterReformatter.h"
#include "vkLibraries/vkProgramParser2/ast/convertCodeAstXml/convertCodeAstXml.h"
#include "vkLibraries/vkProgramParser2/generators/codeGenerators.h"
#include "vkLibraries/vkProgramParser2/parsers/annotationsDocBlock/parserAnnotationsDocBlock.h"
#include "vkLibraries/vkProgramParser2/parsers/base/parserNotifierToAst.h"
#include "vkLibraries/vkProgramParser2/parsers/java/parserJava.h"
#include "vkLibraries/vkProgramParser2/parsers/php/parserPhp.h"

#include "vkCore/vkXmlManipulator/XmlManipulator.h"

namespace ProgramParser2
{
namespace
{
// Has the signature of the public parse helpers, so that any of them can be the first step of the
// round trip.
typedef bool (*TParse)(XString, CAbstractSyntaxTree&, bool);

// Parses the code by a TParser (made with the notifier and the arguments) in a TContext into the
// tree of the factory's elements.
template <class TParser, class TContext, class... TArgs>
bool ParseInto(CAstElementsFactory& factory, XString code, CAbstractSyntaxTree& tree, bool modified, TArgs... args)
{
    // The flag must be set before Parse runs: the notifier stamps each element as it is created,
    // so a later change would not reach those already made.
    CNotifierParserToAst notifier(factory, tree);
    notifier.SetModifiedFlag(modified);
    TParser parser(notifier, args...);
    // The cursor works by pointers into the text's buffer. Here `code` is a by-value parameter and
    // outlives the context, so the pointers hold for the whole parse.
    TContext context(code);
    return parser.Parse(context);
}

XString ParseToAstToXmlToAstToCode(TParse parse, const CAstElementsFactory& factory, bool annotations, XString code,
                                   CAbstractSyntaxTree& tree, CAbstractSyntaxTree& second, bool modified)
{
    // A refused text gives this message as the ordinary return value, not an exception; `second`
    // is then left as the caller passed it.
    if (!parse(code, tree, modified))
        return XString("Can't convert code to AST");
    // The first tree is changed in place, so the caller finds the updated marks and layout in it
    // too. Without the flag it goes to XML as it was parsed.
    if (modified)
    {
        CAstUpdaterComputeProgrammingMarks::ProceedAst(tree, true);
        CAstUpdaterReformatter::ProceedAst(tree, true, XString("\n"), XString("  "), 80);
    }
    Velkor::CXmlManipulator document;
    // The XML document is the only link between the trees. What the conversion does not carry over
    // is therefore missing from the generated code, which is what makes the round trip a test of
    // both directions.
    CConvertAstToXml::Convert(tree, document, true);
    CConvertXmlToAst::Convert(factory, document, second, nullptr);
    return annotations ? CGeneratorUnitTestHelpers::PhpAnnotationGenerateCodeFromAst(second)
                       : CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(second);
}
} // namespace

bool CParserUnitTestHelpers::PhpParseCodeToAst(XString code, CAbstractSyntaxTree& tree, bool modified)
{
    return ParseInto<CParserPhp, CPhpParserContext>(CAstPhpElementsFactory::GetFactory(), code, tree, modified);
}

bool CParserUnitTestHelpers::PhpAnnotationParseCodeToAst(XString code, CAbstractSyntaxTree& tree, bool modified)
{
    // The last argument is not for ParseInto itself: it travels through TArgs to the parser's
    // constructor, after the notifier.
    return ParseInto<CParserAnnotationsPhp, CAnnotationsPhpParserContext>(CAstPhpElementsFactory::GetFactory(), code,
                                                                          tree, modified, PARSER_FLAG_MOVE);
}

bool CParserUnitTestHelpers::JavaParseCodeToAst(XString code, CAbstractSyntaxTree& tree, bool modified)
{
    return ParseInto<CParserJava, CJavaParserContext>(CAstJavaElementsFactory::GetFactory(), code, tree, modified);
}

XString CParserUnitTestHelpers::PhpParseToAstToXmlToAstToCode(XString code, CAbstractSyntaxTree& tree,
                                                              CAbstractSyntaxTree& second, bool modified)
{
    return ParseToAstToXmlToAstToCode(&PhpParseCodeToAst, CAstPhpElementsFactory::GetFactory(), false, code, tree,
                                      second, modified);
}

XString CParserUnitTestHelpers::PhpAnnotationParserToAstToXmlToAstToCode(XString code, CAbstractSyntaxTree& tree,
                                                                         CAbstractSyntaxTree& second, bool modified)
{
    // With `true` the annotation generator writes the result; parse helper and generator have to
    // be chosen together.
    return ParseToAstToXmlToAstToCode(&PhpAnnotationParseCodeToAst, CAstPhpElementsFactory::GetFactory(), true, code,
                                      tree, second, modified);
}

XString CParserUnitTestHelpers::JavaParseToAstToXmlToAstToCode(XString code, CAbstractSyntaxTree& tree,
                                                               CAbstractSyntaxTree& second, bool modified)
{
    // The factory serves the way back from XML and must be the one the parse helper uses. The code
    // is written by the same generator call as for PHP.
    return ParseToAstToXmlToAstToCode(&JavaParseCodeToAst, CAstJavaElementsFactory::GetFactory(), false, code, tree,
                                      second, modified);
}

} // namespace ProgramParser2
