#pragma once

// Carries a source tree into a destination tree by merge rules: the comparison records its
// findings, then missing elements are inserted, different ones replaced and excess ones removed.

#include "vkLibraries/vkProgramParser2/ast/compareAndMerge/astCompare.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ProgramParser2
{

enum TenmResolveMergeActionType
{
    RULE_MERGE = 0,
    RULE_KEEP = 1,
    RULE_SKIP = 2,
    RULE_UNDEFINED = 3
};

struct stMergeRuleBase
{
    stMergeRuleBase(TenmResolveMergeActionType whenMissing, TenmResolveMergeActionType whenExcess,
                    TenmResolveMergeActionType whenDifferent, TenmResolveMergeActionType whenEqual)
        : enmWhenMissing(whenMissing), enmWhenExcess(whenExcess), enmWhenDifferent(whenDifferent),
          enmWhenEqual(whenEqual)
    {
    }
    virtual ~stMergeRuleBase() {}
    virtual TenmResolveMergeActionType TestAstMergeElement(TenmNotifyElementTreeState state, CAstElement& parent,
                                                           CAstElement& element);

    TenmResolveMergeActionType GetCorrectMergeActionType(TenmNotifyElementTreeState state) const;
    static TenmCompareResult GetCompareResultForActionType(TenmResolveMergeActionType action);

    TenmResolveMergeActionType enmWhenMissing;
    TenmResolveMergeActionType enmWhenExcess;
    TenmResolveMergeActionType enmWhenDifferent;
    TenmResolveMergeActionType enmWhenEqual;
};

struct stMergeRuleAll : public stMergeRuleBase
{
    using stMergeRuleBase::stMergeRuleBase;
};

struct stMergeRuleElement : public stMergeRuleBase
{
    stMergeRuleElement(bool ifMatchResult, XString type, XString name, XString ns,
                       TenmResolveMergeActionType whenMissing, TenmResolveMergeActionType whenExcess,
                       TenmResolveMergeActionType whenDifferent, TenmResolveMergeActionType whenEqual)
        : stMergeRuleBase(whenMissing, whenExcess, whenDifferent, whenEqual), bIfMatchResult(ifMatchResult),
          strType(type), strName(name), strNamespace(ns)
    {
    }
    TenmResolveMergeActionType TestAstMergeElement(TenmNotifyElementTreeState state, CAstElement& parent,
                                                   CAstElement& element) override;

    bool bIfMatchResult;
    XString strType;
    XString strName;
    XString strNamespace;
};

struct stMergeRuleParentChild : public stMergeRuleElement
{
    stMergeRuleParentChild(bool ifMatchResult, XString parentType, XString type, TenmResolveMergeActionType whenMissing,
                           TenmResolveMergeActionType whenExcess, TenmResolveMergeActionType whenDifferent,
                           TenmResolveMergeActionType whenEqual)
        : stMergeRuleElement(ifMatchResult, type, XString(""), XString(""), whenMissing, whenExcess, whenDifferent,
                             whenEqual),
          strParentType(parentType)
    {
    }
    TenmResolveMergeActionType TestAstMergeElement(TenmNotifyElementTreeState state, CAstElement& parent,
                                                   CAstElement& element) override;

    XString strParentType;
    XString strParentName{""};
    XString strParentNamespace{""};
};

class CAstMergeRules
{
public:
    CAstMergeRules();

    void SetDefaultRule(TenmResolveMergeActionType whenMissing, TenmResolveMergeActionType whenExcess,
                        TenmResolveMergeActionType whenDifferent, TenmResolveMergeActionType whenEqual);
    void AddRuleByName(bool bIfMatchResult, XString strName, TenmResolveMergeActionType whenMissing,
                       TenmResolveMergeActionType whenExcess, TenmResolveMergeActionType whenDifferent,
                       TenmResolveMergeActionType whenEqual);
    void AddRuleByType(bool bIfMatchResult, XString strType, TenmResolveMergeActionType whenMissing,
                       TenmResolveMergeActionType whenExcess, TenmResolveMergeActionType whenDifferent,
                       TenmResolveMergeActionType whenEqual);
    void AddRuleByTypeName(bool bIfMatchResult, XString strType, XString strName,
                           TenmResolveMergeActionType whenMissing, TenmResolveMergeActionType whenExcess,
                           TenmResolveMergeActionType whenDifferent, TenmResolveMergeActionType whenEqual);
    void AddRuleByTypeNameNamespace(bool bIfMatchResult, XString strType, XString strName, XString strNamespace,
                                    TenmResolveMergeActionType whenMissing, TenmResolveMergeActionType whenExcess,
                                    TenmResolveMergeActionType whenDifferent, TenmResolveMergeActionType whenEqual);
    void AddParentTypeRuleByType(bool bIfMatchResult, XString strParentType, XString strType,
                                 TenmResolveMergeActionType whenMissing, TenmResolveMergeActionType whenExcess,
                                 TenmResolveMergeActionType whenDifferent, TenmResolveMergeActionType whenEqual);
    void ClearRules();
    void SetDeepHashForElement(XString strFullElementName);

    TenmResolveMergeActionType TestAstMergeElement(TenmNotifyElementTreeState state, CAstElement& parent,
                                                   CAstElement& element);
    const std::set<XString>& GetDeepHashNames() const { return m_deepHashNames; }

private:
    stMergeRuleAll m_defaultRule;
    std::vector<boost::shared_ptr<stMergeRuleBase>> m_rules;
    std::set<XString> m_deepHashNames;
};

struct stAstMergeVisitor : public stAstCompareVisitor
{
    TenmCompareResult onMissingElementInDestinationTree(stVisitorElementInfoStruct& info) override;
    TenmCompareResult onExcessElementInDestinationTree(stVisitorElementInfoStruct& info) override;
    TenmCompareResult onDifferentElementInDestinationTree(stVisitorElementInfoStruct& info) override;
    TenmCompareResult onDifferentChildElementInDestinationTree(stVisitorElementInfoStruct& info) override;
    TenmCompareResult onElementsEqual(stVisitorElementInfoStruct& info) override;

    std::vector<stVisitorElementInfoStruct> m_missing;
    std::vector<stVisitorElementInfoStruct> m_excess;
    std::vector<stVisitorElementInfoStruct> m_different;
};

struct stAstMergeRulesVisitor : public stAstMergeVisitor
{
    explicit stAstMergeRulesVisitor(CAstMergeRules& rules);

    TenmCompareResult onMissingElementInDestinationTree(stVisitorElementInfoStruct& info) override;
    TenmCompareResult onExcessElementInDestinationTree(stVisitorElementInfoStruct& info) override;
    TenmCompareResult onDifferentElementInDestinationTree(stVisitorElementInfoStruct& info) override;
    TenmCompareResult onDifferentChildElementInDestinationTree(stVisitorElementInfoStruct& info) override;
    TenmCompareResult onElementsEqual(stVisitorElementInfoStruct& info) override;

private:
    TenmCompareResult Record(TenmNotifyElementTreeState state, stVisitorElementInfoStruct& info,
                             std::vector<stVisitorElementInfoStruct>& list);
    CAstMergeRules& m_rules;
};

struct stAstMergeVisitorCallback : public stAstMergeVisitor
{
    enum TenmMergeActionCallback
    {
        MERGE_ACTION_ADD = 0,
        MERGE_ACTION_REMOVE = 1,
        MERGE_ACTION_UPDATE = 2,
        MERGE_ACTION_EQUAL = 3
    };
    virtual bool onFilterMergeAction(TenmMergeActionCallback action, XString kind, XString name, XString ns) = 0;

    TenmCompareResult onMissingElementInDestinationTree(stVisitorElementInfoStruct& info) override;
    TenmCompareResult onExcessElementInDestinationTree(stVisitorElementInfoStruct& info) override;
    TenmCompareResult onDifferentElementInDestinationTree(stVisitorElementInfoStruct& info) override;
    TenmCompareResult onDifferentChildElementInDestinationTree(stVisitorElementInfoStruct& info) override;
    TenmCompareResult onElementsEqual(stVisitorElementInfoStruct& info) override;

private:
    bool Filter(TenmMergeActionCallback action, CAstElement* element);
};

class CAstMerge
{
public:
    CAstMerge(stAstMergeVisitor& visitor, CAbstractSyntaxTree& source, CAbstractSyntaxTree& destination);
    ~CAstMerge();

    bool Merge();
    bool AddMissingElements(std::vector<stVisitorElementInfoStruct>& findings);
    bool UpdateDifferentElements(std::vector<stVisitorElementInfoStruct>& findings);
    bool RemoveExcessElements(std::vector<stVisitorElementInfoStruct>& findings);
    TAstElementsList::iterator FindBestPlaceForAddingNewElement(stVisitorElementInfoStruct& finding);
    bool FindMeanfullPreviousItemInDestination(CAstHierachyElement& sourceParent,
                                               CAstHierachyElement& destinationParent,
                                               TAstElementsList::iterator sourcePosition,
                                               TAstElementsList::iterator& anchor);
    bool FindDestinationLastSimillarItemType(CAstHierachyElement& destinationParent, const XString& kind,
                                             const XString& ns, TAstElementsList::iterator& found);

private:
    struct stData;
    stAstMergeVisitor& m_visitor;
    std::unique_ptr<stData> m_data;
};

} // namespace ProgramParser2
