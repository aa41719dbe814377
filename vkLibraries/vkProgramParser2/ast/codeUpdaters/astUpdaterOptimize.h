#pragma once

// Switches a tree between the parsed order and the optimized form: optimize folds modifiers into
// the next declaration and moves each raw annotations block into the declaration it annotates
// (its doc block and its attribute group both), leaving a marker; unoptimize moves the blocks back
// in front of their owners.

#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterBase.h"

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
    static void MoveBlockBack(CAstHierachyElement& parent, TAstElementsList::iterator anchor,
                              TAstElementsList& ownerList, TAstElementsList::iterator source);
};

} // namespace ProgramParser2
