#pragma once

// Rebuilds the PHP marks around an element's facts (delimiters, quotes, braces, headers) so that
// elements created or changed without texts print as valid source.

#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterBase.h"

namespace ProgramParser2
{

class CAstUpdaterComputeProgrammingMarks : public CAstUpdaterBase
{
public:
    explicit CAstUpdaterComputeProgrammingMarks(bool bModifiedElementsOnly)
        : m_bModifiedElementsOnly(bModifiedElementsOnly)
    {
    }

    static bool ProceedAst(CAbstractSyntaxTree& tree, bool bModifiedElementsOnly);

    TenmUpdaterResult ProceedAstElement(CAstHierachyElement& parent, CAstElement& element,
                                        TAstElementsList::iterator position) override;
    TenmUpdaterResult ProceedAstElementAfter(CAstHierachyElement& parent, CAstElement& element,
                                             TAstElementsList::iterator position) override;

    void ComputeCommentMarks(CAstElement& element);
    void ComputeAnnotationsMarks(CAstElement& element);
    void ComputeAnnotationMarks(CAstElement& element);
    void ComputeAnnotationKeyValue(CAstHierachyElement& parent, CAstElement& element);
    void ComputeAnnotationValueEncapsulers(CAstElement& element);
    void ComputeAnnotationArrayMarks(CAstElement& element);
    void ComputeClassMarks(CAstElement& element);
    void ComputeFunctionMarks(CAstElement& element);
    void ComputeVariableMarks(CAstElement& element);
    void ComputeNamespaceCurrentMarks(CAstElement& element);
    void ComputeNamespaceAliasMarks(CAstElement& element);

    // An annotations element written as a PHP attribute group ("#[" ... "]").
    static bool IsAttributeGroup(CAstElement& element);

private:
    bool MustCompute(CAstElement& element, const XString& testText) const;

    bool m_bModifiedElementsOnly;
    int m_attributeGroupDepth = 0;
};

} // namespace ProgramParser2
