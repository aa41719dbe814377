#pragma once

// The readable hash that pairs the elements of two trees, the per-parent hash map of a whole
// tree, and the memoised length of the code an element writes.

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementBase.h"

#include <map>
#include <set>
#include <vector>

namespace ProgramParser2
{
class CAbstractSyntaxTree;

class IHashCalculator
{
public:
    virtual ~IHashCalculator() {}
    virtual XString CalculateHash(CAstElement& element) const = 0;
};

class CAstHashCalculator : public IHashCalculator
{
public:
    explicit CAstHashCalculator(const std::set<XString>& deepHashNames) : m_deepHashNames(deepHashNames) {}
    XString CalculateHash(CAstElement& element) const override;

private:
    const std::set<XString>& m_deepHashNames;
};

class CAstElementsHashMap
{
public:
    CAstElementsHashMap(CAbstractSyntaxTree& tree, IHashCalculator& calculator);

    bool CalculateHashForAst();
    bool CalculateHashesForHierarchyElementChilds(CAstHierachyElement& parent);
    bool AddNewItemToHashMap(CAstHierachyElement& parent, CAstElement& child);
    bool ExistsHashInParent(CAstHierachyElement& parent, const XString& hash) const;
    CAstElement* FindAstElementFromHashMap(CAstHierachyElement& parent, const XString& hash) const;
    CAstElement& GetAstElementFromHashMap(CAstHierachyElement& parent, const XString& hash) const;
    // Every child added under the hash for that parent, in the order added.
    std::vector<CAstElement*> FindAllAstElementsFromHashMap(CAstHierachyElement& parent, const XString& hash) const;

private:
    typedef std::multimap<XString, CAstElement*> TmapHashChildren;
    CAbstractSyntaxTree& m_tree;
    IHashCalculator& m_calculator;
    std::map<const CAstHierachyElement*, TmapHashChildren> m_parents;
};

class CAstContentLengthCounter
{
public:
    long long GetOrCalculateContentLength(CAstElement& element);

private:
    std::map<const CAstElement*, long long> m_lengths;
};

} // namespace ProgramParser2
