/*
 * Keeps one syntax tree and carries it between PHP source, XML and edits: parsing or loading fills
 * the tree, updaters and merges change it in place, and saving prints it as source or XML. The
 * work runs through Guarded, which puts the source path on a framework exception as it passes,
 * while the Try variants turn such an exception into false and a text in m_lastFailure.
 * ParseSourceFile sets that path, so later failures still name the source. The PHP class supplies
 * parser, printer and element factory, and declares promoted properties by printing the tree,
 * editing the text and parsing it again.
 */
#include "vkLibraries/vkProgramParser2/fileManipulator/fileManipulator.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsFactory.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterOptimize.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterProgrammingMarks.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterReformatter.h"
#include "vkLibraries/vkProgramParser2/ast/compareAndMerge/astMerge.h"
#include "vkLibraries/vkProgramParser2/ast/convertCodeAstXml/convertCodeAstXml.h"
#include "vkLibraries/vkProgramParser2/generators/codeGenerators.h"
#include "vkLibraries/vkProgramParser2/parsers/base/parserNotifierToAst.h"
#include "vkLibraries/vkProgramParser2/parsers/php/parserPhp.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkFileSystem/helpers/fileHelper.h"
#include "vkCore/vkString/xmlText.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace ProgramParser2
{

// Returns whatever the body returns, so it serves bool operations and the XString one alike. Only
// framework exceptions are caught; one from the standard library passes through without the path.
// Guarded methods call each other, so an exception that crosses two of them gets a trace entry at
// each level.
template <class TBody>
auto CAbstractFileManipulator::Guarded(TBody&& body) -> decltype(body())
{
    try
    {
        return body();
    }
    catch (Velkor::CException& exception)
    {
        exception.AppendTraceData("Error parsing PHP file [%ts]", XString(m_sourcePath.GetAsPCXSTR()));
        exception.SetLocationFile(XString(m_sourcePath.GetAsPCXSTR()));
        throw;
    }
}

// The tree is created here and deleted in the destructor, so m_tree is usable from the start, even
// before anything has been parsed.
CAbstractFileManipulator::CAbstractFileManipulator() : m_tree(new CAbstractSyntaxTree()) {}

CAbstractFileManipulator::~CAbstractFileManipulator()
{
    delete m_tree;
}

// The pointer leads into the tree this object owns and must not outlive it. Namespaces that the
// parser should know have to be registered through it before the source is parsed.
CAstNamespaceManager* CAbstractFileManipulator::GetNamespaceManager()
{
    return &m_tree->GetNamespaceManager();
}

bool CAbstractFileManipulator::ParseSourceFile(Velkor::CFilePath path)
{
    // Set before the guarded part, so a failure to load the file already carries this path. It
    // stays set when parsing fails.
    m_sourcePath = path;
    return Guarded([&] { return ParseSourceBuffer(Velkor::CFileHelper::LoadStringFromFileA(path)); });
}

// Has two ways to fail: ParseSourceFile returns false, and the cause is then looked for in the
// file itself, or it throws, and the exception is described. In both cases the caller gets false
// and reads the reason from m_lastFailure, which is empty after a success. An exception that isn't
// a framework one still gets out.
bool CAbstractFileManipulator::TryParseSourceFile(Velkor::CFilePath path)
{
    m_lastFailure = XString("");
    try
    {
        if (ParseSourceFile(path))
            return true;
        // The file reads as no text when it can't be read at all: that is its failure.
        const XString unreadable = DescribeUnreadableSource(XString(path.GetAsPCXSTR()));
        if (!unreadable.IsEmpty())
            m_lastFailure = XString(
                XString::FromFormat("The file can't be read: %ts (%ts)", unreadable, XString(path.GetAsPCXSTR())));
        else // Not PHP code: a template, text in another encoding, or no text at all.
        {
            // Opened as binary so that the bytes reach the description unchanged. A file shorter
            // than the buffer is no special case: gcount gives the number of bytes really read, 0
            // for an empty file, and the string is cut to that length.
            std::ifstream file(path.GetPathOnDisk(), std::ios::binary);
            char first[9] = {};
            file.read(first, sizeof(first));
            m_lastFailure =
                DescribeNotPhpSource(std::string(first, size_t(file.gcount())), XString(path.GetAsPCXSTR()));
        }
        return false;
    }
    catch (const Velkor::CException& exception)
    {
        m_lastFailure = DescribeParseFailure(exception, XString(path.GetAsPCXSTR()));
        return false;
    }
}

namespace
{
// Runs write, which tells whether the file was written: a false answer or a failure of the
// standard library raises "Can't write file [...]"; a framework exception passes onFault first.
template <class TWrite, class TOnFault>
void WriteOrRaise(const Velkor::CFilePath& path, TWrite write, TOnFault onFault)
{
    bool saved = false;
    try
    {
        saved = write();
    }
    catch (const Velkor::CException&)
    {
        // onFault may throw a more exact exception, which then replaces this one. If it returns,
        // the original goes on unchanged.
        onFault();
        throw;
    }
    catch (const std::exception& exception)
    {
        VK_THROW_EXCEPTION_MSG("Can't write file [%ts]. Error [%s]", XString(path.GetAsPCXSTR()), exception.what());
    }
    // Checked outside the try block, so this exception isn't caught by the handlers above and
    // wrapped in a second message.
    if (!saved)
        VK_THROW_EXCEPTION_MSG("Can't write file [%ts]", XString(path.GetAsPCXSTR()));
}
} // namespace

bool CAbstractFileManipulator::SaveSourceFile(Velkor::CFilePath path)
{
    return Guarded([&] {
        // The text is generated before WriteOrRaise is entered, so a failure of the generator
        // isn't reported as a file that can't be written, and the target file isn't touched yet.
        const XString text = SaveSourceString();
        WriteOrRaise(
            path, [&] { return Velkor::CFileHelper::SaveStringToFileA(path, text); }, [] {});
        return true;
    });
}

// A text that doesn't load as XML gives false before the tree is touched; a failure in the
// conversion itself comes from LoadAstXml.
bool CAbstractFileManipulator::LoadAstBuffer(XString text)
{
    return Guarded([&] {
        Velkor::CXmlManipulator document;
        if (!document.LoadFromBuffer(text, Velkor::CFilePath()))
            return false;
        return LoadAstXml(document, true);
    });
}

bool CAbstractFileManipulator::LoadAstFile(Velkor::CFilePath path)
{
    return Guarded([&] {
        Velkor::CXmlManipulator document;
        if (!document.LoadFromFile(path))
            return false;
        return LoadAstXml(document, true);
    });
}

bool CAbstractFileManipulator::SaveAstXml(Velkor::CXmlManipulator& document, bool bSaveModifiedFlags)
{
    return Guarded([&] { return CConvertAstToXml::Convert(*m_tree, document, bSaveModifiedFlags); });
}

namespace
{
// The syntax-tree document holds every character of the source: a place of the source file that
// an XML document can't hold (a control character; with `utf8`, bytes that are not UTF-8, U+FFFE
// and U+FFFF) is told at its line, instead of libxml2's words about the tree document.
void RequireXmlText(const Velkor::CFilePath& source, bool utf8)
{
    // The check reads the source file from disk, not the tree. A tree that came from a buffer or
    // from XML has no source path, and a source may have been removed since; there is no place to
    // point at then, so the check passes.
    if (source.IsEmpty() || !Velkor::CFileHelper::CheckIfFileExists(source))
        return;
    const XString text = Velkor::CFileHelper::LoadStringFromFileA(source);
    const String::stXmlTextFault fault = String::FindTextXmlCannotHold(text.GetString(), text.GetLength(), utf8);
    if (!fault.found)
        return;
    Velkor::CException exception;
    exception.SetMessage(XString(("The source " + String::XmlTextFaultWords(fault, "a syntax-tree document")).c_str()));
    // Only the line is set here. The file name is added by the Guarded call around the caller,
    // which makes the place complete.
    exception.SetLocationLine(static_cast<long>(fault.line));
    VK_THROW_EXCEPTION(exception);
}
} // namespace

// The failure is described with the path of the source, not with the path of the XML file, because
// the lines it may name are lines of the source.
bool CAbstractFileManipulator::TrySaveAstFile(Velkor::CFilePath path, bool bSaveModifiedFlags)
{
    m_lastFailure = XString("");
    try
    {
        return SaveAstFile(path, bSaveModifiedFlags);
    }
    catch (const Velkor::CException& exception)
    {
        m_lastFailure = DescribeParseFailure(exception, XString(m_sourcePath.GetAsPCXSTR()));
        return false;
    }
}

bool CAbstractFileManipulator::SaveAstFile(Velkor::CFilePath path, bool bSaveModifiedFlags)
{
    return Guarded([&] {
        // Runs before the document is built, so characters XML can't hold are told by their source
        // line. Bytes that are not UTF-8 are let through at this point and looked for only if the
        // write raises a framework exception.
        RequireXmlText(m_sourcePath, false);
        Velkor::CXmlManipulator document;
        SaveAstXml(document, bSaveModifiedFlags);
        // libxml2 can't write bytes that are not UTF-8: the source's place is the cause.
        WriteOrRaise(
            path, [&] { return document.SaveToFile(path); }, [&] { RequireXmlText(m_sourcePath, true); });
        return true;
    });
}

bool CAbstractFileManipulator::RemoveAllWhitespaces()
{
    return Guarded([&] { return CAstUpdaterCodeCleaner::RemoveAllWhitespaces(*m_tree); });
}

bool CAbstractFileManipulator::RemoveAllGenerableContent()
{
    return Guarded([&] { return CAstUpdaterCodeCleaner::RemoveAllGeneratableContent(*m_tree); });
}

bool CAbstractFileManipulator::OptimizeAst()
{
    return Guarded([&] { return CAstUpdaterOptimize::OptimizeAbstractSyntaxTree(*m_tree); });
}

bool CAbstractFileManipulator::UnoptimizeAst()
{
    return Guarded([&] { return CAstUpdaterUnoptimize::UnoptimizeAbstractSyntaxTree(*m_tree); });
}

// Both passes get the same bModifiedElementsOnly, so they agree on which elements to treat. With
// true, elements must have been marked modified beforehand, for example through
// InvalidateAllElements. The marks come first because the reformatter lays out the tree as that
// pass leaves it.
bool CAbstractFileManipulator::ReformatAst(bool bModifiedElementsOnly, long nMaximumCharsOnRow,
                                           XString strDefaultNewLine, XString strDefaultIndent)
{
    return Guarded([&] {
        CAstUpdaterComputeProgrammingMarks::ProceedAst(*m_tree, bModifiedElementsOnly);
        return CAstUpdaterReformatter::ProceedAst(*m_tree, bModifiedElementsOnly, strDefaultNewLine, strDefaultIndent,
                                                  nMaximumCharsOnRow);
    });
}

bool CAbstractFileManipulator::InvalidateAllElements()
{
    return Guarded([&] {
        // The flag is set through the root element. It prepares the tree for passes that are
        // limited to modified elements, such as ReformatAst with true.
        m_tree->GetRootHierarchyElement().SetModifiedFlag(true);
        return true;
    });
}

// This object's tree is the target and the other manipulator's tree is the source; swapping the
// two arguments of CAstMerge would merge the wrong way. The rules are reached through the visitor,
// which has to live until Merge returns. The answer is true whenever no exception is raised.
bool CAbstractFileManipulator::MergeWithAst(CAbstractFileManipulator& source, CAstMergeRules& rules)
{
    return Guarded([&] {
        stAstMergeRulesVisitor visitor(rules);
        CAstMerge merge(visitor, *source.m_tree, *m_tree);
        merge.Merge();
        return true;
    });
}

// The notifier builds elements in m_tree while the parser reads, so the tree may be partly filled
// when this fails. DeclarePromotedProperties therefore clears the tree before each of its calls. A
// standard library exception becomes a framework one here, so callers need to catch only that
// kind.
bool CPhpFileManipulator::ParseSourceBuffer(XString text)
{
    return Guarded([&] {
        try
        {
            CNotifierParserToAst notifier(CAstPhpElementsFactory::GetFactory(), *m_tree);
            CPhpParserContext context(text);
            CParserPhp parser(notifier);
            // With recovery on, the statements the parser skips are gathered in its list and
            // reported below, next to the result of the parse.
            parser.SetStatementRecovery(true);
            // Both lists are emptied first, so they tell of the latest parse only and don't grow
            // when the same object parses again.
            m_skippedStatements.clear();
            m_notDocComments.clear();
            const bool parsed = parser.Parse(context);
            // Gives a skipped statement or a comment the same wording as a real failure, by way of
            // an exception that is filled in but not thrown.
            auto describe = [&](const XString& message, long line) {
                Velkor::CException failure;
                failure.SetMessage(message);
                failure.SetLocationLine(line);
                return DescribeParseFailure(failure, XString(m_sourcePath.GetAsPCXSTR()));
            };
            for (const auto& skipped : parser.GetSkippedStatements())
                m_skippedStatements.push_back(describe(skipped.message, skipped.line));
            for (long line : parser.GetNotDocComments())
                m_notDocComments.push_back(describe(XString(CParserPhp::NotDocCommentMessage()), line));
            // A file that ends inside a class or function body, or inside a bracketed value, is cut
            // short: what it lost can't be told. The outer of the two is named.
            const char* block = parser.GetUnclosedBlock();
            const char* bracket = parser.GetUnclosedBracket();
            if (parsed && (block || bracket))
            {
                // Both pointers lie in the same text, so the lower address is the earlier opening
                // and thus the outer one. In "f() { $x = [1," the brace stands before the bracket
                // and the block is named; in "[function () {" it is the bracket.
                const bool isBlock = block && (!bracket || block < bracket);
                Velkor::CException exception;
                exception.SetMessage(XString(isBlock ? "The block opened here is not closed at the end of the file"
                                                     : "The bracket opened here is not closed at the end of the file"));
                exception.SetLocationLine(CParserPhp::LineAt(context, isBlock ? block : bracket));
                VK_THROW_EXCEPTION(exception);
            }
            return parsed;
        }
        catch (const Velkor::CException&)
        {
            // This handler stands before the one for std::exception so that a framework exception
            // keeps its own message and line, whatever its base class is.
            throw;
        }
        catch (const std::exception& exception)
        {
            VK_THROW_EXCEPTION_MSG("Unhanded exception during buffer parsing. Error [%s]", exception.what());
        }
    });
}

namespace
{
// Takes the word by value because it is lowered in place. A word such as "public(set)" is compared
// whole, so the caller must split at blanks only.
bool IsPromotionModifier(std::string word)
{
    LowerAsciiLetters(word); // in any case, as PHP reads it
    return word == "public" || word == "protected" || word == "private" || word == "readonly" ||
           word == "public(set)" || word == "protected(set)" || word == "private(set)";
}

// Positions count in text, where each comment has already shrunk to one blank, and not in the
// source. They can be compared with the place of the variable in the same text, but not used in
// the original list.
struct stParameterItem
{
    std::string text;
    std::string docComment; // the last doc comment in the item, on one line
    size_t docAt = 0;       // where it stood in text
};

// A parameter list's items at the top level, comments cut (a line comment up to its line's end).
std::vector<stParameterItem> ParameterItems(const std::string& text)
{
    // One item exists from the start, so front() and back() are valid even for an empty list. A
    // comma at the end of the list leaves a last item without a variable, which
    // PromotedDeclarations passes over.
    std::vector<stParameterItem> items(1);
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        // A quoted string is copied whole, so a comma, bracket or "#" in it has no effect on the
        // splitting. A backslash skips the next character: in 'a\',b' the second quote doesn't end
        // the string. Without a closing quote the rest of the list is taken.
        if (c == '\'' || c == '"')
        {
            const size_t start = i;
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\')
                    ++i;
            items.back().text += text.substr(start, i - start + 1);
            continue;
        }
        // "#[" opens an attribute and not a comment, hence the look at the next character. The
        // comment leaves a blank behind, so the words on its two sides don't run together.
        if ((c == '/' && i + 1 < text.size() && text[i + 1] == '/') ||
            (c == '#' && (i + 1 >= text.size() || text[i + 1] != '[')))
        {
            while (i < text.size() && text[i] != '\n')
                ++i;
            items.back().text += ' ';
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*')
        {
            const size_t end = text.find("*/", i + 2);
            // A doc comment, as PHP reads one: "/**" and a white space.
            if (end != std::string::npos && end > i + 3 && text[i + 2] == '*' &&
                std::isspace(static_cast<unsigned char>(text[i + 3])))
            {
                std::string doc = text.substr(i, end + 2 - i);
                std::replace_if(
                    doc.begin(), doc.end(), [](char d) { return d == '\n' || d == '\r' || d == '\t'; }, ' ');
                // One after the variable (in its default value) is not the parameter's: the one
                // before it stays.
                if (items.back().docComment.empty() ||
                    items.back().text.find('$', items.back().docAt) == std::string::npos)
                {
                    items.back().docComment = doc;
                    items.back().docAt = items.back().text.size();
                }
            }
            // Leaves i on the closing slash, which the loop then steps over. A comment that isn't
            // closed takes the rest of the list.
            i = end == std::string::npos ? text.size() : end + 1;
            items.back().text += ' ';
            continue;
        }
        // Depth counts all bracket kinds together, so only commas between parameters split.
        // "#[A(1, 2)] private int $a, $b" gives two items, because the comma between 1 and 2
        // stands at depth 2.
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        else if (c == ',' && depth == 0)
        {
            items.emplace_back();
            continue;
        }
        items.back().text += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    }
    return items;
}

// The property declarations of the promoted parameters that carry attributes or a doc comment, each
// with its parameter's, on one line.
std::string PromotedDeclarations(const std::string& parameters, const std::string& leadingDoc, int& count)
{
    std::string declarations;
    std::vector<stParameterItem> items = ParameterItems(parameters);
    // The doc comment between the constructor's name and its list is the first parameter's where
    // none of its own stands before its variable.
    if (!leadingDoc.empty() && (items.front().docComment.empty() || items.front().text.find('$') < items.front().docAt))
    {
        items.front().docComment = leadingDoc;
        // Position 0 lies before any variable, so the comment passes the test for a documented
        // parameter below.
        items.front().docAt = 0;
    }
    for (const stParameterItem& parameter : items)
    {
        const std::string& item = parameter.text;
        // The attribute groups, then the words before the variable.
        size_t at = 0;
        int depth = 0;
        bool attributed = false;
        // Steps over blanks and everything inside square brackets, and stops at the first other
        // character at depth 0. For "#[Id] private int $id" that is position 6, the "p".
        while (at < item.size())
        {
            if (item.compare(at, 2, "#[") == 0 && depth == 0)
                attributed = true;
            if (item[at] == '[')
                ++depth;
            else if (item[at] == ']')
                --depth;
            else if (depth == 0 && item[at] != ' ' && item[at] != '#')
                break;
            ++at;
        }
        // The search starts after the attributes, so a "$" inside their arguments isn't taken for
        // the parameter's variable.
        const size_t variable = item.find('$', at);
        if (variable == std::string::npos)
            continue;
        // PHP gives the property the doc comment read before the parameter's variable.
        const bool documented = !parameter.docComment.empty() && parameter.docAt <= variable;
        if (!attributed && !documented)
            continue;
        // The name runs over letters, digits, underscores and bytes from 0x80 up, which PHP allows
        // in names. Whatever follows, such as a default value, is left out.
        size_t end = variable + 1;
        while (end < item.size() && (std::isalnum(static_cast<unsigned char>(item[end])) || item[end] == '_' ||
                                     static_cast<unsigned char>(item[end]) >= 0x80))
            ++end;
        bool promoted = false;
        std::string words = item.substr(at, variable - at);
        for (size_t start = 0; start < words.size();)
        {
            const size_t stop = words.find(' ', start);
            promoted |= IsPromotionModifier(words.substr(start, stop == std::string::npos ? stop : stop - start));
            if (stop == std::string::npos)
                break;
            start = stop + 1;
        }
        if (!promoted)
            continue;
        std::string declaration = item.substr(0, end);
        // A by-reference or variadic mark is valid on a parameter but not on a property. It is
        // removed only if nothing but blanks stands between it and the variable: "private int &$n"
        // loses its "&", while "private A&B $x" keeps the one that joins two types.
        for (const char* mark : {"&", "..."})
        {
            const size_t found = declaration.rfind(mark, variable);
            if (found != std::string::npos && found >= at &&
                declaration.find_first_not_of(' ', found + strlen(mark)) == variable)
                declaration.erase(found, strlen(mark));
        }
        declarations += (documented ? parameter.docComment + " " : std::string()) + declaration + "; ";
        ++count;
    }
    return declarations;
}

// The last doc comment between a function's name and its parameter list ("__construct /** @D */ ("),
// on one line; empty for none.
std::string LeadingDocComment(CAstFunction& function, const std::string& list)
{
    const XString text = function.GetContentBefore();
    if (text.IsNull())
        return std::string();
    const std::string header(text.GetString(), text.GetLength());
    const size_t open = header.find("(" + list + ")");
    if (open == std::string::npos)
        return std::string();
    std::string lower = header.substr(0, open);
    LowerAsciiLetters(lower);
    const size_t name = lower.rfind("__construct");
    if (name == std::string::npos)
        return std::string();
    std::string doc;
    for (size_t at = lower.find("/*", name); at != std::string::npos; at = lower.find("/*", at + 2))
    {
        const size_t end = header.find("*/", at + 2);
        if (end == std::string::npos || end >= open)
            break;
        if (end > at + 3 && header[at + 2] == '*' && std::isspace(static_cast<unsigned char>(header[at + 3])))
        {
            doc = header.substr(at, end + 2 - at);
            std::replace_if(
                doc.begin(), doc.end(), [](char d) { return d == '\n' || d == '\r' || d == '\t'; }, ' ');
        }
        // The next search starts two characters on, behind this closing mark. Each later doc
        // comment replaces the one before, so the last one is returned.
        at = end;
    }
    return doc;
}

// Walks the tree depth first and hands the nearest class name down. Functions end the descent, so
// a class declared inside a function body isn't visited. A constructor counts only under a class
// with a name; a function called __construct outside a class is passed over.
void CollectPromotions(CAstElementBase& element, const std::string& className,
                       std::vector<std::pair<std::string, std::string>>& promotions, int& count)
{
    auto* parent = dynamic_cast<CAstHierachyElement*>(&element);
    if (!parent)
        return;
    std::string name = className;
    if (dynamic_cast<CAstClass*>(&element))
    {
        const XString text = parent->GetName();
        name = text.IsNull() ? std::string() : std::string(text.GetString(), text.GetLength());
    }
    else if (auto* function = dynamic_cast<CAstFunction*>(&element))
    {
        const XString text = function->GetName();
        std::string functionName = text.IsNull() ? std::string() : std::string(text.GetString(), text.GetLength());
        // The name can hold the "&" of a function that returns by reference and white space, which
        // would spoil the comparison below.
        functionName.erase(
            std::remove_if(functionName.begin(), functionName.end(),
                           [](char c) { return c == ' ' || c == '&' || c == '\t' || c == '\n' || c == '\r'; }),
            functionName.end());
        LowerAsciiLetters(functionName); // a method's name in any case, as PHP reads it
        const XString parameters = function->m_parameters.Get();
        if (!className.empty() && functionName == "__construct" && !parameters.IsNull())
        {
            const std::string list(parameters.GetString(), parameters.GetLength());
            const std::string declarations = PromotedDeclarations(list, LeadingDocComment(*function, list), count);
            // Class name and parameter list share one string. The name holds no line break, so the
            // first one separates them, even if the list itself runs over several lines.
            if (!declarations.empty())
                promotions.emplace_back(className + "\n" + list, declarations);
        }
        return;
    }
    for (auto& child : parent->GetElementsList())
        CollectPromotions(*child, name, promotions, count);
}
} // namespace

// Returns how many properties were declared. 0 means that there was nothing to declare, that a
// place wasn't found, or that the edited text didn't parse. Up to ClearElements the tree is
// untouched; after it the elements are new ones, so pointers to earlier elements must not be used
// any more.
int CPhpFileManipulator::DeclarePromotedProperties()
{
    std::vector<std::pair<std::string, std::string>> promotions;
    int count = 0;
    CollectPromotions(m_tree->GetRootHierarchyElement(), std::string(), promotions, count);
    if (promotions.empty())
        return 0;
    // The text is printed from the tree and not read from the file, so earlier changes to the tree
    // are kept and the positions below refer to this text.
    const XString saved = SaveSourceString();
    const std::string source(saved.GetString(), saved.GetLength());
    std::string text = source;
    // Each constructor's parameter list in source order, then its class's body brace before it.
    std::vector<std::pair<size_t, std::string>> insertions;
    size_t from = 0;
    for (const auto& promotion : promotions)
    {
        const size_t split = promotion.first.find('\n');
        const std::string className = promotion.first.substr(0, split);
        const std::string list = "(" + promotion.first.substr(split + 1) + ")";
        const size_t found = source.find(list, from);
        if (found == std::string::npos)
            return 0;
        // The next search starts behind this list, so two constructors with the same parameters
        // are found one after the other. This relies on the promotions being in source order.
        from = found + list.size();
        // Keywords and class names in any case, as PHP reads them.
        const std::regex header("\\b(class|trait|enum)\\s+" + className + "\\b",
                                std::regex::ECMAScript | std::regex::icase);
        size_t brace = std::string::npos;
        // The loop keeps the last matching header before the list, which is the nearest one, and
        // takes the first brace after it. A brace that is missing or lies behind the list means
        // the header wasn't the right one, and nothing is declared at all.
        for (auto match = std::sregex_iterator(source.begin(), source.begin() + found, header);
             match != std::sregex_iterator(); ++match)
            brace = source.find('{', match->position());
        if (brace == std::string::npos || brace > found)
            return 0;
        insertions.emplace_back(brace + 1, " " + promotion.second);
    }
    // Inserts from the end to the start, because the positions were measured in the unedited text.
    // With places 20 and 90, inserting at 20 first would shift the second place; inserting at 90
    // first leaves 20 valid.
    for (auto insertion = insertions.rbegin(); insertion != insertions.rend(); ++insertion)
        text.insert(insertion->first, insertion->second);
    m_tree->ClearElements();
    try
    {
        // A false answer and an exception are treated alike: both lead on to the restoring parse
        // below. That parse also fills the lists of skipped statements and comments again.
        if (ParseSourceBuffer(XString(text.data(), text.size())))
            return count;
    }
    catch (const Velkor::CException&)
    {
    }
    // The source parsed before: the tree it gave.
    m_tree->ClearElements();
    ParseSourceBuffer(saved);
    return 0;
}

// The text is built in a context local to the call and returned by value, so it doesn't depend on
// the context afterwards.
XString CPhpFileManipulator::SaveSourceString()
{
    return Guarded([&] {
        CGeneratorPhp generator;
        CGeneratorPhpContext context;
        generator.Convert(*m_tree, context);
        return context.GetData();
    });
}

// The second parameter has no name and no effect here, so it makes no difference for PHP which
// value the callers pass.
bool CPhpFileManipulator::LoadAstXml(Velkor::CXmlManipulator& document, bool)
{
    return Guarded(
        [&] { return CConvertXmlToAst::Convert(CAstPhpElementsFactory::GetFactory(), document, *m_tree, nullptr); });
}

} // namespace ProgramParser2
