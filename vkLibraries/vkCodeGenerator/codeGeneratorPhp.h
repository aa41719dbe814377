/*
 * Supplies the base walk with a PHP vocabulary and its handlers. A caller sets the options, runs
 * one of the inherited Generate methods and then fetches the lines, a string or a file.
 */
#pragma once

// The PHP code generator: classes, properties, functions, statements and array literals
// described in XML.

#include "vkLibraries/vkCodeGenerator/core/codeGeneratorBase.h"

namespace Velkor
{
class CCodeGeneratorPhp : public CodeGenerator::CCodeGeneratorAbstract
{
public:
    // Turns the closing tag on, sets four spaces per level and drops the separator after the last
    // line.
    CCodeGeneratorPhp();

    // Returns the code-php definition; a document with another root element is refused by the base
    // class.
    CodeGenerator::StructureDefinition& OnBeginCodeGenerator() override;

    // Takes effect when the root element ends, so it has to be set before generating.
    void SetCloseTag(bool closeTag) { m_closeTag = closeTag; }
    bool IsCloseTag() const { return m_closeTag; }

    // The text as it may stand between single quotes in PHP: "\" and "'" get a backslash.
    static XString EscapeSingleQuoted(const XString& text);

    // The handlers are static because a definition stores a plain function pointer. What they need
    // to know about the element and the output reaches them through the level.
    static void OnElement_CodePhp(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_Class(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_Var(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_Function(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_Code(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_CodeBlock(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_RequireOnce(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_Array(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_ArrayItem(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_Variable(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_VariableAssignValue(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_VariableAssignPropertyValue(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_VariableCallMethod(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_VariableCallMethodParam(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_VariableCallMethodParamArray(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_Return(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_ExpressionArray(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_ExpressionValue(CodeGenerator::stCurrentLevelDefs& level);
    static void OnElement_ExpressionKeyValue(CodeGenerator::stCurrentLevelDefs& level);

private:
    // Read by OnElement_CodePhp through the generator pointer in the level.
    bool m_closeTag;
};
} // namespace Velkor
