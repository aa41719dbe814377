/*
 * Turns syntax trees into compact text, and XML text into trees, so that a test can state its
 * input and expected result as short strings. The work is done by the XML converters and the PHP
 * generator; what is added here is the reshaping of the saved XML into one line.
 */
#include "vkLibraries/vkProgramParser2/ast/utils/astUnitTestHelpers.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsFactory.h"
#include "vkLibraries/vkProgramParser2/ast/convertCodeAstXml/convertCodeAstXml.h"
#include "vkLibraries/vkProgramParser2/generators/codeGenerators.h"

#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <string>

namespace ProgramParser2
{

XString CAstUnitTestHelpers::ConvertAstToSingleLineXml(CAbstractSyntaxTree& tree)
{
    Velkor::CXmlManipulator document;
    CConvertAstToXml::Convert(tree, document, false);
    const XString saved = document.SaveToBuffer(true);
    std::string text(saved.GetString(), saved.GetLength());
    // Removed together with its line feed, and only in exactly this spelling; any other
    // declaration stays in the text.
    const std::string declaration = "<?xml version=\"1.0\"?>\n";
    const size_t at = text.find(declaration);
    if (at != std::string::npos)
        text.erase(at, declaration.size());
    // A single quote the writer left bare inside a double-quoted value would end the value once
    // the delimiters are single quotes: it becomes a reference first.
    std::string line;
    line.reserve(text.size());
    // Both kinds of quote are handled in a single pass, since a second pass could not tell new
    // delimiters from original single quotes. The attribute a="it's" comes out as a='it&apos;s'.
    // Double quotes and line feeds in element text are changed as well.
    for (char c : text)
        if (c == '\'')
            line += "&apos;";
        else if (c == '"')
            line += '\'';
        else if (c != '\n')
            line += c;
    return XString(line.c_str(), line.size());
}

// The result is true whenever the call returns, so a failure can only show as an exception.
bool CAstUnitTestHelpers::ConvertPhpXmlToAst(XString xml, CAbstractSyntaxTree& target)
{
    Velkor::CXmlManipulator document;
    document.LoadFromBuffer(xml, Velkor::CFilePath());
    CConvertXmlToAst::Convert(CAstPhpElementsFactory::GetFactory(), document, target, nullptr);
    return true;
}

XString CAstUnitTestHelpers::ConvertAstToPhpSourceCode(CAbstractSyntaxTree& tree)
{
    return CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree);
}

} // namespace ProgramParser2
