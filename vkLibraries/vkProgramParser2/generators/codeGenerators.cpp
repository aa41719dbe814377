/*
 * Turns a syntax tree into text by a depth-first walk: an element gives its text before, then its
 * children or its own text, then its text after, and the pieces are appended in that order to one
 * context. The PHP generator leaves this walk at an annotation block and has a second generator
 * write it into a context of its own, whose text is then appended. The helpers at the end run a
 * tree through a new generator and context and return the collected string.
 */
#include "vkLibraries/vkProgramParser2/generators/codeGenerators.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementAnnotations.h"

namespace ProgramParser2
{

bool CGeneratorBase::ConvertAstElementToCode(CAstElement& element, CGeneratorContext& context)
{
    onWriteCodeBeforeElement(element, context);
    // The element's own ConvertToCode is used only when no child converts; a parent's text comes
    // from its children and the before, between and after hooks.
    if (element.HasAnyConvertableChildElementsToCode())
        ProceedAstChilds(element.GetAs<CAstHierachyElement>(), context);
    else
        onWriteCodeElement(element, context);
    onWriteCodeAfterElement(element, context);
    return true;
}

void CGeneratorBase::onWriteCodeBeforeElement(CAstElement& element, CGeneratorContext& context)
{
    context.AppendData(element.ConvertToCodeBefore());
}

void CGeneratorBase::onWriteCodeAfterElement(CAstElement& element, CGeneratorContext& context)
{
    context.AppendData(element.ConvertToCodeAfter());
}

void CGeneratorBase::onWriteCodeElement(CAstElement& element, CGeneratorContext& context)
{
    context.AppendData(element.ConvertToCode());
}

void CGeneratorBase::onWriteCodeBetweenChildElement(CAstElement& parent, CGeneratorContext& context)
{
    context.AppendData(parent.ConvertToCodeBetweenChilds());
}

bool CGeneratorBase::Convert(CAbstractSyntaxTree& tree, CGeneratorContext& context)
{
    return ConvertAstElementToCode(tree.GetRootHierarchyElement(), context);
}

void CGeneratorBase::ProceedAstChilds(CAstHierachyElement& parent, CGeneratorContext& context)
{
    auto& list = parent.GetElementsList();
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        CAstElement& child = **it;
        // A virtual call, so an override such as CGeneratorPhp's also meets nested elements and
        // not just the root.
        ConvertAstElementToCode(child, context);
        // With the children A, white space, B, the separator is written once, after A: the
        // formatting child is passed over here and B is the last.
        if (child.IsFormattingElement())
            continue;
        if (std::next(it) != list.end())
            onWriteCodeBetweenChildElement(parent, context);
    }
}

void CGeneratorAnnotationsPhp::onWriteCodeElement(CAstElement& element, CGeneratorContext& context)
{
    if (dynamic_cast<CAstAnnotationValue*>(&element))
    {
        XString text = element.ConvertToCode();
        // Doubling is the reverse of the folding in
        // CParserAnnotationsPhp::ParseValueForEncapsuler: a"b goes out as a""b. A text in braces
        // is written unchanged.
        if (!(text.StartsWith('{') && text.EndsWith('}')))
            text.Replace("\"", "\"\"");
        context.AppendData(text);
        return;
    }
    CGeneratorDocBlock::onWriteCodeElement(element, context);
}

bool CGeneratorPhp::ConvertAstElementToCode(CAstElement& element, CGeneratorContext& context)
{
    if (auto* block = dynamic_cast<CAstAnnotations*>(&element))
    {
        if (block->IsInDeclaration())
            return true; // its text is written with its declaration's
        CGeneratorAnnotationsPhp annotations;
        CGeneratorAnnotationsPhpContext annotationsContext;
        // This generator keeps the base walk, so the block isn't sent back to this branch, and
        // quotes are doubled only inside annotations.
        annotations.Convert(element, annotationsContext);
        context.AppendData(annotationsContext);
        return true;
    }
    return CGeneratorBase::ConvertAstElementToCode(element, context);
}

namespace
{
// The code the generator writes for the whole tree.
template <class Generator, class Context>
XString GeneratedFromAst(CAbstractSyntaxTree& tree)
{
    Generator generator;
    Context context;
    generator.Convert(tree, context);
    return context.GetData();
}
} // namespace

XString CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(CAbstractSyntaxTree& tree)
{
    return GeneratedFromAst<CGeneratorPhp, CGeneratorPhpContext>(tree);
}

XString CGeneratorUnitTestHelpers::PhpAnnotationGenerateCodeFromAst(CAbstractSyntaxTree& tree)
{
    return GeneratedFromAst<CGeneratorAnnotationsPhp, CGeneratorAnnotationsPhpContext>(tree);
}

} // namespace ProgramParser2
