#include "vkLibraries/vkProgramParser2/ast/compareAndMerge/astCompare.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"

#include "vkCore/vkDebug/assertHook.h"
#include "vkCore/vkExceptions/exception.h"

namespace ProgramParser2
{
namespace
{
TenmCompareResult Normalized(int result)
{
    return result == 3 || result == 4 || result == 5 ? TenmCompareResult(result) : COMPARE_RESULT_NONE;
}
} // namespace

struct CAstCompare::stData
{
    stData(IHashCalculator& calculator, CAbstractSyntaxTree& sourceTree, CAbstractSyntaxTree& destinationTree)
        : source(sourceTree), destination(destinationTree), sourceMap(sourceTree, calculator),
          destinationMap(destinationTree, calculator)
    {
    }
    CAbstractSyntaxTree& source;
    CAbstractSyntaxTree& destination;
    CAstElementsHashMap sourceMap;
    CAstElementsHashMap destinationMap;
    std::set<const CAstElement*> paired;
};

CAstCompare::CAstCompare(stAstCompareVisitor& visitor, IHashCalculator& calculator, CAbstractSyntaxTree& source,
                         CAbstractSyntaxTree& destination)
    : m_visitor(visitor), m_calculator(calculator), m_data(new stData(calculator, source, destination))
{
}

CAstCompare::~CAstCompare() = default;

CAstElementsHashMap& CAstCompare::GetAstSourceHashMap()
{
    return m_data->sourceMap;
}

CAstElementsHashMap& CAstCompare::GetAstDestinationHashMap()
{
    return m_data->destinationMap;
}

TenmCompareResult CAstCompare::CompareAll()
{
    CAstHierachyElement& source = m_data->source.GetRootHierarchyElement();
    CAstHierachyElement& destination = m_data->destination.GetRootHierarchyElement();
    return CompareHierarchyElementChilds(source, destination, source, destination);
}

TenmCompareResult CAstCompare::ProceedCompareCurrentLevelResult(TenmNotifyElementTreeState state,
                                                                stVisitorElementInfoStruct& info)
{
    if (int(state) > 4 || int(state) < 0)
        VK_THROW_EXCEPTION_MSG("Unknown event type [%d]", int(state));
    if (state == NOTIFY_EQUAL)
        return Normalized(m_visitor.onElementsEqual(info));
    const auto kind =
        static_cast<ICompareElement::TenmNotifyElementTreeState>(state == NOTIFY_DIFFERENT_CHILD ? 2 : int(state));
    ICompareElement::TenmCompareActionType action;
    if (state == NOTIFY_MISSING)
        action = info.pSourceParent->GetMissingElementAction(kind, info);
    else if (state == NOTIFY_EXCESS)
        action = info.pSourceParent->GetExcessElementAction(kind, info);
    else
        action = info.pSourceParent->GetDifferentElementAction(kind, info);
    if (action == ICompareElement::COMPARE_ACTION_PARENT_DIFFERENT)
        return COMPARE_RESULT_PARENT_DIFFERENT;
    if (action != ICompareElement::COMPARE_ACTION_NOTIFY)
        VK_THROW_EXCEPTION_MSG("Unknown on different action [%d]", int(action));
    switch (state)
    {
    case NOTIFY_MISSING: return Normalized(m_visitor.onMissingElementInDestinationTree(info));
    case NOTIFY_EXCESS: return Normalized(m_visitor.onExcessElementInDestinationTree(info));
    case NOTIFY_DIFFERENT: return Normalized(m_visitor.onDifferentElementInDestinationTree(info));
    default: return Normalized(m_visitor.onDifferentChildElementInDestinationTree(info));
    }
}

TenmCompareResult CAstCompare::ProceedCompareParentChildResult(TenmNotifyElementTreeState state,
                                                               stVisitorElementInfoStruct& info)
{
    return ProceedCompareCurrentLevelResult(state, info) == COMPARE_RESULT_PARENT_DIFFERENT
               ? COMPARE_RESULT_PARENT_DIFFERENT
               : COMPARE_RESULT_NONE;
}

TenmCompareResult CAstCompare::CompareHierarchyElementChilds(CAstHierachyElement& sourceParent,
                                                             CAstHierachyElement& destinationParent,
                                                             CAstElement& source, CAstElement& destination)
{
    if (!source.CanCompareChilds(sourceParent, destinationParent, source, destination))
        return COMPARE_RESULT_LEVEL_DONE;
    auto* destinationHierarchy = dynamic_cast<CAstHierachyElement*>(&destination);
    if (!destinationHierarchy)
        return COMPARE_RESULT_LEVEL_DONE;
    auto& sourceHierarchy = source.GetAs<CAstHierachyElement>();
    TenmCompareResult result = source.GetChildsCompareType() == ICompareElement::COMPARE_BY_ORDER
                                   ? CompareHierarchyElementChildsByOrder(sourceHierarchy, *destinationHierarchy)
                                   : CompareHierarchyElementChildsByHash(sourceHierarchy, *destinationHierarchy);
    if (result <= COMPARE_RESULT_HANDLED)
        result = CompareExcessChildElements(*destinationHierarchy);
    if (&destination == &destinationParent || &source == &sourceParent || result != COMPARE_RESULT_PARENT_DIFFERENT)
        return COMPARE_RESULT_LEVEL_DONE;
    stVisitorElementInfoStruct info;
    info.pSourceParent = &sourceParent;
    info.pDestinationParent = &destinationParent;
    info.pSourceElement = &source;
    info.pDestinationElement = &destination;
    info.itSourceElement = sourceParent.GetIteratorForChild(source);
    info.itDestinationElement = destinationParent.GetIteratorForChild(destination);
    info.bSourceIteratorSet = info.bDestinationIteratorSet = true;
    return ProceedCompareCurrentLevelResult(NOTIFY_DIFFERENT_CHILD, info) == COMPARE_RESULT_PARENT_DIFFERENT
               ? COMPARE_RESULT_PARENT_DIFFERENT
               : COMPARE_RESULT_LEVEL_DONE;
}

TenmCompareResult CAstCompare::CompareHierarchyElementAllChilds(ICompareElement::TenmCompareType type,
                                                                CAstHierachyElement& source,
                                                                CAstHierachyElement& destination)
{
    return type == ICompareElement::COMPARE_BY_HASH ? CompareHierarchyElementChildsByHash(source, destination)
                                                    : CompareHierarchyElementChildsByOrder(source, destination);
}

// An equal pair: told to the visitor, then its children compared unless the answer says otherwise.
TenmCompareResult CAstCompare::PairEqual(CAstHierachyElement& source, CAstHierachyElement& destination,
                                         stVisitorElementInfoStruct& info)
{
    const TenmCompareResult answer = Normalized(m_visitor.onElementsEqual(info));
    if (answer == COMPARE_RESULT_STOP_LEVEL || answer == COMPARE_RESULT_PARENT_DIFFERENT)
        return answer;
    if (answer == COMPARE_RESULT_HANDLED)
        return COMPARE_RESULT_NONE;
    if (CompareHierarchyElementChilds(source, destination, *info.pSourceElement, *info.pDestinationElement) ==
        COMPARE_RESULT_PARENT_DIFFERENT)
        return COMPARE_RESULT_PARENT_DIFFERENT;
    return COMPARE_RESULT_NONE;
}

TenmCompareResult CAstCompare::CompareHierarchyElementChildsByHash(CAstHierachyElement& source,
                                                                   CAstHierachyElement& destination)
{
    TAstElementsList& children = source.GetElementsList();
    for (auto it = children.begin(); it != children.end(); ++it)
    {
        CAstElement& child = **it;
        if (!child.IsElementHashable())
            continue;
        const XString hash = m_calculator.CalculateHash(child);
        // The k-th source child of a hash pairs with the k-th destination child of that hash.
        CAstElement* counterpart = nullptr;
        for (CAstElement* candidate : m_data->destinationMap.FindAllAstElementsFromHashMap(destination, hash))
            if (!m_data->paired.count(candidate))
            {
                counterpart = candidate;
                break;
            }
        stVisitorElementInfoStruct info;
        info.pSourceParent = &source;
        info.pDestinationParent = &destination;
        info.pSourceElement = &child;
        if (counterpart)
        {
            m_data->paired.insert(counterpart);
            info.pDestinationElement = counterpart;
            const TenmCompareResult result = PairEqual(source, destination, info);
            if (result == COMPARE_RESULT_STOP_LEVEL || result == COMPARE_RESULT_PARENT_DIFFERENT)
                return result;
            continue;
        }
        info.itSourceElement = it;
        info.itDestinationElement = it;
        info.bSourceIteratorSet = info.bDestinationIteratorSet = true;
        const TenmCompareResult result = ProceedCompareCurrentLevelResult(NOTIFY_MISSING, info);
        if (result >= COMPARE_RESULT_PARENT_DIFFERENT)
            return result;
    }
    return COMPARE_RESULT_LEVEL_DONE;
}

TenmCompareResult CAstCompare::CompareHierarchyElementChildsByOrder(CAstHierachyElement& source,
                                                                    CAstHierachyElement& destination)
{
    TAstElementsList& sourceChildren = source.GetElementsList();
    TAstElementsList& destinationChildren = destination.GetElementsList();
    auto itSource = sourceChildren.begin();
    auto itDestination = destinationChildren.begin();
    for (; itSource != sourceChildren.end() && itDestination != destinationChildren.end(); ++itSource, ++itDestination)
    {
        CAstElement& child = **itSource;
        CAstElement& counterpart = **itDestination;
        m_data->paired.insert(&counterpart);
        const XString sourceHash = m_calculator.CalculateHash(child);
        if (sourceHash.IsNullOrEmpty())
            VK_THROW_EXCEPTION_MSG("Source element returns empty hash [%ts]", child.GetDebugRepresentation(false));
        const XString destinationHash = m_calculator.CalculateHash(counterpart);
        if (destinationHash.IsNullOrEmpty())
            VK_THROW_EXCEPTION_MSG("Source element returns empty hash [%ts]",
                                   counterpart.GetDebugRepresentation(false));
        stVisitorElementInfoStruct info;
        info.pSourceParent = &source;
        info.pDestinationParent = &destination;
        info.pSourceElement = &child;
        info.pDestinationElement = &counterpart;
        info.itSourceElement = itSource;
        info.itDestinationElement = itDestination;
        info.bSourceIteratorSet = info.bDestinationIteratorSet = true;
        if (sourceHash == destinationHash)
        {
            const TenmCompareResult result = PairEqual(source, destination, info);
            if (result == COMPARE_RESULT_STOP_LEVEL || result == COMPARE_RESULT_PARENT_DIFFERENT)
                return result;
            continue;
        }
        const TenmCompareResult result = ProceedCompareCurrentLevelResult(NOTIFY_DIFFERENT, info);
        if (!VK_CHECK(result == COMPARE_RESULT_PARENT_DIFFERENT, "CompareHierarchyElementChildsByOrder"))
            return COMPARE_RESULT_LEVEL_DONE;
        return result;
    }
    for (; itSource != sourceChildren.end(); ++itSource)
    {
        stVisitorElementInfoStruct info;
        info.pSourceParent = &source;
        info.pDestinationParent = &destination;
        info.pSourceElement = itSource->get();
        info.itSourceElement = std::next(itSource);
        info.itDestinationElement = std::next(itSource);
        info.bSourceIteratorSet = info.bDestinationIteratorSet = true;
        const TenmCompareResult result = ProceedCompareCurrentLevelResult(NOTIFY_MISSING, info);
        if (result != COMPARE_RESULT_NONE)
            return result;
    }
    return COMPARE_RESULT_LEVEL_DONE;
}

TenmCompareResult CAstCompare::CompareExcessChildElements(CAstHierachyElement& destination)
{
    TAstElementsList& children = destination.GetElementsList();
    for (auto it = children.begin(); it != children.end(); ++it)
    {
        CAstElement& child = **it;
        if (!child.IsElementHashable() || m_data->paired.count(&child))
            continue;
        stVisitorElementInfoStruct info;
        info.pSourceParent = &destination;
        info.pDestinationParent = &destination;
        info.pDestinationElement = &child;
        info.itSourceElement = it;
        info.itDestinationElement = it;
        info.bSourceIteratorSet = info.bDestinationIteratorSet = true;
        const TenmCompareResult result = ProceedCompareCurrentLevelResult(NOTIFY_EXCESS, info);
        if (result == COMPARE_RESULT_HANDLED)
            continue;
        if (result == COMPARE_RESULT_STOP_LEVEL)
            return result;
        if (auto* hierarchy = dynamic_cast<CAstHierachyElement*>(&child))
            CompareExcessChildElements(*hierarchy);
    }
    return COMPARE_RESULT_LEVEL_DONE;
}

} // namespace ProgramParser2
