#pragma once

// A file manipulator owns the syntax tree of one source file and offers the tree tools as single
// calls: parse, write back, load and save the XML form, clean, optimize, reformat and merge.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <vector>

namespace ProgramParser2
{
class CAbstractSyntaxTree;
class CAstNamespaceManager;
class CAstMergeRules;

class CAbstractFileManipulator
{
public:
    CAbstractFileManipulator();
    virtual ~CAbstractFileManipulator();
    VK_NO_COPY(CAbstractFileManipulator);

    virtual bool ParseSourceBuffer(XString text) = 0;
    virtual XString SaveSourceString() = 0;
    virtual bool LoadAstXml(Velkor::CXmlManipulator& document, bool unused) = 0;

    CAbstractSyntaxTree* GetAbstractSyntaxTree() { return m_tree; }
    CAstNamespaceManager* GetNamespaceManager();

    bool ParseSourceFile(Velkor::CFilePath path);
    // As ParseSourceFile, but a failure gives false and is kept as one line naming file and line
    // (GetLastFailure; empty after a parse that did not fail).
    bool TryParseSourceFile(Velkor::CFilePath path);
    XString GetLastFailure() const { return m_lastFailure; }
    bool SaveSourceFile(Velkor::CFilePath path);
    bool LoadAstBuffer(XString text);
    bool LoadAstFile(Velkor::CFilePath path);
    bool SaveAstXml(Velkor::CXmlManipulator& document, bool bSaveModifiedFlags);
    bool SaveAstFile(Velkor::CFilePath path, bool bSaveModifiedFlags);
    // As SaveAstFile, but a failure (a source text the syntax-tree document can't hold) gives false
    // and is kept as one line naming the source file and line (GetLastFailure).
    bool TrySaveAstFile(Velkor::CFilePath path, bool bSaveModifiedFlags);
    bool RemoveAllWhitespaces();
    bool RemoveAllGenerableContent();
    bool OptimizeAst();
    bool UnoptimizeAst();
    bool ReformatAst(bool bModifiedElementsOnly, long nMaximumCharsOnRow, XString strDefaultNewLine,
                     XString strDefaultIndent);
    bool InvalidateAllElements();
    bool MergeWithAst(CAbstractFileManipulator& source, CAstMergeRules& rules);

protected:
    // Runs the body; a framework exception gets the trace line naming the remembered path and
    // that path as its location file.
    template <class TBody>
    auto Guarded(TBody&& body) -> decltype(body());

    Velkor::CFilePath m_sourcePath;
    CAbstractSyntaxTree* m_tree;
    XString m_lastFailure = XString("");
};

class CPhpFileManipulator : public CAbstractFileManipulator
{
public:
    // Parses with statement recovery: a statement that can't be read is kept as text and told by
    // GetSkippedStatements.
    bool ParseSourceBuffer(XString text) override;
    // The statements the last parse passed over, each as one line: the failure's message, then the
    // source file and line ("message (file:line)").
    const std::vector<XString>& GetSkippedStatements() const { return m_skippedStatements; }
    // The comments of the last parse that open with "/**" and no white space before a declaration
    // (CParserPhp::GetNotDocComments), each as one line as GetSkippedStatements gives them.
    const std::vector<XString>& GetNotDocComments() const { return m_notDocComments; }
    // Declares each promoted constructor parameter that carries attributes as a property too, so
    // that readers of the tree meet its mapping as a property's: the source is parsed again with the
    // declarations (attributes, modifiers, type and variable, on one line) after the opening brace
    // of the class body, so that every line of the source keeps its number. Gives the number of
    // declarations; with none, or when the new text does not parse, the tree stays as it was.
    int DeclarePromotedProperties();
    XString SaveSourceString() override;
    bool LoadAstXml(Velkor::CXmlManipulator& document, bool unused) override;

private:
    std::vector<XString> m_skippedStatements;
    std::vector<XString> m_notDocComments;
};

} // namespace ProgramParser2
