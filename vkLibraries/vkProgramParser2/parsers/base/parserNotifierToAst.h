#pragma once

// Turns the fragment stream of any parser into a syntax tree: each fragment becomes an element
// of the innermost open group; group fragments open and close groups.

#include "vkLibraries/vkProgramParser2/parsers/base/parserFragment.h"

#include <deque>

namespace ProgramParser2
{
class CAstElementsFactory;
class CAbstractSyntaxTree;
class CAstHierachyElement;

class CNotifierParserToAst : public IParserNotifier
{
public:
    CNotifierParserToAst(CAstElementsFactory& factory, CAbstractSyntaxTree& tree);
    ~CNotifierParserToAst() override;

    void onParsedFragment(const stParserFragmentInfo& info) override;
    void PushNewHierarchyElement(CAstHierachyElement* group);
    CAstHierachyElement* PopHieararchyElement();

    void SetModifiedFlag(bool modified) { m_modified = modified; }
    bool GetModifiedFlag() const { return m_modified; }

private:
    CAstElementsFactory& m_factory;
    CAbstractSyntaxTree& m_tree;
    CAstHierachyElement* m_current;
    std::deque<CAstHierachyElement*> m_stack;
    bool m_keepLayout = true;
    bool m_modified = false;
};

} // namespace ProgramParser2
