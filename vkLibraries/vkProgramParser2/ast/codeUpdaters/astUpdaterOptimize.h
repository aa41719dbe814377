#pragma once

// Switches a tree between the parsed order and the optimized form: optimize folds modifiers into
// the next declaration and moves each raw annotations block into the declaration it annotates
// (its doc block and its attribute group both), leaving a marker; unoptimize moves the blocks back
// in front of their owners.

#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterBase.h"

#include <unordered_map>
#include <unordered_set>

namespace ProgramParser2
{
class CAstAnnotationAbleExtension;
class CAstAnnotations;

class CAstUpdaterOptimize : public CAstUpdaterBase
{
public:
    static bool OptimizeAbstractSyntaxTree(CAbstractSyntaxTree& tree);

    TenmUpdaterResult ProceedAstElement(CAstHierachyElement& parent, CAstElement& element,
                                        TAstElementsList::iterator position) override;

    TenmUpdaterResult OptimizeAstMemberModifier(CAstHierachyElement& parent, CAstElement& modifiers,
                                                TAstElementsList::iterator position);
    TenmUpdaterResult OptimizeAstAnnotationsMove(CAstHierachyElement& parent, CAstElement& block,
                                                 TAstElementsList::iterator position);
    CAstHierachyElement* FindAnnotationsOwner(CAstHierachyElement& parent, TAstElementsList::iterator position);

private:
    // Where the next block an owner takes goes (after those it took) and its index there.
    struct TOwnerPlace
    {
        TAstElementsList::iterator place;
        long index = 0;
    };

    // The owner of every annotations block of the parent's children, found in one pass from the
    // end: moving a block out or inserting its marker changes no owner of a block after it.
    void FindAnnotationsOwners(CAstHierachyElement& parent);

    std::unordered_set<const CAstHierachyElement*> m_ownersFound;
    std::unordered_map<const CAstElement*, CAstHierachyElement*> m_owners;
    std::unordered_map<const CAstHierachyElement*, TOwnerPlace> m_places;
};

class CAstUpdaterUnoptimize : public CAstUpdaterBase
{
public:
    static bool UnoptimizeAbstractSyntaxTree(CAbstractSyntaxTree& tree);

    TenmUpdaterResult ProceedAstElement(CAstHierachyElement& parent, CAstElement& element,
                                        TAstElementsList::iterator position) override;
    TenmUpdaterResult ProceedAstElementAfter(CAstHierachyElement& parent, CAstElement& element,
                                             TAstElementsList::iterator position) override;

    TenmUpdaterResult ConvertStandaloneAstAnnotationsToRaw(CAstHierachyElement& parent, CAstElement& block,
                                                           TAstElementsList::iterator position);
    TenmUpdaterResult UnOptimizeAstAnnotations(CAstHierachyElement& parent, CAstElement& owner,
                                               TAstElementsList::iterator position);

private:
    // Moves one of the owner's blocks (SOURCE) back before the anchor (the owner, or the block
    // placed last); SOURCE stays valid, now among the parent's children.
    void MoveBlockBack(CAstHierachyElement& parent, TAstElementsList::iterator anchor, TAstElementsList& ownerList,
                       TAstElementsList::iterator source) const;

    // The blocks no declaration took, which may stand between an owner's markers.
    std::unordered_set<const CAstElement*> m_standalone;
};

} // namespace ProgramParser2
