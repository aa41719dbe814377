/*
 * Walks the tree once and turns the templates of each templateable element into text, then into
 * new child elements. For each element the stored template texts are loaded first, the element's
 * own properties are collected as parameters, and both texts are converted from the same list. The
 * XML text is parsed and its elements are added to the element that held the templates. A map from
 * element address to generation history links the steps: it is written when children are made and
 * read when the walk reaches them, which is how endless generation is caught.
 */
#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterEvaluateTemplates.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsFactory.h"
#include "vkLibraries/vkProgramParser2/ast/convertCodeAstXml/convertCodeAstXml.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"

#include <algorithm>

namespace ProgramParser2
{

// Tree and storage are kept as references, so both must outlive the updater.
CAstUpdaterEvaluateTemplates::CAstUpdaterEvaluateTemplates(CAbstractSyntaxTree& tree, const ITemplatesStorage& storage,
                                                           bool removeTemplates)
    : m_tree(tree), m_storage(storage), m_removeTemplates(removeTemplates)
{
}

bool CAstUpdaterEvaluateTemplates::ProceedAst(CAbstractSyntaxTree& tree, const ITemplatesStorage& storage,
                                              bool removeTemplates)
{
    // The updater lives for one call, so the generation history, keyed by element address, starts
    // empty for each walk.
    CAstUpdaterEvaluateTemplates updater(tree, storage, removeTemplates);
    return updater.ProceedHierarchyElementChilds(tree.GetRootHierarchyElement());
}

TenmUpdaterResult CAstUpdaterEvaluateTemplates::ProceedAstElement(CAstHierachyElement&, CAstElement& element,
                                                                  TAstElementsList::iterator)
{
    auto* templateable = dynamic_cast<CAstTemplateableExtension*>(&element);
    if (!templateable)
        return RESULT_CONTINUE;
    TAstTemplatesList& list = templateable->GetTemplatesList();
    if (!list.empty())
    {
        // An element that was in the tree before the walk has no entry and starts at depth 0 with
        // no names; a generated one continues from a copy, so siblings don't see each other's
        // templates.
        stGenerated made;
        const auto generated = m_generatedBy.find(&element);
        if (generated != m_generatedBy.end())
            made = generated->second;
        for (auto& use : list)
        {
            // A use without a stored text keeps the content it has and adds no name to the
            // history; recursion through such uses is bounded by the depth check alone.
            if (!LoadExternalTemplatesToElement(*use))
                continue;
            const XString name = use->m_name.Get();
            // If A generates an element using B, and B generates one using A, the history there is
            // A, B and the second A throws before any text is converted.
            if (std::find(made.templates.begin(), made.templates.end(), name) != made.templates.end())
                VK_THROW_EXCEPTION_MSG("Template [%ts] generates an element that uses it again, in element [%ts]", name,
                                       element.GetDebugRepresentation(false));
            made.templates.push_back(name);
        }

        TmapParameters params;
        GetTemplateParentParamsFromAstElement(element, params);
        const XString content = CAstConvertTemplateToString::Convert(list, XString("content"), params);
        // The templateable elements are hierarchy elements, which keep no content of their own:
        // there the joined text is dropped.
        auto* hierarchy = dynamic_cast<CAstHierachyElement*>(&element);
        if (!hierarchy)
            element.SetContent(content);
        const XString xml = CAstConvertTemplateToString::Convert(list, XString("xml"), params);

        // The count taken before the conversion separates the children the element already had
        // from those the text adds at the end of the list.
        const size_t before = hierarchy ? hierarchy->GetElementsList().GetItemsCount() : 0;
        ConvertTemplateStringToAstChild(element, xml);
        if (hierarchy && hierarchy->GetElementsList().GetItemsCount() > before)
        {
            // Children generated by an original element get depth 1, their generated children 2,
            // and so on; with a bound of 64 the step to 65 throws.
            ++made.depth;
            if (made.depth > kMaxGeneratedDepth)
            {
                XString names("");
                for (const auto& name : made.templates)
                    names += names.IsEmpty() ? name : XString(", ") + name;
                VK_THROW_EXCEPTION_MSG(
                    "Templates generate elements deeper than %d levels, templates [%ts] in element [%ts]",
                    kMaxGeneratedDepth, names, element.GetDebugRepresentation(false));
            }
            // Every element the text made, nested ones too, carries what made it.
            size_t index = 0;
            // With 2 children before and 4 after, indexes 2 and 3 are marked and the first two
            // keep the history they had.
            for (auto& child : hierarchy->GetElementsList())
                if (index++ >= before)
                    MarkGenerated(*child, made);
        }
    }
    // Cleared only after both texts were made from the list; when a step above throws, the
    // templates stay on the element.
    if (m_removeTemplates)
        list.Clear();
    return RESULT_CONTINUE;
}

// Nested elements need their own entry because the walk looks each one up by its own address, not
// through its parent.
void CAstUpdaterEvaluateTemplates::MarkGenerated(CAstElement& element, const stGenerated& made)
{
    m_generatedBy[&element] = made;
    if (auto* hierarchy = dynamic_cast<CAstHierachyElement*>(&element))
        for (auto& child : hierarchy->GetElementsList())
            MarkGenerated(*child, made);
}

// Overwrites the content in the use itself, which the later conversion of the list reads. A null
// or empty name or stored text returns false and leaves the use unchanged.
bool CAstUpdaterEvaluateTemplates::LoadExternalTemplatesToElement(CAstTemplateUse& use)
{
    const XString name = use.m_name.Get();
    if (IsNullBlock(name) || name.IsEmpty())
        return false;
    const XString text = m_storage.GetTemplateByName(name);
    if (IsNullBlock(text) || text.IsEmpty())
        return false;
    use.m_content.Set(text);
    return true;
}

// Empty properties are left out rather than passed as empty values. Dashes become underscores, so
// a property a-b is passed as a_b; if two names give the same key, the later one wins.
void CAstUpdaterEvaluateTemplates::GetTemplateParentParamsFromAstElement(CAstElement& element, TmapParameters& params)
{
    for (const auto& entry : element.GetIntrospection().GetPropertiesList())
    {
        const XString value = entry.m_property->GetValueAsString();
        if (IsNullBlock(value) || value.IsEmpty())
            continue;
        XString key = entry.m_name;
        key.Replace('-', '_');
        params[key] = value;
    }
}

void CAstUpdaterEvaluateTemplates::ConvertTemplateStringToAstChild(CAstElement& element, XString text)
{
    // An XML document needs exactly one root, while a template may produce several sibling
    // elements or none, so the text is put inside an ast element.
    XString wrapped("<ast>");
    wrapped += CodeText(text);
    wrapped += "</ast>";
    Velkor::CXmlManipulator document;
    try
    {
        // A false result is turned into an exception inside the try block, so that both kinds of
        // failure leave with the element named in the trace.
        if (!document.LoadFromBuffer(wrapped, Velkor::CFilePath()))
            VK_THROW_EXCEPTION_MSG("The XML fragment holds no document");
    }
    catch (Velkor::CException& exception)
    {
        exception.AppendTraceData("Can't load XML fragment generated by templates in element [%ts]",
                                  element.GetDebugRepresentation(false));
        // Rethrows the same exception object, including the trace data just added to it.
        throw;
    }
    auto& target = element.GetAs<CAstHierachyElement>();
    CConvertXmlToAst::Convert(CAstPhpElementsFactory::GetFactory(), document, m_tree, target, nullptr);
}

} // namespace ProgramParser2
