/*
 * Creates, searches and resets a tree made of a root element and a namespace manager; path lookups
 * are passed on to CAstPathAcessor, starting at the root.
 */
#include "vkLibraries/vkProgramParser2/ast/abstractSyntaxTree/abstractSyntaxTree.h"

#include "vkLibraries/vkProgramParser2/ast/utils/astPathAcessor.h"

namespace ProgramParser2
{

CAbstractSyntaxTree::CAbstractSyntaxTree() : m_root(new CAstRoot), m_namespaces(new CAstNamespaceManager) {}

CAbstractSyntaxTree::~CAbstractSyntaxTree()
{
    m_namespaces.reset();
    m_root.reset();
}

bool CAbstractSyntaxTree::ExistElementByPath(XString path)
{
    return CAstPathAcessor::ExistsAstElementByPath(*m_root, path);
}

CAstElement& CAbstractSyntaxTree::GetElementByPath(XString path)
{
    return CAstPathAcessor::GetAstElementByPath(*m_root, path);
}

void CAbstractSyntaxTree::Clear()
{
    // Assigns into the existing root instead of replacing it, so references from
    // GetRootHierarchyElement() stay valid.
    const CAstRoot fresh;
    *m_root = fresh;
    m_namespaces->Clear();
}

void CAbstractSyntaxTree::ClearElements()
{
    const CAstRoot fresh;
    *m_root = fresh;
    // Only the current namespace is reset; Clear() clears the whole manager.
    m_namespaces->SetCurrentNamespace(XString(""));
}

} // namespace ProgramParser2
