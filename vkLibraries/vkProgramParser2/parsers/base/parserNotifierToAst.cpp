/*
 * Builds the tree while the parser runs, with a stack of open groups whose top is also kept in
 * m_current. A fragment first updates the namespace state, then becomes an element under
 * m_current, and only then opens or closes a group. The root stays at the bottom of the stack
 * during a parse, and a failure unwinds the stack to it.
 */
#include "vkLibraries/vkProgramParser2/parsers/base/parserNotifierToAst.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkMessageCenter/messageCenterChannels.h"
#include "vkCore/vkMessageCenter/trace.h"
#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsFactory.h"

namespace ProgramParser2
{

CNotifierParserToAst::CNotifierParserToAst(CAstElementsFactory& factory, CAbstractSyntaxTree& tree)
    : m_factory(factory), m_tree(tree), m_current(&tree.GetRootHierarchyElement())
{
    m_stack.push_back(m_current);
}

CNotifierParserToAst::~CNotifierParserToAst()
{
    // The root is taken off first; whatever is left is a group whose end fragment never came. The
    // trace is guarded because an exception must not leave a destructor.
    if (!m_stack.empty())
        m_stack.pop_back();
    if (!m_stack.empty())
    {
        try
        {
            VK_TRACE(Velkor::MessageCenter::g_channelException,
                     "Inconsistency in Hierarchy elements. Stack isn't empty!");
        }
        catch (...)
        {
        }
    }
}

void CNotifierParserToAst::PushNewHierarchyElement(CAstHierachyElement* group)
{
    m_current = group;
    m_stack.push_back(group);
}

CAstHierachyElement* CNotifierParserToAst::PopHieararchyElement()
{
    // Popping the last entry leaves m_current null, and onParsedFragment dereferences m_current,
    // so the root must stay while fragments still arrive.
    if (!m_stack.empty())
        m_stack.pop_back();
    m_current = m_stack.empty() ? nullptr : m_stack.back();
    return m_current;
}

void CNotifierParserToAst::onParsedFragment(const stParserFragmentInfo& info)
{
    const XString& type = info.m_type;
    if (!m_keepLayout && (type == "whitespace" || type == "new_line" || type == "indent"))
        return;
    // This comes before the element is created, because the factory is handed the same namespace
    // manager and so sees the new alias or namespace.
    if (type == "namespace_alias")
    {
        const XString path = info.GetParam(1, true);
        const XString alias = info.GetParam(2, true);
        const XString prefix = info.GetParam(3, true);
        m_tree.GetNamespaceManager().RegisterMultipleAliases(path, alias, prefix, ",");
    }
    else if (type == "namespace_current")
        m_tree.GetNamespaceManager().SetCurrentNamespace(info.GetParam(1, true));
    try
    {
        // An end fragment gets its element inside the group it closes, since the pop follows the
        // creation.
        CAstElement& element = m_factory.CreateAstElement(info, *m_current, m_tree.GetNamespaceManager());
        element.SetModifiedFlag(m_modified);
        if (info.m_kind == FRAGMENT_GROUP_BEGIN)
            PushNewHierarchyElement(&element.GetAs<CAstHierachyElement>());
        else if (info.m_kind == FRAGMENT_GROUP_END)
        {
            // The root is never closed by a fragment.
            if (m_stack.size() > 1)
                PopHieararchyElement();
        }
    }
    catch (...)
    {
        // Back to the root, so that no group of the failed parse is still open for a later
        // fragment or for the destructor.
        while (m_stack.size() > 1)
            m_stack.pop_back();
        m_current = m_stack.empty() ? nullptr : m_stack.back();
        throw;
    }
}

} // namespace ProgramParser2
