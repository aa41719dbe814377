/*
 * Reads PHP source into fragments, from an optional byte order mark and the open tag through the
 * statements to the closing mark. Parse clears the state of the last run and enters a loop that
 * reads one statement at a time; classes, functions and blocks come back into that loop through
 * ProceedStatementBlock. With recovery on, a statement's fragments are held until it has been
 * read, and one that fails is passed over as unknown text with its failure noted. Doc comments and
 * attributes inside a declaration are found by scanning its text again and are reported beside its
 * own fragment. Readers that fail on a context of their own leave the place in m_failurePosition,
 * from which the failure's line is counted.
 */
#include "vkLibraries/vkProgramParser2/parsers/php/parserPhp.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkLibraries/vkProgramParser2/parsers/annotationsDocBlock/parserAnnotationsDocBlock.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace ProgramParser2
{
namespace
{
// UTF-8's byte order mark may stand before the open tag. Parse passes it on a probe and
// ProceedGlobal reports it, so both have to accept the same bytes.
const char kByteOrderMark[] = "\xEF\xBB\xBF";
// How deep blocks may nest.
const int kMaxBlockDepth = 1000;

// A null string becomes an empty one, so that the null string's own text does not end up in a
// message.
std::string TextOf(const XString& text)
{
    return text.IsNull() ? std::string() : std::string(text.GetString(), text.GetLength());
}

bool IsIdentifierChar(char c)
{
    // The cast keeps bytes of 128 and more from turning negative where char is signed; PHP counts
    // them as letters. "$" is left out, as it stands before a name and not in it.
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u >= 0x80;
}

// PHP reads its keywords in any case ("CLASS", "Public"): a word as it is compared with them,
// its ASCII letters in lower case (the text itself is written back as it stands).
XString KeywordOf(const XString& word)
{
    if (IsNullText(word))
        return word;
    const char* text = word.GetString();
    const size_t length = word.GetLength();
    // Looks for the first capital; without one the word itself is returned and no new string is
    // built.
    size_t i = 0;
    while (i < length && !(text[i] >= 'A' && text[i] <= 'Z'))
        ++i;
    if (i == length)
        return word;
    std::string lower(text, length);
    LowerAsciiLetters(lower);
    return XString(lower.c_str());
}
// A group import's braced list with each "as" (and "function", "const") word in lower case:
// "{A AS B, Function f}" reads as "{A as B, function f}".
XString GroupWithKeywordsInLowerCase(const XString& group)
{
    if (IsNullText(group))
        return group;
    std::string text(group.GetString(), group.GetLength());
    for (size_t i = 0; i < text.size();)
    {
        if (!IsIdentifierChar(text[i]))
        {
            ++i;
            continue;
        }
        // A backslash goes on with a word but does not start one, so "Foo\As" is one word and its
        // last part is not mistaken for "as".
        size_t end = i;
        while (end < text.size() && (IsIdentifierChar(text[end]) || text[end] == '\\'))
            ++end;
        const XString word(text.substr(i, end - i).c_str());
        const XString keyword = KeywordOf(word);
        if (keyword == "as" || keyword == "function" || keyword == "const")
            text.replace(i, end - i, keyword.GetString());
        // Lowering ASCII letters keeps the length, so the end found before the replacement still
        // holds after it.
        i = end;
    }
    return XString(text.c_str());
}
// The end of the text outside PHP code that `at` ("?>") opens: after the next open tag that goes on
// with code ("<?php" in any case and a blank, a line end or the end; "<?="), or the text's end.
const char* AfterInlineText(const char* at, const char* end)
{
    // Steps over the "?>" first, then needs three characters at a time, the length of "<?=". For
    // "?> text <?php echo" the result lies right behind "<?php", with the blank still ahead.
    for (at += 2; end - at >= 3; ++at)
    {
        if (at[0] != '<' || at[1] != '?')
            continue;
        if (at[2] == '=')
            return at + 3;
        // Setting bit 0x20 lowers an ASCII letter. strchr also finds the zero that ends its set,
        // so a zero byte in the source is swapped for "x", which is no blank; otherwise it would
        // pass as one.
        if (end - at >= 5 && (at[2] | 0x20) == 'p' && (at[3] | 0x20) == 'h' && (at[4] | 0x20) == 'p' &&
            (end - at == 5 || std::strchr(" \t\r\n", at[5] ? at[5] : 'x')))
            return at + 5;
    }
    return end;
}
} // namespace

// Works in place and touches nothing outside A to Z, so the bytes of UTF-8 names and the word's
// length stay as they are, whatever the locale.
void LowerAsciiLetters(std::string& word)
{
    for (char& c : word)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
}

void CPhpParserContext::InitDefaultCodeParserSettings()
{
    // The base's defaults come first, because the lines below replace some of them and add to
    // others.
    CCodeParserContext::InitDefaultCodeParserSettings();
    m_templateMarks = 0;
    // A backtick (shell) string is read as a string: its brackets and "?>" are none of the code's.
    m_encapsulers = "'\"`";
    // In PHP "#" begins a line comment except as "#[", which begins an attribute group, so this
    // mark and the next setting belong together.
    m_singleCommentMarks.push_back(XString("#"));
    m_attributeMark = "#[";
    // PHP takes every byte of 128 or more as a letter of a name: a Latin-1 or a Cyrillic name
    // is read whole, not cut before its first such character.
    m_nonAsciiKeywordBytes = true;
}

// The base receives m_held before that member is constructed, so its constructor may keep the
// reference but not report through it. Fragments reach the real notifier by way of m_held, which
// is what lets a failed statement's fragments be taken back.
CParserPhp::CParserPhp(IParserNotifier& notifier) : CParserBase(m_held), m_held(notifier)
{
    // "var" is PHP's old spelling of "public" before a property.
    for (const char* modifier : {"protected", "public", "final", "private", "static", "abstract", "readonly", "var"})
        m_modifiers.insert(XString(modifier));
}

void CHeldFragments::onParsedFragment(const stParserFragmentInfo& info)
{
    // With no hold open a fragment goes straight on and nothing is copied.
    if (m_depth == 0)
    {
        m_target.onParsedFragment(info);
        return;
    }
    m_held.emplace_back();
    stHeld& held = m_held.back();
    // The parameters are copied as well, since the caller's map need not outlive this call. The
    // pointer is cleared because the entry may still move as the vector grows; Release points it
    // at the copy again.
    held.info = info;
    held.hasParams = info.m_params != nullptr;
    if (info.m_params)
        held.params = *info.m_params;
    held.info.m_params = nullptr;
    // The cursor will have gone on by the time the fragment is sent, so its place is noted now for
    // a failure of the receiver.
    held.position = m_cursor ? m_cursor->GetCurrent() : nullptr;
}

// Ends one hold. A drop erases the fragments from index mark on: with mark 3 and five held, three
// stay. Sending waits until the depth falls to 0, so an inner statement that succeeded can still
// be dropped with the one around it.
void CHeldFragments::Release(bool keep, size_t mark)
{
    if (!keep && mark < m_held.size())
        m_held.erase(m_held.begin() + std::ptrdiff_t(mark), m_held.end());
    if (--m_depth > 0 || m_held.empty())
        return;
    // The list is moved out before sending, so a receiver that raises midway leaves nothing behind
    // to be sent a second time.
    std::vector<stHeld> held;
    held.swap(m_held);
    m_failedPosition = nullptr;
    for (stHeld& fragment : held)
    {
        // The entries no longer move from here on, so the pointer to the copied parameters holds
        // while the target runs.
        fragment.info.m_params = fragment.hasParams ? &fragment.params : nullptr;
        try
        {
            m_target.onParsedFragment(fragment.info);
        }
        catch (...)
        {
            m_failedPosition = fragment.position;
            throw;
        }
    }
}

bool CParserPhp::IsValidCodeQuickCheck(CParserContext& context)
{
    return !IsNullText(OpenTagAt(context));
}

XString CParserPhp::OpenTagAt(const CParserContext& context)
{
    // "<?php" in any case ("<?PHP"), as PHP reads it: a blank, a line end or the end of the text
    // follows; "<?phpstatic" is text outside PHP code.
    const char* at = context.GetCurrent();
    if (!at || context.GetEnd() - at < 5 || at[0] != '<' || at[1] != '?')
        return NullString();
    // With exactly five characters left the tag ends the text, which is allowed, and there is no
    // sixth to look at. A zero byte counts as no blank here too.
    if (context.GetEnd() - at > 5 && !std::strchr(" \t\r\n", at[5] ? at[5] : 'x'))
        return NullString();
    // The tag is returned in the source's own spelling, because ProceedGlobal looks for this very
    // text at the cursor; just the comparison ignores case.
    const XString tag(std::string(at, 5).c_str());
    return KeywordOf(tag) == "<?php" ? tag : NullString();
}

// Answers false without reporting anything or touching the last run's results when no open tag is
// found. Otherwise failures raise, with the line set, and with recovery on many of them are
// collected in m_skipped instead.
bool CParserPhp::Parse(CPhpParserContext& context)
{
    // The probe passes the byte order mark on a copy, so ProceedGlobal still finds the mark and
    // can report it.
    CPhpParserContext probe(context);
    probe.TestCurrentString(kByteOrderMark, PARSER_FLAG_MOVE);
    if (!IsValidCodeQuickCheck(probe))
        return false;
    m_failurePosition = nullptr;
    m_skipped.clear();
    m_notDocComments.clear();
    m_notDocCommentLines.clear();
    m_refusal = false;
    m_unclosedBlock = nullptr;
    m_unclosedBracket = nullptr;
    m_inFunctionBody = false;
    // The look-ahead, the line mark and the set of noted comments hold addresses in the text. A
    // later text may lie at the same addresses, so what was kept for the last one must go.
    m_lookAhead = stLookAhead();
    m_textStart = context.GetStart();
    m_textEnd = context.GetEnd();
    m_lineMark = stLineMark();
    // Each failure's line is put in place of the location text, which with recovery would count
    // the text from its start once for every statement passed over.
    struct stCursor
    {
        CPhpParserContext& context;
        CHeldFragments& held;
        stCursor(CPhpParserContext& context, CHeldFragments& held, bool recover) : context(context), held(held)
        {
            context.SetLocationText(!recover);
            held.SetCursor(&context);
        }
        // Runs on success and failure alike: the caller's context gets its location text back, and
        // m_held keeps no pointer to a context that may soon be gone.
        ~stCursor()
        {
            context.SetLocationText(true);
            held.SetCursor(nullptr);
        }
    } cursor(context, m_held, m_recover);
    try
    {
        return ProceedGlobal(context);
    }
    catch (Velkor::CException& exception)
    {
        // The exception is changed through the reference, so the bare throw passes on the same
        // object with its line set.
        PlaceFailure(exception, context);
        throw;
    }
}

void CParserPhp::PlaceFailure(Velkor::CException& exception, const CParserContext& context) const
{
    // A failure that already has a line keeps it, and its message is not cut a second time.
    if (exception.GetLocationLine() > 0)
        return;
    // A reader that worked on a context of its own noted the place there, which is closer to the
    // cause than the outer cursor. A place outside this text is useless for counting lines, and
    // the cursor is taken instead.
    const char* position = m_failurePosition ? m_failurePosition : context.GetCurrent();
    if (!position || position < context.GetStart() || position > context.GetEnd())
        position = context.GetCurrent();
    exception.SetLocationLine(LineOf(context, position));
    // The message's own "Line: N, Position: M" counts from 0 and each character of a CR LF pair.
    std::string message(TextOf(exception.GetMessage()));
    // The last "Line: " counts, and it is cut only if numbers follow it to the very end of the
    // message. "Bad name. Line: 3, Position: 7" loses the location, then the ". " left before it,
    // and becomes "Bad name".
    const size_t at = message.rfind("Line: ");
    if (at != std::string::npos)
    {
        size_t end = at + 6;
        auto digits = [&] {
            const size_t from = end;
            while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end])))
                ++end;
            return end > from;
        };
        if (digits() && message.compare(end, 12, ", Position: ") == 0 && ((end += 12), digits()) &&
            end == message.size())
        {
            message.erase(at);
            // The order matters: in "Bad name. Loc: " the label has to go before the ". " in front
            // of it is at the end.
            for (const char* tail : {"Loc: ", ". ", " "})
                if (message.size() >= std::strlen(tail) &&
                    message.compare(message.size() - std::strlen(tail), std::string::npos, tail) == 0)
                    message.erase(message.size() - std::strlen(tail));
        }
    }
    // Some messages begin with a blank, which is dropped; one that holds nothing but blanks
    // becomes empty.
    const size_t first = message.find_first_not_of(' ');
    exception.SetMessage(XString(first == std::string::npos ? "" : message.c_str() + first));
}

namespace
{
// The line of `position`, counting on from `from` on line `line`.
long CountLines(const CParserContext& context, const char* from, long line, const char* position)
{
    for (const char* c = from; c && c < position && c < context.GetEnd(); ++c)
        if (*c == '\n' || (*c == '\r' && (c + 1 >= context.GetEnd() || c[1] != '\n')))
            ++line;
    return line;
}
} // namespace

long CParserPhp::LineAt(const CParserContext& context, const char* position)
{
    return CountLines(context, context.GetStart(), 1, position);
}

long CParserPhp::LineOf(const CParserContext& context, const char* position) const
{
    // Counting goes on from the last answer when the text is the same and the position is not
    // before it, so failures met in source order cost one pass over the text in all. An earlier
    // position is counted from the start again.
    const bool onward =
        m_lineMark.start == context.GetStart() && m_lineMark.position && position >= m_lineMark.position;
    const long line =
        onward ? CountLines(context, m_lineMark.position, m_lineMark.line, position) : LineAt(context, position);
    // The position is held to the end of the text, as the counting stops there as well.
    m_lineMark = {context.GetStart(), std::min(position, context.GetEnd()), line};
    return line;
}

// Letting go of the outermost hold sends the fragments, and the receiver may raise long after the
// cursor went on. The place stored with the fragment then stands for the failure.
void CParserPhp::KeepHeld(CHeldFragments::stHold& hold)
{
    try
    {
        hold.Keep();
    }
    catch (const Velkor::CException&)
    {
        if (m_held.GetFailedPosition())
            m_failurePosition = m_held.GetFailedPosition();
        throw;
    }
}

XString DescribeParseFailure(const Velkor::CException& exception, const XString& file)
{
    const size_t kMaximum = 300;
    std::string message(TextOf(exception.GetMessage()));
    // Line breaks become blanks so that the result stays on one line.
    for (char& c : message)
        if (c == '\n' || c == '\r')
            c = ' ';
    // Cut before the place is added, so that a long message cannot push out the file and the line.
    if (message.size() > kMaximum)
        message = message.substr(0, kMaximum) + "...";
    return XString((message + " (" + TextOf(Velkor::PlaceText(file, exception.GetLocationLine())) + ")").c_str());
}

XString DescribeUnreadableSource(const XString& file)
{
    // An empty answer means that the file can be read; kinds without a wording of their own fall
    // back on the system's text for the error.
    Velkor::CFilePath path;
    path.SetFilePath(file, false);
    const Velkor::CFileHelper::stReadability readability = Velkor::CFileHelper::GetReadability(path);
    switch (readability.kind)
    {
    case Velkor::CFileHelper::enmReadable: return XString("");
    case Velkor::CFileHelper::enmMissing: return XString("it does not exist");
    case Velkor::CFileHelper::enmDanglingLink: return XString("it is a link to a file that does not exist");
    case Velkor::CFileHelper::enmFolder:
    case Velkor::CFileHelper::enmNotRegularFile: return XString("it is no regular file");
    default: return XString(std::strerror(readability.error));
    }
}

XString DescribeNotPhpSource(const std::string& first, const XString& file)
{
    // UTF-16 shows by a byte order mark of either byte order, or without one by a "<" paired with
    // a zero byte. The strings with a zero are built with their length, since they would otherwise
    // end at it.
    const bool utf16 =
        first.size() >= 2 &&
        (first.compare(0, 2, "\xFF\xFE") == 0 || first.compare(0, 2, "\xFE\xFF") == 0 ||
         first.compare(0, 2, std::string("<\0", 2)) == 0 || first.compare(0, 2, std::string("\0<", 2)) == 0);
    if (utf16)
        return XString(
            XString::FromFormat("The file is UTF-16 text, which PHP does not read; save it as UTF-8 (%ts:1)", file));
    // "<?php" and a letter, a digit or a sign right after it: PHP reads that as text, not code.
    std::string start = first.compare(0, 3, kByteOrderMark) == 0 ? first.substr(3) : first;
    LowerAsciiLetters(start);
    // More than five characters are asked for because a text that is just "<?php" is a good tag to
    // OpenTagAt.
    if (start.size() > 5 && start.compare(0, 5, "<?php") == 0)
        return XString(XString::FromFormat(
            "The file's \"<?php\" has no blank or line end after it, so PHP reads no code in it (%ts:1)", file));
    return XString(XString::FromFormat("The file does not begin with \"<?php\" (%ts:1)", file));
}

bool CParserPhp::ProceedGlobal(CCodeParserContext& context)
{
    ProceedSystemMark(context, XString(kByteOrderMark), PARSER_FLAG_MOVE);
    const XString openTag = OpenTagAt(context);
    if (IsNullText(openTag) || !ProceedSystemMark(context, openTag, PARSER_FLAG_MOVE))
        return false;
    // True means that "?>" stood where a statement could begin. At this level it ends the code;
    // inside a block the same mark is handled as text between two pieces of code.
    if (ProceedCodeBlockInnerContent(context, "?>", NullString()))
    {
        // The loop took the "?>" without reporting it, so the cursor goes back over its two
        // characters to report it as a system mark.
        context.MoveTo(context.GetCurrent() - 2);
        ProceedSystemMark(context, XString("?>"), PARSER_FLAG_MOVE);
        // Whatever follows the closing mark travels as text of its own.
        if (context.IsContextValid())
        {
            const char* rest = context.GetCurrent();
            context.MoveBy(size_t(-1));
            ReportWhole("unknown", context.GetFromMarkToCurrent(rest, false));
        }
    }
    return true;
}

// Reads statements until the end mark, which is taken but not reported, and answers true only
// then. Without an end mark exactly one statement is read, the body of a brace-less "if" for
// example, and the answer is false.
bool CParserPhp::ProceedCodeBlockInnerContent(CCodeParserContext& context, const char* endMark,
                                              const XString& classKind)
{
    while (true)
    {
        const enmStatementOutcome outcome = m_recover ? ProceedStatementOrSkip(context, endMark, classKind)
                                                      : ProceedStatement(context, endMark, classKind);
        if (outcome != enmStatementRead)
            return outcome == enmEndMarkReached;
        if (!endMark)
            return false;
    }
}

// Statements nest and the innermost one around a failure catches it first, so a bad statement in a
// method costs that statement and not the class. If it cannot be passed, the failure goes on to
// the enclosing statement, which tries the same from its own start.
CParserPhp::enmStatementOutcome CParserPhp::ProceedStatementOrSkip(CCodeParserContext& context, const char* endMark,
                                                                   const XString& classKind)
{
    const char* statementStart = context.GetCurrent();
    CHeldFragments::stHold hold(m_held);
    enmStatementOutcome outcome = enmStatementRead;
    try
    {
        outcome = ProceedStatement(context, endMark, classKind);
    }
    catch (Velkor::CException& exception)
    {
        // The statement's fragments are dropped and its text goes as one unknown statement; a
        // refusal (nesting past the bounds) or a text that ends before the statement does (an open
        // string, comment or heredoc) fails as before, with the tree read up to the failure.
        CCodeParserContext skip(context);
        // The skip starts over at the statement's beginning, on a copy: the cursor itself still
        // marks where the reading failed, which PlaceFailure needs below.
        skip.MoveTo(statementStart);
        if (m_refusal || !SkipStatement(skip, endMark))
        {
            // Sends on what was read so far, unless an outer hold still keeps it, before the
            // failure goes up.
            KeepHeld(hold);
            throw;
        }
        hold.Drop();
        // The line is worked out on a copy of the exception and before the cursor is moved past
        // the statement.
        Velkor::CException placed(exception);
        PlaceFailure(placed, context);
        m_skipped.push_back({placed.GetMessage(), placed.GetLocationLine()});
        // The failure is dealt with; a place left behind would be taken for that of the next one.
        m_failurePosition = nullptr;
        context = skip;
        ReportWhole("unknown", context.GetFromMarkToCurrent(statementStart, false));
        return enmStatementRead;
    }
    // Outside the recovery: a failure of the receiver is no statement's.
    KeepHeld(hold);
    return outcome;
}

bool CParserPhp::SkipStatement(CCodeParserContext& context, const char* endMark) const
{
    // Brackets, strings and comments are passed without recursion (the statement may be one that
    // nests too deep); the statement ends after its ";" or its block's "}" at its own level, or
    // before the bracket or end mark that closes the text around it.
    const char* start = context.GetCurrent();
    const char* end = context.GetEnd();
    const size_t endMarkLength = endMark ? std::strlen(endMark) : 0;
    const char* at = start;
    int depth = 0;
    // Compares the length left before the bytes, so a mark cut off by the end of the text does not
    // match and nothing past the end is read.
    auto startsWith = [&](const char* text) {
        const size_t length = std::strlen(text);
        return size_t(end - at) >= length && std::memcmp(at, text, length) == 0;
    };
    while (at < end)
    {
        const char c = *at;
        // Requires some progress first, so that a mark at the very first character does not end
        // the skip with nothing passed.
        if (depth == 0 && at > start && endMarkLength && startsWith(endMark))
            break;
        if (c == '\'' || c == '"' || c == '`')
        {
            // A backslash also passes the character after it, so an escaped quote does not close
            // the string. That may step beyond the end, which is why the test below is for at or
            // past it.
            for (++at; at < end && *at != c; ++at)
                if (*at == '\\')
                    ++at;
            if (at >= end)
                return false;
            ++at;
            continue;
        }
        if (startsWith("/*"))
        {
            const char* close = static_cast<const char*>(memmem(at + 2, size_t(end - at - 2), "*/", 2));
            if (!close)
                return false;
            at = close + 2;
            continue;
        }
        // "#[" is left out here because it opens an attribute group, whose brackets are counted
        // like others.
        if (startsWith("//") || (c == '#' && !startsWith("#[")))
        {
            // As in PHP, a "?>" ends a line comment too; it is left at the cursor for the next
            // round.
            while (at < end && *at != '\n' && *at != '\r' && !startsWith("?>"))
                ++at;
            continue;
        }
        if (startsWith("?>"))
        {
            // Text outside PHP code, to the open tag after it.
            at = AfterInlineText(at, end);
            continue;
        }
        if (startsWith("<<<"))
        {
            // A heredoc or nowdoc is passed whole; one without its closing label runs to the end.
            const char* label = at + 3;
            while (label < end && (*label == ' ' || *label == '\t'))
                ++label;
            const bool quoted = label < end && (*label == '\'' || *label == '"');
            const char* nameStart = label + (quoted ? 1 : 0);
            const char* nameEnd = nameStart;
            while (nameEnd < end && IsIdentifierChar(*nameEnd))
                ++nameEnd;
            // Without a name after it "<<<" is no heredoc and is passed like other characters.
            if (nameEnd > nameStart)
            {
                const std::string name(nameStart, nameEnd);
                const char* search = nameEnd;
                const char* found = nullptr;
                while (!found)
                {
                    const char* candidate =
                        static_cast<const char*>(memmem(search, size_t(end - search), name.data(), name.size()));
                    if (!candidate)
                        return false;
                    // The closing label must begin its line, after indentation at most, and be no
                    // part of a longer word. In a heredoc EOT with the lines "EOTX" and "  EOT;"
                    // the first is refused for its "X" and the second accepted.
                    const char* before = candidate;
                    while (before > nameEnd && (before[-1] == ' ' || before[-1] == '\t'))
                        --before;
                    const char* after = candidate + name.size();
                    if (before > nameEnd && (before[-1] == '\n' || before[-1] == '\r') &&
                        (after >= end || !IsIdentifierChar(*after)))
                        found = after;
                    else
                        search = candidate + 1;
                }
                at = found;
                continue;
            }
        }
        ++at;
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
        {
            // A closing bracket at level 0 belongs to the text around the statement and is given
            // back. When it is the statement's first character it is taken after all, so that the
            // skip gains something.
            if (depth == 0)
            {
                if (at - 1 > start)
                    --at; // the enclosing block's end
                break;
            }
            // A "}" that returns to level 0 ends the statement, a ")" or "]" does not: "if (a) {
            // b(); }" ends at its "}", while "f(1);" goes on to the ";".
            if (--depth == 0 && c == '}')
                break;
        }
        else if (c == ';' && depth == 0)
            break;
    }
    // A text that ends inside brackets cannot be passed; one that ends at level 0 without a ";"
    // can.
    if (at >= end && depth > 0)
        return false;
    // No progress must not count as success, or the caller would read the same statement again and
    // again.
    if (at == start)
        return false;
    context.MoveTo(at);
    return true;
}

// Chooses the reader by the first character or the first word, read in lower case. classKind is
// the type name of the block around it: in a "class" or "trait" block a "use" names traits and a
// "$" begins a property, elsewhere "use" is an import. Interfaces and enums have the kind "class"
// too.
CParserPhp::enmStatementOutcome CParserPhp::ProceedStatement(CCodeParserContext& context, const char* endMark,
                                                             const XString& classKind)
{
    {
        // Attributes handed on by the property before it in a list are taken over for this
        // statement alone; the swap empties the member, so another kind of statement forgets them.
        std::vector<std::pair<const char*, const char*>> listed;
        listed.swap(m_listAttributes);
        // Cleared before the blanks are passed: groups that ProceedAnnotations reports from here
        // on are this statement's own.
        m_statementAttributes.clear();
        ProceedCommentsAndWhitespaces(context, PARSER_FLAG_MOVE);
        if (!context.IsContextValid())
            return enmEndOfText;
        // Comes before the test for "?>" below, so at the top level, where that is the end mark,
        // the mark ends the code.
        if (endMark && context.TestCurrentString(endMark, PARSER_FLAG_MOVE))
            return enmEndMarkReached;
        const char* start = context.GetCurrent();
        if (context.TestCurrentString("?>", 0))
        {
            // Text outside PHP code inside a block (a method's body) up to the open tag after it.
            context.MoveTo(AfterInlineText(start, context.GetEnd()));
            ReportWhole("unknown", context.GetFromMarkToCurrent(start, false));
        }
        else if (context.GetCurrentChar() == '{')
            ProceedStatementBlock(context, "block_command", "block_command_no_content", NullString(), nullptr);
        else if (context.GetCurrentChar() == '$')
        {
            // In a class's body, the next property of a list ("private $a = 1, $b = 2, $c;").
            ProceedVariableOrConstant(context, start, classKind == "class" || classKind == "trait", &listed);
        }
        else
        {
            XString keyword = KeywordOf(context.ReadOneKeyword(PARSER_FLAG_MOVE));
            if (keyword == "else:")
            {
                // The alternative syntax's "else:": the word is read without its ":".
                keyword = XString("else");
                // The cursor goes back onto the ":", because ProceedStatementBlock looks for it
                // there to make it part of the opening.
                context.MoveTo(context.GetCurrent() - 1);
            }
            // "enum" and "readonly" are keywords only in some places. They are sorted out before
            // the modifier test, which would otherwise take the "readonly" of a call
            // "readonly(...)" for a modifier.
            const bool memberLevel = classKind == "class" || classKind == "trait";
            if ((keyword == "enum" && !StartsEnumDeclaration(context)) ||
                (keyword == "readonly" && !memberLevel && context.GetNextNonWhitespaceChar() == '('))
                ProceedUnknownStatement(context, start); // a call of a function of that name
            else if (!IsNullText(keyword) && m_modifiers.count(keyword) && !StartsStaticClosure(context, keyword))
                ProceedAccessModifierCommand(context, start);
            else if (keyword == "try" || keyword == "catch" || keyword == "while" || keyword == "if" ||
                     keyword == "elseif" || keyword == "foreach" || keyword == "for" || keyword == "else" ||
                     keyword == "do" || keyword == "switch" || keyword == "declare")
                ProceedBlockCommand(context, start, keyword);
            else if (keyword == "const")
                ProceedVariableOrConstant(context, start, memberLevel);
            else if (keyword == "include" || keyword == "return" || keyword == "require_once" || keyword == "require" ||
                     keyword == "define" || keyword == "echo")
            {
                ReadValueToStopMark(context, ";", ";");
                ReportWhole("command", context.GetFromMarkToCurrent(start, false));
            }
            else if (keyword == "namespace")
                ProceedNamespace(context, start);
            else if (keyword == "use")
            {
                // Traits are mixed in only inside a class-like body; a "use" anywhere else imports
                // names.
                if (classKind == "class" || classKind == "trait")
                    ProceedTraits(context, start);
                else
                    ProceedNamespaceAliases(context, start);
            }
            else if (keyword == "function")
                ProceedFunction(context, start);
            else if (keyword == "class" || keyword == "interface" || keyword == "trait" || keyword == "enum")
                ProceedClass(context, start, keyword);
            else if (keyword == "case" && classKind == "class")
                ProceedVariableOrConstant(context, start); // an enum case
            else if (keyword == "default" || keyword == "case")
            {
                // The label ends at its ":", and the statements under it are read by later rounds
                // at the same level.
                ReadValueToStopMark(context, ":", ":");
                ReportWhole("unknown", context.GetFromMarkToCurrent(start, false));
            }
            else
                ProceedUnknownStatement(context, start);
        }
        return enmStatementRead;
    }
}

void CParserPhp::ProceedStatementBlock(CCodeParserContext& context, const char* name, const char* nameNoContent,
                                       const XString& header, const TmapParserParams* params)
{
    // Blocks recurse here, in the tree and in the writer: deeper text is refused.
    if (m_blockDepth >= kMaxBlockDepth)
    {
        // Tells the recovery not to pass this failure over: with the flag set, the enclosing
        // statements let it through at all levels.
        m_refusal = true;
        VK_THROW_EXCEPTION_MSG("Blocks nest deeper than %d levels. %ts", kMaxBlockDepth, context.GetDebugLocation());
    }
    // Restores the depth and the body flag however the block is left. A function's block sets the
    // flag, a class or trait inside it clears it, and other blocks inherit it: in a function an
    // "if" block is in a body, the members of a nested class are not, and after that class the
    // flag is set again.
    struct stDepth
    {
        int& depth;
        bool& inBody;
        const bool wasInBody;
        stDepth(int& d, bool& b, bool body) : depth(d), inBody(b), wasInBody(b)
        {
            ++depth;
            inBody = body;
        }
        ~stDepth()
        {
            --depth;
            inBody = wasInBody;
        }
    } depth(m_blockDepth, m_inFunctionBody,
            strcmp(name, "function") == 0 ||
                (m_inFunctionBody && strcmp(name, "class") != 0 && strcmp(name, "trait") != 0));
    // Taken before the blanks, so that these go into the opening text or in front of the ";".
    const char* start = context.GetCurrent();
    ProceedCommentsAndWhitespaces(context, 0);
    if (context.TestCurrentChar(';', PARSER_FLAG_MOVE))
    {
        ReportWhole(nameNoContent, ConcateStringContents(header, context.GetFromMarkToCurrent(start, false)), params);
        return;
    }
    const XString nullText = NullString();
    const char* brace = context.GetCurrent();
    if (context.TestCurrentChar('{', PARSER_FLAG_MOVE))
    {
        const XString opening = context.GetFromMarkToCurrent(start, false);
        Report(FRAGMENT_GROUP_BEGIN, name, ConcateStringContents(header, opening), header, opening, nullText, params);
        const bool closed = ProceedCodeBlockInnerContent(context, "}", XString(name));
        if (!closed)
            m_unclosedBlock = brace; // the outermost is the last one left
        // A block the text ends inside writes no closing bracket it never had.
        const XString closing = closed ? XString("}") : nullText;
        Report(FRAGMENT_GROUP_END, name, closing, nullText, nullText, closing);
        return;
    }
    // The alternative syntax ("if (...):", "foreach (...):"): the ":" is the opening's, and the
    // statement after it, a nested one among them, is read as the body, so that their nesting is
    // bounded as braces are.
    if (strcmp(name, "block_command") == 0 && !IsNullText(header) && context.GetCurrentChar() == ':' &&
        !context.TestCurrentString("::", 0))
        context.MoveBy(1);
    const XString opening = context.GetFromMarkToCurrent(start, true);
    Report(FRAGMENT_GROUP_BEGIN, name, ConcateStringContents(header, opening), header, opening, nullText, params);
    // With no end mark one statement is the body. In the alternative syntax the statements after
    // it, and the closing "endif;" too, are read as siblings that follow this block.
    ProceedCodeBlockInnerContent(context, nullptr, XString(name));
    Report(FRAGMENT_GROUP_END, name, nullText, nullText, nullText, nullText);
}

void CParserPhp::ProceedBlockCommand(CCodeParserContext& context, const char* start, const XString& keyword)
{
    // Runs before the header is cut, so that the header spans the text this call moves over. The
    // keyword given to it is in lower case, while the header keeps the source's spelling.
    const TmapParserParams params = BlockCommandParams(context, keyword);
    ProceedStatementBlock(context, "block_command", "block_command_no_content",
                          context.GetFromMarkToCurrent(start, false), &params);
}

void CParserPhp::ProceedClass(CCodeParserContext& context, const char* start, const XString& keyword)
{
    TmapParserParams params;
    ProceedCommentsAndWhitespaces(context, 0);
    XString name = context.ReadOneKeyword(PARSER_FLAG_MOVE);
    if (IsNullText(name))
        name = "";
    // A name ends before a ":" (the backing type of an enum follows it).
    if (name.EndsWith(':') && !name.EndsWith("::"))
    {
        // "enum Suit: string" gives the word "Suit:", so the name becomes "Suit" and the cursor
        // returns to the ":" for the backing type below.
        name = XString(name.Left(name.GetLength() - 1));
        context.MoveTo(context.GetCurrent() - 1);
    }
    params[1] = name;
    params[3] = keyword;
    const char* lastEnd = context.GetCurrent();
    if (keyword == "enum")
    {
        // An optional backing type stays in the header.
        ProceedCommentsAndWhitespaces(context, 0);
        if (context.TestCurrentChar(':', PARSER_FLAG_MOVE))
        {
            ProceedCommentsAndWhitespaces(context, 0);
            context.ReadOneKeyword(PARSER_FLAG_MOVE);
            lastEnd = context.GetCurrent();
        }
        // Without a backing type the blanks passed in the look for one are given back; with one
        // the cursor stands behind it.
        context.MoveTo(lastEnd);
    }
    ReadClassHeadLists(
        context, params, lastEnd, [&] { return !IsNullText(context.ReadOneKeyword(PARSER_FLAG_MOVE)); }, true);
    const XString header = context.GetFromMarkToCurrent(start, false);
    // PHP gives a class the last doc comment before its "{".
    CCodeParserContext body(context);
    // A copy runs ahead to the "{" so that doc comments between the header and the bracket are
    // reported before the class begins. The cursor stays behind, because that stretch still has to
    // go into the block's opening.
    ProceedCommentsAndWhitespaces(body, 0);
    ReportDocCommentsWithin(start, body.GetCurrent(), false);
    // Interfaces and enums are reported as "class" as well; params[3] holds the keyword that tells
    // them apart.
    if (keyword == "class" || keyword == "interface" || keyword == "enum")
        ProceedStatementBlock(context, "class", "class_interface", header, &params);
    else if (keyword == "trait")
        ProceedStatementBlock(context, "trait", "trait_interface", header, &params);
    else
        VK_THROW_EXCEPTION_MSG("Unknown class type [%s]", keyword.GetString());
}

// Fills params[1] with the name and a "&" before it, params[8] with the parameters without their
// brackets and params[9] with the return type. ProceedStatementBlock then takes the body or the
// ";".
void CParserPhp::ProceedFunction(CCodeParserContext& context, const char* start)
{
    TmapParserParams params;
    ProceedCommentsAndWhitespaces(context, 0);
    const char* nameStart = context.GetCurrent();
    if (context.TestCurrentChar('&', PARSER_FLAG_MOVE))
        ProceedCommentsAndWhitespaces(context, 0);
    // PHP gives a function the last doc comment read before its name; those after it go on to the
    // next declaration (a parameter).
    ReportDocCommentsWithin(start, context.GetCurrent(), false);
    const char* wordStart = context.GetCurrent();
    const XString word = context.ReadOneKeyword(PARSER_FLAG_MOVE);
    params[1] = context.GetFromMarkToCurrent(nameStart, false);
    // A comment between "&" and the name is no part of the name ("& /** @D */ f" is "&f").
    for (const char* at = nameStart; at < wordStart && !IsNullText(word); ++at)
        if (*at == '/' || *at == '#')
        {
            params[1] = XString("&") + word;
            break;
        }
    const char* afterName = context.GetCurrent();
    ProceedCommentsAndWhitespaces(context, 0);
    if (context.GetCurrentChar() == '(')
    {
        const XString arguments = ReadOneValue(context);
        // "(int $a)" has 8 characters, and the middle 6 give "int $a".
        params[8] = arguments.GetLength() >= 2 ? XString(arguments.Mid(1, arguments.GetLength() - 2)) : XString("");
        // A list that the text ends inside has no ")" to cut, so just the opening bracket is
        // removed.
        if (!arguments.EndsWith(')'))
            params[8] = XString(arguments.Mid(1));
    }
    else
        context.MoveTo(afterName);
    // This looks past blanks without moving, so when no ":" follows they are left for the block's
    // opening.
    if (context.GetNextNonWhitespaceChar() == ':')
    {
        context.MoveToEndOfWhitespaces(true);
        context.MoveBy(1);
        ProceedCommentsAndWhitespaces(context, 0);
        const XString returnType = ReadTypeDeclaration(context);
        params[9] = IsNullText(returnType) ? XString("") : returnType;
    }
    ProceedStatementBlock(context, "function", "function_interface", context.GetFromMarkToCurrent(start, false),
                          &params);
    // Without a body ("abstract function f() /** @D */;") PHP leaves the last doc comment after the
    // name and the parameters' variables to the next declaration; a body's "}" drops it.
    if (context.GetCurrent() > m_textStart && context.GetCurrent()[-1] == ';')
    {
        const std::pair<const char*, const char*> pending = PendingDocComment(afterName, context.GetCurrent() - 1);
        if (pending.first)
            ReportDocCommentsWithin(pending.first, pending.second, false);
    }
}

std::pair<const char*, const char*> CParserPhp::PendingDocComment(const char* from, const char* to)
{
    std::pair<const char*, const char*> pending(nullptr, nullptr);
    for (const char* at = from; at < to;)
    {
        const char c = *at;
        if (c == '\'' || c == '"' || c == '`')
        {
            for (++at; at < to && *at != c; ++at)
                if (*at == '\\')
                    ++at;
            ++at;
        }
        else if (c == '<' && to - at >= 3 && at[1] == '<' && at[2] == '<')
            return std::make_pair(nullptr, nullptr); // a heredoc's text is not looked into
        else if ((c == '/' && to - at >= 2 && at[1] == '/') || (c == '#' && !(to - at >= 2 && at[1] == '[')))
        {
            while (at < to && *at != '\n' && *at != '\r')
                ++at;
        }
        else if (c == '/' && to - at >= 2 && at[1] == '*')
        {
            const char* close = static_cast<const char*>(memmem(at + 2, size_t(to - at - 2), "*/", 2));
            if (!close)
                break;
            // The context covers just this comment, so that the test cannot look into what follows
            // it.
            CCodeParserContext comment(at, close + 2);
            if (StartsDocComment(comment))
                pending = std::make_pair(at, close + 2);
            at = close + 2;
        }
        else
        {
            // A parameter's variable takes the doc comment read before it.
            if (c == '$' && to - at >= 2 && IsIdentifierChar(at[1]))
                pending = std::make_pair(nullptr, nullptr);
            ++at;
        }
    }
    return pending;
}

void CParserPhp::ProceedAccessModifierCommand(CCodeParserContext& context, const char* start)
{
    // The caller has already passed the first modifier, so the cursor goes back for the loop to
    // report that one like the rest.
    context.MoveTo(start);
    while (true)
    {
        const XString keyword = context.ReadOneKeyword(0);
        if (IsNullText(keyword) || !m_modifiers.count(KeywordOf(keyword)))
            break;
        const char* modifierStart = context.GetCurrent();
        context.ReadOneKeyword(PARSER_FLAG_MOVE);
        // Asymmetric visibility: "private(set)", "protected(set)" (no blank inside, any case).
        const XString access = KeywordOf(keyword);
        // All five characters of "(set)" must be there before they are compared. "private(set)
        // string $x" gives one modifier "private(set)", and the type follows it.
        if ((access == "public" || access == "protected" || access == "private") && context.GetCurrentChar() == '(' &&
            context.GetEnd() - context.GetCurrent() >= 5 &&
            KeywordOf(XString(std::string(context.GetCurrent(), 5).c_str())) == "(set)")
            context.MoveBy(5);
        ReportWhole("member_modifier", context.GetFromMarkToCurrent(modifierStart, false));
        ProceedCommentsAndWhitespaces(context, PARSER_FLAG_MOVE);
    }
    // A look without moving: a function or class is left at the cursor for the next round of the
    // statement loop. The word runs to a blank, so "function(" and "function&" come as one word
    // and need tests of their own.
    const XString word = KeywordOf(context.ReadOneWord(0));
    if (word == "function" || word == "class" || word.StartsWith("function(") || word.StartsWith("function&"))
        return;
    if (!context.IsContextValid())
        return;
    // Start equals the cursor here, so the reader finds an empty prefix and reads the type itself.
    ProceedVariableOrConstant(context, context.GetCurrent(), true);
}

// Reads one item of a property, constant or enum case. params[3] gets the type or the keyword,
// params[1] the name, params[6] the text after the name and params[11] its terminator. "int $a =
// 1;" gives "int", "a", " = 1" and ";". What a list still holds after a "," is handed on at the
// end.
void CParserPhp::ProceedVariableOrConstant(CCodeParserContext& context, const char* start, bool member,
                                           const std::vector<std::pair<const char*, const char*>>* listed)
{
    // A later item of a property list uses the attributes of the first, which are handed on from
    // item to item; otherwise the statement's own apply.
    const std::vector<std::pair<const char*, const char*>> attributes =
        listed && !listed->empty() ? *listed : m_statementAttributes;
    TmapParserParams params;
    // Null when the caller has read no word yet, which is so for a "$" and after modifiers;
    // "const" and "case" arrive already read.
    XString prefix = context.GetFromMarkToCurrent(start, true);
    if (IsNullText(prefix))
    {
        if (context.GetCurrentChar() == '$')
            prefix = context.ReadOneKeyword(PARSER_FLAG_MOVE, "$");
        else if (KeywordOf(context.ReadOneKeyword(0)) == "const")
            prefix = context.ReadOneKeyword(PARSER_FLAG_MOVE);
    }
    const XString prefixKeyword = KeywordOf(prefix);
    if (prefixKeyword == "const" || prefixKeyword == "case")
        prefix = prefixKeyword;
    XString name;
    if (prefix == "const" || prefix == "case")
    {
        // "const" may be followed by a type (typed class constants): the name is the last word.
        ProceedCommentsAndWhitespaces(context, 0);
        params[3] = prefix;
        const char* nameStart = context.GetCurrent();
        // In "const int A" the type reads as "int" and another word follows, so that word is the
        // name. In "const A = 1" the "A" is read as the type, no word follows, and the cursor goes
        // back to read "A" as the name.
        const XString type = prefix == "const" ? ReadTypeDeclaration(context) : NullString();
        ProceedCommentsAndWhitespaces(context, 0);
        if (IsNullText(type) || IsNullText(context.ReadOneKeyword(0)))
            context.MoveTo(nameStart);
        name = context.ReadOneKeyword(PARSER_FLAG_MOVE);
    }
    else if (!IsNullText(prefix) && prefix.StartsWith('$'))
        name = XString(prefix.Mid(1));
    else
    {
        if (IsNullText(prefix))
            prefix = ReadTypeDeclaration(context);
        params[3] = IsNullText(prefix) ? XString("") : prefix;
        ProceedCommentsAndWhitespaces(context, 0);
        const char c = context.GetCurrentChar();
        if (!context.TestCurrentChar('$', PARSER_FLAG_MOVE))
            VK_THROW_EXCEPTION_MSG(" Invalid variable character[%c], different than $. %ts", c,
                                   context.GetDebugLocation());
        name = context.ReadOneKeyword(PARSER_FLAG_MOVE);
    }
    const char* afterName = context.GetCurrent();
    // Looks on a copy for a "=", since the choice of stop marks below depends on it and the blanks
    // must stay in the value's text.
    CCodeParserContext ahead(context);
    ahead.MoveToEndOfWhitespaces(false);
    // A property (not a constant or an enum case) may end with a block of hooks instead of ";",
    // after its default value if it has one.
    const bool hooks = member && prefix != "const" && prefix != "case";
    const bool assigned = ahead.GetCurrentChar() == '=';
    // A property's item ends at the "," after its default value too: the next is a property of
    // its own ("private $a = 1, $b;").
    // So does a constant's ("const A = 1, B = 2;").
    const bool toEnd = assigned && !hooks && prefix != "const";
    // The "{" stops a property without being taken, so the cursor is left on its block of hooks. A
    // "," or ";" is taken along and becomes the terminator.
    ReadValueToStopMark(context, hooks ? ";,{" : (toEnd ? ";" : ";,"), toEnd ? ";" : ";,");
    params[1] = IsNullText(name) ? XString("") : name;
    if (hooks && context.GetCurrentChar() == '{')
    {
        // The blanks before the block go with it: the default value is the same as before a ";".
        const char* block = context.GetCurrent();
        // "$x = 1 { get; }" is split into " = 1" for params[6] and " { get; }" for params[11]. The
        // walk back stops at the name's end, so without a default value params[6] is empty.
        while (block > afterName && (block[-1] == ' ' || block[-1] == '\t' || block[-1] == '\r' || block[-1] == '\n'))
            --block;
        ReadOneValue(context);
        params[6] = block > afterName ? context.GetFromMarkToMark(afterName, block, false) : XString("");
        params[11] = context.GetFromMarkToCurrent(block, false);
        ReportDocCommentsWithin(start, context.GetCurrent(), true);
        ReportWhole("variable", context.GetFromMarkToCurrent(start, false), &params);
        return;
    }
    const XString value = context.GetFromMarkToCurrent(afterName, false);
    // A "?>" that ends the statement is none of its text.
    const bool closed = !value.IsEmpty() && context.TestCurrentString("?>", 0);
    params[6] = value.IsEmpty() ? XString("") : closed ? value : XString(value.Left(value.GetLength() - 1));
    params[11] = value.IsEmpty() || closed ? XString("") : XString(value.Right(1));
    // A property or a class constant has the last doc comment read before its item ends; an enum
    // case the one read before "case", the later ones go on to the next declaration.
    const bool inCase = prefix == "case";
    if (member && !inCase)
        ReportDocCommentsWithin(start, context.GetCurrent(), true);
    // Attributes were reported once in front of the list's first item; the later items get them
    // again here, so that each has its own.
    if (listed && !listed->empty() && member && !inCase)
        ReportListAttributes(*listed);
    ReportWhole("variable", context.GetFromMarkToCurrent(start, false), &params);
    if (inCase)
        ReportDocCommentsWithin(start, context.GetCurrent(), false);
    // After a "," a constant's further items are read at once, since they begin with a bare name
    // that the statement loop would not know. A property's next item begins with "$" and is left
    // to that loop, with the attributes waiting in m_listAttributes.
    const bool more = value.EndsWith(',');
    if (more && prefix == "const")
        ProceedConstantItems(context, member, attributes);
    else if (more && member && !inCase)
        m_listAttributes = attributes;
}

// In "const A = 1, B = 2, C = 3;" the caller has read A; this loop reports B with "," and C with
// ";" as terminator, and then returns.
void CParserPhp::ProceedConstantItems(CCodeParserContext& context, bool member,
                                      const std::vector<std::pair<const char*, const char*>>& attributes)
{
    while (context.IsContextValid())
    {
        ProceedCommentsAndWhitespaces(context, PARSER_FLAG_MOVE);
        const char* start = context.GetCurrent();
        const XString name = context.ReadOneKeyword(PARSER_FLAG_MOVE);
        // No name after the comma ends the list, and what stands there is left to the statement
        // loop.
        if (IsNullText(name))
            return;
        const char* afterName = context.GetCurrent();
        ReadValueToStopMark(context, ";,", ";,");
        TmapParserParams params;
        params[1] = name;
        // The item's own text holds no "const", so the parameter supplies it and the fragment
        // looks like the first item's.
        params[3] = XString("const");
        const XString value = context.GetFromMarkToCurrent(afterName, false);
        params[6] = value.IsEmpty() ? XString("") : XString(value.Left(value.GetLength() - 1));
        params[11] = value.IsEmpty() ? XString("") : XString(value.Right(1));
        if (member)
        {
            ReportDocCommentsWithin(start, context.GetCurrent(), true);
            ReportListAttributes(attributes);
        }
        ReportWhole("variable", context.GetFromMarkToCurrent(start, false), &params);
        if (!value.EndsWith(','))
            return;
    }
}

XString CParserPhp::ReadTypeDeclaration(CCodeParserContext& context)
{
    // A type is words joined by "|" and "&", each word maybe nullable ("?") and groups in
    // parentheses (DNF types); blanks and comments may stand between the pieces. The text comes
    // back without them; the cursor stays after the last piece.
    XString type = NullString();
    const char* end = context.GetCurrent();
    // Alternates between waiting for a word and waiting for a joiner, which is how the end is
    // found. In "(A&B)|null $x" the "$" comes when a joiner could stand, so the type ends as
    // "(A&B)|null". A "?" or "(" leaves a word still expected.
    bool expectWord = true;
    int depth = 0;
    while (context.IsContextValid())
    {
        const char c = context.GetCurrentChar();
        XString piece = NullString();
        if (expectWord && (c == '?' || c == '('))
        {
            depth += c == '(';
            piece = context.ReadString(1, PARSER_FLAG_MOVE);
        }
        else if (expectWord)
        {
            piece = context.ReadOneKeyword(PARSER_FLAG_MOVE);
            if (IsNullText(piece))
                break;
            expectWord = false;
        }
        else if (c == ')' && depth > 0)
        {
            // A ")" counts only while a group of this type is open; otherwise it closes something
            // around the type and ends it.
            --depth;
            piece = context.ReadString(1, PARSER_FLAG_MOVE);
        }
        else if (c == '|' || (c == '&' && !FollowsReferenceMark(context)))
        {
            piece = context.ReadString(1, PARSER_FLAG_MOVE);
            expectWord = true;
        }
        else
            break;
        type = ConcateStringContents(type, piece);
        // Noted before the blanks after the piece are passed, so those behind the last piece are
        // given back to the caller.
        end = context.GetCurrent();
        ProceedCommentsAndWhitespaces(context, 0);
    }
    context.MoveTo(end);
    return type;
}

bool CParserPhp::FollowsReferenceMark(const CCodeParserContext& context)
{
    // "&" before a variable or "..." marks a reference, not an intersection.
    CCodeParserContext ahead(context);
    ahead.MoveBy(1);
    ahead.MoveToEndOfWhitespaces(false);
    return ahead.GetCurrentChar() == '$' || ahead.TestCurrentString("...", 0);
}

bool CParserPhp::StartsEnumDeclaration(const CCodeParserContext& context)
{
    // As PHP reads it: "enum", blanks or comments, then a name other than "extends" and "implements".
    CCodeParserContext ahead(context);
    const char* after = ahead.GetCurrent();
    ProceedCommentsAndWhitespaces(ahead, 0);
    // Nothing passed means that no blank or comment followed, as in "enum(1)", which is a call and
    // no declaration.
    if (ahead.GetCurrent() == after)
        return false;
    const XString next = KeywordOf(ahead.ReadOneKeyword(0));
    // A missing word gives a zero character, which is no identifier character, so the test below
    // fails without reading the null string's text.
    const char first = IsNullText(next) || next.IsEmpty() ? '\0' : next.GetString()[0];
    return IsIdentifierChar(first) && !(first >= '0' && first <= '9') && next != "extends" && next != "implements";
}

bool CParserPhp::StartsStaticClosure(const CCodeParserContext& context, const XString& keyword)
{
    if (keyword != "static")
        return false;
    CCodeParserContext ahead(context);
    ahead.MoveToEndOfWhitespaces(false);
    const XString next = KeywordOf(ahead.ReadOneKeyword(0));
    return next == "fn" || next == "function";
}

void CParserPhp::ProceedNamespace(CCodeParserContext& context, const char* start)
{
    TmapParserParams params;
    ProceedCommentsAndWhitespaces(context, 0);
    const char* nameStart = context.GetCurrent();
    context.ReadOneKeyword(PARSER_FLAG_MOVE);
    const char* nameEnd = context.GetCurrent();
    ProceedCommentsAndWhitespaces(context, 0);
    if (context.GetCurrentChar() == '{')
    {
        // The braced form: the name alone, then the block as an anonymous block.
        context.MoveTo(nameEnd);
        // A "namespace { }" has no word between the two marks, which leaves the name empty rather
        // than null.
        params[1] = context.GetFromMarkToMark(nameStart, nameEnd, false);
        ReportWhole("namespace_current", context.GetFromMarkToCurrent(start, false), &params);
        ProceedStatementBlock(context, "block_command", "block_command_no_content", NullString(), nullptr);
        return;
    }
    // Without a brace the name is read again from its start, this time through the ";", which is
    // then cut off the parameter but kept in the fragment.
    context.MoveTo(nameStart);
    const XString text = ReadValueToStopMark(context, ";", ";");
    params[1] = IsNullText(text) ? XString("") : (text.EndsWith(';') ? XString(text.Left(text.GetLength() - 1)) : text);
    ReportWhole("namespace_current", context.GetFromMarkToCurrent(start, false), &params);
}

// Reports one fragment per imported name, each ending with its "," or ";". "use A\B as C, D;"
// gives "use A\B as C," and then " D;", so the word "use" belongs to the first one alone.
void CParserPhp::ProceedNamespaceAliases(CCodeParserContext& context, const char* start)
{
    const char* importStart = start;
    bool first = true;
    while (true)
    {
        std::vector<XString> tokens;
        if (first)
            first = false;
        while (true)
        {
            ProceedCommentsAndWhitespaces(context, 0);
            if (!context.IsContextValid())
                VK_THROW_EXCEPTION_MSG("Unexpected end of a namespace import. %ts", context.GetDebugLocation());
            const char c = context.GetCurrentChar();
            if (c == ',' || c == ';')
                break;
            if (c == '{')
            {
                // A group is one token up to its "}", so the commas inside it do not split the
                // import.
                const char* open = context.GetCurrent();
                context.MoveAfterChar('}');
                tokens.push_back(GroupWithKeywordsInLowerCase(context.GetFromMarkToCurrent(open, false)));
                continue;
            }
            const XString token = context.ReadOneKeyword(PARSER_FLAG_MOVE);
            if (IsNullText(token))
                VK_THROW_EXCEPTION_MSG("Unexpected character [%c] in a namespace import. %ts", c,
                                       context.GetDebugLocation());
            tokens.push_back(token);
        }
        TmapParserParams params;
        XString path("");
        XString alias("");
        XString prefix("");
        // The path is the last token, or with an alias the one before "as"; what stands in front
        // of it is the prefix. "function f as g" has four tokens, so the alias is "g", the path is
        // at index 1 and the prefix is "function".
        size_t pathIndex = tokens.empty() ? 0 : tokens.size() - 1;
        if (tokens.size() >= 3 && KeywordOf(tokens[tokens.size() - 2]) == "as")
        {
            alias = tokens.back();
            pathIndex = tokens.size() - 3;
        }
        if (!tokens.empty())
            path = tokens[pathIndex];
        if (pathIndex >= 1 && !tokens.empty())
        {
            // "use function" and "use const" in any case; a group's namespace as written.
            prefix = tokens[pathIndex - 1];
            const XString keyword = KeywordOf(prefix);
            if (keyword == "function" || keyword == "const")
                prefix = keyword;
        }
        // A leading backslash means the same in an import as none, so the parameter drops it while
        // the fragment's text keeps it.
        if (path.StartsWith('\\'))
            path = XString(path.Mid(1));
        params[1] = path;
        params[2] = alias;
        params[3] = prefix;
        const bool last = context.GetCurrentChar() == ';';
        context.MoveBy(1);
        ReportWhole("namespace_alias", context.GetFromMarkToCurrent(importStart, false), &params);
        if (last)
            return;
        importStart = context.GetCurrent();
    }
}

void CParserPhp::ProceedTraits(CCodeParserContext& context, const char* start)
{
    // Works on a copy, so the caller's cursor moves only when the whole statement has been read.
    CCodeParserContext work(context);
    TmapParserParams params;
    const char* namesStart = work.GetCurrent();
    const char* namesEnd = namesStart;
    while (true)
    {
        ProceedCommentsAndWhitespaces(work, 0);
        if (IsNullText(work.ReadOneKeyword(PARSER_FLAG_MOVE)))
            break;
        // Moved on after a name only, so blanks and a comma behind the last one stay out of the
        // list.
        namesEnd = work.GetCurrent();
        ProceedCommentsAndWhitespaces(work, 0);
        if (!work.TestCurrentChar(',', PARSER_FLAG_MOVE))
            break;
    }
    XString names = work.GetFromMarkToMark(namesStart, namesEnd, false);
    names.Trim();
    params[1] = names;
    work.MoveTo(namesEnd);
    ProceedCommentsAndWhitespaces(work, 0);
    bool rules = false;
    if (work.TestCurrentChar(';', PARSER_FLAG_MOVE))
    {
    }
    else if ((rules = work.TestCurrentChar('{', PARSER_FLAG_MOVE)))
    {
        while (true)
        {
            ProceedCommentsAndWhitespaces(work, 0);
            if (!work.IsContextValid() || work.TestCurrentChar('}', PARSER_FLAG_MOVE))
                break;
            const char* ruleStart = work.GetCurrent();
            // The ":" is allowed in the first word so that "A::foo" is read whole. "A::foo
            // insteadof B" then uses the three reads, and "foo as protected bar" leaves "bar" as a
            // fourth value for the step below.
            work.ReadOneKeyword(PARSER_FLAG_MOVE, ":");
            ProceedCommentsAndWhitespaces(work, 0);
            work.ReadOneKeyword(PARSER_FLAG_MOVE);
            ProceedCommentsAndWhitespaces(work, 0);
            work.ReadOneKeyword(PARSER_FLAG_MOVE);
            ProceedCommentsAndWhitespaces(work, 0);
            if (work.IsContextValid() && work.GetCurrentChar() != ';' && work.GetCurrentChar() != '}')
            {
                ReadOneValue(work);
                ProceedCommentsAndWhitespaces(work, 0);
            }
            work.TestCurrentChar(';', PARSER_FLAG_MOVE);
            // A rule that took nothing would repeat forever, so it raises.
            if (work.GetCurrent() == ruleStart)
                VK_THROW_EXCEPTION_MSG("Unknown. %ts", work.GetDebugLocation());
        }
    }
    else
        VK_THROW_EXCEPTION_MSG("Unknown. %ts", work.GetDebugLocation());
    context = work;
    ReportWhole("traits", context.GetFromMarkToCurrent(start, false), &params);
    // Its doc comments go on to the next declaration, as PHP reads them, unless its rules' "}"
    // drops them.
    if (!rules)
        ReportDocCommentsWithin(start, context.GetCurrent(), false);
}

void CParserPhp::ProceedConstant(CCodeParserContext& context, const char* start)
{
    TmapParserParams params;
    context.MoveToEndOfWhitespaces(false);
    params[1] = context.ReadOneKeyword(PARSER_FLAG_MOVE);
    const char* afterName = context.GetCurrent();
    context.MoveToEndOfWhitespaces(false);
    if (context.TestCurrentChar(';', PARSER_FLAG_MOVE))
    {
    }
    else if (context.TestCurrentChar('=', 0))
        ReadValueToStopMark(context, ";", ";");
    else
        VK_THROW_EXCEPTION_MSG("Unknown character after constant name [%c]", context.GetCurrentChar());
    const XString value = context.GetFromMarkToCurrent(afterName, false);
    params[6] = value.IsEmpty() ? XString("") : XString(value.Left(value.GetLength() - 1));
    params[11] = value.IsEmpty() ? XString("") : XString(value.Right(1));
    ReportWhole("constant", context.GetFromMarkToCurrent(start, false), &params);
}

namespace
{
// The word (in lower case) that follows past white space, comments and attribute groups; the
// ends of the "/*" comments passed over are added to `commentEnds`, in order.
std::string WordAfterComments(const char* at, const char* end, std::vector<const char*>& commentEnds)
{
    while (at < end)
    {
        if (std::isspace(static_cast<unsigned char>(*at)))
            ++at;
        else if (end - at >= 2 && at[0] == '/' && at[1] == '*')
        {
            // An unclosed comment gives an empty word, which is no declaration word.
            const char* close = static_cast<const char*>(memmem(at + 2, size_t(end - at - 2), "*/", 2));
            if (!close)
                return std::string();
            at = close + 2;
            // The scan runs forward, so the ends are added in rising order, as the binary search
            // in WordAfterComment needs.
            commentEnds.push_back(at);
        }
        else if (end - at >= 2 && at[0] == '#' && at[1] == '[')
        {
            // A bracket inside a string of the group closes nothing.
            int depth = 0;
            // The loop begins on the "[" itself, which raises the depth to 1 in the first round;
            // the depth is therefore tested after a round and not before it.
            ++at;
            do
            {
                if (*at == '\'' || *at == '"')
                {
                    const char quote = *at;
                    while (++at < end && *at != quote)
                        if (*at == '\\' && at + 1 < end)
                            ++at;
                    if (at >= end)
                        break;
                }
                else
                    depth += *at == '[' ? 1 : *at == ']' ? -1 : 0;
            } while (++at < end && depth > 0);
        }
        else if (*at == '#' || (end - at >= 2 && at[0] == '/' && at[1] == '/'))
            while (at < end && *at != '\n')
                ++at;
        else
            break;
    }
    std::string word;
    while (at < end && (std::isalpha(static_cast<unsigned char>(*at)) || *at == '_'))
        word += char(std::tolower(static_cast<unsigned char>(*at++)));
    return word;
}

// A declaration's first word: a class, enum, interface, trait, function, or outside a function's
// body a member's modifier.
bool IsDeclarationWord(const std::string& word, bool inBody)
{
    static const std::set<std::string> declarations = {"abstract",  "class",   "enum",      "final",  "function",
                                                       "interface", "private", "protected", "public", "readonly",
                                                       "static",    "trait",   "var"};
    // In a body "static" declares a variable; the modifiers of a member stand only in a class.
    static const std::set<std::string> members = {"private", "protected", "public", "static", "var"};
    // In a function's body "static" or "var" answers false, while "class" and "function" still
    // answer true.
    return declarations.count(word) > 0 && !(inBody && members.count(word) > 0);
}
} // namespace

// Remembers the last look-ahead: with three comments in a row before "class", the scan behind the
// first records the ends of the other two, and both are then answered without another scan. The
// range ends at m_textEnd, as the comment's own context may stop with the comment.
const std::string& CParserPhp::WordAfterComment(const char* end)
{
    // A comment the last look-ahead passed over is followed by the same word.
    auto& ends = m_lookAhead.commentEnds;
    if (!std::binary_search(ends.begin(), ends.end(), end))
    {
        ends.clear();
        m_lookAhead.word = WordAfterComments(end, m_textEnd, ends);
    }
    return m_lookAhead.word;
}

namespace
{
// Passes fragments on, the beginning of an annotation group marked as one within its declaration.
class CInDeclarationNotifier : public IParserNotifier
{
public:
    explicit CInDeclarationNotifier(IParserNotifier& target) : m_target(target) {}
    void onParsedFragment(const stParserFragmentInfo& info) override
    {
        if (info.m_kind != FRAGMENT_GROUP_BEGIN || info.m_type != "annotation_group")
        {
            m_target.onParsedFragment(info);
            return;
        }
        // The given fragment is const and stays as it is, so the mark goes into a copy. The copy
        // lives only for this call, and a target that keeps the fragment must copy the parameters,
        // as CHeldFragments does.
        TmapParserParams params;
        if (info.m_params)
            params = *info.m_params;
        params[kParamInDeclaration] = XString("true");
        stParserFragmentInfo marked(info);
        marked.m_params = &params;
        m_target.onParsedFragment(marked);
    }

private:
    IParserNotifier& m_target;
};
} // namespace

// Reads the text of each group once more and reports it for a further item of the list. While
// m_docBlockNotifier is set, ProceedAnnotations does not collect the groups again as attributes of
// a new statement.
void CParserPhp::ReportListAttributes(const std::vector<std::pair<const char*, const char*>>& attributes)
{
    for (const auto& group : attributes)
    {
        CInDeclarationNotifier marking(m_notifier);
        // Declared after the notifier it guards, so it is destroyed first: the member is null
        // again before that object goes, also when the reading raises.
        struct stRestore
        {
            IParserNotifier*& notifier;
            ~stRestore() { notifier = nullptr; }
        } restore{m_docBlockNotifier};
        m_docBlockNotifier = &marking;
        CCodeParserContext text(group.first, group.second);
        ProceedAnnotations(text, true);
    }
}

void CParserPhp::ReportDocCommentsWithin(const char* from, const char* to, bool firstItem)
{
    int depth = 0;
    for (const char* at = from; at < to;)
    {
        const char c = *at;
        if (c == '\'' || c == '"' || c == '`')
        {
            for (++at; at < to && *at != c; ++at)
                if (*at == '\\')
                    ++at;
            ++at;
        }
        else if (c == '<' && to - at >= 3 && at[1] == '<' && at[2] == '<')
            return; // a heredoc: no doc comment is looked for past it
        else if ((c == '/' && to - at >= 2 && at[1] == '/') || (c == '#' && !(to - at >= 2 && at[1] == '[')))
        {
            while (at < to && *at != '\n' && *at != '\r')
                ++at;
        }
        else if (c == '/' && to - at >= 2 && at[1] == '*')
        {
            const char* close = static_cast<const char*>(memmem(at + 2, size_t(to - at - 2), "*/", 2));
            if (!close)
                return;
            CCodeParserContext comment(at, close + 2);
            if (StartsDocComment(comment))
            {
                // Marks the groups as standing within the declaration and sends them to the usual
                // notifier.
                CInDeclarationNotifier marking(m_notifier);
                struct stRestore
                {
                    IParserNotifier*& notifier;
                    ~stRestore() { notifier = nullptr; }
                } restore{m_docBlockNotifier};
                m_docBlockNotifier = &marking;
                ProceedAnnotations(comment, true);
            }
            at = close + 2;
        }
        else
        {
            if (c == '(' || c == '[' || c == '{')
            {
                if (firstItem && depth == 0 && c == '{')
                    return; // property hooks
                // Counted so that commas inside an array or a call do not end the item.
                ++depth;
            }
            else if ((c == ')' || c == ']' || c == '}') && depth > 0)
                --depth;
            else if (c == ',' && depth == 0 && firstItem)
                return;
            ++at;
        }
    }
}

// Tries the text as a doc comment first and as an attribute group second; false means it is
// neither. Both readers work on contexts of their own, and with report false neither is given the
// flag to report.
bool CParserPhp::ProceedAnnotations(CCodeParserContext& comment, bool report)
{
    const int flags = report ? PARSER_FLAG_MOVE : 0;
    CParserAnnotationsPhp docBlock(m_docBlockNotifier ? *m_docBlockNotifier : m_notifier, flags);
    if (docBlock.IsValidCodeQuickCheck(comment) && !StartsDocComment(comment))
    {
        // "/**@ORM\Entity*/" is a plain comment for PHP: told where its writer meant a mapping.
        const char* text = comment.GetCurrent();
        // Noted only while reporting, so a silent look adds nothing, and only where a declaration
        // follows. The set of addresses keeps a comment that is read twice from being listed
        // twice.
        if (report && memchr(text, '@', size_t(comment.GetEnd() - text)) &&
            IsDeclarationWord(WordAfterComment(comment.GetEnd()), m_inFunctionBody))
            if (m_notDocComments.insert(text).second)
                m_notDocCommentLines.push_back(LineOf(CCodeParserContext(m_textStart, m_textEnd), text));
        return false;
    }
    if (docBlock.IsValidCodeQuickCheck(comment))
    {
        CAnnotationsPhpParserContext context(static_cast<const CParserContext&>(comment));
        try
        {
            return docBlock.Parse(context);
        }
        catch (const Velkor::CException&)
        {
            // The outer cursor has not followed the inner context, so the place is noted here for
            // the failure's line. A refusal is kept once set, so that the recovery does not pass
            // it over.
            m_failurePosition = context.GetCurrent();
            m_refusal = m_refusal || docBlock.IsRefusalFailure();
            throw;
        }
    }
    CParserAnnotationsPhpAttributes attributes(m_docBlockNotifier ? *m_docBlockNotifier : m_notifier, flags);
    if (attributes.IsValidCodeQuickCheck(comment))
    {
        // Groups are collected on the first reading only; a repeated report for a list item has
        // m_docBlockNotifier set and is left out.
        if (report && !m_docBlockNotifier)
            m_statementAttributes.emplace_back(comment.GetCurrent(), comment.GetEnd());
        CAnnotationsDocBlockParserContext context(static_cast<const CParserContext&>(comment));
        try
        {
            return attributes.Parse(context);
        }
        catch (const Velkor::CException&)
        {
            m_failurePosition = context.GetCurrent();
            m_refusal = m_refusal || attributes.IsRefusalFailure();
            throw;
        }
    }
    return false;
}

// Takes two forms the general value reader has no rules for, text outside PHP code and heredocs,
// and answers true when it took one. Without the move flag the cursor still goes on, but nothing
// is reported.
bool CParserPhp::ProceedSpecialLanguageValues(CCodeParserContext& context, int flags)
{
    if (context.TestCurrentString("?>", 0))
    {
        // Text outside PHP code, its brackets and quotes none of the code's.
        const char* start = context.GetCurrent();
        context.MoveTo(AfterInlineText(start, context.GetEnd()));
        if (flags & PARSER_FLAG_MOVE)
            ReportWhole("value", context.GetFromMarkToCurrent(start, false));
        return true;
    }
    if (!context.TestCurrentString("<<<", 0))
        return false;
    const char* start = context.GetCurrent();
    context.MoveBy(3);
    context.MoveToEndOfWhitespaces(true);
    XString label = ReadOneValue(context);
    const char* openingEnd = context.GetCurrent();
    if (IsNullText(label))
        VK_THROW_EXCEPTION_MSG("Can't find end of heredoc mark [%s]", "");
    // A quoted label such as 'EOT' is closed by the bare word, so the quotes come off before the
    // search.
    const XString bare = context.RemoveStringEncapsulersIfExists(label);
    // The closing label stands at the start of a line (after optional indentation) and is not
    // followed by an identifier character.
    const char* found = nullptr;
    // The search moves on a copy, so a failure below still gives the place right behind the
    // opening label.
    CParserContext search(context);
    while (!found)
    {
        const char* candidate = search.SearchForString(bare.GetString(), 0);
        if (!candidate)
            break;
        const char* before = candidate;
        // The walk back stops at the opening label's end, so a label on the opening line is not
        // accepted. In "  a EOT" it ends at the "a", which is no line end, and the search goes on
        // one character further.
        while (before > openingEnd && (before[-1] == ' ' || before[-1] == '\t'))
            --before;
        const bool lineStart = before > openingEnd && (before[-1] == '\n' || before[-1] == '\r');
        const char* after = candidate + bare.GetLength();
        const bool wordEnd = after >= context.GetEnd() || !IsIdentifierChar(*after);
        if (lineStart && wordEnd)
            found = candidate;
        else
            search.MoveTo(candidate + 1);
    }
    // The text ended without a closing label; SkipStatement answers false for such a heredoc as
    // well, so the recovery does not pass it over.
    if (!found)
        VK_THROW_EXCEPTION_MSG("Can't find end of heredoc mark [%s]. %ts", label.GetString(),
                               context.GetDebugLocation());
    const char* closingEnd = found + bare.GetLength();
    // The content runs from the opening label to the closing one, so it begins with the line break
    // and includes any indentation before the closing label.
    if (flags & PARSER_FLAG_MOVE)
        Report(FRAGMENT_WHOLE, "string", context.GetFromMarkToMark(start, closingEnd, false),
               context.GetFromMarkToMark(openingEnd, found, false), context.GetFromMarkToMark(start, openingEnd, false),
               context.GetFromMarkToMark(found, closingEnd, false));
    // The cursor stops right behind the label; a ";" or ")" after it belongs to the statement
    // around the heredoc.
    context.MoveTo(closingEnd);
    return true;
}

} // namespace ProgramParser2
