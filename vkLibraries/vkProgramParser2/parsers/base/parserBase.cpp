#include "vkLibraries/vkProgramParser2/parsers/base/parserBase.h"

#include "vkCore/vkExceptions/exception.h"

#include <cstring>

namespace ProgramParser2
{
namespace
{
const int kMaxBracketDepth = 256;
}

void CParserBase::Report(int kind, const char* type, const XString& content, const XString& innerContent,
                         const XString& openingContent, const XString& closingContent, const TmapParserParams* params)
{
    stParserFragmentInfo info;
    info.m_kind = kind;
    info.m_type = type;
    info.m_content = content;
    info.m_innerContent = innerContent;
    info.m_openingContent = openingContent;
    info.m_closingContent = closingContent;
    info.m_params = params;
    m_notifier.onParsedFragment(info);
}

bool CParserBase::ProceedSystemMark(CParserContext& context, const XString& mark, int flags)
{
    if (!context.TestCurrentString(mark, PARSER_FLAG_MOVE))
        return false;
    if (flags & PARSER_FLAG_MOVE)
        ReportWhole("system_mark", mark);
    return true;
}

bool CParserBase::IsCommentStart(CCodeParserContext& context) const
{
    if (!context.IsContextValid())
        return false;
    if (context.GetAttributeMark() && context.TestCurrentString(context.GetAttributeMark(), 0))
        return true;
    for (const auto& mark : context.SingleCommentMarks())
        if (context.TestCurrentString(mark, 0))
            return true;
    return context.TestCurrentString(context.GetMultiCommentMark().first, 0);
}

void CParserBase::SkipAttributeGroups(CCodeParserContext& context)
{
    const char* mark = context.GetAttributeMark();
    while (true)
    {
        // The group opens with the mark; its "[" is the bracket counted to the matching "]".
        context.MoveBy(std::strlen(mark) - 1);
        if (!ProceedBracketsAndParenthesses(context, 0))
            context.MoveBy(1);
        CCodeParserContext ahead(context);
        do
            ahead.MoveToEndOfWhitespaces(false);
        while (!StartsDocComment(ahead) && SkipPlainComment(ahead));
        if (!ahead.TestCurrentString(mark, 0))
            return;
        context.MoveTo(ahead);
    }
}

bool CParserBase::StartsDocComment(CCodeParserContext& context)
{
    const char* text = context.GetCurrent();
    return context.TestCurrentString("/**", 0) && context.GetEnd() - text > 3 && text[3] &&
           std::strchr(" \t\r\n", text[3]);
}

bool CParserBase::SkipPlainComment(CCodeParserContext& context)
{
    if (!context.IsContextValid() ||
        (context.GetAttributeMark() && context.TestCurrentString(context.GetAttributeMark(), 0)))
        return false;
    if (context.TestCurrentString(context.SingleCommentMarks(), PARSER_FLAG_MOVE, nullptr))
        return context.MoveBeforeEndOfLine(0);
    // An unclosed comment is left to the reader of comments, which fails on it.
    const auto marks = context.GetMultiCommentMark();
    if (!marks.first || !context.TestCurrentString(marks.first, 0))
        return false;
    CCodeParserContext body(context);
    body.MoveBy(std::strlen(marks.first));
    const char* end = body.SearchForString(marks.second, 0);
    if (!end)
        return false;
    context.MoveTo(end + std::strlen(marks.second));
    return true;
}

bool CParserBase::ProceedComments(CCodeParserContext& context, int flags)
{
    if (!context.IsContextValid())
        return false;
    const char* start = context.GetCurrent();
    XString opening;
    XString closing = NullString();
    const char* bodyStart = nullptr;
    const char* bodyEnd = nullptr;
    size_t markIndex = size_t(-1);
    if (context.GetAttributeMark() && context.TestCurrentString(context.GetAttributeMark(), 0))
    {
        SkipAttributeGroups(context);
        const size_t markLength = std::strlen(context.GetAttributeMark());
        bodyStart = start + markLength;
        bodyEnd = context.GetCurrent();
        if (bodyEnd > bodyStart && bodyEnd[-1] == ']')
            --bodyEnd;
        else
            bodyEnd = bodyStart > context.GetCurrent() ? context.GetCurrent() : bodyEnd;
        if (bodyStart > bodyEnd)
            bodyStart = bodyEnd;
        opening = context.GetFromMarkToMark(start, bodyStart, false);
        closing = context.GetFromMarkToMark(bodyEnd, context.GetCurrent(), true);
    }
    else if (context.TestCurrentString(context.SingleCommentMarks(), PARSER_FLAG_MOVE, &markIndex))
    {
        bodyStart = context.GetCurrent();
        context.MoveBeforeEndOfLine(0);
        bodyEnd = context.GetCurrent();
        opening = context.SingleCommentMarks()[markIndex];
    }
    else
    {
        const auto marks = context.GetMultiCommentMark();
        if (!marks.first || !context.TestCurrentString(marks.first, PARSER_FLAG_MOVE))
            return false;
        bodyStart = context.GetCurrent();
        context.MoveBeforeString(marks.second);
        bodyEnd = context.GetCurrent();
        context.MoveBy(std::strlen(marks.second));
        opening = marks.first;
        closing = marks.second;
    }
    CCodeParserContext comment(start, context.GetCurrent());
    if (ProceedAnnotations(comment, (flags & PARSER_FLAG_MOVE) != 0))
        return true;
    if (flags & PARSER_FLAG_MOVE)
        Report(FRAGMENT_WHOLE, "comment", context.GetFromMarkToCurrent(start, false),
               context.GetFromMarkToMark(bodyStart, bodyEnd, false), opening, closing);
    return true;
}

bool CParserBase::ProceedNewLine(CCodeParserContext& context, int flags)
{
    const char* start = context.GetCurrent();
    const char* cut = start;
    char previous = 0;
    while (context.IsContextValid())
    {
        const char c = context.GetCurrentChar();
        if (c != '\n' && c != '\r')
            break;
        if (previous && (c == previous || (previous == '\n' && c == '\r')))
        {
            if (flags & PARSER_FLAG_MOVE)
                ReportWhole("new_line", context.GetFromMarkToCurrent(cut, false));
            cut = context.GetCurrent();
        }
        previous = c;
        context.MoveBy(1);
    }
    if (context.GetCurrent() == start)
        return false;
    if (flags & PARSER_FLAG_MOVE)
        ReportWhole("new_line", context.GetFromMarkToCurrent(cut, false));
    return true;
}

bool CParserBase::ProceedWhitespaces(CCodeParserContext& context, int flags)
{
    while (context.IsContextValid())
    {
        const bool newLine = ProceedNewLine(context, flags);
        const char* before = context.GetCurrent();
        context.MoveToEndOfWhitespaces(true);
        if (context.GetCurrent() == before)
            return true;
        if (flags & PARSER_FLAG_MOVE)
            ReportWhole(newLine ? "indent" : "whitespace", context.GetFromMarkToCurrent(before, false));
    }
    return true;
}

bool CParserBase::ProceedCommentsAndWhitespaces(CCodeParserContext& context, int flags)
{
    do
    {
        ProceedWhitespaces(context, flags);
    } while (ProceedComments(context, flags));
    return true;
}

bool CParserBase::ProceedEncapsulatedString(CCodeParserContext& context, int flags)
{
    if (!context.TestCurrentChar(context.GetEncapsulers(), 0))
        return false;
    const char* start = context.GetCurrent();
    const char quote = context.ReadChar(PARSER_FLAG_MOVE);
    bool escaped = false;
    while (context.IsContextValid())
    {
        const char c = context.GetCurrentChar();
        const char* before = context.GetCurrent();
        if (onProceedEncapsulatedString(context, escaped, c) && context.GetCurrent() != before)
            continue;
        context.MoveBy(1);
        if (c == context.GetEscapingChar())
            escaped = !escaped;
        else if (escaped || c != quote)
            escaped = false;
        else
            break;
    }
    if (flags & PARSER_FLAG_MOVE)
        Report(FRAGMENT_WHOLE, "string", context.GetFromMarkToCurrent(start, false),
               context.GetFromMarkToMark(start + 1, context.GetCurrent() - 1, false),
               context.GetFromMarkToMark(start, start + 1, false),
               context.GetFromMarkToMark(context.GetCurrent() - 1, context.GetCurrent(), false));
    return true;
}

bool CParserBase::ProceedBracketsAndParenthesses(CCodeParserContext& context, int flags)
{
    const char c = context.GetCurrentChar();
    if (!c)
        return false;
    uint16_t pair = 0;
    for (uint16_t candidate : {context.GetPairParentheses(), context.GetPairStartEndBracketMark(),
                               context.GetTemplateMarks(), context.GetArrayMarks()})
    {
        if (CCodeParserContext::PairOpen(candidate) && CCodeParserContext::PairOpen(candidate) == c)
        {
            pair = candidate;
            break;
        }
    }
    if (!pair)
        return false;
    const char open = CCodeParserContext::PairOpen(pair);
    const char close = CCodeParserContext::PairClose(pair);
    const char* start = context.GetCurrent();
    context.MoveBy(1);
    int depth = 1;
    // Brackets of every kind, for the bound: deeper text has no use in code and would recurse in
    // the readers of values.
    int nesting = 1;
    while (context.IsContextValid())
    {
        const char current = context.GetCurrentChar();
        if (current == '(' || current == '[' || current == '{')
        {
            if (++nesting > kMaxBracketDepth)
            {
                m_refusal = true;
                VK_THROW_EXCEPTION_MSG("Brackets nest deeper than %d levels. %ts", kMaxBracketDepth,
                                       context.GetDebugLocation());
            }
        }
        else if ((current == ')' || current == ']' || current == '}') && nesting > 0)
            --nesting;
        if (current != open && current != close)
        {
            if (context.TestCurrentChar(context.GetEncapsulers(), 0))
            {
                ProceedEncapsulatedString(context, 0);
                continue;
            }
            if (IsCommentStart(context))
            {
                ProceedComments(context, 0);
                continue;
            }
            const char* before = context.GetCurrent();
            if (ProceedSpecialLanguageValues(context, 0) && context.GetCurrent() != before)
                continue;
        }
        else if (current == open)
            ++depth;
        else
            --depth;
        context.MoveBy(1);
        if (depth == 0)
            break;
    }
    if (depth > 0 && !m_unclosedBracket && m_textEnd && context.GetCurrent() >= m_textEnd)
        m_unclosedBracket = start;
    if (flags & PARSER_FLAG_MOVE)
        Report(FRAGMENT_WHOLE, "value", context.GetFromMarkToCurrent(start, false),
               context.GetFromMarkToMark(start + 1, context.GetCurrent() - 1, false),
               context.GetFromMarkToMark(start, start + 1, false),
               context.GetFromMarkToMark(context.GetCurrent() - 1, context.GetCurrent(), false));
    return true;
}

bool CParserBase::ProceedConstant(CCodeParserContext& context, int flags, const char* stopMarks)
{
    const char* start = context.GetCurrent();
    const char parenthesis = CCodeParserContext::PairOpen(context.GetPairParentheses());
    const char templateMark = CCodeParserContext::PairOpen(context.GetTemplateMarks());
    const char* blockMark = context.GetMultiCommentMark().first;
    const char* special = SpecialLanguageValueMarks();
    while (context.IsContextValid())
    {
        const char c = context.GetCurrentChar();
        if (context.IsWhitespace(c) || context.TestCurrentChar(context.GetEncapsulers(), 0) ||
            context.TestCurrentChar(context.GetSeparators(), 0) || (c && c == parenthesis) ||
            (templateMark && c == templateMark) || (stopMarks && c && std::strchr(stopMarks, c)))
            break;
        bool comment = blockMark && context.TestCurrentString(blockMark, 0);
        if (!comment && context.GetAttributeMark())
            comment = context.TestCurrentString(context.GetAttributeMark(), 0);
        for (size_t i = 0; !comment && i < context.SingleCommentMarks().size(); ++i)
            comment = context.TestCurrentString(context.SingleCommentMarks()[i], 0);
        if (comment || (special && c && std::strchr(special, c) && context.GetCurrent() != start &&
                        IsSpecialLanguageValueStart(context)))
            break;
        context.MoveBy(1);
    }
    if (context.GetCurrent() == start)
        return false;
    if (flags & PARSER_FLAG_MOVE)
        ReportWhole("value", context.GetFromMarkToCurrent(start, false));
    return true;
}

bool CParserBase::ProceedOneValue(CCodeParserContext& context, int flags, const char* stopMarks)
{
    if (!context.IsContextValid())
        return false;
    const char* before = context.GetCurrent();
    if (ProceedSpecialLanguageValues(context, flags) && context.GetCurrent() != before)
        return true;
    if (context.TestCurrentChar(context.GetEncapsulers(), 0))
        return ProceedEncapsulatedString(context, flags);
    if (IsCommentStart(context))
        return ProceedComments(context, flags);
    const char c = context.GetCurrentChar();
    for (uint16_t pair : {context.GetPairParentheses(), context.GetPairStartEndBracketMark(),
                          context.GetTemplateMarks(), context.GetArrayMarks()})
        if (CCodeParserContext::PairOpen(pair) && CCodeParserContext::PairOpen(pair) == c)
            return ProceedBracketsAndParenthesses(context, flags);
    return ProceedConstant(context, flags, stopMarks);
}

bool CParserBase::ProceedValueToStopMark(CCodeParserContext& context, const char* stopMarks, int flags)
{
    const char* start = context.GetCurrent();
    while (context.IsContextValid())
    {
        while (true)
        {
            ProceedNewLine(context, 0);
            const char* before = context.GetCurrent();
            context.MoveToEndOfWhitespaces(true);
            if (context.GetCurrent() == before)
                break;
        }
        if (!context.IsContextValid())
            break;
        const char c = context.GetCurrentChar();
        if (c && stopMarks && (std::strchr(stopMarks, c) || EndsValue(context, stopMarks)))
            break;
        if (!ProceedOneValue(context, 0, stopMarks))
            context.MoveBy(1);
    }
    const bool any = context.GetCurrent() != start;
    if (any && (flags & PARSER_FLAG_MOVE))
        ReportWhole("value", context.GetFromMarkToCurrent(start, false));
    return any;
}

XString CParserBase::ReadValueToStopMark(CCodeParserContext& context, const char* stopMarks, const char* skipChars)
{
    const char* start = context.GetCurrent();
    ProceedValueToStopMark(context, stopMarks, 0);
    if (skipChars && context.TestCurrentChar(skipChars, 0))
        context.MoveBy(1);
    return context.GetFromMarkToCurrent(start, true);
}

XString CParserBase::ReadOneValue(CCodeParserContext& context, const char* stopMarks)
{
    const char* start = context.GetCurrent();
    ProceedOneValue(context, 0, stopMarks);
    return context.GetFromMarkToCurrent(start, true);
}

XString CParserBase::ReadOneKeywordWithTemplateParameters(CCodeParserContext& context, const char* extraChars)
{
    const char* start = context.GetCurrent();
    context.ReadOneKeyword(PARSER_FLAG_MOVE, extraChars);
    const char templateMark = CCodeParserContext::PairOpen(context.GetTemplateMarks());
    while (templateMark && context.GetNextNonWhitespaceChar() == templateMark)
    {
        context.MoveToEndOfWhitespaces(true);
        ProceedOneValue(context, 0, nullptr);
    }
    return context.GetFromMarkToCurrent(start, true);
}

XString CParserBase::ConcateStringContents(const XString& a, const XString& b)
{
    if (IsNullText(a))
        return b;
    if (IsNullText(b))
        return a;
    return a + b;
}

} // namespace ProgramParser2
