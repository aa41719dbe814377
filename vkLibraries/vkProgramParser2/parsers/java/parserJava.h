#pragma once

// Reads Java source into fragments without checking the grammar: package and import commands,
// annotations, modifiers, classes with their heritage clauses, fields, methods and constructors,
// statement blocks, block commands, labels and simple commands. Everything else travels as
// "unknown" text, so every character of the input reaches the notifier.

#include "vkLibraries/vkProgramParser2/parsers/base/parserBase.h"

namespace ProgramParser2
{

class CJavaParserContext : public CCodeParserContext
{
public:
    explicit CJavaParserContext(const XString& text) : CCodeParserContext(text) {}
    CJavaParserContext(const char* begin, const char* end) : CCodeParserContext(begin, end) {}
    CJavaParserContext(const CJavaParserContext& other) = default;
    CJavaParserContext& operator=(const CJavaParserContext&) = default;
};

class CParserJava : public CParserBase
{
public:
    explicit CParserJava(IParserNotifier& notifier) : CParserBase(notifier) {}

    bool IsValidCodeQuickCheck(CParserContext&) override { return true; }
    bool ProceedAnnotations(CCodeParserContext& context, bool report) override;
    // A "<" that no ">" closes before the statement goes on is a comparison, not the start of
    // template arguments: it is passed as one character.
    bool ProceedSpecialLanguageValues(CCodeParserContext& context, int flags) override;

    // Always true; failures raise.
    bool Parse(CJavaParserContext& context);
    bool ProceedGlobal(CCodeParserContext& context);

    // How deep classes and blocks may nest.
    static constexpr int kMaxBlockDepth = 1000;

protected:
    void ProceedCompilationUnitBlock(CCodeParserContext& context);
    void ProceedTypeDeclarationBlock(CCodeParserContext& context);
    bool ProceedModifiers(CCodeParserContext& context);
    // Annotations and modifiers in any order, with the blanks between them.
    void ProceedAnnotationsAndModifiers(CCodeParserContext& context);
    bool ProceedClass(CCodeParserContext& context, const char* start, const XString& keyword);
    void ProceedClassFieldDeclarations(CCodeParserContext& context);
    // A field, method, constructor or initialiser block from its start (after its modifiers).
    void ProceedClassMember(CCodeParserContext& context, const char* start);
    void ProceedStatementBlock(CCodeParserContext& context, const char* name, const char* nameNoContent,
                               const XString& header, const TmapParserParams* params);
    // True when it stopped at the end mark (consumed).
    bool ProceedStatementBlockInner(CCodeParserContext& context, const char* endMark, bool repeat);
    void ProceedBlockCommand(CCodeParserContext& context, const char* start);

private:
    void ProceedClassHead(CCodeParserContext& context, const char* start, const XString& keyword);
    void ReportClassEnd();
    // Steps over the word "class" when it stands at the cursor.
    bool ReadsNestedClass(CCodeParserContext& context);
    // Raises past the nesting bound; the guard counts one level while it lives.
    struct stDepthGuard
    {
        stDepthGuard(CParserJava& parser, const CCodeParserContext& context);
        ~stDepthGuard() { --m_parser.m_blockDepth; }
        CParserJava& m_parser;
    };

    int m_blockDepth = 0;
};

} // namespace ProgramParser2
