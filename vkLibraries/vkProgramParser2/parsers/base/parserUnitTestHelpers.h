#pragma once

// Parses a text into a syntax tree, or sends it once through the whole tool chain (tree,
// syntax-tree XML, tree again, code) and gives back the code that comes out.

#include "vkCore/vkString/vkString.h"

namespace ProgramParser2
{
class CAbstractSyntaxTree;

class CParserUnitTestHelpers
{
public:
    // Every element the parse makes carries the modified flag given.
    static bool PhpParseCodeToAst(XString code, CAbstractSyntaxTree& tree, bool modified);
    // False for a text that does not open with "/**".
    static bool PhpAnnotationParseCodeToAst(XString code, CAbstractSyntaxTree& tree, bool modified);
    static bool JavaParseCodeToAst(XString code, CAbstractSyntaxTree& tree, bool modified);

    // With the flag set the first tree gets its programming marks and is laid out before it is
    // written as XML. A text the parser does not take gives "Can't convert code to AST".
    static XString PhpParseToAstToXmlToAstToCode(XString code, CAbstractSyntaxTree& tree, CAbstractSyntaxTree& second,
                                                 bool modified);
    static XString PhpAnnotationParserToAstToXmlToAstToCode(XString code, CAbstractSyntaxTree& tree,
                                                            CAbstractSyntaxTree& second, bool modified);
    static XString JavaParseToAstToXmlToAstToCode(XString code, CAbstractSyntaxTree& tree, CAbstractSyntaxTree& second,
                                                  bool modified);
};

} // namespace ProgramParser2
