#include "vkLibraries/vkProgramParser2/ast/codeUpdaters/astUpdaterBase.h"

#include "vkLibraries/vkProgramParser2/ast/utils/astTextHelpers.h"

#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"

#include "vkCore/vkExceptions/exception.h"

namespace ProgramParser2
{
TenmUpdaterResult CAstUpdaterBase::ProceedAstElementAfter(CAstHierachyElement&, CAstElement&,
                                                          TAstElementsList::iterator)
{
    return RESULT_CONTINUE;
}

bool CAstUpdaterBase::ProceedHierarchyElementChilds(CAstHierachyElement& parent)
{
    TAstElementsList& list = parent.GetElementsList();
    TAstElementsList::iterator last = list.end();
    bool lastSet = false;
    TAstElementsList::iterator it = list.begin();
    while (it != list.end())
    {
        boost::shared_ptr<CAstElement> element = *it;
        if (m_handled.count(element))
        {
            ++it;
            continue;
        }
        int result = ProceedAstElement(parent, *element, it);
        if (result == RESULT_CONTINUE || result == RESULT_CONTINUE_AND_RESTART)
        {
            if (auto* hierarchy = dynamic_cast<CAstHierachyElement*>(element.get()))
                ProceedHierarchyElementChilds(*hierarchy);
            const int after = ProceedAstElementAfter(parent, *element, it);
            if (after > result)
                result = after;
        }
        if (result == RESULT_CONTINUE)
        {
            last = it;
            lastSet = true;
            ++it;
        }
        else if (result == RESULT_RESTART || result == RESULT_CONTINUE_AND_RESTART)
        {
            if (!lastSet)
                it = list.begin();
            else
            {
                it = last;
                ++it;
            }
        }
        else
            VK_THROW_EXCEPTION_MSG("Unknown enmResult value");
        m_handled.insert(element);
    }
    return true;
}

TenmUpdaterResult CAstUpdaterCodeCleaner::ProceedAstElement(CAstHierachyElement& parent, CAstElement& element,
                                                            TAstElementsList::iterator position)
{
    const XString kind = element.GetElementType();
    if (kind == "white-space" || kind == "indent" || kind == "new-line")
    {
        parent.RemoveAstElementByIterator(position);
        return RESULT_RESTART;
    }
    auto* hierarchy = dynamic_cast<CAstHierachyElement*>(&element);
    if (m_cleanType == CLEAN_WHITESPACES)
    {
        if (hierarchy)
        {
            hierarchy->SetGroupBeginContent(TrimmedText(hierarchy->GetGroupBeginContent()));
            hierarchy->SetGroupEndContent(TrimmedText(hierarchy->GetGroupEndContent()));
        }
        else
            element.SetContent(TrimmedText(element.GetContent()));
        element.SetContentBefore(TrimmedText(element.GetContentBefore()));
        element.SetContentAfter(TrimmedText(element.GetContentAfter()));
        return RESULT_CONTINUE;
    }
    if (hierarchy)
    {
        hierarchy->SetGroupBeginContent(NullText());
        hierarchy->SetGroupEndContent(NullText());
    }
    else
        element.SetContent(NullText());
    element.SetContentBefore(NullText());
    element.SetContentAfter(NullText());
    return RESULT_CONTINUE;
}

bool CAstUpdaterCodeCleaner::RemoveAllWhitespaces(CAbstractSyntaxTree& tree)
{
    CAstUpdaterCodeCleaner cleaner(CLEAN_WHITESPACES);
    return cleaner.ProceedHierarchyElementChilds(tree.GetRootHierarchyElement());
}

bool CAstUpdaterCodeCleaner::RemoveAllGeneratableContent(CAbstractSyntaxTree& tree)
{
    CAstUpdaterCodeCleaner cleaner(CLEAN_GENERATABLE_CONTENT);
    return cleaner.ProceedHierarchyElementChilds(tree.GetRootHierarchyElement());
}

} // namespace ProgramParser2
