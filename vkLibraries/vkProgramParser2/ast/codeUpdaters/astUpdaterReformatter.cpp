#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterReformatter.h"

#include "vkLibraries/vkProgramParser2/ast/utils/astTextHelpers.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsLayout.h"
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterProgrammingMarks.h"

#include "vkCore/vkExceptions/exception.h"

namespace ProgramParser2
{
namespace
{
typedef ICodeReformatter R;

} // namespace

CAstNull& CAstNull::GetNull()
{
    static CAstNull* const instance = new CAstNull();
    return *instance;
}

CAstUpdaterReformatter::CAstUpdaterReformatter(bool bModifiedElementsOnly, XString strDefaultNewLine,
                                               XString strDefaultIndent)
    : m_bModifiedElementsOnly(bModifiedElementsOnly), m_strDefaultNewLine(strDefaultNewLine),
      m_strDefaultIndent(strDefaultIndent)
{
    m_levels.push_back({nullptr, strDefaultNewLine, XString("")});
}

bool CAstUpdaterReformatter::ProceedAst(CAbstractSyntaxTree& tree, bool bModifiedElementsOnly,
                                        XString strDefaultNewLine, XString strDefaultIndent, long nMaximumCharsOnRow)
{
    CAstUpdaterReformatter reformatter(bModifiedElementsOnly, strDefaultNewLine, strDefaultIndent);
    reformatter.m_nMaximumCharsOnRow = nMaximumCharsOnRow;
    return reformatter.ProceedHierarchyElementChilds(tree.GetRootHierarchyElement());
}

TenmUpdaterResult CAstUpdaterReformatter::ProceedAstElement(CAstHierachyElement& parent, CAstElement& element,
                                                            TAstElementsList::iterator position)
{
    const XString kind = element.GetElementType();
    stCurrentLevelSettings& level = m_levels.back();
    if (kind == "indent" && IsSet(element.GetContent()))
        level.strIndent = element.GetContent();
    else if (kind == "new-line" && IsSet(element.GetContent()))
        level.strNewLine = element.GetContent();
    // An attribute group and its annotations stay as parsed; levels are still tracked.
    if (CAstUpdaterComputeProgrammingMarks::IsAttributeGroup(element))
        ++m_attributeGroupDepth;
    if (m_attributeGroupDepth == 0 && (!m_bModifiedElementsOnly || element.GetModifiedFlag()))
    {
        InsertNewLineAndIndentionBeforeElement(parent, element, position);
        UpdateHierarchyElementIndention(parent, element, position);
    }
    TestDepthLevelChange(true, parent, element, position);
    return RESULT_CONTINUE;
}

TenmUpdaterResult CAstUpdaterReformatter::ProceedAstElementAfter(CAstHierachyElement& parent, CAstElement& element,
                                                                 TAstElementsList::iterator position)
{
    TestDepthLevelChange(false, parent, element, position);
    if (CAstUpdaterComputeProgrammingMarks::IsAttributeGroup(element))
        --m_attributeGroupDepth;
    return RESULT_CONTINUE;
}

void CAstUpdaterReformatter::TestDepthLevelChange(bool bEnter, CAstHierachyElement&, CAstElement& element,
                                                  TAstElementsList::iterator)
{
    if (!dynamic_cast<CAstHierachyElement*>(&element))
        return;
    if (!bEnter)
    {
        --m_depth;
        m_levels.pop_back();
        return;
    }
    ++m_depth;
    stCurrentLevelSettings& current = m_levels.back();
    const XString childIndention = element.GetChildIndention();
    XString indent = current.strIndent;
    indent += childIndention.IsNull() ? m_strDefaultIndent : childIndention;
    m_levels.push_back({&current, current.strNewLine, indent});
}

bool CAstUpdaterReformatter::IsElementProceedInShortMode(CAstElement& element)
{
    if (auto* hierarchy = dynamic_cast<CAstHierachyElement*>(&element))
        if (hierarchy->GetElementsList().GetItemsCount() == 1)
            return true;
    return m_lengths.GetOrCalculateContentLength(element) <= m_nMaximumCharsOnRow;
}

CAstUpdaterReformatter::stPreviousElementsInfo
CAstUpdaterReformatter::GetPreviousElementInfo(CAstHierachyElement& parent, TAstElementsList::iterator position)
{
    TAstElementsList& list = parent.GetElementsList();
    stPreviousElementsInfo info;
    info.itPrevious = list.end();
    info.itIndent = list.end();
    info.pPrevious = &CAstNull::GetNull();
    if (position == list.begin())
        return info;
    TAstElementsList::iterator previous = std::prev(position);
    if ((*previous)->GetElementType() == "indent")
    {
        info.bIndent = true;
        info.itIndent = previous;
    }
    while (true)
    {
        CAstElement& sibling = **previous;
        if (!sibling.IsFormattingElement())
        {
            info.itPrevious = previous;
            info.pPrevious = &sibling;
            return info;
        }
        const XString kind = sibling.GetElementType();
        if (kind == "new-line")
        {
            if (info.bNewLine)
                info.bEmptyLine = true;
            else
                info.bNewLine = true;
        }
        else if (kind == "white-space")
            info.bWhiteSpace = true;
        if (previous == list.begin())
            return info;
        --previous;
    }
}

bool CAstUpdaterReformatter::InsertNewLineAndIndentionBeforeElement(CAstHierachyElement& parent, CAstElement& element,
                                                                    TAstElementsList::iterator position)
{
    if (element.IsFormattingElement())
        return false;
    const stPreviousElementsInfo info = GetPreviousElementInfo(parent, position);
    const bool shortMode = IsElementProceedInShortMode(parent);
    parent.SetElementInLongLineMode(!shortMode);
    R::TenmSeparatorType separator;
    if (info.pPrevious->GetElementType() == "null")
        separator = parent.GetFirstChildSeparator(shortMode);
    else if (parent.GetChildSeparatorPolicy() == R::SEPARATOR_POLICY_DOMINANT)
        separator = parent.GetChildSeparator(shortMode);
    else
    {
        CAstElement& previous = *info.pPrevious;
        const R::TenmSeparatorType after = previous.GetSeparatorAfter(shortMode);
        const R::TenmSeparatorType before = previous.GetElementType() != element.GetElementType()
                                                ? element.GetSeparatorBeforeOtherType(shortMode)
                                                : element.GetSeparatorBefore(shortMode);
        separator = CombineSeparatorValues(after, before, previous.GetSeparatorAfterPolicy(),
                                           element.GetSeparatorBeforePolicy());
    }
    bool bEmptyLine = false, bNewLine = false, bIndent = false, bSpace = false, bUpdate = false;
    switch (separator)
    {
    case R::SEPARATOR_NEW_LINE:
        bNewLine = !info.bNewLine && !info.bEmptyLine;
        bIndent = !info.bIndent;
        bUpdate = info.bIndent;
        break;
    case R::SEPARATOR_EMPTY_LINE:
        if (!info.bEmptyLine)
        {
            if (info.bNewLine)
                bNewLine = true;
            else
                bEmptyLine = true;
        }
        bIndent = !info.bIndent;
        bUpdate = info.bIndent;
        break;
    case R::SEPARATOR_SPACE: bSpace = !info.bWhiteSpace; break;
    default: break;
    }
    InsertNewLineAndIndention(parent, position, bEmptyLine, bNewLine, bIndent, bSpace);
    UpdateNewLineAndIndention(parent, position, info, bUpdate);
    return true;
}

ICodeReformatter::TenmSeparatorType CAstUpdaterReformatter::CombineSeparatorValues(R::TenmSeparatorType after,
                                                                                   R::TenmSeparatorType before,
                                                                                   R::TenmSeparatorPolicy afterPolicy,
                                                                                   R::TenmSeparatorPolicy beforePolicy)
{
    if (after == before || afterPolicy == R::SEPARATOR_POLICY_DOMINANT)
        return after;
    if (beforePolicy == R::SEPARATOR_POLICY_DOMINANT)
        return before;
    auto pair = [&](R::TenmSeparatorType a, R::TenmSeparatorType b) {
        return (after == a && before == b) || (after == b && before == a);
    };
    if (pair(R::SEPARATOR_EMPTY_LINE, R::SEPARATOR_NEW_LINE))
        return R::SEPARATOR_EMPTY_LINE;
    if (pair(R::SEPARATOR_EMPTY_LINE, R::SEPARATOR_NONE) || pair(R::SEPARATOR_EMPTY_LINE, R::SEPARATOR_SPACE))
        return R::SEPARATOR_NEW_LINE;
    if (pair(R::SEPARATOR_NEW_LINE, R::SEPARATOR_SPACE))
        return R::SEPARATOR_SPACE;
    if (pair(R::SEPARATOR_NEW_LINE, R::SEPARATOR_NONE))
        return R::SEPARATOR_NEW_LINE;
    if (pair(R::SEPARATOR_SPACE, R::SEPARATOR_NONE))
        return R::SEPARATOR_SPACE;
    return after > before ? after : before;
}

void CAstUpdaterReformatter::InsertNewLineAndIndention(CAstHierachyElement& parent, TAstElementsList::iterator position,
                                                       bool bEmptyLine, bool bNewLine, bool bIndent, bool bSpace)
{
    stCurrentLevelSettings& level = m_levels.back();
    if (bEmptyLine || bNewLine)
    {
        CAstNewLine newLine(level.strNewLine);
        parent.AddAstElementByIterator(position, newLine);
        if (bEmptyLine)
            parent.AddAstElementByIterator(position, newLine);
    }
    if (bIndent && IsSet(level.strIndent))
    {
        CAstIndent indent(level.strIndent);
        parent.AddAstElementByIterator(position, indent);
    }
    if (bSpace)
    {
        CAstWhitespace blank(XString(" "));
        parent.AddAstElementByIterator(position, blank);
    }
}

void CAstUpdaterReformatter::UpdateNewLineAndIndention(CAstHierachyElement&, TAstElementsList::iterator,
                                                       const stPreviousElementsInfo& info, bool bUpdate)
{
    if (!bUpdate)
        return;
    auto& indent = (*info.itIndent)->GetAs<CAstIndent>();
    const XString& wanted = m_levels.back().strIndent;
    if (!(indent.GetContent() == wanted))
        indent.SetContent(wanted);
}

void CAstUpdaterReformatter::UpdateHierarchyElementIndention(CAstHierachyElement& parent, CAstElement& element,
                                                             TAstElementsList::iterator)
{
    if (auto* hierarchy = dynamic_cast<CAstHierachyElement*>(&element))
        UpdateHierarchyElementIndention(*hierarchy);
}

void CAstUpdaterReformatter::UpdateHierarchyElementIndention(CAstHierachyElement& element)
{
    stCurrentLevelSettings& level = m_levels.back();
    const bool header = IsSet(element.GetContentBefore());
    const bool shortMode = IsElementProceedInShortMode(element);
    XString begin = TrimmedText(element.GetGroupBeginContent());
    XString end = TrimmedText(element.GetGroupEndContent());
    element.AdjustGroupContent(begin, end);
    if (header && IsSet(begin))
        element.SetGroupBeginContent(
            CalculateGroupSeparator(level, begin, element.GetGroupBeginSeparatorPolicy(shortMode)));
    if (IsSet(end))
        element.SetGroupEndContent(CalculateGroupSeparator(level, end, element.GetGroupEndSeparatorPolicy(shortMode)));
    TAstElementsList& list = element.GetElementsList();
    while (!list.empty() && list.back_ptr()->IsFormattingElement())
        list.Erase(std::prev(list.end()));
}

XString CAstUpdaterReformatter::CalculateGroupSeparator(stCurrentLevelSettings& level, XString text,
                                                        R::TenmGroupSeparatorPolicy policy)
{
    switch (policy)
    {
    case R::GROUP_SEPARATOR_LINE_BEFORE: return level.strNewLine + level.strIndent + text;
    case R::GROUP_SEPARATOR_LINE_AFTER: return text + level.strNewLine + level.strIndent;
    case R::GROUP_SEPARATOR_LINE_BEFORE_OUTER:
        return level.strNewLine + (level.pParentLevel ? level.pParentLevel->strIndent : XString("")) + text;
    case R::GROUP_SEPARATOR_INLINE: return text;
    default: VK_THROW_EXCEPTION_MSG("Unknown group separator policy");
    }
}

} // namespace ProgramParser2
