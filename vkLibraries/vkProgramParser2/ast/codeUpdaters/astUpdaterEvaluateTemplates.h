#pragma once

// Evaluates the template uses of templateable elements: named templates come from a storage, the
// "content" texts go to the element and the "xml" texts become new children of it. Children so
// made are evaluated in the same walk; a named template that reappears below an element it
// generated, or generation deeper than a bound, stops the walk.

#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterBase.h"
#include "vkLibraries/vkProgramParser2/ast/utils/astTemplates.h"

#include <map>
#include <vector>

namespace ProgramParser2
{

class CAstUpdaterEvaluateTemplates : public CAstUpdaterBase
{
public:
    typedef CAstConvertTemplateToString::TmapParameters TmapParameters;

    // How many levels of generated elements one element's templates may produce below it.
    static constexpr int kMaxGeneratedDepth = 64;

    CAstUpdaterEvaluateTemplates(CAbstractSyntaxTree& tree, const ITemplatesStorage& storage, bool removeTemplates);

    static bool ProceedAst(CAbstractSyntaxTree& tree, const ITemplatesStorage& storage, bool removeTemplates);

    TenmUpdaterResult ProceedAstElement(CAstHierachyElement& parent, CAstElement& element,
                                        TAstElementsList::iterator position) override;

    // True when the storage gave the use its content.
    bool LoadExternalTemplatesToElement(CAstTemplateUse& use);
    void GetTemplateParentParamsFromAstElement(CAstElement& element, TmapParameters& params);
    void ConvertTemplateStringToAstChild(CAstElement& element, XString text);

private:
    // What made a generated element: the levels of generation above it and the stored
    // templates of those levels, outermost first.
    struct stGenerated
    {
        int depth = 0;
        std::vector<XString> templates;
    };
    void MarkGenerated(CAstElement& element, const stGenerated& made);

    CAbstractSyntaxTree& m_tree;
    const ITemplatesStorage& m_storage;
    bool m_removeTemplates;
    std::map<const CAstElement*, stGenerated> m_generatedBy;
};

} // namespace ProgramParser2
