#pragma once

// The annotation grammar of documentation comments and Java annotations (an at-sign, a name and
// an optional parameter block of values, key-values, nested annotations, groups and arrays), its
// PHP doc-comment, Java and PHP 8 attribute readers, and their cursors.

#include "vkLibraries/vkProgramParser2/parsers/base/parserBase.h"

namespace ProgramParser2
{

class CAnnotationsDocBlockParserContext : public CCodeParserContext
{
public:
    explicit CAnnotationsDocBlockParserContext(const XString& text) : CCodeParserContext(text) {}
    CAnnotationsDocBlockParserContext(const char* begin, const char* end) : CCodeParserContext(begin, end) {}
    CAnnotationsDocBlockParserContext(const CAnnotationsDocBlockParserContext& other) : CCodeParserContext(other)
    {
        InitDefaultCodeParserSettings();
    }
    explicit CAnnotationsDocBlockParserContext(const CParserContext& cursor) : CCodeParserContext(cursor) {}
};

class CAnnotationsJavaParserContext : public CAnnotationsDocBlockParserContext
{
public:
    using CAnnotationsDocBlockParserContext::CAnnotationsDocBlockParserContext;
};

// Inside a doc comment the line prefixes (a star) and pairs of slashes count as white space.
class CAnnotationsPhpParserContext : public CAnnotationsDocBlockParserContext
{
public:
    using CAnnotationsDocBlockParserContext::CAnnotationsDocBlockParserContext;

    const char* SearchForEndOfWhitespaces(bool stopAtNewLine, bool* newLineFound = nullptr) const override;
    const char* SearchForEndOfAnnotationIndent(bool stopAtNewLine) const;
    void MoveToEndOfAnnotationIndent(bool stopAtNewLine);
};

class CParserAnnotationsBase : public CParserBase
{
public:
    using CParserBase::CParserBase;
    virtual bool ProceedAnnotation(CAnnotationsDocBlockParserContext& context) = 0;
};

class CParserAnnotationsDocBlock : public CParserAnnotationsBase
{
public:
    CParserAnnotationsDocBlock(IParserNotifier& notifier, int flags) : CParserAnnotationsBase(notifier), m_flags(flags)
    {
    }

    bool IsValidCodeQuickCheck(CParserContext&) override { return false; }
    bool ProceedAnnotation(CAnnotationsDocBlockParserContext& context) override;
    virtual void ParseValueForEncapsuler(XString value, TmapParserParams& params);
    bool onProceedEncapsulatedString(CCodeParserContext& context, bool escaped, char current) override;

    bool ProceedBlockOfParams(CAnnotationsDocBlockParserContext& context, char open, char close, char stop);
    virtual bool ProceedAnnotationValue(CAnnotationsDocBlockParserContext& context, char unused, char close, char stop);

protected:
    bool Reports() const { return (m_flags & PARSER_FLAG_MOVE) != 0; }
    void Fragment(int kind, const char* type, const XString& content, const TmapParserParams* params = nullptr);
    // Reads the key or value of one parameter; the attribute reader overrides it.
    virtual XString ReadParameterValue(CAnnotationsDocBlockParserContext& context, const char* stopSet);
    // The divider of a key-value at the cursor (null when none).
    virtual XString ReadDivider(CAnnotationsDocBlockParserContext& context);
    // Reads the name of an annotation after its introducer.
    bool ProceedAnnotationBody(CAnnotationsDocBlockParserContext& context, const char* start);

    int m_flags;
    char m_arrayOpen = '{';
    char m_arrayClose = '}';
    int m_paramsDepth = 0; // parameter lists open around the current position
};

class CParserAnnotationsPhp : public CParserAnnotationsDocBlock
{
public:
    using CParserAnnotationsDocBlock::CParserAnnotationsDocBlock;

    bool IsValidCodeQuickCheck(CParserContext& context) override;
    void ParseValueForEncapsuler(XString value, TmapParserParams& params) override;
    virtual XString GetAnnotationsStartMark() const { return XString("/**"); }
    virtual XString GetAnnotationsEndMark() const { return XString("*/"); }

    bool Parse(CAnnotationsPhpParserContext& context);
    bool ProceedMultipleAnnotations(CAnnotationsPhpParserContext& context, const char* endMark);
};

class CParserAnnotationsJava : public CParserAnnotationsDocBlock
{
public:
    using CParserAnnotationsDocBlock::CParserAnnotationsDocBlock;

    bool IsValidCodeQuickCheck(CParserContext& context) override;
    bool Parse(CAnnotationsJavaParserContext& context);
    bool ProceedMultipleAnnotations(CAnnotationsJavaParserContext& context);
    bool IsSpecialAnnotation(CAnnotationsJavaParserContext& context);
};

// PHP 8 attributes: a run of "#[" ... "]" groups, with the comments between them, read as one
// annotation group. Names carry no
// at-sign, named arguments are key-values with the divider ":", "[" ... "]" is an array.
class CParserAnnotationsPhpAttributes : public CParserAnnotationsDocBlock
{
public:
    CParserAnnotationsPhpAttributes(IParserNotifier& notifier, int flags) : CParserAnnotationsDocBlock(notifier, flags)
    {
        m_arrayOpen = '[';
        m_arrayClose = ']';
    }

    bool IsValidCodeQuickCheck(CParserContext& context) override;
    bool ProceedAnnotation(CAnnotationsDocBlockParserContext& context) override;
    bool Parse(CAnnotationsDocBlockParserContext& context);

protected:
    XString ReadParameterValue(CAnnotationsDocBlockParserContext& context, const char* stopSet) override;
    XString ReadDivider(CAnnotationsDocBlockParserContext& context) override;

private:
    // Passes a "//", "#" or "/* */" comment; false, not moving, where none starts.
    static bool SkipPhpComment(CAnnotationsDocBlockParserContext& context);
};

} // namespace ProgramParser2
