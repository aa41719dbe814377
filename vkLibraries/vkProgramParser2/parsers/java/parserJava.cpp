/*
 * Walks Java source with one cursor and reports the text it passes as fragments, checking only as
 * much grammar as is needed to find where things end. Parse leads to a loop over top-level
 * declarations; a class opens a group, its members are read one after another, and a method's body
 * goes through a block reader and a statement reader that call each other. Fragments are cut from
 * the source between a remembered start and the cursor, so text passed silently has to lie inside
 * a later cut. Looks ahead run on copies of the context. Classes and blocks share one nesting
 * count, held by a guard object.
 */
#include "vkLibraries/vkProgramParser2/parsers/java/parserJava.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/parsers/annotationsDocBlock/parserAnnotationsDocBlock.h"

#include <cstring>

namespace ProgramParser2
{
// Named, so that the one-file builds do not meet the other parsers' helpers.
namespace JavaDetail
{
// The order carries no meaning, since ProceedModifiers takes a word only when it stands whole and
// so at most one entry can match. A word not listed here is left to the member reader, which takes
// it as the start of a type.
const char* const kModifiers[] = {"protected", "public", "final",        "private",    "static",
                                  "abstract",  "native", "synchronized", "threadsafe", "transient"};
// Words whose statement has a body of its own. "synchronized" stands in both lists: before a
// member it is a modifier, inside a body it opens a block. "else if" needs no entry, because the
// "if" is read as the one-statement body of the "else".
const char* const kBlockCommands[] = {"try", "catch", "finally", "while",  "if",
                                      "for", "else",  "do",      "switch", "synchronized"};
const char* const kSimpleCommands[] = {"throw", "return", "break", "continue"};

// The array's size is deduced from the argument, so the word lists can grow without a count kept
// beside them.
template <size_t N>
bool IsOneOf(const XString& word, const char* const (&words)[N])
{
    // A null word means that no keyword stood at the cursor, and that matches no entry.
    if (IsNullText(word))
        return false;
    for (const char* candidate : words)
        if (word == candidate)
            return true;
    return false;
}

bool IsNameChar(char c);

// A ":" after blanks that is not the start of a "::".
bool IsLabelColon(const CCodeParserContext& context)
{
    // The look runs on a copy, so the caller's cursor stays where it is and is moved by the caller
    // once the answer is true. After a word, " : for" answers true and " ::new" false, because the
    // character behind the colon is tested too.
    CCodeParserContext ahead(context);
    ahead.MoveToEndOfWhitespaces(false);
    return ahead.GetCurrentChar() == ':' && ahead.GetNextChar() != ':';
}

bool IsNameChar(char c)
{
    // Plain char may be signed: without the cast a byte such as 0xC3 would be negative and miss
    // the last test, which takes the bytes of non-ASCII UTF-8 letters as parts of a name.
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$' ||
           u >= 0x80;
}
} // namespace JavaDetail
using namespace JavaDetail;

// The test comes before the increment: when it raises, the guard was never constructed, its
// destructor does not run and the count stays right. With a bound of 1000 the level entered at
// count 999 is accepted and the next one refused.
CParserJava::stDepthGuard::stDepthGuard(CParserJava& parser, const CCodeParserContext& context) : m_parser(parser)
{
    // Blocks recurse here, in the tree and in the writer: deeper text is refused.
    if (m_parser.m_blockDepth >= kMaxBlockDepth)
        VK_THROW_EXCEPTION_MSG("Blocks nest deeper than %d levels. %ts", kMaxBlockDepth, context.GetDebugLocation());
    ++m_parser.m_blockDepth;
}

bool CParserJava::Parse(CJavaParserContext& context)
{
    return ProceedGlobal(context);
}

bool CParserJava::ProceedGlobal(CCodeParserContext& context)
{
    // Starts a run at level 0, so one parser object can read several texts in turn. The guards
    // bring the count back on the way out, also when a failure unwinds them.
    m_blockDepth = 0;
    ProceedCompilationUnitBlock(context);
    return true;
}

void CParserJava::ProceedCompilationUnitBlock(CCodeParserContext& context)
{
    ProceedCommentsAndWhitespaces(context, PARSER_FLAG_MOVE);
    while (context.IsContextValid())
    {
        const char* start = context.GetCurrent();
        // Flag 0 only looks: the declaration reader must still find the word, and any annotation
        // before it, at the cursor.
        const XString keyword = context.ReadOneKeyword(0);
        if (keyword == "package" || keyword == "import")
        {
            context.ReadOneKeyword(PARSER_FLAG_MOVE);
            // The third argument names the stop marks that are taken along, so the ";" becomes
            // part of the command's text.
            ReadValueToStopMark(context, ";", ";");
            ReportWhole("command", context.GetFromMarkToCurrent(start, false));
        }
        else
            ProceedTypeDeclarationBlock(context);
        // A pass that moved nothing would repeat forever, so one character is forced through.
        if (context.GetCurrent() == start)
        {
            // Nothing took the character (a stray "}"): it travels as text of its own.
            context.MoveBy(1);
            ReportWhole("unknown", context.GetFromMarkToCurrent(start, false));
        }
        ProceedCommentsAndWhitespaces(context, PARSER_FLAG_MOVE);
    }
}

void CParserJava::ProceedTypeDeclarationBlock(CCodeParserContext& context)
{
    ProceedAnnotationsAndModifiers(context);
    if (!context.IsContextValid())
        return;
    // Annotations and modifiers have been reported as fragments of their own, so the start is
    // taken behind them: "public class A" gives the modifier "public" and a class head that begins
    // at "class".
    const char* start = context.GetCurrent();
    // The extra "@" lets "@interface" be read as one word; such a type then goes the way of a
    // class.
    const XString keyword = context.ReadOneKeyword(PARSER_FLAG_MOVE, "@");
    if (keyword == "class" || keyword == "@interface")
    {
        ProceedClass(context, start, keyword);
        return;
    }
    // An interface, enum or record ends with its body, so the declarations after it keep
    // their own fragments.
    ReadValueToStopMark(context, ";{", ";");
    // The "{" is a stop mark but not a taken one, so the cursor stands on it and the whole
    // bracketed body is passed as one value, without being split into members.
    if (context.GetCurrentChar() == '{')
        ReadOneValue(context);
    if (context.GetCurrent() != start)
        ReportWhole("unknown", context.GetFromMarkToCurrent(start, false));
}

// Compares the raw text at the cursor with the listed words and reports one fragment per modifier,
// with the blanks between them reported apart. True means that at least one was read.
bool CParserJava::ProceedModifiers(CCodeParserContext& context)
{
    bool any = false;
    while (context.IsContextValid())
    {
        const char* found = nullptr;
        for (const char* word : kModifiers)
        {
            // The length is tested before the text is compared, and the character behind the word
            // is looked at only if there is one: a text that ends in "final" still matches without
            // a read past its end.
            const size_t length = std::strlen(word);
            // A word counts only when no name character follows it ("staticData" is a name).
            if (context.GetCharsLeft() >= length && std::strncmp(context.GetCurrent(), word, length) == 0 &&
                (context.GetCharsLeft() == length || !IsNameChar(context.GetCurrent()[length])))
            {
                found = word;
                break;
            }
        }
        if (!found)
            break;
        const XString word = context.ReadString(std::strlen(found), PARSER_FLAG_MOVE);
        ReportWhole("member_modifier", word);
        any = true;
        ProceedCommentsAndWhitespaces(context, PARSER_FLAG_MOVE);
    }
    return any;
}

// Repeats until a pass moves nothing, since the two kinds may alternate: "@A public @B static" is
// used up by the second pass at the latest, and one more that finds nothing ends the loop.
void CParserJava::ProceedAnnotationsAndModifiers(CCodeParserContext& context)
{
    while (context.IsContextValid())
    {
        const char* before = context.GetCurrent();
        if (ProceedAnnotations(context, true))
            ProceedCommentsAndWhitespaces(context, PARSER_FLAG_MOVE);
        ProceedModifiers(context);
        ProceedCommentsAndWhitespaces(context, PARSER_FLAG_MOVE);
        if (context.GetCurrent() == before)
            break;
    }
}

// Reads on a context of its own, so a failed or empty read leaves the caller's cursor alone. With
// report false the annotation is passed silently and its text stays part of whatever the caller
// cuts around it, as in a class head.
bool CParserJava::ProceedAnnotations(CCodeParserContext& context, bool report)
{
    CParserAnnotationsJava parser(m_notifier, report ? PARSER_FLAG_MOVE : 0);
    CAnnotationsJavaParserContext annotations(static_cast<const CParserContext&>(context));
    if (!parser.IsValidCodeQuickCheck(annotations) || !parser.Parse(annotations))
        return false;
    // A parse that succeeds without taking a character counts as no annotation; true promises the
    // callers that the cursor moved.
    if (annotations.GetCurrent() == context.GetCurrent())
        return false;
    context.MoveTo(annotations.GetCurrent());
    return true;
}

bool CParserJava::ProceedSpecialLanguageValues(CCodeParserContext& context, int)
{
    if (context.GetCurrentChar() != '<')
        return false;
    // Template arguments hold names, blanks, dots, commas, wildcards, bounds, arrays and
    // annotations; anything else before the closing ">" makes the "<" an operator.
    int depth = 0;
    // For "<Map<String, A>>" the depth runs 1, 2, 1, 0 and the answer is false, which leaves the
    // arguments to the ordinary reading. For "< 10; i++" the ";" breaks the scan.
    for (const char* c = context.GetCurrent(); c < context.GetEnd(); ++c)
    {
        if (*c == '<')
            ++depth;
        else if (*c == '>')
        {
            if (--depth == 0)
                return false;
        }
        else if (!IsNameChar(*c) && !std::strchr(" \t\r\n.,?&[]@", *c))
            break;
    }
    // Reached after a break and at the end of the text alike: the "<" alone is passed, and what
    // follows it is read as ordinary values.
    context.MoveBy(1);
    return true;
}

// Expects the cursor just behind the keyword and start at its first character. The head reader
// takes the "{", the member loop stops on the matching "}" without taking it, and the bracket is
// taken and reported here. A text that ends first raises, unlike a statement block, which then
// reports a null closing text.
bool CParserJava::ProceedClass(CCodeParserContext& context, const char* start, const XString& keyword)
{
    // Classes nest through here: the head is read in a frame of its own, off the recursion.
    stDepthGuard guard(*this, context);
    ProceedClassHead(context, start, keyword);
    ProceedClassFieldDeclarations(context);
    if (context.GetCurrentChar() != '}')
        VK_THROW_EXCEPTION_MSG("Invalid class content at %ts", context.GetDebugLocation());
    context.MoveBy(1);
    ReportClassEnd();
    return true;
}

void CParserJava::ReportClassEnd()
{
    // Completes the group that ProceedClassHead began. The head and opening are null here because
    // the begin fragment already carried them.
    const XString closing("}");
    Report(FRAGMENT_GROUP_END, "class", closing, NullString(), NullString(), closing);
}

void CParserJava::ProceedClassHead(CCodeParserContext& context, const char* start, const XString& keyword)
{
    TmapParserParams params;
    // With flag 0 blanks and comments are passed but not reported. The head is cut from the source
    // as one piece further down, so reporting them here would send them twice.
    ProceedCommentsAndWhitespaces(context, 0);
    params[1] = ReadOneKeywordWithTemplateParameters(context);
    if (IsNullText(params[1]))
        params[1] = XString("");
    params[3] = keyword;
    // The callback reads one item of a heritage list and answers whether it took anything. The
    // item's start is noted behind an annotation, so an annotation alone is no item.
    const char* headEnd = ReadClassHeadLists(context, params, context.GetCurrent(), [&] {
        if (ProceedAnnotations(context, false))
            ProceedCommentsAndWhitespaces(context, 0);
        const char* itemStart = context.GetCurrent();
        ReadOneKeywordWithTemplateParameters(context);
        return context.GetCurrent() != itemStart;
    });
    ProceedCommentsAndWhitespaces(context, 0);
    // GetCurrentChar gives 0 at the end of the text, so the end is told apart first and gets a
    // message of its own.
    if (!context.IsContextValid())
        VK_THROW_EXCEPTION_MSG("Unexpected end of the text in class definition at %ts", context.GetDebugLocation());
    const char c = context.GetCurrentChar();
    if (c != '{')
        VK_THROW_EXCEPTION_MSG("Invalid char [%c] in class definition at %ts", c, context.GetDebugLocation());
    context.MoveBy(1);
    // The head stops at headEnd and the opening runs from there through the "{", so blanks passed
    // after headEnd go with the bracket. Joined, the two give back the source without a gap.
    const XString head = context.GetFromMarkToMark(start, headEnd, false);
    const XString opening = context.GetFromMarkToMark(headEnd, context.GetCurrent(), false);
    Report(FRAGMENT_GROUP_BEGIN, "class", ConcateStringContents(head, opening), head, opening, NullString(), &params);
}

// Returns with the cursor on the class's "}" or at the end of the text; ProceedClass tells the two
// apart.
void CParserJava::ProceedClassFieldDeclarations(CCodeParserContext& context)
{
    ProceedCommentsAndWhitespaces(context, PARSER_FLAG_MOVE);
    while (context.IsContextValid())
    {
        const char* loopStart = context.GetCurrent();
        if (context.GetCurrentChar() == '}')
            return;
        ProceedAnnotationsAndModifiers(context);
        // Modifiers may be the last thing before the bracket or the end, and then there is no
        // member to read.
        if (!context.IsContextValid() || context.GetCurrentChar() == '}')
            return;
        const char* start = context.GetCurrent();
        if (ReadsNestedClass(context))
            ProceedClass(context, start, XString("class"));
        else
            ProceedClassMember(context, start);
        ProceedCommentsAndWhitespaces(context, PARSER_FLAG_MOVE);
        if (context.GetCurrent() == loopStart)
        {
            context.MoveBy(1);
            ReportWhole("unknown", context.GetFromMarkToCurrent(loopStart, false));
        }
    }
}

bool CParserJava::ReadsNestedClass(CCodeParserContext& context)
{
    CCodeParserContext ahead(context);
    if (ahead.ReadOneKeyword(PARSER_FLAG_MOVE) != "class")
        return false;
    context.MoveTo(ahead);
    return true;
}

// The character after the first word decides: "{" is an initialiser, "(" a constructor, and
// anything else makes the word a type with the name still to come. For "int size() throws E {"
// params[1] becomes "size", params[8] "()" and params[14] the text up to the "{".
void CParserJava::ProceedClassMember(CCodeParserContext& context, const char* start)
{
    // A type keeps its template arguments ("List<T> items;").
    const XString keyword = ReadOneKeywordWithTemplateParameters(context);
    TmapParserParams params;
    ProceedCommentsAndWhitespaces(context, 0);
    const char next = context.GetCurrentChar();
    if (next == '{')
    {
        // An initialiser block.
        params[1] = NullString();
        params[8] = NullString();
    }
    else if (next == '(')
        params[1] = keyword; // a constructor
    else
    {
        // The keyword is the type; a "}" ends a member that has no terminator, so the class's
        // own closing bracket is never taken into it.
        XString name = ReadValueToStopMark(context, "(;}=");
        // An initialiser makes a field, whatever parentheses it holds ("= new A()").
        if (context.GetCurrentChar() == '=')
            name = ConcateStringContents(name, ReadValueToStopMark(context, ";}"));
        // No "(" before the end means a field. For "int a = f(1);" params[1] holds "a = f(1)" with
        // its initialiser and params[11] holds ";".
        if (context.GetCurrentChar() != '(')
        {
            XString terminator("");
            if (context.GetCurrentChar() == ';')
                terminator = context.ReadString(1, PARSER_FLAG_MOVE);
            params[1] = IsNullText(name) ? XString("") : name;
            params[11] = terminator;
            // Nothing taken means no empty fragment; the member loop then steps over one character
            // itself.
            if (context.GetCurrent() != start)
                ReportWhole("variable", context.GetFromMarkToCurrent(start, false), &params);
            return;
        }
        // Drops the blanks in "size (" from the parameter only; the header below is cut from the
        // source and keeps them.
        if (!IsNullText(name))
            name.TrimRight();
        params[1] = IsNullText(name) ? XString("") : name;
    }
    if (next != '{')
    {
        params[8] = ReadOneValue(context);
        // Stops before a "}" too, so a member without a body leaves the class's closing bracket in
        // place.
        const XString between = ReadValueToStopMark(context, ";{}");
        params[14] = IsNullText(between) ? XString("") : between;
    }
    ProceedStatementBlock(context, "function", "function_interface", context.GetFromMarkToCurrent(start, false),
                          &params);
}

// Reports the header with what follows it in one of three shapes: a ";" gives a single fragment of
// type nameNoContent, a "{" a group that runs to its "}", and anything else a group whose body is
// one statement, as in "if (a) b();".
void CParserJava::ProceedStatementBlock(CCodeParserContext& context, const char* name, const char* nameNoContent,
                                        const XString& header, const TmapParserParams* params)
{
    stDepthGuard guard(*this, context);
    // Taken before the blanks, so that those between header and bracket end up in the opening
    // text.
    const char* start = context.GetCurrent();
    ProceedCommentsAndWhitespaces(context, 0);
    const XString nullText = NullString();
    if (context.TestCurrentChar(';', PARSER_FLAG_MOVE))
    {
        ReportWhole(nameNoContent, ConcateStringContents(header, context.GetFromMarkToCurrent(start, false)), params);
        return;
    }
    if (context.TestCurrentChar('{', PARSER_FLAG_MOVE))
    {
        const XString opening = context.GetFromMarkToCurrent(start, false);
        Report(FRAGMENT_GROUP_BEGIN, name, ConcateStringContents(header, opening), header, opening, nullText, params);
        // A block the text ends inside writes no closing bracket it never had.
        const XString closing = ProceedStatementBlockInner(context, "}", true) ? XString("}") : nullText;
        Report(FRAGMENT_GROUP_END, name, closing, nullText, nullText, closing);
        return;
    }
    const XString opening = context.GetFromMarkToCurrent(start, true);
    Report(FRAGMENT_GROUP_BEGIN, name, ConcateStringContents(header, opening), header, opening, nullText, params);
    ProceedStatementBlockInner(context, nullptr, false);
    Report(FRAGMENT_GROUP_END, name, nullText, nullText, nullText, nullText);
}

bool CParserJava::ProceedStatementBlockInner(CCodeParserContext& context, const char* endMark, bool repeat)
{
    ProceedCommentsAndWhitespaces(context, PARSER_FLAG_MOVE);
    while (context.IsContextValid())
    {
        // Tested before a statement is read, so an empty "{}" ends at once.
        if (endMark && context.TestCurrentString(endMark, PARSER_FLAG_MOVE))
            return true;
        const char* start = context.GetCurrent();
        const char c = context.GetCurrentChar();
        // A body of one statement never takes the bracket that closes the block around it.
        if (!endMark && c == '}')
            return false;
        if (c == '{')
            ProceedStatementBlock(context, "block_command", "block_command_no_content", NullString(), nullptr);
        else if (c == ';')
        {
            context.MoveBy(1);
            ReportWhole("empty_statement", context.GetFromMarkToCurrent(start, false));
        }
        else
        {
            const XString keyword = context.ReadOneKeyword(PARSER_FLAG_MOVE);
            if (IsOneOf(keyword, kBlockCommands))
                ProceedBlockCommand(context, start);
            else if (IsOneOf(keyword, kSimpleCommands))
            {
                // A "}" stops the command without being taken, so "{ return x }" still finds its
                // block's end.
                ReadValueToStopMark(context, ";}", ";");
                ReportWhole("command", context.GetFromMarkToCurrent(start, false));
            }
            else if (!IsNullText(keyword) && keyword.EndsWith(':') && !keyword.EndsWith("::"))
                ReportWhole("anchor", keyword);
            else if (!IsNullText(keyword) && IsLabelColon(context))
            {
                // Reached when the colon did not come with the word, as in "outer :"; the anchor's
                // text then includes the blanks between them.
                context.MoveToEndOfWhitespaces(false);
                context.MoveBy(1);
                ReportWhole("anchor", context.GetFromMarkToCurrent(start, false));
            }
            else
                ProceedUnknownStatement(context, start);
        }
        // A single-statement body ends here, before the blanks after it, which are left to the
        // block around it.
        if (!endMark && !repeat)
            return false;
        ProceedCommentsAndWhitespaces(context, PARSER_FLAG_MOVE);
    }
    return false;
}

void CParserJava::ProceedBlockCommand(CCodeParserContext& context, const char* start)
{
    // Must run before the header is cut on the next line, so that the header spans all the text
    // this call moves over.
    const TmapParserParams params = BlockCommandParams(context, context.GetFromMarkToCurrent(start, false));
    ProceedStatementBlock(context, "block_command", "block_command_no_content",
                          context.GetFromMarkToCurrent(start, false), &params);
}

} // namespace ProgramParser2
