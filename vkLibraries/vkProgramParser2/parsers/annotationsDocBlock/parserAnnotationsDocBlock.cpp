/*
 * Reads annotations from PHP doc comments, Java source and PHP 8 attribute groups and reports them
 * as a run of fragments, in which begin and end fragments mark the nesting. A shared grammar reads
 * a name, an optional parameter block and the values in it, calling itself for nested lists and
 * for the right side of a divider. Each parser adds its own outer loop, and the attribute parser
 * also replaces how names, values and dividers are read. The methods move one shared cursor, so
 * the loops depend on each pass taking at least one character or ending.
 */
#include "vkLibraries/vkProgramParser2/parsers/annotationsDocBlock/parserAnnotationsDocBlock.h"

#include "vkCore/vkExceptions/exception.h"

#include <cstring>
#include <string>

namespace ProgramParser2
{

// ---- PHP doc-comment cursor

const char* CAnnotationsPhpParserContext::SearchForEndOfWhitespaces(bool stopAtNewLine, bool* newLineFound) const
{
    // The scan runs on a copy, so this cursor stays put and the caller decides whether to move.
    CCodeParserContext copy(static_cast<const CParserContext&>(*this));
    bool anyNewLine = false;
    while (true)
    {
        bool seen = false;
        copy.MoveToEndOfWhitespaces(stopAtNewLine, &seen);
        // Gathered over the rounds, since a line break may come before a star and not after it.
        anyNewLine = anyNewLine || seen;
        const char c = copy.GetCurrentChar();
        if (stopAtNewLine && (c == '\n' || c == '\r'))
            break;
        // Stars count as indent: from the line break in "\n * @Id" the scan ends at the "@".
        if (c == '*')
        {
            if (copy.GetNextChar() == '/')
                break;
            copy.MoveBy(1);
            continue;
        }
        // A "//" is stepped over like a star, so an annotation behind it is still found.
        if (c == '/' && copy.GetNextChar() == '/')
        {
            copy.MoveBy(2);
            continue;
        }
        break;
    }
    if (newLineFound)
        *newLineFound = anyNewLine;
    return copy.GetCurrent();
}

const char* CAnnotationsPhpParserContext::SearchForEndOfAnnotationIndent(bool stopAtNewLine) const
{
    if (!IsContextValid())
        return nullptr;
    return SearchForEndOfWhitespaces(stopAtNewLine);
}

void CAnnotationsPhpParserContext::MoveToEndOfAnnotationIndent(bool stopAtNewLine)
{
    if (IsContextValid())
        MoveTo(SearchForEndOfWhitespaces(stopAtNewLine));
}

// ---- the grammar

void CParserAnnotationsDocBlock::Fragment(int kind, const char* type, const XString& content,
                                          const TmapParserParams* params)
{
    // Without reporting the grammar still moves the cursor in the same way; only the notification
    // is dropped.
    if (Reports())
        Report(kind, type, content, content, NullString(), NullString(), params);
}

bool CParserAnnotationsDocBlock::ProceedAnnotation(CAnnotationsDocBlockParserContext& context)
{
    // Taken before the "@" is consumed, so that the source text kept in params[15] begins with it.
    const char* start = context.GetCurrent();
    if (!context.TestCurrentChar('@', PARSER_FLAG_MOVE))
        return false;
    ProceedWhitespaces(context, 0);
    return ProceedAnnotationBody(context, start);
}

bool CParserAnnotationsDocBlock::ProceedAnnotationBody(CAnnotationsDocBlockParserContext& context, const char* start)
{
    const XString name = context.ReadOneKeyword(PARSER_FLAG_MOVE);
    // A name that can't be read doesn't fail: the annotation is reported with an empty name.
    Fragment(FRAGMENT_GROUP_BEGIN, "annotation", IsNullText(name) ? XString("") : name);
    TmapParserParams params;
    // White space after the name belongs to the annotation only if a "(" follows. For "@Id text"
    // the cursor goes back to just after "@Id", and the space is left to the caller.
    const char* afterName = context.GetCurrent();
    ProceedWhitespaces(context, 0);
    if (context.GetCurrentChar() == '(')
    {
        ProceedBlockOfParams(context, '(', ')', 0);
        // Tells "@Id()" from "@Id", which otherwise have the same name.
        params[7] = "true";
    }
    else
        context.MoveTo(afterName);
    // The whole source text is known only now, so these parameters travel with the end fragment
    // and not with the begin.
    params[15] = context.GetFromMarkToCurrent(start, false);
    Fragment(FRAGMENT_GROUP_END, "annotation", XString(""), &params);
    return true;
}

// Reads the items of a list up to close. With open zero the cursor already stands at the first
// item; with close zero exactly one item is read, which is how the right side of a divider is
// taken. In that case stop carries the close character of the list around it, so that the value
// ends there without consuming it.
bool CParserAnnotationsDocBlock::ProceedBlockOfParams(CAnnotationsDocBlockParserContext& context, char open, char close,
                                                      char stop)
{
    // Lists recurse here and in the tree: deeper text is refused.
    const int maxDepth = 1000;
    // The right side of a divider counts as a level too: "@A(k=1)" reaches depth 2. The level
    // after the 1000th is refused.
    if (m_paramsDepth >= maxDepth)
    {
        m_refusal = true;
        VK_THROW_EXCEPTION_MSG("Parameters nest deeper than %d levels. %ts", maxDepth, context.GetDebugLocation());
    }
    // The destructor lowers the depth on each return and also when an exception passes through, so
    // the count is right again for the next parse.
    struct stDepth
    {
        int& depth;
        explicit stDepth(int& d) : depth(d) { ++depth; }
        ~stDepth() { --depth; }
    } depth(m_paramsDepth);
    if (open)
    {
        const char c = context.ReadChar(PARSER_FLAG_MOVE);
        if (c != open)
            VK_THROW_EXCEPTION_MSG(
                "Integrity error, passed block starts with another than required char [%c] != [%c]. %ts", open, c,
                context.GetDebugLocation());
    }
    while (true)
    {
        const char* passStart = context.GetCurrent();
        ProceedWhitespaces(context, 0);
        // Input that ends inside the list is accepted as if the list were closed here.
        if (!context.IsContextValid())
            return true;
        const char c = context.GetCurrentChar();
        // The first character picks the form of the item. An "@" begins a nested annotation only
        // where arrays open with "{"; with another array sign it is read as a plain value.
        if (c == '(')
        {
            Fragment(FRAGMENT_GROUP_BEGIN, "param_group", XString("("));
            ProceedBlockOfParams(context, '(', ')', 0);
            Fragment(FRAGMENT_GROUP_END, "param_group", XString(")"));
        }
        else if (c == m_arrayOpen)
        {
            Fragment(FRAGMENT_GROUP_BEGIN, "param_array", XString(m_arrayOpen, 1));
            ProceedBlockOfParams(context, m_arrayOpen, m_arrayClose, 0);
            Fragment(FRAGMENT_GROUP_END, "param_array", XString(m_arrayClose, 1));
        }
        else if (c == '@' && m_arrayOpen == '{')
            ProceedAnnotation(context);
        else
            ProceedAnnotationValue(context, 0, close, stop);
        ProceedWhitespaces(context, 0);
        if (!close)
            return true;
        if (context.TestCurrentChar(close, PARSER_FLAG_MOVE))
            return true;
        // The comma is optional: items without one between them are read one after the other.
        context.TestCurrentChar(',', PARSER_FLAG_MOVE);
        // Keeps the loop from standing still on a character that no reader takes, such as the "]"
        // in the attribute text "A(])".
        if (context.GetCurrent() == passStart)
            context.MoveBy(1);
    }
}

XString CParserAnnotationsDocBlock::ReadParameterValue(CAnnotationsDocBlockParserContext& context, const char* stopSet)
{
    XString value = ReadOneValue(context, stopSet);
    if (IsNullText(value) && context.IsContextValid())
    {
        // A character no value takes (a ";") becomes a value of its own, so the block moves on.
        const char c = context.GetCurrentChar();
        // A comma, a stop character or white space stays unread, since the callers need it to find
        // the divider or the end of the item.
        if (c != ',' && !std::strchr(stopSet, c) && !context.IsWhitespace(c))
            value = context.ReadString(1, PARSER_FLAG_MOVE);
    }
    return value;
}

XString CParserAnnotationsDocBlock::ReadDivider(CAnnotationsDocBlockParserContext& context)
{
    const char c = context.GetCurrentChar();
    // Tested before the single "=", or "=>" would be split into the divider "=" and a value
    // beginning with ">".
    if (c == '=' && context.GetNextChar() == '>')
        return context.ReadString(2, PARSER_FLAG_MOVE);
    if (c == '=' || c == ':')
        return context.ReadString(1, PARSER_FLAG_MOVE);
    return NullString();
}

bool CParserAnnotationsDocBlock::ProceedAnnotationValue(CAnnotationsDocBlockParserContext& context, char, char close,
                                                        char stop)
{
    // The set is a zero-terminated string, so a zero in the middle would hide what follows it.
    // Sorting the larger character first prevents that: close 0 with stop ")" gives "=)", the same
    // as close ")" with stop 0, and two zeros give "=".
    char stopSet[4] = {'=', 0, 0, 0};
    const char high = close > stop ? close : stop;
    const char low = close > stop ? stop : close;
    stopSet[1] = high;
    stopSet[2] = high ? low : 0;
    XString value = ReadParameterValue(context, stopSet);
    const char* afterValue = context.GetCurrent();
    ProceedWhitespaces(context, 0);
    // A "(" after a value makes it a call-like value, as in "foo(1)": the bracketed part is joined
    // to the value and not reported as a param_group.
    if (context.GetCurrentChar() == '(')
    {
        value = ConcateStringContents(value, ReadOneValue(context, nullptr));
        afterValue = context.GetCurrent();
    }
    else
    {
        const XString divider = ReadDivider(context);
        if (!IsNullText(divider))
        {
            ProceedWhitespaces(context, 0);
            TmapParserParams params;
            params[4] = divider;
            ParseValueForEncapsuler(value, params);
            // For name="x" the fragments are: begin key_value with "=" in params[4], the key name,
            // a single_value for "x", and the end of key_value. The right side may itself be a
            // list or a nested annotation, because it goes through ProceedBlockOfParams.
            Fragment(FRAGMENT_GROUP_BEGIN, "key_value", XString("["), &params);
            Fragment(FRAGMENT_WHOLE, "key", value, &params);
            ProceedBlockOfParams(context, 0, 0, close);
            Fragment(FRAGMENT_GROUP_END, "key_value", XString("]"));
            return true;
        }
    }
    // No divider followed, so the white space read while looking for one is given back.
    context.MoveTo(afterValue);
    TmapParserParams params;
    ParseValueForEncapsuler(value, params);
    Fragment(FRAGMENT_WHOLE, "single_value", value, &params);
    return true;
}

// Splits a value into its quote sign, params[5], and the text inside, params[6]: 'x' gives ' and
// x. A value without matching quotes gives a null params[5] and stays whole in params[6].
void CParserAnnotationsDocBlock::ParseValueForEncapsuler(XString value, TmapParserParams& params)
{
    if (!value.IsNullOrEmpty())
    {
        const char first = value.GetAt(0);
        if ((first == '"' || first == '\'') && value.GetRevAt(0) == first)
        {
            params[5] = XString(&first, 1);
            // A lone quote is both first and last character; without the length test Mid would be
            // asked for -1 characters.
            params[6] = value.GetLength() >= 2 ? XString(value.Mid(1, value.GetLength() - 2)) : XString("");
            return;
        }
    }
    params[5] = NullString();
    params[6] = value;
}

bool CParserAnnotationsDocBlock::onProceedEncapsulatedString(CCodeParserContext& context, bool escaped, char current)
{
    // A doubled quote inside a string stands for one quote, so the pair is passed over together
    // and "a""b" is one string. Single quotes get no such treatment here.
    if (current == '"' && !escaped && context.GetNextChar() == '"')
    {
        context.MoveBy(2);
        return true;
    }
    return false;
}

// ---- PHP doc comments

bool CParserAnnotationsPhp::IsValidCodeQuickCheck(CParserContext& context)
{
    return context.TestCurrentString("/**", 0);
}

void CParserAnnotationsPhp::ParseValueForEncapsuler(XString value, TmapParserParams& params)
{
    CParserAnnotationsDocBlock::ParseValueForEncapsuler(value, params);
    // Only a quoted value has its doubled quotes folded, so "a""b" gives a"b in params[6]. The
    // base call must come first, as it fills both entries.
    if (!params[5].IsNullOrEmpty())
        params[6].Replace("\"\"", "\"");
}

bool CParserAnnotationsPhp::Parse(CAnnotationsPhpParserContext& context)
{
    const CAnnotationsPhpParserContext copy(context);
    if (!context.TestCurrentString("/**", PARSER_FLAG_MOVE))
        return false;
    if (context.GetCurrentChar() == '/')
    {
        context.MoveTo(copy);
        return false;
    }
    context.MoveToEndOfAnnotationIndent(true);
    Fragment(FRAGMENT_GROUP_BEGIN, "annotation_group", context.GetFromMarkToCurrent(copy, false));
    ProceedMultipleAnnotations(context, "*/");
    const char* remembered = context.GetCurrent();
    // In a comment that is never closed the cursor is already at the end, and the group still gets
    // its end fragment.
    if (context.IsContextValid())
        context.MoveAfterString("*/");
    Fragment(FRAGMENT_GROUP_END, "annotation_group", context.GetFromMarkToCurrent(remembered, true));
    return true;
}

bool CParserAnnotationsPhp::ProceedMultipleAnnotations(CAnnotationsPhpParserContext& context, const char* endMark)
{
    while (true)
    {
        // Looks past the indent on a copy: if only the end mark or the end of input follows, the
        // indent stays unread for the caller.
        CAnnotationsPhpParserContext ahead(context);
        ahead.MoveTo(ahead.SearchForEndOfWhitespaces(false));
        if (!ahead.IsContextValid() || ahead.TestCurrentString(endMark, 0))
            return true;
        const char* passStart = context.GetCurrent();
        ProceedWhitespaces(context, m_flags);
        if (!context.IsContextValid())
            return true;
        if (context.GetCurrentChar() == '@')
            ProceedAnnotation(context);
        else
        {
            XString word = context.ReadOneWord(PARSER_FLAG_MOVE, endMark);
            // A character that no word takes is reported alone, so that the loop moves on.
            if (IsNullText(word) && context.GetCurrent() == passStart)
                word = context.ReadString(1, PARSER_FLAG_MOVE);
            if (!IsNullText(word))
                Fragment(FRAGMENT_WHOLE, "annotation_text", word);
        }
    }
}

// ---- Java annotations

bool CParserAnnotationsJava::IsValidCodeQuickCheck(CParserContext& context)
{
    return context.GetCurrentChar() == '@';
}

bool CParserAnnotationsJava::IsSpecialAnnotation(CAnnotationsJavaParserContext& context)
{
    return context.TestCurrentString("@interface", 0);
}

bool CParserAnnotationsJava::Parse(CAnnotationsJavaParserContext& context)
{
    // "@interface" declares an annotation type and doesn't apply one, so it is left to the caller.
    if (context.GetCurrentChar() != '@' || context.TestCurrentString("@interface", 0))
        return false;
    Fragment(FRAGMENT_GROUP_BEGIN, "annotation_group", NullString());
    ProceedMultipleAnnotations(context);
    Fragment(FRAGMENT_GROUP_END, "annotation_group", NullString());
    return true;
}

bool CParserAnnotationsJava::ProceedMultipleAnnotations(CAnnotationsJavaParserContext& context)
{
    while (context.IsContextValid() && context.GetCurrentChar() == '@' && !context.TestCurrentString("@interface", 0))
    {
        ProceedAnnotation(context);
        // The copy looks for a further "@" first. In "@A @B class" the space between the
        // annotations is read as part of the group, while the one before "class" stays outside it.
        CAnnotationsJavaParserContext ahead(context);
        ProceedWhitespaces(ahead, 0);
        if (ahead.GetCurrentChar() != '@')
            break;
        ProceedWhitespaces(context, m_flags);
    }
    return true;
}

// ---- PHP 8 attributes

bool CParserAnnotationsPhpAttributes::IsValidCodeQuickCheck(CParserContext& context)
{
    return context.TestCurrentString("#[", 0);
}

bool CParserAnnotationsPhpAttributes::SkipPhpComment(CAnnotationsDocBlockParserContext& context)
{
    // Must come before the test for "#", which would take the start of an attribute group for a
    // line comment.
    if (!context.IsContextValid() || context.TestCurrentString("#[", 0))
        return false;
    if (context.TestCurrentString("//", PARSER_FLAG_MOVE) || context.TestCurrentString("#", PARSER_FLAG_MOVE))
        return context.MoveBeforeEndOfLine(0);
    if (!context.TestCurrentString("/*", PARSER_FLAG_MOVE))
        return false;
    const char* end = context.SearchForString("*/", 0);
    // A block comment without an end runs to the end of the input.
    context.MoveTo(end ? end + 2 : context.GetEnd());
    return true;
}

bool CParserAnnotationsPhpAttributes::ProceedAnnotation(CAnnotationsDocBlockParserContext& context)
{
    const char* start = context.GetCurrent();
    // Attributes have no "@": the name comes first. On false, Parse takes the character as stray
    // text.
    if (!context.IsCurrentCharKeywordChar())
        return false;
    return ProceedAnnotationBody(context, start);
}

bool CParserAnnotationsPhpAttributes::Parse(CAnnotationsDocBlockParserContext& context)
{
    // Reads a whole run of groups as one annotation_group. "#[A] #[B]" gives begin "#[",
    // annotation A, the texts "]" and "#[", annotation B, and end "]".
    if (!context.TestCurrentString("#[", PARSER_FLAG_MOVE))
        return false;
    Fragment(FRAGMENT_GROUP_BEGIN, "annotation_group", XString("#["));
    while (true)
    {
        ProceedWhitespaces(context, m_flags);
        if (!context.IsContextValid())
            break;
        const char c = context.GetCurrentChar();
        if (c == ']')
        {
            context.MoveBy(1);
            // Only a "]" that is the last character of the input closes the fragment group. An
            // earlier one is reported as text and reading goes on.
            if (!context.IsContextValid())
            {
                Fragment(FRAGMENT_GROUP_END, "annotation_group", XString("]"));
                return true;
            }
            Fragment(FRAGMENT_WHOLE, "annotation_text", XString("]"));
            ProceedWhitespaces(context, m_flags);
            // A comment between two groups travels as text; the groups after it are read on.
            while (true)
            {
                const char* comment = context.GetCurrent();
                if (!SkipPhpComment(context))
                    break;
                Fragment(FRAGMENT_WHOLE, "annotation_text", context.GetFromMarkToCurrent(comment, false));
                ProceedWhitespaces(context, m_flags);
            }
            if (context.TestCurrentString("#[", PARSER_FLAG_MOVE))
                Fragment(FRAGMENT_WHOLE, "annotation_text", XString("#["));
        }
        else if (c == ',')
        {
            context.MoveBy(1);
            Fragment(FRAGMENT_WHOLE, "annotation_text", XString(","));
        }
        else if (!ProceedAnnotation(context))
        {
            // Anything else (a stray character) travels as text of its own.
            XString text = ReadOneValue(context, ",]");
            if (IsNullText(text))
                text = context.ReadString(1, PARSER_FLAG_MOVE);
            Fragment(FRAGMENT_WHOLE, "annotation_text", text);
        }
    }
    Fragment(FRAGMENT_GROUP_END, "annotation_group", NullString());
    return true;
}

// The stop set of the shared grammar is ignored; this reader has its own end characters. A single
// "=" is not among them, so it stays in the value.
XString CParserAnnotationsPhpAttributes::ReadParameterValue(CAnnotationsDocBlockParserContext& context, const char*)
{
    const char c = context.GetCurrentChar();
    if (context.TestCurrentChar(context.GetEncapsulers(), 0) || c == '(')
        return ReadOneValue(context, nullptr);
    const char* start = context.GetCurrent();
    while (context.IsContextValid())
    {
        const char current = context.GetCurrentChar();
        if (context.IsWhitespace(current) || std::strchr("'\",()[]", current))
            break;
        // In "Foo::BAR" the first colon is followed by another and the second has one before it,
        // so both stay in the value. In "name: 1" the colon ends the value "name". The test
        // against start keeps the look back from reaching before the value.
        if (current == ':' && context.GetNextChar() != ':')
        {
            // A "::" is part of a class constant; a single ":" ends a named argument.
            if (context.GetCurrent() == start || context.GetCurrent()[-1] != ':')
                break;
        }
        if (current == '=' && context.GetNextChar() == '>')
            break;
        context.MoveBy(1);
    }
    XString value = context.GetFromMarkToCurrent(start, true);
    if (value.GetLength() == 3 && XString(value).MakeLower() == "new")
    {
        // "new Class(...)": the class name joins the value; its arguments follow as a group. The
        // keyword, which PHP reads in any case ("NEW"), is given in lower case.
        ProceedWhitespaces(context, 0);
        context.ReadOneKeyword(PARSER_FLAG_MOVE);
        value = context.GetFromMarkToCurrent(start, true);
        // Only the first three characters are replaced: "NEW Foo" becomes "new Foo", and the class
        // name keeps its case.
        if (!value.StartsWith("new"))
            value = XString((std::string("new") + std::string(value.GetString() + 3, value.GetLength() - 3)).c_str());
    }
    // A value that would start with a single ":" or with "=>" is empty at this point, so one
    // character is taken as the value. Commas and closing brackets are left for the block.
    if (IsNullText(value) && context.IsContextValid() && !std::strchr(",)]", context.GetCurrentChar()) &&
        !context.IsWhitespace(context.GetCurrentChar()))
        value = context.ReadString(1, PARSER_FLAG_MOVE);
    return value;
}

XString CParserAnnotationsPhpAttributes::ReadDivider(CAnnotationsDocBlockParserContext& context)
{
    const char c = context.GetCurrentChar();
    if (c == '=' && context.GetNextChar() == '>')
        return context.ReadString(2, PARSER_FLAG_MOVE);
    // Unlike in the shared grammar, a single "=" is no divider here, and neither is a "::".
    if (c == ':' && context.GetNextChar() != ':')
        return context.ReadString(1, PARSER_FLAG_MOVE);
    return NullString();
}

} // namespace ProgramParser2
