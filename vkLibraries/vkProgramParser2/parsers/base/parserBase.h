#pragma once

// The base of every parser: the notifier and the scanning procedures all languages share
// (system marks, comments, line ends, white space, strings, bracketed values, constants).
// Procedures always advance past what they recognise; flag 1 makes them report it.

#include "vkLibraries/vkProgramParser2/parsers/base/parserFragment.h"
#include "vkLibraries/vkProgramParser2/parsers/context/parserCodeContext.h"

namespace ProgramParser2
{

class CParserBase
{
public:
    explicit CParserBase(IParserNotifier& notifier) : m_notifier(notifier) {}
    virtual ~CParserBase() {}

    virtual bool IsValidCodeQuickCheck(CParserContext& context) = 0;
    virtual bool ProceedAnnotations(CCodeParserContext& comment, bool report) { return false; }
    virtual bool ProceedSpecialLanguageValues(CCodeParserContext& context, int flags) { return false; }
    virtual bool onProceedEncapsulatedString(CCodeParserContext& context, bool escaped, char current) { return false; }
    // True where a language-specific value opens inside a run of characters (a PHP heredoc after
    // an operator, text outside PHP code after "?>"): the run ends there, so the value is read
    // whole. Asked only at the characters SpecialLanguageValueMarks gives (null: never).
    virtual bool IsSpecialLanguageValueStart(CCodeParserContext& context) { return false; }
    virtual const char* SpecialLanguageValueMarks() const { return nullptr; }
    // Whether a value read up to one of `stopMarks` ends at the cursor though no mark stands there
    // (PHP's "?>" ends a statement as its ";" does).
    virtual bool EndsValue(CCodeParserContext& context, const char* stopMarks) { return false; }

    bool ProceedSystemMark(CParserContext& context, const XString& mark, int flags);
    bool ProceedComments(CCodeParserContext& context, int flags);
    bool ProceedNewLine(CCodeParserContext& context, int flags);
    bool ProceedWhitespaces(CCodeParserContext& context, int flags);
    bool ProceedCommentsAndWhitespaces(CCodeParserContext& context, int flags);
    bool ProceedEncapsulatedString(CCodeParserContext& context, int flags);
    bool ProceedBracketsAndParenthesses(CCodeParserContext& context, int flags);
    bool ProceedConstant(CCodeParserContext& context, int flags, const char* stopMarks);
    bool ProceedOneValue(CCodeParserContext& context, int flags, const char* stopMarks);
    bool ProceedValueToStopMark(CCodeParserContext& context, const char* stopMarks, int flags);

    XString ReadValueToStopMark(CCodeParserContext& context, const char* stopMarks, const char* skipChars = nullptr);
    XString ReadOneValue(CCodeParserContext& context, const char* stopMarks = nullptr);
    XString ReadOneKeywordWithTemplateParameters(CCodeParserContext& context, const char* extraChars = nullptr);
    static XString ConcateStringContents(const XString& a, const XString& b);

    // True when a comment (or an attribute group) opens at the cursor.
    bool IsCommentStart(CCodeParserContext& context) const;

    // The opening mark of the first bracketed value that the text ended inside (the parse still
    // succeeds); null when each was closed. Counted only where the text ends at the end mark set.
    const char* GetUnclosedBracket() const { return m_unclosedBracket; }
    // True after a failure that refuses the text, not a statement of it (brackets or blocks that
    // nest too deep): a parse that passes over statements it can't read fails on it all the same.
    bool IsRefusalFailure() const { return m_refusal; }

protected:
    void Report(int kind, const char* type, const XString& content, const XString& innerContent,
                const XString& openingContent, const XString& closingContent, const TmapParserParams* params = nullptr);
    void ReportWhole(const char* type, const XString& content, const TmapParserParams* params = nullptr)
    {
        Report(FRAGMENT_WHOLE, type, content, content, NullString(), NullString(), params);
    }
    static XString NullString() { return XString(XString::GetNullString()); }

    // The parameters of a block command ("if", "while", ...): its keyword, and its bracketed
    // condition where one follows; the cursor is left after the condition, or else after the keyword.
    TmapParserParams BlockCommandParams(CCodeParserContext& context, const XString& keyword)
    {
        TmapParserParams params;
        params[1] = keyword;
        const char* afterKeyword = context.GetCurrent();
        ProceedCommentsAndWhitespaces(context, 0);
        if (context.GetCurrentChar() == '(')
            params[8] = ReadOneValue(context);
        else
            context.MoveTo(afterKeyword);
        return params;
    }

    // Reports as "unknown" a statement the parser does not analyse, from start to the next ";"
    // or "}" (at least one character, so that the scan goes on).
    void ProceedUnknownStatement(CCodeParserContext& context, const char* start)
    {
        ReadValueToStopMark(context, ";}", ";");
        if (context.GetCurrent() == start)
            context.MoveBy(1);
        ReportWhole("unknown", context.GetFromMarkToCurrent(start, false));
    }

    // Reads the "extends" and "implements" lists of a class head into params 12 and 13, each
    // item by readItem (false where no item stands), and leaves the cursor at the end of the last
    // list read, or at headEnd where none stands; returns that end. With anyCase, "Extends" and
    // "IMPLEMENTS" are read as well.
    template <class TReadItem>
    const char* ReadClassHeadLists(CCodeParserContext& context, TmapParserParams& params, const char* headEnd,
                                   TReadItem readItem, bool anyCase = false)
    {
        while (context.IsContextValid())
        {
            ProceedCommentsAndWhitespaces(context, 0);
            XString clause = context.ReadOneKeyword(0);
            if (anyCase && !IsNullText(clause))
                clause.MakeLower();
            const uint64_t number = clause == "extends" ? 12 : clause == "implements" ? 13 : 0;
            if (!number)
                break;
            context.ReadOneKeyword(PARSER_FLAG_MOVE);
            ProceedCommentsAndWhitespaces(context, 0);
            const char* first = context.GetCurrent();
            const char* last = first;
            while (true)
            {
                ProceedCommentsAndWhitespaces(context, 0);
                if (!readItem())
                    break;
                last = context.GetCurrent();
                ProceedCommentsAndWhitespaces(context, 0);
                if (!context.TestCurrentChar(',', PARSER_FLAG_MOVE))
                    break;
            }
            context.MoveTo(last);
            params[number] = context.GetFromMarkToMark(first, last, false);
            headEnd = last;
            if (last == first)
                break;
        }
        context.MoveTo(headEnd);
        return headEnd;
    }

    // Passes a run of attribute groups ("#[" ... "]") separated by white space and comments: all of
    // them are the attributes of the declaration after the last. A doc comment between two groups
    // ends the run: it is a block of its own, the declaration's doc comment.
    void SkipAttributeGroups(CCodeParserContext& context);
    // A doc comment starts here, as PHP reads one: "/**" and a white space.
    static bool StartsDocComment(CCodeParserContext& context);
    // Passes a comment that is not an attribute group; false, not moving, where none starts.
    static bool SkipPlainComment(CCodeParserContext& context);

    IParserNotifier& m_notifier;
    const char* m_textEnd = nullptr; // the end of the whole text parsed
    const char* m_unclosedBracket = nullptr;
    bool m_refusal = false;
};

} // namespace ProgramParser2
