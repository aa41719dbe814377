#pragma once

// The syntax tree of one source file: its root element and its namespace manager.

#include "vkCore/vkDebug/noCopy.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementBase.h"
#include "vkLibraries/vkProgramParser2/ast/utils/astNamespaceManager.h"

#include <memory>

namespace ProgramParser2
{

class CAstRoot : public CAstHierachyElement
{
public:
    CAstRoot() : CAstHierachyElement(NullText()) {}
    CAstRoot(const CAstRoot&) = default;
    CAstRoot& operator=(const CAstRoot&) = default;
    XString GetElementType() const override { return XString("ast"); }
    CAstElementBase* Duplicate() const override { return new CAstRoot(*this); }
    TenmSeparatorType GetFirstChildSeparator(bool) override { return SEPARATOR_NONE; }
};

class CAbstractSyntaxTree
{
public:
    CAbstractSyntaxTree();
    ~CAbstractSyntaxTree();
    VK_NO_COPY(CAbstractSyntaxTree);

    CAstHierachyElement& GetRootHierarchyElement() { return *m_root; }
    CAstNamespaceManager& GetNamespaceManager() { return *m_namespaces; }
    bool ExistElementByPath(XString path);
    CAstElement& GetElementByPath(XString path);
    void Clear();
    // Drops the elements but keeps the registered annotation namespaces and aliases, for a parse
    // of the same file again.
    void ClearElements();

private:
    std::unique_ptr<CAstRoot> m_root;
    std::unique_ptr<CAstNamespaceManager> m_namespaces;
};

} // namespace ProgramParser2
