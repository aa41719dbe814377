/*
 * Generators keep no state of their own: the text grows in the context the caller passes, so
 * several conversions can append to the same one. A derived generator changes the output by
 * overriding a hook, or the whole step for one element.
 */
#pragma once

// Writes a syntax tree, or one element of it, back as source text through overridable hooks.

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementBase.h"

namespace ProgramParser2
{
class CAbstractSyntaxTree;

// Appending keeps what is already there, while SetData replaces it. The text starts as an empty
// string.
class CGeneratorContext
{
public:
    void SetData(const XString& text) { m_text = text; }
    void AppendData(const XString& text) { m_text += text; }
    void AppendData(const CGeneratorContext& other) { m_text += other.m_text; }
    const XString& GetData() const { return m_text; }

private:
    XString m_text{""};
};

class CGeneratorPhpContext : public CGeneratorContext
{
};
class CGeneratorAnnotationsPhpContext : public CGeneratorContext
{
};

class CGeneratorBase
{
public:
    // The walk calls itself through this method for each child, so an override decides for a whole
    // subtree: returning without the base call leaves that subtree out.
    virtual bool ConvertAstElementToCode(CAstElement& element, CGeneratorContext& context);
    virtual void onWriteCodeBeforeElement(CAstElement& element, CGeneratorContext& context);
    virtual void onWriteCodeAfterElement(CAstElement& element, CGeneratorContext& context);
    virtual void onWriteCodeElement(CAstElement& element, CGeneratorContext& context);
    virtual void onWriteCodeBetweenChildElement(CAstElement& parent, CGeneratorContext& context);

    bool Convert(CAbstractSyntaxTree& tree, CGeneratorContext& context);
    // Starts at the given element, which gives the text of a part of the tree.
    bool Convert(CAstElement& element, CGeneratorContext& context) { return ConvertAstElementToCode(element, context); }
    void ProceedAstChilds(CAstHierachyElement& parent, CGeneratorContext& context);
};

class CGeneratorDocBlock : public CGeneratorBase
{
};

class CGeneratorAnnotationsPhp : public CGeneratorDocBlock
{
public:
    void onWriteCodeElement(CAstElement& element, CGeneratorContext& context) override;
};

class CGeneratorPhp : public CGeneratorBase
{
public:
    bool ConvertAstElementToCode(CAstElement& element, CGeneratorContext& context) override;
};

class CGeneratorUnitTestHelpers
{
public:
    static XString PhpGenerateCodeFromAst(CAbstractSyntaxTree& tree);
    static XString PhpAnnotationGenerateCodeFromAst(CAbstractSyntaxTree& tree);
};

} // namespace ProgramParser2
