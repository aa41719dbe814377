#pragma once

// Walks a source and a destination tree together, pairs the children of paired elements by hash
// or by position, and reports missing, excess, different and equal elements to a visitor.

#include "vkLibraries/vkProgramParser2/ast/utils/astElementHash.h"

#include <memory>
#include <set>

namespace ProgramParser2
{
class CAbstractSyntaxTree;

enum TenmNotifyElementTreeState
{
    NOTIFY_MISSING = 0,
    NOTIFY_EXCESS = 1,
    NOTIFY_DIFFERENT = 2,
    NOTIFY_DIFFERENT_CHILD = 3,
    NOTIFY_EQUAL = 4
};

enum TenmCompareResult
{
    COMPARE_RESULT_NONE = 0,
    COMPARE_RESULT_LEVEL_DONE = 1,
    COMPARE_RESULT_RECORDED = 2,
    COMPARE_RESULT_HANDLED = 3,
    COMPARE_RESULT_STOP_LEVEL = 4,
    COMPARE_RESULT_PARENT_DIFFERENT = 5
};

struct stVisitorElementInfoStruct
{
    CAstHierachyElement* pSourceParent = nullptr;
    CAstHierachyElement* pDestinationParent = nullptr;
    CAstElement* pSourceElement = nullptr;
    CAstElement* pDestinationElement = nullptr;
    TAstElementsList::iterator itSourceElement;
    TAstElementsList::iterator itDestinationElement;
    bool bSourceIteratorSet = false;
    bool bDestinationIteratorSet = false;
};

struct stAstHashVisitor
{
    virtual ~stAstHashVisitor() {}
    std::set<XString> m_deepHashNames;
};

struct stAstCompareVisitor : public stAstHashVisitor
{
    virtual TenmCompareResult onMissingElementInDestinationTree(stVisitorElementInfoStruct& info) = 0;
    virtual TenmCompareResult onExcessElementInDestinationTree(stVisitorElementInfoStruct& info) = 0;
    virtual TenmCompareResult onDifferentElementInDestinationTree(stVisitorElementInfoStruct& info) = 0;
    virtual TenmCompareResult onDifferentChildElementInDestinationTree(stVisitorElementInfoStruct& info) = 0;
    virtual TenmCompareResult onElementsEqual(stVisitorElementInfoStruct& info) = 0;
};

class CAstCompare
{
public:
    CAstCompare(stAstCompareVisitor& visitor, IHashCalculator& calculator, CAbstractSyntaxTree& source,
                CAbstractSyntaxTree& destination);
    ~CAstCompare();

    TenmCompareResult CompareAll();
    TenmCompareResult CompareHierarchyElementChilds(CAstHierachyElement& sourceParent,
                                                    CAstHierachyElement& destinationParent, CAstElement& source,
                                                    CAstElement& destination);
    TenmCompareResult CompareHierarchyElementAllChilds(ICompareElement::TenmCompareType type,
                                                       CAstHierachyElement& source, CAstHierachyElement& destination);
    TenmCompareResult CompareHierarchyElementChildsByHash(CAstHierachyElement& source,
                                                          CAstHierachyElement& destination);
    TenmCompareResult CompareHierarchyElementChildsByOrder(CAstHierachyElement& source,
                                                           CAstHierachyElement& destination);
    TenmCompareResult CompareExcessChildElements(CAstHierachyElement& destination);
    TenmCompareResult ProceedCompareCurrentLevelResult(TenmNotifyElementTreeState state,
                                                       stVisitorElementInfoStruct& info);
    TenmCompareResult ProceedCompareParentChildResult(TenmNotifyElementTreeState state,
                                                      stVisitorElementInfoStruct& info);

    CAstElementsHashMap& GetAstSourceHashMap();
    CAstElementsHashMap& GetAstDestinationHashMap();

private:
    TenmCompareResult PairEqual(CAstHierachyElement& source, CAstHierachyElement& destination,
                                stVisitorElementInfoStruct& info);

    struct stData;
    stAstCompareVisitor& m_visitor;
    IHashCalculator& m_calculator;
    std::unique_ptr<stData> m_data;
};

} // namespace ProgramParser2
