#pragma once

// Conversions that make syntax trees easy to compare in tests: a tree as one line of XML, a tree
// read from XML with the PHP element factory, and a tree written as PHP source.

#include "vkCore/vkString/vkString.h"

namespace ProgramParser2
{
class CAbstractSyntaxTree;

class CAstUnitTestHelpers
{
public:
    // Without the XML declaration and line feeds, attribute values in single quotes.
    static XString ConvertAstToSingleLineXml(CAbstractSyntaxTree& tree);
    static bool ConvertPhpXmlToAst(XString xml, CAbstractSyntaxTree& target);
    static XString ConvertAstToPhpSourceCode(CAbstractSyntaxTree& tree);
};

} // namespace ProgramParser2
