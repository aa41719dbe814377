#pragma once

// Creates syntax-tree elements by kind name (the tree's XML form) or from parser fragments
// (the parser-to-tree notifier).

#include "vkLibraries/vkProgramParser2/ast/astBase/astElementBase.h"

namespace ProgramParser2
{
struct stParserFragmentInfo;
class CAstNamespaceManager;

class CAstElementsFactory
{
public:
    virtual CAstElement& CreateAstElement(const stParserFragmentInfo& fragment, CAstHierachyElement& parent,
                                          CAstNamespaceManager& namespaces) const;
    virtual CAstElement& CreateAstElement(XString kind, CAstHierachyElement& parent) const;
};

class CAstPhpElementsFactory : public CAstElementsFactory
{
public:
    static CAstPhpElementsFactory& GetFactory();
};

class CAstJavaElementsFactory : public CAstElementsFactory
{
public:
    static CAstJavaElementsFactory& GetFactory();
};

} // namespace ProgramParser2
