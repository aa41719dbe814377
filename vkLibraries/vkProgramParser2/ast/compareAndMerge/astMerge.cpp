#include "vkLibraries/vkProgramParser2/ast/compareAndMerge/astMerge.h"

#include "vkLibraries/vkProgramParser2/ast/utils/astTextHelpers.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"

#include "vkCore/vkExceptions/exception.h"

namespace ProgramParser2
{
namespace
{
// A criterion passes when it is not given or when its outcome equals the wanted one.
bool CriterionPasses(const XString& criterion, const XString& value, bool wanted)
{
    if (!IsSet(criterion))
        return true;
    return (criterion == value) == wanted;
}
} // namespace

// ---- rules -----------------------------------------------------------------------------------

TenmResolveMergeActionType stMergeRuleBase::GetCorrectMergeActionType(TenmNotifyElementTreeState state) const
{
    switch (int(state))
    {
    case 0: return enmWhenMissing;
    case 1: return enmWhenExcess;
    case 2:
    case 3: return enmWhenDifferent;
    case 4: return enmWhenEqual;
    default: VK_THROW_EXCEPTION_MSG("Unknown notify type");
    }
}

TenmCompareResult stMergeRuleBase::GetCompareResultForActionType(TenmResolveMergeActionType action)
{
    switch (action)
    {
    case RULE_MERGE: return COMPARE_RESULT_HANDLED;
    case RULE_KEEP: return COMPARE_RESULT_RECORDED;
    case RULE_SKIP: return COMPARE_RESULT_HANDLED;
    default: return COMPARE_RESULT_NONE;
    }
}

TenmResolveMergeActionType stMergeRuleBase::TestAstMergeElement(TenmNotifyElementTreeState state, CAstElement&,
                                                                CAstElement&)
{
    return GetCorrectMergeActionType(state);
}

TenmResolveMergeActionType stMergeRuleElement::TestAstMergeElement(TenmNotifyElementTreeState state, CAstElement&,
                                                                   CAstElement& element)
{
    if (!CriterionPasses(strType, element.GetElementType(), bIfMatchResult) ||
        !CriterionPasses(strName, element.GetName(), bIfMatchResult) ||
        !CriterionPasses(strNamespace, element.GetNamespace(), bIfMatchResult))
        return RULE_UNDEFINED;
    return GetCorrectMergeActionType(state);
}

TenmResolveMergeActionType stMergeRuleParentChild::TestAstMergeElement(TenmNotifyElementTreeState state,
                                                                       CAstElement& parent, CAstElement& element)
{
    if (!CriterionPasses(strParentType, parent.GetElementType(), true) ||
        !CriterionPasses(strParentName, parent.GetName(), true) ||
        !CriterionPasses(strParentNamespace, parent.GetNamespace(), true))
        return RULE_UNDEFINED;
    return stMergeRuleElement::TestAstMergeElement(state, parent, element);
}

CAstMergeRules::CAstMergeRules() : m_defaultRule(RULE_MERGE, RULE_MERGE, RULE_MERGE, RULE_KEEP) {}

void CAstMergeRules::SetDefaultRule(TenmResolveMergeActionType whenMissing, TenmResolveMergeActionType whenExcess,
                                    TenmResolveMergeActionType whenDifferent, TenmResolveMergeActionType whenEqual)
{
    m_defaultRule = stMergeRuleAll(whenMissing, whenExcess, whenDifferent, whenEqual);
}

void CAstMergeRules::AddRuleByName(bool bIfMatchResult, XString strName, TenmResolveMergeActionType whenMissing,
                                   TenmResolveMergeActionType whenExcess, TenmResolveMergeActionType whenDifferent,
                                   TenmResolveMergeActionType whenEqual)
{
    m_rules.emplace_back(new stMergeRuleElement(bIfMatchResult, XString(""), strName, XString(""), whenMissing,
                                                whenExcess, whenDifferent, whenEqual));
}

void CAstMergeRules::AddRuleByType(bool bIfMatchResult, XString strType, TenmResolveMergeActionType whenMissing,
                                   TenmResolveMergeActionType whenExcess, TenmResolveMergeActionType whenDifferent,
                                   TenmResolveMergeActionType whenEqual)
{
    m_rules.emplace_back(new stMergeRuleElement(bIfMatchResult, strType, XString(""), XString(""), whenMissing,
                                                whenExcess, whenDifferent, whenEqual));
}

void CAstMergeRules::AddRuleByTypeName(bool bIfMatchResult, XString strType, XString strName,
                                       TenmResolveMergeActionType whenMissing, TenmResolveMergeActionType whenExcess,
                                       TenmResolveMergeActionType whenDifferent, TenmResolveMergeActionType whenEqual)
{
    m_rules.emplace_back(new stMergeRuleElement(bIfMatchResult, strType, strName, XString(""), whenMissing, whenExcess,
                                                whenDifferent, whenEqual));
}

void CAstMergeRules::AddRuleByTypeNameNamespace(bool bIfMatchResult, XString strType, XString strName,
                                                XString strNamespace, TenmResolveMergeActionType whenMissing,
                                                TenmResolveMergeActionType whenExcess,
                                                TenmResolveMergeActionType whenDifferent,
                                                TenmResolveMergeActionType whenEqual)
{
    m_rules.emplace_back(new stMergeRuleElement(bIfMatchResult, strType, strName, strNamespace, whenMissing, whenExcess,
                                                whenDifferent, whenEqual));
}

void CAstMergeRules::AddParentTypeRuleByType(bool bIfMatchResult, XString strParentType, XString strType,
                                             TenmResolveMergeActionType whenMissing,
                                             TenmResolveMergeActionType whenExcess,
                                             TenmResolveMergeActionType whenDifferent,
                                             TenmResolveMergeActionType whenEqual)
{
    m_rules.emplace_back(new stMergeRuleParentChild(bIfMatchResult, strParentType, strType, whenMissing, whenExcess,
                                                    whenDifferent, whenEqual));
}

void CAstMergeRules::ClearRules()
{
    m_rules.clear();
}

void CAstMergeRules::SetDeepHashForElement(XString strFullElementName)
{
    m_deepHashNames.insert(strFullElementName);
}

TenmResolveMergeActionType CAstMergeRules::TestAstMergeElement(TenmNotifyElementTreeState state, CAstElement& parent,
                                                               CAstElement& element)
{
    for (auto rule = m_rules.rbegin(); rule != m_rules.rend(); ++rule)
    {
        const TenmResolveMergeActionType action = (*rule)->TestAstMergeElement(state, parent, element);
        if (action != RULE_UNDEFINED)
            return action;
    }
    return m_defaultRule.TestAstMergeElement(state, parent, element);
}

// ---- visitors --------------------------------------------------------------------------------

TenmCompareResult stAstMergeVisitor::onMissingElementInDestinationTree(stVisitorElementInfoStruct& info)
{
    m_missing.push_back(info);
    return COMPARE_RESULT_RECORDED;
}

TenmCompareResult stAstMergeVisitor::onExcessElementInDestinationTree(stVisitorElementInfoStruct& info)
{
    m_excess.push_back(info);
    return COMPARE_RESULT_HANDLED;
}

TenmCompareResult stAstMergeVisitor::onDifferentElementInDestinationTree(stVisitorElementInfoStruct& info)
{
    m_different.push_back(info);
    return COMPARE_RESULT_STOP_LEVEL;
}

TenmCompareResult stAstMergeVisitor::onDifferentChildElementInDestinationTree(stVisitorElementInfoStruct& info)
{
    m_different.push_back(info);
    return COMPARE_RESULT_RECORDED;
}

TenmCompareResult stAstMergeVisitor::onElementsEqual(stVisitorElementInfoStruct&)
{
    return COMPARE_RESULT_LEVEL_DONE;
}

stAstMergeRulesVisitor::stAstMergeRulesVisitor(CAstMergeRules& rules) : m_rules(rules)
{
    m_deepHashNames = rules.GetDeepHashNames();
}

TenmCompareResult stAstMergeRulesVisitor::Record(TenmNotifyElementTreeState state, stVisitorElementInfoStruct& info,
                                                 std::vector<stVisitorElementInfoStruct>& list)
{
    CAstElement* element = state == NOTIFY_EXCESS ? info.pDestinationElement : info.pSourceElement;
    const TenmResolveMergeActionType action = m_rules.TestAstMergeElement(state, *info.pSourceParent, *element);
    if (action == RULE_MERGE)
        list.push_back(info);
    return stMergeRuleBase::GetCompareResultForActionType(action);
}

TenmCompareResult stAstMergeRulesVisitor::onMissingElementInDestinationTree(stVisitorElementInfoStruct& info)
{
    return Record(NOTIFY_MISSING, info, m_missing);
}

TenmCompareResult stAstMergeRulesVisitor::onExcessElementInDestinationTree(stVisitorElementInfoStruct& info)
{
    return Record(NOTIFY_EXCESS, info, m_excess);
}

TenmCompareResult stAstMergeRulesVisitor::onDifferentElementInDestinationTree(stVisitorElementInfoStruct& info)
{
    return Record(NOTIFY_DIFFERENT, info, m_different);
}

TenmCompareResult stAstMergeRulesVisitor::onDifferentChildElementInDestinationTree(stVisitorElementInfoStruct& info)
{
    return Record(NOTIFY_DIFFERENT_CHILD, info, m_different);
}

TenmCompareResult stAstMergeRulesVisitor::onElementsEqual(stVisitorElementInfoStruct& info)
{
    return Record(NOTIFY_EQUAL, info, m_different);
}

bool stAstMergeVisitorCallback::Filter(TenmMergeActionCallback action, CAstElement* element)
{
    return onFilterMergeAction(action, element->GetElementType(), element->GetName(), element->GetNamespace());
}

TenmCompareResult stAstMergeVisitorCallback::onMissingElementInDestinationTree(stVisitorElementInfoStruct& info)
{
    if (Filter(MERGE_ACTION_ADD, info.pSourceElement))
        m_missing.push_back(info);
    return COMPARE_RESULT_RECORDED;
}

TenmCompareResult stAstMergeVisitorCallback::onExcessElementInDestinationTree(stVisitorElementInfoStruct& info)
{
    if (!Filter(MERGE_ACTION_REMOVE, info.pDestinationElement))
        return COMPARE_RESULT_RECORDED;
    m_excess.push_back(info);
    return COMPARE_RESULT_HANDLED;
}

TenmCompareResult stAstMergeVisitorCallback::onDifferentElementInDestinationTree(stVisitorElementInfoStruct& info)
{
    if (Filter(MERGE_ACTION_UPDATE, info.pSourceElement))
        m_different.push_back(info);
    return COMPARE_RESULT_STOP_LEVEL;
}

TenmCompareResult stAstMergeVisitorCallback::onDifferentChildElementInDestinationTree(stVisitorElementInfoStruct& info)
{
    if (Filter(MERGE_ACTION_UPDATE, info.pSourceElement))
        m_different.push_back(info);
    return COMPARE_RESULT_RECORDED;
}

TenmCompareResult stAstMergeVisitorCallback::onElementsEqual(stVisitorElementInfoStruct& info)
{
    Filter(MERGE_ACTION_EQUAL, info.pSourceElement);
    return COMPARE_RESULT_LEVEL_DONE;
}

// ---- merge -----------------------------------------------------------------------------------

struct CAstMerge::stData
{
    stData(stAstMergeVisitor& visitor, CAbstractSyntaxTree& sourceTree, CAbstractSyntaxTree& destinationTree)
        : source(sourceTree), destination(destinationTree), calculator(visitor.m_deepHashNames),
          compare(visitor, calculator, sourceTree, destinationTree), sourceMap(compare.GetAstSourceHashMap()),
          destinationMap(compare.GetAstDestinationHashMap())
    {
    }
    CAbstractSyntaxTree& source;
    CAbstractSyntaxTree& destination;
    CAstHashCalculator calculator;
    CAstCompare compare;
    CAstElementsHashMap& sourceMap;
    CAstElementsHashMap& destinationMap;
};

CAstMerge::CAstMerge(stAstMergeVisitor& visitor, CAbstractSyntaxTree& source, CAbstractSyntaxTree& destination)
    : m_visitor(visitor), m_data(new stData(visitor, source, destination))
{
}

CAstMerge::~CAstMerge() = default;

bool CAstMerge::Merge()
{
    m_data->compare.CompareAll();
    // The phases change the destination only when all of them succeed: a copy of its children
    // is put back when one fails, so a failed merge leaves the tree as it was.
    CAstHierachyElement& root = m_data->destination.GetRootHierarchyElement();
    std::unique_ptr<CAstElementBase> backup(root.Duplicate());
    try
    {
        AddMissingElements(m_visitor.m_missing);
        UpdateDifferentElements(m_visitor.m_different);
        RemoveExcessElements(m_visitor.m_excess);
    }
    catch (...)
    {
        root.GetElementsList() = dynamic_cast<CAstHierachyElement&>(*backup).GetElementsList();
        throw;
    }
    return true;
}

bool CAstMerge::AddMissingElements(std::vector<stVisitorElementInfoStruct>& findings)
{
    for (auto& finding : findings)
    {
        TAstElementsList::iterator position = FindBestPlaceForAddingNewElement(finding);
        CAstElement& copy = finding.pDestinationParent->AddAstElementByIterator(position, *finding.pSourceElement);
        m_data->destinationMap.AddNewItemToHashMap(*finding.pDestinationParent, copy);
    }
    return true;
}

bool CAstMerge::UpdateDifferentElements(std::vector<stVisitorElementInfoStruct>& findings)
{
    for (auto& finding : findings)
    {
        if (!finding.bDestinationIteratorSet)
        {
            finding.itDestinationElement =
                finding.pDestinationParent->GetIteratorForChild(*finding.pDestinationElement);
            finding.bDestinationIteratorSet = true;
        }
        finding.pDestinationParent->ReplaceAstElementByIterator(finding.itDestinationElement, *finding.pSourceElement);
    }
    return true;
}

bool CAstMerge::RemoveExcessElements(std::vector<stVisitorElementInfoStruct>& findings)
{
    for (auto& finding : findings)
    {
        if (!finding.bDestinationIteratorSet)
        {
            finding.itDestinationElement =
                finding.pDestinationParent->GetIteratorForChild(*finding.pDestinationElement);
            finding.bDestinationIteratorSet = true;
        }
        finding.pDestinationParent->RemoveAstElementByIterator(finding.itDestinationElement);
    }
    return true;
}

TAstElementsList::iterator CAstMerge::FindBestPlaceForAddingNewElement(stVisitorElementInfoStruct& finding)
{
    static const std::vector<int> strategies[] = {{}, {1, 2, 3, 4}, {2, 3, 1, 4}, {3, 1, 4}, {4}, {5}};
    const int policy = finding.pSourceElement->GetMergePolicy();
    if (policy < 1 || policy > 5)
        VK_THROW_EXCEPTION_MSG("Unknown merge policy");
    CAstHierachyElement& destination = *finding.pDestinationParent;
    TAstElementsList& list = destination.GetElementsList();
    for (int strategy : strategies[policy])
    {
        TAstElementsList::iterator found;
        switch (strategy)
        {
        case 1:
            if (FindMeanfullPreviousItemInDestination(*finding.pSourceParent, destination, finding.itSourceElement,
                                                      found))
                return std::next(found);
            break;
        case 2:
            if (FindDestinationLastSimillarItemType(destination, finding.pSourceElement->GetElementType(),
                                                    finding.pSourceElement->GetNamespace(), found))
                return std::next(found);
            break;
        case 3:
            if (FindDestinationLastSimillarItemType(destination, finding.pSourceElement->GetElementType(), NullText(),
                                                    found))
                return std::next(found);
            break;
        case 4:
        {
            // The end of the children, before the layout that closes the list, so that the
            // parent's closing text keeps its own line.
            TAstElementsList::iterator end = list.end();
            while (end != list.begin() && (*std::prev(end))->IsFormattingElement())
                --end;
            return end;
        }
        default: return list.begin();
        }
    }
    return list.end();
}

bool CAstMerge::FindMeanfullPreviousItemInDestination(CAstHierachyElement& sourceParent,
                                                      CAstHierachyElement& destinationParent,
                                                      TAstElementsList::iterator sourcePosition,
                                                      TAstElementsList::iterator& anchor)
{
    TAstElementsList& sources = sourceParent.GetElementsList();
    if (sourcePosition == sources.begin())
        return false;
    TAstElementsList::iterator cursor = sourcePosition;
    do
    {
        --cursor;
        CAstElement& child = **cursor;
        if (child.IsFormattingElement() || child.GetElementType() == "modifiers")
            continue;
        CAstElement* counterpart = m_data->destinationMap.FindAstElementFromHashMap(
            destinationParent, m_data->calculator.CalculateHash(child));
        if (counterpart)
        {
            anchor = destinationParent.GetIteratorForChild(*counterpart);
            return true;
        }
    } while (cursor != sources.begin());
    return false;
}

bool CAstMerge::FindDestinationLastSimillarItemType(CAstHierachyElement& destinationParent, const XString& kind,
                                                    const XString& ns, TAstElementsList::iterator& found)
{
    TAstElementsList& list = destinationParent.GetElementsList();
    bool any = false;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if ((*it)->GetElementType() != kind)
            continue;
        if (IsSet(ns) && (*it)->GetNamespace() != ns)
            continue;
        found = it;
        any = true;
    }
    return any;
}

} // namespace ProgramParser2
