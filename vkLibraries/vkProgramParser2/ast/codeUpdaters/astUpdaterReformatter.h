#pragma once

// Lays a syntax tree out for printing: new lines, indents and blanks between siblings where the
// elements ask for them, indents rewritten to their level, group texts re-laid. Line breaks and
// indents met on the way are learned level by level.

#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterBase.h"
#include "vkLibraries/vkProgramParser2/ast/utils/astElementHash.h"

#include <deque>

namespace ProgramParser2
{

// The element that stands for "no previous sibling".
class CAstNull : public CAstElement
{
public:
    CAstNull() : CAstElement(NullText()) {}
    XString GetElementType() const override { return XString("null"); }
    CAstElementBase* Duplicate() const override { return new CAstNull(*this); }
    static CAstNull& GetNull();
};

class CAstUpdaterReformatter : public CAstUpdaterBase
{
public:
    struct stCurrentLevelSettings
    {
        stCurrentLevelSettings* pParentLevel;
        XString strNewLine;
        XString strIndent;
    };
    struct stPreviousElementsInfo
    {
        bool bEmptyLine = false;
        bool bNewLine = false;
        bool bIndent = false;
        bool bWhiteSpace = false;
        TAstElementsList::iterator itPrevious;
        TAstElementsList::iterator itIndent;
        CAstElement* pPrevious = nullptr;
    };

    CAstUpdaterReformatter(bool bModifiedElementsOnly, XString strDefaultNewLine, XString strDefaultIndent);

    static bool ProceedAst(CAbstractSyntaxTree& tree, bool bModifiedElementsOnly, XString strDefaultNewLine,
                           XString strDefaultIndent, long nMaximumCharsOnRow);

    TenmUpdaterResult ProceedAstElement(CAstHierachyElement& parent, CAstElement& element,
                                        TAstElementsList::iterator position) override;
    TenmUpdaterResult ProceedAstElementAfter(CAstHierachyElement& parent, CAstElement& element,
                                             TAstElementsList::iterator position) override;

    void TestDepthLevelChange(bool bEnter, CAstHierachyElement& parent, CAstElement& element,
                              TAstElementsList::iterator position);
    bool IsElementProceedInShortMode(CAstElement& element);
    stPreviousElementsInfo GetPreviousElementInfo(CAstHierachyElement& parent, TAstElementsList::iterator position);
    bool InsertNewLineAndIndentionBeforeElement(CAstHierachyElement& parent, CAstElement& element,
                                                TAstElementsList::iterator position);
    static ICodeReformatter::TenmSeparatorType
    CombineSeparatorValues(ICodeReformatter::TenmSeparatorType after, ICodeReformatter::TenmSeparatorType before,
                           ICodeReformatter::TenmSeparatorPolicy afterPolicy,
                           ICodeReformatter::TenmSeparatorPolicy beforePolicy);
    void InsertNewLineAndIndention(CAstHierachyElement& parent, TAstElementsList::iterator position, bool bEmptyLine,
                                   bool bNewLine, bool bIndent, bool bSpace);
    void UpdateNewLineAndIndention(CAstHierachyElement& parent, TAstElementsList::iterator position,
                                   const stPreviousElementsInfo& info, bool bUpdate);
    void UpdateHierarchyElementIndention(CAstHierachyElement& element);
    void UpdateHierarchyElementIndention(CAstHierachyElement& parent, CAstElement& element,
                                         TAstElementsList::iterator position);
    static XString CalculateGroupSeparator(stCurrentLevelSettings& level, XString text,
                                           ICodeReformatter::TenmGroupSeparatorPolicy policy);

    long m_nMaximumCharsOnRow = 80;

private:
    bool m_bModifiedElementsOnly;
    XString m_strDefaultNewLine;
    XString m_strDefaultIndent;
    int m_depth = 0;
    int m_attributeGroupDepth = 0;
    std::deque<stCurrentLevelSettings> m_levels;
    CAstContentLengthCounter m_lengths;
};

} // namespace ProgramParser2
