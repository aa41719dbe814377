#pragma once

// Reads PHP source statement by statement into fragments: namespaces and imports, classes,
// interfaces, traits and enums, members, functions, block structure, doc-comment annotations
// and attributes. Every other statement travels as text, so nothing of the file is lost.

#include "vkLibraries/vkProgramParser2/parsers/base/parserBase.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Velkor
{
class CException;
}

namespace ProgramParser2
{

// A parse failure as one line: its message, then the file and line ("message (file:line)"), the
// message cut to a few hundred characters.
XString DescribeParseFailure(const Velkor::CException& exception, const XString& file);
// Why a source can't be read ("it is a link to a file that does not exist", "Permission denied",
// ...); empty when it opens for reading.
XString DescribeUnreadableSource(const XString& file);
// Why a text that opens is no PHP source, at the file's first line: "The file does not begin with
// "<?php"", or, for text in UTF-16 (a byte-order mark, or a zero byte beside the first "<"), that
// PHP reads no UTF-16; for "<?php" with no blank or line end after it, that PHP reads it as text.
// `first` holds the file's first bytes (nine are enough).
XString DescribeNotPhpSource(const std::string& first, const XString& file);
// A word's ASCII letters in lower case, as PHP compares keywords and method names.
void LowerAsciiLetters(std::string& word);

// Passes fragments on to its target, or, while held (Hold, nested), keeps them until the outermost
// hold is released: kept ones then go on in order, dropped ones are gone. Each kept one remembers
// where the cursor stood when it was given, so that a target's failure can be placed there.
class CHeldFragments : public IParserNotifier
{
public:
    explicit CHeldFragments(IParserNotifier& target) : m_target(target) {}
    void onParsedFragment(const stParserFragmentInfo& info) override;
    // The context whose cursor each held fragment remembers; null for none.
    void SetCursor(const CParserContext* cursor) { m_cursor = cursor; }
    // Where the cursor stood when the fragment the target last failed on was given; null when the
    // last release went through or the fragment was not held.
    const char* GetFailedPosition() const { return m_failedPosition; }

    // One hold over the fragments from its start: Keep or Drop them; a hold left without either
    // (an exception passing) drops them.
    struct stHold
    {
        explicit stHold(CHeldFragments& held) : held(held), mark(held.m_held.size()) { ++held.m_depth; }
        ~stHold()
        {
            if (!released)
                held.Release(false, mark);
        }
        void Keep()
        {
            released = true;
            held.Release(true, mark);
        }
        void Drop()
        {
            released = true;
            held.Release(false, mark);
        }
        CHeldFragments& held;
        const size_t mark;
        bool released = false;
    };

private:
    void Release(bool keep, size_t mark);

    struct stHeld
    {
        stParserFragmentInfo info;
        bool hasParams = false;
        TmapParserParams params;
        const char* position = nullptr;
    };
    IParserNotifier& m_target;
    std::vector<stHeld> m_held;
    int m_depth = 0;
    const CParserContext* m_cursor = nullptr;
    const char* m_failedPosition = nullptr;
};

class CPhpParserContext : public CCodeParserContext
{
public:
    explicit CPhpParserContext(const XString& text) : CCodeParserContext(text) { InitDefaultCodeParserSettings(); }
    CPhpParserContext(const char* begin, const char* end) : CCodeParserContext(begin, end)
    {
        InitDefaultCodeParserSettings();
    }
    CPhpParserContext(const CPhpParserContext& other) : CCodeParserContext(other) { InitDefaultCodeParserSettings(); }
    CPhpParserContext& operator=(const CPhpParserContext&) = default;

    void InitDefaultCodeParserSettings();
};

class CParserPhp : public CParserBase
{
public:
    explicit CParserPhp(IParserNotifier& notifier);

    bool IsValidCodeQuickCheck(CParserContext& context) override;
    bool ProceedAnnotations(CCodeParserContext& comment, bool report) override;
    bool ProceedSpecialLanguageValues(CCodeParserContext& context, int flags) override;
    // A heredoc or nowdoc ("<<<"), and text outside PHP code: from "?>" to after the open tag that
    // goes on with code ("<?php", "<?="), or to the end of the text.
    bool IsSpecialLanguageValueStart(CCodeParserContext& context) override
    {
        return context.TestCurrentString("<<<", 0) || context.TestCurrentString("?>", 0);
    }
    const char* SpecialLanguageValueMarks() const override { return "<?"; }

    bool Parse(CPhpParserContext& context);
    // With recovery a statement that can't be read (a member, a statement of a body, one at the
    // file's level) is passed to its end as one unknown statement, and the parse goes on; each is
    // kept with the failure's message and line (from 1). A text that ends inside the statement,
    // and a refusal (IsRefusalFailure), still fail the parse.
    void SetStatementRecovery(bool recover) { m_recover = recover; }
    struct stSkippedStatement
    {
        XString message;
        long line;
    };
    const std::vector<stSkippedStatement>& GetSkippedStatements() const { return m_skipped; }
    // The lines (from 1) of the comments that open with "/**" but no white space after it, hold an
    // "@" and stand before a declaration: PHP reads them as plain comments, no doc comment, and so
    // they map nothing. Also those met before a receiver stopped the parse.
    const std::vector<long>& GetNotDocComments() const { return m_notDocCommentLines; }
    static const char* NotDocCommentMessage()
    {
        return "The comment has no white space after /** and so is no doc comment for PHP";
    }
    // The open tag at the context's cursor as written ("<?php", "<?PHP"); null where none stands,
    // also where no blank, line end or end of text follows it ("<?phpstatic" is no open tag).
    static XString OpenTagAt(const CParserContext& context);
    // The "{" of the outermost braced block the text ended inside (the parse still succeeds and
    // writes the text back); null when every block was closed.
    const char* GetUnclosedBlock() const { return m_unclosedBlock; }
    // The line (from 1; a CR LF pair is one line end) of a position of the context's text.
    static long LineAt(const CParserContext& context, const char* position);

    using CParserBase::ProceedConstant;

protected:
    bool ProceedGlobal(CCodeParserContext& context);
    enum enmStatementOutcome
    {
        enmStatementRead,
        enmEndOfText,
        enmEndMarkReached // consumed
    };
    enmStatementOutcome ProceedStatement(CCodeParserContext& context, const char* endMark, const XString& classKind);
    enmStatementOutcome ProceedStatementOrSkip(CCodeParserContext& context, const char* endMark,
                                               const XString& classKind);
    // Moves past the statement at the cursor, to after its ";" or its block at its own level, or
    // before what closes the text around it; false where the text ends inside it.
    bool SkipStatement(CCodeParserContext& context, const char* endMark) const;
    // Returns true when it stopped at the end mark (consumed).
    bool ProceedCodeBlockInnerContent(CCodeParserContext& context, const char* endMark, const XString& classKind);
    void ProceedStatementBlock(CCodeParserContext& context, const char* name, const char* nameNoContent,
                               const XString& header, const TmapParserParams* params);
    void ProceedBlockCommand(CCodeParserContext& context, const char* start, const XString& keyword);
    void ProceedClass(CCodeParserContext& context, const char* start, const XString& keyword);
    void ProceedFunction(CCodeParserContext& context, const char* start);
    void ProceedAccessModifierCommand(CCodeParserContext& context, const char* start);
    // `member`: a class member's declaration after its modifiers, whose property may end in hooks.
    // `listed`: the attribute groups of the property list whose next item this is.
    void ProceedVariableOrConstant(CCodeParserContext& context, const char* start, bool member = false,
                                   const std::vector<std::pair<const char*, const char*>>* listed = nullptr);
    // The items after the first of a constant list ("const A = 1, B = 2;"), each a constant of its own
    // with the list's attribute groups.
    void ProceedConstantItems(CCodeParserContext& context, bool member,
                              const std::vector<std::pair<const char*, const char*>>& attributes);
    // Reports the attribute groups again, marked as within the declaration that follows: an item of
    // a list after the first has those of its list, as PHP reads them.
    // In a block, "?>" ends the statement a value is read for (one read up to its ";"): the text
    // outside PHP code after it is a statement of its own. Outside blocks the first "?>" ends the
    // code read, and a value goes on past it as before.
    bool EndsValue(CCodeParserContext& context, const char* stopMarks) override
    {
        return m_blockDepth > 0 && std::strchr(stopMarks, ';') && context.TestCurrentString("?>", 0);
    }
    void ReportListAttributes(const std::vector<std::pair<const char*, const char*>>& attributes);
    void ProceedNamespace(CCodeParserContext& context, const char* start);
    void ProceedNamespaceAliases(CCodeParserContext& context, const char* start);
    void ProceedTraits(CCodeParserContext& context, const char* start);
    void ProceedConstant(CCodeParserContext& context, const char* start);
    // Reports each doc comment of [from, to) (outside strings) as an annotation group marked as one
    // within its declaration (kParamInDeclaration). With `firstItem`, only those before the first
    // "," or "{" at the text's own level: the next property or constant of a list takes the others.
    void ReportDocCommentsWithin(const char* from, const char* to, bool firstItem);
    // The doc comment of [from, to) (a function's header after its name) that no parameter's
    // variable after it takes: the last one, outside strings; null for none.
    std::pair<const char*, const char*> PendingDocComment(const char* from, const char* to);
    // A declared type at the cursor (union, intersection, nullable and DNF forms), without its
    // blanks and comments; null when none stands there.
    XString ReadTypeDeclaration(CCodeParserContext& context);
    static bool FollowsReferenceMark(const CCodeParserContext& context);
    // "enum" before a name opens an enum; elsewhere it is a name ("enum($x)").
    bool StartsEnumDeclaration(const CCodeParserContext& context);
    // "static fn" and "static function" open a closure, not a member declaration.
    static bool StartsStaticClosure(const CCodeParserContext& context, const XString& keyword);

    // A failure leaves with the line (from 1) where the parse stopped as its location line, and
    // without the cursor's own position text at the end of its message.
    void PlaceFailure(Velkor::CException& exception, const CParserContext& context) const;
    // LineAt, counted on from the last position asked for where this one is not before it, so
    // that the failures of one parse count the text once.
    long LineOf(const CParserContext& context, const char* position) const;
    // Releases the hold's fragments; a failure of the receiver is placed at the fragment it
    // refused, not at the cursor.
    void KeepHeld(CHeldFragments::stHold& hold);

    CHeldFragments m_held; // the base's notifier, before the parser's own
    bool m_recover = false;
    std::vector<stSkippedStatement> m_skipped;
    std::set<const char*> m_notDocComments;
    std::vector<long> m_notDocCommentLines;
    const char* m_textStart = nullptr; // the start of the whole text parsed
    std::set<XString> m_modifiers;
    const char* m_failurePosition = nullptr;       // inside a comment whose annotations failed
    IParserNotifier* m_docBlockNotifier = nullptr; // where a doc comment's fragments go, if not the base's
    // The attribute groups read before the statement being read, and those of the property list
    // whose item ended in ",".
    std::vector<std::pair<const char*, const char*>> m_statementAttributes;
    std::vector<std::pair<const char*, const char*>> m_listAttributes;
    const char* m_unclosedBlock = nullptr;
    int m_blockDepth = 0;          // blocks open around the current position
    bool m_inFunctionBody = false; // the innermost class, trait or function around the position is a function
    // The last look-ahead past the comments after a comment: the ends of the comments it passed
    // over, whose look-aheads end at the same word.
    struct stLookAhead
    {
        std::vector<const char*> commentEnds;
        std::string word;
    } m_lookAhead;
    // The word after the comment that ends at `end` (WordAfterComments).
    const std::string& WordAfterComment(const char* end);
    struct stLineMark
    {
        const char* start = nullptr; // of the text counted
        const char* position = nullptr;
        long line = 1;
    };
    mutable stLineMark m_lineMark;
};

} // namespace ProgramParser2
